#pragma once
// A colour cell with a "..." button while it is edited: the button (CInPlaceButton2) tells the
// grid of a click, and whoever handles that sets the text.
#include "drawcore/grid/CGridCellColor.h"

class CGridCellColorEx : public CGridCellColor {
  DECLARE_DYNCREATE(CGridCellColorEx)

 public:
  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch) override;
  void EndEdit() override;
};
