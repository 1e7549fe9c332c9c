#include "platform/ui/CMFCColorButton.h"

#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"

void CMFCColorButton::SetColor(COLORREF color, BOOL redraw) {
  m_color = color;
  if (redraw && m_hWnd != nullptr) RedrawWindow();
}

void CMFCColorButton::Click() {
  if (m_hWnd == nullptr || !IsWindowEnabled()) return;
  CColorDialog chooser(m_color, CC_FULLOPEN, this);
  if (chooser.DoModal() == IDOK) m_color = chooser.GetColor();
  CButton::Click();
}

LRESULT CMFCColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CButton::WindowProc(message, wParam, lParam);
  {
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    CBrush frame(RGB(128, 128, 128));
    dc.FrameRect(&r, &frame);
    if (r.right - r.left > 6 && r.bottom - r.top > 6)
      dc.FillSolidRect(r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6, m_color);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
