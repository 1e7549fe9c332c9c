#include "cadapi/dimension/QyDb3PointAngularDimension.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* New3PointAngularDimension() { return new QyDb3PointAngularDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDb3PointAngularDimension, QyDbDimension, &New3PointAngularDimension)

QyDb3PointAngularDimension::QyDb3PointAngularDimension()
    : m_imp(new QyDb3PointAngularDimensionImp()) {}

QyDb3PointAngularDimension::QyDb3PointAngularDimension(const QyGePoint3d& centerPoint,
                                                       const QyGePoint3d& xLine1Point,
                                                       const QyGePoint3d& xLine2Point,
                                                       const QyGePoint3d& arcPoint,
                                                       const TCHAR* dimText, QyDbObjectId dimStyle)
    : m_imp(new QyDb3PointAngularDimensionImp()) {
  m_imp->m_centerPoint = centerPoint;
  m_imp->m_xLine1Point = xLine1Point;
  m_imp->m_xLine2Point = xLine2Point;
  m_imp->m_arcPoint = arcPoint;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDb3PointAngularDimension::~QyDb3PointAngularDimension() { delete m_imp; }

ErrorStatus QyDb3PointAngularDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_centerPoint);
  filer->writePoint3d(m_imp->m_xLine1Point);
  filer->writePoint3d(m_imp->m_xLine2Point);
  filer->writePoint3d(m_imp->m_arcPoint);
  filer->writeBool(m_imp->m_extArcOn);
  return Qycore::eOk;
}

ErrorStatus QyDb3PointAngularDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_centerPoint);
  filer->readPoint3d(&m_imp->m_xLine1Point);
  filer->readPoint3d(&m_imp->m_xLine2Point);
  filer->readPoint3d(&m_imp->m_arcPoint);
  filer->readBool(&m_imp->m_extArcOn);
  return Qycore::eOk;
}

QyGePoint3d QyDb3PointAngularDimension::centerPoint() const {
  assertReadEnabled();
  return m_imp->m_centerPoint;
}

ErrorStatus QyDb3PointAngularDimension::setCenterPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_centerPoint = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb3PointAngularDimension::xLine1Point() const {
  assertReadEnabled();
  return m_imp->m_xLine1Point;
}

ErrorStatus QyDb3PointAngularDimension::setXLine1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb3PointAngularDimension::xLine2Point() const {
  assertReadEnabled();
  return m_imp->m_xLine2Point;
}

ErrorStatus QyDb3PointAngularDimension::setXLine2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb3PointAngularDimension::arcPoint() const {
  assertReadEnabled();
  return m_imp->m_arcPoint;
}

ErrorStatus QyDb3PointAngularDimension::setArcPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcPoint = value;
  return Qycore::eOk;
}

bool QyDb3PointAngularDimension::extArcOn() const {
  assertReadEnabled();
  return m_imp->m_extArcOn;
}

ErrorStatus QyDb3PointAngularDimension::setExtArcOn(bool value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcOn = value;
  return Qycore::eOk;
}

ErrorStatus QyDb3PointAngularDimension::transformBy(const QyGeMatrix3d& transform) {
  const ErrorStatus status = QyDbDimension::transformBy(transform);
  if (status != Qycore::eOk) return status;
  m_imp->m_centerPoint.transformBy(transform);
  m_imp->m_xLine1Point.transformBy(transform);
  m_imp->m_xLine2Point.transformBy(transform);
  m_imp->m_arcPoint.transformBy(transform);
  return Qycore::eOk;
}
