/*
 * Moves the reference only on a normal sample; an empty answer or a cancel returns its status and
 * leaves the reference at its last position.
 */
#include "plugins/sampleapp/CInsertBlockJig.h"

#include "cadapi/text/QyDbBlockReference.h"

namespace {
// The acquire option both insertion samplers pass.
constexpr int kAcquireOptions = 3;
}  // namespace

QyEdJig::DragStatus CInsertBlockJig::sampler() {
  setUserInputControls(kAcceptNullInput);
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireOptions);
  if (status == kNormal) m_reference->setPosition(point);
  return status;
}

QyDbEntity* CInsertBlockJig::entity() const { return m_reference; }
