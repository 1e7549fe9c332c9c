#pragma once
// The geometry value types the kernel computes with: one set of classes for both families.
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyGeVector3d.h"
