#include "cadapi/dimension/QyDbRadialDimensionLarge.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRadialDimensionLarge() { return new QyDbRadialDimensionLarge(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRadialDimensionLarge, QyDbDimension, &NewRadialDimensionLarge)

QyDbRadialDimensionLarge::QyDbRadialDimensionLarge() : m_imp(new QyDbRadialDimensionLargeImp()) {}

QyDbRadialDimensionLarge::QyDbRadialDimensionLarge(const QyGePoint3d& center,
                                                   const QyGePoint3d& chordPoint,
                                                   const QyGePoint3d& overrideCenter,
                                                   const QyGePoint3d& jogPoint, double jogAngle,
                                                   const TCHAR* dimText, QyDbObjectId dimStyle)
    : m_imp(new QyDbRadialDimensionLargeImp()) {
  m_imp->m_center = center;
  m_imp->m_chordPoint = chordPoint;
  m_imp->m_overrideCenter = overrideCenter;
  m_imp->m_jogPoint = jogPoint;
  m_imp->m_jogAngle = jogAngle;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDbRadialDimensionLarge::~QyDbRadialDimensionLarge() { delete m_imp; }

ErrorStatus QyDbRadialDimensionLarge::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_center);
  filer->writePoint3d(m_imp->m_chordPoint);
  filer->writePoint3d(m_imp->m_overrideCenter);
  filer->writePoint3d(m_imp->m_jogPoint);
  filer->writeDouble(m_imp->m_jogAngle);
  filer->writeDouble(m_imp->m_extArcStartAngle);
  filer->writeDouble(m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

ErrorStatus QyDbRadialDimensionLarge::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_center);
  filer->readPoint3d(&m_imp->m_chordPoint);
  filer->readPoint3d(&m_imp->m_overrideCenter);
  filer->readPoint3d(&m_imp->m_jogPoint);
  filer->readDouble(&m_imp->m_jogAngle);
  filer->readDouble(&m_imp->m_extArcStartAngle);
  filer->readDouble(&m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimensionLarge::center() const {
  assertReadEnabled();
  return m_imp->m_center;
}

ErrorStatus QyDbRadialDimensionLarge::setCenter(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_center = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimensionLarge::chordPoint() const {
  assertReadEnabled();
  return m_imp->m_chordPoint;
}

ErrorStatus QyDbRadialDimensionLarge::setChordPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_chordPoint = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimensionLarge::overrideCenter() const {
  assertReadEnabled();
  return m_imp->m_overrideCenter;
}

ErrorStatus QyDbRadialDimensionLarge::setOverrideCenter(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_overrideCenter = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimensionLarge::jogPoint() const {
  assertReadEnabled();
  return m_imp->m_jogPoint;
}

ErrorStatus QyDbRadialDimensionLarge::setJogPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_jogPoint = value;
  return Qycore::eOk;
}

double QyDbRadialDimensionLarge::jogAngle() const {
  assertReadEnabled();
  return m_imp->m_jogAngle;
}

ErrorStatus QyDbRadialDimensionLarge::setJogAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_jogAngle = value;
  return Qycore::eOk;
}

double QyDbRadialDimensionLarge::extArcStartAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcStartAngle;
}

ErrorStatus QyDbRadialDimensionLarge::setExtArcStartAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcStartAngle = value;
  return Qycore::eOk;
}

double QyDbRadialDimensionLarge::extArcEndAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcEndAngle;
}

ErrorStatus QyDbRadialDimensionLarge::setExtArcEndAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcEndAngle = value;
  return Qycore::eOk;
}

ErrorStatus QyDbRadialDimensionLarge::transformBy(const QyGeMatrix3d& transform) {
  const ErrorStatus status = QyDbDimension::transformBy(transform);
  if (status != Qycore::eOk) return status;
  m_imp->m_center.transformBy(transform);
  m_imp->m_chordPoint.transformBy(transform);
  m_imp->m_overrideCenter.transformBy(transform);
  m_imp->m_jogPoint.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbRadialDimensionLarge::setJogPointPP(const QyGePoint3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eNotSupported;
}

ErrorStatus QyDbRadialDimensionLarge::setOverrideCenterPP(const QyGePoint3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eNotSupported;
}

ErrorStatus QyDbRadialDimensionLarge::setTextPositionPP(const QyGePoint3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eNotSupported;
}
