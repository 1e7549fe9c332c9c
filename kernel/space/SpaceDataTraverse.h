#pragma once
// The search over the cells that a query rectangle touches, shared by the display queries and
// the selection: what it fetches ahead, and which slots of a cell it reads.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernel/space/SpaceData.h"

namespace SpaceTraversal {

using Unit = SpaceData::stuGraphUnit;

// Units found by a search, handed on to visit(unit) in groups and in the order found: each is
// fetched when it is found and used only when its group is full, so that the memory of a whole
// group is on its way at once instead of one unit after the other. `kWholeUnit`: the visit
// also reads the unit's first line (its box and visibility), as a selection test does.
template <class Visit, bool kWholeUnit>
class UnitBatch {
 public:
  explicit UnitBatch(Visit& visit) : m_visit(visit) {}
  // False when visit asked to stop.
  bool Add(Unit* unit) {
    // The flags and the result link of a block unit share a cache line.
    __builtin_prefetch(&unit->flags, 1);
    if constexpr (kWholeUnit) __builtin_prefetch(&unit->visible);
    m_units[m_count++] = unit;
    return m_count < kSize || Flush();
  }
  bool Flush() {
    const int n = m_count;
    m_count = 0;
    for (int i = 0; i < n; ++i)
      if (!m_visit(m_units[i])) return false;
    return true;
  }

 private:
  static constexpr int kSize = 64;
  Visit& m_visit;
  Unit* m_units[kSize];
  int m_count = 0;
};

// The units of the set bits of `mask`, in slot order, whose box passes `filter`.
template <class Block, class Filter, class Batch>
bool VisitSlots(Block* block, uint32_t mask, Filter& filter, Batch& batch) {
  return SpaceData::ForEachSlot(
      block, mask, [&](const auto& slot) { return !filter(slot.box) || batch.Add(slot.unit); });
}

// Fetches the memory of the slots of the set bits of `mask` (the unit pointer and the box of
// each): the block holds the first ones, its runs the others.
template <class Slot>
inline void FetchSlot(const Slot& slot) {
  __builtin_prefetch(&slot.unit);
  __builtin_prefetch(&slot.box.y2);
}
template <class Block>
void FetchSlots(const Block* block, uint32_t mask) {
  constexpr unsigned a = Block::kInline, m = Block::kMid;
  for (uint32_t part = mask & ((1u << a) - 1); part != 0; part &= part - 1)
    FetchSlot(block->slots[std::countr_zero(part)]);
  for (uint32_t part = (mask >> a) & ((1u << (m - a)) - 1); part != 0; part &= part - 1)
    FetchSlot(block->mid->slots[std::countr_zero(part)]);
  for (uint32_t part = mask >> m; part != 0; part &= part - 1)
    FetchSlot(block->rest->slots[std::countr_zero(part)]);
}

// Fetches the bytes [from, to).
inline void FetchRange(const void* from, const void* to) {
  for (const char* p = static_cast<const char*>(from); p < to; p += 64) __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(to) - 1);
}

// The strips of a cell (from `lo`, 2^shift wide) that [a, b] touches, borders included.
inline void StripRange(double a, double b, unsigned lo, unsigned shift, unsigned& first,
                       unsigned& last) {
  constexpr double kLast = SpaceData::stuPublicData::stuStrips::kCount - 1;
  const double width = static_cast<double>(1u << (shift - 3));
  const double from = (a - lo) / width, to = (b - lo) / width;
  // Written so that a bound without a number gives every strip.
  first = from > 0.0 ? static_cast<unsigned>(std::min(std::ceil(from) - 1.0, kLast)) : 0u;
  last = to < kLast ? (to > 0.0 ? static_cast<unsigned>(std::floor(to)) : 0u) : 7u;
}

// What a search brings to one cell of a node: whether it came into the cell from a cell of the
// same node on the left (below), and the strips of the cell that its rectangle touches, worked
// out when a block of the cell first has strips.
class CellVisit {
 public:
  CellVisit(const SpaceData::stuSearchSpaceUnit* node, unsigned x, unsigned y, unsigned xs,
            unsigned ys, bool planSearch, const double (&rect)[4])
      : m_node(node), m_x(x), m_y(y), m_rect(rect) {
    m_fromLeft = planSearch && x > xs;
    m_fromBelow = planSearch && y > ys;
  }

  // The slots of a public block that the search may take here; the others need not be read.
  // Where the search came from the left (below), units that start in an earlier column (row)
  // were taken there: a plan search takes a unit in the first of its cells that it visits, so
  // every slot left is one whose unit is taken in this cell. A unit none of whose strips meets
  // the rectangle's misses the rectangle in this cell, and if it met it elsewhere, the border
  // strip it shares with the rectangle would be marked.
  uint32_t Slots(const SpaceData::stuPublicData* b) {
    uint32_t taken = b->mask;
    if (m_fromLeft) taken &= b->startsInColumn;
    if (m_fromBelow) taken &= b->startsInRow;
    if (taken == 0 || b->strips == nullptr) return taken;
    if (!m_stripsKnown) {
      const unsigned shift = m_node->shift;
      StripRange(m_rect[0], m_rect[2], m_node->x1 + (m_x << shift), shift, m_xFirst, m_xLast);
      StripRange(m_rect[1], m_rect[3], m_node->y1 + (m_y << shift), shift, m_yFirst, m_yLast);
      m_stripsKnown = true;
    }
    if (m_xFirst != 0 || m_xLast != 7) taken &= Union(b->strips->x, m_xFirst, m_xLast);
    if (m_yFirst != 0 || m_yLast != 7) taken &= Union(b->strips->y, m_yFirst, m_yLast);
    return taken;
  }

 private:
  static uint32_t Union(const uint32_t* strips, uint32_t first, uint32_t last) {
    uint32_t bits = 0;
    for (uint32_t k = first; k <= last; ++k) bits |= strips[k];
    return bits;
  }

  const SpaceData::stuSearchSpaceUnit* m_node;
  unsigned m_x, m_y;
  const double (&m_rect)[4];
  bool m_fromLeft, m_fromBelow;
  bool m_stripsKnown = false;
  unsigned m_xFirst = 0, m_xLast = 7, m_yFirst = 0, m_yLast = 7;
};

// Strict overlap of a unit's box with a query rectangle, on whole numbers: a box corner is a
// whole number, so x1 < box.x2 holds exactly when floor(x1) < box.x2, and box.x1 < x2 exactly
// when box.x1 < ceil(x2). The bounds are clamped to a range beyond every 32-bit corner.
class Inside2d {
 public:
  Inside2d(double x1, double y1, double x2, double y2)
      : m_x1(Below(x1)), m_y1(Below(y1)), m_x2(Above(x2)), m_y2(Above(y2)) {}
  bool operator()(const SpaceData::stuSlotBox& b) const {
    return m_x1 < int64_t(b.x2) && int64_t(b.x1) < m_x2 && m_y1 < int64_t(b.y2) &&
           int64_t(b.y1) < m_y2;
  }

 private:
  static constexpr double kLow = -1.0, kHigh = 4294967296.0;
  // A bound without a number takes nothing, as a comparison with it would not.
  static int64_t Below(double v) {
    const double f = std::floor(v);
    return int64_t(f < kHigh ? std::max(f, kLow) : kHigh);
  }
  static int64_t Above(double v) {
    const double c = std::ceil(v);
    return int64_t(c > kLow ? std::min(c, kHigh) : kLow);
  }
  int64_t m_x1, m_y1, m_x2, m_y2;
};

}  // namespace SpaceTraversal

template <bool kWholeUnit, class Filter, class Visit>
bool SpaceData::Traverse(double x1, double y1, double z1, double x2, double y2, double z2,
                         bool use3d, Filter&& filter, Visit&& visit) {
  using namespace SpaceTraversal;
  Settle();
  stuDiGui* current = nullptr;
  NewDiGui(current);
  current->space = &root;
  UnitBatch<std::remove_reference_t<Visit>, kWholeUnit> batch(visit);
  const double rect[4] = {x1, y1, x2, y2};
  bool finished = true;
  while (current != nullptr) {
    stuSearchSpaceUnit* node = current->space;
    unsigned ys, xs, zs = 0, ye, xe, ze = 0;
    if (use3d) {
      CalcPosAtSearchSpace(x1, y1, z1, x2, y2, z2, node->x1, node->y1, node->z1, node->x2, node->y2,
                           node->z2, node->shift, ys, xs, zs, ye, xe, ze);
    } else {
      CalcPosAtSearchSpace(x1, y1, x2, y2, node->x1, node->y1, node->x2, node->y2, node->shift, ys,
                           xs, ye, xe);
      // A plan rectangle reaches every depth: the cells of depth 1 to 7 follow each cell of
      // depth 0, where the node has taken them (a plan drawing's nodes never do).
      ze = node->deep != nullptr ? 7 : 0;
    }
    // The blocks of all cells in range are fetched ahead, so that their memory arrives
    // together rather than cell after cell.
    for (unsigned y = ys; y <= ye; ++y) {
      for (unsigned x = xs; x <= xe; ++x) {
        for (unsigned z = zs; z <= ze; ++z) {
          const stuSearchPane* pane = PaneAt(node, y, x, z);
          if (pane == nullptr) continue;
          // A block's first two lines hold what the search reads of it and its first slots.
          if (pane->first != nullptr)
            FetchRange(pane->first, reinterpret_cast<const char*>(pane->first) +
                                        offsetof(stuPrivateData, slots[2]));
          if (pane->publicHead != nullptr) FetchRange(pane->publicHead, &pane->publicHead->chain);
        }
      }
    }
    // Then, from the blocks, the slots that the search reads, and the cells of child nodes in
    // range, so that the next node's cells are there when its turn comes.
    for (unsigned y = ys; y <= ye; ++y) {
      for (unsigned x = xs; x <= xe; ++x) {
        for (unsigned z = zs; z <= ze; ++z) {
          const stuSearchPane* pane = PaneAt(node, y, x, z);
          if (pane == nullptr) continue;
          if (pane->first != nullptr && !pane->first->isNode) {
            const auto* b = reinterpret_cast<const stuPrivateData*>(pane->first);
            FetchSlots(b, b->mask);
          } else if (pane->first != nullptr) {
            const auto* child = reinterpret_cast<const stuSearchSpaceUnit*>(pane->first);
            const unsigned shift = node->shift, side = 1u << shift;
            const unsigned cx = node->x1 + x * side, cy = node->y1 + y * side;
            unsigned cys, cxs, cye, cxe;
            CalcPosAtSearchSpace(x1, y1, x2, y2, cx, cy, cx + side, cy + side, shift - 3, cys, cxs,
                                 cye, cxe);
            for (unsigned r = cys; r <= cye; ++r)
              FetchRange(&child->panes[r * 8 + cxs], &child->panes[r * 8 + cxe + 1]);
          }
          if (stuPublicData* b = pane->publicHead) {
            CellVisit here(node, x, y, xs, ys, !use3d, rect);
            if (b->next != nullptr) __builtin_prefetch(b->next);
            FetchSlots(b, here.Slots(b));
          }
        }
      }
    }
    for (unsigned y = ys; y <= ye && finished; ++y) {
      for (unsigned x = xs; x <= xe && finished; ++x) {
        for (unsigned z = zs; z <= ze && finished; ++z) {
          stuSearchPane* cell = PaneAt(node, y, x, z);
          if (cell == nullptr) continue;
          stuSearchPane& pane = *cell;
          // A public unit is listed in every cell of this node that it touches; in a plan
          // search the slots that Slots leaves are those of the units taken here, the others
          // are passed over without being read.
          CellVisit here(node, x, y, xs, ys, !use3d, rect);
          for (stuPublicData* b = pane.publicHead; b != nullptr && finished; b = b->next) {
            if (b->next != nullptr) __builtin_prefetch(b->next);
            const uint32_t taken = here.Slots(b);
            if (taken != 0) finished = VisitSlots(b, taken, filter, batch);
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
            finished = VisitSlots(b, b->mask, filter, batch);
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
  return finished && batch.Flush();
}
