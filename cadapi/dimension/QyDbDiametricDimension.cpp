#include "cadapi/dimension/QyDbDiametricDimension.h"

#include "base/KvNumeric.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDiametricDimension() { return new QyDbDiametricDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbDiametricDimension, QyDbDimension, &NewDiametricDimension)

QyDbDiametricDimension::QyDbDiametricDimension() : m_imp(new QyDbDiametricDimensionImp()) {}

QyDbDiametricDimension::QyDbDiametricDimension(const QyGePoint3d& chordPoint,
                                               const QyGePoint3d& farChordPoint,
                                               double leaderLength, const TCHAR* dimText,
                                               QyDbObjectId dimStyle)
    : m_imp(new QyDbDiametricDimensionImp()) {
  m_imp->m_chordPoint = chordPoint;
  m_imp->m_farChordPoint = farChordPoint;
  m_imp->m_leaderLength = leaderLength;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

QyDbDiametricDimension::~QyDbDiametricDimension() { delete m_imp; }

ErrorStatus QyDbDiametricDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_chordPoint);
  filer->writePoint3d(m_imp->m_farChordPoint);
  filer->writeDouble(m_imp->m_leaderLength);
  filer->writeDouble(m_imp->m_extArcStartAngle);
  filer->writeDouble(m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

ErrorStatus QyDbDiametricDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_chordPoint);
  filer->readPoint3d(&m_imp->m_farChordPoint);
  filer->readDouble(&m_imp->m_leaderLength);
  filer->readDouble(&m_imp->m_extArcStartAngle);
  filer->readDouble(&m_imp->m_extArcEndAngle);
  return Qycore::eOk;
}

QyGePoint3d QyDbDiametricDimension::chordPoint() const {
  assertReadEnabled();
  return m_imp->m_chordPoint;
}

ErrorStatus QyDbDiametricDimension::setChordPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_chordPoint = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbDiametricDimension::farChordPoint() const {
  assertReadEnabled();
  return m_imp->m_farChordPoint;
}

ErrorStatus QyDbDiametricDimension::setFarChordPoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_farChordPoint = value;
  return Qycore::eOk;
}

double QyDbDiametricDimension::leaderLength() const {
  assertReadEnabled();
  return m_imp->m_leaderLength;
}

ErrorStatus QyDbDiametricDimension::setLeaderLength(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_leaderLength = value;
  return Qycore::eOk;
}

double QyDbDiametricDimension::extArcStartAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcStartAngle;
}

ErrorStatus QyDbDiametricDimension::setExtArcStartAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcStartAngle = value;
  return Qycore::eOk;
}

double QyDbDiametricDimension::extArcEndAngle() const {
  assertReadEnabled();
  return m_imp->m_extArcEndAngle;
}

ErrorStatus QyDbDiametricDimension::setExtArcEndAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_extArcEndAngle = value;
  return Qycore::eOk;
}

ErrorStatus QyDbDiametricDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_imp->m_chordPoint.transformBy(transform);
  m_imp->m_farChordPoint.transformBy(transform);
  return Qycore::eOk;
}
