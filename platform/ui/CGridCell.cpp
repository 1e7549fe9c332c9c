#include "platform/ui/CGridCell.h"

#include "platform/ui/CGridCtrl.h"
#include "platform/ui/CInPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::~CGridCell() = default;

BOOL CGridCell::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd != nullptr) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  DWORD style = ES_LEFT;
  if (GetFormat() & DT_RIGHT)
    style = ES_RIGHT;
  else if (GetFormat() & DT_CENTER)
    style = ES_CENTER;
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceEdit(m_pGrid, rect, style, id, row, col, GetText(), ch);
  return TRUE;
}

void CGridCell::EndEdit() {
  if (m_pEditWnd != nullptr) {
    if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
  }
}

void CGridCell::OnEndEdit() {
  m_bEditing = FALSE;
  m_pEditWnd = nullptr;
}
