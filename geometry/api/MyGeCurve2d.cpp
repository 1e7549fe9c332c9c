#include "geometry/api/MyGeCurve2d.h"

#include "geometry/curves/Curve.h"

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
  if (curve->ClosestPoint(C3Point(point.x, point.y, 0.0), foot, &t, &distance, 1e-9,
                          kGeoInfinity) != kGeoOk)
    return distance;
  double length = 0.0;
  if (curve->LengthAtParam(t, &length) != kGeoOk) return 0.0;
  if (ok != nullptr) *ok = true;
  return length;
}

KV_KIT2D_END
