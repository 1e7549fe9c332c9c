/*
 * Routes one display unit to the drawing call for its kind and descends into block references,
 * combining their transforms on the way. The public DrawGraphUnit wraps the block source in a
 * lookup and starts an empty path; the protected overload passes both down its recursion.
 * AddMaxLimitCount sets the flag that the block walk checks before each unit.
 */
#include "kernel/space/KvVboDrawInterface.h"

#include <algorithm>

#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/SpaceBlockSource.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"

void KvVboDrawInterface::AddMaxLimitCount(int32_t n) {
  if (m_limit == -1 || m_limitReached) return;
  // Summed in 64 bits so that it cannot wrap. With a limit of 100 and 90 drawn, adding 10 gives
  // 100 and leaves the flag clear; adding 11 sets it.
  const int64_t count = static_cast<int64_t>(m_drawnCount) + n;
  m_drawnCount = static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
  if (count > m_limit) m_limitReached = true;
}

void KvVboDrawInterface::DrawGraphUnit(SpaceData::stuGraphUnit* unit,
                                       const SpaceBlockSource* blocks, const QyGeMatrix3d* matrix) {
  std::vector<uint64_t> path;
  if (blocks == nullptr) {
    DrawGraphUnit(unit, nullptr, matrix, path);
    return;
  }
  const BlockLookup lookup = [blocks](uint64_t blockRecordHandle) {
    return blocks->BlockSpaceData(blockRecordHandle);
  };
  DrawGraphUnit(unit, &lookup, matrix, path);
}

void KvVboDrawInterface::DrawGraphUnit(SpaceData::stuGraphUnit* unit, const BlockLookup* lookup,
                                       const QyGeMatrix3d* matrix, std::vector<uint64_t>& path) {
  if (unit == nullptr || unit->visible == 0 || unit->data == nullptr) return;
  switch (SpaceData::KindOf(unit->flags)) {
    case SpaceData::kKindGraphUnitObject:
      if (unit->tag == 0) static_cast<KvGraphUnitBase*>(unit->data)->DrawVbo(this, matrix);
      return;
    case SpaceData::kKindOwner3d: {
      auto* owner = static_cast<SpaceData::stu3dOwnerDrawTypePropery*>(unit->data);
      DrawOwner3d(owner->owner, owner->layer, matrix);
      return;
    }
    case SpaceData::kKindImage:
    case SpaceData::kKindOle:
    case SpaceData::kKindOwnerDraw:
    case SpaceData::kKindPermanentGrip:
      if (unit->tag == 0) DrawHostUnit(unit, matrix);
      return;
    case SpaceData::kKindBlockReference: {
      if (m_limitReached || lookup == nullptr || !*lookup) return;
      auto* reference = static_cast<stuBlockReferencePropery*>(unit->data);
      const uint64_t handle = reference->blockRecordHandle;
      // A block already being drawn further up refers to itself: drawing it again would
      // never end.
      if (path.size() >= kMaxBlockDepth ||
          std::find(path.begin(), path.end(), handle) != path.end())
        return;
      SpaceData* space = (*lookup)(handle);
      if (space == nullptr) return;
      // A local of this call whose address goes down the recursion, so it must outlive the loop
      // below.
      const QyGeMatrix3d transform =
          matrix != nullptr ? *matrix * reference->transform : reference->transform;
      // GetAll appends three nulls and one chain; the inner loop passes over the nulls.
      std::vector<SpaceData::stuGraphUnit*> chains;
      space->GetAll(chains);
      path.push_back(handle);
      for (SpaceData::stuGraphUnit* chain : chains) {
        for (SpaceData::stuGraphUnit* u = chain; u != nullptr && !m_limitReached; u = u->resultNext)
          DrawGraphUnit(u, lookup, &transform, path);
        if (m_limitReached) break;
      }
      // Only nesting is barred: with its handle off the path, the same block can be drawn again by
      // a later reference beside this one.
      path.pop_back();
      return;
    }
    default:
      return;
  }
}
