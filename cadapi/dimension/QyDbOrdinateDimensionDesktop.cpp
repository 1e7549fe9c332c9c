// The ordinate dimension's mirroring, which only the desktop family has.
#include "cadapi/dimension/QyDbOrdinateDimension.h"

#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbOrdinateDimension::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  const QyGeMatrix3d mirror = QyGeMatrix3d::mirroring(p1, p2);
  const QyGePoint3d oldOrigin = m_imp->m_origin;
  m_imp->m_origin.transformBy(mirror);
  m_imp->m_definingPoint.transformBy(mirror);
  m_imp->m_leaderEndPoint.transformBy(mirror);
  AssertWrite(ChangeKind::kGraphics);
  // The block the drawing gave it is moved, never rebuilt.
  dimensionImp()->m_blockPosition += m_imp->m_origin - oldOrigin;
  return Qycore::eOk;
}
