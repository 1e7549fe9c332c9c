#pragma once
// The unbounded 2d line (declared with the other straight curves).
#include "geometry/api/QyGeLinearEnt2d.h"
