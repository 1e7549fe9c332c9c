#pragma once
// The parameter interval is one class for both families.
#include "geometry/api/QyGeInterval.h"
