// The two-line angular dimension's grips, which only the desktop family has: the arc point,
// and the text as well when it moves freely.
#include "cadapi/dimension/QyDb2LineAngularDimension.h"

using Qycore::ErrorStatus;

ErrorStatus QyDb2LineAngularDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                     QyArray<int>&) const {
  assertReadEnabled();
  const QyGePoint3d text = textPosition();
  if (IsMoveText()) {
    points.append(text);
    if (!m_imp->m_arcPoint.isEqualTo(text)) points.append(m_imp->m_arcPoint);
  } else {
    points.append(m_imp->m_arcPoint);
  }
  return Qycore::eOk;
}

ErrorStatus QyDb2LineAngularDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                        const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  QyDbDimensionImp* d = dimensionImp();
  const int index = indices[0];
  if (IsMoveText()) {
    if (index == 0) {
      d->m_textPosition += offset;
    } else if (index == 1) {
      m_imp->m_arcPoint += offset;
      d->m_textPosition = m_imp->m_arcPoint;
    }
  } else if (index == 0) {
    m_imp->m_arcPoint += offset;
    d->m_textPosition = m_imp->m_arcPoint;
  }
  return Qycore::eOk;
}
