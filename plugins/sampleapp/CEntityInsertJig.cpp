/*
 * Moves the mark only while the sampler reports a normal point, so a cancelled or failed sample
 * leaves its last position.
 */
#include "plugins/sampleapp/CEntityInsertJig.h"

#include "cadapi/picture/QyDbKvImageMark.h"

namespace {
constexpr int kAcquireOptions = 3;
}  // namespace

QyEdJig::DragStatus CEntityInsertJig::sampler() {
  QyGePoint3d point;
  UserInputEventType type = kNone;
  const DragStatus status = acquirePoint(point, &type, kAcquireOptions);
  if (status == kNormal) m_mark->setPosition(point);
  return status;
}

QyDbEntity* CEntityInsertJig::entity() const { return m_mark; }
