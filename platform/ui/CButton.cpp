/*
 * Turns mouse and BM_ messages into check changes and a notification to the parent. WindowProc
 * leads both BM_CLICK and a completed press and release to Click, which updates m_check before it
 * sends BN_CLICKED, so a parent that asks for the check in its handler gets the new one.
 */
#include "platform/ui/CButton.h"

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("BUTTON"), text, style | WS_CHILD, rect, parent, id);
}

// Tells the parent nothing. Push buttons and group boxes keep their state, and a value other than
// BST_CHECKED counts as unchecked.
void CButton::SetCheck(int check) {
  const DWORD style = GetButtonStyle();
  if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_RADIOBUTTON ||
      style == BS_AUTORADIOBUTTON)
    m_check = check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::Click() {
  if (m_hWnd == nullptr || !IsWindowEnabled() || GetButtonStyle() == BS_GROUPBOX) return;
  if (GetButtonStyle() == BS_AUTOCHECKBOX)
    m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  if (GetButtonStyle() == BS_AUTORADIOBUTTON) m_check = BST_CHECKED;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_CLICK:
      Click();
      return 0;
    case BM_GETCHECK:
      return m_check;
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      m_pressed = true;
      return 0;
    case WM_LBUTTONUP: {
      const bool wasPressed = m_pressed;
      // Cleared before Click runs the parent's handler, and also when the release falls outside.
      m_pressed = false;
      RECT r;
      GetClientRect(&r);
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // Right and bottom are exclusive: on a button 50 wide, x = 49 clicks and x = 50 does not.
      if (wasPressed && x >= 0 && y >= 0 && x < r.right && y < r.bottom) Click();
      return 0;
    }
    case WM_PAINT: {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      CBrush frame(RGB(128, 128, 128));
      if (GetButtonStyle() != BS_CHECKBOX && GetButtonStyle() != BS_AUTOCHECKBOX)
        dc.FrameRect(&r, &frame);
      if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
      dc.SetBkMode(TRANSPARENT);
      dc.TextOut(2, 0, m_text.GetString(), m_text.GetLength());
      return CWnd::WindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
