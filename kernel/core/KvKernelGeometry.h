#pragma once
// The geometry value types the kernel computes with. The server family has its own geometry
// API; the desktop family uses the geometry library. Both give the same names.
#ifdef KV_SERVER_FAMILY
#include "server/geometry/values/QyGeMatrix3d.h"
#include "server/geometry/values/QyGePoint2d.h"
#include "server/geometry/values/QyGePoint3d.h"
#include "server/geometry/values/QyGeVector2d.h"
#include "server/geometry/values/QyGeVector3d.h"
#else
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyGeVector3d.h"
#endif
