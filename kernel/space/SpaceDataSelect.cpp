// Queries for selection: which entities a pick rectangle selects (crossing, window or box), a
// cursor over the selection, and the selection that a caller can interrupt at any moment.
#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_set>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/KvClip.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/SpaceBlockSource.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/SpaceDataTraverse.h"
#include "kernel/space/stuBlockReferencePropery.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

// Block references may nest at most this deep in one crossing test.
constexpr size_t kMaxBlockDepth = 64;

// The space data whose selection is running on this thread, outermost first. A block that
// refers to itself, directly or through other blocks, would otherwise start a selection on a
// store whose selection is still running: the inner one would restamp the outer one's units
// and link them twice, and the recursion would not end.
thread_local std::vector<const SpaceData*> t_selecting;

class SelectingScope {
 public:
  explicit SelectingScope(const SpaceData* space) { t_selecting.push_back(space); }
  ~SelectingScope() { t_selecting.pop_back(); }
  SelectingScope(const SelectingScope&) = delete;
  SelectingScope& operator=(const SelectingScope&) = delete;
};

bool Selecting(const SpaceData* space) {
  return std::find(t_selecting.begin(), t_selecting.end(), space) != t_selecting.end();
}

inline bool BoxOverlaps(uint32_t bx1, uint32_t by1, uint32_t bx2, uint32_t by2, double x1,
                        double y1, double x2, double y2) {
  return x1 < bx2 && x2 > bx1 && y1 < by2 && y2 > by1;
}

inline bool UnitOverlaps(const Unit* u, double x1, double y1, double x2, double y2) {
  return BoxOverlaps(u->x1, u->y1, u->x2, u->y2, x1, y1, x2, y2);
}

// The rectangle (ordered) a segment or a point is tested against.
struct Rect {
  double x1, y1, x2, y2;

  bool Crosses(double ax, double ay, double bx, double by) const {
    double ox1, oy1, ox2, oy2;
    return KvT::Clip(x1, y1, x2, y2, ax, ay, bx, by, ox1, oy1, ox2, oy2);
  }
  bool Holds(double x, double y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
  // Whether the rectangle holds the unit's box grown by `margin` on every side.
  bool HoldsGrownBox(const Unit* u, double margin) const {
    return x1 <= double(u->x1) - margin && double(u->x2) + margin <= x2 &&
           y1 <= double(u->y1) - margin && double(u->y2) + margin <= y2;
  }

  // Consecutive points of a run as an open polyline (closed when asked).
  template <class T>
  bool CrossesPolyline(const T* xs, const T* ys, uint32_t count, bool closed) const {
    if (xs == nullptr || ys == nullptr) return false;
    for (uint32_t i = 1; i < count; ++i)
      if (Crosses(double(xs[i - 1]), double(ys[i - 1]), double(xs[i]), double(ys[i]))) return true;
    return closed && count >= 2 &&
           Crosses(double(xs[count - 1]), double(ys[count - 1]), double(xs[0]), double(ys[0]));
  }
  // Points 2k and 2k + 1 of a run as separate segments.
  template <class T>
  bool CrossesPairs(const T* xs, const T* ys, uint32_t count) const {
    if (xs == nullptr || ys == nullptr) return false;
    for (uint32_t i = 0; i + 1 < count; i += 2)
      if (Crosses(double(xs[i]), double(ys[i]), double(xs[i + 1]), double(ys[i + 1]))) return true;
    return false;
  }
  template <class T>
  bool HoldsAll(const T* xs, const T* ys, uint32_t count) const {
    if (count == 0) return true;
    if (xs == nullptr || ys == nullptr) return false;
    for (uint32_t i = 0; i < count; ++i)
      if (!Holds(double(xs[i]), double(ys[i]))) return false;
    return true;
  }
};

template <class Run>
bool RunsCross(const Rect& r, const Run* run, bool pairs) {
  for (; run != nullptr; run = run->next)
    if (pairs ? r.CrossesPairs(run->x, run->y, run->count)
              : r.CrossesPolyline(run->x, run->y, run->count, false))
      return true;
  return false;
}

template <class Run>
bool RunsInside(const Rect& r, const Run* run) {
  for (; run != nullptr; run = run->next)
    if (!r.HoldsAll(run->x, run->y, run->count)) return false;
  return true;
}

// The four corners of the rectangle mapped by the matrix, and the box around them.
bool MapRect(const QyGeMatrix3d& m, double& x1, double& y1, double& x2, double& y2) {
  const QyGePoint3d corners[4] = {QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y1, 0.0),
                                  QyGePoint3d(x2, y2, 0.0), QyGePoint3d(x1, y2, 0.0)};
  double lox = INFINITY, loy = INFINITY, hix = -INFINITY, hiy = -INFINITY;
  for (QyGePoint3d p : corners) {
    p.transformBy(m);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    lox = std::min(lox, p.x);
    loy = std::min(loy, p.y);
    hix = std::max(hix, p.x);
    hiy = std::max(hiy, p.y);
  }
  x1 = lox;
  y1 = loy;
  x2 = hix;
  y2 = hiy;
  return true;
}

// Calls visit(unit) for the units of the set bits of the mask whose box overlaps the
// rectangle, in slot order; false from visit stops.
template <class Block, class Visit>
bool VisitSlots(Block* block, uint32_t mask, const Rect& r, Visit& visit) {
  return SpaceData::ForEachSlot(block, mask, [&](const auto& slot) {
    return !BoxOverlaps(slot.box.x1, slot.box.y1, slot.box.x2, slot.box.y2, r.x1, r.y1, r.x2,
                        r.y2) ||
           visit(slot.unit);
  });
}

// VisitSlots for a search that reads every unit it visits: the units of the overlapping slots
// are asked for from memory together before the first is visited. The search walks the cells,
// not the order the units were made in, so each unit read would otherwise wait for memory on
// its own.
template <class Block, class Visit>
bool VisitSlotsReading(Block* block, uint32_t mask, const Rect& r, Visit& visit) {
  Unit* units[32];
  unsigned count = 0;
  SpaceData::ForEachSlot(block, mask, [&](const auto& slot) {
    if (BoxOverlaps(slot.box.x1, slot.box.y1, slot.box.x2, slot.box.y2, r.x1, r.y1, r.x2, r.y2)) {
      __builtin_prefetch(&slot.unit->flags, 1);
      units[count++] = slot.unit;
    }
    return true;
  });
  for (unsigned i = 0; i < count; ++i)
    if (!visit(units[i])) return false;
  return true;
}

}  // namespace

// --- Selection tests of one unit ---

bool SpaceData::isNeedGetForCross(const double& x1, const double& y1, const double& x2,
                                  const double& y2, stuGraphUnit* unit) {
  if (unit == nullptr || unit->visible == 0) return false;
  const Rect r{x1, y1, x2, y2};
  void* data = unit->data;
  switch (KindOf(unit->flags)) {
    case kKindLine:
      if (unit->flags & kFlagDescending) return r.Crosses(unit->x1, unit->y2, unit->x2, unit->y1);
      return r.Crosses(unit->x1, unit->y1, unit->x2, unit->y2);
    case kKindShxText:
      return data != nullptr && RunsCross(r, static_cast<stuShxTextPropery*>(data)->first, false);
    case kKindDisperseCircle:
      return data != nullptr &&
             RunsCross(r, static_cast<stuDisperseCirclePropery*>(data)->first, false);
    case kKindDisperseArc:
      return data != nullptr &&
             RunsCross(r, static_cast<stuDisperseArcPropery*>(data)->first, false);
    case kKindLines:
      return data != nullptr && RunsCross(r, static_cast<stuLinesPropery*>(data)->first, false);
    case kKindQuarteredDisperseCircle: {
      const auto* c = static_cast<stuQuarteredDisperseCirclePropery*>(data);
      if (c == nullptr || c->dx == nullptr || c->dy == nullptr) return false;
      static constexpr double kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
      for (uint32_t i = 1; i < c->count; ++i)
        for (const auto& s : kSigns)
          if (r.Crosses(c->cx + s[0] * c->dx[i - 1], c->cy + s[1] * c->dy[i - 1],
                        c->cx + s[0] * c->dx[i], c->cy + s[1] * c->dy[i]))
            return true;
      return false;
    }
    case kKindSolidFill:
      if (data == nullptr) return false;
      for (const stuLoopData* loop = static_cast<stuSolidFillPropery*>(data)->first;
           loop != nullptr; loop = loop->next)
        if (r.CrossesPolyline(loop->x, loop->y, loop->count, false)) return true;
      return false;
    case kKindDashedLine: {
      const auto* d = static_cast<stuDashedLinePropery*>(data);
      return d != nullptr && (RunsCross(r, d->first, true) || RunsCross(r, d->firstText, false));
    }
    case kKindPatternFill:
      return data != nullptr &&
             RunsCross(r, static_cast<stuPatternFillPropery*>(data)->first, true);
    case kKindPlLineFill: {
      const auto* p = static_cast<stuPlLineFillPropery*>(data);
      return p != nullptr && r.CrossesPolyline(p->x, p->y, p->count, true);
    }
    case kKindPlArcFill: {
      const auto* p = static_cast<stuPlArcFillPropery*>(data);
      return p != nullptr && r.CrossesPolyline(p->x, p->y, p->count, true);
    }
    case kKindPlDashedLineFill: {
      const auto* p = static_cast<stuPlDashedLineFillPropery*>(data);
      if (p == nullptr) return false;
      for (const stuPlDashedLineFillProperyUnit* n = p->first; n != nullptr; n = n->next)
        if (r.CrossesPolyline(n->x, n->y, n->count, true)) return true;
      return RunsCross(r, p->shapes, false);
    }
    case kKindGraphUnitObject:
      if (data == nullptr) return false;
      // A unit the builder marked answers without its buffers being read.
      if (unit->geometryInBox != 0 && r.HoldsGrownBox(unit, c_uiGeometryMargin)) return true;
      return static_cast<KvGraphUnitBase*>(data)->IsCrossRect(&r.x1, &r.y1, &r.x2, &r.y2);
    case kKindBlockReference: {
      const auto* reference = static_cast<stuBlockReferencePropery*>(data);
      if (reference == nullptr || blockSource == nullptr || !UnitOverlaps(unit, x1, y1, x2, y2))
        return false;
      SpaceData* block = blockSource->BlockSpaceData(reference->blockRecordHandle);
      // A block whose selection is running further up refers to itself; deeper nesting than
      // any drawing needs is taken for the same.
      if (block == nullptr || Selecting(block) || t_selecting.size() >= kMaxBlockDepth)
        return false;
      QyGeMatrix3d toBlock;
      if (!reference->transform.inverse(toBlock, 0.0)) return false;
      // A rotated block turns the rectangle: the box around all four corners keeps what the
      // rectangle covers.
      double bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
      if (!MapRect(toBlock, bx1, by1, bx2, by2)) return false;
      std::set<long long> ids;
      return block->Get(bx1, by1, bx2, by2, kGetCross, ids, true);
    }
    default:
      return false;
  }
}

bool SpaceData::isNeedGetForWindow(const double& x1, const double& y1, const double& x2,
                                   const double& y2, stuGraphUnit* unit) {
  if (unit == nullptr || unit->visible == 0 || KindOf(unit->flags) == kKindFree) return false;
  const Rect r{x1, y1, x2, y2};
  void* data = unit->data;
  switch (KindOf(unit->flags)) {
    case kKindLine:
    case kKindGraphUnitObject:
      return r.Holds(unit->x1, unit->y1) && r.Holds(unit->x2, unit->y2);
    case kKindShxText:
      return data == nullptr || RunsInside(r, static_cast<stuShxTextPropery*>(data)->first);
    case kKindDisperseCircle:
      return data == nullptr || RunsInside(r, static_cast<stuDisperseCirclePropery*>(data)->first);
    case kKindDisperseArc:
      return data == nullptr || RunsInside(r, static_cast<stuDisperseArcPropery*>(data)->first);
    case kKindLines:
      return data == nullptr || RunsInside(r, static_cast<stuLinesPropery*>(data)->first);
    case kKindPatternFill:
      return data == nullptr || RunsInside(r, static_cast<stuPatternFillPropery*>(data)->first);
    case kKindSolidFill:
      if (data == nullptr) return true;
      for (const stuLoopData* loop = static_cast<stuSolidFillPropery*>(data)->first;
           loop != nullptr; loop = loop->next)
        if (!r.HoldsAll(loop->x, loop->y, loop->count)) return false;
      return true;
    case kKindDashedLine: {
      const auto* d = static_cast<stuDashedLinePropery*>(data);
      return d == nullptr || (RunsInside(r, d->first) && RunsInside(r, d->firstText));
    }
    case kKindPlDashedLineFill: {
      const auto* p = static_cast<stuPlDashedLineFillPropery*>(data);
      if (p == nullptr) return true;
      for (const stuPlDashedLineFillProperyUnit* n = p->first; n != nullptr; n = n->next)
        if (!r.HoldsAll(n->x, n->y, n->count)) return false;
      return RunsInside(r, p->shapes);
    }
    case kKindPlLineFill: {
      const auto* p = static_cast<stuPlLineFillPropery*>(data);
      return p == nullptr || r.HoldsAll(p->x, p->y, p->count);
    }
    case kKindPlArcFill: {
      const auto* p = static_cast<stuPlArcFillPropery*>(data);
      return p == nullptr || r.HoldsAll(p->x, p->y, p->count);
    }
    default:
      return true;
  }
}

template <class Mark>
bool SpaceData::SelectUnit(double x1, double y1, double x2, double y2, stuGraphUnit* unit,
                           GetFlag flag, Mark&& mark) {
  if ((unit->flags & kDisplayOrderMask) == 0 || !UnitOverlaps(unit, x1, y1, x2, y2)) return false;
  stuGraphUnit* start = getStart(unit);
  switch (flag) {
    case kGetBox:
      for (stuGraphUnit* u = start; u != nullptr; u = u->next) mark(u);
      return true;
    case kGetWindow: {
      bool inside = true;
      for (stuGraphUnit* u = start; u != nullptr; u = u->next) {
        mark(u);
        if (inside) inside = isNeedGetForWindow(x1, y1, x2, y2, u);
      }
      return inside;
    }
    case kGetCross:
      if (!isNeedGetForCross(x1, y1, x2, y2, unit)) return false;
      for (stuGraphUnit* u = start; u != nullptr; u = u->next) mark(u);
      return true;
    default:
      return false;
  }
}

bool SpaceData::IsNeedGet(double x1, double y1, double x2, double y2, stuGraphUnit* unit,
                          GetFlag flag) {
  if (unit == nullptr) return false;
  Stamp(unit);
  return SelectUnit(x1, y1, x2, y2, unit, flag, [this](stuGraphUnit* u) { Stamp(u); });
}

bool SpaceData::IsNeedGetMultiThread(double x1, double y1, double x2, double y2, stuGraphUnit* unit,
                                     GetFlag flag, std::set<stuGraphUnit*>& visited) {
  if (unit == nullptr) return false;
  visited.insert(unit);
  return SelectUnit(x1, y1, x2, y2, unit, flag, [&visited](stuGraphUnit* u) { visited.insert(u); });
}

// --- Selection ---

bool SpaceData::Select(double x1, double y1, double x2, double y2, stuGraphUnit*& chain,
                       GetFlag flag, bool first, const std::unordered_set<stuGraphUnit*>* chained,
                       std::vector<stuGraphUnit*>* list, std::vector<int64_t>* ids) {
  Settle();
  ProcRegionCoord(x1, y1, x2, y2);
  if (!RectIsCrossOrWithinSpace(x1, y1, x2, y2)) return false;
  SelectingScope scope(this);
  IncreaseRetFlagCount();
  const Rect r{x1, y1, x2, y2};
  bool found = false;
  auto visit = [&](stuGraphUnit* u) {
    if ((u->flags & kStampMask) == retFlagCount) return true;
    if (IsNeedGet(x1, y1, x2, y2, u, flag) && (chained == nullptr || chained->count(u) == 0)) {
      if (ids != nullptr) {
        ids->push_back(u->id);
      } else if (list != nullptr) {
        list->push_back(u);
      } else {
        u->resultNext = chain;
        chain = u;
      }
      found = true;
    }
    return true;
  };

  // Without `first` nothing ends the search early, and it goes as the display queries go: the
  // blocks and slots of a node fetched ahead, a unit spanning several cells read only in the
  // first of them that the rectangle reaches, and the units found fetched in groups before
  // they are tested. The units are tested in the same order as cell by cell below.
  if (!first) {
    Traverse<true>(x1, y1, 0.0, x2, y2, 0.0, false, SpaceTraversal::Inside2d(x1, y1, x2, y2),
                   visit);
    return found || chain != nullptr;
  }
  stuDiGui* current = nullptr;
  NewDiGui(current);
  current->space = &root;
  current->next = nullptr;
  bool stop = false;
  while (current != nullptr) {
    stuSearchSpaceUnit* node = current->space;
    unsigned ys, xs, ye, xe;
    CalcPosAtSearchSpace(x1, y1, x2, y2, node->x1, node->y1, node->x2, node->y2, node->shift, ys,
                         xs, ye, xe);
    // A plan rectangle reaches every depth: the cells of depth 1 to 7 follow each cell of
    // depth 0, where the node has taken them.
    const unsigned depths = node->deep != nullptr ? 8 : 1;
    for (unsigned y = ys; y <= ye && !stop; ++y) {
      for (unsigned x = xs; x <= xe && !stop; ++x) {
        for (unsigned z = 0; z < depths && !stop; ++z) {
          stuSearchPane& pane = *PaneAt(node, y, x, z);
          for (stuPublicData* b = pane.publicHead; b != nullptr; b = b->next)
            VisitSlotsReading(b, b->mask, r, visit);
          if (pane.first != nullptr) {
            if (pane.first->isNode) {
              stuDiGui* child = nullptr;
              NewDiGui(child);
              child->space = reinterpret_cast<stuSearchSpaceUnit*>(pane.first);
              child->next = current->next;
              current->next = child;
            } else {
              auto* b = reinterpret_cast<stuPrivateData*>(pane.first);
              VisitSlotsReading(b, b->mask, r, visit);
            }
          }
          // With `first`, the cell of the first find is finished and the search ends.
          stop = first && found;
        }
      }
    }
    stuDiGui* next = current->next;
    DelDiGui(current);
    current = next;
    if (stop) {
      while (current != nullptr) {
        next = current->next;
        DelDiGui(current);
        current = next;
      }
    }
  }
  return found || chain != nullptr;
}

bool SpaceData::Get(double x1, double y1, double x2, double y2, stuGraphUnit*& chain, GetFlag flag,
                    bool first) {
  if (chain == nullptr) return Select(x1, y1, x2, y2, chain, flag, first, nullptr);
  // Units of the chain passed in keep their place: linking one of them again would make the
  // chain run in a circle.
  std::unordered_set<stuGraphUnit*> chained;
  for (stuGraphUnit* u = chain; u != nullptr; u = u->resultNext)
    if (!chained.insert(u).second) break;
  return Select(x1, y1, x2, y2, chain, flag, first, &chained);
}

bool SpaceData::Get(double x1, double y1, double x2, double y2, GetFlag flag,
                    std::vector<stuGraphUnit*>& units) {
  stuGraphUnit* chain = nullptr;
  return Select(x1, y1, x2, y2, chain, flag, false, nullptr, &units);
}

bool SpaceData::GetIds(double x1, double y1, double x2, double y2, GetFlag flag,
                       std::vector<int64_t>& ids) {
  stuGraphUnit* chain = nullptr;
  return Select(x1, y1, x2, y2, chain, flag, false, nullptr, nullptr, &ids);
}

SpaceDataForGet* SpaceData::Get(double x1, double y1, double x2, double y2, GetFlag flag,
                                bool first) {
  stuGraphUnit* chain = nullptr;
  if (!Get(x1, y1, x2, y2, chain, flag, first)) return nullptr;
  return new SpaceDataForGet(this, chain);
}

bool SpaceData::Get(double x1, double y1, double x2, double y2, GetFlag flag,
                    std::set<long long>& ids, bool first) {
  ids.clear();
  SpaceDataForGet* cursor = Get(x1, y1, x2, y2, flag, first);
  if (cursor == nullptr) return false;
  for (stuGraphUnit* u = cursor->Data(); u != nullptr; u = u->resultNext) ids.insert(u->id);
  delete cursor;
  return !ids.empty();
}

bool SpaceData::GetSubEntity(double x1, double y1, double x2, double y2, GetFlag flag,
                             std::vector<stuGraphUnit*>& units) {
  // The entities the rectangle reaches at all; each is then judged sub-entity by sub-entity.
  std::vector<stuGraphUnit*> entities;
  stuGraphUnit* chain = nullptr;
  if (!Select(x1, y1, x2, y2, chain, kGetBox, false, nullptr, &entities)) return false;
  ProcRegionCoord(x1, y1, x2, y2);
  struct Group {
    stuGraphUnit* first;
    bool taken;  // window: no unit outside so far
    bool shown;
  };
  std::vector<Group> groups;
  std::map<std::pair<uint32_t, int64_t>, size_t> groupOf;
  const size_t before = units.size();
  for (stuGraphUnit* found : entities) {
    groups.clear();
    groupOf.clear();
    for (stuGraphUnit* u = getStart(found); u != nullptr; u = u->next) {
      if (u->subEntity == 0) continue;
      // The units of one sub-entity are made one after the other.
      size_t g = groups.size();
      if (g != 0 && SameSubEntity(groups.back().first, u)) {
        g = groups.size() - 1;
      } else {
        const auto [it, added] =
            groupOf.emplace(std::pair(u->subEntity, u->subEntityOf), groups.size());
        if (added) groups.push_back({u, flag == kGetWindow, false});
        g = it->second;
      }
      Group& group = groups[g];
      const bool shown = (u->flags & kDisplayOrderMask) != 0;
      group.shown = group.shown || shown;
      switch (flag) {
        case kGetCross:
          if (!group.taken && shown && UnitOverlaps(u, x1, y1, x2, y2))
            group.taken = isNeedGetForCross(x1, y1, x2, y2, u);
          break;
        case kGetWindow:
          if (group.taken) group.taken = isNeedGetForWindow(x1, y1, x2, y2, u);
          break;
        default:
          if (shown && UnitOverlaps(u, x1, y1, x2, y2)) group.taken = true;
          break;
      }
    }
    for (const Group& group : groups)
      if (group.taken && group.shown) units.push_back(group.first);
  }
  return units.size() > before;
}

// --- Interruptible selection ---

bool SpaceData::GetForFastExitWhenMessageHelp(double x1, double y1, double x2, double y2,
                                              GetFlag flag, const std::function<bool()>& exitNow,
                                              const std::function<void(long long)>& found,
                                              std::set<stuGraphUnit*>& visited,
                                              stuDiGui*& pending) {
  Settle();
  ProcRegionCoord(x1, y1, x2, y2);
  if (!RectIsCrossOrWithinSpace(x1, y1, x2, y2)) return false;
  auto stopNow = [&exitNow]() { return exitNow && exitNow(); };
  if (stopNow()) return false;
  const Rect r{x1, y1, x2, y2};
  // Looks at one unit; false when the caller asks to stop.
  auto look = [&](stuGraphUnit* u) {
    if (visited.count(u) == 0 && IsNeedGetMultiThread(x1, y1, x2, y2, u, flag, visited) && found)
      found(u->id);
    return !stopNow();
  };

  NewDiGuiMultiThread(pending);
  pending->space = &root;
  pending->next = nullptr;
  while (pending != nullptr) {
    if (stopNow()) return false;
    stuDiGui* current = pending;
    stuSearchSpaceUnit* node = current->space;
    unsigned ys, xs, ye, xe;
    CalcPosAtSearchSpace(x1, y1, x2, y2, node->x1, node->y1, node->x2, node->y2, node->shift, ys,
                         xs, ye, xe);
    // Every depth, as in Select.
    const unsigned depths = node->deep != nullptr ? 8 : 1;
    for (unsigned y = ys; y <= ye; ++y) {
      for (unsigned x = xs; x <= xe; ++x) {
        for (unsigned z = 0; z < depths; ++z) {
          stuSearchPane& pane = *PaneAt(node, y, x, z);
          for (stuPublicData* b = pane.publicHead; b != nullptr; b = b->next) {
            if (!VisitSlots(b, b->mask, r, look) || stopNow()) return false;
          }
          if (pane.first != nullptr) {
            if (pane.first->isNode) {
              stuDiGui* child = nullptr;
              NewDiGuiMultiThread(child);
              child->space = reinterpret_cast<stuSearchSpaceUnit*>(pane.first);
              child->next = current->next;
              current->next = child;
            } else {
              auto* b = reinterpret_cast<stuPrivateData*>(pane.first);
              if (!VisitSlots(b, b->mask, r, look)) return false;
            }
          }
          if (stopNow()) return false;
        }
      }
      if (stopNow()) return false;
    }
    pending = current->next;
    DelDiGuiMultiThread(current);
  }
  return true;
}

bool SpaceData::GetForFastExitWhenMessage(double x1, double y1, double x2, double y2, GetFlag flag,
                                          const std::function<bool()>& exitNow,
                                          const std::function<void(long long)>& found,
                                          std::set<stuGraphUnit*>& visited) {
  stuDiGui* pending = nullptr;
  const bool done =
      GetForFastExitWhenMessageHelp(x1, y1, x2, y2, flag, exitNow, found, visited, pending);
  while (pending != nullptr) {
    stuDiGui* next = pending->next;
    DelDiGuiMultiThread(pending);
    pending = next;
  }
  return done;
}

bool SpaceData::GetForFastExitWhenMessage(double x1, double y1, double x2, double y2, GetFlag flag,
                                          double aperture, const std::function<bool()>& exitNow,
                                          const std::function<void(long long)>& found) {
  if (!KvT::IsZero(aperture, KvBase::kDblEpsilon)) return false;
  std::set<stuGraphUnit*> visited;
  return GetForFastExitWhenMessage(x1, y1, x2, y2, flag, exitNow, found, visited);
}

// --- Cursor ---

SpaceDataForGet::SpaceDataForGet(SpaceData* spaceData, SpaceData::stuGraphUnit* first)
    : head(first), space(spaceData) {}

SpaceDataForGet::~SpaceDataForGet() = default;

SpaceData::stuGraphUnit* SpaceDataForGet::Get(double x1, double y1, double x2, double y2,
                                              SpaceData::GetFlag flag, bool reset) {
  if (space == nullptr) return head;
  if (reset) head = nullptr;
  space->Get(x1, y1, x2, y2, head, flag, false);
  return head;
}
