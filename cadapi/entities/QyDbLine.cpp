#include "cadapi/entities/QyDbLine.h"

#include <cmath>
#include <set>

#include "base/core/KvNumeric.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewLine() { return new QyDbLine(); }

// Squared planar lengths up to this count as no length.
constexpr double kNoLength = 1e-9;
// Feet this far beyond an end count as that end.
constexpr double kEndSlack = 1e-9;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbLine, QyDbCurve, &NewLine)

QyDbLine::QyDbLine(const QyGePoint3d& start, const QyGePoint3d& end) : m_start(start), m_end(end) {}

bool QyDbLine::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  worldDraw->geometry().line(m_start, m_end);
  return true;
}

ErrorStatus QyDbLine::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  return filer->filerStatus();
}

ErrorStatus QyDbLine::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  return filer->filerStatus();
}

ErrorStatus QyDbLine::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                    QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_start);
  points.append(m_end);
  points.append(m_start + (m_end - m_start) / 2);
  return Qycore::eOk;
}

ErrorStatus QyDbLine::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  switch (indices[0]) {
    case 0:
      m_start += offset;
      break;
    case 1:
      m_end += offset;
      break;
    case 2:
      m_start += offset;
      m_end += offset;
      break;
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  return extents.set(m_start, m_end);
}

ErrorStatus QyDbLine::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_start.transformBy(transform);
  m_end.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                     const QyGePoint3d& lastPoint, const QyGeMatrix3d&,
                                     QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  switch (mode) {
    case QyDb::kOsModeEnd:
      snapPoints.append(m_start);
      snapPoints.append(m_end);
      break;
    case QyDb::kOsModeMid:
      snapPoints.append(m_start + (m_end - m_start) / 2);
      break;
    case QyDb::kOsModePerp: {
      QyGePoint3d foot(0, 0, 0);
      if (getClosestPointTo(lastPoint, foot, false) != Qycore::eOk) break;
      // A foot at an end is no perpendicular foot.
      const double angle = (lastPoint - foot).angleTo(m_start - m_end);
      if (std::fabs(angle - KvBase::kPI / 2) <= KvBase::kDblEpsilon) snapPoints.append(foot);
      break;
    }
    case QyDb::kOsModeNear: {
      QyGePoint3d nearest(0, 0, 0);
      if (getClosestPointTo(pickPoint, nearest, false) == Qycore::eOk) snapPoints.append(nearest);
      break;
    }
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getEndParam(double& param) const {
  assertReadEnabled();
  param = 1;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  point = m_start;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getEndPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  point = m_end;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getPointAtParam(double param, QyGePoint3d& point) const {
  assertReadEnabled();
  point.set(m_start.x + param * (m_end.x - m_start.x), m_start.y + param * (m_end.y - m_start.y),
            0);
  return Qycore::eOk;
}

bool QyDbLine::FootParam(const QyGePoint3d& point, double& t) const {
  const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
  const double lengthSqrd = dx * dx + dy * dy;
  if (lengthSqrd <= kNoLength) {
    t = 0;
    return false;
  }
  t = ((point.x - m_start.x) * dx + (point.y - m_start.y) * dy) / lengthSqrd;
  return true;
}

double QyDbLine::PlanarLength() const {
  return std::hypot(m_end.x - m_start.x, m_end.y - m_start.y);
}

ErrorStatus QyDbLine::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  double t = 0;
  if (FootParam(point, t)) {
    if (t < -kEndSlack || t > 1 + kEndSlack) return Qycore::eInvalidInput;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
  }
  param = t;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (std::fabs(param) <= KvBase::kDblEpsilon) param = 0;
  if (std::fabs(param - 1) <= KvBase::kDblEpsilon) param = 1;
  if (param < 0 || param > 1) return Qycore::eInvalidInput;
  dist = param * PlanarLength();
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  const double length = PlanarLength();
  param = length <= kNoLength ? 0 : dist / length;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  double t = 0;
  if (FootParam(point, t) && (t < -kEndSlack || t > 1 + kEndSlack)) return Qycore::eInvalidInput;
  dist = std::fmin(std::fmax(t, 0.0), 1.0) * PlanarLength();
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getPointAtDist(double dist, QyGePoint3d& point) const {
  double param = 0;
  const ErrorStatus status = getParamAtDist(dist, param);
  if (status != Qycore::eOk) return status;
  return getPointAtParam(param, point);
}

ErrorStatus QyDbLine::getFirstDeriv(double, QyGeVector3d& deriv) const {
  assertReadEnabled();
  deriv.x = m_end.x - m_start.x;
  deriv.y = m_end.y - m_start.y;
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  double param = 0;
  if (getParamAtPoint(point, param) != Qycore::eOk) return Qycore::eInvalidInput;
  return getFirstDeriv(param, deriv);
}

ErrorStatus QyDbLine::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend) const {
  assertReadEnabled();
  double t = 0;
  if (FootParam(point, t) && !extend) t = std::fmin(std::fmax(t, 0.0), 1.0);
  if (extend) {
    // The segment lengthened by 1e11 at both ends along its direction.
    const double length = PlanarLength();
    const double reach = length > 0 ? 1e11 / length : 0;
    t = std::fmin(std::fmax(t, -reach), 1 + reach);
  }
  closest.x = m_start.x + t * (m_end.x - m_start.x);
  closest.y = m_start.y + t * (m_end.y - m_start.y);
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const {
  assertReadEnabled();
  if (m_start.isEqualTo(m_end)) return Qycore::eCannotOffset;
  const QyGeVector3d d = m_end - m_start;
  QyGeVector3d p(-d.y, d.x, d.z);
  if ((sidePoint - m_start).dotProduct(p) < 0) p = -p;
  const QyGeVector3d v = p.normal() * dist;
  curves.append(new QyDbLine(m_start + v, m_end + v));
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getSplitCurves(const QyArray<double>& params, QyArray<void*>& curves) const {
  assertReadEnabled();
  const std::set<double> sorted(params.begin(), params.end());
  std::vector<QyGePoint3d> points{m_start};
  for (double t : sorted) {
    QyGePoint3d p;
    if (getPointAtParam(t, p) != Qycore::eOk) return Qycore::eInvalidInput;
    points.push_back(p);
  }
  points.push_back(m_end);
  const int first = curves.length();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    curves.append(new QyDbLine(points[i], points[i + 1]));
  }
  QyArray<void*> pieces;
  for (int i = first; i < curves.length(); ++i) pieces.append(curves[i]);
  KvCurve::CopyXDataTo(this, pieces);
  return Qycore::eOk;
}

ErrorStatus QyDbLine::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const {
  assertReadEnabled();
  QyArray<double> params;
  for (const QyGePoint3d& point : points) {
    double t = 0;
    if (getParamAtPoint(point, t) != Qycore::eOk) return Qycore::eInvalidInput;
    params.append(t);
  }
  return getSplitCurves(params, curves);
}

ErrorStatus QyDbLine::QYDB_CURVE_SAMPLES(double, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const {
  assertReadEnabled();
  points.append(m_start);
  points.append(m_end);
  params.append(0);
  params.append(1);
  return Qycore::eOk;
}

QyGePoint3d QyDbLine::startPoint() const {
  assertReadEnabled();
  return m_start;
}

ErrorStatus QyDbLine::setStartPoint(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_start = point;
  return Qycore::eOk;
}

QyGePoint3d QyDbLine::endPoint() const {
  assertReadEnabled();
  return m_end;
}

ErrorStatus QyDbLine::setEndPoint(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_end = point;
  return Qycore::eOk;
}
