#pragma once
// The knot vector is one class for both families.
#include "geometry/api/QyGeKnotVector.h"
