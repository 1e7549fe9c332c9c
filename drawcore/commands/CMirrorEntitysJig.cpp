/*
 * Hands a normally acquired point to the preview it owns; without a preview the drag is cancelled
 * before a point is asked for.
 */
#include "drawcore/commands/CMirrorEntitysJig.h"

#include "drawcore/commands/KvDrawShapeCommands.h"

CMirrorEntitysJig::~CMirrorEntitysJig() = default;

QyEdJig::DragStatus CMirrorEntitysJig::sampler() {
  if (m_preview == nullptr) return kCancel;
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status == kNormal) m_preview->SetCurrentPoint(point);
  return status;
}

bool CMirrorEntitysJig::update() { return KvDrawShapes::JigUpdate(); }
