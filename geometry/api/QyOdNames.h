#pragma once
// The names of the 2d classes that keep their curve in the geometry kit.
//
// The desktop family knows them as QyGeCircArc2d, QyGeCurve2d and so on. The server family has
// 2d curves of its own under those names (held in the curve library alone), so there the same
// sources are compiled into namespace QyOd, and the kit-based classes are known as
// QyOdCircArc2d, QyOdEllipArc2d, QyOdNurbCurve2d, QyOdCurve2d and QyOdBoundBlock2d. In both
// families they compute with the family's own value types (points, vectors, matrices,
// tolerances, intervals, knot vectors).
//
// Every header of these classes opens their declarations with KV_KIT2D_BEGIN and closes them
// with KV_KIT2D_END, and so does every source file around its definitions.
#ifdef KV_SERVER_FAMILY

#define KV_KIT2D_BEGIN namespace QyOd {
#define KV_KIT2D_END }

namespace QyOd {
class MyGeCurve2d;
class QyGeBoundBlock2d;
class QyGeCircArc2d;
class QyGeCurve2d;
class QyGeEllipArc2d;
class QyGeEntity2d;
class QyGeEntity2dImp;
class QyGeLine2d;
class QyGeLineSeg2d;
class QyGeLinearEnt2d;
class QyGeNurbCurve2d;
class QyGeNurbCurve2dImp;
class QyGePolyline2d;
class QyGeRay2d;
class QyGeSplineEnt2d;
}  // namespace QyOd

using QyOdBoundBlock2d = QyOd::QyGeBoundBlock2d;
using QyOdCircArc2d = QyOd::QyGeCircArc2d;
using QyOdCurve2d = QyOd::QyGeCurve2d;
using QyOdEllipArc2d = QyOd::QyGeEllipArc2d;
using QyOdNurbCurve2d = QyOd::QyGeNurbCurve2d;

#else

#define KV_KIT2D_BEGIN
#define KV_KIT2D_END

#endif
