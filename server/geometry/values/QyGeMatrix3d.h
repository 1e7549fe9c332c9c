#pragma once
// The 3d matrix is declared once for both families (each family has its own implementation).
#include "geometry/api/QyGeMatrix3d.h"
