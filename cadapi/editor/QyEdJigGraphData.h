#pragma once
// What a drag shows over the view: the graph units of the dragged entity and, apart from them,
// those of the dynamic input and of the three traces, each list built by world-drawing into a
// builder of pool units and drawn onto the view's device context, by XOR (so that drawing the
// same units again takes them off the picture without repainting the view) or normally over a
// repainted view. Only the dragged entity may be drawn with a dashed pen. Desktop family only.
#ifndef KV_SERVER_FAMILY
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "platform/kernel/KvTempDisplayObject.h"

class CDC;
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

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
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
  // axis and grid lists, solid.
  void Draw(CDC* dc) override;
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

  std::vector<SpaceData::stuGraphUnit*> m_units;
  size_t m_sectionStart = kNoSection;
  bool m_dashPen = false;
  int32_t m_drawMode;
  QyEdJigDynInputGraphData* m_dynInput;
  QyEdJigDynTraceGraphData* m_dynTrace;
  QyEdJigPolarAxisTraceGraphData* m_polarAxis;
  QyEdJigGridTraceGraphData* m_grid;
};
#endif
