#include "cadapi/dimension/QyDbAlignedDimension.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewAlignedDimension() { return new QyDbAlignedDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbAlignedDimension, QyDbDimension, &NewAlignedDimension)

QyDbAlignedDimension::QyDbAlignedDimension()
    : QyDbLinearDimensionBase(new QyDbAlignedDimensionImp()) {}

QyDbAlignedDimension::QyDbAlignedDimension(const QyGePoint3d& xLine1Point,
                                           const QyGePoint3d& xLine2Point,
                                           const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                                           QyDbObjectId dimStyle)
    : QyDbAlignedDimension() {
  Init(xLine1Point, xLine2Point, dimLinePoint, dimText, dimStyle);
}

QyDbAlignedDimension::~QyDbAlignedDimension() = default;

ErrorStatus QyDbAlignedDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status == Qycore::eOk) WritePoints(filer);
  return status;
}

ErrorStatus QyDbAlignedDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status == Qycore::eOk) ReadPoints(filer);
  return status;
}

ErrorStatus QyDbAlignedDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                QyArray<int>&) const {
  assertReadEnabled();
  GetLinearGrips(points);
  return Qycore::eOk;
}

ErrorStatus QyDbAlignedDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                   const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  MoveLinearGrip(indices, offset);
  const int index = indices[0];
  if (index == 0 || index == 1) {
    // The dimension line keeps its offset from the measured line and its middle.
    QyDbAlignedDimensionImp* imp = ownImp();
    QyDbLine line(imp->m_xLine1Point, imp->m_xLine2Point);
    QyGePoint3d foot(0, 0, 0);
    if (line.getClosestPointTo(imp->m_dimLinePoint, foot, true) == Qycore::eOk) {
      const QyGePoint3d middle = imp->m_xLine1Point + (imp->m_xLine2Point - imp->m_xLine1Point) / 2;
      imp->m_dimLinePoint = middle + (imp->m_dimLinePoint - foot);
    }
  }
  return Qycore::eOk;
}
