// Queries for display: which units to draw in a rectangle of the logic space, split by display
// order with virtual units apart, and the list of all units.
#include <cstdint>

#include "kernel/space/SpaceData.h"
#include "kernel/space/SpaceDataTraverse.h"

namespace {

using SpaceTraversal::Inside2d;

}  // namespace

// Collects the units meeting a box into four chains by display order, with virtual units in a
// chain of their own. Returns 0 when the box misses the space, -1 when there are more than
// maxCount units and 1 otherwise, even if nothing was found. Chains run through resultNext inside
// the units, so a later query that links the same units rewrites them.
int SpaceData::GetForDisplayAndVirtual(double x1, double y1, double z1, double x2, double y2,
                                       double z2, std::vector<stuGraphUnit*>& chains,
                                       stuGraphUnit*& virtualChain, uint32_t maxCount) {
  chains.clear();
  virtualChain = nullptr;
  ProcRegionCoord(x1, y1, z1, x2, y2, z2);
  // A box that misses the space, or has no number for a bound, finds nothing.
  if (!(x2 > root.x1 && x1 < root.x2 && y2 > root.y1 && y1 < root.y2 && z2 > root.z1 &&
        z1 < root.z2))
    return 0;
  // The visitor stops only after passing the limit: with maxCount 2, two units succeed and the
  // third ends the walk. Zero selects a bound near the 32-bit maximum.
  const uint64_t limit = maxCount == 0 ? 0xFFFFFFFEu : maxCount;
  IncreaseRetFlagCount();
  stuGraphUnit* heads[4] = {nullptr, nullptr, nullptr, nullptr};
  uint64_t count = 0;
  // A unit outside the plan rectangle is passed over without being read; its depth is read
  // from the unit itself.
  const bool done =
      Traverse(x1, y1, z1, x2, y2, z2, true, Inside2d(x1, y1, x2, y2), [&](stuGraphUnit* u) {
        // A unit that Stamp turns down must not be linked, since linking it twice would corrupt a
        // chain. Depths that merely touch do not count.
        if (!Stamp(u) || !(z1 < u->z2 && z2 > u->z1)) return true;
        if (u->flags & kFlagVirtual) {
          u->resultNext = virtualChain;
          virtualChain = u;
        } else {
          // The order bits, shifted down by 16, must give 0 to 3: a field of 0x20000 picks
          // heads[2]. Units go in at the front, so a chain runs against the visiting order.
          stuGraphUnit*& head = heads[(u->flags & kDisplayOrderMask) >> 16];
          u->resultNext = head;
          head = u;
        }
        return ++count <= limit;
      });
  // `chains` is still empty here, while virtualChain may already hold units linked before the
  // stop.
  if (!done) return -1;
  chains.assign(heads, heads + 4);
  return 1;
}

bool SpaceData::GetForDisplayAndVirtual(double x1, double y1, double x2, double y2,
                                        std::vector<stuGraphUnit*>& chains,
                                        stuGraphUnit*& virtualChain) {
  chains.clear();
  virtualChain = nullptr;
  stuGraphUnit* heads[4] = {nullptr, nullptr, nullptr, nullptr};
  ProcRegionCoord(x1, y1, x2, y2);
  bool found = false;
  if (RectIsCrossOrWithinSpace(x1, y1, x2, y2)) {
    // The result tells that the rectangle meets the space, not that units were found. Unlike the
    // box query, a miss still leaves four null heads in `chains`.
    found = true;
    IncreaseRetFlagCount();
    Traverse(x1, y1, 0.0, x2, y2, 0.0, false, Inside2d(x1, y1, x2, y2), [&](stuGraphUnit* u) {
      if (!Stamp(u)) return true;
      stuGraphUnit*& head =
          (u->flags & kFlagVirtual) ? virtualChain : heads[(u->flags & kDisplayOrderMask) >> 16];
      u->resultNext = head;
      head = u;
      return true;
    });
  }
  chains.assign(heads, heads + 4);
  return found;
}

bool SpaceData::GetForDisplayNoVirtual(double x1, double y1, double x2, double y2,
                                       std::vector<stuGraphUnit*>& chains) {
  chains.clear();
  stuGraphUnit* heads[4] = {nullptr, nullptr, nullptr, nullptr};
  ProcRegionCoord(x1, y1, x2, y2);
  bool found = false;
  if (RectIsCrossOrWithinSpace(x1, y1, x2, y2)) {
    found = true;
    IncreaseRetFlagCount();
    Traverse(x1, y1, 0.0, x2, y2, 0.0, false, Inside2d(x1, y1, x2, y2), [&](stuGraphUnit* u) {
      if (!Stamp(u) || (u->flags & kFlagVirtual)) return true;
      stuGraphUnit*& head = heads[(u->flags & kDisplayOrderMask) >> 16];
      u->resultNext = head;
      head = u;
      return true;
    });
  }
  chains.assign(heads, heads + 4);
  return found;
}

bool SpaceData::GetForDisplayOnlyVirtual(double x1, double y1, double x2, double y2,
                                         stuGraphUnit*& virtualChain) {
  virtualChain = nullptr;
  ProcRegionCoord(x1, y1, x2, y2);
  if (!RectIsCrossOrWithinSpace(x1, y1, x2, y2)) return false;
  IncreaseRetFlagCount();
  Traverse(x1, y1, 0.0, x2, y2, 0.0, false, Inside2d(x1, y1, x2, y2), [&](stuGraphUnit* u) {
    if (!Stamp(u) || !(u->flags & kFlagVirtual)) return true;
    u->resultNext = virtualChain;
    virtualChain = u;
    return true;
  });
  // Here true means that at least one virtual unit was found.
  return virtualChain != nullptr;
}

bool SpaceData::GetAll(std::vector<stuGraphUnit*>& chains) {
  stuGraphUnit* head = nullptr;
  for (stuData* block = dataChain; block != nullptr; block = block->chain) {
    for (stuGraphUnit& unit : block->units) {
      // Each slot is visited once, so no stamp is needed. Free slots are skipped; virtual units
      // are included.
      if (KindOf(unit.flags) == kKindFree) continue;
      unit.resultNext = head;
      head = &unit;
    }
  }
  // Four entries are appended without clearing the vector. With an empty vector on entry, the
  // whole list ends up at index 3.
  chains.push_back(nullptr);
  chains.push_back(nullptr);
  chains.push_back(nullptr);
  chains.push_back(head);
  return true;
}
