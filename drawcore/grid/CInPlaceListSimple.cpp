#include "drawcore/grid/CInPlaceListSimple.h"

#include "drawcore/grid/CInPlaceCheckList.h"
#include "drawcore/grid/GridEditNotice.h"
#include "platform/ui/CInPlaceEdit.h"
#include "platform/ui/SystemParameters.h"

namespace {

bool g_ending = false;

}  // namespace

CInPlaceListSimple::CInPlaceListSimple(CWnd* parent, CRect& rect, DWORD style, UINT id, int row,
                                       int col, COLORREF text, COLORREF back, CStringArray& items,
                                       CString initialText, UINT firstChar)
    : m_sInitText(initialText), m_nRow(row), m_nCol(col), m_crForeClr(text), m_crBackClr(back) {
  const int height = rect.Height();
  CRect dropDown = rect;
  dropDown.bottom += GetSystemMetrics(SM_CYHSCROLL) + m_nNumLines * height;
  if (!Create(WS_BORDER | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL | style, dropDown,
              parent, id))
    return;
  for (int i = 0; i < items.GetSize(); ++i) AddString(items[i]);
  if (parent != nullptr) SetFont(parent->GetFont());
  SetItemHeight(-1, static_cast<UINT>(height));
  SetDroppedWidth(static_cast<UINT>(CInPlaceCheckList::CorrectDropWidth(*this)));
  SetHorizontalExtent(0);
  if (SelectString(-1, m_sInitText) == CB_ERR) {
    if (IsDropList() && GetCount() > 0)
      SetCurSel(0);
    else if (!IsDropList())
      SetWindowText(m_sInitText);
  }
  if (IsDropList() || EditPartWindow() == nullptr) {
    SetFocus();
    return;
  }
  m_edit.SetFocus();
  const int end = m_edit.GetWindowText().GetLength();
  if (firstChar == VK_RETURN || firstChar == VK_LBUTTON) {
    m_edit.SetSel(end, end);
  } else if (firstChar == VK_BACK) {
    m_edit.SetSel(end, end);
    m_edit.SendMessage(WM_CHAR, firstChar);
  } else if (UiIsNavigationKey(firstChar)) {
    m_edit.SetSel(0, -1);
  } else {
    m_edit.SetSel(0, -1);
    m_edit.SendMessage(WM_CHAR, firstChar);
  }
}

void CInPlaceListSimple::PostNcDestroy() { delete this; }

void CInPlaceListSimple::EndWithKey(UINT key) {
  m_nLastChar = key;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SetFocus(parent);
  else
    EndEdit();
}

void CInPlaceListSimple::EndEdit() {
  if (g_ending || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  g_ending = true;
  HWND self = m_hWnd;
  const CString text = KvWindowText(self);
  KvSendGridEditNotice(self, GVN_ENDLABELEDIT, m_nRow, m_nCol, text, m_nLastChar);
  if (::IsWindow(self)) ::PostMessage(self, WM_CLOSE, 0, 0);
  g_ending = false;
}

BOOL CInPlaceListSimple::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* result) {
  // A drop-down list that closes gives the focus back to the grid, which ends the edit.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP && IsDropList()) {
    if (HWND parent = ::GetParent(m_hWnd)) ::SetFocus(parent);
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CInPlaceListSimple::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (UiIsNavigationKey(wParam) && (m_bExitOnArrows || GetKeyState(VK_CONTROL) < 0)) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CComboBox::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
      if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
        if (wParam == VK_ESCAPE) SetWindowText(m_sInitText);
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CComboBox::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
      const HWND to = reinterpret_cast<HWND>(wParam);
      if (IsDropList() && to != m_hWnd) EndEdit();
      return result;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      return CComboBox::WindowProc(message, wParam, lParam);
  }
}
