#include "cadapi/dimension/QyDbOrdinateDimension.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewOrdinateDimension() { return new QyDbOrdinateDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbOrdinateDimension, QyDbDimension, &NewOrdinateDimension)

QyDbOrdinateDimension::QyDbOrdinateDimension() : m_imp(new QyDbOrdinateDimensionImp()) {}

QyDbOrdinateDimension::QyDbOrdinateDimension(bool useXAxis, const QyGePoint3d& definingPoint,
                                             const QyGePoint3d& leaderEndPoint,
                                             const TCHAR* dimText, QyDbObjectId dimStyle)
    : m_imp(new QyDbOrdinateDimensionImp()) {
  m_imp->m_usingXAxis = useXAxis;
  m_imp->m_definingPoint = definingPoint;
  m_imp->m_leaderEndPoint = leaderEndPoint;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDbOrdinateDimension::~QyDbOrdinateDimension() { delete m_imp; }

ErrorStatus QyDbOrdinateDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeBoolean(m_imp->m_usingXAxis);
  filer->writeBoolean(m_imp->m_usingYAxis);
  filer->writePoint3d(m_imp->m_origin);
  filer->writePoint3d(m_imp->m_definingPoint);
  filer->writePoint3d(m_imp->m_leaderEndPoint);
  return Qycore::eOk;
}

ErrorStatus QyDbOrdinateDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readBoolean(&m_imp->m_usingXAxis);
  filer->readBoolean(&m_imp->m_usingYAxis);
  filer->readPoint3d(&m_imp->m_origin);
  filer->readPoint3d(&m_imp->m_definingPoint);
  filer->readPoint3d(&m_imp->m_leaderEndPoint);
  return Qycore::eOk;
}

QyGePoint3d QyDbOrdinateDimension::origin() const {
  assertReadEnabled();
  return m_imp->m_origin;
}

ErrorStatus QyDbOrdinateDimension::setOrigin(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_origin = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbOrdinateDimension::definingPoint() const {
  assertReadEnabled();
  return m_imp->m_definingPoint;
}

ErrorStatus QyDbOrdinateDimension::setDefiningPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_definingPoint = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbOrdinateDimension::leaderEndPoint() const {
  assertReadEnabled();
  return m_imp->m_leaderEndPoint;
}

ErrorStatus QyDbOrdinateDimension::setLeaderEndPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_leaderEndPoint = value;
  return Qycore::eOk;
}

ErrorStatus QyDbOrdinateDimension::transformBy(const QyGeMatrix3d& transform) {
  const ErrorStatus status = QyDbDimension::transformBy(transform);
  if (status != Qycore::eOk) return status;
  m_imp->m_origin.transformBy(transform);
  m_imp->m_definingPoint.transformBy(transform);
  m_imp->m_leaderEndPoint.transformBy(transform);
  return Qycore::eOk;
}

bool QyDbOrdinateDimension::isUsingXAxis() const {
  assertReadEnabled();
  return m_imp->m_usingXAxis;
}

bool QyDbOrdinateDimension::isUsingYAxis() const {
  assertReadEnabled();
  return m_imp->m_usingYAxis;
}

ErrorStatus QyDbOrdinateDimension::useXAxis() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_usingXAxis = true;
  return Qycore::eOk;
}

ErrorStatus QyDbOrdinateDimension::useYAxis() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_usingYAxis = true;
  return Qycore::eOk;
}
