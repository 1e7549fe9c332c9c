/*
 * Opens one CInPlaceEdit per edit and forwards later characters to it while the edit lasts.
 */
#include "drawcore/grid/CGridCellEdit.h"

#include "platform/ui/CGridCtrl.h"
#include "platform/ui/CInPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCellEdit, CGridCell)

DWORD CGridCellEdit::EditAlignment(DWORD format) {
  // Right wins when both bits are set. DT_LEFT is 0 and cannot be tested, so left is what remains.
  if (format & DT_RIGHT) return ES_RIGHT;
  return (format & DT_CENTER) ? ES_CENTER : ES_LEFT;
}

BOOL CGridCellEdit::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd != nullptr) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd =
      new CInPlaceEdit(GetGrid(), rect, EditAlignment(GetFormat()), id, row, col, GetText(), ch);
  return TRUE;
}
