// A seeded random drawing of lines, 2d and 3d polylines, dashed lines, circles and arcs, built into
// the space data: every unit's box, flags, colour, place in its entity's chain and every vertex of
// its buffers must come out exactly as the builder made them when this test was written. Any
// change to how the builder stores its objects must leave the display data bit for bit alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kernel/builder/tests/BuilderTestSupport.h"

namespace {

using namespace buildertest;

// FNV-1a, 64 bits.
class Digest {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) m_value = (m_value ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  uint64_t Result() const { return m_value; }

 private:
  uint64_t m_value = 0xcbf29ce484222325ull;
};

// The vertices of a buffer of layout V, if it is one.
template <class V>
bool DigestRun(KvVBOObject* buffer, Digest& digest) {
  auto* run = dynamic_cast<KvVBORun<V>*>(buffer);
  if (run == nullptr) return false;
  digest.Value(run->VertexCount());
  if (run->VertexCount() > 0) digest.Bytes(run->RunVertices(), run->VertexCount() * sizeof(V));
  return true;
}

uint64_t UnitDigest(const SpaceData::stuGraphUnit* unit) {
  Digest d;
  d.Value(unit->id);
  d.Value(unit->flags);
  d.Value(unit->color.value);
  d.Value(unit->visible);
  for (uint32_t v : {unit->x1, unit->y1, unit->z1, unit->x2, unit->y2, unit->z2, unit->extent})
    d.Value(v);
  int place = 0;
  for (const SpaceData::stuGraphUnit* u = unit->prev; u != nullptr; u = u->prev) ++place;
  d.Value(place);
  if (SpaceData::KindOf(unit->flags) == SpaceData::kKindGraphUnitObject) {
    auto* kind = static_cast<KvGraphUnitBase*>(unit->data);
    d.Value(kind->GetType());
    d.Value(kind->GetLayerKey());
    d.Value(kind->GetVboList().size());
    for (KvVBOObject* buffer : kind->GetVboList()) {
      d.Value(buffer->GetType());
      const bool known = DigestRun<KvVBO::_kvV2F_C4B>(buffer, d) ||
                         DigestRun<KvVBO::_kvV3F_C4B>(buffer, d) ||
                         DigestRun<KvVBO::_kvV2F_C4B_TRIANGLE>(buffer, d) ||
                         DigestRun<KvVBO::_kvV3F_C4B_TRIANGLE>(buffer, d) ||
                         DigestRun<KvVBO::_kvV2F_C4B_POINT>(buffer, d) ||
                         DigestRun<KvVBO::_kvV3F_C4B_POINT>(buffer, d) ||
                         DigestRun<KvVBO::_kvV2F_C4B_T2F>(buffer, d);
      EXPECT_TRUE(known) << "a buffer of format " << buffer->GetType();
    }
  }
  return d.Result();
}

// Uniform in [lo, hi) from the generator's raw bits, so that the drawing is the same with every
// standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : m_gen(seed) {}
  double In(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(m_gen() >> 11) * 0x1.0p-53;
  }
  uint64_t Below(uint64_t n) { return m_gen() % n; }

 private:
  std::mt19937_64 m_gen;
};

class GraphUnitOptScene : public BuilderFixture {
 protected:
  // 4,000 entities about the document origin, a third of them dashed.
  void BuildScene(uint64_t seed) {
    Random r(seed);
    const std::vector<double> dashes = {3.0, -1.5};
    for (int64_t id = 1; id <= 4000; ++id) {
      param.dashes = r.Below(3) == 0 ? dashes : std::vector<double>();
      param.lineTypeSpace = param.dashes.empty() ? 0.0 : 6.0;
      param.color.value = 0xFF000000u | static_cast<uint32_t>(r.Below(0x1000000));
      param.layer = r.Below(4);
      builder->ReInitOpt(id);
      builder->SetDisplayParam(&param);
      // Each number is drawn in a statement of its own: the arguments of one call come in an
      // order each compiler picks for itself, and the recorded digests hold for one order only
      // (the last argument drawn first).
      const double atY = r.In(-400, 400);
      const QyGePoint2d at(r.In(-400, 400), atY);
      switch (r.Below(9)) {
        case 0:
        case 1: {
          const double dy = r.In(-60, 60);
          builder->Line(at, QyGePoint2d(at.x + r.In(-60, 60), at.y + dy));
          break;
        }
        case 2:  // ends closer than the minimum, or equal
          builder->Line(at, QyGePoint2d(at.x + r.In(0, 2e-4), at.y));
          break;
        case 3: {
          const double z2 = r.In(-5, 5), dy = r.In(-60, 60), dx = r.In(-60, 60);
          const QyGePoint3d end(at.x + dx, at.y + dy, z2);
          builder->Line(QyGePoint3d(at.x, at.y, r.In(-5, 5)), end);
          break;
        }
        case 4:
        case 5: {
          std::vector<QyGePoint2d> points{at};
          const int n = 2 + static_cast<int>(r.Below(30));
          for (int i = 1; i < n; ++i) {
            const double dy = r.In(-20, 20);
            points.emplace_back(points.back().x + r.In(-20, 20), points.back().y + dy);
          }
          builder->Lines(points, false, r.Below(2) == 0);
          break;
        }
        case 6: {
          std::vector<QyGePoint3d> points{QyGePoint3d(at.x, at.y, r.In(-5, 5))};
          const int n = 2 + static_cast<int>(r.Below(30));
          for (int i = 1; i < n; ++i) {
            const double z = r.In(-5, 5), dy = r.In(-20, 20), dx = r.In(-20, 20);
            points.emplace_back(points.back().x + dx, points.back().y + dy, z);
          }
          builder->Lines(points, false, false);
          break;
        }
        case 7:
          builder->circle(QyGePoint3d(at.x, at.y, 0), r.In(0.01, 80));
          break;
        default: {
          const double start = r.In(0, 6.283185307179586);
          const double sweep = r.In(0.01, 6);
          builder->Arc(at, r.In(0.01, 80), start, start + sweep);
          break;
        }
      }
    }
  }

  // The units' digests in a fixed order, folded into one value.
  uint64_t SceneDigest(size_t* unitCount) const {
    std::vector<uint64_t> digests;
    for (SpaceData::stuGraphUnit* unit : Units()) digests.push_back(UnitDigest(unit));
    std::sort(digests.begin(), digests.end());
    *unitCount = digests.size();
    Digest all;
    for (uint64_t d : digests) all.Value(d);
    return all.Result();
  }
};

TEST_F(GraphUnitOptScene, RandomDrawingsBuildTheSameDisplayDataAsBefore) {
  struct Case {
    uint64_t seed;
    size_t units;
    uint64_t digest;
  };
  const Case cases[] = {
      {1, 4000, 0xc4efa71c1a32fcf0ull},
      {2, 4000, 0x2b2e79617ada2e71ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    BuildScene(c.seed);
    size_t units = 0;
    const uint64_t digest = SceneDigest(&units);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(digest, c.digest) << std::hex << "0x" << digest;
    // A fresh display handle for the next drawing.
    TearDown();
    SetUp();
  }
}

// A crossing rectangle that holds a marked unit's grown box takes the unit without reading its
// buffers. On a seeded drawing, every crossing query answers the same units in the same order
// with the builder's marks as with every mark cleared: random rectangles from a point to the
// whole drawing, and rectangles on the edges of single units' grown boxes.
TEST_F(GraphUnitOptScene, CrossingTakesTheSameUnitsWithAndWithoutTheBuildersMarks) {
  param.unitFlags = 0x20000;  // a display order, which selection asks for
  BuildScene(3);
  const std::vector<SpaceData::stuGraphUnit*> units = Units();
  size_t marked = 0;
  for (const SpaceData::stuGraphUnit* u : units) marked += u->geometryInBox != 0 ? 1 : 0;
  // Lines, polylines, dashes, circles and arcs: all but the points are line kinds.
  EXPECT_GT(marked, units.size() * 3 / 4);

  struct Rect {
    double x1, y1, x2, y2;
  };
  std::vector<Rect> rects;
  Random r(4);
  for (int i = 0; i < 300; ++i) {
    const double side = L(std::pow(10.0, r.In(-4, 3))) - L(0);
    const double x = L(r.In(-460, 460)), y = L(r.In(-460, 460));
    rects.push_back({x, y, x + side * r.In(0.2, 1), y + side * r.In(0.2, 1)});
  }
  const double m = SpaceData::c_uiGeometryMargin;
  for (int i = 0; i < 300; ++i) {
    const SpaceData::stuGraphUnit* u = units[r.Below(units.size())];
    const Rect grown{u->x1 - m, u->y1 - m, u->x2 + m, u->y2 + m};
    const Rect box{double(u->x1), double(u->y1), double(u->x2), double(u->y2)};
    // A side just inside the grown box leaves the decision to the buffers.
    const double in = r.In(0, 2 * m);
    const Rect narrower[4] = {{grown.x1 + in, grown.y1, grown.x2, grown.y2},
                              {grown.x1, grown.y1 + in, grown.x2, grown.y2},
                              {grown.x1, grown.y1, grown.x2 - in, grown.y2},
                              {grown.x1, grown.y1, grown.x2, grown.y2 - in}};
    rects.push_back(grown);
    rects.push_back(box);
    rects.push_back(narrower[r.Below(4)]);
  }

  auto answers = [&]() {
    std::vector<std::vector<int64_t>> all;
    for (const Rect& q : rects) {
      std::vector<int64_t> ids;
      Space()->GetIds(q.x1, q.y1, q.x2, q.y2, SpaceData::kGetCross, ids);
      all.push_back(ids);
    }
    return all;
  };
  const std::vector<std::vector<int64_t>> withMarks = answers();
  for (SpaceData::stuGraphUnit* u : units) u->geometryInBox = 0;
  const std::vector<std::vector<int64_t>> withoutMarks = answers();
  ASSERT_EQ(withMarks.size(), withoutMarks.size());
  size_t taken = 0;
  for (size_t i = 0; i < withMarks.size(); ++i) {
    EXPECT_EQ(withMarks[i], withoutMarks[i]) << "rectangle " << i;
    taken += withMarks[i].size();
  }
  EXPECT_GT(taken, rects.size());
}

}  // namespace
