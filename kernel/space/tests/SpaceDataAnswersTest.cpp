// The answers of the search space on a seeded random history, against answers recorded from the
// layout that the index had before its records were made compact. Inserts (one at a time and
// deferred), moves, removals and resets run between display queries, selections (crossing,
// window and box, with and without the first-cell stop, as a chain, a cursor, an id set and an
// interruptible search) and depth queries with a limit. Every answer goes, in order, into one
// fingerprint; the order of units within a chain is their draw order, so a layout that changes
// it changes the fingerprint. Each display query is also compared as a set with a scan over the
// live units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "kernel/space/SpaceDataForGet.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"
#include "platform/win/Random.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

// The run time's random sequence, so that the recorded answers stay reproducible.
class Draw {
 public:
  explicit Draw(uint32_t seed) : m_random(seed) {}
  uint32_t Next15() { return static_cast<uint32_t>(m_random.Next()); }
  uint32_t Below(uint32_t n) {
    return static_cast<uint32_t>(((uint64_t(Next15()) << 15) | Next15()) % n);
  }

 private:
  KvWinRandom m_random;
};

class Fingerprint {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      m_hash ^= (v >> (8 * i)) & 0xFF;
      m_hash *= 1099511628211ull;
    }
  }
  uint64_t Value() const { return m_hash; }

 private:
  uint64_t m_hash = 14695981039346656037ull;
};

class History {
 public:
  explicit History(uint32_t seed) : m_draw(seed) {}

  uint64_t Run() {
    for (int round = 0; round < 3; ++round) {
      // Deferral on in the first round, off in the second, switched on and off in the third.
      m_space.DeferInsertion(round != 1);
      for (int step = 0; step < 12000; ++step) {
        if (round == 2 && step % 1500 == 0) m_space.DeferInsertion(step % 3000 == 0);
        const uint32_t what = m_draw.Below(100);
        if (what < 62 || m_live.size() < 50) {
          Insert();
        } else if (what < 70) {
          Remove();
        } else if (what < 78) {
          Move();
        } else {
          Query();
        }
      }
      m_space.DeferInsertion(false);
      // Everything the round left, each unit in the one query that covers the whole space.
      Display(-5, -5, 1073741829.0, 1073741829.0);
      m_space.ReSet();
      m_live.clear();
      m_number.clear();
    }
    return m_print.Value();
  }

 private:
  struct Box {
    double x1, y1, x2, y2;
  };

  Box NextBox() {
    const uint32_t kind = m_draw.Below(100);
    double x, y, w, h;
    if (kind < 45) {  // detail in a few crowded places, down to the leaves
      x = 0x08000000 + m_draw.Below(5) * 0x03000000 + m_draw.Below(1u << 17);
      y = 0x10000000 + m_draw.Below(1u << 17);
      w = m_draw.Below(1u << 13);
      h = m_draw.Below(1u << 12);
    } else if (kind < 70) {
      x = m_draw.Below(1u << 30);
      y = m_draw.Below(1u << 30);
      w = m_draw.Below(1u << 22);
      h = m_draw.Below(1u << 22);
    } else if (kind < 78) {
      x = m_draw.Below(1u << 30);
      y = m_draw.Below(1u << 30);
      w = m_draw.Below(1u << 29);
      h = m_draw.Below(1u << 27);
    } else if (kind < 92) {  // edges on the borders of cells of some level
      const uint32_t side = 1u << (12 + 3 * m_draw.Below(6));
      x = double(m_draw.Below((1u << 30) / side)) * side;
      y = double(m_draw.Below((1u << 30) / side)) * side;
      w = double(side) * m_draw.Below(3);
      h = double(side) * (1 + m_draw.Below(2));
    } else if (kind < 96) {  // points
      x = m_draw.Below(1u << 30);
      y = m_draw.Below(1u << 30);
      w = h = 0;
    } else {  // reaching out of the space
      x = double(m_draw.Below(1u << 30)) - 0x20000000;
      y = double(m_draw.Below(1u << 30)) - 0x20000000;
      w = double(m_draw.Below(1u << 30)) * 2;
      h = double(m_draw.Below(1u << 30)) * 2;
    }
    return {x, y, x + w, y + h};
  }

  Box NextQuery() {
    const uint32_t kind = m_draw.Below(10);
    double x = m_draw.Below(1u << 30) + 0.5, y = m_draw.Below(1u << 30) + 0.5, side;
    if (kind < 4) {
      side = m_draw.Below(1u << 24);
    } else if (kind < 6) {
      side = m_draw.Below(1u << 28);
    } else if (kind < 8) {
      x = 0x08000000 + m_draw.Below(5) * 0x03000000 + m_draw.Below(1u << 17);
      y = 0x10000000 + m_draw.Below(1u << 17);
      side = m_draw.Below(1u << 15);
    } else if (kind < 9) {  // a cell of some level, borders included
      const uint32_t s = 1u << (12 + 3 * m_draw.Below(6));
      x = double(m_draw.Below((1u << 30) / s)) * s;
      y = double(m_draw.Below((1u << 30) / s)) * s;
      side = s;
    } else {  // corners in any order
      side = m_draw.Below(1u << 27);
      return {x + side, y, x, y + side};
    }
    return {x, y, x + side, y + side};
  }

  void Insert() {
    const Box b = NextBox();
    // A fifth of the units continue a live entity's chain at its end.
    Unit* prev = nullptr;
    if (!m_live.empty() && m_draw.Below(5) == 0)
      prev = SpaceData::getEnd(m_live[m_draw.Below(uint32_t(m_live.size()))]);
    const int flags = int(m_draw.Below(4) << 16) | (m_draw.Below(20) == 0 ? 0x40 : 0);
    const int64_t id = prev != nullptr ? prev->id : int64_t(m_next);
    Unit* u = m_space.Make(b.x1, b.y1, b.x2, b.y2, id, prev, flags);
    if (u == nullptr) return;
    u->visible = m_draw.Below(10) == 0 ? 0 : 1;
    m_number[u] = m_next++;
    m_space.AddGraphUnit(u, false);
    if (prev == nullptr) m_live.push_back(u);
  }

  // A whole entity goes.
  void Remove() {
    const size_t at = m_draw.Below(uint32_t(m_live.size()));
    Unit* u = m_live[at];
    for (Unit* v = SpaceData::getStart(u); v != nullptr; v = v->next) m_number.erase(v);
    m_space.DelGrapUnitAndPriPubConnection(u);
    m_live[at] = m_live.back();
    m_live.pop_back();
  }

  // A unit gets a new box and is indexed again.
  void Move() {
    Unit* u = m_live[m_draw.Below(uint32_t(m_live.size()))];
    const Box b = NextBox();
    const uint32_t x1 = uint32_t(std::clamp(b.x1, 1.0, 1073741823.0));
    const uint32_t y1 = uint32_t(std::clamp(b.y1, 1.0, 1073741823.0));
    const uint32_t x2 = uint32_t(std::clamp(b.x2, 1.0, 1073741823.0));
    const uint32_t y2 = uint32_t(std::clamp(b.y2, 1.0, 1073741823.0));
    u->x1 = x1;
    u->y1 = y1;
    u->x2 = x2;
    u->y2 = y2;
    u->extent = std::max(x2 - x1, y2 - y1);
    m_space.AddGraphUnit(u, false);
  }

  void Chain(const Unit* head) {
    m_print.Add(0xC4A1);
    for (const Unit* u = head; u != nullptr; u = u->resultNext) m_print.Add(m_number.at(u));
  }

  // Every unit whose box overlaps the rectangle strictly, by the scan.
  std::set<uint64_t> Scan(double x1, double y1, double x2, double y2, int virtualWanted) const {
    std::set<uint64_t> out;
    for (const auto& [u, n] : m_number) {
      if (u->connection == nullptr) continue;
      if (virtualWanted >= 0 && ((u->flags & SpaceData::kFlagVirtual) != 0) != (virtualWanted == 1))
        continue;
      if (x1 < u->x2 && x2 > u->x1 && y1 < u->y2 && y2 > u->y1) out.insert(n);
    }
    return out;
  }

  void Display(double x1, double y1, double x2, double y2) {
    std::vector<Unit*> chains;
    Unit* virtualChain = nullptr;
    m_space.GetForDisplayAndVirtual(x1, y1, x2, y2, chains, virtualChain);
    std::set<uint64_t> found, foundVirtual;
    for (Unit* head : chains) {
      Chain(head);
      for (Unit* u = head; u != nullptr; u = u->resultNext) found.insert(m_number.at(u));
    }
    Chain(virtualChain);
    for (Unit* u = virtualChain; u != nullptr; u = u->resultNext)
      foundVirtual.insert(m_number.at(u));
    const double lx = std::min(x1, x2), hx = std::max(x1, x2);
    const double ly = std::min(y1, y2), hy = std::max(y1, y2);
    EXPECT_EQ(found, Scan(lx, ly, hx, hy, 0));
    EXPECT_EQ(foundVirtual, Scan(lx, ly, hx, hy, 1));
  }

  void Query() {
    const Box q = NextQuery();
    const uint32_t kind = m_draw.Below(8);
    const SpaceData::GetFlag flag = SpaceData::GetFlag(1 + m_draw.Below(3));
    const bool first = m_draw.Below(4) == 0;
    m_print.Add(0x9000 + kind);
    switch (kind) {
      case 0:
      case 1:
        Display(q.x1, q.y1, q.x2, q.y2);
        break;
      case 2: {
        std::vector<Unit*> chains;
        m_space.GetForDisplayNoVirtual(q.x1, q.y1, q.x2, q.y2, chains);
        for (Unit* head : chains) Chain(head);
        Unit* virtualChain = nullptr;
        m_space.GetForDisplayOnlyVirtual(q.x1, q.y1, q.x2, q.y2, virtualChain);
        Chain(virtualChain);
        break;
      }
      case 3: {
        Unit* chain = nullptr;
        m_space.Get(q.x1, q.y1, q.x2, q.y2, chain, flag, first);
        Chain(chain);
        break;
      }
      case 4: {
        SpaceDataForGet* cursor = m_space.Get(q.x1, q.y1, q.x2, q.y2, flag, first);
        Chain(cursor != nullptr ? cursor->Data() : nullptr);
        if (cursor != nullptr) {
          const Box r = NextQuery();
          cursor->Get(r.x1, r.y1, r.x2, r.y2, flag, m_draw.Below(2) == 0);
          Chain(cursor->Data());
        }
        delete cursor;
        break;
      }
      case 5: {
        std::set<long long> ids;
        m_space.Get(q.x1, q.y1, q.x2, q.y2, flag, ids, first);
        for (long long id : ids) m_print.Add(uint64_t(id));
        break;
      }
      case 6: {
        int calls = 0;
        const int stopAfter = m_draw.Below(3) == 0 ? int(m_draw.Below(40)) : -1;
        m_print.Add(m_space.GetForFastExitWhenMessage(
            q.x1, q.y1, q.x2, q.y2, flag, 0.0,
            [&calls, stopAfter] { return stopAfter >= 0 && calls++ >= stopAfter; },
            [this](long long id) { m_print.Add(uint64_t(id)); }));
        break;
      }
      default: {
        std::vector<Unit*> chains;
        Unit* virtualChain = nullptr;
        const uint32_t limit = m_draw.Below(3) == 0 ? m_draw.Below(200) : 0;
        m_print.Add(uint64_t(int64_t(m_space.GetForDisplayAndVirtual(
            q.x1, q.y1, 0.0, q.x2, q.y2, 2.0, chains, virtualChain, limit))));
        for (Unit* head : chains) Chain(head);
        Chain(virtualChain);
        break;
      }
    }
  }

  Draw m_draw;
  Fingerprint m_print;
  TestSpaceData m_space;
  std::vector<Unit*> m_live;  // one unit of each live entity
  std::unordered_map<const Unit*, uint64_t> m_number;
  uint64_t m_next = 1;
};

// Units with depth in a store in three-dimensional mode: boxes that span several cells in
// depth, depth queries of every range, and the plan queries over the same store.
class DepthHistory {
 public:
  explicit DepthHistory(uint32_t seed) : m_draw(seed) {}

  uint64_t Run() {
    for (int step = 0; step < 15000; ++step) {
      const uint32_t what = m_draw.Below(100);
      if (what < 70 || m_live.size() < 50) {
        Insert();
      } else if (what < 80) {
        const size_t at = m_draw.Below(uint32_t(m_live.size()));
        m_number.erase(m_live[at]);
        m_space.DelGrapUnitAndPriPubConnection(m_live[at]);
        m_live[at] = m_live.back();
        m_live.pop_back();
      } else {
        Query();
      }
    }
    return m_print.Value();
  }

 private:
  double Coordinate(uint32_t span) {
    switch (m_draw.Below(4)) {
      case 0:  // in a crowded place
        return 0x08000000 + m_draw.Below(1u << 17);
      case 1: {  // on a border of some level
        // Two draws in one expression would come in an order each compiler picks for itself,
        // and the recorded answers would hold for one build only.
        const uint32_t level = m_draw.Below(6);
        const uint32_t multiple = m_draw.Below(8);
        return double(multiple) * double(1u << (12 + 3 * level));
      }
      default:
        return m_draw.Below((1u << 30) - span);
    }
  }

  void Insert() {
    double lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
      const uint32_t span = 1u << (4 + m_draw.Below(24));
      lo[axis] = Coordinate(span);
      hi[axis] = lo[axis] + m_draw.Below(span);
    }
    Unit* u = nullptr;
    if (!m_space.BulidGraphUnit3d(0, u, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], int64_t(m_next),
                                  true, nullptr, false, int(m_draw.Below(4) << 16), false))
      return;
    u->visible = 1;
    m_number[u] = m_next++;
    m_space.AddGraphUnit(u, false);
    m_live.push_back(u);
  }

  void Chain(const Unit* head) {
    m_print.Add(0xC4A1);
    for (const Unit* u = head; u != nullptr; u = u->resultNext) m_print.Add(m_number.at(u));
  }

  void Query() {
    double lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
      const uint32_t span = 1u << (10 + m_draw.Below(20));
      lo[axis] = Coordinate(span) + 0.5;
      hi[axis] = lo[axis] + m_draw.Below(span);
    }
    const bool allDepths = m_draw.Below(3) == 0;
    if (allDepths) {
      lo[2] = -1;
      hi[2] = 1073741825.0;
    }
    std::vector<Unit*> chains;
    Unit* virtualChain = nullptr;
    m_print.Add(uint64_t(int64_t(m_space.GetForDisplayAndVirtual(lo[0], lo[1], lo[2], hi[0], hi[1],
                                                                 hi[2], chains, virtualChain, 0))));
    std::set<uint64_t> found;
    for (Unit* head : chains) {
      Chain(head);
      for (Unit* u = head; u != nullptr; u = u->resultNext) found.insert(m_number.at(u));
    }
    Chain(virtualChain);
    if (allDepths) {
      // Every depth is searched, so the plan box alone decides.
      std::set<uint64_t> expected;
      for (const auto& [u, n] : m_number)
        if (lo[0] < u->x2 && hi[0] > u->x1 && lo[1] < u->y2 && hi[1] > u->y1) expected.insert(n);
      EXPECT_EQ(found, expected);
    }
    if (m_draw.Below(4) == 0) {
      Unit* chain = nullptr;
      m_space.Get(lo[0], lo[1], hi[0], hi[1], chain, SpaceData::kGetBox, false);
      Chain(chain);
      // A plan selection reaches every depth: the plan box alone decides, for the units of a
      // display order.
      std::set<uint64_t> selected, expected;
      for (const Unit* u = chain; u != nullptr; u = u->resultNext) selected.insert(m_number.at(u));
      for (const auto& [u, n] : m_number)
        if ((u->flags & SpaceData::kDisplayOrderMask) != 0 && lo[0] < u->x2 && hi[0] > u->x1 &&
            lo[1] < u->y2 && hi[1] > u->y1)
          expected.insert(n);
      EXPECT_EQ(selected, expected);
    }
  }

  Draw m_draw;
  Fingerprint m_print;
  TestSpaceData m_space{true};
  std::vector<Unit*> m_live;
  std::unordered_map<const Unit*, uint64_t> m_number;
  uint64_t m_next = 1;
};

TEST(SpaceDataAnswers, ARandomHistoryInDepthAnswersAsRecorded) {
  // Recorded as for the plan histories below; recorded again once the box selections found
  // the units of every depth, not only those listed in cells of the first depth (the display
  // answers alone kept their fingerprint).
  DepthHistory history(5);
  const uint64_t got = history.Run();
  EXPECT_EQ(got, 0xa9495365f3d11239ull) << std::hex << "0x" << got;
}

TEST(SpaceDataAnswers, PlanDisplayQueriesInDepthReachEveryDepth) {
  // A plan rectangle has no depth: whatever cell depth a unit's z filed it in, the plan box
  // alone decides what each of the three plan display queries answers, virtual units apart.
  Draw draw(9);
  TestSpaceData space{true};
  std::vector<Unit*> live;
  auto coordinate = [&draw](uint32_t span) {
    switch (draw.Below(3)) {
      case 0:  // in a crowded place
        return double(0x08000000 + draw.Below(1u << 17));
      case 1: {  // on a border of some level
        const uint32_t level = draw.Below(6);
        const uint32_t multiple = draw.Below(8);
        return double(multiple) * double(1u << (12 + 3 * level));
      }
      default:
        return double(draw.Below((1u << 30) - span));
    }
  };
  for (int i = 0; i < 4000; ++i) {
    double lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
      const uint32_t span = 1u << (4 + draw.Below(22));
      lo[axis] = coordinate(span);
      hi[axis] = lo[axis] + draw.Below(span);
    }
    const int flags =
        int(draw.Below(4) << 16) | (draw.Below(5) == 0 ? int(SpaceData::kFlagVirtual) : 0);
    Unit* u = nullptr;
    if (!space.BulidGraphUnit3d(0, u, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], int64_t(i + 1),
                                true, nullptr, false, flags, false))
      continue;
    u->visible = 1;
    space.AddGraphUnit(u, false);
    live.push_back(u);
  }
  ASSERT_GT(live.size(), 3000u);
  auto members = [](const Unit* head, std::set<const Unit*>& into) {
    for (const Unit* u = head; u != nullptr; u = u->resultNext) EXPECT_TRUE(into.insert(u).second);
  };
  size_t deepFinds = 0;
  for (int q = 0; q < 300; ++q) {
    double lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
      const uint32_t span = 1u << (10 + draw.Below(20));
      lo[axis] = coordinate(span) + 0.5;
      hi[axis] = lo[axis] + draw.Below(span);
    }
    std::set<const Unit*> drawn, virtuals;
    for (const Unit* u : live) {
      if (!(lo[0] < u->x2 && hi[0] > u->x1 && lo[1] < u->y2 && hi[1] > u->y1)) continue;
      ((u->flags & SpaceData::kFlagVirtual) ? virtuals : drawn).insert(u);
      if (u->z1 >= (1u << 27)) ++deepFinds;
    }
    SCOPED_TRACE(q);
    std::vector<Unit*> chains;
    Unit* virtualChain = nullptr;
    space.GetForDisplayAndVirtual(lo[0], lo[1], hi[0], hi[1], chains, virtualChain);
    std::set<const Unit*> got, gotVirtual;
    for (Unit* head : chains) members(head, got);
    members(virtualChain, gotVirtual);
    EXPECT_EQ(got, drawn);
    EXPECT_EQ(gotVirtual, virtuals);
    space.GetForDisplayNoVirtual(lo[0], lo[1], hi[0], hi[1], chains);
    got.clear();
    for (Unit* head : chains) members(head, got);
    EXPECT_EQ(got, drawn);
    space.GetForDisplayOnlyVirtual(lo[0], lo[1], hi[0], hi[1], virtualChain);
    gotVirtual.clear();
    members(virtualChain, gotVirtual);
    EXPECT_EQ(gotVirtual, virtuals);
  }
  // The drawing has units filed deep enough to be missed by a search of the first depth.
  EXPECT_GT(deepFinds, 100u);
}

TEST(SpaceDataAnswers, ARandomHistoryAnswersAsRecorded) {
  // Fingerprints of the same histories answered by the index before its records were made
  // compact.
  const struct {
    uint32_t seed;
    uint64_t fingerprint;
  } cases[] = {
      {1, 0x4ef2f391e1822e2full},
      {77, 0x07939c3eb784c22aull},
  };
  for (const auto& c : cases) {
    History history(c.seed);
    const uint64_t got = history.Run();
    EXPECT_EQ(got, c.fingerprint) << "seed " << c.seed << std::hex << ": 0x" << got;
  }
}

}  // namespace
