// The spline's members of the desktop family: the parameter at a length along the curve.
#include "cadapi/entities/QyDbSpline.h"

#include <algorithm>
#include <cmath>

using Qycore::ErrorStatus;

ErrorStatus QyDbSpline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  const KitNurbCurve2d& curve = m_imp->m_curve;
  bool ok = false;
  const double t = curve.paramOfDis(dist, &ok);
  if (ok) {
    param = t;
    return Qycore::eOk;
  }
  // The library measures NURBS curves only from a parameter to a length: the parameter is
  // found by halving the interval until the length at it is the one asked for.
  QyGeInterval interval;
  curve.getInterval(interval);
  double lo = interval.lowerBound(), hi = interval.upperBound();
  const double length = curve.distanceOfParam(hi, &ok);
  if (!ok || !std::isfinite(dist) || dist < -1e-9 || dist > length + 1e-9)
    return Qycore::eInvalidInput;
  for (int i = 0; i < 200 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++i) {
    const double mid = (lo + hi) / 2;
    const double at = curve.distanceOfParam(mid, &ok);
    if (!ok) return Qycore::eInvalidInput;
    (at < dist ? lo : hi) = mid;
  }
  param = (lo + hi) / 2;
  return Qycore::eOk;
}
