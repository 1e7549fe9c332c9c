#pragma once
// A viewport of a sheet: a line unit holding the viewport's frame that also owns the display
// showing model space through the viewport. It draws that display onto the sheet through the
// map from the display's logic space to the sheet's (the viewport's view, twist included, then
// the frame's scale and place), clipped to the frame. It files as the line unit it is: the view
// is made again whenever the sheet is regenerated.
#include <cstdint>
#include <vector>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/units/KvGraphUnitLine.h"

class GraphUnitOpt;
class KvVboDrawInterface;
class SpaceData;

class KvGraphUnitViewport : public KvGraphUnitLine {
 public:
  explicit KvGraphUnitViewport(uint64_t layerKey) : KvGraphUnitLine(layerKey) {}
  // Releases the display.
  ~KvGraphUnitViewport() override;

  // Takes over `display` (null: a frame without content) in every case. `frame` is the outline
  // in the sheet's document coordinates, closed implicitly (3 points or more); the display's
  // view, centred on the rectangle of the two corners, spans its width. False, the object
  // emptied, when the frame cannot be built.
  bool BuildViewport(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                     const std::vector<QyGePoint2d>& frame, void* display, GraphUnitOpt* builder);

  // The frame, then the content.
  void DrawVbo(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix) override;
  // The units of the owned display, mapped onto the sheet and clipped to the frame, handed to
  // the drawer as vertex arrays of their own with `matrix` (null: none) for the sheet.
  void DrawContent(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix) override;

  void* Display() const { return m_display; }
  // The display's logic space to the sheet's.
  const QyGeMatrix3d& ContentToSheet() const { return m_toSheet; }
  // The clip outline in the sheet's logic space, counter-clockwise.
  const std::vector<QyGePoint2d>& Clip() const { return m_clip; }

 private:
  void ReleaseDisplay();

  void* m_display = nullptr;
  QyGeMatrix3d m_toSheet;
  std::vector<QyGePoint2d> m_clip;
  // The sheet's space data, whose block source stands in when the display has none.
  SpaceData* m_sheetSpace = nullptr;
};
