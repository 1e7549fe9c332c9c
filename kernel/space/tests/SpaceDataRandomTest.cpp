// Randomised check of the search space: 10^5 units are inserted, moved and removed, and every
// display query is compared with a scan over all live units.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <unordered_set>

#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Unit = SpaceData::stuGraphUnit;
constexpr double kSpace = 1073741824.0;  // 2^30

struct Box {
  double x1, y1, x2, y2;
};

class RandomSpace {
 public:
  explicit RandomSpace(uint64_t seed) : m_rng(seed) {}

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(m_rng);
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

  // Small, medium and large boxes, boxes on cell borders, clusters that split down to the
  // leaves, points, and boxes that reach out of the space.
  Box NextBox() {
    const int kind = Int(0, 99);
    if (kind < 50) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 5000));
    if (kind < 65) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 4.0e6));
    if (kind < 72) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 4.0e8));
    if (kind < 82) {
      // Edges on the borders of cells of some level.
      const int shift = 12 + 3 * Int(0, 5);
      const double side = std::ldexp(1.0, shift);
      const double x = side * Int(0, int(kSpace / side) - 1);
      const double y = side * Int(0, int(kSpace / side) - 1);
      return {x, y, x + side * Int(0, 2), y + side * Int(1, 2)};
    }
    if (kind < 95) {
      // A crowd in one small place.
      const double cx = 123456 + Int(0, 3) * 1.0e8, cy = 654321;
      return Around(cx + Uniform(0, 6000), cy + Uniform(0, 6000), Uniform(0, 300));
    }
    if (kind < 97) {
      const double x = Uniform(0, kSpace), y = Uniform(0, kSpace);
      return {x, y, x, y};
    }
    return {Uniform(-1e9, 1e9), Uniform(-1e9, 1e9), Uniform(5e8, 3e9), Uniform(5e8, 3e9)};
  }

  Box NextQuery() {
    const int kind = Int(0, 9);
    if (kind < 4) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 1.0e7));
    if (kind < 6) return Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 3.0e8));
    if (kind < 7) {
      const double cx = 123456 + Int(0, 3) * 1.0e8, cy = 654321;
      return Around(cx + Uniform(0, 6000), cy + Uniform(0, 6000), Uniform(0, 2000));
    }
    if (kind < 8) {
      const double side = std::ldexp(1.0, 12 + 3 * Int(0, 6));
      const double x = side * Int(0, 7), y = side * Int(0, 7);
      return {x, y, x + side, y + side};
    }
    if (kind < 9) return {-5, -5, kSpace + 5, kSpace + 5};
    // Corners in any order.
    const Box b = Around(Uniform(0, kSpace), Uniform(0, kSpace), Uniform(0, 1.0e8));
    return {b.x2, b.y1, b.x1, b.y2};
  }

 private:
  Box Around(double x, double y, double size) {
    const double w = size * Uniform(0, 1), h = size * Uniform(0, 1);
    return {x, y, x + w, y + h};
  }

  std::mt19937_64 m_rng;
};

struct Entity {
  std::vector<Unit*> units;
};

class SpaceDataRandom : public ::testing::Test {
 protected:
  void AddEntity(int64_t id) {
    Entity e;
    const int n = m_random.Int(0, 9) == 0 ? m_random.Int(2, 3) : 1;
    const int flags = m_random.Int(0, 3) << 16;
    Unit* prev = nullptr;
    for (int i = 0; i < n; ++i) {
      const Box b = m_random.NextBox();
      Unit* u = m_space.Insert(b.x1, b.y1, b.x2, b.y2, id, prev, flags);
      if (u == nullptr) continue;  // wholly outside the space
      SpaceData::BulidLine(u, nullptr);
      u->drawOrder = m_serial++;
      if (m_random.Int(0, 19) == 0) u->flags |= SpaceData::kFlagVirtual;
      e.units.push_back(u);
      prev = u;
    }
    m_live += e.units.size();
    if (!e.units.empty()) m_entities.push_back(e);
  }

  void MoveEntity(size_t index) {
    Entity& e = m_entities[index];
    m_space.DelGraphUnitPriPubConnection(e.units.front());
    for (Unit* u : e.units) {
      Box b = m_random.NextBox();
      TestSpaceData::ProcRegionCoord(b.x1, b.y1, b.x2, b.y2);
      b.x1 = std::clamp(b.x1, 0.0, kSpace);
      b.x2 = std::clamp(b.x2, 1.0, kSpace);
      b.y1 = std::clamp(b.y1, 0.0, kSpace);
      b.y2 = std::clamp(b.y2, 1.0, kSpace);
      u->x1 = unsigned(std::min(b.x1, b.x2 - 1));
      u->y1 = unsigned(std::min(b.y1, b.y2 - 1));
      u->x2 = unsigned(b.x2);
      u->y2 = unsigned(b.y2);
      m_space.AddGraphUnit(u, false);
    }
  }

  void RemoveEntity(size_t index) {
    Entity& e = m_entities[index];
    Unit* any = e.units[m_random.Int(0, int(e.units.size()) - 1)];
    m_space.DelGrapUnitAndPriPubConnection(any);
    m_live -= e.units.size();
    m_entities[index] = m_entities.back();
    m_entities.pop_back();
  }

  // Every query against a scan of all live units: same units, each once, in the chain of
  // its display order or among the virtual ones. Units carry a serial number in drawOrder.
  void CheckQueries(int count) {
    std::vector<int8_t> expected(m_serial, -1);
    std::vector<uint8_t> seen(m_serial, 0);
    for (int q = 0; q < count; ++q) {
      const Box query = m_random.NextQuery();
      double x1 = query.x1, y1 = query.y1, x2 = query.x2, y2 = query.y2;
      TestSpaceData::ProcRegionCoord(x1, y1, x2, y2);
      std::fill(expected.begin(), expected.end(), int8_t(-1));
      std::fill(seen.begin(), seen.end(), uint8_t(0));
      size_t expectedCount = 0;
      for (const Entity& e : m_entities)
        for (Unit* u : e.units)
          if (x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1) {
            expected[u->drawOrder] = (u->flags & SpaceData::kFlagVirtual)
                                         ? 4
                                         : int8_t((u->flags & SpaceData::kDisplayOrderMask) >> 16);
            ++expectedCount;
          }

      std::vector<Unit*> chains;
      Unit* virtualChain = nullptr;
      m_space.GetForDisplayAndVirtual(query.x1, query.y1, query.x2, query.y2, chains, virtualChain);
      ASSERT_EQ(chains.size(), 4u);
      size_t gotCount = 0;
      for (int order = 0; order < 5; ++order) {
        for (Unit* u = order < 4 ? chains[order] : virtualChain; u != nullptr; u = u->resultNext) {
          ASSERT_EQ(expected[u->drawOrder], order)
              << "query " << q << " (" << query.x1 << ", " << query.y1 << ")-(" << query.x2 << ", "
              << query.y2 << ") gave a unit it should not";
          ASSERT_EQ(seen[u->drawOrder]++, 0) << "a unit came back twice";
          ++gotCount;
        }
      }
      ASSERT_EQ(gotCount, expectedCount)
          << "query " << q << " (" << query.x1 << ", " << query.y1 << ")-(" << query.x2 << ", "
          << query.y2 << ") missed units";
      CheckSelection(query, x1, y1, x2, y2);
    }
  }

  // The selection of the same rectangle against a scan of the entities: a box selection takes
  // an entity one of whose shown units overlaps the rectangle, a window one that has such a
  // unit and all of whose units lie inside it, borders included; each entity comes once.
  void CheckSelection(const Box& query, double x1, double y1, double x2, double y2) {
    std::set<int64_t> box, window;
    for (const Entity& e : m_entities) {
      bool reached = false, inside = true;
      for (Unit* u : e.units) {
        if ((u->flags & SpaceData::kDisplayOrderMask) != 0 && x1 < u->x2 && x2 > u->x1 &&
            y1 < u->y2 && y2 > u->y1)
          reached = true;
        inside =
            inside && u->visible != 0 && x1 <= u->x1 && u->x2 <= x2 && y1 <= u->y1 && u->y2 <= y2;
      }
      if (reached) box.insert(e.units.front()->id);
      if (reached && inside) window.insert(e.units.front()->id);
    }
    const std::pair<SpaceData::GetFlag, const std::set<int64_t>*> cases[] = {
        {SpaceData::kGetBox, &box}, {SpaceData::kGetWindow, &window}};
    for (const auto& [flag, expected] : cases) {
      std::vector<int64_t> ids;
      EXPECT_EQ(m_space.GetIds(query.x1, query.y1, query.x2, query.y2, flag, ids),
                !expected->empty());
      const std::set<int64_t> got(ids.begin(), ids.end());
      ASSERT_EQ(got.size(), ids.size()) << "an entity came back twice, flag " << flag;
      ASSERT_EQ(got, *expected) << "flag " << flag << " (" << query.x1 << ", " << query.y1 << ")-("
                                << query.x2 << ", " << query.y2 << ")";
    }
  }

  size_t LiveUnits() const { return m_live; }

  RandomSpace m_random{20240611};
  TestSpaceData m_space;
  std::vector<Entity> m_entities;
  size_t m_live = 0;
  int32_t m_serial = 0;
};

TEST_F(SpaceDataRandom, InsertMoveRemoveAgreesWithAScan) {
  int64_t id = 0;
  while (LiveUnits() < 100000) AddEntity(++id);
  CheckQueries(60);

  for (int i = 0; i < 30000; ++i) MoveEntity(size_t(m_random.Int(0, int(m_entities.size()) - 1)));
  CheckQueries(60);

  for (int i = 0; i < 30000; ++i) {
    RemoveEntity(size_t(m_random.Int(0, int(m_entities.size()) - 1)));
    if (i % 3 == 0) AddEntity(++id);
    if (i % 2 == 0) MoveEntity(size_t(m_random.Int(0, int(m_entities.size()) - 1)));
  }
  CheckQueries(60);

  // Every live unit is a unit in use, and nothing else is.
  std::vector<Unit*> all;
  m_space.GetAll(all);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(ChainUnits(all[3]).size(), LiveUnits());

  // The whole store again after a reset, into the same blocks and nodes.
  const auto blocks = m_space.Blocks().size();
  const auto nodes = m_space.Nodes().size();
  m_space.ReSet();
  m_entities.clear();
  m_live = 0;
  while (LiveUnits() < 50000) AddEntity(++id);
  EXPECT_LE(m_space.Blocks().size(), blocks);
  EXPECT_LE(m_space.Nodes().size(), nodes);
  CheckQueries(40);
  // Work records all went back to their pool.
  EXPECT_EQ(m_space.DiGuiPoolCount(), m_space.DiGuiCount());
}

TEST_F(SpaceDataRandom, DisplayQueryWithALimitStopsAndReturnsItsRecords) {
  int64_t id = 0;
  while (LiveUnits() < 2000) AddEntity(++id);
  TestSpaceData space3d(true);
  Unit* a = nullptr;
  Unit* b = nullptr;
  ASSERT_TRUE(
      space3d.BulidGraphUnit3d(0, a, 10, 10, 10, 20, 20, 20, 1, true, nullptr, false, 0, false));
  ASSERT_TRUE(
      space3d.BulidGraphUnit3d(0, b, 15, 15, 15, 25, 25, 25, 2, true, nullptr, false, 0, false));
  space3d.AddGraphUnit(a, false);
  space3d.AddGraphUnit(b, false);
  std::vector<Unit*> chains;
  Unit* virtualChain = nullptr;
  EXPECT_EQ(space3d.GetForDisplayAndVirtual(0, 0, 0, 100, 100, 100, chains, virtualChain, 1), -1);
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(space3d.GetForDisplayAndVirtual(0, 0, 0, 100, 100, 100, chains, virtualChain, 2), 1);
  EXPECT_EQ(ChainUnits(chains[0]).size(), 2u);
  // The z range decides as well.
  EXPECT_EQ(space3d.GetForDisplayAndVirtual(0, 0, 21, 100, 100, 100, chains, virtualChain, 0), 1);
  EXPECT_EQ(ChainUnits(chains[0]), std::vector<Unit*>{b});
  EXPECT_EQ(space3d.GetForDisplayAndVirtual(0, 0, -9, 100, 100, 0, chains, virtualChain, 0), 0);
  EXPECT_EQ(space3d.DiGuiPoolCount(), space3d.DiGuiCount());

  // Two-dimensional forms: virtual units apart, skipped, or alone.
  m_entities.front().units.front()->flags |= SpaceData::kFlagVirtual;
  EXPECT_TRUE(m_space.GetForDisplayNoVirtual(-1, -1, kSpace + 1, kSpace + 1, chains));
  size_t noVirtual = 0;
  for (Unit* head : chains) noVirtual += ChainUnits(head).size();
  EXPECT_TRUE(m_space.GetForDisplayOnlyVirtual(-1, -1, kSpace + 1, kSpace + 1, virtualChain));
  EXPECT_EQ(noVirtual + ChainUnits(virtualChain).size(), LiveUnits());
  EXPECT_FALSE(m_space.GetForDisplayNoVirtual(kSpace, 0, kSpace + 9, 9, chains));
  EXPECT_EQ(chains.size(), 4u);
}

}  // namespace

// Units listed in many cells of a node are read only where the window's strips of the cell and
// the first cell the search visits allow it. Edges on and beside the borders of cells and of
// their eighths, at the root and one level down, against a scan: same units, each once.
TEST(SpaceDataStrips, UnitsAndWindowsOnStripBordersAreFoundOnce) {
  TestSpaceData space;
  std::vector<Unit*> units;
  const double kOffsets[] = {-1, 0, 1};
  int32_t serial = 0;
  // A crowd in one root cell first, so that the cell holds a child node whose cells list
  // units of their own.
  for (int i = 0; i < 40; ++i) {
    Unit* u = space.Insert(3.0e8 + i * 1000, 3.0e8, 3.0e8 + i * 1000 + 10, 3.0e8 + 10);
    SpaceData::BulidLine(u, nullptr);
    u->drawOrder = serial++;
    units.push_back(u);
  }
  for (double cell : {std::ldexp(1.0, 27), std::ldexp(1.0, 24)}) {
    const double strip = cell / 8;
    for (int k = 5; k < 12; ++k) {
      for (double a : kOffsets) {
        for (double b : kOffsets) {
          // From a strip border of one cell into the next cell, and a box wholly beside a
          // border.
          const double x1 = 2 * cell + k * strip + a, x2 = 2 * cell + (k + 7) * strip + b;
          const double y1 = 2 * cell + (15 - k) * strip + b, y2 = y1 + 2 * strip + a;
          for (const Box& box : {Box{x1, y1, x2, y2}, Box{x1, x1 - cell, x1 + 2, x1 - cell + 2}}) {
            Unit* u = space.Insert(box.x1, box.y1, box.x2, box.y2);
            ASSERT_NE(u, nullptr);
            SpaceData::BulidLine(u, nullptr);
            u->drawOrder = serial++;
            units.push_back(u);
          }
        }
      }
    }
  }
  std::vector<Unit*> chains;
  size_t queries = 0, found = 0;
  for (double cell : {std::ldexp(1.0, 27), std::ldexp(1.0, 24), std::ldexp(1.0, 21)}) {
    const double strip = cell / 8;
    for (int k = 0; k < 24; ++k) {
      for (double a : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        for (double size : {strip / 3, strip, 3 * strip, cell + strip}) {
          const double x1 = 2 * std::ldexp(1.0, 27) + k * strip + a;
          const double y1 = 2 * std::ldexp(1.0, 27) + (k * 5 % 24) * strip - a;
          const double x2 = x1 + size, y2 = y1 + size / 2;
          space.GetForDisplayNoVirtual(x1, y1, x2, y2, chains);
          std::vector<uint8_t> seen(serial, 0);
          for (Unit* head : chains)
            for (Unit* u = head; u != nullptr; u = u->resultNext)
              ASSERT_EQ(seen[u->drawOrder]++, 0) << "a unit came back twice";
          for (Unit* u : units) {
            const bool expected = x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1;
            ASSERT_EQ(seen[u->drawOrder], expected ? 1 : 0)
                << "window (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << "), unit ("
                << u->x1 << ", " << u->y1 << ")-(" << u->x2 << ", " << u->y2 << ")";
            found += expected ? 1 : 0;
          }
          ++queries;
        }
      }
    }
  }
  EXPECT_GT(found, queries);  // the windows do meet the units
}
