/*
 * Turns sampled points into the centre, chord point, text position and extension arc of a radial
 * dimension, from the place that PlaceOnCurve finds on m_curve. sampler rebuilds the dimension's
 * block only after SetDimPoint has written a new place.
 */
#include "drawcore/commands/CDrawRadialDimensionJig.h"

#include "cadapi/dimension/QyDbRadialDimension.h"
#include "drawcore/commands/KvDrawDimensionCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawRadialDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  if (SetDimPoint(point)) m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDrawRadialDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawRadialDimensionJig::entity() const { return m_dimension; }

bool CDrawRadialDimensionJig::SetDimPoint(const QyGePoint3d& point) {
  KvDrawDimensions::CurvePlace place;
  // The place is computed before the first setter, so a point without one leaves the dimension
  // unchanged.
  if (!KvDrawDimensions::PlaceOnCurve(m_curve, point, place)) return false;
  m_dimension->setCenter(place.centre);
  m_dimension->setChordPoint(place.chord);
  m_dimension->setTextPosition(point);
  m_dimension->setExtArcEndAngle(place.endAngle);
  m_dimension->setExtArcStartAngle(place.startAngle);
  return true;
}
