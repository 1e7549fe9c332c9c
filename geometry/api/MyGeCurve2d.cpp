#include "geometry/api/MyGeCurve2d.h"

#include "geometry/curves/Curve.h"

MyGeCurve2d::~MyGeCurve2d() {
  delete m_curve;
  m_curve = nullptr;
}

double MyGeCurve2d::DistanceAlong(const QyGePoint2d& point, bool* ok) const {
  if (ok != nullptr) *ok = false;
  if (m_curve == nullptr) return 0.0;
  C3Point foot;
  double t = 0.0, distance = 0.0;
  if (m_curve->ClosestPoint(C3Point(point.x, point.y, 0.0), foot, &t, &distance, 1e-9, kGeoInfinity) != kGeoOk)
    return 0.0;
  double length = 0.0;
  if (m_curve->LengthAtParam(t, &length) != kGeoOk) return 0.0;
  if (ok != nullptr) *ok = true;
  return length;
}
