#pragma once
// The planar point is one class for both families.
#include "geometry/api/QyGePoint2d.h"
