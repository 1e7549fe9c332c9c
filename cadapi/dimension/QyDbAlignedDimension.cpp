#include "cadapi/dimension/QyDbAlignedDimension.h"

#include "cadapi/dimension/KvLinearDimensionGrips.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewAlignedDimension() { return new QyDbAlignedDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbAlignedDimension, QyDbDimension, &NewAlignedDimension)

QyDbAlignedDimension::QyDbAlignedDimension() : m_imp(new QyDbAlignedDimensionImp()) {}

QyDbAlignedDimension::QyDbAlignedDimension(const QyGePoint3d& xLine1Point,
                                           const QyGePoint3d& xLine2Point,
                                           const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                                           QyDbObjectId dimStyle)
    : m_imp(new QyDbAlignedDimensionImp()) {
  m_imp->m_xLine1Point = xLine1Point;
  m_imp->m_xLine2Point = xLine2Point;
  m_imp->m_dimLinePoint = dimLinePoint;
  setDimensionText(dimText);
  setDimensionStyle(dimStyle);
}

QyDbAlignedDimension::~QyDbAlignedDimension() { delete m_imp; }

ErrorStatus QyDbAlignedDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_xLine1Point);
  filer->writePoint3d(m_imp->m_xLine2Point);
  filer->writePoint3d(m_imp->m_dimLinePoint);
  filer->writeDouble(m_imp->m_oblique);
  return Qycore::eOk;
}

ErrorStatus QyDbAlignedDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_xLine1Point);
  filer->readPoint3d(&m_imp->m_xLine2Point);
  filer->readPoint3d(&m_imp->m_dimLinePoint);
  filer->readDouble(&m_imp->m_oblique);
  return Qycore::eOk;
}

QyGePoint3d QyDbAlignedDimension::xLine1Point() const {
  assertReadEnabled();
  return m_imp->m_xLine1Point;
}

ErrorStatus QyDbAlignedDimension::setXLine1Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine1Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbAlignedDimension::xLine2Point() const {
  assertReadEnabled();
  return m_imp->m_xLine2Point;
}

ErrorStatus QyDbAlignedDimension::setXLine2Point(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_xLine2Point = value;
  return Qycore::eOk;
}

QyGePoint3d QyDbAlignedDimension::dimLinePoint() const {
  assertReadEnabled();
  return m_imp->m_dimLinePoint;
}

ErrorStatus QyDbAlignedDimension::setDimLinePoint(const QyGePoint3d& value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_dimLinePoint = value;
  return Qycore::eOk;
}

double QyDbAlignedDimension::oblique() const {
  assertReadEnabled();
  return m_imp->m_oblique;
}

ErrorStatus QyDbAlignedDimension::setOblique(double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_oblique = value;
  return Qycore::eOk;
}

ErrorStatus QyDbAlignedDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  m_imp->m_xLine1Point.transformBy(transform);
  m_imp->m_xLine2Point.transformBy(transform);
  m_imp->m_dimLinePoint.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbAlignedDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                QyArray<int>&) const {
  assertReadEnabled();
  KvLinearDimensionGrips::Get(m_imp->m_xLine1Point, m_imp->m_xLine2Point, m_imp->m_dimLinePoint,
                              textPosition(), IsMoveText(), points);
  return Qycore::eOk;
}

ErrorStatus QyDbAlignedDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                   const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  const int index = indices[0];
  KvLinearDimensionGrips::Move(index, offset, IsMoveText(),
                               {m_imp->m_xLine1Point, m_imp->m_xLine2Point, m_imp->m_dimLinePoint},
                               *dimensionImp());
  if (index == 0 || index == 1) {
    // The dimension line keeps its offset from the measured line and its middle.
    QyDbLine line(m_imp->m_xLine1Point, m_imp->m_xLine2Point);
    QyGePoint3d foot(0, 0, 0);
    if (line.getClosestPointTo(m_imp->m_dimLinePoint, foot, true) == Qycore::eOk) {
      const QyGePoint3d middle =
          m_imp->m_xLine1Point + (m_imp->m_xLine2Point - m_imp->m_xLine1Point) / 2;
      m_imp->m_dimLinePoint = middle + (m_imp->m_dimLinePoint - foot);
    }
  }
  return Qycore::eOk;
}
