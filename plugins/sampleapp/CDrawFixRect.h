#pragma once
// One red rectangle outline a document, fixed in view pixels: it stays where it is on the
// screen when the view pans or zooms. It never enters the drawing.
#include <cstdint>

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"

class CDrawFixRect : public CKvDrawDynamicDrawObject {
 public:
  explicit CDrawFixRect(COcxDlg* control) : CKvDrawDynamicDrawObject(control) {}
  // Takes itself off the control while registered.
  ~CDrawFixRect() override;
  void Draw(CDC* dc) override;

  // Replaces the rectangle by the one of the two opposite corners (view pixels) and shows it.
  void SetCorners(double x1, double y1, double x2, double y2);

  QyGePoint3d m_centre{0, 0, 0};
  int32_t m_width = 10;
  int32_t m_height = 10;
  bool m_visible = false;
  bool m_registered = false;
};
