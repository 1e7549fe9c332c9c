#pragma once
// One difference a drawing comparison found: where it is, in the first drawing's coordinates,
// and what differs (a comparison code of KvCompareImp).
#include "geometry/api/QyGePoint3d.h"

struct KvCompareDifference {
  QyGePoint3d position{0, 0, 0};
  int code = 0;
};
