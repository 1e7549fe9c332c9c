#pragma once
// The spatial point is one class for both families.
#include "geometry/api/QyGePoint3d.h"
