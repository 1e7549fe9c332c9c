#pragma once
// What a drag shows over the view: the graph units of the dragged entity and, apart from them,
// those of the dynamic input and of the three traces, each list built by world-drawing into a
// builder of pool units and drawn onto the view's device context, by XOR (so that drawing the
// same units again takes them off the picture without repainting the view) or normally over a
// repainted view. Only the dragged entity may be drawn with a dashed pen. Desktop family only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

class KvViewData;

// One list of units with two counters; its units go back to the pool with Clear and with it.
class QyEdJigSubGraphData : public GraphUnitOpt {
 public:
  explicit QyEdJigSubGraphData(void* displayHandle);
  QyEdJigSubGraphData(const QyEdJigSubGraphData&) = delete;
  QyEdJigSubGraphData& operator=(const QyEdJigSubGraphData&) = delete;
  ~QyEdJigSubGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  void Clear();
  // Draws the list solid, by XOR or normally; an empty list draws nothing.
  void Draw(CDC* dc, bool xorMode, const KvViewData& viewData);
  size_t UnitCount() const { return m_units.size(); }
  // Counts the changes of the list, so that an image drawn from it can tell it is still the same.
  uint64_t Generation() const { return m_generation; }

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
  uint64_t m_generation = 0;
  int32_t m_count1 = 0;
  int32_t m_count2 = 0;
};

class QyEdJigDynInputGraphData : public QyEdJigSubGraphData {
 public:
  using QyEdJigSubGraphData::QyEdJigSubGraphData;
};
class QyEdJigDynTraceGraphData : public QyEdJigSubGraphData {
 public:
  using QyEdJigSubGraphData::QyEdJigSubGraphData;
};
class QyEdJigPolarAxisTraceGraphData : public QyEdJigSubGraphData {
 public:
  using QyEdJigSubGraphData::QyEdJigSubGraphData;
};
class QyEdJigGridTraceGraphData : public QyEdJigSubGraphData {
 public:
  using QyEdJigSubGraphData::QyEdJigSubGraphData;
};

class QyEdJigGraphData : public GraphUnitOpt, public KvTempDisplayObjectNoBuffer {
 public:
  // drawMode: non-zero draws by XOR, 0 normally.
  QyEdJigGraphData(void* displayHandle, int32_t drawMode);
  QyEdJigGraphData(const QyEdJigGraphData&) = delete;
  QyEdJigGraphData& operator=(const QyEdJigGraphData&) = delete;
  ~QyEdJigGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  // The dragged entity's units (dashed when asked), then the dynamic input, tracking, polar
  // axis and grid lists, solid. By XOR and solid, the pixels mixed are kept: drawn again onto
  // the same bitmap with the same units and view, the same pixels are mixed once more without
  // the units being drawn, which takes the image off (or puts it back) exactly as drawing would.
  // When only the dragged entity's units changed, and they are the units its kept image was
  // drawn from moved by whole pixels (every segment end within kShiftTolerance pixels of its
  // old place moved by as many), with the old and the moved image wholly on the bitmap, the
  // kept pixels are mixed moved instead of the units being drawn again. The other lists are
  // drawn again only when they changed.
  void Draw(CDC* dc) override;
  // Its units hold vertices of the display's pools, which a regeneration empties.
  void OnSpaceDataReset() override { Clear(); }
  // How near, in pixels, a segment end must lie to its old place moved by whole pixels. The
  // ends come from vertices kept in single precision in logic units, whose steps can be a
  // sizeable part of a pixel (about a 67th in a view of 1,000 drawing units on 1,000 pixels), so
  // units moved by whole pixels lie up to a step or two from the old ends moved. An end that near
  // a pixel border may fall on either side of it, in the moved image as in one drawn anew.
  static constexpr double kShiftTolerance = 1.0 / 16;
  // The dragged entity's units added since the section start; nothing without one.
  void SectionDraw(CDC* dc);
  void RestSectionDrawData() { m_sectionStart = kNoSection; }
  // Every unit of every list goes back to the pool; lists, counters and section start reset.
  void Clear();
  void SetUseDashPen(bool dash) { m_dashPen = dash; }
  bool IsUseDashPen() const { return m_dashPen; }
  int32_t DrawMode() const { return m_drawMode; }
  size_t UnitCount() const { return m_units.size(); }

  QyEdJigDynInputGraphData* GetDynInputGraphData() const { return m_dynInput; }
  QyEdJigDynTraceGraphData* GetDynTraceGraphData() const { return m_dynTrace; }
  QyEdJigPolarAxisTraceGraphData* GetPolarAxisTraceGraphData() const { return m_polarAxis; }
  QyEdJigGridTraceGraphData* GetGridGraphData() const { return m_grid; }

 private:
  static constexpr size_t kNoSection = static_cast<size_t>(-1);
  void DrawUnits(CDC* dc, size_t from);
  // The dynamic input, tracking, polar axis and grid lists, in that order.
  void DrawLists(CDC* dc, const KvViewData& viewData);
  void DrawAll(CDC* dc, const KvViewData& viewData);

  // Mixes the dragged entity's part of the image, moved from its kept pixels when it can be,
  // else drawn and kept.
  void DrawEntityImage(CDC* dc, bool sameSurface);

  // What an XOR image was drawn from and onto; the same again gives the same pixels.
  struct ImageSource {
    CDC* dc = nullptr;
    CBitmap* bitmap = nullptr;
    int width = 0;
    int height = 0;
    QyGeMatrix3d view;
    int32_t viewHeight = 0;
    uint64_t generations[5] = {0, 0, 0, 0, 0};
    // The same bitmap, size and view: only the units may differ.
    bool SameSurface(const ImageSource& other) const;
  };
  ImageSource SourceOf(CDC* dc, const KvViewData& viewData) const;

  std::vector<SpaceData::stuGraphUnit*> m_units;
  size_t m_sectionStart = kNoSection;
  uint64_t m_generation = 0;
  // The pixels the last whole XOR image mixed, and what it was drawn from: the dragged entity's
  // pixels as they were drawn, with the outline of the units they were drawn from, the shift
  // they are shown at now, and the other lists' pixels.
  std::vector<CDC::MixedPixel> m_entityImage;
  GraphUnitDraw::LineOutline m_entityOutline;
  bool m_entityMovable = false;  // the outline is whole and its image lies on the bitmap
  int m_entityDx = 0, m_entityDy = 0;
  std::vector<CDC::MixedPixel> m_listsImage;
  ImageSource m_imageSource;
  bool m_imageKept = false;
  bool m_dashPen = false;
  int32_t m_drawMode;
  QyEdJigDynInputGraphData* m_dynInput;
  QyEdJigDynTraceGraphData* m_dynTrace;
  QyEdJigPolarAxisTraceGraphData* m_polarAxis;
  QyEdJigGridTraceGraphData* m_grid;
};
