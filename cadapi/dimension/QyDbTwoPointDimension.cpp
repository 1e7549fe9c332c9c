#include "cadapi/dimension/QyDbTwoPointDimension.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

QyDbTwoPointDimension::QyDbTwoPointDimension(QyDbTwoPointDimensionImp* imp, int textPoint)
    : m_twoPoint(imp), m_textPoint(textPoint) {}

QyDbTwoPointDimension::~QyDbTwoPointDimension() { delete m_twoPoint; }

void QyDbTwoPointDimension::Init(const QyGePoint3d& first, const QyGePoint3d& second,
                                 double leaderLength, const TCHAR* dimText, QyDbObjectId dimStyle) {
  m_twoPoint->m_points[0] = first;
  m_twoPoint->m_points[1] = second;
  m_twoPoint->m_leaderLength = leaderLength;
  if (dimText != nullptr) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
}

ErrorStatus QyDbTwoPointDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_twoPoint->m_points[0]);
  filer->writePoint3d(m_twoPoint->m_points[1]);
  filer->writeDouble(m_twoPoint->m_leaderLength);
  filer->writeDouble(m_twoPoint->m_extArcStartAngle);
  filer->writeDouble(m_twoPoint->m_extArcEndAngle);
  return Qycore::eOk;
}

ErrorStatus QyDbTwoPointDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_twoPoint->m_points[0]);
  filer->readPoint3d(&m_twoPoint->m_points[1]);
  filer->readDouble(&m_twoPoint->m_leaderLength);
  filer->readDouble(&m_twoPoint->m_extArcStartAngle);
  filer->readDouble(&m_twoPoint->m_extArcEndAngle);
  return Qycore::eOk;
}

QyGePoint3d QyDbTwoPointDimension::Point(int which) const {
  assertReadEnabled();
  return m_twoPoint->m_points[which];
}

ErrorStatus QyDbTwoPointDimension::SetPoint(int which, const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_twoPoint->m_points[which] = value;
  return Qycore::eOk;
}

double QyDbTwoPointDimension::leaderLength() const {
  assertReadEnabled();
  return m_twoPoint->m_leaderLength;
}

ErrorStatus QyDbTwoPointDimension::setLeaderLength(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_twoPoint->m_leaderLength = value;
  return Qycore::eOk;
}

double QyDbTwoPointDimension::extArcStartAngle() const {
  assertReadEnabled();
  return m_twoPoint->m_extArcStartAngle;
}

ErrorStatus QyDbTwoPointDimension::setExtArcStartAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_twoPoint->m_extArcStartAngle = value;
  return Qycore::eOk;
}

double QyDbTwoPointDimension::extArcEndAngle() const {
  assertReadEnabled();
  return m_twoPoint->m_extArcEndAngle;
}

ErrorStatus QyDbTwoPointDimension::setExtArcEndAngle(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_twoPoint->m_extArcEndAngle = value;
  return Qycore::eOk;
}

ErrorStatus QyDbTwoPointDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_twoPoint->m_points[0].transformBy(transform);
  m_twoPoint->m_points[1].transformBy(transform);
  return Qycore::eOk;
}
