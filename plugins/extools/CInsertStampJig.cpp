/*
 * Moves the caller's stamp to each point the drag reports, so after DragStamp returns true it
 * already stands at its place.
 */
#include "plugins/extools/CInsertStampJig.h"

#include "plugins/extools/KvStampEntity.h"

namespace {

// The input controls the stamp's point is read with.
constexpr int kPointFlags = 3;

}  // namespace

CInsertStampJig::~CInsertStampJig() = default;

QyEdJig::DragStatus CInsertStampJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointFlags);
  // Any other status ends sampling here, leaving the stamp at its last position.
  if (status != kNormal) return status;
  m_stamp->setPosition(point);
  return kNormal;
}

QyDbEntity* CInsertStampJig::entity() const { return m_stamp; }

bool CInsertStampJig::DragStamp() { return drag(nullptr, nullptr, 0, 0, 0, 0, 0) == kNormal; }
