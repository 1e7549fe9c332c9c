#pragma once
// The geometry value types the space data and the vertex buffers compute with: the server
// family's own geometry API, or the geometry library in the desktop family.
#include "geometry/api/QyArray.h"
#include "kernel/core/KvKernelGeometry.h"
#ifdef KV_SERVER_FAMILY
#include "server/geometry/values/QyGeMatrix3d.h"
#else
#include "geometry/api/QyGeMatrix3d.h"
#endif
