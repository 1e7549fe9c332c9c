#include "drawcore/commands/CDrawRotatedDimensionJig.h"

#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawRotatedDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  m_dimension->setDimLinePoint(point);
  m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDrawRotatedDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawRotatedDimensionJig::entity() const { return m_dimension; }
