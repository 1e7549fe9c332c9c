// The ellipse's members of the desktop family: sampling and intersections.
#include "cadapi/entities/QyDbEllipse.h"

#include "cadapi/entities/KvChordLine.h"
#include "geometry/api/QyGeEllipArc2d.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbEllipse::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                       QyArray<QyGePoint3d>& points, int thisGsMarker,
                                       int otherGsMarker, int flags) const {
  assertReadEnabled();
  return KvChordLine::Intersect(this, other, mode, points, thisGsMarker, otherGsMarker, flags);
}

ErrorStatus QyDbEllipse::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                            QyArray<double>& params) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> flat;
  PlanarArc(m_imp, IsFlipped()).InnerGetSamplePoints(approxEps, flat, params);
  for (const QyGePoint2d& p : flat) points.append(QyGePoint3d(p.x, p.y, 0));
  return points.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}
