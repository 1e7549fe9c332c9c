/*
 * Draws a colour box beside a cell's text and turns a three-part text into a colour. GetColorRect
 * both places the box and shortens the text rectangle, so drawing and text layout agree.
 */
#include "drawcore/grid/CGridCellColor.h"

#include <cstdlib>

#include "base/core/CStrList.h"
#include "base/core/KvNumberText.h"

IMPLEMENT_DYNCREATE(CGridCellColor, CGridCell)

COLORREF CGridCellColor::GetColor(const wchar_t* text) {
  CStrList list(CString(text != nullptr ? text : L""));
  if (list.GetCount() != 3) return 0xFFFFFF;
  COLORREF parts[3];
  for (int i = 0; i < 3; ++i) {
    const CString item = list.GetStrAt(i);
    parts[i] = KvT::IsNumberText(item) ? static_cast<COLORREF>(list.GetIntAt(i)) & 0xFF : 1;
  }
  // Red takes the lowest byte: 255, 128 and 0 give 0x0080FF. An item of 300 was cut to 44 above.
  return parts[0] | parts[1] << 8 | parts[2] << 16;
}

CRect CGridCellColor::GetColorRect(RECT* textRect) {
  if (textRect == nullptr) return CRect();
  const int h = std::abs(static_cast<int>(textRect->bottom - textRect->top));
  const int side = h / 2;
  // A text rectangle at 0, 0 and 20 high gives a box of side 10 at left 1 and top 5; the text then
  // starts at 12.
  const int top = textRect->top + (h - side) / 2;
  const CRect box(textRect->left + 1, top, textRect->left + 1 + side, top + side);
  textRect->left = box.right + 1;
  // In a very narrow cell the text rectangle is left one pixel wide instead of inverted.
  if (textRect->left > textRect->right) {
    textRect->left = box.right;
    textRect->right = box.right + 1;
  }
  return box;
}

BOOL CGridCellColor::GetTextRect(LPRECT rect) {
  if (!CGridCell::GetTextRect(rect)) return FALSE;
  GetColorRect(rect);
  return TRUE;
}

BOOL CGridCellColor::Draw(CDC* dc, int row, int col, CRect rect, BOOL erase) {
  if (!CGridCell::Draw(dc, row, col, rect, erase)) return FALSE;
  CRect textRect = rect;
  // The base version is called because the override already moves the left edge past the box,
  // which would shift the box a second time.
  CGridCell::GetTextRect(&textRect);
  const CRect box = GetColorRect(&textRect);
  dc->FillSolidRect(&box, m_crColor);
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&box, &black);
  return TRUE;
}
