// The line's members of the desktop family: mirroring and extending an end.
#include "cadapi/entities/QyDbLine.h"

#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbLine::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  // Two equal points give no axis to mirror about, so both ends stay as they are.
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  const QyGeMatrix3d mirror = QyGeMatrix3d::mirroring(p1, p2);
  m_start.transformBy(mirror);
  m_end.transformBy(mirror);
  return Qycore::eOk;
}

ErrorStatus QyDbLine::extend(bool extendStart, const QyGePoint3d& toPoint) {
  AssertWrite(ChangeKind::kGraphics);
  QyGePoint3d foot(0, 0, 0);
  // The foot replaces the chosen end only on success. With extendStart true m_start takes it and
  // m_end stays; a failure leaves both ends.
  if (getClosestPointTo(toPoint, foot, true) != Qycore::eOk) return Qycore::eInvalidInput;
  (extendStart ? m_start : m_end) = foot;
  return Qycore::eOk;
}
