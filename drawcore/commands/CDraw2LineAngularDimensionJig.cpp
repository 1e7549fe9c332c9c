#include "drawcore/commands/CDraw2LineAngularDimensionJig.h"

#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDraw2LineAngularDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  m_dimension->setArcPoint(point);
  m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDraw2LineAngularDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDraw2LineAngularDimensionJig::entity() const { return m_dimension; }
