/*
 * Feeds acquired points to the preview it owns. Without a preview the drag still runs, and the
 * point is dropped.
 */
#include "drawcore/commands/CMoveEntitysJig.h"

#include "drawcore/commands/KvDrawShapeCommands.h"

CMoveEntitysJig::~CMoveEntitysJig() { delete m_preview; }

QyEdJig::DragStatus CMoveEntitysJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status == kNormal && m_preview != nullptr) m_preview->SetCurrentPoint(point);
  return status;
}

bool CMoveEntitysJig::update() { return KvDrawShapes::JigUpdate(); }

void CMoveEntitysJig::SetPreview(CCMoveEntitys* preview) {
  // Setting the held preview again must not delete it, or the jig would keep a dangling pointer.
  if (preview == m_preview) return;
  delete m_preview;
  m_preview = preview;
}
