// The search space: insertion of units into nested 8 x 8 x 8 nodes, removal of their index
// entries, and the pools of nodes, private and public blocks and work records.
//
// A unit that fits in one cell of a node that may still be divided goes into the cell's
// private block; the 33rd such unit turns the cell into a child node and the block's units
// move down with it. A unit that spans several cells is listed in a public block of every cell
// it touches, its slots chained through nextConnection.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_set>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/SpaceData.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The uncut rest of a slab of index blocks is poisoned, so that a block overrun is reported as
// it would be for a heap block.
#define KV_INDEX_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KV_INDEX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KV_INDEX_POISON(p, n) ((void)(p), (void)(n))
#define KV_INDEX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

using Unit = SpaceData::stuGraphUnit;

// First and last cell of [a, b] on one axis of a node [lo, hi] with cells of 2^s. Cells are
// closed intervals, so an edge on a border lists the unit in the cells on both sides.
inline void CellRange(unsigned a, unsigned b, unsigned lo, unsigned hi, unsigned s, unsigned& first,
                      unsigned& last) {
  first = a > lo ? std::min((a - lo - 1) >> s, 7u) : 0u;
  last = b < hi ? std::min((b - lo) >> s, 7u) : 7u;
}

// Sets `bit` in the strips of a cell (from `lo`, 2^shift wide) that [a, b] touches and clears
// it in the others.
inline void MarkStrips(uint32_t (&strips)[SpaceData::stuPublicData::stuStrips::kCount],
                       uint32_t bit, unsigned a, unsigned b, unsigned lo, unsigned shift) {
  unsigned first, last;
  CellRange(a, b, lo, lo + (1u << shift), shift - 3, first, last);
  for (unsigned k = 0; k < SpaceData::stuPublicData::stuStrips::kCount; ++k)
    strips[k] = k >= first && k <= last ? strips[k] | bit : strips[k] & ~bit;
}

// The grouping key of a box in a node: its one cell y * 64 + x * 8 + z, or `several`.
inline uint32_t CellKey(const SpaceData::stuSearchSpaceUnit* node, uint32_t x1, uint32_t y1,
                        uint32_t z1, uint32_t x2, uint32_t y2, uint32_t z2, uint32_t several) {
  unsigned ys, xs, zs, ye, xe, ze;
  CellRange(y1, y2, node->y1, node->y2, node->shift, ys, ye);
  if (ys != ye) return several;
  CellRange(x1, x2, node->x1, node->x2, node->shift, xs, xe);
  if (xs != xe) return several;
  CellRange(z1, z2, node->z1, node->z2, node->shift, zs, ze);
  return zs == ze ? ys * 64 + xs * 8 + zs : several;
}

inline bool InsideNode(const Unit* u, const SpaceData::stuSearchSpaceUnit* n) {
  return u->x1 >= n->x1 && u->y1 >= n->y1 && u->z1 >= n->z1 && u->x2 <= n->x2 && u->y2 <= n->y2 &&
         u->z2 <= n->z2;
}

// A run of slots for `block` from its first index on.
template <class Run, class Block>
Run* NewSlotRun(Block* block, unsigned first) {
  void* memory = MallocAlloc::allocate(sizeof(Run));
  Run* run = new (memory) Run();
  run->owner = block;
  for (unsigned i = 0; i < std::size(run->slots); ++i) run->slots[i].index = int32_t(first + i);
  return run;
}

// The block of a slot that sits in a run of slots starting at index `first`.
template <class Run, class Slot>
auto OwnerOfRun(Slot* slot, unsigned first) {
  Slot* start = slot - (unsigned(slot->index) - first);
  return reinterpret_cast<Run*>(reinterpret_cast<char*>(start) - offsetof(Run, slots))->owner;
}

}  // namespace

template <class Block>
auto* SpaceData::TakeSlot(Block* block) {
  if (auto* slot = block->freeSlot) {
    block->freeSlot = slot->nextFree;
    return slot;
  }
  const unsigned i = block->used++;
  if (i == Block::kInline && block->mid == nullptr)
    block->mid = NewSlotRun<std::remove_pointer_t<decltype(block->mid)>>(block, Block::kInline);
  if (i == Block::kMid && block->rest == nullptr)
    block->rest = NewSlotRun<std::remove_pointer_t<decltype(block->rest)>>(block, Block::kMid);
  return SlotAt(block, i);
}

template <class Block>
void SpaceData::ResetSlots(Block* block) {
  block->freeSlot = nullptr;
  block->used = 0;
  block->mask = 0;
  if constexpr (std::is_same_v<Block, stuPublicData>) {
    block->startsInColumn = 0;
    block->startsInRow = 0;
    if (block->strips != nullptr) *block->strips = stuPublicData::stuStrips{};
  }
}

template <class Block>
void SpaceData::FreeSlotRuns(Block* block) {
  MallocAlloc::deallocate(block->mid);
  MallocAlloc::deallocate(block->rest);
  block->mid = nullptr;
  block->rest = nullptr;
}

SpaceData::stuSearchPane* SpaceData::PaneFor(stuSearchSpaceUnit* node, unsigned y, unsigned x,
                                             unsigned z) {
  if (z != 0 && node->deep == nullptr) {
    void* memory = MallocAlloc::allocate(sizeof(stuSearchPane) * kDeepCells);
    node->deep = static_cast<stuSearchPane*>(memory);
    std::memset(memory, 0, sizeof(stuSearchPane) * kDeepCells);
  }
  return PaneAt(node, y, x, z);
}

void SpaceData::CalcPosAtSearchSpace(unsigned x1, unsigned y1, unsigned z1, unsigned x2,
                                     unsigned y2, unsigned z2, unsigned nx1, unsigned ny1,
                                     unsigned nz1, unsigned nx2, unsigned ny2, unsigned nz2,
                                     unsigned shift, unsigned& ys, unsigned& xs, unsigned& zs,
                                     unsigned& ye, unsigned& xe, unsigned& ze) {
  CellRange(y1, y2, ny1, ny2, shift, ys, ye);
  CellRange(x1, x2, nx1, nx2, shift, xs, xe);
  CellRange(z1, z2, nz1, nz2, shift, zs, ze);
}

void SpaceData::CalcPosAtSearchSpace(unsigned x1, unsigned y1, unsigned x2, unsigned y2,
                                     unsigned nx1, unsigned ny1, unsigned nx2, unsigned ny2,
                                     unsigned shift, unsigned& ys, unsigned& xs, unsigned& ye,
                                     unsigned& xe) {
  CellRange(y1, y2, ny1, ny2, shift, ys, ye);
  CellRange(x1, x2, nx1, nx2, shift, xs, xe);
}

// --- Insertion ---

void SpaceData::AddGraphUnit(stuGraphUnit* unit, bool isStatic) {
  if (unit == nullptr) return;
  if (isStatic) {
    AddStaticObject(unit);
    return;
  }
  if (unit->x1 == c_uiInvalid ||
      !(root.x1 < unit->x2 && unit->x1 < root.x2 && root.y1 < unit->y2 && unit->y1 < root.y2 &&
        root.z1 < unit->z2 && unit->z1 < root.z2)) {
    // An indexed unit added again with a box that is not in the space leaves it: its old
    // entries would answer queries at a place where it no longer is.
    if (unit->connection != nullptr) DelConnection(unit);
    return;
  }
  // A unit whose cells could depend on where its insertion starts waits too when it starts
  // from the root in any case; only the unit added before it decides that, so a regeneration
  // does not stop to insert all that waits for each unit on a node border.
  if (m_deferInsertion && unit->connection == nullptr &&
      (PlacedAlikeFromAnyStart(unit) ||
       (!m_deferred.empty() && StartsFromRootAfter(unit, m_deferred.back())))) {
    allVbo = -1;
    // The entry holds the root cell the unit goes into, and the units are counted by those
    // cells, so that the settling groups the root's cells in one pass over the list. It goes
    // in first: a unit whose entry could not be had is neither marked nor counted.
    const uint32_t key =
        CellKey(&root, unit->x1, unit->y1, unit->z1, unit->x2, unit->y2, unit->z2, kKeySeveral);
    m_deferred.push_back(unit, {key, unit->x1, unit->y1, unit->z1, unit->x2, unit->y2, unit->z2});
    unit->connection = WaitingMark(m_deferred.size() - 1);
    ++m_waitingInRootCell[key];
    m_waiting.store(true, std::memory_order_release);
    return;
  }
  // A unit whose cells depend on the node of the latest insertion goes in after all the
  // units added before it.
  Settle();
  // A unit indexed twice would leave entries behind that outlive it.
  if (unit->connection != nullptr) DelConnection(unit);
  Add(unit);
}

void SpaceData::DeferInsertion(bool defer) {
  m_deferInsertion = defer;
  if (defer) return;
  Settle();
  // A settling keeps the list's chunks for the units still to wait (Empty); once insertion is
  // no longer deferred, nothing waits, and clear() gives the chunks back.
  std::lock_guard<std::mutex> lock(m_settling);
  if (m_deferred.empty()) m_deferred.clear();
}

void SpaceData::Add(stuGraphUnit* unit) {
  stuSearchSpaceUnit* start = lastNode;
  if (start == nullptr || !InsideNode(unit, start)) start = &root;
  AddFrom(InsertingOf(unit), start);
}

SpaceData::stuInserting SpaceData::InsertingOf(stuGraphUnit* unit) {
  if (unit == nullptr) return {};
  return {unit, unit->x1, unit->y1, unit->z1, unit->x2, unit->y2, unit->z2, nullptr};
}

SpaceData::stuInserting SpaceData::InsertingOf(const stuPriUnit* slot) const {
  // A unit indexed before the settling has no record in it: a place left from an earlier
  // settling names another unit, or none.
  if (m_settlingRecords != nullptr && slot->waiting != 0 && slot->waiting <= m_settlingCount) {
    stuWaiting& w = m_settlingRecords[slot->waiting - 1];
    if (w.unit == slot->unit) return InsertingOf(w);
  }
  return InsertingOf(slot->unit);
}

bool SpaceData::PlacedAlikeFromAnyStart(const stuGraphUnit* unit) {
  // An insertion starts at the node of the latest insertion when the unit lies in that
  // node's box, borders included, else at the root. From the root, a unit inside a node's
  // box that does not touch the box's border descends into that node, so both starts give
  // the same cells. Only a unit that lies in the box of some possible node and touches its
  // border can end elsewhere: node boxes below the root are aligned squares of side 2^15 to
  // 2^27, and such a unit has a coordinate on a multiple of the side.
  // Most units have no coordinate on a multiple of 2^15, and need no more.
  constexpr uint32_t kLow = (uint32_t(1) << 15) - 1;
  if ((unit->x1 & kLow) != 0 && (unit->y1 & kLow) != 0 && (unit->z1 & kLow) != 0 &&
      (unit->x2 & kLow) != 0 && (unit->y2 & kLow) != 0 && (unit->z2 & kLow) != 0)
    return true;
  for (uint32_t shift = 15; shift <= 27; shift += 3) {
    const uint64_t side = uint64_t(1) << shift;
    auto inside = [side](uint32_t a, uint32_t b) { return uint64_t(b) <= (a / side + 1) * side; };
    auto border = [side](uint32_t a) { return (a & (side - 1)) == 0; };
    if (inside(unit->x1, unit->x2) && inside(unit->y1, unit->y2) && inside(unit->z1, unit->z2) &&
        (border(unit->x1) || border(unit->x2) || border(unit->y1) || border(unit->y2) ||
         border(unit->z1) || border(unit->z2)))
      return false;
  }
  return true;
}

bool SpaceData::StartsFromRootAfter(const stuGraphUnit* unit, const stuWaitingUnit& latest) {
  // An insertion leaves as the node of the latest insertion the node it started from, which
  // holds its unit, or a node it went on in: one in a cell that holds the unit, or one inside
  // a node it split off to hold the unit. Unless that is the root, it lies inside a node below
  // the root that holds the unit, and so inside the aligned square of side 2^27 (the largest
  // node box below the root) that holds the unit. A later unit starts from it only when its
  // box holds that unit: when no square of that side holds both boxes, borders included, the
  // later unit starts from the root.
  constexpr uint64_t side = uint64_t(1) << c_uiSpaceByteNum;
  auto together = [](uint32_t a1, uint32_t a2, uint32_t b1, uint32_t b2) {
    const uint32_t lo = std::min(a1, b1), hi = std::max(a2, b2);
    return uint64_t(hi) <= (lo / side + 1) * side;
  };
  return !(together(unit->x1, unit->x2, latest.x1, latest.x2) &&
           together(unit->y1, unit->y2, latest.y1, latest.y2) &&
           together(unit->z1, unit->z2, latest.z1, latest.z2));
}

void SpaceData::SettleDeferred() {
  // Whoever comes second finds the units in and nothing left to do.
  std::lock_guard<std::mutex> lock(m_settling);
  if (m_deferred.empty()) return;
  const size_t count = m_deferred.size();
  const bool grouped = count > kGroupedFrom && root.leaf == 0;
  // The root's groups follow from the counts by root cell, taken as the units were added; the
  // group of the unit added last goes last.
  uint32_t starts[kKeyLastGroup + 2];
  uint32_t lastCell = 0;
  uint32_t largest = 0;
  if (grouped) {
    lastCell = m_deferred.back().rootKey;
    starts[0] = 0;
    for (uint32_t key = 0; key <= kKeyLastGroup; ++key) {
      const uint32_t n = key == lastCell        ? 0
                         : key == kKeyLastGroup ? m_waitingInRootCell[lastCell]
                                                : m_waitingInRootCell[key];
      starts[key + 1] = starts[key] + n;
    }
    for (uint32_t key = 0; key <= kKeyLastGroup; ++key)
      if (key != kKeySeveral) largest = std::max(largest, starts[key + 1] - starts[key]);
  }
  // Every unit goes in with the box it was added with, as it would have gone in then, also
  // when its box changed while it waited: the insertion reads boxes from the records and no
  // unit before the connections are written. The arrays are written before they are read.
  // Below the root, a cell's units are grouped through a scratch array as large as the
  // largest group, no larger; the connections gather in an array of their own after the
  // insertion. All of them are taken before the list is: should memory run out, the units
  // still wait, marked and counted as they were, for the next settling.
  std::unique_ptr<stuWaiting[]> boxes(new stuWaiting[count]);
  std::unique_ptr<uintptr_t[]> connections(new uintptr_t[count]);
  std::unique_ptr<stuWaiting[]> scratch(largest > kGroupedFrom ? new stuWaiting[largest] : nullptr);
  std::unique_ptr<uint16_t[]> keys(largest > kGroupedFrom ? new uint16_t[largest] : nullptr);
  stuWaitingList units;
  units.swap(m_deferred);
  std::fill(std::begin(m_waitingInRootCell), std::end(m_waitingInRootCell), 0u);
  auto listed = [&units](size_t i) {
    const stuWaitingUnit& w = units[i];
    return stuWaiting{uint32_t(i), w.x1, w.y1, w.z1, w.x2, w.y2, w.z2, units.Unit(i), 0};
  };
  m_settlingRecords = boxes.get();
  m_settlingCount = count;
  const uint32_t last = uint32_t(count - 1);
  if (!grouped) {
    for (size_t i = 0; i < count; ++i) boxes[i] = listed(i);
    InsertGrouped(&root, boxes.get(), boxes.get() + count, nullptr, nullptr, last);
  } else {
    // The root's grouping reads the list itself, once: each entry holds its cell. The boxes
    // are written once, in the order of the root's cells.
    uint32_t next[kKeyLastGroup + 1];
    std::copy(starts, starts + kKeyLastGroup + 1, next);
    // The records go to as many places as there are groups, more than the processor follows
    // on its own: each group's line some records ahead is fetched for writing.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t key = units[i].rootKey;
      const uint32_t at = next[key == lastCell ? kKeyLastGroup : key]++;
      if (at + kAhead < count) __builtin_prefetch(&boxes[at + kAhead], 1);
      boxes[at] = listed(i);
    }
    InsertSorted(&root, boxes.get(), starts, lastCell, scratch.get(), keys.get(), last);
  }
  m_settlingRecords = nullptr;
  m_settlingCount = 0;
  // The connections go into an array in the order the units were added, and from it to the
  // units, each unit's line fetched some places ahead. The array holds 8 bytes a unit, so
  // that the writes in the order of the cells mostly find its lines in the cache.
  for (size_t i = 0; i < count; ++i) connections[boxes[i].order] = boxes[i].connection;
  boxes.reset();
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&units.Unit(i + kAhead)->connection, 1);
    stuGraphUnit* u = units.Unit(i);
    const uintptr_t connection = connections[i];
    u->connection = reinterpret_cast<void*>(connection & ~uintptr_t(1));
    u->flags = (connection & 1) != 0 ? u->flags | kFlagPublic : u->flags & ~kFlagPublic;
  }
  // While insertion is still deferred, the next units wait in the memory of these, which the
  // system has already handed over, instead of in new chunks.
  if (m_deferInsertion && m_deferred.empty()) {
    units.Empty();
    units.swap(m_deferred);
  }
  m_waiting.store(false, std::memory_order_release);
}

template <class At>
uint32_t SpaceData::SortByCell(const stuSearchSpaceUnit* node, const At& at, size_t count,
                               stuWaiting* out, uint16_t* keys, uint32_t last, uint32_t* starts) {
  auto keyOf = [node](const stuWaiting& w) {
    return CellKey(node, w.x1, w.y1, w.z1, w.x2, w.y2, w.z2, kKeySeveral);
  };
  const stuWaiting final = at(count - 1);
  const uint32_t lastCell = final.order == last ? keyOf(final) : kKeyLastGroup;
  // A stable counting sort by key.
  std::fill(starts, starts + kKeyLastGroup + 2, 0u);
  for (size_t i = 0; i < count; ++i) {
    uint32_t key = keyOf(at(i));
    if (key == lastCell) key = kKeyLastGroup;
    keys[i] = uint16_t(key);
    ++starts[key + 1];
  }
  for (uint32_t k = 1; k < kKeyLastGroup + 2; ++k) starts[k] += starts[k - 1];
  uint32_t next[kKeyLastGroup + 1];
  std::copy(starts, starts + kKeyLastGroup + 1, next);
  for (size_t i = 0; i < count; ++i) out[next[keys[i]]++] = at(i);
  return lastCell;
}

void SpaceData::InsertGrouped(stuSearchSpaceUnit* node, stuWaiting* begin, stuWaiting* end,
                              stuWaiting* scratch, uint16_t* keys, uint32_t last) {
  const size_t count = static_cast<size_t>(end - begin);
  if (count <= kGroupedFrom || node->leaf != 0) {
    for (stuWaiting* w = begin; w != end; ++w) InsertWaiting(w, node);
    return;
  }
  uint32_t starts[kKeyLastGroup + 2];
  const uint32_t lastCell = SortByCell(
      node, [begin](size_t i) { return begin[i]; }, count, scratch, keys, last, starts);
  std::copy(scratch, scratch + count, begin);
  InsertSorted(node, begin, starts, lastCell, scratch, keys, last);
}

void SpaceData::FetchCellBlock(stuSearchSpaceUnit* node, uint32_t cell) {
  if (cell >= kKeySeveral) return;
  const stuSearchPane* pane = PaneAt(node, cell / 64, cell / 8 % 8, cell % 8);
  if (pane == nullptr || pane->first == nullptr) return;
  // A private block's fields span its first cache lines; a child node's first lines.
  const char* block = reinterpret_cast<const char*>(pane->first);
  for (size_t at = 0; at < sizeof(stuPrivateData); at += 64) __builtin_prefetch(block + at, 1);
  __builtin_prefetch(block + sizeof(stuPrivateData) - 1, 1);
}

void SpaceData::FetchPublicBlocks(stuSearchSpaceUnit* node, const stuWaiting& w) {
  unsigned ys, xs, zs, ye, xe, ze;
  CellRange(w.y1, w.y2, node->y1, node->y2, node->shift, ys, ye);
  CellRange(w.x1, w.x2, node->x1, node->x2, node->shift, xs, xe);
  CellRange(w.z1, w.z2, node->z1, node->z2, node->shift, zs, ze);
  for (const stuSearchPane* pane : {PaneAt(node, ys, xs, zs), PaneAt(node, ye, xe, ze)}) {
    if (pane == nullptr || pane->publicFree == nullptr) continue;
    // The block's head, its first slots and the links a new slot changes.
    const char* block = reinterpret_cast<const char*>(pane->publicFree);
    for (size_t at = 0; at < sizeof(stuPublicData); at += 64) __builtin_prefetch(block + at, 1);
    __builtin_prefetch(block + sizeof(stuPublicData) - 1, 1);
  }
}

void SpaceData::InsertSorted(stuSearchSpaceUnit* node, stuWaiting* begin, const uint32_t* starts,
                             uint32_t lastCell, stuWaiting* scratch, uint16_t* keys,
                             uint32_t last) {
  // What goes into one cell of a node meets nothing that goes into another cell, nor the
  // units that stay in the node itself (those span several cells and take public slots),
  // so the cells may be filled one after the other as long as each cell receives its units
  // in the order they were added. The group that holds the last unit goes last, so that the
  // latest insertion ends where it would have.
  // Below the root most cells receive a few units in a settling, and their blocks lie far
  // apart: the blocks of the cells some groups ahead are fetched while a group goes in.
  uint16_t groups[kKeyLastGroup + 1];
  uint32_t groupCount = 0;
  for (uint32_t key = 0; key <= kKeyLastGroup; ++key)
    if (starts[key] != starts[key + 1]) groups[groupCount++] = uint16_t(key);
  auto cellOf = [lastCell](uint32_t key) { return key == kKeyLastGroup ? lastCell : key; };
  constexpr uint32_t kFetchAhead = 4;
  for (uint32_t g = 0; g < std::min(groupCount, kFetchAhead); ++g)
    FetchCellBlock(node, cellOf(groups[g]));
  for (uint32_t g = 0; g < groupCount; ++g) {
    if (g + kFetchAhead < groupCount) FetchCellBlock(node, cellOf(groups[g + kFetchAhead]));
    const uint32_t key = groups[g];
    stuWaiting* first = begin + starts[key];
    stuWaiting* stop = begin + starts[key + 1];
    const uint32_t cell = cellOf(key);
    if (cell == kKeySeveral) {
      // These take public slots in cells all over the node, whose blocks are fetched some
      // units ahead.
      for (stuWaiting* w = first; w != stop; ++w) {
        if (stop - w > kPublicAhead) FetchPublicBlocks(node, w[kPublicAhead]);
        InsertWaiting(w, node);
      }
      continue;
    }
    stuSearchPane* pane = PaneFor(node, cell / 64, cell / 8 % 8, cell % 8);
    // Until the cell holds a child node, its units go into its block in turn. A unit that
    // finds a free slot in the block takes it here, as its insertion from the node would:
    // it lies in the one cell, below which nothing waits.
    while (first != stop && !(pane->first != nullptr && pane->first->isNode)) {
      // The cell's first unit makes the cell's block, as the insertion would.
      stuPrivateData* block = CellBlock(pane);
      if (!HasFreeSlot(block)) {
        InsertWaiting(first++, node);
        continue;
      }
      allVbo = -1;
      lastNode = node;
      PutInFreeSlot(block, InsertingOf(*first++));
    }
    if (first != stop)
      InsertGrouped(reinterpret_cast<stuSearchSpaceUnit*>(pane->first), first, stop, scratch, keys,
                    last);
  }
}

void SpaceData::AddFrom(const stuInserting& unit, stuSearchSpaceUnit* start) {
  allVbo = -1;
  lastNode = start;
  stuDiGui pending{};
  AddData(unit, start, &pending);
  while (stuDiGui* record = pending.next) {
    pending.next = record->next;
    record->next = nullptr;
    lastNode = record->space;
    if (stuPrivateData* full = record->full) {
      for (unsigned i = 0; i < 32; ++i)
        AddData(InsertingOf(SlotAt(full, i)), record->space, &pending);
      DelPrivate(full);
    }
    AddData(record->waiting != nullptr  ? InsertingOf(*record->waiting)
            : record->unit == unit.unit ? unit
                                        : InsertingOf(record->unit),
            record->space, &pending);
    DelDiGui(record);
  }
}

SpaceData::stuSearchSpaceUnit* SpaceData::NewChildNode(const stuSearchSpaceUnit* parent,
                                                       unsigned cx, unsigned cy, unsigned cz) {
  stuSearchSpaceUnit* node = nullptr;
  NewSearchSpace(node);
  const uint32_t side = 1u << parent->shift;
  node->x1 = parent->x1 + cx * side;
  node->y1 = parent->y1 + cy * side;
  node->z1 = parent->z1 + cz * side;
  node->x2 = node->x1 + side;
  node->y2 = node->y1 + side;
  node->z2 = node->z1 + side;
  node->shift = parent->shift - 3;
  node->leaf = node->shift <= 12 ? 1 : 0;
  return node;
}

SpaceData::stuPrivateData* SpaceData::CellBlock(stuSearchPane* pane) {
  auto* block = reinterpret_cast<stuPrivateData*>(pane->first);
  if (block == nullptr) {
    NewPrivate(block);
    block->pane = pane;
    pane->first = &block->content;
  }
  return block;
}

void SpaceData::PutInFreeSlot(stuPrivateData* block, const stuInserting& in) {
  stuPriUnit* slot = TakeSlot(block);
  slot->unit = in.unit;
  slot->box = {in.x1, in.y1, in.x2, in.y2};
  slot->waiting = in.waiting != nullptr ? uint32_t(in.waiting - m_settlingRecords) + 1 : 0;
  block->mask |= 1u << slot->index;
  if (in.waiting != nullptr)
    in.waiting->connection = reinterpret_cast<uintptr_t>(slot);
  else
    in.unit->connection = slot;
}

void SpaceData::AddData(const stuInserting& in, stuSearchSpaceUnit* node, stuDiGui* pending) {
  stuGraphUnit* unit = in.unit;
  if (unit == nullptr || node == nullptr) return;
  if (in.waiting != nullptr) {
    in.waiting->connection = 0;
  } else {
    unit->connection = nullptr;
    unit->flags &= ~kFlagPublic;
  }
  unsigned ys, xs, zs, ye, xe, ze;
  CellRange(in.y1, in.y2, node->y1, node->y2, node->shift, ys, ye);
  CellRange(in.x1, in.x2, node->x1, node->x2, node->shift, xs, xe);
  CellRange(in.z1, in.z2, node->z1, node->z2, node->shift, zs, ze);
  const bool isPrivate = xs == xe && ys == ye && zs == ze && node->leaf == 0;
  for (unsigned y = ys; y <= ye; ++y) {
    for (unsigned x = xs; x <= xe; ++x) {
      for (unsigned z = zs; z <= ze; ++z) {
        stuSearchPane* pane = PaneFor(node, y, x, z);
        if (isPrivate) {
          stuPaneContent* first = pane->first;
          if (first != nullptr && first->isNode) {
            stuDiGui* record = nullptr;
            NewDiGui(record);
            record->space = reinterpret_cast<stuSearchSpaceUnit*>(first);
            record->unit = unit;
            record->waiting = in.waiting;
            record->next = pending->next;
            pending->next = record;
            continue;
          }
          stuPrivateData* block = CellBlock(pane);
          if (HasFreeSlot(block)) {
            PutInFreeSlot(block, in);
            continue;
          }
          // The 33rd unit of the cell: the cell becomes a child node that takes the
          // block's units and this one when the pending record is processed.
          stuDiGui* record = nullptr;
          NewDiGui(record);
          stuSearchSpaceUnit* child = NewChildNode(node, x, y, z);
          pane->first = &child->content;
          record->space = child;
          record->full = block;
          record->unit = unit;
          record->waiting = in.waiting;
          record->next = pending->next;
          pending->next = record;
          continue;
        }
        // Public: a slot in the first block of the cell with a free slot.
        stuPublicData* block = pane->publicFree;
        if (block == nullptr) {
          NewPublic(block);
          block->pane = pane;
          block->nextFree = nullptr;
          block->prevFree = &pane->publicFree;
          pane->publicFree = block;
          block->next = pane->publicHead;
          if (block->next != nullptr) block->next->prev = &block->next;
          block->prev = &pane->publicHead;
          pane->publicHead = block;
        }
        stuPubUnit* slot = TakeSlot(block);
        slot->unit = unit;
        slot->box = {in.x1, in.y1, in.x2, in.y2};
        const uint32_t bit = 1u << slot->index;
        block->mask |= bit;
        block->startsInColumn =
            x == xs ? block->startsInColumn | bit : block->startsInColumn & ~bit;
        block->startsInRow = y == ys ? block->startsInRow | bit : block->startsInRow & ~bit;
        if (block->strips == nullptr && node->shift >= stuPublicData::kStripsFromShift) {
          // The block's cell is of the top levels. Its earlier slots, if any, are placed in
          // every strip, which only reads them where a search might not need them.
          void* memory = MallocAlloc::allocate(sizeof(stuPublicData::stuStrips));
          block->strips = new (memory) stuPublicData::stuStrips{};
          std::fill(std::begin(block->strips->x), std::end(block->strips->x), block->mask);
          std::fill(std::begin(block->strips->y), std::end(block->strips->y), block->mask);
        }
        if (block->strips != nullptr) {
          MarkStrips(block->strips->x, bit, in.x1, in.x2, node->x1 + (x << node->shift),
                     node->shift);
          MarkStrips(block->strips->y, bit, in.y1, in.y2, node->y1 + (y << node->shift),
                     node->shift);
        }
        if (in.waiting != nullptr) {
          slot->nextConnection =
              reinterpret_cast<stuPubUnit*>(in.waiting->connection & ~uintptr_t(1));
          in.waiting->connection = reinterpret_cast<uintptr_t>(slot) | 1;
        } else {
          slot->nextConnection = static_cast<stuPubUnit*>(unit->connection);
          unit->connection = slot;
          unit->flags |= kFlagPublic;
        }
        if (!HasFreeSlot(block)) {
          // Full: the block leaves the cell's free list (it heads it).
          pane->publicFree = block->nextFree;
          if (block->nextFree != nullptr) block->nextFree->prevFree = &pane->publicFree;
          block->nextFree = nullptr;
          block->prevFree = nullptr;
        }
      }
    }
  }
}

// --- Removal ---

SpaceData::stuPrivateData* SpaceData::BlockOf(stuPriUnit* slot) {
  using Block = stuPrivateData;
  const unsigned i = unsigned(slot->index);
  if (i >= Block::kMid)
    return OwnerOfRun<std::remove_pointer_t<decltype(Block::rest)>>(slot, Block::kMid);
  if (i >= Block::kInline)
    return OwnerOfRun<std::remove_pointer_t<decltype(Block::mid)>>(slot, Block::kInline);
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(slot - i) - PriUnitToPrivateDataSize);
}

SpaceData::stuPublicData* SpaceData::BlockOf(stuPubUnit* slot) {
  using Block = stuPublicData;
  const unsigned i = unsigned(slot->index);
  if (i >= Block::kMid)
    return OwnerOfRun<std::remove_pointer_t<decltype(Block::rest)>>(slot, Block::kMid);
  if (i >= Block::kInline)
    return OwnerOfRun<std::remove_pointer_t<decltype(Block::mid)>>(slot, Block::kInline);
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(slot - i) - PubUnitToPublicDataSize);
}

void SpaceData::DelConnection(stuGraphUnit* unit) {
  // Removal frees slots and blocks that later insertions take again: the units added before
  // go in first.
  Settle();
  void* connection = unit->connection;
  if (connection == nullptr) return;
  unit->connection = nullptr;
  if ((unit->flags & kFlagPublic) == 0) {
    auto* slot = static_cast<stuPriUnit*>(connection);
    stuPrivateData* block = BlockOf(slot);
    slot->unit = nullptr;
    block->mask &= ~(1u << slot->index);
    if (block->mask == 0) {
      if (block->pane != nullptr && block->pane->first == &block->content)
        block->pane->first = nullptr;
      DelPrivate(block);
    } else {
      slot->nextFree = block->freeSlot;
      block->freeSlot = slot;
    }
    return;
  }
  auto* slot = static_cast<stuPubUnit*>(connection);
  while (slot != nullptr) {
    stuPubUnit* nextSlot = slot->nextConnection;
    slot->unit = nullptr;
    slot->nextConnection = nullptr;
    stuPublicData* block = BlockOf(slot);
    stuSearchPane* pane = block->pane;
    const uint32_t bit = 1u << slot->index;
    if (!HasFreeSlot(block)) {
      // It was full: back at the head of the cell's free list with this one free slot.
      block->mask &= ~bit;
      slot->nextFree = nullptr;
      block->freeSlot = slot;
      block->nextFree = pane->publicFree;
      if (block->nextFree != nullptr) block->nextFree->prevFree = &block->nextFree;
      block->prevFree = &pane->publicFree;
      pane->publicFree = block;
    } else {
      block->mask &= ~bit;
      if (block->mask == 0) {
        *block->prev = block->next;
        if (block->next != nullptr) block->next->prev = block->prev;
        *block->prevFree = block->nextFree;
        if (block->nextFree != nullptr) block->nextFree->prevFree = block->prevFree;
        DelPublic(block);
      } else {
        slot->nextFree = block->freeSlot;
        block->freeSlot = slot;
      }
    }
    slot = nextSlot;
  }
}

void SpaceData::DelGraphUnitPriPubConnection(stuGraphUnit* unit) {
  if (unit == nullptr || unit->isStatic) return;
  for (stuGraphUnit* u = unit; u != nullptr; u = u->prev) DelConnection(u);
  for (stuGraphUnit* u = unit->next; u != nullptr; u = u->next) DelConnection(u);
}

void SpaceData::DelPriPubConnection(stuGraphUnit* resultHead) {
  for (stuGraphUnit* u = resultHead; u != nullptr; u = u->resultNext)
    DelGraphUnitPriPubConnection(u);
}

void SpaceData::DelGrapUnitAndPriPubConnection(stuGraphUnit*& unit) {
  DelGraphUnitPriPubConnection(unit);
  DelGrapUnit(unit);
}

void SpaceData::Del(stuGraphUnit*& resultHead) {
  DelPriPubConnection(resultHead);
  // Two units of one entity may both be in the result: release each chain once.
  std::vector<stuGraphUnit*> starts;
  std::unordered_set<stuGraphUnit*> seen;
  for (stuGraphUnit* u = resultHead; u != nullptr; u = u->resultNext) {
    stuGraphUnit* start = getStart(u);
    if (seen.insert(start).second) starts.push_back(start);
  }
  for (stuGraphUnit* start : starts) DelGrapUnit(start);
  resultHead = nullptr;
}

// --- Pools ---

void SpaceData::NewPrivate(stuPrivateData*& block) {
  if (privatePool != nullptr) {
    block = privatePool;
    privatePool = block->poolNext;
    block->poolNext = nullptr;
    return;
  }
  void* memory = TakeIndexBlock(sizeof(stuPrivateData));
  block = new (memory) stuPrivateData();
  block->content.isNode = false;
  for (unsigned i = 0; i < stuPrivateData::kInline; ++i) block->slots[i].index = int32_t(i);
  block->chain = privateChain;
  privateChain = block;
}

void SpaceData::DelPrivate(stuPrivateData* block) {
  ResetSlots(block);
  block->pane = nullptr;
  block->poolNext = privatePool;
  privatePool = block;
}

void SpaceData::NewPublic(stuPublicData*& block) {
  if (publicPool != nullptr) {
    block = publicPool;
    publicPool = block->poolNext;
    block->poolNext = nullptr;
    return;
  }
  void* memory = TakeIndexBlock(sizeof(stuPublicData));
  block = new (memory) stuPublicData();
  for (unsigned i = 0; i < stuPublicData::kInline; ++i) block->slots[i].index = int32_t(i);
  block->chain = publicChain;
  publicChain = block;
}

void SpaceData::DelPublic(stuPublicData* block) {
  ResetSlots(block);
  block->next = nullptr;
  block->nextFree = nullptr;
  block->prev = nullptr;
  block->prevFree = nullptr;
  block->pane = nullptr;
  block->poolNext = publicPool;
  publicPool = block;
}

void SpaceData::NewDiGui(stuDiGui*& record) {
  if (diGuiPool != nullptr) {
    record = diGuiPool;
    diGuiPool = record->next;
    record->next = nullptr;
    return;
  }
  void* memory = MallocAlloc::allocate(sizeof(stuDiGui));
  record = new (memory) stuDiGui();
  record->chain = diGuiChain;
  diGuiChain = record;
}

void SpaceData::DelDiGui(stuDiGui* record) {
  stuDiGui* chain = record->chain;
  *record = stuDiGui{};
  record->chain = chain;
  record->next = diGuiPool;
  diGuiPool = record;
}

void SpaceData::NewDiGuiMultiThread(stuDiGui*& record) {
  void* memory = MallocAlloc::allocate(sizeof(stuDiGui));
  record = new (memory) stuDiGui();
}

void SpaceData::DelDiGuiMultiThread(stuDiGui* record) { MallocAlloc::deallocate(record); }

void SpaceData::NewSearchSpace(stuSearchSpaceUnit*& node) {
  if (root.nextFree != nullptr) {
    node = root.nextFree;
    root.nextFree = node->nextFree;
    node->nextFree = nullptr;
    return;
  }
  void* memory = MallocAlloc::allocate(sizeof(stuSearchSpaceUnit));
  node = new (memory) stuSearchSpaceUnit();
  node->content.isNode = true;
  node->chain = root.chain;
  root.chain = node;
}

// --- Reset and release ---

void SpaceData::DelAllSearchSpace() {
  for (stuSearchSpaceUnit* node = &root; node != nullptr; node = node->chain) {
    stuSearchSpaceUnit* chain = node->chain;
    std::memset(static_cast<void*>(node->panes), 0, sizeof node->panes);
    if (node->deep != nullptr) std::memset(node->deep, 0, sizeof(stuSearchPane) * kDeepCells);
    node->x1 = node->y1 = node->z1 = node->x2 = node->y2 = node->z2 = 0;
    node->shift = 0;
    node->leaf = 0;
    node->content.isNode = true;
    node->nextFree = chain;
  }
}

void SpaceData::DelAllPrivate() {
  for (stuPrivateData* block = privateChain; block != nullptr; block = block->chain) {
    block->pane = nullptr;
    ResetSlots(block);
    block->poolNext = block->chain;
  }
  privatePool = privateChain;
}

void SpaceData::DelAllPublic() {
  for (stuPublicData* block = publicChain; block != nullptr; block = block->chain) {
    stuPublicData* chain = block->chain;
    block->next = nullptr;
    block->nextFree = nullptr;
    block->prev = nullptr;
    block->prevFree = nullptr;
    ResetSlots(block);
    block->pane = nullptr;
    block->poolNext = chain;
  }
  publicPool = publicChain;
}

void SpaceData::DelAllDiGui() {
  for (stuDiGui* record = diGuiChain; record != nullptr; record = record->chain) {
    stuDiGui* chain = record->chain;
    *record = stuDiGui{};
    record->chain = chain;
    record->next = chain;
  }
  diGuiPool = diGuiChain;
}

void SpaceData::FreeAllPrivate() {
  for (stuPrivateData* block = privateChain; block != nullptr;) {
    stuPrivateData* next = block->chain;
    FreeSlotRuns(block);
    block = next;
  }
  privateChain = privatePool = nullptr;
}

void SpaceData::FreeAllPublic() {
  for (stuPublicData* block = publicChain; block != nullptr;) {
    stuPublicData* next = block->chain;
    FreeSlotRuns(block);
    MallocAlloc::deallocate(block->strips);
    block = next;
  }
  publicChain = publicPool = nullptr;
}

void* SpaceData::TakeIndexBlock(size_t size) {
  constexpr size_t kAlign = alignof(std::max_align_t);
  constexpr size_t kSlab = 64 * 1024;
  size = (size + kAlign - 1) / kAlign * kAlign;
  if (static_cast<size_t>(m_indexEnd - m_indexNext) < size) {
    m_indexSlabs.reserve(m_indexSlabs.size() + 1);
    auto* slab = static_cast<char*>(MallocAlloc::allocate(kSlab));
    m_indexSlabs.push_back(slab);
    KV_INDEX_POISON(slab, kSlab);
    m_indexNext = slab;
    m_indexEnd = slab + kSlab;
  }
  void* p = m_indexNext;
  m_indexNext += size;
  KV_INDEX_UNPOISON(p, size);
  return p;
}

void SpaceData::FreeIndexSlabs() {
  for (void* slab : m_indexSlabs) {
    KV_INDEX_UNPOISON(slab, 64 * 1024);
    MallocAlloc::deallocate(slab);
  }
  m_indexSlabs.clear();
  m_indexNext = m_indexEnd = nullptr;
}

void SpaceData::FreeAllDiGui() {
  for (stuDiGui* record = diGuiChain; record != nullptr;) {
    stuDiGui* next = record->chain;
    MallocAlloc::deallocate(record);
    record = next;
  }
  diGuiChain = diGuiPool = nullptr;
}

void SpaceData::FreeAllSearchSpace() {
  for (stuSearchSpaceUnit* node = root.chain; node != nullptr;) {
    stuSearchSpaceUnit* next = node->chain;
    MallocAlloc::deallocate(node->deep);
    MallocAlloc::deallocate(node);
    node = next;
  }
  MallocAlloc::deallocate(root.deep);
  root = stuSearchSpaceUnit{};
  root.content.isNode = true;
  lastNode = &root;
}
