#include "platform/ui/CXTPDockingPane.h"

#include <algorithm>

#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/WinMessage.h"

void CXTPDockingPane::SetTitle(LPCTSTR title) {
  m_title = title != nullptr ? title : _T("");
  if (GetSafeHwnd() != nullptr) {
    SetWindowText(m_title);
    Invalidate();
  }
}

void CXTPDockingPane::SetSize(int size) {
  m_size = std::max(size, XTPBarMetrics::kPaneCaptionHeight);
}

void CXTPDockingPane::Attach(CWnd* window) {
  m_child = window;
  if (!m_rect.IsRectEmpty()) PlaceAt(m_rect);
}

CRect CXTPDockingPane::GetCloseButtonRect() const {
  const int w = m_rect.Width(), h = XTPBarMetrics::kPaneCaptionHeight;
  return CRect(std::max(0, w - h), 0, w, h);
}

void CXTPDockingPane::PlaceAt(const RECT& rect) {
  m_rect = rect;
  const CRect r(rect);
  if (GetSafeHwnd() != nullptr) {
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_closed ? SW_HIDE : SW_SHOW);
  }
  if (m_child == nullptr || m_child->GetSafeHwnd() == nullptr) return;
  // The attached window fills the pane below the caption, wherever its parent is.
  POINT topLeft{r.left, r.top + XTPBarMetrics::kPaneCaptionHeight};
  if (m_child->GetParent() == this) {
    topLeft = POINT{0, XTPBarMetrics::kPaneCaptionHeight};
  } else if (m_manager->GetSite() != nullptr && m_child->GetParent() != m_manager->GetSite()) {
    m_manager->GetSite()->ClientToScreen(&topLeft);
    if (CWnd* parent = m_child->GetParent()) parent->ScreenToClient(&topLeft);
  }
  m_child->SetWindowPos(nullptr, topLeft.x, topLeft.y, r.Width(),
                        std::max(0, r.Height() - XTPBarMetrics::kPaneCaptionHeight),
                        SWP_NOZORDER | SWP_NOACTIVATE);
  m_child->ShowWindow(m_closed ? SW_HIDE : SW_SHOW);
}

LRESULT CXTPDockingPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONUP) {
    const CRect close = GetCloseButtonRect();
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    if (x >= close.left && x < close.right && y >= close.top && y < close.bottom)
      m_manager->OnPaneClosed(this);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
