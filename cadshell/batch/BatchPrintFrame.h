#pragma once
// A drawing frame found for the batch print: its number, shown to the user and naming its
// mark, and the corners of its extents in world coordinates. Lists keep the order of finding.
#include <cstdint>
#include <vector>

#include "geometry/api/QyGePoint3d.h"

struct BatchPrintFrame {
  std::int32_t number = 0;
  QyGePoint3d minCorner{0, 0, 0};
  QyGePoint3d maxCorner{0, 0, 0};
};

using BatchPrintFrameList = std::vector<BatchPrintFrame>;
