#pragma once
// The tolerance is one class for both families.
#include "geometry/api/QyGeTol.h"
