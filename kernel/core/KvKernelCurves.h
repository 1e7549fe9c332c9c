#pragma once
// The curve classes of the geometry API that the kernel builds arcs and samples curves with.
#include "kernel/core/KvKernelGeometry.h"
#ifdef KV_SERVER_FAMILY
#include "server/geometry/curves/QyGeCircArc2d.h"
#include "server/geometry/values/QyGeInterval.h"
#else
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeInterval.h"
#endif
