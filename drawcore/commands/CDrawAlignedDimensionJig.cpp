#include "drawcore/commands/CDrawAlignedDimensionJig.h"

#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawAlignedDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  m_dimension->setDimLinePoint(point);
  m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDrawAlignedDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawAlignedDimensionJig::entity() const { return m_dimension; }
