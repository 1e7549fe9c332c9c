#include "cadapi/entities/QyDbCircle.h"

#include <algorithm>
#include <cmath>

#include "base/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewCircle() { return new QyDbCircle(); }

KvPlanarArc Planar(const QyDbCircleImp* imp) {
  KvPlanarArc arc;
  arc.cx = imp->m_center.x;
  arc.cy = imp->m_center.y;
  arc.radius = imp->m_radius;
  arc.start = 0;
  arc.sweep = KvBase::k2PI;
  return arc;
}

// The quadrant grip of the index: 1 -X, 2 +Y, 3 -Y, any other +X; the centre's z.
QyGePoint3d Quadrant(const QyDbCircleImp* imp, int index) {
  const double r = imp->m_radius;
  const QyGePoint3d& c = imp->m_center;
  switch (index) {
    case 1:
      return QyGePoint3d(c.x - r, c.y, c.z);
    case 2:
      return QyGePoint3d(c.x, c.y + r, c.z);
    case 3:
      return QyGePoint3d(c.x, c.y - r, c.z);
    default:
      return QyGePoint3d(c.x + r, c.y, c.z);
  }
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbCircle, QyDbCurve, &NewCircle)

QyDbCircle::QyDbCircle() : m_imp(new QyDbCircleImp()) {}

QyDbCircle::QyDbCircle(const QyGePoint3d& center, const QyGeVector3d&, double radius)
    : m_imp(new QyDbCircleImp()) {
  m_imp->m_center = center;
  m_imp->m_radius = radius;
}

QyDbCircle::~QyDbCircle() { delete m_imp; }

bool QyDbCircle::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  worldDraw->geometry().circle(m_imp->m_center, m_imp->m_radius, QyGeVector3d(0, 0, 1));
  // The drawing loop does not use the answer.
  return false;
}

ErrorStatus QyDbCircle::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readDouble(&m_imp->m_radius);
  filer->readPoint3d(&m_imp->m_center);
  return filer->filerStatus();
}

ErrorStatus QyDbCircle::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeDouble(m_imp->m_radius);
  filer->writePoint3d(m_imp->m_center);
  return filer->filerStatus();
}

ErrorStatus QyDbCircle::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                      QyArray<int>&) const {
  assertReadEnabled();
  for (int i = 0; i < 4; ++i) points.append(Quadrant(m_imp, i));
  if (m_imp->m_radius != 0) points.append(m_imp->m_center);
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  if (indices[0] == 4) {
    m_imp->m_center += offset;
  } else {
    m_imp->m_radius = (Quadrant(m_imp, indices[0]) + offset).distanceTo(m_imp->m_center);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyGePoint3d& c = m_imp->m_center;
  const double r = m_imp->m_radius;
  // Ordered, so that a negative radius still gives a proper box.
  return extents.set(QyGePoint3d(c.x - r, c.y - r, 0), QyGePoint3d(c.x + r, c.y + r, 0));
}

ErrorStatus QyDbCircle::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyGePoint3d onCircle = m_imp->m_center + QyGeVector3d(m_imp->m_radius, 0, 0);
  m_imp->m_center.transformBy(transform);
  onCircle.transformBy(transform);
  m_imp->m_radius = m_imp->m_center.distanceTo(onCircle);
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                          bool) const {
  assertReadEnabled();
  Planar(m_imp).Nearest(point.x, point.y, true, closest);
  return Qycore::eOk;
}

#ifndef KV_SERVER_FAMILY
ErrorStatus QyDbCircle::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                       const QyGePoint3d& lastPoint, const QyGeMatrix3d&,
                                       QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  const QyGePoint3d& c = m_imp->m_center;
  const double r = m_imp->m_radius;
  const KvPlanarArc arc = Planar(m_imp);
  switch (mode) {
    case QyDb::kOsModeCen:
      snapPoints.append(c);
      break;
    case QyDb::kOsModeQuad:
      snapPoints.append(c + QyGeVector3d(r, 0, 0));
      snapPoints.append(c + QyGeVector3d(0, r, 0));
      snapPoints.append(c - QyGeVector3d(r, 0, 0));
      snapPoints.append(c - QyGeVector3d(0, r, 0));
      break;
    case QyDb::kOsModePerp: {
      QyGePoint3d foot(0, 0, 0);
      arc.Nearest(lastPoint.x, lastPoint.y, true, foot);
      QyGeVector3d deriv(0, 0, 0);
      arc.DerivAt(arc.AngleOf(foot.x, foot.y), deriv);
      const double angle = (lastPoint - foot).angleTo(deriv);
      if (std::fabs(angle - KvBase::kPI / 2) <= KvBase::kDblEpsilon) snapPoints.append(foot);
      break;
    }
    case QyDb::kOsModeTan: {
      const double d = lastPoint.distanceTo(c);
      if (std::fabs(r) <= KvBase::kDblEpsilon || d < r) break;
      const double a = std::fabs(d - r) <= KvBase::kDblEpsilon ? 0 : std::acos(r / d);
      const double h = std::atan2(lastPoint.y - c.y, lastPoint.x - c.x);
      snapPoints.append(QyGePoint3d(c.x + r * std::cos(h - a), c.y + r * std::sin(h - a), 0));
      snapPoints.append(QyGePoint3d(c.x + r * std::cos(h + a), c.y + r * std::sin(h + a), 0));
      break;
    }
    case QyDb::kOsModeNear: {
      QyGePoint3d nearest(0, 0, 0);
      arc.Nearest(pickPoint.x, pickPoint.y, true, nearest);
      snapPoints.append(nearest);
      break;
    }
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  m_imp->m_center.transformBy(QyGeMatrix3d::mirroring(p1, p2));
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0;
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getEndParam(double& param) const {
  assertReadEnabled();
  param = KvBase::k2PI;
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  QyGePoint3d p;
  Planar(m_imp).PointAt(0, p);
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getEndPoint(QyGePoint3d& point) const { return getStartPoint(point); }

ErrorStatus QyDbCircle::getPointAtParam(double param, QyGePoint3d& point) const {
  assertReadEnabled();
  return Planar(m_imp).PointAt(param, point) ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbCircle::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  param = Planar(m_imp).AngleOf(point.x, point.y);
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  dist = m_imp->m_radius * std::fabs(param);
  return Qycore::eOk;
}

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

ErrorStatus QyDbCircle::getPointAtDist(double dist, QyGePoint3d& point) const {
  double param = 0;
  getParamAtDist(dist, param);
  return getPointAtParam(param, point);
}

ErrorStatus QyDbCircle::getFirstDeriv(double param, QyGeVector3d& deriv) const {
  assertReadEnabled();
  return Planar(m_imp).DerivAt(param, deriv) ? Qycore::eOk : Qycore::eInvalidInput;
}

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

ErrorStatus QyDbCircle::getSplitCurves(const QyArray<double>& params,
                                       QyArray<void*>& curves) const {
  assertReadEnabled();
  QyDbArc whole(m_imp->m_center, m_imp->m_radius, 0, KvBase::k2PI);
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

ErrorStatus QyDbCircle::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                           QyArray<double>& params) const {
  assertReadEnabled();
  Planar(m_imp).Samples(approxEps, points, params);
  return points.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}
#endif

QyGePoint3d QyDbCircle::center() const {
  assertReadEnabled();
  return m_imp->m_center;
}

ErrorStatus QyDbCircle::setCenter(const QyGePoint3d& center) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_center = center;
  return Qycore::eOk;
}

double QyDbCircle::radius() const {
  assertReadEnabled();
  return m_imp->m_radius;
}

ErrorStatus QyDbCircle::setRadius(double radius) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_radius = radius;
  return Qycore::eOk;
}
