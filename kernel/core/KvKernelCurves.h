#pragma once
// The curve classes of the geometry API that the kernel builds arcs, samples curves and
// mirrors texts with. The server family's arcs and lines are its own (held in the curve
// library alone); the desktop family's are the kit-based ones, which are built and read back
// through other calls where noted.
#include "geometry/api/QyGeInterval.h"
#include "kernel/core/KvKernelGeometry.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeLine2d.h"
#else
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeLine2d.h"
#endif
