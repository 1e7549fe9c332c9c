/*
 * Asks the held NURBS directly for samples and extents, maps it through a short-lived MyGeCurve3d
 * and finds the nearest point through KvCurveProjection. Without a curve, sampling leaves both
 * arrays as they were.
 */
#include "geometry/server/curves/QyGeNurbCurve3d.h"

#include "geometry/curves/NURBS.h"
#include "geometry/server/curves/KvCurveProjection.h"
#include "geometry/server/curves/MyGeCurve3d.h"

void QyGeNurbCurve3d::getSamplePoints(double tol, QyArray<QyGePoint3d>& points,
                                      QyArray<double>& params) const {
  if (m_curve != nullptr) m_curve->GetSamplePoints(tol, points, params);
}

void QyGeNurbCurve3d::getSamplePoints(double from, double to, double tol,
                                      QyArray<QyGePoint3d>& points, QyArray<double>& params) const {
  // The library call takes the tolerance before the range, unlike this method's own parameter
  // order.
  if (m_curve != nullptr) m_curve->GetSamplePointsInRange(tol, from, to, points, params);
}

QyGeBoundBlock3d QyGeNurbCurve3d::orthoBoundBlock() const {
  QyGeBoundBlock3d box;
  CExtents ext;
  if (m_curve == nullptr || m_curve->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY, ext.m_minZ);
  box.m_max.set(ext.m_maxX, ext.m_maxY, ext.m_maxZ);
  return box;
}

QyGeNurbCurve3d& QyGeNurbCurve3d::transformBy(const QyGeMatrix3d& m) {
  MyGeCurve3d(m_curve).TransformBy(m);
  return *this;
}

QyGePoint3d QyGeNurbCurve3d::closestPointTo(const QyGePoint3d& point, const QyGeTol&,
                                            bool* ok) const {
  // Cleared first so that both early returns report failure. The origin they hand back could also
  // be a true nearest point, so only the flag tells the two apart.
  if (ok != nullptr) *ok = false;
  if (m_curve == nullptr) return QyGePoint3d::kOrigin;
  C3Point foot;
  double t, distance;
  if (!KvCurveProjection::Nearest(*m_curve, C3Point(point.x, point.y, point.z), foot, t, distance))
    return QyGePoint3d(0.0, 0.0, 0.0);
  if (ok != nullptr) *ok = true;
  return QyGePoint3d(foot.x, foot.y, foot.z);
}
