#include "cadapi/dimension/QyDb2LineAngularDimension.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* New2LineAngularDimension() { return new QyDb2LineAngularDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDb2LineAngularDimension, QyDbDimension, &New2LineAngularDimension)

QyDb2LineAngularDimension::QyDb2LineAngularDimension()
    : m_imp(new QyDb2LineAngularDimensionImp()) {}

QyDb2LineAngularDimension::QyDb2LineAngularDimension(const QyGePoint3d& xLine1Start,
                                                     const QyGePoint3d& xLine1End,
                                                     const QyGePoint3d& xLine2Start,
                                                     const QyGePoint3d& xLine2End,
                                                     const QyGePoint3d& arcPoint,
                                                     const TCHAR* dimText, QyDbObjectId dimStyle)
    : m_imp(new QyDb2LineAngularDimensionImp()) {
  m_imp->m_xLine1Start = xLine1Start;
  m_imp->m_xLine1End = xLine1End;
  m_imp->m_xLine2Start = xLine2Start;
  m_imp->m_xLine2End = xLine2End;
  m_imp->m_arcPoint = arcPoint;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDb2LineAngularDimension::~QyDb2LineAngularDimension() { delete m_imp; }

ErrorStatus QyDb2LineAngularDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_xLine1Start);
  filer->writePoint3d(m_imp->m_xLine1End);
  filer->writePoint3d(m_imp->m_xLine2Start);
  filer->writePoint3d(m_imp->m_xLine2End);
  filer->writePoint3d(m_imp->m_arcPoint);
  filer->writeBool(m_imp->m_extArcOn);
  return Qycore::eOk;
}

ErrorStatus QyDb2LineAngularDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_xLine1Start);
  filer->readPoint3d(&m_imp->m_xLine1End);
  filer->readPoint3d(&m_imp->m_xLine2Start);
  filer->readPoint3d(&m_imp->m_xLine2End);
  filer->readPoint3d(&m_imp->m_arcPoint);
  filer->readBool(&m_imp->m_extArcOn);
  return Qycore::eOk;
}

QyGePoint3d QyDb2LineAngularDimension::xLine1Start() const {
  assertReadEnabled();
  return m_imp->m_xLine1Start;
}

ErrorStatus QyDb2LineAngularDimension::setXLine1Start(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1Start = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb2LineAngularDimension::xLine1End() const {
  assertReadEnabled();
  return m_imp->m_xLine1End;
}

ErrorStatus QyDb2LineAngularDimension::setXLine1End(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1End = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb2LineAngularDimension::xLine2Start() const {
  assertReadEnabled();
  return m_imp->m_xLine2Start;
}

ErrorStatus QyDb2LineAngularDimension::setXLine2Start(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2Start = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb2LineAngularDimension::xLine2End() const {
  assertReadEnabled();
  return m_imp->m_xLine2End;
}

ErrorStatus QyDb2LineAngularDimension::setXLine2End(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2End = value;
  return Qycore::eOk;
}

QyGePoint3d QyDb2LineAngularDimension::arcPoint() const {
  assertReadEnabled();
  return m_imp->m_arcPoint;
}

ErrorStatus QyDb2LineAngularDimension::setArcPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcPoint = value;
  return Qycore::eOk;
}

bool QyDb2LineAngularDimension::extArcOn() const {
  assertReadEnabled();
  return m_imp->m_extArcOn;
}

ErrorStatus QyDb2LineAngularDimension::setExtArcOn(bool value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcOn = value;
  return Qycore::eOk;
}

ErrorStatus QyDb2LineAngularDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_imp->m_xLine1Start.transformBy(transform);
  m_imp->m_xLine1End.transformBy(transform);
  m_imp->m_xLine2Start.transformBy(transform);
  m_imp->m_xLine2End.transformBy(transform);
  m_imp->m_arcPoint.transformBy(transform);
  return Qycore::eOk;
}
