// Queries for display: which units to draw in a rectangle of the logic space, split by display
// order with virtual units apart, and the list of all units.
#include <bit>
#include <utility>

#include "kernel/space/SpaceData.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

// Calls visit(unit) for each unit of the set bits of `mask`, in slot order; false stops.
template <class Block, class Visit>
bool VisitSlots(Block* block, uint32_t mask, Visit& visit) {
    while (mask != 0) {
        const int i = std::countr_zero(mask);
        mask &= mask - 1;
        if (!visit(block->slots[i].unit)) return false;
    }
    return true;
}

} // namespace

template <class Visit>
bool SpaceData::Traverse(double x1, double y1, double z1, double x2, double y2, double z2,
                         bool use3d, Visit&& visit) {
    stuDiGui* current = nullptr;
    NewDiGui(current);
    current->space = &root;
    bool finished = true;
    while (current != nullptr) {
        stuSearchSpaceUnit* node = current->space;
        unsigned ys, xs, zs = 0, ye, xe, ze = 0;
        if (use3d)
            CalcPosAtSearchSpace(x1, y1, z1, x2, y2, z2, node->x1, node->y1, node->z1, node->x2,
                                 node->y2, node->z2, node->shift, ys, xs, zs, ye, xe, ze);
        else
            CalcPosAtSearchSpace(x1, y1, x2, y2, node->x1, node->y1, node->x2, node->y2,
                                 node->shift, ys, xs, ye, xe);
        for (unsigned y = ys; y <= ye && finished; ++y) {
            for (unsigned x = xs; x <= xe && finished; ++x) {
                for (unsigned z = zs; z <= ze && finished; ++z) {
                    stuSearchPane& pane = node->panes[y * 64 + x * 8 + z];
                    for (stuPublicData* b = pane.publicHead; b != nullptr && finished;
                         b = b->next) {
                        const uint32_t mask = b->freeSlot == nullptr ? 0xFFFFFFFFu : b->mask;
                        finished = VisitSlots(b, mask, visit);
                    }
                    if (!finished || pane.first == nullptr) continue;
                    if (pane.first->isNode) {
                        stuDiGui* child = nullptr;
                        NewDiGui(child);
                        child->space = reinterpret_cast<stuSearchSpaceUnit*>(pane.first);
                        child->next = current->next;
                        current->next = child;
                    } else {
                        auto* b = reinterpret_cast<stuPrivateData*>(pane.first);
                        finished = VisitSlots(b, b->mask, visit);
                    }
                }
            }
        }
        stuDiGui* next = current->next;
        DelDiGui(current);
        current = next;
        if (!finished) {
            while (current != nullptr) {
                next = current->next;
                DelDiGui(current);
                current = next;
            }
        }
    }
    return finished;
}

int SpaceData::GetForDisplayAndVirtual(double x1, double y1, double z1, double x2, double y2,
                                       double z2, std::vector<stuGraphUnit*>& chains,
                                       stuGraphUnit*& virtualChain, unsigned long maxCount) {
    chains.clear();
    virtualChain = nullptr;
    ProcRegionCoord(x1, y1, z1, x2, y2, z2);
    // A box that misses the space, or has no number for a bound, finds nothing.
    if (!(x2 > root.x1 && x1 < root.x2 && y2 > root.y1 && y1 < root.y2 && z2 > root.z1 &&
          z1 < root.z2))
        return 0;
    const uint64_t limit = maxCount == 0 ? 0xFFFFFFFEu : maxCount;
    IncreaseRetFlagCount();
    const uint32_t stamp = retFlagCount;
    stuGraphUnit* heads[4] = {nullptr, nullptr, nullptr, nullptr};
    uint64_t count = 0;
    const bool done = Traverse(x1, y1, z1, x2, y2, z2, true, [&](stuGraphUnit* u) {
        if ((u->flags & kStampMask) == stamp) return true;
        u->flags = (u->flags & ~kStampMask) | stamp;
        if (!(x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1 && z1 < u->z2 && z2 > u->z1))
            return true;
        if (u->flags & kFlagVirtual) {
            u->resultNext = virtualChain;
            virtualChain = u;
        } else {
            stuGraphUnit*& head = heads[(u->flags & kDisplayOrderMask) >> 16];
            u->resultNext = head;
            head = u;
        }
        return ++count <= limit;
    });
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
        found = true;
        IncreaseRetFlagCount();
        const uint32_t stamp = retFlagCount;
        Traverse(x1, y1, 0.0, x2, y2, 0.0, false, [&](stuGraphUnit* u) {
            if ((u->flags & kStampMask) == stamp) return true;
            u->flags = (u->flags & ~kStampMask) | stamp;
            if (!(x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1)) return true;
            stuGraphUnit*& head = (u->flags & kFlagVirtual)
                                      ? virtualChain
                                      : heads[(u->flags & kDisplayOrderMask) >> 16];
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
        const uint32_t stamp = retFlagCount;
        Traverse(x1, y1, 0.0, x2, y2, 0.0, false, [&](stuGraphUnit* u) {
            if ((u->flags & kStampMask) == stamp) return true;
            u->flags = (u->flags & ~kStampMask) | stamp;
            if ((u->flags & kFlagVirtual) ||
                !(x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1))
                return true;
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
    const uint32_t stamp = retFlagCount;
    Traverse(x1, y1, 0.0, x2, y2, 0.0, false, [&](stuGraphUnit* u) {
        if ((u->flags & kStampMask) == stamp) return true;
        u->flags = (u->flags & ~kStampMask) | stamp;
        if (!(u->flags & kFlagVirtual) || !(x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1))
            return true;
        u->resultNext = virtualChain;
        virtualChain = u;
        return true;
    });
    return virtualChain != nullptr;
}

bool SpaceData::GetAll(std::vector<stuGraphUnit*>& chains) {
    stuGraphUnit* head = nullptr;
    for (stuData* block = dataChain; block != nullptr; block = block->chain) {
        for (stuGraphUnit& unit : block->units) {
            if (KindOf(unit.flags) == kKindFree) continue;
            unit.resultNext = head;
            head = &unit;
        }
    }
    chains.push_back(nullptr);
    chains.push_back(nullptr);
    chains.push_back(nullptr);
    chains.push_back(head);
    return true;
}
