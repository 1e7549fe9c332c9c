#include "drawcore/grid/CMyListCtrlHelper.h"

#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CInPlaceEdit.h"

void CMyListCtrlHelper::OnInit() {
  CGridCtrlEx::OnInit();
  m_pList->OnInit();
}

LRESULT CMyListCtrlHelper::ParentWndWndProc(MSG* msg, BOOL& cont) {
  const LRESULT result = m_pList->ParentWndWndProc(msg, cont);
  return cont ? 0 : result;
}

void CMyListCtrlHelper::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const CCellID before = GetFocusCell();
  CGridCtrlEx::OnKeyDown(key, repeat, flags);
  const CCellID after = GetFocusCell();
  // Moving on with Tab or a navigation key edits the next cell at once.
  if (after != before && IsValid(after) && (key == VK_TAB || UiIsNavigationKey(key)))
    OnEditCell(after.row, after.col, CPoint(-1, -1), key);
}

LRESULT CMyListCtrlHelper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) m_pList->OnDestroy();
  return CGridCtrlEx::WindowProc(message, wParam, lParam);
}
