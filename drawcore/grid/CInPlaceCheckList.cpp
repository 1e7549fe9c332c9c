#include "drawcore/grid/CInPlaceCheckList.h"

#include <algorithm>

#include "drawcore/grid/GridEditNotice.h"
#include "platform/ui/CInPlaceEdit.h"
#include "platform/ui/SystemParameters.h"

namespace {

bool g_ending = false;

}  // namespace

CInPlaceCheckList::CInPlaceCheckList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row,
                                     int col, COLORREF text, COLORREF back, CStringArray& items,
                                     CString initialText)
    : m_sInitText(initialText), m_nRow(row), m_nCol(col), m_crForeClr(text), m_crBackClr(back) {
  const int height = rect.Height();
  CRect dropDown = rect;
  dropDown.bottom += GetSystemMetrics(SM_CYHSCROLL) + m_nNumLines * height;
  const DWORD comboStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL | style;
  if (!Create(comboStyle, dropDown, parent, id)) return;
  SetMe();
  for (int i = 0; i < items.GetSize(); ++i) AddString(items[i]);
  if (parent != nullptr) SetFont(parent->GetFont());
  SetItemHeight(-1, static_cast<UINT>(height));
  SetDroppedWidth(static_cast<UINT>(GetCorrectDropWidth()));
  SetHorizontalExtent(0);
  if (SelectString(-1, m_sInitText) == CB_ERR) SetWindowText(m_sInitText);
  // The options the text names open ticked, so that closing the list unchanged writes the same
  // text back.
  CheckNamed(m_sInitText);
  ShowDropDown(TRUE);
  SetFocus();
}

int CInPlaceCheckList::CorrectDropWidth(CComboBox& combo) {
  CDC dc;
  if (combo.GetFont() != nullptr && combo.GetFont()->IsCreated()) dc.SelectObject(combo.GetFont());
  int widest = 0;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    widest =
        std::max(widest, static_cast<int>(dc.GetTextExtent(text.GetString(), text.GetLength()).cx));
  }
  widest += GetSystemMetrics(SM_CXVSCROLL) + static_cast<int>(dc.GetTextExtent(_T("0"), 1).cx);
  return std::min(widest, 200);
}

int CInPlaceCheckList::GetCorrectDropWidth() { return CorrectDropWidth(*this); }

void CInPlaceCheckList::OnDropDown() {
  SetDroppedWidth(static_cast<UINT>(GetCorrectDropWidth()));
  CCheckComboBox::OnDropDown();
}

void CInPlaceCheckList::PostNcDestroy() { delete this; }

void CInPlaceCheckList::EndWithKey(UINT key) {
  m_nLastChar = key;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SetFocus(parent);
  else
    EndEdit();
}

void CInPlaceCheckList::EndEdit() {
  if (g_ending || m_hWnd == nullptr) return;
  g_ending = true;
  HWND self = m_hWnd;
  const CString text = KvWindowText(self);
  KvSendGridEditNotice(self, GVN_ENDLABELEDIT, m_nRow, m_nCol, text, m_nLastChar);
  if (::IsWindow(self)) ::PostMessage(self, WM_CLOSE, 0, 0);
  g_ending = false;
}

LRESULT CInPlaceCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (UiIsNavigationKey(wParam) && (m_bExitOnArrows || GetKeyState(VK_CONTROL) < 0)) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CCheckComboBox::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
      if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // The text of a check list is its ticks: Escape puts the first ones back.
        if (wParam == VK_ESCAPE) CheckNamed(m_sInitText);
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CCheckComboBox::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = CCheckComboBox::WindowProc(message, wParam, lParam);
      if (reinterpret_cast<HWND>(wParam) != m_hWnd &&
          (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
        EndEdit();
      return result;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      return CCheckComboBox::WindowProc(message, wParam, lParam);
  }
}
