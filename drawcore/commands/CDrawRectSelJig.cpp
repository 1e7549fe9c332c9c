/*
 * Keeps the state of the two-corner drag in the preview entity itself, so the flag that picks the
 * corner written also picks the shape drawn.
 */
#include "drawcore/commands/CDrawRectSelJig.h"

#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CDrawRectSelJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  (m_entity.firstCornerStage ? m_entity.firstCorner : m_entity.secondCorner) = point;
  return kNormal;
}

bool CDrawRectSelJig::update() { return KvDrawShapes::JigUpdate(); }

void CDrawRectSelJig::BeginSecondCorner() {
  m_entity.firstCornerStage = false;
  // The preview starts as a rectangle of no size instead of reaching to an unsampled corner.
  m_entity.secondCorner = m_entity.firstCorner;
}
