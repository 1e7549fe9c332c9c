#include "drawcore/grid/CInPlaceEditEx.h"

#include "drawcore/grid/CInPlaceButton.h"
#include "drawcore/grid/GridEditNotice.h"

namespace {

// One per process: a button notice is being sent.
bool g_notifying = false;

}  // namespace

CInPlaceEditEx::CInPlaceEditEx(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col,
                               CString text, UINT firstChar)
    : CInPlaceEdit(parent, rect, style, id, row, col, text, firstChar) {
  if (m_hWnd == nullptr || parent == nullptr) return;
  m_pButton = new CInPlaceButton(this);
  const int side = rect.Height();
  m_pButton->Create(_T("..."), WS_CHILD | WS_VISIBLE,
                    RECT{rect.right, rect.top, rect.right + side, rect.bottom}, parent, id + 33);
}

CInPlaceEditEx::~CInPlaceEditEx() {
  if (m_pButton != nullptr) {
    m_pButton->DestroyWindow();
    delete m_pButton;
  }
}

void CInPlaceEditEx::OnButtonClick() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || g_notifying) return;
  g_notifying = true;
  KvSendGridEditNotice(m_hWnd, GVN_INPLACEBUTTON, m_nRow, m_nColumn, GetWindowText(), m_nLastChar);
  g_notifying = false;
}

LRESULT CInPlaceEditEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS && m_pButton != nullptr &&
      reinterpret_cast<HWND>(wParam) == m_pButton->GetSafeHwnd())
    return CEdit::WindowProc(message, wParam, lParam);
  return CInPlaceEdit::WindowProc(message, wParam, lParam);
}
