// The grips of the two-point dimensions, which only the desktop family has.
#include "cadapi/dimension/QyDbTwoPointDimension.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbTwoPointDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_twoPoint->m_points[0]);
  points.append(m_twoPoint->m_points[1]);
  return Qycore::eOk;
}

ErrorStatus QyDbTwoPointDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                    const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  const int moved = indices[0];
  if (moved != 0 && moved != 1) return Qycore::eOk;
  QyDbDimensionImp* d = dimensionImp();
  QyGePoint3d* points = m_twoPoint->m_points;
  const double a = (d->m_textPosition - points[m_textPoint]).length();
  points[moved] = points[moved] + offset;
  const QyGePoint3d& beside = points[m_textPoint];
  d->m_textPosition = beside + a * (beside - points[1 - m_textPoint]).normal();
  return Qycore::eOk;
}
