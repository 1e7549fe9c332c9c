/*
 * Opens a CInPlaceEditEx on the cell's text, with the alignment rule borrowed from CGridCellEdit.
 */
#include "drawcore/grid/CGridCellEditEx.h"

#include "drawcore/grid/CGridCellEdit.h"
#include "drawcore/grid/CInPlaceEditEx.h"
#include "platform/ui/CGridCtrl.h"

IMPLEMENT_DYNCREATE(CGridCellEditEx, CGridCell)

BOOL CGridCellEditEx::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  // While an edit runs, the character is sent to the open editor and no new one is made.
  if (m_bEditing) {
    if (m_pEditWnd != nullptr) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceEditEx(GetGrid(), rect, CGridCellEdit::EditAlignment(GetFormat()), id,
                                  row, col, GetText(), ch);
  return TRUE;
}
