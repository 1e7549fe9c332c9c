#include "drawcore/commands/CDrawDiametricDimensionJig.h"

#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "drawcore/commands/KvDrawDimensionCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawDiametricDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  if (SetDimPoint(point)) m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDrawDiametricDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawDiametricDimensionJig::entity() const { return m_dimension; }

bool CDrawDiametricDimensionJig::SetDimPoint(const QyGePoint3d& point) {
  KvDrawDimensions::CurvePlace place;
  if (!KvDrawDimensions::PlaceOnCurve(m_curve, point, place)) return false;
  // The far chord point is the chord point reflected through the centre.
  m_dimension->setChordPoint(place.chord);
  m_dimension->setFarChordPoint(place.chord + 2.0 * (place.centre - place.chord));
  m_dimension->setTextPosition(point);
  m_dimension->setExtArcEndAngle(place.endAngle);
  m_dimension->setExtArcStartAngle(place.startAngle);
  return true;
}
