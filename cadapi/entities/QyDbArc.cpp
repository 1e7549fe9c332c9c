#include "cadapi/entities/QyDbArc.h"

#include <cmath>
#include <utility>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/KvWorldDrawInitOCS.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewArc() { return new QyDbArc(); }

constexpr double kTwoPi = KvBase::k2PI;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbArc, QyDbCurve, &NewArc)

KvPlanarArc QyDbArc::Planar(const QyDbArcImp* imp) {
  KvPlanarArc arc;
  arc.cx = imp->m_center.x;
  arc.cy = imp->m_center.y;
  arc.radius = imp->m_radius;
  arc.start = imp->m_startAngle;
  const double e = imp->m_endAngle;
  arc.sweep = arc.start <= e ? e - arc.start : e + kTwoPi - arc.start;
  return arc;
}

QyGeMatrix3d QyDbArc::ReflectAboutCentre(const QyGePoint3d& center) {
  QyGeMatrix3d m;
  m(0, 0) = -1;
  m(0, 3) = 2 * center.x;
  return m;
}

QyDbArc::QyDbArc() = default;

QyDbArc::QyDbArc(const QyGePoint3d& center, double radius, double startAngle, double endAngle) {
  m_imp->m_center = center;
  m_imp->m_radius = radius;
  m_imp->m_startAngle = KvCurve::NormalizeArcAngle(startAngle);
  m_imp->m_endAngle = KvCurve::NormalizeArcAngle(endAngle);
}

QyDbArc::QyDbArc(const QyGePoint3d& center, const QyGeVector3d&, double radius, double startAngle,
                 double endAngle)
    : QyDbArc(center, radius, startAngle, endAngle) {}

QyDbArc::~QyDbArc() = default;

bool QyDbArc::IsMinusZ() const {
  return std::fabs(entityImp()->m_normal.z + 1) <= KvBase::kDblEpsilon;
}

double QyDbArc::MidAngle() const {
  const double s = m_imp->m_startAngle;
  double e = m_imp->m_endAngle;
  if (e <= s) e += kTwoPi;
  return (s + e) / 2;
}

bool QyDbArc::SetThreePoints(const QyGePoint3d& s, const QyGePoint3d& mid, const QyGePoint3d& e) {
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  if (!KvCurve::ThreePointArc(s.x, s.y, mid.x, mid.y, e.x, e.y, cx, cy, r, a0, a1)) return false;
  m_imp->m_center.set(cx, cy, 0);
  m_imp->m_radius = r;
  m_imp->m_startAngle = a0;
  m_imp->m_endAngle = a1;
  return true;
}

bool QyDbArc::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* kernelDraw = dynamic_cast<QyGiWorldDrawImp*>(worldDraw);
  QyGiWorldGeometryImp* saved = kernelDraw != nullptr ? kernelDraw->GetGeometry() : nullptr;
  const bool reflect = IsMinusZ() && saved != nullptr;
  if (reflect) {
    // Seen from +Z the arc is its mirror image about the vertical line through its centre.
    QyGiWorldGeometryImpWithEcs mirrored(saved, ReflectAboutCentre(m_imp->m_center), true, 1.0);
    kernelDraw->SetGeometry(&mirrored);
    mirrored.Arc(m_imp->m_center.convertXYPlanar2d(), m_imp->m_radius, m_imp->m_startAngle,
                 m_imp->m_endAngle);
    kernelDraw->SetGeometry(saved);
    return true;
  }
  // Any other plane: the arc's angles run in its normal's object system about the centre.
  KvWorldDrawInitOCS plane(KvOcs::IsUpright(normal()) ? QyGeVector3d::kZAxis : normal(), worldDraw,
                           m_imp->m_center);
  worldDraw->geometry().Arc(m_imp->m_center.convertXYPlanar2d(), m_imp->m_radius,
                            m_imp->m_startAngle, m_imp->m_endAngle);
  return true;
}

ErrorStatus QyDbArc::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readDouble(&m_imp->m_radius);
  filer->readPoint3d(&m_imp->m_center);
  filer->readDouble(&m_imp->m_startAngle);
  filer->readDouble(&m_imp->m_endAngle);
  return filer->filerStatus();
}

ErrorStatus QyDbArc::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeDouble(m_imp->m_radius);
  filer->writePoint3d(m_imp->m_center);
  filer->writeDouble(m_imp->m_startAngle);
  filer->writeDouble(m_imp->m_endAngle);
  return filer->filerStatus();
}

ErrorStatus QyDbArc::getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                    const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                    const QyGeMatrix3d& viewTransform,
                                    QyArray<QyGePoint3d>& snapPoints, QyArray<int>& geomIds) const {
  assertReadEnabled();
  if constexpr (!kv::kServerFamily) {
    if (isOCS()) {
      QyDbArc* plain = createNoOcsObject();
      if (plain == nullptr) return Qycore::eOk;
      const ErrorStatus status = plain->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint,
                                                       viewTransform, snapPoints, geomIds);
      delete plain;
      return status;
    }
  }
  const KvPlanarArc arc = Planar(m_imp);
  QyGePoint3d p;
  switch (mode) {
    case QyDb::kOsModeEnd:
      arc.PointAt(arc.start, p);
      snapPoints.append(p);
      arc.PointAt(arc.end(), p);
      snapPoints.append(p);
      break;
    case QyDb::kOsModeMid:
      arc.PointAt(MidAngle(), p);
      snapPoints.append(p);
      break;
    default:
      CircularSnapPoints(mode, false, pickPoint, lastPoint, snapPoints);
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbArc::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  if constexpr (!kv::kServerFamily) {
    if (IsMinusZ()) {
      QyArray<int> first;
      first.append(0);
      moveGripPointsAt(first, QyGeVector3d(0, 0, 0));
    }
  }
  const KvPlanarArc arc = Planar(m_imp);
  // The planar arc under the XY part of the matrix.
  const auto map = [&](double x, double y, double& ox, double& oy) {
    ox = transform(0, 0) * x + transform(0, 1) * y + transform(0, 3);
    oy = transform(1, 0) * x + transform(1, 1) * y + transform(1, 3);
  };
  double cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0;
  QyGePoint3d s, e;
  arc.PointAt(arc.start, s);
  arc.PointAt(arc.end(), e);
  map(arc.cx, arc.cy, cx, cy);
  map(s.x, s.y, sx, sy);
  map(e.x, e.y, ex, ey);
  const bool reflects = transform(0, 0) * transform(1, 1) - transform(0, 1) * transform(1, 0) < 0;
  m_imp->m_center.set(cx, cy, 0);
  m_imp->m_radius = std::hypot(sx - cx, sy - cy);
  double a0 = std::atan2(sy - cy, sx - cx), a1 = std::atan2(ey - cy, ex - cx);
  if (reflects) std::swap(a0, a1);
  m_imp->m_startAngle = KvCurve::NormalizeArcAngle(a0);
  m_imp->m_endAngle = KvCurve::NormalizeArcAngle(a1);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  QyGePoint3d p;
  arc.PointAt(arc.start, p);
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getEndPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  QyGePoint3d p;
  arc.PointAt(arc.end(), p);
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                       bool extend) const {
  assertReadEnabled();
  Planar(m_imp).Nearest(point.x, point.y, extend, closest);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                        QyArray<double>& params) const {
  assertReadEnabled();
  Planar(m_imp).Samples(approxEps, points, params);
  return points.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}

double QyDbArc::startAngle() const {
  assertReadEnabled();
  return m_imp->m_startAngle;
}

ErrorStatus QyDbArc::setStartAngle(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_startAngle = KvCurve::NormalizeArcAngle(angle);
  return Qycore::eOk;
}

double QyDbArc::endAngle() const {
  assertReadEnabled();
  return m_imp->m_endAngle;
}

ErrorStatus QyDbArc::setEndAngle(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_endAngle = KvCurve::NormalizeArcAngle(angle);
  return Qycore::eOk;
}
