// The diametric dimension's grips, which only the desktop family has: the two chord points.
#include "cadapi/dimension/QyDbDiametricDimension.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbDiametricDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_imp->m_chordPoint);
  points.append(m_imp->m_farChordPoint);
  return Qycore::eOk;
}

// The text keeps its distance from the chord point on the extension of the measured line.
ErrorStatus QyDbDiametricDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                     const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  QyDbDimensionImp* d = dimensionImp();
  const QyGePoint3d chord = m_imp->m_chordPoint;
  const double a = (d->m_textPosition - chord).length();
  switch (indices[0]) {
    case 0: {
      const QyGePoint3d moved = chord + offset;
      m_imp->m_chordPoint = moved;
      d->m_textPosition = moved + a * (moved - m_imp->m_farChordPoint).normal();
      break;
    }
    case 1: {
      const QyGePoint3d moved = m_imp->m_farChordPoint + offset;
      m_imp->m_farChordPoint = moved;
      d->m_textPosition = chord + a * (chord - moved).normal();
      break;
    }
    default:
      break;
  }
  return Qycore::eOk;
}
