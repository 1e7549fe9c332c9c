#pragma once
// A cell edited in an in-place edit with a "..." button (CInPlaceEditEx).
#include "platform/ui/CGridCell.h"

class CGridCellEditEx : public CGridCell {
  DECLARE_DYNCREATE(CGridCellEditEx)

 public:
  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch) override;
};
