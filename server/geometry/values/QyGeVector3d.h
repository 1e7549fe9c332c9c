#pragma once
// The spatial vector is one class for both families.
#include "geometry/api/QyGeVector3d.h"
