/*
 * Tests successive curve points for a crossing with the line, refines each from an interpolated
 * guess and records its line parameter.
 */
#include "geometry/curves/NURBSInterceptor.h"

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/NURBS.h"

GeoStatus CNURBSInterceptor::Probe(const C3Point& point, double weight, double t, int32_t) {
  C3Point P = point;
  if (m_curve->IsRational()) {
    P.x /= weight;
    P.y /= weight;
    P.z /= weight;
  }
  double u = 0.0;
  double d = 0.0;
  GeoStatus st = kGeoOk;
  if (Crossing(P, &u, &d)) {
    // d weighs the previous parameter: t = 2, previous 1 and d = 0.25 give 1.75.
    const double estimate = (1.0 - d) * t + d * m_previousParam;
    double lineT = 0.0;
    double curveT = 0.0;
    st = IntersectNear(m_line, m_curve, u, estimate, &lineT, &curveT, kGeoZeroLength);
    if (st == kGeoOk) {
      st = Record(lineT);
    } else if (st == kGeoNotFound) {
      // A crossing that refines to no intersection is dropped, not reported as an error.
      st = kGeoOk;
    }
  }
  // Set last, since the estimate needs the preceding probe's parameter.
  m_previousParam = t;
  return st;
}
