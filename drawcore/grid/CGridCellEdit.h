#pragma once
// A cell edited in the kit's in-place edit, aligned as the cell's text is.
#include "platform/ui/CGridCell.h"

class CGridCellEdit : public CGridCell {
  DECLARE_DYNCREATE(CGridCellEdit)

 public:
  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch) override;
  // ES_RIGHT, ES_CENTER or ES_LEFT as the format has DT_RIGHT, DT_CENTER or neither.
  static DWORD EditAlignment(DWORD format);
};
