#pragma once
// A space data whose inner state the tests may read: blocks, pools, nodes, stamps.
#include <vector>

#include "kernel/space/SpaceData.h"

class TestSpaceData : public SpaceData {
 public:
  explicit TestSpaceData(bool b3dMode = false) : SpaceData(b3dMode, nullptr) {}

  using SpaceData::Add;
  using SpaceData::BulidStaticGraphUnit;
  using SpaceData::CalcPosAtSearchSpace;
  using SpaceData::ClipCode;
  using SpaceData::CT;
  using SpaceData::Del;
  using SpaceData::DelGraphUnitPriPubConnection;
  using SpaceData::FreePropData;
  using SpaceData::GetStaticObject;
  using SpaceData::IncreaseRetFlagCount;
  using SpaceData::LB;
  using SpaceData::LineClip;
  using SpaceData::LineClipDouble;
  using SpaceData::PointIswithin;
  using SpaceData::ProcRegionCoord;
  using SpaceData::RegionIsCross;
  using SpaceData::RegionIsNoCross;
  using SpaceData::RegionIswithin;

  // The sizes of the two arrays of the first chunk of the waiting list, which the first
  // deferred unit needs: its units and its entries.
  static constexpr size_t kFirstWaiting = size_t(1) << stuWaitingList::kFirstShift;
  using WaitingList = stuWaitingList;
  using WaitingEntry = stuWaitingUnit;
  static constexpr size_t kWaitingChunkBytes[] = {sizeof(stuGraphUnit*) * kFirstWaiting,
                                                  sizeof(stuWaitingUnit) * kFirstWaiting};

  stuSearchSpaceUnit& Root() { return root; }
  // Cell y * 64 + x * 8 + z of a node (null: a cell of depth 1 to 7 the node has not taken).
  static stuSearchPane* Cell(stuSearchSpaceUnit* node, unsigned cell) {
    return PaneAt(node, cell / 64, cell / 8 % 8, cell % 8);
  }
  stuSearchPane& RootCell(unsigned cell) { return *Cell(&root, cell); }
  using SpaceData::BlockOf;
  using SpaceData::IsFreeBlockUnit;
  stuSearchSpaceUnit* LastNode() const { return lastNode; }
  uint32_t Stamp() const { return retFlagCount; }
  stuData* FirstFreeBlock() const { return dataFree; }

  std::vector<stuData*> Blocks() const {
    std::vector<stuData*> out;
    for (stuData* b = dataChain; b != nullptr; b = b->chain) out.push_back(b);
    return out;
  }
  std::vector<stuSearchSpaceUnit*> Nodes() const {
    std::vector<stuSearchSpaceUnit*> out;
    for (stuSearchSpaceUnit* n = root.chain; n != nullptr; n = n->chain) out.push_back(n);
    return out;
  }
  std::vector<stuPrivateData*> PrivateBlocks() const {
    std::vector<stuPrivateData*> out;
    for (stuPrivateData* b = privateChain; b != nullptr; b = b->chain) out.push_back(b);
    return out;
  }
  std::vector<stuPublicData*> PublicBlocks() const {
    std::vector<stuPublicData*> out;
    for (stuPublicData* b = publicChain; b != nullptr; b = b->chain) out.push_back(b);
    return out;
  }
  // Blocks in use: those made, less those waiting in the pool for reuse.
  size_t PrivateBlocksInUse() const {
    size_t n = PrivateBlocks().size();
    for (stuPrivateData* b = privatePool; b != nullptr; b = b->poolNext) --n;
    return n;
  }
  size_t PublicBlocksInUse() const {
    size_t n = PublicBlocks().size();
    for (stuPublicData* b = publicPool; b != nullptr; b = b->poolNext) --n;
    return n;
  }
  size_t DiGuiCount() const {
    size_t n = 0;
    for (stuDiGui* r = diGuiChain; r != nullptr; r = r->chain) ++n;
    return n;
  }
  size_t DiGuiPoolCount() const {
    size_t n = 0;
    for (stuDiGui* r = diGuiPool; r != nullptr; r = r->next) ++n;
    return n;
  }

  // A unit from the blocks with the given box (no clipping), chained after `prev`.
  stuGraphUnit* Make(double x1, double y1, double x2, double y2, int64_t id = 1,
                     stuGraphUnit* prev = nullptr, int flags = 0) {
    stuGraphUnit* unit = nullptr;
    BulidGraphUnit(0, unit, x1, y1, x2, y2, id, true, prev, false, flags);
    return unit;
  }
  // The same, indexed.
  stuGraphUnit* Insert(double x1, double y1, double x2, double y2, int64_t id = 1,
                       stuGraphUnit* prev = nullptr, int flags = 0) {
    stuGraphUnit* unit = Make(x1, y1, x2, y2, id, prev, flags);
    if (unit != nullptr) AddGraphUnit(unit, false);
    return unit;
  }
};

// The cell of a node that holds a private unit: where its connection's block sits.
inline SpaceData::stuSearchPane* PaneOfPrivate(SpaceData::stuGraphUnit* unit) {
  return TestSpaceData::BlockOf(static_cast<SpaceData::stuPriUnit*>(unit->connection))->pane;
}

// The number of public slots chained from a unit's connection.
inline int PublicSlotCount(SpaceData::stuGraphUnit* unit) {
  if ((unit->flags & SpaceData::kFlagPublic) == 0) return 0;
  int n = 0;
  for (auto* s = static_cast<SpaceData::stuPubUnit*>(unit->connection); s != nullptr;
       s = s->nextConnection)
    ++n;
  return n;
}

// The units of a result chain, in chain order.
inline std::vector<SpaceData::stuGraphUnit*> ChainUnits(SpaceData::stuGraphUnit* head) {
  std::vector<SpaceData::stuGraphUnit*> out;
  for (auto* u = head; u != nullptr; u = u->resultNext) out.push_back(u);
  return out;
}
