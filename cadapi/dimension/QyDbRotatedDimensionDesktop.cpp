// The rotated dimension's grips, which only the desktop family has: placed and moved as every
// linear dimension's are.
#include "cadapi/dimension/QyDbRotatedDimension.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbRotatedDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                QyArray<int>&) const {
  assertReadEnabled();
  GetLinearGrips(points);
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                   const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  MoveLinearGrip(indices, offset);
  return Qycore::eOk;
}
