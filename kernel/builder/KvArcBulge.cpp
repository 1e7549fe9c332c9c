#include "kernel/builder/KvArcBulge.h"

#include <cmath>

#include "kernel/core/KvKernelCurves.h"

namespace KvT {

bool GetArcBulge(QyGePoint2d start, QyGePoint2d onArc, QyGePoint2d end, double& bulge) {
  bulge = 0.0;
  if (start.isEqualTo(onArc, QyGeContext::gTol) || start.isEqualTo(end, QyGeContext::gTol) ||
      onArc.isEqualTo(end, QyGeContext::gTol))
    return false;
  try {
#ifdef KV_SERVER_FAMILY
    int32_t status = 0;
    const QyGeCircArc2d arc(start, onArc, end, &status);
    // Collinear points make no circle: a bulge read from such an arc would mean nothing.
    if (status != 0) return false;
    QyGePoint2d arcStart, arcEnd;
    double value = 0.0;
    if (!arc.getBulges(arcStart, arcEnd, value) || !std::isfinite(value)) return false;
#else
    // The kit refuses collinear points (caught below); the bulge is a quarter of the sweep's
    // tangent, negative for a clockwise arc.
    const QyGeCircArc2d arc(start, onArc, end);
    double value = std::tan((arc.endAng() - arc.startAng()) / 4.0);
    if (arc.isClockWise()) value = -value;
    if (!std::isfinite(value)) return false;
#endif
    bulge = value;
    return true;
  } catch (...) {
    bulge = 0.0;
    return false;
  }
}

bool GetAtArcCenPt(QyGePoint2d start, QyGePoint2d end, double bulge, QyGePoint2d& middle) {
  try {
#ifdef KV_SERVER_FAMILY
    const QyGeCircArc2d arc(start, end, bulge);
#else
    const QyGeCircArc2d arc(start, end, bulge, false);
#endif
    QyGeInterval interval;
    arc.getInterval(interval);
    bool ok = false;
    const QyGePoint2d point = arc.evalPoint(
        interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * 0.5, &ok);
    middle = point;
    return ok;
  } catch (...) {
    return false;
  }
}

}  // namespace KvT
