#include "cadapi/dimension/QyDbRotatedDimension.h"

#include "base/KvNumeric.h"
#include <cmath>
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRotatedDimension() { return new QyDbRotatedDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRotatedDimension, QyDbDimension, &NewRotatedDimension)

QyDbRotatedDimension::QyDbRotatedDimension() : m_imp(new QyDbRotatedDimensionImp()) {}

QyDbRotatedDimension::QyDbRotatedDimension(double rotation, const QyGePoint3d& xLine1Point,
                                           const QyGePoint3d& xLine2Point,
                                           const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                                           QyDbObjectId dimStyle)
    : m_imp(new QyDbRotatedDimensionImp()) {
  m_imp->m_rotation = rotation;
  m_imp->m_xLine1Point = xLine1Point;
  m_imp->m_xLine2Point = xLine2Point;
  m_imp->m_dimLinePoint = dimLinePoint;
  setDimensionText(dimText);
  setDimensionStyle(dimStyle);
}

QyDbRotatedDimension::~QyDbRotatedDimension() { delete m_imp; }

ErrorStatus QyDbRotatedDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeDouble(m_imp->m_rotation);
  filer->writePoint3d(m_imp->m_xLine1Point);
  filer->writePoint3d(m_imp->m_xLine2Point);
  filer->writePoint3d(m_imp->m_dimLinePoint);
  filer->writeDouble(m_imp->m_oblique);
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readDouble(&m_imp->m_rotation);
  filer->readPoint3d(&m_imp->m_xLine1Point);
  filer->readPoint3d(&m_imp->m_xLine2Point);
  filer->readPoint3d(&m_imp->m_dimLinePoint);
  filer->readDouble(&m_imp->m_oblique);
  return Qycore::eOk;
}

double QyDbRotatedDimension::rotation() const {
  assertReadEnabled();
  return m_imp->m_rotation;
}

ErrorStatus QyDbRotatedDimension::setRotation(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_rotation = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRotatedDimension::xLine1Point() const {
  assertReadEnabled();
  return m_imp->m_xLine1Point;
}

ErrorStatus QyDbRotatedDimension::setXLine1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRotatedDimension::xLine2Point() const {
  assertReadEnabled();
  return m_imp->m_xLine2Point;
}

ErrorStatus QyDbRotatedDimension::setXLine2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbRotatedDimension::dimLinePoint() const {
  assertReadEnabled();
  return m_imp->m_dimLinePoint;
}

ErrorStatus QyDbRotatedDimension::setDimLinePoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_dimLinePoint = value;
  return Qycore::eOk;
}

double QyDbRotatedDimension::oblique() const {
  assertReadEnabled();
  return m_imp->m_oblique;
}

ErrorStatus QyDbRotatedDimension::setOblique(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_oblique = value;
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_imp->m_xLine1Point.transformBy(transform);
  m_imp->m_xLine2Point.transformBy(transform);
  m_imp->m_dimLinePoint.transformBy(transform);
  QyGePoint3d origin(0, 0, 0), probe(10, 0, 0);
  origin.transformBy(transform);
  probe.transformBy(transform);
  double rotation =
      m_imp->m_rotation + (probe - origin).angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  if (rotation > KvBase::k2PI) rotation = std::fmod(rotation, KvBase::k2PI);
  if (rotation < 0) rotation = std::fmod(rotation, KvBase::k2PI) + KvBase::k2PI;
  m_imp->m_rotation = rotation;
  return Qycore::eOk;
}
