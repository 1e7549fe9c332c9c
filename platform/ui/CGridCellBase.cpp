#include "platform/ui/CGridCellBase.h"

#include "platform/ui/CGridCtrl.h"
#include "platform/ui/SystemParameters.h"

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

BOOL CGridCellBase::Edit(int, int, CRect, CPoint, UINT, UINT) { return FALSE; }

void CGridCellBase::CopyValuesFrom(const CGridCellBase& other) {
  SetText(other.GetText());
  SetImage(other.GetImage());
  SetData(other.GetData());
  SetFormat(other.GetFormat());
  SetState(other.GetState());
  SetAllowEmpty(other.GetAllowEmpty());
}

BOOL CGridCellBase::GetTextRect(LPRECT rect) {
  if (rect == nullptr) return FALSE;
  rect->left += kMargin;
  rect->right -= kMargin;
  CGridCtrl* grid = GetGrid();
  IMAGEINFO info{};
  if (grid != nullptr && GetImage() >= 0 && grid->GetImageList() != nullptr &&
      grid->GetImageList()->GetImageInfo(GetImage(), &info))
    rect->left += info.rcImage.right - info.rcImage.left + kMargin;
  return TRUE;
}

CSize CGridCellBase::GetCellExtent(CDC* dc) {
  if (dc == nullptr) return CSize(0, 0);
  const CString text = GetText();
  CSize size = dc->GetTextExtent(text.GetString(), text.GetLength());
  size.cx += 2 * kMargin;
  size.cy += 2 * kMargin;
  CGridCtrl* grid = GetGrid();
  IMAGEINFO info{};
  if (grid != nullptr && GetImage() >= 0 && grid->GetImageList() != nullptr &&
      grid->GetImageList()->GetImageInfo(GetImage(), &info))
    size.cx += info.rcImage.right - info.rcImage.left + kMargin;
  return size;
}

BOOL CGridCellBase::Draw(CDC* dc, int row, int col, CRect rect, BOOL erase) {
  if (dc == nullptr) return FALSE;
  const bool selected = GetGrid() != nullptr && GetGrid()->IsCellSelected(row, col) && !IsFixed();
  const COLORREF back = IsFixed() ? GetSysColor(COLOR_BTNFACE)
                                  : GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  if (erase) dc->FillSolidRect(&rect, back);
  // The cell's right and bottom lines.
  const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
  dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), line);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, line);
  if (IsEditing()) return TRUE;
  CRect textRect = rect;
  GetTextRect(&textRect);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const CString text = GetText();
  dc->DrawText(text.GetString(), text.GetLength(), &textRect,
               static_cast<UINT>(GetFormat()) | DT_SINGLELINE);
  return TRUE;
}
