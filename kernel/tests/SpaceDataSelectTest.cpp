// Selection queries: crossing, window and box tests, the cursor, and the interruptible search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

// 0x20000 is 2 << 16, so the display order sits in the flags above the kind, which the block tests
// OR in with << 8.
constexpr int kShown = 0x20000;  // display order 2: selectable

// Builds a T in pool memory by placement new. The braces value-initialise it, so a helper sets
// just the fields it needs. The raw pointer is not freed in this file.
template <class T>
T* PoolNew() {
  return new (MemPoolAlloc::allocate(sizeof(T))) T{};
}

// Copies the values into raw pool memory without constructing elements first, so T has to be a
// plain type such as the int32_t used below.
template <class T>
T* PoolArray(std::initializer_list<T> values) {
  T* p = static_cast<T*>(MemPoolAlloc::allocate(sizeof(T) * values.size()));
  std::copy(values.begin(), values.end(), p);
  return p;
}

// A store of units made the way the builders make them.
class Store {
 public:
  // The table is passed by the tests that use block references; the others leave it null.
  explicit Store(KvDispalyTable* table = nullptr) : space(false, table) {}

  // A unit of the box; chained behind `prev`.
  Unit* Box(double x1, double y1, double x2, double y2, int64_t id, Unit* prev = nullptr,
            int flags = kShown) {
    // BulidGraphUnit hands the unit back through this reference. Box does not add it to the space:
    // the caller first gives it a kind and geometry and then calls AddGraphUnit, the order kept by
    // Line, Lines, Outline and the block tests.
    Unit* u = nullptr;
    EXPECT_TRUE(space.BulidGraphUnit(0, u, x1, y1, x2, y2, id, true, prev, true, flags));
    u->visible = 1;
    return u;
  }
  Unit* Line(double x1, double y1, double x2, double y2, int64_t id, Unit* prev = nullptr,
             int flags = kShown) {
    Unit* u = Box(x1, y1, x2, y2, id, prev, flags);
    SpaceData::BulidLine(u, nullptr);
    space.AddGraphUnit(u, false);
    return u;
  }
  // An open polyline of logic points.
  Unit* Lines(std::initializer_list<std::pair<uint32_t, uint32_t>> points, int64_t id,
              Unit* prev = nullptr) {
    // The bounds start inverted, so the first point replaces all four. The points (1000, 1000),
    // (2000, 1000), (2000, 2000) end as the box 1000, 1000 to 2000, 2000.
    uint32_t x1 = UINT32_MAX, y1 = UINT32_MAX, x2 = 0, y2 = 0;
    std::vector<uint32_t> xs, ys;
    for (auto [x, y] : points) {
      xs.push_back(x);
      ys.push_back(y);
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
    Unit* u = Box(x1, y1, x2, y2, id, prev);
    auto* run = PoolNew<SpaceData::stuDashedLineProperyUnit>();
    run->count = uint32_t(xs.size());
    // x and y are separate arrays of count elements, 4 bytes for each uint32_t.
    run->x = static_cast<uint32_t*>(MemPoolAlloc::allocate(4 * xs.size()));
    run->y = static_cast<uint32_t*>(MemPoolAlloc::allocate(4 * ys.size()));
    std::copy(xs.begin(), xs.end(), run->x);
    std::copy(ys.begin(), ys.end(), run->y);
    auto* prop = PoolNew<SpaceData::stuLinesPropery>();
    prop->first = run;
    SpaceData::BulidLines(u, nullptr, prop);
    space.AddGraphUnit(u, false);
    return u;
  }
  // A wide segment's outline.
  Unit* Outline(std::initializer_list<int32_t> xs, std::initializer_list<int32_t> ys, int64_t id) {
    // The unit's box is taken from the outline's extremes: xs {5000, 6000, 6000} and ys {1000,
    // 1000, 2000} give 5000, 1000 to 6000, 2000. Both lists must be non-empty and of equal length,
    // as count comes from xs alone.
    Unit* u =
        Box(*std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
            *std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end()), id);
    auto* prop = PoolNew<SpaceData::stuPlLineFillPropery>();
    prop->count = uint32_t(xs.size());
    prop->x = PoolArray(xs);
    prop->y = PoolArray(ys);
    SpaceData::BulidPlLineFill(u, nullptr, prop);
    space.AddGraphUnit(u, false);
    return u;
  }

  // Returns entity ids, not units. The set merges the units of one entity and hides repeats, so
  // tests that care about duplicates walk the chain or the list instead.
  std::set<long long> Ids(double x1, double y1, double x2, double y2, SpaceData::GetFlag flag,
                          bool first = false) {
    std::set<long long> ids;
    space.Get(x1, y1, x2, y2, flag, ids, first);
    return ids;
  }

  SpaceData space;
};

using Ids = std::set<long long>;

TEST(SpaceDataSelect, CrossingFollowsTheDrawnLineNotItsBox) {
  Store s;
  s.Line(1000, 1000, 2000, 2000, 1);
  s.Line(1000, 2000, 2000, 1000, 2);  // drawn from top left to bottom right
  EXPECT_EQ(s.Ids(1400, 1000, 1600, 1200, SpaceData::kGetCross), Ids{});
  EXPECT_EQ(s.Ids(1400, 1400, 1600, 1600, SpaceData::kGetCross), (Ids{1, 2}));
  EXPECT_EQ(s.Ids(1000, 1800, 1200, 2000, SpaceData::kGetCross), Ids{2});
  // Corners in any order.
  EXPECT_EQ(s.Ids(1200, 2000, 1000, 1800, SpaceData::kGetCross), Ids{2});
  // The box test takes both.
  EXPECT_EQ(s.Ids(1400, 1000, 1600, 1200, SpaceData::kGetBox), (Ids{1, 2}));
}

TEST(SpaceDataSelect, BoxTestsAreStrict) {
  Store s;
  s.Line(1000, 1000, 2000, 2000, 1);
  // Touching the box's corner or side is not enough.
  EXPECT_EQ(s.Ids(2000, 2000, 3000, 3000, SpaceData::kGetBox), Ids{});
  // The rectangle's left side at x = 2000 meets the line's end point, yet the crossing query finds
  // nothing either.
  EXPECT_EQ(s.Ids(2000, 1000, 3000, 3000, SpaceData::kGetCross), Ids{});
  // An overlap of one unit, from 1999 to 2000, is enough.
  EXPECT_EQ(s.Ids(1999, 1999, 3000, 3000, SpaceData::kGetBox), Ids{1});
  // A rectangle that misses the space finds nothing.
  Unit* chain = nullptr;
  EXPECT_FALSE(s.space.Get(-10, -10, -1, -1, chain, SpaceData::kGetBox, false));
}

TEST(SpaceDataSelect, DisplayOrderZeroAndInvisibleUnits) {
  Store s;
  s.Line(1000, 1000, 2000, 2000, 1, nullptr, 0);
  Unit* hidden = s.Line(3000, 3000, 4000, 4000, 2);
  // Cleared after the unit was added, so the queries have to look at the field when they run.
  hidden->visible = 0;
  for (auto flag : {SpaceData::kGetCross, SpaceData::kGetWindow, SpaceData::kGetBox})
    EXPECT_EQ(s.Ids(0, 0, 1500, 1500, flag).count(1), 0u) << flag;
  EXPECT_EQ(s.Ids(0, 0, 5000, 5000, SpaceData::kGetCross).count(2), 0u);
  EXPECT_EQ(s.Ids(0, 0, 5000, 5000, SpaceData::kGetWindow).count(2), 0u);
  // The box query ignores visibility, unlike crossing and window, but it still skips display order
  // 0 as the loop above shows.
  EXPECT_EQ(s.Ids(0, 0, 5000, 5000, SpaceData::kGetBox).count(2), 1u);
}

TEST(SpaceDataSelect, WindowSelectsAnEntityOnlyWhenAllItsUnitsAreInside) {
  Store s;
  Unit* a = s.Line(1000, 1000, 2000, 2000, 1);
  // Chained behind the first unit under the same id. This half runs to x = 9000, so a window
  // ending at 5000 rejects entity 1 even though its first half lies inside.
  s.Line(2000, 2000, 9000, 2500, 1, a);
  Unit* c = s.Line(1000, 3000, 2000, 3500, 2);
  s.Lines({{1100, 3100}, {1500, 3900}, {1900, 3100}}, 2, c);
  EXPECT_EQ(s.Ids(0, 0, 5000, 5000, SpaceData::kGetWindow), Ids{2});
  EXPECT_EQ(s.Ids(0, 0, 10000, 5000, SpaceData::kGetWindow), (Ids{1, 2}));
  // One entity gives one unit of the chain.
  Unit* chain = nullptr;
  ASSERT_TRUE(s.space.Get(0, 0, 10000, 5000, chain, SpaceData::kGetWindow, false));
  int units = 0;
  for (Unit* u = chain; u != nullptr; u = u->resultNext) ++units;
  // Four units lie in the window but they belong to two entities, hence two links.
  EXPECT_EQ(units, 2);
}

TEST(SpaceDataSelect, KindsAreCrossedAlongTheirOwnGeometry) {
  Store s;
  // An open polyline: its closing side is not drawn.
  s.Lines({{1000, 1000}, {2000, 1000}, {2000, 2000}}, 1);
  // A wide segment's outline is closed.
  s.Outline({5000, 6000, 6000}, {1000, 1000, 2000}, 2);
  // The corner (1500, 1500) lies on the straight line from the last point (2000, 2000) back to the
  // first (1000, 1000), so treating the polyline as closed would give a find.
  EXPECT_EQ(s.Ids(1400, 1500, 1500, 1600, SpaceData::kGetCross), Ids{});
  // The same spot on the outline: (5500, 1500) lies on the side from (6000, 2000) back to (5000,
  // 1000), which does count here.
  EXPECT_EQ(s.Ids(5400, 1500, 5500, 1600, SpaceData::kGetCross), Ids{2});
  EXPECT_EQ(s.Ids(1900, 1400, 2100, 1600, SpaceData::kGetCross), Ids{1});
}

TEST(SpaceDataSelect, AUnitListedInManyCellsIsTakenOnce) {
  Store s;
  // Across many cells of the root node.
  const double cell = double(1u << 27);
  s.Line(0.5 * cell, 0.5 * cell, 6.5 * cell, 5.5 * cell, 1);
  Unit* chain = nullptr;
  ASSERT_TRUE(s.space.Get(0, 0, 8 * cell - 1, 8 * cell - 1, chain, SpaceData::kGetBox, false));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->resultNext, nullptr);
}

TEST(SpaceDataSelect, FirstStopsAfterTheCellOfTheFirstFind) {
  Store s;
  const double cell = double(1u << 27);
  s.Line(100, 100, 200, 200, 1);
  s.Line(300, 300, 400, 400, 2);
  s.Line(3 * cell + 100, 3 * cell + 100, 3 * cell + 200, 3 * cell + 200, 3);
  const Ids first = s.Ids(0, 0, 4 * cell, 4 * cell, SpaceData::kGetBox, true);
  EXPECT_EQ(first, (Ids{1, 2}));
  EXPECT_EQ(s.Ids(0, 0, 4 * cell, 4 * cell, SpaceData::kGetBox, false), (Ids{1, 2, 3}));
}

TEST(SpaceDataSelect, ACursorSelectingAgainKeepsEachUnitOnce) {
  Store s;
  s.Line(1000, 1000, 2000, 2000, 1);
  s.Line(3000, 3000, 4000, 4000, 2);
  // The caller owns the returned cursor, so it goes into a unique_ptr.
  std::unique_ptr<SpaceDataForGet> cursor(s.space.Get(0, 0, 2500, 2500, SpaceData::kGetBox, false));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Data()->id, 1);
  EXPECT_EQ((*cursor)->id, 1);
  // Unit 1 is already linked from the first selection. Selecting again must rebuild the chain;
  // linking the unit a second time could close it into a loop.
  cursor->Get(0, 0, 5000, 5000, SpaceData::kGetBox, false);
  std::vector<long long> ids;
  // The limit of 10 turns a looping chain into a failed comparison instead of an endless test.
  for (Unit* u = cursor->Data(); u != nullptr && ids.size() < 10; u = u->resultNext)
    ids.push_back(u->id);
  // The newest find stands at the head of the chain, so unit 2 precedes unit 1.
  EXPECT_EQ(ids, (std::vector<long long>{2, 1}));
  cursor->Get(3500, 3500, 5000, 5000, SpaceData::kGetBox, true);
  ASSERT_NE(cursor->Data(), nullptr);
  EXPECT_EQ(cursor->Data()->id, 2);
  EXPECT_EQ(cursor->Data()->resultNext, nullptr);
  // A selection without finds yields a null pointer, not an empty cursor, so callers must check
  // before using it.
  EXPECT_EQ(s.space.Get(7000, 7000, 8000, 8000, SpaceData::kGetBox, false), nullptr);
}

// The list form finds what the chain form finds, each unit once, and writes no result links:
// a cursor over an earlier selection still walks its own chain afterwards.
TEST(SpaceDataSelect, TheListFormFindsWhatTheChainFindsAndLeavesCursorsAlone) {
  Store s;
  const double cell = double(1u << 27);
  // A fixed seed and wrapping 32-bit arithmetic make the drawing repeatable. Each call gives a
  // value from 0 up to, but not including, span.
  uint32_t seed = 39;
  auto next = [&seed](double span) {
    seed = seed * 214013u + 2531011u;
    return double((seed >> 8) % 1000000u) / 1000000.0 * span;
  };
  // Short segments in one cell and long ones over several cells of the root.
  for (int i = 0; i < 400; ++i) {
    const double x = next(4 * cell), y = next(4 * cell);
    // Every fourth line may reach 1.5 cells and so be listed in several cells. The + 1 below keeps
    // each line longer than zero.
    const double reach = i % 4 == 0 ? cell * 1.5 : 3000.0;
    s.Line(x, y, x + next(reach) + 1, y + next(reach) + 1, i + 1);
  }
  struct Case {
    double x1, y1, x2, y2;
  };
  // The third case gives its x corners in reverse. The fourth lies past every start point: lines
  // start below 4 cells and end near 5.5 at most, so it can meet only the tips of long ones.
  const Case cases[] = {{0, 0, 4 * cell, 4 * cell},
                        {cell, cell, 2.5 * cell, 1.7 * cell},
                        {3 * cell, 0, 0.2 * cell, 3 * cell},
                        {5 * cell, 5 * cell, 6 * cell, 6 * cell}};
  const SpaceData::GetFlag flags[] = {SpaceData::kGetCross, SpaceData::kGetWindow,
                                      SpaceData::kGetBox};
  // Every list query runs while a cursor holds a chain over the whole drawing.
  std::unique_ptr<SpaceDataForGet> cursor(
      s.space.Get(0, 0, 4 * cell, 4 * cell, SpaceData::kGetBox, false));
  ASSERT_NE(cursor, nullptr);
  std::vector<Unit*> before;
  for (Unit* u = cursor->Data(); u != nullptr; u = u->resultNext) before.push_back(u);
  std::vector<std::vector<Unit*>> listed;
  for (const Case& c : cases) {
    for (auto flag : flags) {
      listed.emplace_back();
      const bool any = s.space.Get(c.x1, c.y1, c.x2, c.y2, flag, listed.back());
      EXPECT_EQ(any, !listed.back().empty());
    }
  }
  std::vector<Unit*> after;
  // Walks at most one unit further than before, enough to expose a chain that has grown or loops.
  for (Unit* u = cursor->Data(); u != nullptr && after.size() <= before.size(); u = u->resultNext)
    after.push_back(u);
  EXPECT_EQ(after, before);
  size_t k = 0;
  for (const Case& c : cases) {
    for (auto flag : flags) {
      Unit* chain = nullptr;
      // Runs after the cursor has been compared, because the chain form writes resultNext in the
      // same units and would overwrite the cursor's chain. The loops repeat the order used above,
      // so k picks the matching list.
      s.space.Get(c.x1, c.y1, c.x2, c.y2, chain, flag, false);
      std::vector<Unit*> chained;
      for (Unit* u = chain; u != nullptr; u = u->resultNext) chained.push_back(u);
      // The list is in the order of finding and the chain has the last find first, so one of them
      // is reversed.
      std::reverse(chained.begin(), chained.end());
      EXPECT_EQ(listed[k], chained) << c.x1 << " " << flag;
      EXPECT_EQ(std::set<Unit*>(listed[k].begin(), listed[k].end()).size(), listed[k].size());
      ++k;
    }
  }
  // Index 2 is the first case with kGetBox, the query over the whole drawing. Without this check,
  // empty results on both sides would also pass.
  EXPECT_GT(listed[2].size(), 300u);
}

TEST(SpaceDataFastExit, ReportsEachFindAndStopsWhenAsked) {
  Store s;
  for (int i = 0; i < 10; ++i) s.Line(1000 + i * 1000, 1000, 1500 + i * 1000, 1500, i + 1);
  std::vector<long long> found;
  auto record = [&found](long long id) { found.push_back(id); };
  // The callback returns true on its first call, and asked counts how often the search consults
  // it.
  int asked = 0;
  // Stopping from the start reports nothing.
  EXPECT_FALSE(s.space.GetForFastExitWhenMessage(
      0, 0, 20000, 20000, SpaceData::kGetCross, 0.0, [&asked] { return ++asked > 0; }, record));
  EXPECT_TRUE(found.empty());
  // An aperture other than 0 searches nothing.
  asked = 0;
  EXPECT_FALSE(s.space.GetForFastExitWhenMessage(
      0, 0, 20000, 20000, SpaceData::kGetCross, 0.5, [&asked] { return ++asked > 0; }, record));
  // The search returned before it consulted the callback even once.
  EXPECT_EQ(asked, 0);
  // A full run reports every find, and writes nothing into the store.
  std::vector<uint32_t> flags;
  std::vector<Unit*> links;
  std::vector<Unit*> all;
  Unit* chain = nullptr;
  // The chain query itself writes links, so the snapshot of flags and links is taken after it and
  // compared after the interruptible search.
  s.space.Get(0, 0, 20000, 20000, chain, SpaceData::kGetBox, false);
  for (Unit* u = chain; u != nullptr; u = u->resultNext) all.push_back(u);
  for (Unit* u : all) {
    flags.push_back(u->flags);
    links.push_back(u->resultNext);
  }
  EXPECT_TRUE(s.space.GetForFastExitWhenMessage(
      0, 0, 20000, 20000, SpaceData::kGetCross, 0.0, [] { return false; }, record));
  EXPECT_EQ(found.size(), 10u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->flags, flags[i]);
    EXPECT_EQ(all[i]->resultNext, links[i]);
  }
  // Stopping after the third find keeps the three.
  found.clear();
  // Exactly three finds means the callback is consulted between one report and the next. A stopped
  // search returns false, a completed one true.
  EXPECT_FALSE(s.space.GetForFastExitWhenMessage(
      0, 0, 20000, 20000, SpaceData::kGetCross, 0.0, [&found] { return found.size() >= 3; },
      record));
  EXPECT_EQ(found.size(), 3u);
}

// A block's display handle in a display table, and references to it.
TEST(SpaceDataSelect, CrossingEntersBlocksAndEndsAtBlocksThatReferToThemselves) {
  // Declared before the drawing that receives its address, so it is destroyed after it.
  KvDispalyTable table(nullptr);
  // The record handle 0x99 is the key: a reference that carries it in blockRecordHandle leads to
  // this block's space.
  void* blockHandle = table.CreateBlockRecordDisplayHandle(0x99);
  SpaceData* block = KvDisplay::TraitsSearchSpace(blockHandle);
  // The block holds one line and a reference to itself.
  Unit* line = nullptr;
  ASSERT_TRUE(block->BulidGraphUnit(0, line, 100, 100, 200, 200, 7, true, nullptr, true, kShown));
  line->visible = 1;
  SpaceData::BulidLine(line, nullptr);
  block->AddGraphUnit(line, false);
  auto reference = [](uint64_t record, double dx) {
    stuBlockReferencePropery* p = KvFileBlockReferencePropery::NewPropery();
    p->blockRecordHandle = record;
    // Column 3 of rows 0 and 1 holds the shift in x and y.
    p->transform.entry[0][3] = dx;
    p->transform.entry[1][3] = dx;
    return p;
  };
  Unit* self = nullptr;
  ASSERT_TRUE(block->BulidGraphUnit(0, self, 0, 0, 100000, 100000, 8, true, nullptr, true, kShown));
  self->visible = 1;
  // ORed in, so the display order already in the flags stays.
  self->flags |= SpaceData::kKindBlockReference << 8;
  self->data = reference(0x99, 1000);
  block->AddGraphUnit(self, false);

  // The drawing refers to the block moved by 5000 in x and y.
  Store drawing(&table);
  // The box is far larger than the block's content, so a query passes it easily and the outcome
  // depends on what is inside the block.
  Unit* insert = drawing.Box(0, 0, 200000, 200000, 1);
  insert->flags |= SpaceData::kKindBlockReference << 8;
  insert->data = reference(0x99, 5000);
  drawing.space.AddGraphUnit(insert, false);
  // Moved back by 5000, the rectangle is 140 to 160 in both directions, across the diagonal at
  // (150, 150). The result is the reference's id 1, not the id 7 of the line within.
  EXPECT_EQ(drawing.Ids(5140, 5140, 5160, 5160, SpaceData::kGetCross), Ids{1});
  // In the block this is x 140 to 160, y 100 to 120: inside the line's box but below the line.
  EXPECT_EQ(drawing.Ids(5140, 5100, 5160, 5120, SpaceData::kGetCross), Ids{});
  // Through the self-reference the search would go on for ever; it ends.
  EXPECT_EQ(drawing.Ids(6140, 5100, 6160, 5120, SpaceData::kGetCross), Ids{});
}

}  // namespace

namespace {

TEST(SpaceDataSelect, APickThroughARotatedBlockCoversTheTurnedRectangle) {
  KvDispalyTable table(nullptr);
  SpaceData* block = KvDisplay::TraitsSearchSpace(table.CreateBlockRecordDisplayHandle(0x42));
  Unit* line = nullptr;
  ASSERT_TRUE(
      block->BulidGraphUnit(0, line, 1000, 1000, 3000, 1000, 7, true, nullptr, true, kShown));
  line->visible = 1;
  SpaceData::BulidLine(line, nullptr);
  block->AddGraphUnit(line, false);

  // The block turned by 45 degrees and moved to (100000, 100000).
  stuBlockReferencePropery* p = KvFileBlockReferencePropery::NewPropery();
  p->blockRecordHandle = 0x42;
  // The cosine and the sine of 45 degrees are both sqrt(0.5), so one constant fills the rotation:
  // x' = c * x - c * y and y' = c * x + c * y, plus the shift.
  const double c = std::sqrt(0.5);
  p->transform.entry[0][0] = c;
  p->transform.entry[0][1] = -c;
  p->transform.entry[1][0] = c;
  p->transform.entry[1][1] = c;
  p->transform.entry[0][3] = 100000;
  p->transform.entry[1][3] = 100000;
  Store drawing(&table);
  Unit* insert = drawing.Box(90000, 90000, 110000, 110000, 1);
  insert->flags |= SpaceData::kKindBlockReference << 8;
  insert->data = p;
  drawing.space.AddGraphUnit(insert, false);
  // Around the image of the block point (2000, 1000) of the line.
  const double x = 100000 + c * 2000 - c * 1000, y = 100000 + c * 2000 + c * 1000;
  EXPECT_EQ(drawing.Ids(x - 20, y - 20, x + 20, y + 20, SpaceData::kGetCross), Ids{1});
  // Turned back into the block, this rectangle lies at least 127 units below the line at y = 1000,
  // since c * 180 is about 127.
  EXPECT_EQ(drawing.Ids(x + 200, y - 20, x + 240, y + 20, SpaceData::kGetCross), Ids{});
}

}  // namespace
