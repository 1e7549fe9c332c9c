/*
 * Paints the visible flags as red crosses of fixed pixel size, converting each drawing point to
 * view pixels anew on every paint.
 */
#include "plugins/sampleapp/CDrawFlag.h"

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

int32_t CDrawFlag::NextNumber() {
  static int32_t counter = 0;
  return ++counter;
}

void CDrawFlag::Draw(CDC* dc) {
  if (dc == nullptr) return;
  COcxDlg* control = GetOcxHandle();
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = dc->SelectObject(&pen);
  for (const auto& [number, flag] : m_flags) {
    if (!flag.visible) continue;
    const CPoint p = KvDraw::DocToViewCoord(control, flag.position);
    // Each stroke ends one pixel farther out than it starts.
    dc->MoveTo(p.x - 15, p.y - 15);
    // LineTo leaves out its end pixel: at p.x = 100 the stroke covers pixels 85 to 115, even about
    // the centre.
    dc->LineTo(p.x + 16, p.y + 16);
    dc->MoveTo(p.x - 15, p.y + 15);
    dc->LineTo(p.x + 16, p.y - 16);
  }
  dc->SelectObject(old);
}
