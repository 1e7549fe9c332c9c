#include "kernel/builder/KvArcBulge.h"

#include <cmath>

#include "geometry/kit/OdResultOf.h"
#include "kernel/core/KvKernelCurves.h"

namespace {

// The bulge of the arc through the three points; false when they make no arc. The desktop
// kit refuses collinear points by raising its error, which the callers turn into false.
bool BulgeThrough(QyGePoint2d start, QyGePoint2d onArc, QyGePoint2d end, double& bulge) {
#ifdef KV_SERVER_FAMILY
  int32_t status = 0;
  const QyGeCircArc2d arc(start, onArc, end, &status);
  // Collinear points make no circle: a bulge read from such an arc would mean nothing.
  if (status != 0) return false;
  QyGePoint2d arcStart, arcEnd;
  double value = 0.0;
  if (!arc.getBulges(arcStart, arcEnd, value) || !std::isfinite(value)) return false;
#else
  // The bulge is a quarter of the sweep's tangent, negative for a clockwise arc.
  const QyGeCircArc2d arc(start, onArc, end);
  double value = std::tan((arc.endAng() - arc.startAng()) / 4.0);
  if (arc.isClockWise()) value = -value;
  if (!std::isfinite(value)) return false;
#endif
  bulge = value;
  return true;
}

// The point halfway along the arc from start to end of the bulge; false when there is none.
bool MiddleOf(QyGePoint2d start, QyGePoint2d end, double bulge, QyGePoint2d& middle) {
#ifdef KV_SERVER_FAMILY
  const QyGeCircArc2d arc(start, end, bulge);
#else
  const QyGeCircArc2d arc(start, end, bulge, false);
#endif
  QyGeInterval interval;
  arc.getInterval(interval);
  bool ok = false;
  middle = arc.evalPoint(
      interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * 0.5, &ok);
  return ok;
}

}  // namespace

namespace KvT {

bool GetArcBulge(QyGePoint2d start, QyGePoint2d onArc, QyGePoint2d end, double& bulge) {
  bulge = 0.0;
  if (start.isEqualTo(onArc, QyGeContext::gTol) || start.isEqualTo(end, QyGeContext::gTol) ||
      onArc.isEqualTo(end, QyGeContext::gTol))
    return false;
  double value = 0.0;
  bool made = false;
  if (OdResultOf([&] { made = BulgeThrough(start, onArc, end, value); }) != eOk || !made)
    return false;
  bulge = value;
  return true;
}

bool GetAtArcCenPt(QyGePoint2d start, QyGePoint2d end, double bulge, QyGePoint2d& middle) {
  bool ok = false;
  return OdResultOf([&] { ok = MiddleOf(start, end, bulge, middle); }) == eOk && ok;
}

}  // namespace KvT
