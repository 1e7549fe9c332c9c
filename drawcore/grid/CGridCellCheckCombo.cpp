/*
 * Edits a cell's text by ticking options and marks the cell with an arrow while it can be edited.
 * Edit opens a CInPlaceCheckList and keeps it in m_pEditWnd, where EndEdit and GetEditWnd find it
 * again by a cast that gives null for other windows.
 */
#include "drawcore/grid/CGridCellCheckCombo.h"

#include "drawcore/grid/CInPlaceCheckList.h"
#include "platform/ui/CGridCtrl.h"
#include "platform/ui/SystemParameters.h"

IMPLEMENT_DYNCREATE(CGridCellCheckCombo, CGridCell)

void CGridCellCheckCombo::SetOptions(const CStringArray& options) { m_Strings.Copy(options); }

BOOL CGridCellCheckCombo::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT) {
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceCheckList(GetGrid(), rect, GetStyle(), id, row, col,
                                     GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW),
                                     m_Strings, GetText());
  return TRUE;
}

void CGridCellCheckCombo::EndEdit() {
  if (auto* list = dynamic_cast<CInPlaceCheckList*>(m_pEditWnd)) list->EndEdit();
}

CWnd* CGridCellCheckCombo::GetEditWnd() const {
  auto* list = dynamic_cast<CInPlaceCheckList*>(m_pEditWnd);
  // CBS_DROPDOWNLIST (3) contains the bits of CBS_DROPDOWN (2), so the masked value must equal it;
  // a plain nonzero test would also reject combos with an edit part.
  if (list == nullptr || (list->GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) return nullptr;
  return &list->EditPart();
}

CSize CGridCellCheckCombo::GetCellExtent(CDC* dc) {
  CSize size = CGridCell::GetCellExtent(dc);
  size.cx += GetSystemMetrics(SM_CXVSCROLL);
  size.cy += GetSystemMetrics(SM_CYHSCROLL);
  return size;
}

BOOL CGridCellCheckCombo::Draw(CDC* dc, int row, int col, CRect rect, BOOL erase) {
  CGridCtrl* grid = GetGrid();
  const int bar = GetSystemMetrics(SM_CYHSCROLL);
  if (dc != nullptr && grid != nullptr && grid->IsEditable() && !(GetState() & GVIS_READONLY) &&
      !IsEditing() && rect.Width() > bar && rect.Height() > bar) {
    CRect arrow = rect;
    arrow.left = rect.right - GetSystemMetrics(SM_CXVSCROLL);
    arrow.bottom = rect.top + bar;
    dc->DrawFrameControl(&arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
    // Narrowing the rectangle keeps the text off the arrow: a cell from 0 to 100 with a 17 wide
    // arrow draws its text up to 83.
    rect.right = arrow.left;
  }
  return CGridCell::Draw(dc, row, col, rect, erase);
}
