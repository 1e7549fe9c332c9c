/*
 * Measures lengths along a curve that the object owns and deletes, choosing the length routine by
 * the kind of curve.
 */
#include "geometry/api/MyGeCurve2d.h"

#include "geometry/api/QyGeTol.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/EllipArc.h"

KV_KIT2D_BEGIN

MyGeCurve2d::~MyGeCurve2d() {
  delete m_curve;
  m_curve = nullptr;
}

double MyGeCurve2d::DistanceAlong(const CCurve* curve, const QyGePoint2d& point, bool* ok) {
  if (ok != nullptr) *ok = false;
  if (curve == nullptr) return 0.0;
  C3Point foot;
  double t = 0.0, distance = 0.0;
  // The query point is lifted to z = 0. Only the parameter t of the foot matters afterwards: it is
  // turned into a length, and ok becomes true once both steps succeed.
  if (curve->ClosestPoint(C3Point(point.x, point.y, 0.0), foot, &t, &distance, 1e-9,
                          kGeoInfinity) != kGeoOk)
    return distance;
  double length = 0.0;
  if (LengthAtParam(curve, t, &length) != kGeoOk) return 0.0;
  if (ok != nullptr) *ok = true;
  return length;
}

int MyGeCurve2d::LengthAtParam(const CCurve* curve, double t, double* length) {
  const int32_t kind = curve->Kind();
  if (kind == kCurveNURBS ||
      (kind == kCurveEllipArc && !static_cast<const CEllipArc*>(curve)->IsCircular()))
    return curve->LengthWithin(curve->StartParam(), t, QyGeContext::gTol.equalPoint(), length);
  return curve->LengthAtParam(t, length);
}

KV_KIT2D_END
