/*
 * Keeps a range and a position and paints them as a filled part over the button face colour.
 * SetPos paints at once, WM_PAINT paints later, and both go through Paint, which takes its width
 * from FilledRect.
 */
#include "drawcore/ui/CCustomProgressCtrl.h"

#include "platform/ui/SystemParameters.h"

void CCustomProgressCtrl::SetPos(int32_t position) {
  m_position = position;
  if (GetSafeHwnd() == nullptr) return;
  CDC* dc = GetDC();
  if (dc == nullptr) return;
  Paint(*dc);
  ReleaseDC(dc);
}

RECT CCustomProgressCtrl::FilledRect() const {
  RECT rect{0, 0, 0, 0};
  if (GetSafeHwnd() != nullptr) GetClientRect(&rect);
  if (m_maximum != m_minimum) {
    // The bar's own integer arithmetic: the product first, wrapping as 32-bit values do.
    const uint32_t offset = static_cast<uint32_t>(m_position) - static_cast<uint32_t>(m_minimum);
    // With range 0 to 100, position 50 and width 200, the product 10000 divided by 100 fills 100
    // pixels.
    const uint32_t product = offset * static_cast<uint32_t>(rect.right - rect.left);
    const int64_t span = int64_t(m_maximum) - int64_t(m_minimum);
    rect.right = rect.left + static_cast<int32_t>(int64_t(static_cast<int32_t>(product)) / span);
  }
  return rect;
}

void CCustomProgressCtrl::Paint(CDC& dc) {
  RECT client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  RECT filled = FilledRect();
  if (filled.right > client.right) filled.right = client.right;
  if (filled.right > filled.left) dc.FillSolidRect(&filled, kFillColour);
}

LRESULT CCustomProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CStatic::WindowProc(message, wParam, lParam);
  {
    CPaintDC dc(this);
    Paint(dc);
  }
  // The base of CStatic is called directly, so that the static control does not paint over the
  // bar.
  return CWnd::WindowProc(message, wParam, lParam);
}
