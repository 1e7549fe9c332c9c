/*
 * Reads the box from the extents of the held NURBS, and passes sampling and mapping to a
 * short-lived MyGeCurve2d made around that curve for each call.
 */
#include "geometry/server/curves/QyGeNurbCurve2d.h"

#include "geometry/curves/NURBS.h"
#include "geometry/server/curves/MyGeCurve2d.h"

QyGeBoundBlock2d QyGeNurbCurve2d::orthoBoundBlock() const {
  QyGeBoundBlock2d box;
  CExtents ext;
  // A missing curve, a failed query and empty extents all return the box as constructed, so a
  // caller cannot tell them apart.
  if (m_curve == nullptr || m_curve->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY);
  box.m_max.set(ext.m_maxX, ext.m_maxY);
  return box;
}

void QyGeNurbCurve2d::getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                                      QyArray<double>& params) const {
  MyGeCurve2d(m_curve).GetSamplePoints(tol, points, params);
}

void QyGeNurbCurve2d::getSamplePoints(double, double, double tol, QyArray<QyGePoint2d>& points,
                                      QyArray<double>& params) const {
  MyGeCurve2d(m_curve).GetSamplePoints(tol, points, params);
}

QyGeNurbCurve2d& QyGeNurbCurve2d::transformBy(const QyGeMatrix2d& m) {
  MyGeCurve2d(m_curve).TransformBy(m);
  return *this;
}

CCurve* QyGeNurbCurve2d::getData() const { return m_curve; }
