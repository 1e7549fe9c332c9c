#include "platform/ui/CXTPTabClientWnd.h"

#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/WinMessage.h"
#include "platform/ui/XTPBarTypes.h"

CXTPTabClientWnd::~CXTPTabClientWnd() { Detach(); }

BOOL CXTPTabClientWnd::Attach(CXTPMDIFrameWnd* frame, BOOL enableGroups) {
  (void)enableGroups;
  if (m_frame != nullptr || frame == nullptr || frame->GetSafeHwnd() == nullptr) return FALSE;
  if (!CreateEx(0, _T("XTPTabClient"), nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, kTabHeight},
                frame, 0)) {
    return FALSE;
  }
  m_frame = frame;
  frame->UiSetTabClient(this);
  frame->UiSetChildrenListener([this] { Refresh(); });
  frame->RecalcLayout();
  Refresh();
  return TRUE;
}

void CXTPTabClientWnd::Detach() {
  if (m_frame == nullptr) return;
  CXTPMDIFrameWnd* frame = m_frame;
  m_frame = nullptr;
  frame->UiSetChildrenListener(nullptr);
  frame->UiSetTabClient(nullptr);
  m_items.clear();
  m_selected = -1;
  DestroyWindow();
  if (frame->GetSafeHwnd() != nullptr) frame->RecalcLayout();
}

void CXTPTabClientWnd::Refresh() {
  m_items.clear();
  m_selected = -1;
  if (m_frame == nullptr) return;
  CMDIChildWnd* active = m_frame->MDIGetActive();
  int left = 0;
  for (CMDIChildWnd* child : m_frame->UiMDIChildren()) {
    CString text = child->GetWindowText();
    int width = XTPTextWidth(text) + kTabPadding;
    if (child == active) m_selected = GetItemCount();
    m_items.push_back({text, child, RECT{left, 0, left + width, kTabHeight}});
    left += width;
  }
  Invalidate();
}

int CXTPTabClientWnd::HitTest(POINT point) const {
  for (int index = 0; index < GetItemCount(); ++index) {
    const RECT& r = m_items[static_cast<size_t>(index)].rect;
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
      return index;
    }
  }
  return -1;
}

LRESULT CXTPTabClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  if (!press || m_frame == nullptr) return CWnd::WindowProc(message, wParam, lParam);
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  CXTPMDIFrameWnd* frame = m_frame;
  if (frame->SendMessage(XTPWM_TABCLIENT_MOUSE, message, lParam) != 0) return 0;
  if (message != WM_LBUTTONDOWN || m_frame == nullptr) return 0;
  int hit = HitTest(point);
  if (hit >= 0) m_items[static_cast<size_t>(hit)].child->MDIActivate();
  return 0;
}
