// Both triangulations must cover random simple polygons exactly: the triangle areas add
// up to the polygon's area, no two triangles overlap, and every index is valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>

#include "PolygonSamples.h"
#include "platform/server/KvOrient2d.h"
#include "platform/server/KvTriangulation.h"

namespace {

using samples::Region;
using samples::Ring;

struct Tri {
  Kv2dPointGL p[3];
};

double Orient(const Kv2dPointGL& a, const Kv2dPointGL& b, const Kv2dPointGL& c) {
  return KvT::Orient2d(a.x, a.y, b.x, b.y, c.x, c.y);
}

uint64_t KeyOf(const Kv2dPointGL& p) {
  uint32_t x, y;
  std::memcpy(&x, &p.x, 4);
  std::memcpy(&y, &p.y, 4);
  return (uint64_t(x) << 32) | y;
}

// Interiors of two counter-clockwise triangles are disjoint when an edge of one has the
// other entirely on its closed outer side.
bool Separated(const Tri& a, const Tri& b) {
  auto outside = [](const Tri& s, const Tri& t) {
    for (int e = 0; e < 3; ++e) {
      const Kv2dPointGL& p = s.p[e];
      const Kv2dPointGL& q = s.p[(e + 1) % 3];
      if (Orient(p, q, t.p[0]) <= 0 && Orient(p, q, t.p[1]) <= 0 && Orient(p, q, t.p[2]) <= 0)
        return true;
    }
    return false;
  };
  return outside(a, b) || outside(b, a);
}

// Checks that the triangles cover the region exactly.
// - every index is valid;
// - the triangle areas add up to the region's area within 1e-9 relative;
// - every triangle is proper and its corners are corners of the region;
// - the boundary of the sum of the (counter-clockwise) triangles is the region's boundary:
//   with no triangle turned over, each point of the region is then covered exactly once
//   and no point outside it is covered, so no two triangles overlap;
// - for smaller results, also pair by pair: no two triangles share interior points.
testing::AssertionResult CoversExactly(const Region& region, const Kv2dPointGL* vertices,
                                       int vertexCount, const unsigned short* indices,
                                       int indexCount) {
  if (vertices == nullptr || indices == nullptr) return testing::AssertionFailure() << "no output";
  if (indexCount <= 0 || indexCount % 3 != 0)
    return testing::AssertionFailure() << "index count " << indexCount;
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] >= vertexCount)
      return testing::AssertionFailure() << "index " << indices[i] << " of " << vertexCount;
  }
  std::vector<Tri> tris(size_t(indexCount / 3));
  for (size_t t = 0; t < tris.size(); ++t) {
    for (int k = 0; k < 3; ++k) tris[t].p[k] = vertices[indices[3 * t + size_t(k)]];
    const double o = Orient(tris[t].p[0], tris[t].p[1], tris[t].p[2]);
    if (o == 0) return testing::AssertionFailure() << "triangle " << t << " has no area";
    if (o < 0) std::swap(tris[t].p[1], tris[t].p[2]);
  }

  double want = std::fabs(samples::SignedArea(region.outer));
  for (const auto& h : region.holes) want -= std::fabs(samples::SignedArea(h));
  double got = 0;
  for (const auto& t : tris) got += std::fabs(samples::SignedArea(Ring{t.p[0], t.p[1], t.p[2]}));
  if (std::fabs(got - want) > 1e-9 * want)
    return testing::AssertionFailure() << "area " << got << " instead of " << want;

  // Net count of each directed edge: triangles add, the region's boundary (counter-
  // clockwise outside, clockwise around holes) subtracts; all must cancel.
  std::unordered_map<uint64_t, int> corners;
  std::map<std::pair<uint64_t, uint64_t>, int> net;
  auto add = [&net](uint64_t a, uint64_t b, int w) {
    if (a < b)
      net[{a, b}] += w;
    else
      net[{b, a}] -= w;
  };
  auto addRing = [&](const Ring& ring, bool counterClockwise) {
    const bool asGiven = (samples::SignedArea(ring) > 0) == counterClockwise;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      corners[KeyOf(ring[i])] = 1;
      const uint64_t a = KeyOf(ring[i]);
      const uint64_t b = KeyOf(ring[(i + 1) % n]);
      if (asGiven)
        add(a, b, -1);
      else
        add(b, a, -1);
    }
  };
  addRing(region.outer, true);
  for (const auto& h : region.holes) addRing(h, false);
  for (size_t t = 0; t < tris.size(); ++t) {
    for (int k = 0; k < 3; ++k) {
      if (!corners.count(KeyOf(tris[t].p[k])))
        return testing::AssertionFailure() << "triangle " << t << " has a corner that is no vertex";
      add(KeyOf(tris[t].p[k]), KeyOf(tris[t].p[(k + 1) % 3]), 1);
    }
  }
  for (const auto& [edge, count] : net) {
    if (count != 0)
      return testing::AssertionFailure() << "an edge is covered " << count << " times too often";
  }

  if (tris.size() <= 3000) {
    struct Box {
      float x0, x1, y0, y1;
      size_t t;
    };
    std::vector<Box> boxes;
    for (size_t t = 0; t < tris.size(); ++t) {
      const auto& p = tris[t].p;
      boxes.push_back(Box{std::min({p[0].x, p[1].x, p[2].x}), std::max({p[0].x, p[1].x, p[2].x}),
                          std::min({p[0].y, p[1].y, p[2].y}), std::max({p[0].y, p[1].y, p[2].y}),
                          t});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1; ++j) {
        if (boxes[j].y0 >= boxes[i].y1 || boxes[i].y0 >= boxes[j].y1) continue;
        if (!Separated(tris[boxes[i].t], tris[boxes[j].t]))
          return testing::AssertionFailure()
                 << "triangles " << boxes[i].t << " and " << boxes[j].t << " overlap";
      }
    }
  }
  return testing::AssertionSuccess();
}

struct Output {
  Kv2dPointGL* vertices = nullptr;
  unsigned short* indices = nullptr;
  int vertexCount = 0;
  int indexCount = 0;
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() {
    std::free(vertices);
    std::free(indices);
  }
};

bool RunMonotone(const Ring& ring, Output& out) {
  auto* points = static_cast<Kv2dPointGL*>(std::malloc(ring.size() * sizeof(Kv2dPointGL)));
  std::memcpy(points, ring.data(), ring.size() * sizeof(Kv2dPointGL));
  const bool ok = KvT::DoTriangulation(points, int(ring.size()), out.vertices, out.indices,
                                       out.vertexCount, out.indexCount);
  EXPECT_EQ(points, nullptr);
  return ok;
}

std::vector<Kv2dPoint> Wide(const Ring& ring) {
  std::vector<Kv2dPoint> w;
  for (const auto& p : ring) w.emplace_back(p.x, p.y);
  return w;
}

bool RunGlu(const Region& region, Output& out) {
  std::vector<Kv2dPoint> outer = Wide(region.outer);
  std::vector<std::vector<Kv2dPoint>> holes;
  std::vector<Kv2dPoint*> holePtrs;
  std::vector<int> holeCounts;
  for (const auto& h : region.holes) holes.push_back(Wide(h));
  for (auto& h : holes) {
    holePtrs.push_back(h.data());
    holeCounts.push_back(int(h.size()));
  }
  return KvT::DoTriangulation2(outer.data(), int(outer.size()), holePtrs, holeCounts, out.vertices,
                               out.vertexCount, out.indices, out.indexCount);
}

struct Shape {
  const char* name;
  std::function<Ring(std::mt19937&)> make;
  uint32_t seeds = 3;  // the largest shapes run once, to keep the suite quick
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"comb 20", [](std::mt19937& r) { return samples::Comb(5, r); }},
      {"comb 200", [](std::mt19937& r) { return samples::Comb(50, r); }},
      {"comb 10000", [](std::mt19937& r) { return samples::Comb(2500, r); }, 1},
      {"star 16", [](std::mt19937& r) { return samples::Star(8, r); }},
      {"star 200", [](std::mt19937& r) { return samples::Star(100, r); }},
      {"star 10000", [](std::mt19937& r) { return samples::Star(5000, r); }, 1},
      {"spiral 100", [](std::mt19937& r) { return samples::Spiral(50, 2.5, r); }},
      {"spiral 1000", [](std::mt19937& r) { return samples::Spiral(500, 5, r); }},
      {"spiral 10000", [](std::mt19937& r) { return samples::Spiral(5000, 10, r); }, 1},
  };
  return shapes;
}

TEST(TriangulationCover, MonotonePartitionCoversSimplePolygons) {
  for (const Shape& shape : Shapes()) {
    for (uint32_t seed = 1; seed <= shape.seeds; ++seed) {
      std::mt19937 rng(seed);
      const Ring ring = shape.make(rng);
      for (bool clockwise : {false, true}) {
        SCOPED_TRACE(std::string(shape.name) + " seed " + std::to_string(seed) +
                     (clockwise ? " clockwise" : " counter-clockwise"));
        Output out;
        ASSERT_TRUE(RunMonotone(clockwise ? samples::Reversed(ring) : ring, out));
        EXPECT_EQ(out.vertexCount, int(ring.size()));
        EXPECT_EQ(out.indexCount, 3 * (int(ring.size()) - 2));
        EXPECT_TRUE(CoversExactly(Region{ring, {}}, out.vertices, out.vertexCount, out.indices,
                                  out.indexCount));
      }
    }
  }
}

TEST(TriangulationCover, GluTessellationCoversSimplePolygons) {
  for (const Shape& shape : Shapes()) {
    for (uint32_t seed = 1; seed <= shape.seeds; ++seed) {
      std::mt19937 rng(seed);
      const Ring ring = shape.make(rng);
      for (bool clockwise : {false, true}) {
        SCOPED_TRACE(std::string(shape.name) + " seed " + std::to_string(seed) +
                     (clockwise ? " clockwise" : " counter-clockwise"));
        Output out;
        ASSERT_TRUE(RunGlu(Region{clockwise ? samples::Reversed(ring) : ring, {}}, out));
        EXPECT_EQ(out.vertexCount, out.indexCount);
        EXPECT_TRUE(CoversExactly(Region{ring, {}}, out.vertices, out.vertexCount, out.indices,
                                  out.indexCount));
      }
    }
  }
}

TEST(TriangulationCover, GluTessellationLeavesHolesOut) {
  struct Case {
    int spikes, holes, holeVertices;
  } cases[] = {{8, 1, 3}, {50, 4, 8}, {200, 25, 12}, {4000, 100, 20}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= (c.spikes >= 4000 ? 1u : 3u); ++seed) {
      std::mt19937 rng(seed);
      const Region region = samples::StarWithHoles(c.spikes, c.holes, c.holeVertices, rng);
      // The rings go in as given and all turned over: the driver orients them itself.
      for (bool turned : {false, true}) {
        SCOPED_TRACE(std::to_string(c.spikes) + " spikes, " + std::to_string(c.holes) +
                     " holes, seed " + std::to_string(seed) + (turned ? ", turned" : ""));
        Region input = region;
        if (turned) {
          input.outer = samples::Reversed(input.outer);
          for (auto& h : input.holes) h = samples::Reversed(h);
        }
        Output out;
        ASSERT_TRUE(RunGlu(input, out));
        EXPECT_TRUE(
            CoversExactly(region, out.vertices, out.vertexCount, out.indices, out.indexCount));
      }
    }
  }
}

}  // namespace
