#pragma once
// The 2d ray (declared with the other straight curves).
#include "geometry/api/QyGeLinearEnt2d.h"
