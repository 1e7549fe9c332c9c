#pragma once
// The plane's transformation matrix is one class for both families.
#include "geometry/api/QyGeMatrix2d.h"
