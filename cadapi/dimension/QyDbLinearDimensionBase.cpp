#include "cadapi/dimension/QyDbLinearDimensionBase.h"

#include "cadapi/dimension/KvLinearDimensionGrips.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

QyDbLinearDimensionBase::QyDbLinearDimensionBase(QyDbLinearDimensionBaseImp* imp) : m_linear(imp) {}

QyDbLinearDimensionBase::~QyDbLinearDimensionBase() { delete m_linear; }

void QyDbLinearDimensionBase::Init(const QyGePoint3d& xLine1Point, const QyGePoint3d& xLine2Point,
                                   const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                                   QyDbObjectId dimStyle) {
  m_linear->m_xLine1Point = xLine1Point;
  m_linear->m_xLine2Point = xLine2Point;
  m_linear->m_dimLinePoint = dimLinePoint;
  setDimensionText(dimText);
  setDimensionStyle(dimStyle);
}

void QyDbLinearDimensionBase::WritePoints(QyDbDwgFiler* filer) const {
  filer->writePoint3d(m_linear->m_xLine1Point);
  filer->writePoint3d(m_linear->m_xLine2Point);
  filer->writePoint3d(m_linear->m_dimLinePoint);
  filer->writeDouble(m_linear->m_oblique);
}

void QyDbLinearDimensionBase::ReadPoints(QyDbDwgFiler* filer) {
  filer->readPoint3d(&m_linear->m_xLine1Point);
  filer->readPoint3d(&m_linear->m_xLine2Point);
  filer->readPoint3d(&m_linear->m_dimLinePoint);
  filer->readDouble(&m_linear->m_oblique);
}

QyGePoint3d QyDbLinearDimensionBase::xLine1Point() const {
  assertReadEnabled();
  return m_linear->m_xLine1Point;
}

ErrorStatus QyDbLinearDimensionBase::setXLine1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_linear->m_xLine1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbLinearDimensionBase::xLine2Point() const {
  assertReadEnabled();
  return m_linear->m_xLine2Point;
}

ErrorStatus QyDbLinearDimensionBase::setXLine2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_linear->m_xLine2Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbLinearDimensionBase::dimLinePoint() const {
  assertReadEnabled();
  return m_linear->m_dimLinePoint;
}

ErrorStatus QyDbLinearDimensionBase::setDimLinePoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_linear->m_dimLinePoint = value;
  return Qycore::eOk;
}

double QyDbLinearDimensionBase::oblique() const {
  assertReadEnabled();
  return m_linear->m_oblique;
}

ErrorStatus QyDbLinearDimensionBase::setOblique(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_linear->m_oblique = value;
  return Qycore::eOk;
}

void QyDbLinearDimensionBase::TransformPoints(const QyGeMatrix3d& transform) {
  m_linear->m_xLine1Point.transformBy(transform);
  m_linear->m_xLine2Point.transformBy(transform);
  m_linear->m_dimLinePoint.transformBy(transform);
}

ErrorStatus QyDbLinearDimensionBase::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  TransformPoints(transform);
  return Qycore::eOk;
}

void QyDbLinearDimensionBase::GetLinearGrips(QyArray<QyGePoint3d>& points) const {
  KvLinearDimensionGrips::Get(m_linear->m_xLine1Point, m_linear->m_xLine2Point,
                              m_linear->m_dimLinePoint, textPosition(), IsMoveText(), points);
}

void QyDbLinearDimensionBase::MoveLinearGrip(const QyArray<int>& indices,
                                             const QyGeVector3d& offset) {
  if (indices.isEmpty()) return;
  KvLinearDimensionGrips::Move(
      indices[0], offset, IsMoveText(),
      {m_linear->m_xLine1Point, m_linear->m_xLine2Point, m_linear->m_dimLinePoint},
      *dimensionImp());
}
