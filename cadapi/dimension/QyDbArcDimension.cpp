#include "cadapi/dimension/QyDbArcDimension.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewArcDimension() { return new QyDbArcDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbArcDimension, QyDbDimension, &NewArcDimension)

QyDbArcDimension::QyDbArcDimension() : m_imp(new QyDbArcDimensionImp()) {}

QyDbArcDimension::QyDbArcDimension(const QyGePoint3d& centerPoint, const QyGePoint3d& xLine1Point,
                                   const QyGePoint3d& xLine2Point, const QyGePoint3d& arcPoint,
                                   const TCHAR* dimText, QyDbObjectId dimStyle)
    : m_imp(new QyDbArcDimensionImp()) {
  m_imp->m_centerPoint = centerPoint;
  m_imp->m_xLine1Point = xLine1Point;
  m_imp->m_xLine2Point = xLine2Point;
  m_imp->m_arcPoint = arcPoint;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDbArcDimension::~QyDbArcDimension() { delete m_imp; }

ErrorStatus QyDbArcDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_arcPoint);
  filer->writePoint3d(m_imp->m_xLine1Point);
  filer->writePoint3d(m_imp->m_xLine2Point);
  filer->writePoint3d(m_imp->m_centerPoint);
  filer->writeBool(m_imp->m_isPartial);
  filer->writeDouble(m_imp->m_arcStartParam);
  filer->writeDouble(m_imp->m_arcEndParam);
  filer->writeBool(m_imp->m_hasLeader);
  filer->writePoint3d(m_imp->m_leader1Point);
  filer->writePoint3d(m_imp->m_leader2Point);
  filer->writeInt(m_imp->m_arcSymbolType);
  return Qycore::eOk;
}

ErrorStatus QyDbArcDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_arcPoint);
  filer->readPoint3d(&m_imp->m_xLine1Point);
  filer->readPoint3d(&m_imp->m_xLine2Point);
  filer->readPoint3d(&m_imp->m_centerPoint);
  filer->readBool(&m_imp->m_isPartial);
  filer->readDouble(&m_imp->m_arcStartParam);
  filer->readDouble(&m_imp->m_arcEndParam);
  filer->readBool(&m_imp->m_hasLeader);
  filer->readPoint3d(&m_imp->m_leader1Point);
  filer->readPoint3d(&m_imp->m_leader2Point);
  filer->readInt(&m_imp->m_arcSymbolType);
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::arcPoint() const {
  assertReadEnabled();
  return m_imp->m_arcPoint;
}

ErrorStatus QyDbArcDimension::setArcPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcPoint = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::xLine1Point() const {
  assertReadEnabled();
  return m_imp->m_xLine1Point;
}

ErrorStatus QyDbArcDimension::setXLine1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::xLine2Point() const {
  assertReadEnabled();
  return m_imp->m_xLine2Point;
}

ErrorStatus QyDbArcDimension::setXLine2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::centerPoint() const {
  assertReadEnabled();
  return m_imp->m_centerPoint;
}

ErrorStatus QyDbArcDimension::setCenterPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_centerPoint = value;
  return Qycore::eOk;
}

bool QyDbArcDimension::isPartial() const {
  assertReadEnabled();
  return m_imp->m_isPartial;
}

ErrorStatus QyDbArcDimension::setIsPartial(const bool& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_isPartial = value;
  return Qycore::eOk;
}

double QyDbArcDimension::arcStartParam() const {
  assertReadEnabled();
  return m_imp->m_arcStartParam;
}

ErrorStatus QyDbArcDimension::setArcStartParam(const double& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcStartParam = value;
  return Qycore::eOk;
}

double QyDbArcDimension::arcEndParam() const {
  assertReadEnabled();
  return m_imp->m_arcEndParam;
}

ErrorStatus QyDbArcDimension::setArcEndParam(const double& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcEndParam = value;
  return Qycore::eOk;
}

bool QyDbArcDimension::hasLeader() const {
  assertReadEnabled();
  return m_imp->m_hasLeader;
}

ErrorStatus QyDbArcDimension::setHasLeader(const bool& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_hasLeader = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::leader1Point() const {
  assertReadEnabled();
  return m_imp->m_leader1Point;
}

ErrorStatus QyDbArcDimension::setLeader1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_leader1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbArcDimension::leader2Point() const {
  assertReadEnabled();
  return m_imp->m_leader2Point;
}

ErrorStatus QyDbArcDimension::setLeader2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_leader2Point = value;
  return Qycore::eOk;
}

int QyDbArcDimension::arcSymbolType() const {
  assertReadEnabled();
  return m_imp->m_arcSymbolType;
}

ErrorStatus QyDbArcDimension::setArcSymbolType(int value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_arcSymbolType = value;
  return Qycore::eOk;
}

ErrorStatus QyDbArcDimension::transformBy(const QyGeMatrix3d& transform) {
  const ErrorStatus status = QyDbDimension::transformBy(transform);
  if (status != Qycore::eOk) return status;
  m_imp->m_arcPoint.transformBy(transform);
  m_imp->m_xLine1Point.transformBy(transform);
  m_imp->m_xLine2Point.transformBy(transform);
  m_imp->m_centerPoint.transformBy(transform);
  m_imp->m_leader1Point.transformBy(transform);
  m_imp->m_leader2Point.transformBy(transform);
  return Qycore::eOk;
}
