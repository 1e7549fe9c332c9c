#include "drawcore/grid/CInPlaceButton.h"

#include "drawcore/grid/CInPlaceEditEx.h"

void CInPlaceButton::OnClicked() {
  m_bEndOnKillFocus = FALSE;
  m_pEdit->OnButtonClick();
  if (m_pEdit->GetSafeHwnd() != nullptr) {
    m_pEdit->SetFocus();
    m_pEdit->SetSel(0, -1);
  }
  m_bEndOnKillFocus = TRUE;
}

BOOL CInPlaceButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CInPlaceButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS) {
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    if (m_bEndOnKillFocus && reinterpret_cast<HWND>(wParam) != m_pEdit->GetSafeHwnd())
      m_pEdit->EndEdit();
    return result;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
