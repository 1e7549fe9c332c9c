#pragma once
// The planar vector is one class for both families.
#include "geometry/api/QyGeVector2d.h"
