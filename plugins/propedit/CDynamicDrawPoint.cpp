/*
 * Maps the document point to view pixels at each draw, so the cross keeps its size at any zoom.
 */
#include "plugins/propedit/CDynamicDrawPoint.h"

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

namespace KvPropEdit {

void CDynamicDrawPoint::Draw(CDC* dc) {
  if (!visible || dc == nullptr) return;
  const CPoint at = KvDraw::DocToViewCoord(GetOcxHandle(), point);
  CPen red(PS_SOLID, 2, RGB(255, 0, 0));
  CPen* old = dc->SelectObject(&red);
  dc->MoveTo(at.x - 7, at.y - 7);
  dc->LineTo(at.x + 7, at.y + 7);
  dc->MoveTo(at.x - 7, at.y + 7);
  dc->LineTo(at.x + 7, at.y - 7);
  // The old pen must return before red is destroyed at scope end.
  dc->SelectObject(old);
}

}  // namespace KvPropEdit
