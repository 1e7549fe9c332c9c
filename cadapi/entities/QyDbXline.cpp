#include "cadapi/entities/QyDbXline.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewXline() { return new QyDbXline(); }
QyRxObject* NewRay() { return new QyDbRay(); }

// How far the temporary line reaches either side of the base point, in directions.
constexpr double kReach = 1000000.0;
// The second point used to draw, move and offset: this many directions from the base point.
constexpr double kSecondPoint = 100.0;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbXline, QyDbCurve, &NewXline)
QYRX_DEFINE_MEMBERS(QyDbRay, QyDbCurve, &NewRay)

bool QyDbXlineImp::Draw(QyGiWorldDraw* worldDraw) const {
  worldDraw->geometry().xline(m_base, m_base + m_direction * kSecondPoint);
  return true;
}

bool QyDbRayImp::Draw(QyGiWorldDraw* worldDraw) const {
  worldDraw->geometry().ray(m_base, m_direction);
  return true;
}

ErrorStatus QyDbXlineImp::ReadFields(QyDbDwgFiler* filer) {
  filer->readPoint3d(&m_base);
  filer->readVector3d(&m_direction);
  return filer->filerStatus();
}

ErrorStatus QyDbXlineImp::WriteFields(QyDbDwgFiler* filer) const {
  filer->writePoint3d(m_base);
  filer->writeVector3d(m_direction);
  return filer->filerStatus();
}

bool QyDbInfiniteCurve::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return m_imp->Draw(worldDraw);
}

ErrorStatus QyDbInfiniteCurve::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_imp->ReadFields(filer);
}

ErrorStatus QyDbInfiniteCurve::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_imp->WriteFields(filer);
}

ErrorStatus QyDbInfiniteCurve::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyGePoint3d second = m_imp->m_base + m_imp->m_direction * kSecondPoint;
  m_imp->m_base.transformBy(transform);
  second.transformBy(transform);
  m_imp->m_direction = (second - m_imp->m_base) / kSecondPoint;
  return Qycore::eOk;
}

QyGePoint3d QyDbInfiniteCurve::basePoint() const {
  assertReadEnabled();
  return m_imp->m_base;
}

void QyDbInfiniteCurve::setBasePoint(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_base = point;
}

QyGeVector3d QyDbInfiniteCurve::unitDir() const {
  assertReadEnabled();
  return m_imp->m_direction;
}

void QyDbInfiniteCurve::setUnitDir(const QyGeVector3d& direction) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_direction = direction;
}

QyDbXline::QyDbXline() : QyDbInfiniteCurve(new QyDbXlineImp()) {}
QyDbRay::QyDbRay() : QyDbInfiniteCurve(new QyDbRayImp()) {}

std::unique_ptr<QyDbLine> QyDbXline::Span() const {
  const QyGeVector3d reach = m_imp->m_direction * kReach;
  return std::make_unique<QyDbLine>(m_imp->m_base - reach, m_imp->m_base + reach);
}

ErrorStatus QyDbXline::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                     QyArray<QyGePoint3d>& points, int thisGsMarker,
                                     int otherGsMarker, int) const {
  assertReadEnabled();
  return Span()->intersectWith(other, mode, points, thisGsMarker, otherGsMarker, kExtendAll);
}

ErrorStatus QyDbXline::getStartParam(double& param) const {
  assertReadEnabled();
  return Span()->getStartParam(param);
}
ErrorStatus QyDbXline::getEndParam(double& param) const {
  assertReadEnabled();
  return Span()->getEndParam(param);
}
ErrorStatus QyDbXline::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  return Span()->getStartPoint(point);
}
ErrorStatus QyDbXline::getEndPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  return Span()->getEndPoint(point);
}
ErrorStatus QyDbXline::getPointAtParam(double param, QyGePoint3d& point) const {
  assertReadEnabled();
  return Span()->getPointAtParam(param, point);
}
ErrorStatus QyDbXline::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  return Span()->getParamAtPoint(point, param);
}
ErrorStatus QyDbXline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  return Span()->getDistAtParam(param, dist);
}
ErrorStatus QyDbXline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  return Span()->getParamAtDist(dist, param);
}
ErrorStatus QyDbXline::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  return Span()->getDistAtPoint(point, dist);
}
ErrorStatus QyDbXline::getPointAtDist(double dist, QyGePoint3d& point) const {
  assertReadEnabled();
  return Span()->getPointAtDist(dist, point);
}
ErrorStatus QyDbXline::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  assertReadEnabled();
  return Span()->getFirstDeriv(point, deriv);
}
ErrorStatus QyDbXline::getFirstDeriv(double param, QyGeVector3d& deriv) const {
  assertReadEnabled();
  return Span()->getFirstDeriv(param, deriv);
}
ErrorStatus QyDbXline::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                         bool) const {
  assertReadEnabled();
  return Span()->getClosestPointTo(point, closest, true);
}
ErrorStatus QyDbXline::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                      QyArray<void*>& curves) const {
  assertReadEnabled();
  return Span()->getSplitCurves(points, curves);
}
ErrorStatus QyDbXline::getSplitCurves(const QyArray<double>& params, QyArray<void*>& curves) const {
  assertReadEnabled();
  return Span()->getSplitCurves(params, curves);
}

ErrorStatus QyDbXline::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                         QyGePoint3d sidePoint) const {
  assertReadEnabled();
  const QyDbLine piece(m_imp->m_base, m_imp->m_base + m_imp->m_direction * kSecondPoint);
  QyArray<void*> moved;
  piece.getOffsetCurvesEx(dist, moved, sidePoint);
  if (moved.isEmpty()) return Qycore::eInvalidInput;
  if (const QyDbLine* line = QyDbLine::cast(static_cast<QyDbEntity*>(moved[0]))) {
    auto* xline = new QyDbXline();
    xline->m_imp->m_base = line->startPoint();
    xline->m_imp->m_direction = (line->endPoint() - line->startPoint()).normal();
    curves.append(xline);
  }
  KvCurve::DeleteFrom(moved, 0);
  return curves.isEmpty() ? Qycore::eInvalidInput : Qycore::eOk;
}
