/*
 * Runs the searches on local variables and copies them out only on success, so a false return
 * leaves the caller's foot, param and distance untouched.
 */
#include "geometry/server/curves/KvCurveProjection.h"

#include <cfloat>

#include "geometry/curves/GeoDefs.h"

namespace KvCurveProjection {

bool Project(const CCurve& curve, const C3Point& point, C3Point& foot, double& param,
             double& distance) {
  double d = DBL_MAX;
  double t = 0.0;
  C3Point f;
  const GeoStatus st = curve.ClosestPoint(point, f, &t, &d, 1e-9, kGeoInfinity);
  // d still at DBL_MAX means the search recorded no candidate, so there is nothing to answer.
  if (st != kGeoOk && !(st == kGeoNotFound && d < DBL_MAX)) return false;
  foot = f;
  param = t;
  distance = d;
  return true;
}

bool Nearest(const CCurve& curve, const C3Point& point, C3Point& foot, double& param,
             double& distance) {
  double d = DBL_MAX;
  double t = 0.0;
  C3Point f;
  if (curve.ClosestPointOrEnd(point, f, &t, &d, 0) != kGeoOk) return false;
  foot = f;
  param = t;
  distance = d;
  return true;
}

}  // namespace KvCurveProjection
