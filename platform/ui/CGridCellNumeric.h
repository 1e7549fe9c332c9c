#pragma once
// A cell for numbers: a plain cell whose text stands at the right.
#include "platform/ui/CGridCell.h"

class CGridCellNumeric : public CGridCell {
  DECLARE_DYNCREATE(CGridCellNumeric)

 public:
  CGridCellNumeric();
};
