#include "plugins/common/CPencilDynamicDraw.h"

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

namespace KV_PENCIL_NAMESPACE {

void CPencilDynamicDraw::Draw(CDC* dc) {
  if (dc == nullptr || m_points.empty()) return;
  COcxDlg* control = GetOcxHandle();
  const COLORREF colour =
      KvDraw::GetViewColor(control) == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
  CPen pen(PS_SOLID, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  const CPoint first = KvDraw::DocToViewCoord(control, m_points.front());
  dc->MoveTo(first.x, first.y);
  for (size_t i = 1; i < m_points.size(); ++i) {
    const CPoint to = KvDraw::DocToViewCoord(control, m_points[i]);
    dc->LineTo(to.x, to.y);
  }
  dc->SelectObject(old);
}

}  // namespace KV_PENCIL_NAMESPACE
