#include "drawcore/grid/CInPlaceButton2.h"

#include "drawcore/grid/GridEditNotice.h"
#include "platform/ui/CInPlaceEdit.h"

namespace {

// One per process: a click's notice is being sent, and an end of edit is running.
bool g_clicking = false;
bool g_ending = false;

}  // namespace

CInPlaceButton2::CInPlaceButton2(CWnd* parent, CRect& rect, UINT id, int row, int col, CString text)
    : m_nRow(row), m_nCol(col), m_sInitText(text), m_Rect(rect) {
  const int side = rect.Height();
  if (!Create(_T("..."), WS_CHILD | WS_VISIBLE,
              RECT{rect.right, rect.top, rect.right + side, rect.bottom}, parent, id))
    return;
  SetFocus();
}

void CInPlaceButton2::PostNcDestroy() { delete this; }

void CInPlaceButton2::OnClicked() {
  if (g_clicking) return;
  g_clicking = true;
  KvSendGridEditNotice(m_hWnd, GVN_INPLACEBUTTON, m_nRow, m_nCol, m_sInitText, m_nLastChar);
  g_clicking = false;
}

void CInPlaceButton2::EndEdit() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || g_ending) return;
  g_ending = true;
  HWND self = m_hWnd;
  KvSendGridEditNotice(self, GVN_ENDLABELEDIT, m_nRow, m_nCol, m_sInitText, m_nLastChar);
  g_ending = false;
  // Closing destroys and deletes this button.
  if (::IsWindow(self)) ::SendMessage(self, WM_CLOSE, 0, 0);
}

void CInPlaceButton2::EndWithKey(UINT key) {
  m_nLastChar = key;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SetFocus(parent);
  else
    EndEdit();
}

BOOL CInPlaceButton2::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CInPlaceButton2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (UiIsNavigationKey(wParam) && (m_bExitOnArrows || GetKeyState(VK_CONTROL) < 0)) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CButton::WindowProc(message, wParam, lParam);
    case WM_CHAR:
    case WM_KEYUP:
      if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CButton::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS:
      CButton::WindowProc(message, wParam, lParam);
      EndEdit();  // may delete this button
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      return CButton::WindowProc(message, wParam, lParam);
  }
}
