// Deferred insertion against insertion one unit at a time: two stores take the same units,
// moves and removals, one of them with deferral on, and must answer every display query and
// every selection with the same units in the same order (checked against a scan as well),
// with the same search space behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {
// The array allocations of this test program can be made to fail, to see what the store is
// left with when memory runs out. Inert unless a test arms it: once armed, the array of at
// least g_failArraysFrom bytes that comes after g_arraysBeforeFailure more of them fails.
std::atomic<size_t> g_failArraysFrom{0};
std::atomic<int> g_arraysBeforeFailure{0};
}  // namespace

void* operator new[](size_t n) {
  const size_t from = g_failArraysFrom.load();
  if (from != 0 && n >= from && g_arraysBeforeFailure.fetch_sub(1) == 0) {
    g_failArraysFrom = 0;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new[](n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Unit = SpaceData::stuGraphUnit;
constexpr double kSpace = 1073741824.0;  // 2^30

struct Box {
  double x1, y1, x2, y2;
};

// Boxes of every size, many of them on the borders of cells and nodes of some level, crowds
// that split cells down to the leaves, points, boxes that reach out of the space.
class Boxes {
 public:
  explicit Boxes(uint64_t seed) : m_rng(seed) {}
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(m_rng);
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

  Box Next() {
    const int kind = Int(0, 99);
    if (kind < 35) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 2.0e6));
    if (kind < 45) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 3.0e8));
    if (kind < 65) {
      // On or along the borders of cells and node boxes of some level.
      const double side = std::ldexp(1.0, 12 + 3 * Int(0, 6));
      const double x = side * Int(0, int(kSpace / side) - 1);
      const double y = side * Int(0, int(kSpace / side) - 1);
      switch (Int(0, 3)) {
        case 0:
          return {x, y, x + side * Int(0, 2), y + side * Int(0, 2)};
        case 1:
          return {x, y + Uniform(1, side - 1), x + Uniform(1, side), y + side};
        case 2:
          return {x + Uniform(1, side - 1), y, x + side, y + Uniform(1, side)};
        default:
          return {x - Uniform(1, side), y + 7, x, y + 9};
      }
    }
    if (kind < 95) {
      // Crowds in a few small places.
      const double cx = 8191 + Int(0, 3) * 1.0e8, cy = 32769 + Int(0, 1) * 4096.0;
      return Around(cx + Uniform(0, 9000), cy + Uniform(0, 9000), Uniform(0, 600));
    }
    if (kind < 97) {
      const double x = Uniform(0, kSpace), y = Uniform(0, kSpace);
      return {x, y, x, y};
    }
    return {Uniform(-1e9, 1e9), Uniform(-1e9, 1e9), Uniform(5e8, 3e9), Uniform(5e8, 3e9)};
  }

  Box Query() {
    const int kind = Int(0, 9);
    if (kind < 4) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 1.0e7));
    if (kind < 6) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 3.0e8));
    if (kind < 8) return Around(8191 + Int(0, 3) * 1.0e8, 32769, Uniform(0, 12000));
    if (kind < 9) return {-5, -5, kSpace + 5, kSpace + 5};
    const double side = std::ldexp(1.0, 12 + 3 * Int(0, 6));
    const double x = side * Int(0, 7), y = side * Int(0, 7);
    return {x, y, x + side, y + side};
  }

 private:
  Box Around(double x, double y, double size) {
    return {x, y, x + size * Uniform(0, 1), y + size * Uniform(0, 1)};
  }
  std::mt19937_64 m_rng;
};

// The same entities in two stores; units carry their serial number in drawOrder.
class SpaceDataDeferred : public ::testing::Test {
 protected:
  SpaceDataDeferred() { m_later.DeferInsertion(true); }

  void AddEntity() {
    const int n = m_boxes.Int(0, 5) == 0 ? m_boxes.Int(2, 3) : 1;
    const int flags = m_boxes.Int(0, 3) << 16;
    Unit* prev[2] = {nullptr, nullptr};
    std::vector<Unit*> units[2];
    ++m_id;
    for (int i = 0; i < n; ++i) {
      const Box b = m_boxes.Next();
      const bool virtualUnit = m_boxes.Int(0, 19) == 0;
      for (int s = 0; s < 2; ++s) {
        Unit* u = Store(s).Make(b.x1, b.y1, b.x2, b.y2, m_id, prev[s], flags);
        if (u == nullptr) continue;  // wholly outside the space
        SpaceData::BulidLine(u, nullptr);
        u->drawOrder = m_serial;
        if (virtualUnit) u->flags |= SpaceData::kFlagVirtual;
        Store(s).AddGraphUnit(u, false);
        units[s].push_back(u);
        prev[s] = u;
      }
      ++m_serial;
    }
    ASSERT_EQ(units[0].size(), units[1].size());
    if (units[0].empty()) return;
    // Now and then a unit is added again while it may still wait.
    if (m_boxes.Int(0, 49) == 0)
      for (int s = 0; s < 2; ++s) Store(s).AddGraphUnit(units[s].back(), false);
    m_nowUnits.push_back(units[0]);
    m_laterUnits.push_back(units[1]);
  }

  void MoveEntity(size_t index) {
    Box boxes[3];
    for (Box& b : boxes) {
      b = m_boxes.Next();
      TestSpaceData::ProcRegionCoord(b.x1, b.y1, b.x2, b.y2);
      b.x1 = std::clamp(b.x1, 0.0, kSpace - 1);
      b.y1 = std::clamp(b.y1, 0.0, kSpace - 1);
      b.x2 = std::clamp(b.x2, b.x1 + 1, kSpace);
      b.y2 = std::clamp(b.y2, b.y1 + 1, kSpace);
    }
    for (int s = 0; s < 2; ++s) {
      std::vector<Unit*>& units = Entities(s)[index];
      Store(s).DelGraphUnitPriPubConnection(units.front());
      for (size_t i = 0; i < units.size(); ++i) {
        units[i]->x1 = unsigned(boxes[i].x1);
        units[i]->y1 = unsigned(boxes[i].y1);
        units[i]->x2 = unsigned(boxes[i].x2);
        units[i]->y2 = unsigned(boxes[i].y2);
        Store(s).AddGraphUnit(units[i], false);
      }
    }
  }

  void RemoveEntity(size_t index) {
    const int pick = m_boxes.Int(0, int(m_nowUnits[index].size()) - 1);
    for (int s = 0; s < 2; ++s) {
      std::vector<std::vector<Unit*>>& entities = Entities(s);
      Unit* any = entities[index][size_t(pick)];
      Store(s).DelGrapUnitAndPriPubConnection(any);
      entities[index] = entities.back();
      entities.pop_back();
    }
  }

  static std::vector<int32_t> Serials(Unit* head) {
    std::vector<int32_t> out;
    for (Unit* u : ChainUnits(head)) out.push_back(u->drawOrder);
    return out;
  }

  // Display queries and selections: the same serials in the same order from both stores,
  // and the display query finds what a scan finds.
  void CheckQueries(int count) {
    for (int q = 0; q < count; ++q) {
      SCOPED_TRACE(testing::Message() << "query " << q);
      const Box w = m_boxes.Query();
      std::vector<Unit*> chains[2];
      Unit* virtualChain[2] = {nullptr, nullptr};
      for (int s = 0; s < 2; ++s)
        Store(s).GetForDisplayAndVirtual(w.x1, w.y1, w.x2, w.y2, chains[s], virtualChain[s]);
      ASSERT_EQ(chains[0].size(), 4u);
      ASSERT_EQ(chains[1].size(), 4u);
      size_t found = 0;
      for (int order = 0; order < 4; ++order) {
        ASSERT_EQ(Serials(chains[0][order]), Serials(chains[1][order])) << "order " << order;
        found += ChainUnits(chains[0][order]).size();
      }
      ASSERT_EQ(Serials(virtualChain[0]), Serials(virtualChain[1]));
      found += ChainUnits(virtualChain[0]).size();

      double x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2;
      TestSpaceData::ProcRegionCoord(x1, y1, x2, y2);
      size_t expected = 0;
      for (const std::vector<Unit*>& e : m_nowUnits)
        for (Unit* u : e) expected += x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1;
      ASSERT_EQ(found, expected);

      for (bool first : {false, true}) {
        Unit* selected[2] = {nullptr, nullptr};
        for (int s = 0; s < 2; ++s)
          Store(s).Get(w.x1, w.y1, w.x2, w.y2, selected[s], SpaceData::kGetBox, first);
        ASSERT_EQ(Serials(selected[0]), Serials(selected[1])) << "first " << first;
      }
    }
  }

  // The search spaces themselves agree: nodes, blocks, where each unit sits.
  void CheckSameSpace() {
    m_later.DeferInsertion(false);
    ASSERT_EQ(m_now.Nodes().size(), m_later.Nodes().size());
    // Blocks in use: how many were ever made depends on the order in which cells divide and
    // give their blocks back for reuse, which grouping changes.
    ASSERT_EQ(m_now.PrivateBlocksInUse(), m_later.PrivateBlocksInUse());
    ASSERT_EQ(m_now.PublicBlocksInUse(), m_later.PublicBlocksInUse());
    const auto* a = m_now.LastNode();
    const auto* b = m_later.LastNode();
    ASSERT_EQ(std::vector<uint32_t>({a->x1, a->y1, a->z1, a->shift}),
              std::vector<uint32_t>({b->x1, b->y1, b->z1, b->shift}));
    for (size_t e = 0; e < m_nowUnits.size(); ++e) {
      for (size_t i = 0; i < m_nowUnits[e].size(); ++i) {
        Unit* u = m_nowUnits[e][i];
        Unit* v = m_laterUnits[e][i];
        ASSERT_EQ(u->flags, v->flags) << "serial " << u->drawOrder;
        ASSERT_EQ(PublicSlotCount(u), PublicSlotCount(v)) << "serial " << u->drawOrder;
        ASSERT_EQ(u->connection == nullptr, v->connection == nullptr);
        if (u->connection == nullptr) continue;
        if ((u->flags & SpaceData::kFlagPublic) != 0) {
          ASSERT_EQ(static_cast<SpaceData::stuPubUnit*>(u->connection)->index,
                    static_cast<SpaceData::stuPubUnit*>(v->connection)->index);
        } else {
          ASSERT_EQ(static_cast<SpaceData::stuPriUnit*>(u->connection)->index,
                    static_cast<SpaceData::stuPriUnit*>(v->connection)->index);
        }
      }
    }
    // Every unit, in the order of a walk over the whole space.
    std::vector<Unit*> chains[2];
    Unit* virtualChain[2] = {nullptr, nullptr};
    for (int s = 0; s < 2; ++s)
      Store(s).GetForDisplayAndVirtual(-1, -1, kSpace + 1, kSpace + 1, chains[s], virtualChain[s]);
    for (int order = 0; order < 4; ++order)
      ASSERT_EQ(Serials(chains[0][order]), Serials(chains[1][order])) << "order " << order;
    ASSERT_EQ(Serials(virtualChain[0]), Serials(virtualChain[1]));
    m_later.DeferInsertion(true);
  }

  // One unit, an entity of its own, with the box given, in both stores.
  void AddBox(double x1, double y1, double x2, double y2) {
    for (int s = 0; s < 2; ++s) {
      Unit* u = Store(s).Make(x1, y1, x2, y2, ++m_id);
      ASSERT_NE(u, nullptr);
      u->drawOrder = m_serial;
      Store(s).AddGraphUnit(u, false);
      Entities(s).push_back({u});
    }
    ++m_serial;
  }

  TestSpaceData& Store(int s) { return s == 0 ? m_now : m_later; }
  std::vector<std::vector<Unit*>>& Entities(int s) { return s == 0 ? m_nowUnits : m_laterUnits; }
  size_t Count() const { return m_nowUnits.size(); }

  Boxes m_boxes{77};
  TestSpaceData m_now;
  TestSpaceData m_later;
  // Entities of each store, unit for unit alike.
  std::vector<std::vector<Unit*>> m_nowUnits, m_laterUnits;
  int64_t m_id = 0;
  int32_t m_serial = 0;
};

TEST_F(SpaceDataDeferred, BuildMoveAndRemoveGiveTheSameAnswersAsInsertingAtOnce) {
  // A build interrupted now and then by a query, which inserts what waits.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 6000; ++i) AddEntity();
    ASSERT_FALSE(HasFatalFailure());
    CheckQueries(15);
    ASSERT_FALSE(HasFatalFailure()) << "round " << round;
  }
  CheckSameSpace();
  // Moves and removals reach waiting units as well as inserted ones.
  for (int i = 0; i < 3000; ++i) {
    MoveEntity(size_t(m_boxes.Int(0, int(Count()) - 1)));
    if (i % 2 == 0) RemoveEntity(size_t(m_boxes.Int(0, int(Count()) - 1)));
    AddEntity();
  }
  CheckQueries(30);
  ASSERT_FALSE(HasFatalFailure());
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  // A second regeneration into the reused nodes and blocks.
  m_now.ReSet();
  m_later.ReSet();
  m_nowUnits.clear();
  m_laterUnits.clear();
  for (int i = 0; i < 20000; ++i) AddEntity();
  CheckSameSpace();
  CheckQueries(30);
  EXPECT_EQ(m_later.DiGuiPoolCount(), m_later.DiGuiCount());
}

TEST_F(SpaceDataDeferred, WaitingUnitsAreReleasedSafelyAndCountAsIndexed) {
  Unit* a = m_later.Make(1000.5, 1000.5, 2000.5, 2000.5, 1);
  Unit* b = m_later.Make(3000.5, 1000.5, 4000.5, 2000.5, 2, a);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  m_later.AddGraphUnit(a, false);
  m_later.AddGraphUnit(b, false);
  EXPECT_NE(a->connection, nullptr);  // waiting, yet not free to be indexed again
  EXPECT_TRUE(m_later.PrivateBlocks().empty());
  // Releasing a chain of waiting units takes them out of the search space for good.
  m_later.DelGrapUnit(a);
  std::vector<Unit*> chains;
  Unit* virtualChain = nullptr;
  m_later.GetForDisplayAndVirtual(0, 0, 10000, 10000, chains, virtualChain);
  for (Unit* head : chains) EXPECT_EQ(head, nullptr);
  // A unit on a node border next to the unit before it waits for nothing: it goes in at once,
  // after those before it.
  Unit* c = m_later.Make(1000.5, 1000.5, 1500.5, 1500.5, 3);
  Unit* d = m_later.Make(32768, 32768, 32800, 32800, 4);
  m_later.AddGraphUnit(c, false);
  m_later.AddGraphUnit(d, false);
  EXPECT_EQ(static_cast<SpaceData::stuPriUnit*>(c->connection)->index, 0);
  m_later.DeferInsertion(false);
  EXPECT_FALSE(m_later.IsInsertionDeferred());
}

TEST_F(SpaceDataDeferred, TheLatestInsertionEndsWhereItWouldHave) {
  // Crowds in two cells of the node near the origin and in one far from it, then one more
  // unit near the origin: the search space must end with its latest insertion near the
  // origin, as a unit on a node border added next starts from there. The second crowd near
  // the origin lies in a later cell of the same node, so that below the root too the group
  // of the unit added last must go in last.
  auto add = [&](double x, double y) {
    for (int s = 0; s < 2; ++s) {
      Unit* u = Store(s).Make(x, y, x + 5.5, y + 5.5, 1);
      ASSERT_NE(u, nullptr);
      Store(s).AddGraphUnit(u, false);
    }
  };
  for (int i = 0; i < 40; ++i) add(1000.5 + 11 * i, 1000.5);
  for (int i = 0; i < 40; ++i) add(5.0e7 + 11 * i, 1000.5);
  for (int i = 0; i < 40; ++i) add(9.0e8 + 11 * i, 9.0e8);
  add(1000.5, 1200.5);
  m_later.DeferInsertion(false);
  const auto* a = m_now.LastNode();
  const auto* b = m_later.LastNode();
  EXPECT_LT(a->x1, 1000u);
  EXPECT_EQ(std::vector<uint32_t>({a->x1, a->y1, a->shift}),
            std::vector<uint32_t>({b->x1, b->y1, b->shift}));
}

TEST_F(SpaceDataDeferred, AUnitWhoseBoxChangesWhileItWaitsGoesInAsItWouldHave) {
  // A crowd in one cell; one unit of it gets a box far away and is added again while it may
  // still wait, then one more unit joins the crowd and takes the slot the moved one left.
  auto add = [&](double x, double y) { AddBox(x, y, x + 5.5, y + 5.5); };
  for (int i = 0; i < 40; ++i) add(1000.5 + 11 * i, 1000.5);
  for (int s = 0; s < 2; ++s) {
    Unit* u = Entities(s)[5].front();
    u->x1 = 900000000;
    u->y1 = 900000000;
    u->x2 = 900000009;
    u->y2 = 900000009;
    Store(s).AddGraphUnit(u, false);
  }
  add(1000.5, 1200.5);
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  CheckQueries(20);
}

// A unit on a node border goes in at once only when the unit added before it might have left
// the latest insertion in a node that holds it; after a unit in another top-level square it
// waits with the others, and either way it ends where inserting one at a time puts it.
TEST_F(SpaceDataDeferred, AUnitOnANodeBorderWaitsUnlessTheUnitBeforeItIsNear) {
  // A crowd near the origin divides its cells down to a small node there.
  for (int i = 0; i < 40; ++i) AddBox(1000.5 + 11 * i, 1000.5, 1006 + 11 * i, 1006);
  AddBox(9.0e8, 9.0e8, 9.0e8 + 5.5, 9.0e8 + 5.5);
  // On the border of a node box near the origin, after a unit far from it: it waits.
  AddBox(32768, 1000.5, 32800, 1010.5);
  EXPECT_TRUE(m_later.PrivateBlocks().empty());
  EXPECT_TRUE(m_later.PublicBlocks().empty());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Entities(1).back().front()->connection) & 1, 1u);
  // The same border next to it: the unit before might have left the latest insertion in a
  // node that holds this one, so the units before it go in and it follows at once.
  AddBox(32768, 2000.5, 32800, 2010.5);
  EXPECT_FALSE(m_later.PrivateBlocks().empty());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Entities(1).back().front()->connection) & 1, 0u);
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  // Near a crowd that has settled, and right after a unit of the crowd.
  for (int i = 0; i < 40; ++i) AddBox(32769.5 + 11 * i, 40000.5, 32775 + 11 * i, 40006);
  AddBox(32768, 40000.5, 32780, 40010.5);
  AddBox(65536 - 12, 40000.5, 65536, 40010.5);
  // Near the crowd again after a unit far away: it waits, into a space that holds units.
  AddBox(9.0e8 + 100, 9.0e8, 9.0e8 + 105.5, 9.0e8 + 5.5);
  AddBox(32768, 41000.5, 32800, 41010.5);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Entities(1).back().front()->connection) & 1, 1u);
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  CheckQueries(20);
}

// Memory that runs out as a settling begins leaves the units waiting, marked and counted as
// they were: the next settling puts them in where inserting one at a time does, and they can
// be removed as any other. Each round fails another of the settling's arrays: the records,
// the connections, the scratch records and their keys.
TEST_F(SpaceDataDeferred, ASettlingThatRunsOutOfMemoryLeavesTheUnitsWaiting) {
  for (int before = 0; before < 4; ++before) {
    SCOPED_TRACE(testing::Message() << "arrays before the failing one: " << before);
    const size_t first = Count();
    // A crowd in one cell of the root, grouped through the scratch arrays, and units far away.
    for (int i = 0; i < 50; ++i)
      AddBox(1000.5 + 11 * i, 1000.5 + 40 * before, 1006 + 11 * i, 1006 + 40 * before);
    for (int i = 0; i < 5; ++i)
      AddBox(9.0e8 + 100 * i, 3.0e8 + before, 9.0e8 + 100 * i + 9, 3.0e8 + before + 9);
    g_arraysBeforeFailure = before;
    g_failArraysFrom = 64;
    // Ending the deferral settles what waits.
    EXPECT_THROW(m_later.DeferInsertion(false), std::bad_alloc);
    ASSERT_EQ(g_failArraysFrom.load(), 0u) << "no array failed";
    for (size_t e = first; e < Count(); ++e)
      ASSERT_EQ(reinterpret_cast<uintptr_t>(m_laterUnits[e].front()->connection) & 1, 1u);
    CheckSameSpace();
    ASSERT_FALSE(HasFatalFailure());
    CheckQueries(5);
    ASSERT_FALSE(HasFatalFailure());
    RemoveEntity(first);
    CheckSameSpace();
    ASSERT_FALSE(HasFatalFailure());
  }
}

// A unit that finds no room in the waiting list, for want of memory, is left as it was: not
// marked as waiting, and added again later it goes in as any other.
TEST_F(SpaceDataDeferred, AUnitThatFindsNoRoomToWaitIsLeftUnmarked) {
  Unit* u = m_later.Make(1000.5, 1000.5, 1006, 1006, ++m_id);
  ASSERT_NE(u, nullptr);
  u->drawOrder = m_serial;
  // The list has no chunk yet: the unit's entry needs a new one, whose two arrays fail in turn.
  for (int before = 0; before < 2; ++before) {
    SCOPED_TRACE(testing::Message() << "arrays before the failing one: " << before);
    g_arraysBeforeFailure = before;
    g_failArraysFrom =
        std::min(TestSpaceData::kWaitingChunkBytes[0], TestSpaceData::kWaitingChunkBytes[1]);
    EXPECT_THROW(m_later.AddGraphUnit(u, false), std::bad_alloc);
    ASSERT_EQ(g_failArraysFrom.load(), 0u) << "no array failed";
    EXPECT_EQ(u->connection, nullptr);
  }
  m_later.AddGraphUnit(u, false);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(u->connection) & 1, 1u);
  Unit* v = m_now.Make(1000.5, 1000.5, 1006, 1006, m_id);
  ASSERT_NE(v, nullptr);
  v->drawOrder = m_serial++;
  m_now.AddGraphUnit(v, false);
  m_nowUnits.push_back({v});
  m_laterUnits.push_back({u});
  for (int i = 1; i < 40; ++i) AddBox(1000.5 + 11 * i, 1000.5, 1006 + 11 * i, 1006);
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  CheckQueries(5);
}

// A cell's block is filled partly by one settling of waiting units and overflows in the next:
// the units of the earlier one move into the new child node next to those of the later one,
// and every unit ends where inserting one at a time puts it.
TEST_F(SpaceDataDeferred, ACellFilledOverTwoSettlingsSplitsAsItWouldHave) {
  auto add = [&](double x, double y) { AddBox(x, y, x + 5.5, y + 5.5); };
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 20; ++i) add(1000.5 + 11 * i, 1000.5 + 40 * round);
    // A query settles what waits.
    CheckQueries(3);
    ASSERT_FALSE(HasFatalFailure()) << "round " << round;
  }
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  CheckQueries(20);
}

// A settling brings a cell more units than its block has room for: the cell divides, and the
// block's units, those that fill it and the rest of the cell's group go into the child node
// as inserting one at a time puts them. The block is empty, partly filled by an earlier
// settling, full, or has slots freed by removals (which the next units take first).
struct OverflowCase {
  int before;   // units settled into the cell first
  int removed;  // of those, removed again
  int after;    // units of the settling that overflows the block
  double step;  // distance between units along x: the root's cells are 2^27 wide, those of
                // the node that one of them becomes 2^24
};

class SpaceDataDeferredOverflow : public SpaceDataDeferred,
                                  public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(SpaceDataDeferredOverflow, ACellOverflowingInOneSettlingSplitsAsItWouldHave) {
  const OverflowCase& c = GetParam();
  int i = 0;
  auto add = [&] {
    // Every fifth unit is wider than the cells of the lowest level, so that it is public there.
    const double x = 1000.5 + c.step * i, y = 1000.5 + (i % 3) * 1500.0;
    const double size = i % 5 == 4 ? 4100.0 : 5.5;
    ++i;
    AddBox(x, y, x + size, y + 5.5);
  };
  for (int k = 0; k < c.before; ++k) add();
  CheckQueries(2);
  ASSERT_FALSE(HasFatalFailure());
  for (int k = 0; k < c.removed; ++k) RemoveEntity(size_t(3 * k) % Count());
  for (int k = 0; k < c.after; ++k) add();
  ASSERT_FALSE(HasFatalFailure());
  CheckSameSpace();
  ASSERT_FALSE(HasFatalFailure());
  CheckQueries(10);
  EXPECT_EQ(m_later.DiGuiPoolCount(), m_later.DiGuiCount());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceDataDeferredOverflow,
    ::testing::Values(OverflowCase{0, 0, 40, 11}, OverflowCase{0, 0, 33, 11},
                      OverflowCase{12, 0, 40, 11}, OverflowCase{31, 0, 33, 11},
                      OverflowCase{32, 0, 40, 11}, OverflowCase{20, 3, 40, 11},
                      OverflowCase{30, 6, 60, 11}, OverflowCase{0, 0, 300, 97},
                      OverflowCase{17, 0, 200, 97}, OverflowCase{25, 4, 120, 53},
                      OverflowCase{5, 0, 35, 4097}, OverflowCase{28, 2, 90, 211},
                      // The units spread over two cells of the new node and the last ones go
                      // into blocks made there: the dividing block goes back to the pool only
                      // after the units that would have filled it are in.
                      OverflowCase{0, 0, 33, 700000}, OverflowCase{10, 0, 40, 500000}));

// The waiting list gives back every entry and unit where it was put, across the chunks that
// double from the first one and the chunks of the largest size after them; emptied, it keeps
// no more than the chunks of its first 8192 entries and fills them again.
TEST(SpaceDataWaitingList, EveryEntryComesBackAcrossChunksOfGrowingSize) {
  using List = TestSpaceData::WaitingList;
  std::vector<Unit> units(20000);
  List list;
  for (size_t round = 0; round < 2; ++round) {
    for (size_t i = 0; i < units.size(); ++i) {
      const uint32_t v = uint32_t(i * 7 + round);
      list.push_back(&units[i],
                     TestSpaceData::WaitingEntry{v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6});
    }
    ASSERT_EQ(list.size(), units.size());
    for (size_t i :
         {size_t(0), size_t(7), size_t(8), size_t(15), size_t(16), size_t(4095), size_t(4096),
          size_t(8191), size_t(8192), size_t(16383), size_t(16384), size_t(19999)}) {
      ASSERT_EQ(list.Unit(i), &units[i]) << i;
      ASSERT_EQ(list[i].rootKey, uint32_t(i * 7 + round)) << i;
      ASSERT_EQ(list[i].z2, uint32_t(i * 7 + round + 6)) << i;
    }
    for (size_t i = 0; i < units.size(); ++i) ASSERT_EQ(list.Unit(i), &units[i]) << i;
    EXPECT_EQ(list.back().rootKey, uint32_t((units.size() - 1) * 7 + round));
    list.Empty();
    EXPECT_TRUE(list.empty());
  }
  // The first chunk is small: a list of one unit takes 8 places, not 8192.
  EXPECT_EQ(List::ChunkSize(0), 8u);
  size_t places = 0;
  for (size_t c = 0; places < List::kChunk; ++c) places += List::ChunkSize(c);
  EXPECT_EQ(places, List::kChunk);
}

}  // namespace
