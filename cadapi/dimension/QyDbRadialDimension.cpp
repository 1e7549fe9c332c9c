#include "cadapi/dimension/QyDbRadialDimension.h"

#include "base/KvNumeric.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRadialDimension() { return new QyDbRadialDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRadialDimension, QyDbDimension, &NewRadialDimension)

QyDbRadialDimension::QyDbRadialDimension() : m_imp(new QyDbRadialDimensionImp()) {}

QyDbRadialDimension::QyDbRadialDimension(const QyGePoint3d& center, const QyGePoint3d& chordPoint,
                                         double leaderLength, const TCHAR* dimText,
                                         QyDbObjectId dimStyle)
    : m_imp(new QyDbRadialDimensionImp()) {
  m_imp->m_center = center;
  m_imp->m_chordPoint = chordPoint;
  m_imp->m_leaderLength = leaderLength;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDbRadialDimension::~QyDbRadialDimension() { delete m_imp; }

ErrorStatus QyDbRadialDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_center);
  filer->writePoint3d(m_imp->m_chordPoint);
  filer->writeDouble(m_imp->m_leaderLength);
  filer->writeDouble(m_imp->m_extArcStartAngle);
  filer->writeDouble(m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

ErrorStatus QyDbRadialDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_center);
  filer->readPoint3d(&m_imp->m_chordPoint);
  filer->readDouble(&m_imp->m_leaderLength);
  filer->readDouble(&m_imp->m_extArcStartAngle);
  filer->readDouble(&m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimension::center() const {
  assertReadEnabled();
  return m_imp->m_center;
}

ErrorStatus QyDbRadialDimension::setCenter(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_center = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRadialDimension::chordPoint() const {
  assertReadEnabled();
  return m_imp->m_chordPoint;
}

ErrorStatus QyDbRadialDimension::setChordPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_chordPoint = value;
  return Qycore::eOk;
}

double QyDbRadialDimension::leaderLength() const {
  assertReadEnabled();
  return m_imp->m_leaderLength;
}

ErrorStatus QyDbRadialDimension::setLeaderLength(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_leaderLength = value;
  return Qycore::eOk;
}

double QyDbRadialDimension::extArcStartAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcStartAngle;
}

ErrorStatus QyDbRadialDimension::setExtArcStartAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcStartAngle = value;
  return Qycore::eOk;
}

double QyDbRadialDimension::extArcEndAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcEndAngle;
}

ErrorStatus QyDbRadialDimension::setExtArcEndAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcEndAngle = value;
  return Qycore::eOk;
}

ErrorStatus QyDbRadialDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_imp->m_center.transformBy(transform);
  m_imp->m_chordPoint.transformBy(transform);
  return Qycore::eOk;
}
