/*
 * Edits a cell's text in a CInPlaceListSimple placed beside the cell's image, if it has one. Edit
 * creates the list and keeps it in m_pEditWnd; EndEdit and GetEditWnd reach it there through a
 * cast and do nothing for another kind of window.
 */
#include "drawcore/grid/CGridCellComboSimple.h"

#include <algorithm>

#include "drawcore/grid/CInPlaceListSimple.h"
#include "platform/ui/CGridCtrl.h"
#include "platform/ui/SystemParameters.h"

IMPLEMENT_DYNCREATE(CGridCellComboSimple, CGridCell)

void CGridCellComboSimple::SetOptions(const CStringArray& options) { m_Strings.Copy(options); }

BOOL CGridCellComboSimple::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  // A character that arrives during an edit goes to the open editor instead of starting another.
  if (m_bEditing) {
    if (m_pEditWnd != nullptr) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  CGridCtrl* grid = GetGrid();
  IMAGEINFO info{};
  if (grid != nullptr && grid->GetImageList() != nullptr && GetImage() >= 0 &&
      grid->GetImageList()->GetImageInfo(GetImage(), &info)) {
    // The image stays visible left of the editor.
    const int width = rect.Width();
    // An image 16 wide moves the editor's left edge by 17.
    rect.left += info.rcImage.right - info.rcImage.left + 1;
    rect.right = std::max(rect.right - 1, rect.left + width);
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    // Centres the editor, made as high as a scroll bar: in a cell 30 high with a bar of 17 it
    // starts 6 down. This must be worked out before rect.top changes, as Height depends on it.
    const int top = rect.top + (rect.Height() - bar) / 2;
    rect.top = top;
    rect.bottom = top + bar;
  }
  m_pEditWnd =
      new CInPlaceListSimple(grid, rect, GetStyle(), id, row, col, GetSysColor(COLOR_WINDOWTEXT),
                             GetSysColor(COLOR_WINDOW), m_Strings, GetText(), ch);
  m_bEditing = TRUE;
  return TRUE;
}

void CGridCellComboSimple::EndEdit() {
  if (auto* list = dynamic_cast<CInPlaceListSimple*>(m_pEditWnd)) list->EndEdit();
}

CWnd* CGridCellComboSimple::GetEditWnd() const {
  auto* list = dynamic_cast<CInPlaceListSimple*>(m_pEditWnd);
  // The style must match in full, since CBS_DROPDOWN shares a bit with CBS_DROPDOWNLIST; a pure
  // drop-down list offers no edit part.
  if (list == nullptr || (list->GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) return nullptr;
  return &list->EditPart();
}

CSize CGridCellComboSimple::GetCellExtent(CDC* dc) {
  CSize size = CGridCell::GetCellExtent(dc);
  size.cx += GetSystemMetrics(SM_CXVSCROLL);
  // The arrow stands beside the text, so widths add up but the height is the larger one: text 12
  // high and a bar of 17 give 17.
  size.cy = std::max(size.cy, static_cast<LONG>(GetSystemMetrics(SM_CYHSCROLL)));
  return size;
}

BOOL CGridCellComboSimple::Draw(CDC* dc, int row, int col, CRect rect, BOOL erase) {
  return CGridCell::Draw(dc, row, col, rect, erase);
}
