/*
 * Feeds sampled points to a dimension held by a borrowed pointer, which must stay valid throughout
 * the drag.
 */
#include "drawcore/commands/CDrawLinearDimensionJig.h"

#include "cadapi/dimension/QyDbLinearDimensionBase.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawLinearDimensionJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  m_dimension->setDimLinePoint(point);
  // The dimension is drawn from its block, so moving the point alone would leave the old picture.
  m_dimension->recomputeDimBlock(true);
  return kNormal;
}

bool CDrawLinearDimensionJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawLinearDimensionJig::entity() const { return m_dimension; }
