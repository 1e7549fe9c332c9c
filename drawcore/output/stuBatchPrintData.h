#pragma once
// One area of a batch print: its lower-left and upper-right corners (only x and y are read), a
// text and a number for the caller.
#include <cstdint>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

struct stuBatchPrintData {
  QyGePoint3d lowerLeft;
  QyGePoint3d upperRight;
  CString text;
  int32_t value = 0;
};
