// The search space: where insertion puts units, cell splits, leaves, and removal of the index
// entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Unit = SpaceData::stuGraphUnit;
constexpr double kCell27 = 134217728.0;  // 2^27, a cell of the root
constexpr double kCell24 = 16777216.0;   // 2^24, a cell of the root's children

size_t ListLength(SpaceData::stuPublicData* head) {
  size_t n = 0;
  for (; head != nullptr; head = head->next) ++n;
  return n;
}

TEST(SpaceDataSearch, UnitsWithoutAPlaceInTheSpaceAreNotIndexed) {
  TestSpaceData space;
  Unit* invalid = space.Make(10, 10, 20, 20);
  invalid->x1 = SpaceData::c_uiInvalid;
  Unit* touching = space.Make(10, 10, 20, 20);
  touching->x1 = 0;
  touching->x2 = 0;  // touches the space at its border only
  Unit* flat = space.Make(10, 10, 20, 20);
  flat->z1 = flat->z2 = 0;
  for (Unit* u : {invalid, touching, flat}) {
    space.AddGraphUnit(u, false);
    EXPECT_EQ(u->connection, nullptr);
  }
  EXPECT_TRUE(space.PrivateBlocks().empty());
  EXPECT_TRUE(space.PublicBlocks().empty());
}

TEST(SpaceDataSearch, AnEdgeOnACellBorderListsTheUnitInBothCells) {
  TestSpaceData space;
  Unit* u = space.Insert(kCell27, 100, kCell27 + 72, 200);
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->flags & SpaceData::kFlagPublic);
  EXPECT_EQ(PublicSlotCount(u), 2);
  for (int cell : {0, 8}) {
    SpaceData::stuPublicData* block = space.RootCell(cell).publicHead;
    ASSERT_NE(block, nullptr) << cell;
    EXPECT_EQ(block->mask, 1u);
    EXPECT_EQ(block->slots[0].unit, u);
    EXPECT_EQ(space.RootCell(cell).publicFree, block);
  }
  EXPECT_EQ(space.RootCell(16).publicHead, nullptr);
}

TEST(SpaceDataSearch, CellRangesOfUnitsAndQueries) {
  unsigned ys, xs, zs, ye, xe, ze;
  // Unit form: an edge on a border reaches into the cell before it.
  TestSpaceData::CalcPosAtSearchSpace(unsigned(kCell27), 100u, 1u, unsigned(kCell27) + 72, 200u, 1u,
                                      0u, 0u, 0u, 1u << 30, 1u << 30, 1u << 30, 27u, ys, xs, zs, ye,
                                      xe, ze);
  EXPECT_EQ((std::vector<unsigned>{ys, xs, zs, ye, xe, ze}),
            (std::vector<unsigned>{0, 0, 0, 0, 1, 0}));
  // Query form: clamped to the node first; a query that starts on a border visits the cell
  // before it as well.
  TestSpaceData::CalcPosAtSearchSpace(2 * kCell27, -5.0, 1e12, 3.5, 0u, 0u, 1u << 30, 1u << 30, 27u,
                                      ys, xs, ye, xe);
  EXPECT_EQ((std::vector<unsigned>{ys, xs, ye, xe}), (std::vector<unsigned>{0, 1, 0, 7}));
  // A query beyond the node gives start 7 / end 0.
  TestSpaceData::CalcPosAtSearchSpace(5e9, 5e9, 6e9, 6e9, 0u, 0u, 1u << 30, 1u << 30, 27u, ys, xs,
                                      ye, xe);
  EXPECT_EQ(xs, 7u);
  EXPECT_EQ(ys, 7u);
  TestSpaceData::CalcPosAtSearchSpace(-9.0, -9.0, -1.0, -1.0, 0u, 0u, 1u << 30, 1u << 30, 27u, ys,
                                      xs, ye, xe);
  EXPECT_EQ(xe, 0u);
  EXPECT_EQ(ye, 0u);
}

TEST(SpaceDataSearch, AWindowTakesTheUnitsWhoseBoxesItOverlapsStrictly) {
  // A unit in one cell and one across the border of two root cells, each 1000 wide and high;
  // windows with whole, fractional, infinite and far-off bounds, across x and across y.
  TestSpaceData space;
  const double y0 = kCell27 - 500, y1 = kCell27 + 500;
  Unit* inCell = space.Insert(1000, 1000, 2000, 2000);
  Unit* across = space.Insert(1000, y0, 2000, y1);
  ASSERT_TRUE(across->flags & SpaceData::kFlagPublic);
  ASSERT_FALSE(inCell->flags & SpaceData::kFlagPublic);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x1, x2;
    bool found;
  } cases[] = {
      {2000, 3000, false},   {1999.999, 3000, true}, {1999, 3000, true},    {0, 1000, false},
      {0, 1000.001, true},   {0, 1001, true},        {1500, 1500, true},    {1499.5, 1500.5, true},
      {-inf, inf, true},     {-1e300, 1000, false},  {-1e300, 1e300, true}, {2000.5, 1e300, false},
      {-0.5, 1000.25, true}, {1000, 2000, true},
  };
  for (const Case& c : cases) {
    for (Unit* u : {inCell, across}) {
      std::vector<Unit*> chains;
      space.GetForDisplayNoVirtual(c.x1, u->y1 - 10.0, c.x2, u->y2 + 10.0, chains);
      EXPECT_EQ(ChainUnits(chains[0]), c.found ? std::vector<Unit*>{u} : std::vector<Unit*>{})
          << c.x1 << " " << c.x2 << (u == inCell ? " in a cell" : " across cells");
      // The same bounds across y (the other unit lies in the same columns).
      space.GetForDisplayNoVirtual(u->x1 - 10.0, c.x1 - 1000 + u->y1, u->x2 + 10.0,
                                   c.x2 - 1000 + u->y1, chains);
      const std::vector<Unit*> found = ChainUnits(chains[0]);
      EXPECT_EQ(std::count(found.begin(), found.end(), u), c.found ? 1 : 0)
          << c.x1 << " " << c.x2 << (u == inCell ? " in a cell, y" : " across cells, y");
    }
  }
}

TEST(SpaceDataSearch, The33rdUnitOfACellSplitsItIntoAChildNode) {
  TestSpaceData space;
  std::vector<Unit*> units;
  // 33 units in root cell 0, each in a cell of its own one level down; unit 0 straddles a
  // border of the child's cells and so becomes public there.
  units.push_back(space.Insert(100, 100, kCell24 + 100, 200));
  for (int i = 1; i < 33; ++i) {
    const double x = (i % 8) * kCell24 + 100, y = (i / 8) * kCell24 + 100;
    units.push_back(space.Insert(x, y, x + 50, y + 50, i));
  }
  SpaceData::stuSearchPane& cell = space.RootCell(0);
  ASSERT_NE(cell.first, nullptr);
  ASSERT_TRUE(cell.first->isNode);
  auto* child = reinterpret_cast<SpaceData::stuSearchSpaceUnit*>(cell.first);
  EXPECT_EQ(child->x1, 0u);
  EXPECT_EQ(child->x2, unsigned(kCell27));
  EXPECT_EQ(child->shift, 24u);
  EXPECT_EQ(child->leaf, 0u);
  EXPECT_EQ(space.Nodes().size(), 1u);

  EXPECT_EQ(PublicSlotCount(units[0]), 2);
  for (int i = 1; i < 33; ++i) {
    ASSERT_NE(units[i]->connection, nullptr);
    EXPECT_FALSE(units[i]->flags & SpaceData::kFlagPublic);
    SpaceData::stuSearchPane* pane = PaneOfPrivate(units[i]);
    EXPECT_EQ(pane, TestSpaceData::Cell(child, (i / 8) * 64 + (i % 8) * 8));
  }
  // The full block went back to the pool and was reused for a child cell.
  std::vector<SpaceData::stuGraphUnit*> chains;
  space.GetForDisplayNoVirtual(0, 0, kCell27, kCell27, chains);
  EXPECT_EQ(ChainUnits(chains[0]).size(), 33u);
}

TEST(SpaceDataSearch, IdenticalUnitsSplitDownToALeafAndStayPublicThere) {
  TestSpaceData space;
  std::vector<Unit*> units;
  for (int i = 0; i < 100; ++i) units.push_back(space.Insert(100, 100, 110, 110, i));
  const auto nodes = space.Nodes();
  ASSERT_EQ(nodes.size(), 5u);  // shifts 24, 21, 18, 15 and 12
  SpaceData::stuSearchSpaceUnit* leaf = nullptr;
  for (auto* n : nodes)
    if (n->shift == 12) leaf = n;
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->leaf, 1u);
  EXPECT_EQ(leaf->x1, 0u);
  EXPECT_EQ(leaf->x2, 32768u);
  for (Unit* u : units) EXPECT_EQ(PublicSlotCount(u), 1);
  // The leaf's cell holds them in public blocks without limit: 100 units, four blocks.
  EXPECT_EQ(ListLength(TestSpaceData::Cell(leaf, 0)->publicHead), 4u);
  EXPECT_EQ(space.LastNode(), leaf);
}

TEST(SpaceDataSearch, RemovingTheLastPrivateUnitClearsTheCell) {
  TestSpaceData space;
  Unit* a = space.Insert(100, 100, 200, 200, 1);
  Unit* b = space.Insert(300, 300, 400, 400, 2);
  SpaceData::stuSearchPane& cell = space.RootCell(0);
  ASSERT_NE(cell.first, nullptr);
  auto* block = reinterpret_cast<SpaceData::stuPrivateData*>(cell.first);
  EXPECT_EQ(block->mask, 3u);

  space.DelGrapUnitAndPriPubConnection(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(block->mask, 2u);
  EXPECT_EQ(cell.first, &block->content);
  space.DelGrapUnitAndPriPubConnection(b);
  EXPECT_EQ(cell.first, nullptr);
  // The block waits in the pool for the next cell.
  Unit* c = space.Insert(2 * kCell27 + 5, 5, 2 * kCell27 + 9, 9);
  EXPECT_EQ(space.RootCell(16).first, &block->content);
  EXPECT_EQ(space.PrivateBlocks().size(), 1u);
  EXPECT_NE(c, nullptr);
}

TEST(SpaceDataSearch, AFullPublicBlockThatLosesAUnitHeadsTheFreeListAgain) {
  TestSpaceData space;
  std::vector<Unit*> units;
  for (int i = 0; i < 64; ++i) units.push_back(space.Insert(100, 100, 110, 110, i));
  SpaceData::stuSearchSpaceUnit* leaf = space.LastNode();
  ASSERT_EQ(leaf->shift, 12u);
  SpaceData::stuSearchPane& cell = *TestSpaceData::Cell(leaf, 0);
  ASSERT_EQ(ListLength(cell.publicHead), 2u);
  EXPECT_EQ(cell.publicFree, nullptr);  // both full

  SpaceData::stuPublicData* second = cell.publicHead->next;
  // A unit that sits in the second block of the list.
  Unit* victim = nullptr;
  for (Unit* u : units)
    if (TestSpaceData::BlockOf(static_cast<SpaceData::stuPubUnit*>(u->connection)) == second)
      victim = u;
  ASSERT_NE(victim, nullptr);
  const int slot = static_cast<SpaceData::stuPubUnit*>(victim->connection)->index;
  space.DelGraphUnitPriPubConnection(victim);
  EXPECT_EQ(victim->connection, nullptr);
  EXPECT_EQ(cell.publicFree, second);
  EXPECT_EQ(second->mask, ~(1u << slot));
  EXPECT_EQ(second->freeSlot, SpaceData::SlotAt(second, slot));

  // The next unit of the cell takes that slot; the block is full again.
  Unit* again = space.Insert(100, 100, 110, 110, 99);
  EXPECT_EQ(again->connection, SpaceData::SlotAt(second, slot));
  EXPECT_EQ(cell.publicFree, nullptr);

  // Emptying a whole block unlinks it from the cell's list.
  for (Unit* u : units)
    if (u != victim && u->connection != nullptr &&
        TestSpaceData::BlockOf(static_cast<SpaceData::stuPubUnit*>(u->connection)) == second)
      space.DelGraphUnitPriPubConnection(u);
  space.DelGraphUnitPriPubConnection(again);
  EXPECT_EQ(ListLength(cell.publicHead), 1u);
  EXPECT_NE(cell.publicHead, second);
}

TEST(SpaceDataSearch, AddingAnIndexedUnitAgainLeavesNoStaleEntries) {
  TestSpaceData space;
  Unit* u = space.Insert(kCell27 - 10, 10, kCell27 + 10, 20);  // public in two cells
  EXPECT_EQ(PublicSlotCount(u), 2);
  u->x1 = 100;
  u->x2 = 200;  // now private in one cell
  space.AddGraphUnit(u, false);
  EXPECT_FALSE(u->flags & SpaceData::kFlagPublic);
  EXPECT_EQ(space.RootCell(0).publicHead, nullptr);
  EXPECT_EQ(space.RootCell(8).publicHead, nullptr);
  std::vector<Unit*> chains;
  space.GetForDisplayNoVirtual(0, 0, 1e9, 1e9, chains);
  EXPECT_EQ(ChainUnits(chains[0]), std::vector<Unit*>{u});
}

TEST(SpaceDataSearch, AnIndexedUnitAddedAgainOutsideTheSpaceLeavesIt) {
  const struct {
    const char* name;
    uint32_t x1, x2;
  } cases[] = {
      {"no coordinate", SpaceData::c_uiInvalid, 200},
      {"touching the border only", 0, 0},
      {"beyond the space", (1u << 30) + 10, (1u << 30) + 20},
  };
  for (const auto& c : cases) {
    for (bool deferred : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (deferred ? ", deferred" : ""));
      TestSpaceData space;
      space.DeferInsertion(deferred);
      Unit* u = space.Insert(kCell27 - 10, 10, kCell27 + 10, 20);  // public in two cells
      Unit* v = space.Insert(100, 100, 200, 200);                  // private
      for (Unit* w : {u, v}) {
        w->x1 = c.x1;
        w->x2 = c.x2;
        space.AddGraphUnit(w, false);
        EXPECT_EQ(w->connection, nullptr);
      }
      std::vector<Unit*> chains;
      space.GetForDisplayNoVirtual(-1, -1, 2e9, 2e9, chains);
      for (Unit* head : chains) EXPECT_EQ(head, nullptr);
      EXPECT_EQ(space.RootCell(0).publicHead, nullptr);
      EXPECT_EQ(space.RootCell(0).first, nullptr);
    }
  }
}

TEST(SpaceDataSearch, ReleasingAnIndexedChainTakesItOutOfTheSearchSpace) {
  TestSpaceData space;
  Unit* a = space.Insert(10, 10, 20, 20, 1);
  Unit* b = space.Insert(kCell27 - 10, 10, kCell27 + 10, 20, 1, a);  // public
  Unit* const first = a;
  space.DelGrapUnit(a);  // connections still there
  std::vector<Unit*> chains;
  space.GetForDisplayNoVirtual(0, 0, 1e9, 1e9, chains);
  for (Unit* head : chains) EXPECT_EQ(head, nullptr);
  EXPECT_EQ(space.RootCell(0).first, nullptr);
  EXPECT_EQ(space.RootCell(0).publicHead, nullptr);
  // The units come back for another entity elsewhere and are found only there.
  Unit* c = space.Insert(5e8, 5e8, 5e8 + 9, 5e8 + 9, 2);
  EXPECT_EQ(c, first);
  EXPECT_NE(b, nullptr);
  space.GetForDisplayNoVirtual(0, 0, 1e9, 1e9, chains);
  EXPECT_EQ(ChainUnits(chains[0]), std::vector<Unit*>{c});
}

TEST(SpaceDataSearch, DelReleasesEveryChainOfAResultOnce) {
  TestSpaceData space;
  Unit* a = space.Insert(10, 10, 20, 20, 1);
  Unit* b = space.Insert(30, 30, 40, 40, 1, a);  // same entity
  space.Insert(50, 50, 60, 60, 2);
  std::vector<Unit*> chains;
  space.GetForDisplayNoVirtual(0, 0, 45, 45, chains);
  Unit* head = chains[0];
  ASSERT_EQ(ChainUnits(head).size(), 2u);
  space.Del(head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(SpaceData::KindOf(a->flags) | a->x2 | b->x2, 0u);
  space.GetForDisplayNoVirtual(0, 0, 1e9, 1e9, chains);
  EXPECT_EQ(ChainUnits(chains[0]).size(), 1u);
  // The two released units come back first, one each.
  std::set<Unit*> again{space.Make(1, 1, 2, 2), space.Make(1, 1, 2, 2)};
  EXPECT_EQ(again, (std::set<Unit*>{a, b}));
}

// Selection in a space data of three dimensions: a plan rectangle reaches every depth, so a
// unit is selected whatever its z, exactly as it would be in the first depth cell.
class SpaceDataDepthSelect : public ::testing::Test {
 protected:
  static constexpr int kLine = int(SpaceData::kKindLine << 8) | 0x10000;

  // A visible line in `space` from (x1, y1) to (x2, y2) at depths z1 .. z2, indexed.
  static Unit* Line(TestSpaceData& space, double x1, double y1, double z1, double x2, double y2,
                    double z2, int64_t id) {
    Unit* u = nullptr;
    if (!space.BulidGraphUnit3d(0, u, x1, y1, z1, x2, y2, z2, id, true, nullptr, false, kLine,
                                false))
      return nullptr;
    u->visible = 1;
    space.AddGraphUnit(u, false);
    return u;
  }

  // The ids every selection form answers for the rectangle, in the order found: the result
  // chain, the list, the ids, the first find alone and the interruptible search.
  static std::vector<std::vector<int64_t>> Answers(TestSpaceData& space, double x1, double y1,
                                                   double x2, double y2, SpaceData::GetFlag flag) {
    std::vector<std::vector<int64_t>> out(5);
    Unit* chain = nullptr;
    space.Get(x1, y1, x2, y2, chain, flag, false);
    for (Unit* u : ChainUnits(chain)) out[0].push_back(u->id);
    std::vector<Unit*> units;
    space.Get(x1, y1, x2, y2, flag, units);
    for (Unit* u : units) out[1].push_back(u->id);
    space.GetIds(x1, y1, x2, y2, flag, out[2]);
    chain = nullptr;
    space.Get(x1, y1, x2, y2, chain, flag, true);
    for (Unit* u : ChainUnits(chain)) out[3].push_back(u->id);
    space.GetForFastExitWhenMessage(
        x1, y1, x2, y2, flag, 0.0, [] { return false; },
        [&](long long id) { out[4].push_back(id); });
    return out;
  }

  static constexpr SpaceData::GetFlag kFlags[] = {SpaceData::kGetBox, SpaceData::kGetCross,
                                                  SpaceData::kGetWindow};
};

TEST_F(SpaceDataDepthSelect, AUnitAtAnyDepthIsSelectedAsInTheFirstDepthCell) {
  // Depths in the first cell of the root, in later cells, in the last one, across cells, and
  // in the second cell of a root cell's child node (made by 40 units beside it).
  const struct {
    double z1, z2;
    bool crowd;
  } depths[] = {
      {1000, 1000, false},
      {3 * kCell27 + 5, 3 * kCell27 + 900, false},
      {1073741000, 1073741800, false},
      {kCell27 - 100, 2 * kCell27 + 100, false},
      {kCell24 + 7, kCell24 + 70, true},
      {5 * kCell27 + kCell24 + 7, 5 * kCell27 + kCell24 + 70, true},
  };
  const struct {
    double x1, y1, x2, y2;
  } rects[] = {
      {0, 0, 5000, 5000},        // holds the line
      {1500, 1500, 1600, 1600},  // a pick on the line
      {1500, 1000, 1600, 1200},  // meets the box, not the line
      {1500, 1500, 9000, 9000},  // crosses it, holds one end
      {3000, 3000, 4000, 4000},  // beside it
  };
  for (const auto& d : depths) {
    TestSpaceData shallow(true), deep(true);
    for (int i = 0; i < (d.crowd ? 40 : 0); ++i) {
      Line(shallow, 100 + i, 100, 1000, 101 + i, 101, 1000, 100 + i);
      Line(deep, 100 + i, 100, d.z1 + 3, 101 + i, 101, d.z1 + 3, 100 + i);
    }
    Line(shallow, 1000, 1000, 1000, 2000, 2000, 1000, 1);
    Line(deep, 1000, 1000, d.z1, 2000, 2000, d.z2, 1);
    for (const auto& r : rects)
      for (SpaceData::GetFlag flag : kFlags) {
        const auto want = Answers(shallow, r.x1, r.y1, r.x2, r.y2, flag);
        const auto got = Answers(deep, r.x1, r.y1, r.x2, r.y2, flag);
        for (size_t form = 0; form < want.size(); ++form) {
          std::vector<int64_t> a = want[form], b = got[form];
          std::sort(a.begin(), a.end());
          std::sort(b.begin(), b.end());
          EXPECT_EQ(b, a) << "z " << d.z1 << " rect " << r.x1 << " " << r.y1 << " flag " << flag
                          << " form " << form;
        }
      }
    EXPECT_EQ(deep.DiGuiPoolCount(), deep.DiGuiCount());
  }
}

TEST_F(SpaceDataDepthSelect, RandomUnitsAtRandomDepthsAnswerAsTheirPlanBoxesSay) {
  // Lines in a crowded corner and over the whole space, at random depths, against a plan
  // space data holding the same lines; units that lie in the first cell of every depth are
  // found in the same order with and without the others.
  std::mt19937 draw(20261219);
  auto below = [&draw](uint32_t n) { return uint32_t(draw() % n); };
  TestSpaceData deep(true), flat(true), plan(false);
  std::vector<Unit*> deepUnits;
  std::set<int64_t> flatIds;
  for (int64_t id = 1; id <= 600; ++id) {
    const bool crowded = below(2) == 0;
    const uint32_t span = crowded ? 1u << 20 : 1u << 30;
    const double x1 = below(span - 5000) + 0.5, y1 = below(span - 5000) + 0.5;
    const double x2 = x1 + below(4000), y2 = y1 + below(4000);
    double z1 = 1 + below(4000), z2 = z1 + below(90);
    const bool first = below(3) == 0;
    if (!first) {
      z1 = below((1u << 30) - 100000);
      z2 = z1 + below(below(4) == 0 ? 50000000 : 90);
    }
    Unit* u = Line(deep, x1, y1, z1, x2, y2, z2, id);
    ASSERT_NE(u, nullptr);
    deepUnits.push_back(u);
    ASSERT_NE(Line(plan, x1, y1, 0, x2, y2, 0, id), nullptr);
    if (first) {
      ASSERT_NE(Line(flat, x1, y1, z1, x2, y2, z2, id), nullptr);
      flatIds.insert(id);
    }
  }
  for (int q = 0; q < 300; ++q) {
    const bool crowded = below(2) == 0;
    const uint32_t span = crowded ? 1u << 20 : 1u << 30;
    const double x1 = below(span) + 0.25, y1 = below(span) + 0.25;
    const double side = below(3) == 0 ? below(50) : below(crowded ? 1u << 19 : 1u << 28);
    const double x2 = x1 + side, y2 = y1 + side;
    for (SpaceData::GetFlag flag : kFlags) {
      const auto got = Answers(deep, x1, y1, x2, y2, flag);
      const auto want = Answers(plan, x1, y1, x2, y2, flag);
      const auto firstOnly = Answers(flat, x1, y1, x2, y2, flag);
      for (size_t form = 0; form < got.size(); ++form) {
        std::vector<int64_t> inFirst;
        for (int64_t id : got[form])
          if (flatIds.count(id) != 0) inFirst.push_back(id);
        if (form != 3) {
          EXPECT_EQ(inFirst, firstOnly[form]) << q << " flag " << flag << " " << form;
        }
        std::vector<int64_t> a = want[form], b = got[form];
        if (form == 3) {
          // The first find: one unit's entity that the plan rectangle selects.
          EXPECT_EQ(b.empty(), a.empty()) << q << " flag " << flag;
          continue;
        }
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(b, a) << q << " flag " << flag << " form " << form;
      }
      if (flag == SpaceData::kGetBox) {
        std::vector<int64_t> expected;
        for (Unit* u : deepUnits)
          if (x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1) expected.push_back(u->id);
        std::vector<int64_t> b = got[2];
        std::sort(b.begin(), b.end());
        EXPECT_EQ(b, expected) << q;
      }
    }
  }
  EXPECT_EQ(deep.DiGuiPoolCount(), deep.DiGuiCount());
}

// The plan display queries in a space of three dimensions reach every depth as selection does:
// each answers what a scan of every unit finds by the plan boxes, per display order, with the
// virtual units apart (drawing in three-dimensional mode could skip units deeper than the
// first depth cells).
TEST_F(SpaceDataDepthSelect, PlanDisplayQueriesAnswerAsAScanOfEveryUnit) {
  std::mt19937 draw(20261227);
  auto below = [&draw](uint32_t n) { return uint32_t(draw() % n); };
  TestSpaceData deep(true);
  std::vector<Unit*> units;
  for (int64_t id = 1; id <= 500; ++id) {
    const bool crowded = below(2) == 0;
    const uint32_t span = crowded ? 1u << 20 : 1u << 30;
    const double x1 = below(span - 5000) + 0.5, y1 = below(span - 5000) + 0.5;
    const double x2 = x1 + below(4000), y2 = y1 + below(4000);
    const double z1 = below(3) == 0 ? 1 + below(4000) : below((1u << 30) - 100000);
    const double z2 = z1 + below(below(4) == 0 ? 50000000 : 90);
    const int flags = int(SpaceData::kKindLine << 8) | int(below(4) << 16);
    Unit* u = nullptr;
    ASSERT_TRUE(deep.BulidGraphUnit3d(0, u, x1, y1, z1, x2, y2, z2, id, true, nullptr, false, flags,
                                      false));
    u->visible = 1;
    if (below(5) == 0) u->flags |= SpaceData::kFlagVirtual;
    deep.AddGraphUnit(u, false);
    units.push_back(u);
  }
  auto ids = [](Unit* head) {
    std::vector<int64_t> out;
    for (Unit* u : ChainUnits(head)) out.push_back(u->id);
    std::sort(out.begin(), out.end());
    return out;
  };
  for (int q = 0; q < 200; ++q) {
    SCOPED_TRACE(q);
    const bool crowded = below(2) == 0;
    const uint32_t span = crowded ? 1u << 20 : 1u << 30;
    const double x1 = below(span) + 0.25, y1 = below(span) + 0.25;
    const double side = below(3) == 0 ? below(50) : below(crowded ? 1u << 19 : 1u << 28);
    const double x2 = x1 + side, y2 = y1 + side;
    // The scan: the query's bounds rounded outwards against the cell coordinates of the box.
    const auto lo = [](double v) { return int64_t(std::floor(v)); };
    const auto hi = [](double v) { return int64_t(std::ceil(v)); };
    std::vector<std::vector<int64_t>> byOrder(4);
    std::vector<int64_t> virtuals;
    for (Unit* u : units) {
      if (!(lo(x1) < int64_t(u->x2) && int64_t(u->x1) < hi(x2) && lo(y1) < int64_t(u->y2) &&
            int64_t(u->y1) < hi(y2)))
        continue;
      if (u->flags & SpaceData::kFlagVirtual)
        virtuals.push_back(u->id);
      else
        byOrder[(u->flags & SpaceData::kDisplayOrderMask) >> 16].push_back(u->id);
    }
    std::vector<Unit*> chains;
    Unit* virtualChain = nullptr;
    deep.GetForDisplayAndVirtual(x1, y1, x2, y2, chains, virtualChain);
    ASSERT_EQ(chains.size(), 4u);
    for (int order = 0; order < 4; ++order) EXPECT_EQ(ids(chains[order]), byOrder[order]) << order;
    EXPECT_EQ(ids(virtualChain), virtuals);
    deep.GetForDisplayNoVirtual(x1, y1, x2, y2, chains);
    ASSERT_EQ(chains.size(), 4u);
    for (int order = 0; order < 4; ++order) EXPECT_EQ(ids(chains[order]), byOrder[order]) << order;
    deep.GetForDisplayOnlyVirtual(x1, y1, x2, y2, virtualChain);
    EXPECT_EQ(ids(virtualChain), virtuals);
  }
  EXPECT_EQ(deep.DiGuiPoolCount(), deep.DiGuiCount());
}

}  // namespace
