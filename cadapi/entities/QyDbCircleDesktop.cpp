// The circle's members of the desktop family: object snap, mirroring, the curve queries, offsets,
// splits (through the arc's), the area and sampling.
#include "cadapi/entities/QyDbCircle.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

// Quadrant points are worked out here; other modes go to CircularSnapPoints with full set to true,
// so no arc interval limits them. A mode that yields no point still returns eOk, so callers must
// look at snapPoints, not the status. The quadrant points keep the centre's z.
ErrorStatus QyDbCircle::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                       const QyGePoint3d& lastPoint, const QyGeMatrix3d&,
                                       QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  const QyGePoint3d& c = m_imp->m_center;
  const double r = m_imp->m_radius;
  switch (mode) {
    case QyDb::kOsModeQuad:
      snapPoints.append(c + QyGeVector3d(r, 0, 0));
      snapPoints.append(c + QyGeVector3d(0, r, 0));
      snapPoints.append(c - QyGeVector3d(r, 0, 0));
      snapPoints.append(c - QyGeVector3d(0, r, 0));
      break;
    default:
      CircularSnapPoints(mode, true, pickPoint, lastPoint, snapPoints);
      break;
  }
  return Qycore::eOk;
}

// Reflection keeps the radius and a circle stores no angles, so moving the centre is the whole
// job. Two equal points define no mirror line and are refused.
ErrorStatus QyDbCircle::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  m_imp->m_center.transformBy(QyGeMatrix3d::mirroring(p1, p2));
  return Qycore::eOk;
}

// The start is the point at angle 0: with centre (10, 20) and radius 5 it is (15, 20). Only x and
// y are written, so the caller's z survives.
ErrorStatus QyDbCircle::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  QyGePoint3d p;
  Planar(m_imp).PointAt(0, p);
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getEndPoint(QyGePoint3d& point) const { return getStartPoint(point); }

// The point is not tested for lying on the circle: the angle of its direction from the centre is
// the answer, and the status is eOk either way.
ErrorStatus QyDbCircle::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  param = Planar(m_imp).AngleOf(point.x, point.y);
  return Qycore::eOk;
}

// The parameter is an angle counted from 0, so the length divided by the radius gives it: radius 2
// and distance 3 give 1.5. A distance beyond the circumference is not refused here and gives a
// parameter above a whole turn.
ErrorStatus QyDbCircle::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  param = dist / m_imp->m_radius;
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  dist = m_imp->m_radius * Planar(m_imp).AngleOf(point.x, point.y);
  return Qycore::eOk;
}

// The status of getParamAtPoint can be ignored because the circle's version returns eOk in every
// case.
ErrorStatus QyDbCircle::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  double param = 0;
  getParamAtPoint(point, param);
  return getFirstDeriv(param, deriv);
}

ErrorStatus QyDbCircle::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                          QyGePoint3d sidePoint) const {
  assertReadEnabled();
  const double r = m_imp->m_radius;
  double radius = 0;
  // A side point exactly on the circle counts as outside. With radius 5 and distance 2 an outside
  // point gives 7 and an inside one 3; an inside distance of 6 gives a tiny circle of radius 5e-6
  // instead of a failure.
  if (sidePoint.distanceTo(m_imp->m_center) >= r) {
    radius = r + dist;
    // Moving away from an outside side point by more than the radius leaves no circle.
    if (radius < 0) return Qycore::eCannotOffset;
  } else {
    radius = dist < r ? r - dist : r * 1e-6;
  }
  curves.append(new QyDbCircle(m_imp->m_center, QyGeVector3d(0, 0, 1), radius));
  return Qycore::eOk;
}

// A temporary arc over the whole turn does the splitting. It carries none of this circle's
// extended data, so the data is copied to the pieces afterwards.
ErrorStatus QyDbCircle::getSplitCurves(const QyArray<double>& params,
                                       QyArray<void*>& curves) const {
  assertReadEnabled();
  QyDbArc whole(m_imp->m_center, m_imp->m_radius, 0, KvBase::k2PI);
  // The caller's array may already hold entities; remembering its length keeps the copy of
  // extended data to the new pieces.
  const int first = curves.length();
  const ErrorStatus status = whole.getSplitCurves(params, curves);
  QyArray<void*> pieces;
  for (int i = first; i < curves.length(); ++i) pieces.append(curves[i]);
  KvCurve::CopyXDataTo(this, pieces);
  return status;
}

ErrorStatus QyDbCircle::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                       QyArray<void*>& curves) const {
  assertReadEnabled();
  QyDbArc whole(m_imp->m_center, m_imp->m_radius, 0, KvBase::k2PI);
  const int first = curves.length();
  const ErrorStatus status = whole.getSplitCurves(points, curves);
  QyArray<void*> pieces;
  for (int i = first; i < curves.length(); ++i) pieces.append(curves[i]);
  KvCurve::CopyXDataTo(this, pieces);
  return status;
}

ErrorStatus QyDbCircle::getArea(double& area) const {
  assertReadEnabled();
  area = KvBase::kPI * m_imp->m_radius * m_imp->m_radius;
  return Qycore::eOk;
}

// The macro gives this member its family's name, InnerGetSamplePoints on the desktop. The
// emptiness test looks at the whole array, so points already in it on entry also count as success.
ErrorStatus QyDbCircle::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                           QyArray<double>& params) const {
  assertReadEnabled();
  Planar(m_imp).Samples(approxEps, points, params);
  return points.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}
