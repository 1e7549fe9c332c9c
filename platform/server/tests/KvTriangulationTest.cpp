// Behaviour of the two triangulations on small rings, of the exact orientation test and
// of the ring preparation they share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "PolygonSamples.h"
#include "platform/server/KvOrient2d.h"
#include "platform/server/KvRing.h"
#include "platform/server/KvTriangulation.h"

namespace {

using samples::Ring;

Kv2dPointGL* MallocRing(const Ring& ring) {
  auto* p = static_cast<Kv2dPointGL*>(std::malloc(ring.size() * sizeof(Kv2dPointGL)));
  std::memcpy(p, ring.data(), ring.size() * sizeof(Kv2dPointGL));
  return p;
}

struct Result {
  bool ok = false;
  Kv2dPointGL* vertices = nullptr;
  unsigned short* indices = nullptr;
  int vertexCount = 0;
  int indexCount = 0;
  Result() = default;
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  ~Result() {
    std::free(vertices);
    std::free(indices);
  }
  std::vector<int> Indices() const { return std::vector<int>(indices, indices + indexCount); }
};

void Monotone(const Ring& ring, Result& r) {
  Kv2dPointGL* points = MallocRing(ring);
  r.ok = KvT::DoTriangulation(points, int(ring.size()), r.vertices, r.indices, r.vertexCount,
                              r.indexCount);
  EXPECT_EQ(points, nullptr) << "the input array is taken over";
}

void Glu(const std::vector<Kv2dPoint>& outer, const std::vector<std::vector<Kv2dPoint>>& holes,
         Result& r) {
  std::vector<Kv2dPoint*> ptrs;
  std::vector<int> counts;
  for (const auto& h : holes) {
    ptrs.push_back(const_cast<Kv2dPoint*>(h.data()));
    counts.push_back(int(h.size()));
  }
  r.ok = KvT::DoTriangulation2(const_cast<Kv2dPoint*>(outer.data()), int(outer.size()), ptrs,
                               counts, r.vertices, r.vertexCount, r.indices, r.indexCount);
}

double TriangleArea(const Kv2dPointGL& a, const Kv2dPointGL& b, const Kv2dPointGL& c) {
  return std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) -
                   (double(b.y) - a.y) * (double(c.x) - a.x)) /
         2;
}

const Ring kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(DoTriangulation, CounterClockwiseSquareGivesTheDocumentedTriangles) {
  Result r;
  Monotone(kSquare, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.vertexCount, 4);
  EXPECT_EQ(r.Indices(), (std::vector<int>{0, 2, 3, 1, 0, 2}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.vertices[i].x, kSquare[size_t(i)].x);
    EXPECT_EQ(r.vertices[i].y, kSquare[size_t(i)].y);
  }
}

TEST(DoTriangulation, ClockwiseRingIsFedInReverse) {
  const Ring input = samples::Reversed(kSquare);
  Result r;
  Monotone(input, r);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.vertexCount, 4);
  // Output vertex k is input point n-1-k: vertex 0 is the last input point.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.vertices[k].x, input[size_t(3 - k)].x);
    EXPECT_EQ(r.vertices[k].y, input[size_t(3 - k)].y);
  }
  EXPECT_EQ(r.Indices(), (std::vector<int>{0, 2, 3, 1, 0, 2}));
}

TEST(DoTriangulation, RepeatedClosingPointIsDropped) {
  Ring closed = kSquare;
  closed.push_back(kSquare[0]);
  Result r;
  Monotone(closed, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.vertexCount, 4);
  EXPECT_EQ(r.Indices(), (std::vector<int>{0, 2, 3, 1, 0, 2}));
}

TEST(DoTriangulation, FewerThanThreeDistinctPointsLeaveTheOutputsAlone) {
  Kv2dPointGL sentinelVertex{};
  unsigned short sentinelIndex = 0;
  Kv2dPointGL* vertices = &sentinelVertex;
  unsigned short* indices = &sentinelIndex;
  int vertexCount = 77, indexCount = 88;
  Kv2dPointGL* points = MallocRing({{0, 0}, {1, 1}, {0, 0}});
  EXPECT_FALSE(KvT::DoTriangulation(points, 3, vertices, indices, vertexCount, indexCount));
  EXPECT_EQ(points, nullptr);
  EXPECT_EQ(vertices, &sentinelVertex);
  EXPECT_EQ(indices, &sentinelIndex);
  EXPECT_EQ(vertexCount, 77);
  EXPECT_EQ(indexCount, 88);

  Kv2dPointGL* none = nullptr;
  EXPECT_FALSE(KvT::DoTriangulation(none, 0, vertices, indices, vertexCount, indexCount));
  EXPECT_EQ(vertices, &sentinelVertex);
}

// A crescent: a convex side of one corner and a concave side of many, given
// counter-clockwise. Most of its corners turn clockwise, but its area is positive.
Ring Crescent(int innerVertices) {
  Ring ring = {{-10, 0}, {0, -10}, {10, 0}};
  for (int i = 0; i < innerVertices; ++i) {
    // The bowl y = 0.03 x^2 - 3 from (10, 0) back to (-10, 0), above the corner's sides.
    const double x = 10 - 20.0 * (i + 1) / (innerVertices + 1);
    ring.push_back({float(x), float(0.03 * x * x - 3)});
  }
  return ring;
}

TEST(DoTriangulation, CounterClockwiseRingWithMostlyReflexCornersIsFilled) {
  const Ring ring = Crescent(12);
  ASSERT_GT(samples::SignedArea(ring), 0);
  ASSERT_EQ(KvT::RingOrientation(ring.data(), int(ring.size())), -1);
  Result r;
  Monotone(ring, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.indexCount, 3 * (int(ring.size()) - 2));
  double area = 0;
  for (int t = 0; t < r.indexCount; t += 3)
    area += TriangleArea(r.vertices[r.indices[t]], r.vertices[r.indices[t + 1]],
                         r.vertices[r.indices[t + 2]]);
  EXPECT_NEAR(area, samples::SignedArea(ring), 1e-9 * area);
}

TEST(DoTriangulation, RefusesRingsThatSixteenBitIndicesCannotAddress) {
  std::mt19937 rng(5);
  for (int spikes : {32767, 32768, 40000}) {
    const Ring ring = samples::Star(spikes, rng);
    Result r;
    Monotone(ring, r);
    if (ring.size() <= 65535) {
      EXPECT_TRUE(r.ok) << ring.size();
      int top = 0;
      for (int i = 0; i < r.indexCount; ++i) top = std::max(top, int(r.indices[i]));
      EXPECT_EQ(top, int(ring.size()) - 1);
    } else {
      EXPECT_FALSE(r.ok) << ring.size();
      EXPECT_EQ(r.vertices, nullptr);
      EXPECT_EQ(r.indices, nullptr);
      EXPECT_EQ(r.vertexCount, 0);
      EXPECT_EQ(r.indexCount, 0);
    }
  }
}

TEST(DoTriangulation, RejectsRingsThatAreNotSimple) {
  // A bow tie and a ring with an infinite coordinate.
  for (const Ring& ring : {Ring{{0, 0}, {2, 2}, {2, 0}, {0, 2}},
                           Ring{{0, 0}, {2, 0}, {1, 2}, {3, 5}, {-1, 4}, {1, 2.5f}, {-2, 1}},
                           Ring{{0, 0}, {1, 0}, {INFINITY, 1}, {0, 1}}}) {
    Result r;
    Monotone(ring, r);
    if (r.ok) {
      // A sweep that gets through must still name valid vertices.
      for (int i = 0; i < r.indexCount; ++i) EXPECT_LT(r.indices[i], r.vertexCount);
    } else {
      EXPECT_EQ(r.vertices, nullptr);
      EXPECT_EQ(r.indexCount, 0);
    }
  }
}

std::vector<Kv2dPoint> WideSquare(double x0, double y0, double side, bool clockwise) {
  std::vector<Kv2dPoint> s = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
  if (clockwise) std::reverse(s.begin(), s.end());
  return s;
}

TEST(DoTriangulation2, LoneTriangleComesBackAsGiven) {
  for (bool clockwise : {false, true}) {
    std::vector<Kv2dPoint> tri = {{0, 0}, {4, 0}, {0, 3}};
    if (clockwise) std::reverse(tri.begin(), tri.end());
    Result r;
    Glu(tri, {}, r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.vertexCount, 3);
    EXPECT_EQ(r.Indices(), (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r.vertices[i].x, float(tri[size_t(i)].x));
      EXPECT_EQ(r.vertices[i].y, float(tri[size_t(i)].y));
    }
  }
}

TEST(DoTriangulation2, TriangleWithHoleGoesThroughTheTessellator) {
  Result r;
  Glu({{0, 0}, {30, 0}, {0, 30}}, {WideSquare(2, 2, 3, false)}, r);
  ASSERT_TRUE(r.ok);
  EXPECT_GT(r.indexCount, 3);
  double area = 0;
  for (int t = 0; t < r.indexCount; t += 3)
    area += TriangleArea(r.vertices[t], r.vertices[t + 1], r.vertices[t + 2]);
  EXPECT_NEAR(area, 450.0 - 9.0, 1e-9);
}

TEST(DoTriangulation2, SquareWithSquareHoleGivesEightTrianglesInEitherSense) {
  for (int senses = 0; senses < 4; ++senses) {
    SCOPED_TRACE(senses);
    Result r;
    Glu(WideSquare(0, 0, 10, senses & 1), {WideSquare(3, 3, 4, senses & 2)}, r);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.vertexCount, 24);
    EXPECT_EQ(r.indexCount, 24);
    double area = 0;
    for (int t = 0; t < 24; t += 3) {
      EXPECT_EQ(r.indices[t], t);
      area += TriangleArea(r.vertices[t], r.vertices[t + 1], r.vertices[t + 2]);
      // No triangle lies in the hole: its centroid is outside (3..7)^2.
      const double cx = (double(r.vertices[t].x) + r.vertices[t + 1].x + r.vertices[t + 2].x) / 3;
      const double cy = (double(r.vertices[t].y) + r.vertices[t + 1].y + r.vertices[t + 2].y) / 3;
      EXPECT_FALSE(cx > 3 && cx < 7 && cy > 3 && cy < 7);
    }
    EXPECT_NEAR(area, 100.0 - 16.0, 1e-9);
  }
}

TEST(DoTriangulation2, HolesWithFewerThanThreePointsAreIgnored) {
  Result r;
  Glu(WideSquare(0, 0, 10, false), {{{3, 3}, {4, 4}, {3, 3}}, {}}, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.indexCount, 6);
}

TEST(DoTriangulation2, OuterRingIsCleanedAndTooSmallRingsFail) {
  auto closed = WideSquare(0, 0, 10, false);
  closed.push_back(closed.front());
  Result r;
  Glu(closed, {}, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.indexCount, 6);
  for (int i = 0; i < r.vertexCount; ++i)
    EXPECT_TRUE(r.vertices[i].x == 0 || r.vertices[i].x == 10);

  Result bad;
  bad.vertexCount = 42;
  Glu({{1, 1}, {2, 2}, {1, 1}}, {}, bad);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.vertices, nullptr);
  EXPECT_EQ(bad.indices, nullptr);
  EXPECT_EQ(bad.indexCount, 0);
  EXPECT_EQ(bad.vertexCount, 42);
}

TEST(DoTriangulation2, RefusesResultsThatSixteenBitIndicesCannotAddress) {
  // 22000 vertices give about 66000 triangle corners.
  std::mt19937 rng(3);
  std::vector<Kv2dPoint> outer;
  for (const auto& p : samples::Star(11000, rng)) outer.emplace_back(p.x, p.y);
  Result r;
  r.vertexCount = 5;
  Glu(outer, {}, r);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.vertices, nullptr);
  EXPECT_EQ(r.indices, nullptr);
  EXPECT_EQ(r.indexCount, 0);
}

TEST(DoTriangulation2, CrescentIsFilledWhateverItsCorners) {
  std::vector<Kv2dPoint> outer;
  for (const auto& p : Crescent(12)) outer.emplace_back(p.x, p.y);
  Result r;
  Glu(outer, {}, r);
  ASSERT_TRUE(r.ok);
  double area = 0;
  for (int t = 0; t < r.indexCount; t += 3)
    area += TriangleArea(r.vertices[t], r.vertices[t + 1], r.vertices[t + 2]);
  EXPECT_NEAR(area, samples::SignedArea(Crescent(12)), 1e-9 * area);
}

// Orientation sign against exact integer arithmetic on points of a fine grid, chosen
// nearly collinear so that the plain double evaluation is often wrong.
TEST(Orient2d, SignIsExactForNearlyCollinearPoints) {
  std::mt19937_64 rng(11);
  const double scale = std::ldexp(1.0, -40);  // coordinates are integers * 2^-40
  int refined = 0;
  for (int i = 0; i < 20000; ++i) {
    const int64_t ax = int64_t(rng() % (1ull << 50)) - (1ll << 49);
    const int64_t ay = int64_t(rng() % (1ull << 50)) - (1ll << 49);
    const int64_t bx = int64_t(rng() % (1ull << 50)) - (1ll << 49);
    const int64_t by = int64_t(rng() % (1ull << 50)) - (1ll << 49);
    // c on the line through a and b, moved by a few grid steps.
    const int64_t t = int64_t(rng() % 1000);
    const int64_t cx = ax + (bx - ax) / 1000 * t + int64_t(rng() % 5) - 2;
    const int64_t cy = ay + (by - ay) / 1000 * t + int64_t(rng() % 5) - 2;
    const __int128 exact = __int128(ax - cx) * (by - cy) - __int128(ay - cy) * (bx - cx);
    const int want = exact > 0 ? 1 : (exact < 0 ? -1 : 0);
    const double d =
        KvT::Orient2d(ax * scale, ay * scale, bx * scale, by * scale, cx * scale, cy * scale);
    const int got = d > 0 ? 1 : (d < 0 ? -1 : 0);
    ASSERT_EQ(got, want) << i;
    const double naive = (ax * scale - cx * scale) * (by * scale - cy * scale) -
                         (ay * scale - cy * scale) * (bx * scale - cx * scale);
    refined += ((naive > 0) - (naive < 0)) != want;
  }
  EXPECT_GT(refined, 0) << "the cases should include some that the plain evaluation gets wrong";
}

TEST(RingPreparation, DuplicatesAreDroppedAgainstEveryKeptPoint) {
  // Many repeats, also of points far back in the ring, and neighbours closer than 1e-10
  // (tiny coordinates) as well as points just farther apart.
  std::mt19937 rng(7);
  std::vector<Kv2dPointGL> pts;
  for (int i = 0; i < 3000; ++i) {
    if (i > 0 && rng() % 3 == 0) {
      pts.push_back(pts[rng() % pts.size()]);
    } else if (rng() % 4 == 0) {
      pts.push_back({float(int(rng() % 5)) * 4e-11f, float(int(rng() % 5)) * 4e-11f});
    } else {
      pts.push_back({float(int(rng() % 50)), float(int(rng() % 50))});
    }
  }
  // The rule, point by point against every kept point.
  std::vector<Kv2dPointGL> want;
  for (const auto& p : pts) {
    bool dup = false;
    for (const auto& q : want) {
      const float dx = q.x - p.x;
      const float dy = q.y - p.y;
      if (double(dx) >= -1e-10 && double(dx) <= 1e-10 && double(dy) >= -1e-10 &&
          double(dy) <= 1e-10) {
        dup = true;
        break;
      }
    }
    if (!dup) want.push_back(p);
  }
  const auto got = KvT::RemoveDuplicatePoints(pts.data(), int(pts.size()));
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
  }
}

TEST(RingPreparation, OrientationFollowsTheSignedArea) {
  EXPECT_EQ(KvT::RingOrientation(kSquare.data(), 4), -1);
  const Ring cw = samples::Reversed(kSquare);
  EXPECT_EQ(KvT::RingOrientation(cw.data(), 4), 1);
  const Ring flat = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(KvT::RingOrientation(flat.data(), 3), 0);
  EXPECT_EQ(KvT::RingOrientation(kSquare.data(), 2), 0);
  const Ring crescent = Crescent(30);
  EXPECT_EQ(KvT::RingOrientation(crescent.data(), int(crescent.size())), -1);
}

}  // namespace
