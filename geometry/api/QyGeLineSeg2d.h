#pragma once
// The 2d line segment (declared with the other straight curves).
#include "geometry/api/QyGeLinearEnt2d.h"
