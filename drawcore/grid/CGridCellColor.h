#pragma once
// A cell that shows a colour: a box filled with its colour and framed in black left of the
// text. It is not editable. Its text may name a colour as a list text of red, green and blue.
#include "platform/ui/CGridCell.h"

class CGridCellColor : public CGridCell {
  DECLARE_DYNCREATE(CGridCellColor)

 public:
  CGridCellColor() = default;
  BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL erase = TRUE) override;
  BOOL GetTextRect(LPRECT rect) override;
  BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return FALSE; }
  void EndEdit() override {}
  // The colour a text of three items (red, green, blue) names: each item a number cut to 8
  // bits, any other item 1; 0xFFFFFF unless the text has exactly 3 items.
  virtual COLORREF GetColor(const wchar_t* text);
  virtual const wchar_t* GetTipText() { return nullptr; }
  // The colour box in the text rectangle (half its height square, centred vertically, one
  // pixel in); the text rectangle then starts one pixel right of the box.
  virtual CRect GetColorRect(RECT* textRect);
  void SetColor(COLORREF color) { m_crColor = color; }
  COLORREF GetCellColor() const { return m_crColor; }

 protected:
  COLORREF m_crColor = 0xFFFFFF;
};
