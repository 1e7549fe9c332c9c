#pragma once
// The kit-based 2d curves (their definition kept in the geometry kit) by one set of names in
// both families. The server family has 2d curves of its own under the QyGe names and compiles
// the kit-based classes as QyOdCircArc2d and so on; in the desktop family the QyGe names are
// the kit-based classes themselves, and the QyOd names stand for them here.
#ifdef KV_SERVER_FAMILY
#include "geometry/api/QyOdNames.h"
#else
class QyGeBoundBlock2d;
class QyGeCircArc2d;
class QyGeCurve2d;
class QyGeEllipArc2d;
class QyGeNurbCurve2d;

using QyOdBoundBlock2d = QyGeBoundBlock2d;
using QyOdCircArc2d = QyGeCircArc2d;
using QyOdCurve2d = QyGeCurve2d;
using QyOdEllipArc2d = QyGeEllipArc2d;
using QyOdNurbCurve2d = QyGeNurbCurve2d;
#endif
