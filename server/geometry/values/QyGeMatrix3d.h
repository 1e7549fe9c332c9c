#pragma once
// The 3d matrix is one class for both families.
#include "geometry/api/QyGeMatrix3d.h"
