#pragma once
// One drawing frame found for a batch run: its number as the user sees it and its extents.
#include <cstdint>

#include "geometry/api/QyGePoint3d.h"

struct BatchPrintFrame {
  int32_t number = 0;
  QyGePoint3d minCorner;
  QyGePoint3d maxCorner;
};
