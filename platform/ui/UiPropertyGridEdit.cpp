#include "platform/ui/UiPropertyGridEdit.h"

#include "platform/ui/CMFCPropertyGridCtrl.h"

LRESULT UiPropertyGridEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_TAB)) {
    // The grid retires this window rather than deleting it, so returning through it is safe.
    if (m_grid != nullptr) m_grid->EndEditItem(TRUE);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    if (m_grid != nullptr) m_grid->EndEditItem(FALSE);
    return 0;
  }
  if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_TAB || wParam == VK_ESCAPE))
    return 0;
  if (m_readOnly && (message == WM_CHAR || (message == WM_KEYDOWN && wParam == VK_DELETE)))
    return 0;
  return CEdit::WindowProc(message, wParam, lParam);
}
