/*
 * Edits a colour cell through a CInPlaceButton2 that is kept in m_pEditWnd until EndEdit is passed
 * on to it.
 */
#include "drawcore/grid/CGridCellColorEx.h"

#include "drawcore/grid/CInPlaceButton2.h"
#include "platform/ui/CGridCtrl.h"

IMPLEMENT_DYNCREATE(CGridCellColorEx, CGridCellColor)

BOOL CGridCellColorEx::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  // During an edit a further call only forwards its character, so no second button is created.
  if (m_bEditing) {
    if (m_pEditWnd != nullptr) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceButton2(GetGrid(), rect, id, row, col, GetText());
  return TRUE;
}

void CGridCellColorEx::EndEdit() {
  if (auto* button = dynamic_cast<CInPlaceButton2*>(m_pEditWnd)) button->EndEdit();
}
