/*
 * The preview is a member rather than a heap object, so it lives as long as the jig and needs no
 * null check.
 */
#include "drawcore/commands/CSampleCurveJig.h"

#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CSampleCurveJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status == kNormal) m_entity.currentPoint = point;
  return status;
}

bool CSampleCurveJig::update() { return KvDrawShapes::JigUpdate(); }
