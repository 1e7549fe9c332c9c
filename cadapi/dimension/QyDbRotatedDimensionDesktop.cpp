// The rotated dimension's grips, which only the desktop family has: placed and moved as every
// linear dimension's are.
#include "cadapi/dimension/QyDbRotatedDimension.h"

#include "cadapi/dimension/KvLinearDimensionGrips.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbRotatedDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                QyArray<int>&) const {
  assertReadEnabled();
  KvLinearDimensionGrips::Get(m_imp->m_xLine1Point, m_imp->m_xLine2Point, m_imp->m_dimLinePoint,
                              textPosition(), IsMoveText(), points);
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                   const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  const int index = indices[0];
  KvLinearDimensionGrips::Move(index, offset, IsMoveText(),
                               {m_imp->m_xLine1Point, m_imp->m_xLine2Point, m_imp->m_dimLinePoint},
                               *dimensionImp());
  return Qycore::eOk;
}
