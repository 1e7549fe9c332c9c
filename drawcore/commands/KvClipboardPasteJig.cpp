#include "drawcore/commands/KvClipboardPasteJig.h"

namespace {
// A pick ends the drag at once.
constexpr int kPickEndsDrag = 3;
}  // namespace

QyEdJig::DragStatus KvClipboardPasteJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPickEndsDrag);
  if (status == kNormal) m_preview->SetCurrent(point);
  return status;
}
