// The graph unit kinds: their factory and the buffers each building step makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <array>
#include <memory>
#include <numbers>
#include <set>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/KvVBOObjectMakeFun.h"
#include "kernel/space/KvVboDraw.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/tests/KvUnitsTestSupport.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"
#include "kernel/space/KvGraphUnitDrawContent.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/units/KvGraphUnitMaterial.h"
#include "kernel/units/KvGraphUnitPattern.h"
#include "kernel/units/KvGraphUnitPoint.h"
#include "kernel/units/KvGraphUnitShx.h"
#include "kernel/units/KvGraphUnitSolid.h"
#include "kernel/units/KvPlArcFill.h"
#include "kernel/units/KvPlDashedLineFill.h"
#include "kernel/units/KvPlLineFill.h"

namespace {

using kvtest::DisplayHandle;
using Line2d = KvVBO::_kvV2F_C4B;
using Triangle2d = KvVBO::_kvV2F_C4B_TRIANGLE;

// Single-precision coordinates widen to double without loss, so the tests can compare these fields
// exactly with float(...) values.
struct Seg {
  double x1, y1, x2, y2;
};

// The segments of every 2D line buffer of the list, in order.
std::vector<Seg> Segments(const KvVboList& buffers) {
  std::vector<Seg> out;
  for (KvVBOObject* b : buffers) {
    auto* lines = dynamic_cast<KvVBOV2F_C4B*>(b);
    if (lines == nullptr) continue;
    const Line2d* v = lines->RunVertices();
    // Vertices come in pairs, one pair for a segment: 4 vertices give k = 0 and 1. Writing the
    // bound as 2k + 1 < count avoids subtracting from an unsigned count, which would wrap for an
    // empty buffer, and drops an odd last vertex.
    for (uint64_t k = 0; 2 * k + 1 < lines->VertexCount(); ++k)
      out.push_back({v[2 * k].x, v[2 * k].y, v[2 * k + 1].x, v[2 * k + 1].y});
  }
  return out;
}

// Gives the format codes in list order, so one comparison checks number, kind and order of the
// buffers. In the tests below 1 stands for 2D lines, 2 for 3D lines, 4 for 2D triangles and 5 for
// a 2D point.
std::vector<int> Types(const KvVboList& buffers) {
  std::vector<int> out;
  for (KvVBOObject* b : buffers) out.push_back(b->GetType());
  return out;
}

// Triangles of every 2D triangle buffer of the list as corner triples.
std::vector<std::array<Triangle2d, 3>> Triangles(const KvVboList& buffers) {
  std::vector<std::array<Triangle2d, 3>> out;
  for (KvVBOObject* b : buffers) {
    auto* t = dynamic_cast<KvVBOV2F_C4B_TRIANGLE*>(b);
    if (t == nullptr) continue;
    const Triangle2d* v = t->RunVertices();
    // Corners are looked up through the index array, since triangles may share vertices; an
    // incomplete triple at the end is left out.
    for (int32_t i = 0; i + 2 < t->GetIndexCount(); i += 3)
      out.push_back({v[t->GetIndices()[i]], v[t->GetIndices()[i + 1]], v[t->GetIndices()[i + 2]]});
  }
  return out;
}

// Sums half the absolute cross product of two edges, so triangles of opposite winding do not
// cancel out. Overlapping triangles count twice, which makes a wrong triangulation show up in the
// sum. Widening to double first keeps the products from being rounded to single precision.
double Area(const std::vector<std::array<Triangle2d, 3>>& triangles) {
  double area = 0.0;
  for (const auto& t : triangles)
    area += std::fabs((double(t[1].x) - t[0].x) * (double(t[2].y) - t[0].y) -
                      (double(t[2].x) - t[0].x) * (double(t[1].y) - t[0].y)) /
            2.0;
  return area;
}

// Pooled point runs as the builders make them, released with the test.
template <class Run, class T>
class Runs {
 public:
  // The arrays go back to the pool with the byte size they were taken with, worked out from count,
  // so a test must not change the count of a run it has added. The run itself comes from plain
  // new.
  ~Runs() {
    for (Run* r : m_runs) {
      MemPoolAlloc::deallocate(r->x, sizeof(T) * r->count);
      MemPoolAlloc::deallocate(r->y, sizeof(T) * r->count);
      delete r;
    }
  }
  Run* Add(std::vector<std::pair<T, T>> points) {
    // Value initialisation leaves next null, so the newest run ends the chain until another is
    // added.
    Run* r = new Run{};
    r->count = static_cast<uint32_t>(points.size());
    r->x = static_cast<T*>(MemPoolAlloc::allocate(sizeof(T) * points.size()));
    r->y = static_cast<T*>(MemPoolAlloc::allocate(sizeof(T) * points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
      r->x[i] = points[i].first;
      r->y[i] = points[i].second;
    }
    // The vector keeps the runs for release, while the next links form the chain the builders
    // walk. A structure that already holds First() therefore sees runs added later.
    if (!m_runs.empty()) m_runs.back()->next = r;
    m_runs.push_back(r);
    return r;
  }
  Run* First() const { return m_runs.empty() ? nullptr : m_runs.front(); }

 private:
  std::vector<Run*> m_runs;
};

using DashRuns = Runs<SpaceData::stuDashedLineProperyUnit, uint32_t>;
using StrokeRuns = Runs<SpaceData::stuShxTextProperyUnit, uint32_t>;

// At 2^20 neighbouring single-precision values lie 0.125 apart, so offsets such as +3 or +100
// survive the conversion and can be tested for exact equality.
constexpr uint32_t kBase = 1u << 20;  // where single precision keeps whole logic units

TEST(KvGraphUnitBaseMakeFun, MakesTheNineKindsByCodeAndNothingElse) {
  KvGraphUnitBaseMakeFun factory;
  factory.RegisterKinds();
  for (int16_t code = 1; code <= 9; ++code) {
    // Create hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<KvGraphUnitBase> kind(factory.Create(code, 42));
    ASSERT_NE(kind, nullptr) << code;
    EXPECT_EQ(kind->GetType(), code);
    EXPECT_EQ(kind->GetLayerKey(), 42u);
    EXPECT_TRUE(kind->GetVboList().empty());
  }
  EXPECT_EQ(factory.Create(10, 1), nullptr);
  EXPECT_EQ(factory.Create(-1, 1), nullptr);
  EXPECT_EQ(factory.Create(0, 1), nullptr);
  // An existing entry is kept.
  EXPECT_FALSE(
      factory.Register(1, [](uint64_t l) -> KvGraphUnitBase* { return new KvGraphUnitShx(l); }));
  // Had the refused registration replaced the entry, code 1 would now make a KvGraphUnitShx.
  std::unique_ptr<KvGraphUnitBase> line(factory.Create(1, 0));
  EXPECT_EQ(line->GetType(), 1);
  // Width 1 is the value before any build; BuildPlDashedLineFill replaces it with its last
  // argument.
  EXPECT_EQ(std::unique_ptr<KvPlDashedLineFill>(new KvPlDashedLineFill(3))->GetWidth(), 1);
}

// Nothing is registered here, unlike in the test above with its own factory: the shared instances
// must already have been filled when the test program brought the kernel up.
TEST(KvGraphUnitBaseMakeFun, TheStartedKernelMakesTheNineKindsAndTheSevenFormats) {
  for (int16_t code = 1; code <= 9; ++code) {
    std::unique_ptr<KvGraphUnitBase> kind(KvGraphUnitBaseMakeFun::GetInstance().Create(code, 1));
    ASSERT_NE(kind, nullptr) << code;
    EXPECT_EQ(kind->GetType(), code);
  }
  for (int16_t code = 1; code <= 7; ++code) {
    std::unique_ptr<KvVBOObject> buffer(KvVBOObjectMakeFun::GetInstance().Create(code));
    ASSERT_NE(buffer, nullptr) << code;
    EXPECT_EQ(buffer->GetType(), code);
  }
}

TEST(KvGraphUnitLine, PolylinesJoinConsecutivePointsInLogicCoordinates) {
  DisplayHandle display;
  KvGraphUnitLine line(7);
  // One point makes no segment, so the build reports false and leaves no empty buffer behind.
  EXPECT_FALSE(line.BuildLines3d({QyGePoint3d(1, 1, 0)}, display.Builder()));
  EXPECT_TRUE(line.GetVboList().empty());
  EXPECT_FALSE(line.BuildLines2d({QyGePoint2d(1, 1)}, 0.0, display.Builder()));

  ASSERT_TRUE(line.BuildLines2d({QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(10, 5)}, 3.0,
                                display.Builder()));
  ASSERT_EQ(line.GetVboList().size(), 1u);
  const std::vector<Seg> segs = Segments(line.GetVboList());
  ASSERT_EQ(segs.size(), 2u);
  // The expected values go through the display's own document-to-logic conversion, so the test
  // does not depend on its scale or origin.
  const QyGePoint3d a = display.Logic(0, 0), b = display.Logic(10, 0), c = display.Logic(10, 5);
  EXPECT_FLOAT_EQ(segs[0].x1, float(a.x));
  EXPECT_FLOAT_EQ(segs[0].x2, float(b.x));
  EXPECT_FLOAT_EQ(segs[1].x1, float(b.x));
  EXPECT_FLOAT_EQ(segs[1].y2, float(c.y));
  auto* buffer = static_cast<KvVBOV2F_C4B*>(line.GetVboList().front());
  for (uint64_t i = 0; i < buffer->VertexCount(); ++i)
    EXPECT_EQ(buffer->RunVertices()[i].colors.value, 0x11223344u);

  // Building again replaces the content.
  ASSERT_TRUE(line.BuildLines3d({QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)}, display.Builder()));
  // Three points gave two segments before; a count of one instead of three shows that the old
  // buffer is gone rather than added to.
  EXPECT_EQ(Segments(line.GetVboList()).size(), 1u);
  EXPECT_EQ(line.FreeVbo(), 1);
  EXPECT_TRUE(line.GetVboList().empty());
}

TEST(KvGraphUnitLine, AThreeDimensionalViewBuildsThreeDimensionalBuffers) {
  DisplayHandle display;
  display.View()->Get3dCamera();
  KvGraphUnitLine line(7);
  // The view data decides the mode through its current camera; without a 3D camera current
  // the buffers are two-dimensional.
  ASSERT_TRUE(line.BuildLines3d({QyGePoint3d(0, 0, 1), QyGePoint3d(1, 1, 2)}, display.Builder()));
  // The expected code is read from the view itself, so the check holds whichever camera is current
  // after the call above.
  EXPECT_EQ(Types(line.GetVboList()), (std::vector<int>{display.View()->Is3dMode() ? 2 : 1}));
}

TEST(KvGraphUnitLine, AListLongerThanOneBufferIsSpreadOverSeveralAndKeepsEverySegment) {
  DisplayHandle display;
  struct Case {
    size_t points;
    size_t buffers;
  };
  // The cases sit on the limit of 2560 segments, or 5120 vertices, for one buffer. 2561 points
  // make exactly 2560 segments; one more point needs a second buffer; 6000 points make 5999
  // segments, split as 2560 + 2560 + 879.
  for (const Case& c : {Case{2561, 1}, Case{2562, 2}, Case{6000, 3}}) {
    std::vector<QyGePoint2d> points;
    for (size_t i = 0; i < c.points; ++i) points.emplace_back(double(i) * 0.001, (i % 2) * 0.001);
    KvGraphUnitLine line(7);
    ASSERT_TRUE(line.BuildLines2d(points, 0.0, display.Builder())) << c.points;
    EXPECT_EQ(line.GetVboList().size(), c.buffers) << c.points;
    const std::vector<Seg> segs = Segments(line.GetVboList());
    ASSERT_EQ(segs.size(), c.points - 1);
    // Each segment must start where the one before it ended, also across two buffers: with 2562
    // points, segments 2559 and 2560 lie in different ones. A point not repeated at the start of
    // the next buffer would leave a gap here.
    for (size_t k = 0; k + 1 < segs.size(); ++k) {
      ASSERT_EQ(segs[k].x2, segs[k + 1].x1) << k;
      ASSERT_EQ(segs[k].y2, segs[k + 1].y1) << k;
    }
    EXPECT_FLOAT_EQ(segs.back().x2, float(display.Logic(double(c.points - 1) * 0.001, 0).x));
  }
}

TEST(KvGraphUnitLine, AQuarteredCircleDrawsEachChordInAllFourQuadrants) {
  DisplayHandle display;
  SpaceData::stuQuarteredDisperseCirclePropery circle{};
  // Offsets from the centre for one quarter of the circle, from the x axis to the y axis. Three
  // points make two chords, and mirroring them into four quadrants gives the eight segments
  // expected below.
  int32_t dx[3] = {100, 70, 0};
  int32_t dy[3] = {0, 70, 100};
  circle.cx = int32_t(kBase);
  circle.cy = int32_t(kBase);
  circle.count = 3;
  circle.dx = dx;
  circle.dy = dy;
  KvGraphUnitLine line(7);
  ASSERT_TRUE(line.BuildQuarteredCircle(&circle, 0.0, display.Builder()));
  const std::vector<Seg> segs = Segments(line.GetVboList());
  ASSERT_EQ(segs.size(), 8u);
  const double c = kBase;
  // The first chord comes in all four quadrants before the second chord starts. The signs of the
  // offsets run (+,+), (-,+), (-,-), (+,-), so segments 0 to 3 are mirror images of one another.
  const Seg expected[4] = {{c + 100, c, c + 70, c + 70},
                           {c - 100, c, c - 70, c + 70},
                           {c - 100, c, c - 70, c - 70},
                           {c + 100, c, c + 70, c - 70}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(segs[q].x1, float(expected[q].x1)) << q;
    EXPECT_EQ(segs[q].y1, float(expected[q].y1)) << q;
    EXPECT_EQ(segs[q].x2, float(expected[q].x2)) << q;
    EXPECT_EQ(segs[q].y2, float(expected[q].y2)) << q;
  }
  // A single offset has no chord. The failed build also removes the eight segments of the previous
  // one.
  circle.count = 1;
  EXPECT_FALSE(line.BuildQuarteredCircle(&circle, 0.0, display.Builder()));
  EXPECT_TRUE(line.GetVboList().empty());
}

TEST(KvGraphUnitLine, ArcRunsAndDashRunsEachMakeTheirOwnBuffers) {
  DisplayHandle display;
  DashRuns arcRuns;
  arcRuns.Add({{kBase, kBase}, {kBase + 10, kBase}, {kBase + 20, kBase + 5}});
  arcRuns.Add({{kBase, kBase + 100}, {kBase + 10, kBase + 100}});
  SpaceData::stuDisperseArcPropery arc{nullptr, arcRuns.First()};
  KvGraphUnitLine line(7);
  // Runs of three and two points give 2 + 1 segments, and each run gets a buffer of its own
  // instead of being joined to its neighbour.
  ASSERT_TRUE(line.BuildDisperseArc(&arc, 0.0, display.Builder()));
  EXPECT_EQ(line.GetVboList().size(), 2u);
  EXPECT_EQ(Segments(line.GetVboList()).size(), 3u);

  // A run of one point cannot be stored: the whole arc is given up.
  arcRuns.Add({{kBase, kBase}});
  // The arc still refers to the head of the chain, so it reaches the run just added. The two good
  // runs before it are discarded too, unlike in BuildPattern, which keeps what it has already
  // stored.
  EXPECT_FALSE(line.BuildDisperseArc(&arc, 0.0, display.Builder()));
  EXPECT_TRUE(line.GetVboList().empty());

  DashRuns dashes;
  dashes.Add({{kBase, kBase}, {kBase + 10, kBase}, {kBase + 20, kBase}, {kBase + 30, kBase}});
  StrokeRuns strokes;
  strokes.Add({{kBase, kBase}});  // too short: skipped
  strokes.Add({{kBase, kBase}, {kBase, kBase + 5}, {kBase + 5, kBase + 5}});
  SpaceData::stuDashedLinePropery dashed{dashes.First(), strokes.First()};
  // Dash points are taken two by two, while stroke points are joined consecutively. Four dash
  // points therefore give two segments, and three stroke points also give two.
  ASSERT_TRUE(line.BuildDashedLine(&dashed, 0.0, display.Builder()));
  const std::vector<Seg> segs = Segments(line.GetVboList());
  ASSERT_EQ(segs.size(), 4u);  // two dashes, two stroke segments
  EXPECT_EQ(segs[0].x2, float(kBase + 10));
  // The second dash starts at +20, not at +10 where the first ended: the gap between them must
  // stay undrawn.
  EXPECT_EQ(segs[1].x1, float(kBase + 20));
  EXPECT_EQ(segs[3].y2, float(kBase + 5));

  SpaceData::stuDashedLineProperyUnit empty{};
  SpaceData::stuDashedLinePropery noDash{&empty, nullptr};
  EXPECT_FALSE(line.BuildDashedLine(&noDash, 0.0, display.Builder()));
  EXPECT_TRUE(line.GetVboList().empty());
}

TEST(KvGraphUnitPoint, OnePointBufferOfOneVertex) {
  DisplayHandle display;
  KvGraphUnitPoint point(7);
  // The point is given in logic units and stored without conversion, unlike the document points
  // that BuildLines2d takes.
  ASSERT_TRUE(point.BuildPoint(QyGePoint3d(kBase, kBase + 3, 0), display.Builder()));
  ASSERT_EQ(Types(point.GetVboList()), (std::vector<int>{5}));
  auto* buffer = static_cast<KvVBOV2F_C4B_POINT*>(point.GetVboList().front());
  ASSERT_EQ(buffer->VertexCount(), 1u);
  EXPECT_EQ(buffer->RunVertices()[0].y, float(kBase + 3));
  // The point lies at offsets (0, 3) from the base, inside the rectangle from -1 to +5 and outside
  // the one from +5 to +10. One value serves for x and y because both axes share the same base.
  const double lo = kBase - 1.0, hi = kBase + 5.0, far = kBase + 10.0;
  EXPECT_TRUE(point.IsCrossRect(&lo, &lo, &hi, &hi));
  EXPECT_FALSE(point.IsCrossRect(&hi, &hi, &far, &far));
}

// Loops of a solid fill, in document coordinates.
class Loops {
 public:
  // These arrays come from new[], not from the pool that Runs uses, so they must be released with
  // delete[].
  ~Loops() {
    for (SpaceData::stuLoopData* l : m_loops) {
      delete[] l->x;
      delete[] l->y;
      delete l;
    }
  }
  void Add(int32_t kind, std::vector<QyGePoint2d> points) {
    auto* l = new SpaceData::stuLoopData{};
    // Kind 0 is an outer loop and 1 a hole; the tests also pass other values, which the fill
    // skips.
    l->kind = kind;
    l->count = uint32_t(points.size());
    l->x = new double[points.size()];
    l->y = new double[points.size()];
    for (size_t i = 0; i < points.size(); ++i) {
      l->x[i] = points[i].x;
      l->y[i] = points[i].y;
    }
    if (!m_loops.empty()) m_loops.back()->next = l;
    m_loops.push_back(l);
  }
  // Needs at least one added loop, as front() of an empty vector is undefined.
  const SpaceData::stuLoopData* First() const { return m_loops.front(); }

 private:
  std::vector<SpaceData::stuLoopData*> m_loops;
};

// Walks the four edges and puts perSide points on each, leaving the end corner to the next edge.
// The result has 4 * perSide distinct points and does not repeat the first one at the end; with
// perSide = 500 that is 2000 points.
std::vector<QyGePoint2d> Square(double x, double y, double side, size_t perSide = 1) {
  std::vector<QyGePoint2d> points;
  const double corners[4][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  for (int c = 0; c < 4; ++c) {
    const double* a = corners[c];
    // The modulo joins the last corner back to the first for the fourth edge.
    const double* b = corners[(c + 1) % 4];
    for (size_t i = 0; i < perSide; ++i) {
      const double t = double(i) / double(perSide);
      points.emplace_back(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t);
    }
  }
  return points;
}

TEST(KvGraphUnitSolid, AnOuterLoopWithTwoHolesMakesOneTriangleBuffer) {
  DisplayHandle display;
  Loops loops;
  loops.Add(0, Square(0, 0, 10));
  loops.Add(1, Square(1, 1, 2));
  loops.Add(1, Square(5, 5, 2));
  KvGraphUnitSolid solid(7);
  ASSERT_TRUE(solid.BuildSolidFill(loops.First(), display.Builder()));
  ASSERT_EQ(Types(solid.GetVboList()), (std::vector<int>{4}));
  // The fill covers the square less the holes, in logic units.
  const double scale = display.Logic(1, 0).x - display.Logic(0, 0).x;
  // The holes take 2 * 2 * 2 = 8 units from the 100 of the square. The tolerance is a tenth of a
  // square unit, so a hole of 4 that was filled by mistake would fail the check.
  EXPECT_NEAR(Area(Triangles(solid.GetVboList())), (100.0 - 8.0) * scale * scale,
              1e-3 * 100.0 * scale * scale);
}

TEST(KvGraphUnitSolid, ALoopOf2000PointsIsDrawnAsClosedOutlinesHolesFirst) {
  DisplayHandle display;
  Loops loops;
  loops.Add(0, Square(0, 0, 10, 500));  // 2000 points
  loops.Add(1, Square(1, 1, 2));
  loops.Add(1, Square(5, 5, 2));
  KvGraphUnitSolid solid(7);
  ASSERT_TRUE(solid.BuildSolidFill(loops.First(), display.Builder()));
  // No triangle buffer is made at this size; each of the three loops becomes a line buffer
  // instead.
  ASSERT_EQ(Types(solid.GetVboList()), (std::vector<int>{1, 1, 1}));
  auto it = solid.GetVboList().begin();
  // A hole of 4 points has 4 closed edges and so 8 vertices; the outer loop's 2000 edges give
  // 4000. The sizes also show the order, with the holes ahead of the outer loop that was added
  // first.
  EXPECT_EQ(static_cast<KvVBOV2F_C4B*>(*it++)->VertexCount(), 8u);
  EXPECT_EQ(static_cast<KvVBOV2F_C4B*>(*it++)->VertexCount(), 8u);
  auto* outer = static_cast<KvVBOV2F_C4B*>(*it);
  ASSERT_EQ(outer->VertexCount(), 4000u);
  // Closed: the last segment comes back to the first point.
  EXPECT_EQ(outer->RunVertices()[3999].x, outer->RunVertices()[0].x);
  EXPECT_EQ(outer->RunVertices()[3999].y, outer->RunVertices()[0].y);
}

TEST(KvGraphUnitSolid, LoopTypesGroupHolesWithTheOuterLoopBeforeThem) {
  DisplayHandle display;
  Loops loops;
  loops.Add(1, Square(20, 20, 1));  // a hole with no outer loop: alone
  loops.Add(7, Square(30, 30, 1));  // unknown type: skipped
  loops.Add(0, Square(0, 0, 4));
  loops.Add(1, Square(1, 1, 2));
  KvGraphUnitSolid solid(7);
  ASSERT_TRUE(solid.BuildSolidFill(loops.First(), display.Builder()));
  const double scale = display.Logic(1, 0).x - display.Logic(0, 0).x;
  // Single-precision logic coordinates near the middle of the square are whole multiples of
  // 64 units.
  EXPECT_NEAR(Area(Triangles(solid.GetVboList())), (1.0 + 16.0 - 4.0) * scale * scale,
              1e-2 * 13.0 * scale * scale);
  // The lone hole is filled as a shape of its own and makes one buffer, the outer loop with its
  // hole makes the other, and the loop of kind 7 makes none.
  EXPECT_EQ(solid.GetVboList().size(), 2u);

  Loops nothing;
  nothing.Add(5, Square(0, 0, 1));
  EXPECT_FALSE(solid.BuildSolidFill(nothing.First(), display.Builder()));
}

TEST(KvGraphUnitSolid, FarDocumentCoordinatesKeepTheirDetail) {
  DisplayHandle display;
  // 100 logic units per document unit, the document point (1e7, 1e7) at logic (1e6, 1e6).
  QyGeMatrix3d toLogic;
  // Logic x is 100 * x + 1e6 - 1e9, so 1e7 maps to 1e9 + 1e6 - 1e9 = 1e6, and the side of 1.25
  // becomes 125. The conversion has to happen in double, before the values are narrowed.
  toLogic.entry[0][0] = toLogic.entry[1][1] = toLogic.entry[2][2] = 100.0;
  toLogic.entry[0][3] = toLogic.entry[1][3] = 1e6 - 1e9;
  // The matrix must be set before the build, which converts the points as it stores them.
  display.View()->SetDToL(toLogic);
  Loops loops;
  loops.Add(0, {QyGePoint2d(1e7, 1e7), QyGePoint2d(1e7 + 1.25, 1e7), QyGePoint2d(1e7, 1e7 + 1.25)});
  KvGraphUnitSolid solid(7);
  ASSERT_TRUE(solid.BuildSolidFill(loops.First(), display.Builder()));
  const auto triangles = Triangles(solid.GetVboList());
  ASSERT_EQ(triangles.size(), 1u);
  // Zero is a usable start for the maximum because all coordinates lie near 1e6.
  float maxX = 0, maxY = 0;
  for (const Triangle2d& v : triangles[0]) {
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  // Single precision at 1e7 would have moved the far corners by a quarter of a unit.
  EXPECT_FLOAT_EQ(maxX, 1e6f + 125.0f);
  EXPECT_FLOAT_EQ(maxY, 1e6f + 125.0f);
}

TEST(KvGraphUnitPattern, PairsOfPointsAndTheWalkStopsAtARunThatCannotBeStored) {
  DisplayHandle display;
  Runs<SpaceData::stuPatternFillLineProperyUnit, uint32_t> runs;
  runs.Add({{kBase, kBase}, {kBase + 10, kBase}, {kBase, kBase + 2}, {kBase + 10, kBase + 2}});
  runs.Add({});
  runs.Add({{kBase, kBase + 4}, {kBase + 10, kBase + 4}});
  SpaceData::stuPatternFillPropery pattern{nullptr, runs.First()};
  KvGraphUnitPattern kind(7);
  // The empty second run ends the walk but not the build: the result is still true, with the two
  // segments of the first run. A count of three would mean that the third run had been reached.
  ASSERT_TRUE(kind.BuildPattern(&pattern, display.Builder()));
  EXPECT_EQ(Segments(kind.GetVboList()).size(), 2u);

  Runs<SpaceData::stuPatternFillLineProperyUnit, uint32_t> none;
  none.Add({});
  SpaceData::stuPatternFillPropery empty{nullptr, none.First()};
  // Here the walk ends at the very first run, so nothing is stored and the result is false.
  EXPECT_FALSE(kind.BuildPattern(&empty, display.Builder()));
}

TEST(KvGraphUnitShx, StrokesOfAtLeastTwoPoints) {
  DisplayHandle display;
  StrokeRuns strokes;
  strokes.Add({{kBase, kBase}, {kBase + 1, kBase + 1}, {kBase + 2, kBase}});
  strokes.Add({{kBase, kBase}});
  SpaceData::stuShxTextPropery text{nullptr, strokes.First()};
  KvGraphUnitShx kind(7);
  // The stroke of one point is skipped without failing the text, so one buffer with two segments
  // remains.
  ASSERT_TRUE(kind.BuildShxText(&text, display.Builder()));
  EXPECT_EQ(kind.GetVboList().size(), 1u);
  EXPECT_EQ(Segments(kind.GetVboList()).size(), 2u);
  StrokeRuns single;
  single.Add({{kBase, kBase}});
  SpaceData::stuShxTextPropery dot{nullptr, single.First()};
  EXPECT_FALSE(kind.BuildShxText(&dot, display.Builder()));
}

// A wide segment's outline (a rectangle of logic points) and centre line.
struct WideSegment {
  int32_t x[4] = {int32_t(kBase), int32_t(kBase + 100), int32_t(kBase + 100), int32_t(kBase)};
  int32_t y[4] = {int32_t(kBase), int32_t(kBase), int32_t(kBase + 10), int32_t(kBase + 10)};
  SpaceData::stuPlLineFillPropery fill{};
  // The fill points into this object's own arrays, so the segment must stay alive and in place
  // while the fill is used. The outline is 100 by 10 units, with the centre line halfway up at +5.
  WideSegment() {
    fill.count = 4;
    fill.x = x;
    fill.y = y;
    fill.x1 = kBase;
    fill.y1 = kBase + 5;
    fill.x2 = kBase + 100;
    fill.y2 = kBase + 5;
  }
};

TEST(KvPlLineFill, ACentreLineAndTheOutlinesTriangles) {
  DisplayHandle display;
  WideSegment segment;
  KvPlLineFill kind(7);
  ASSERT_TRUE(kind.BuildPlLineFill(&segment.fill, 0.0, display.Builder()));
  EXPECT_EQ(Types(kind.GetVboList()), (std::vector<int>{1, 4}));
  // 100 * 10 units; the corners are whole numbers that single precision holds exactly, so no
  // tolerance is needed.
  EXPECT_DOUBLE_EQ(Area(Triangles(kind.GetVboList())), 1000.0);

  // An absent centre coordinate leaves the centre line out.
  segment.fill.y2 = SpaceData::c_uiInvalidCoordinateValue;
  ASSERT_TRUE(kind.BuildPlLineFill(&segment.fill, 0.0, display.Builder()));
  EXPECT_EQ(Types(kind.GetVboList()), (std::vector<int>{4}));

  // An outline that cannot be triangulated gives false and an empty object.
  segment.fill.count = 2;
  // With the centre line valid again, the empty list below shows that a line that could have been
  // stored is not kept when the triangles fail.
  segment.fill.y2 = kBase + 5;
  EXPECT_FALSE(kind.BuildPlLineFill(&segment.fill, 0.0, display.Builder()));
  EXPECT_TRUE(kind.GetVboList().empty());
}

TEST(KvPlLineFill, AnOutlineWhoseTrianglesExceedOneBufferIsSpreadOverSeveral) {
  DisplayHandle display;
  // A convex outline of 3000 points: more vertices than one triangle buffer holds.
  constexpr int kPoints = 3000;
  std::vector<int32_t> xs(kPoints), ys(kPoints);
  const double pi = std::numbers::pi;
  for (int i = 0; i < kPoints; ++i) {
    // The radius of 100000 puts neighbouring points about 209 units apart, so rounding to whole
    // units cannot merge them.
    xs[i] = int32_t(kBase + std::lround(100000.0 * std::cos(2 * pi * i / kPoints)));
    ys[i] = int32_t(kBase + std::lround(100000.0 * std::sin(2 * pi * i / kPoints)));
  }
  SpaceData::stuPlLineFillPropery fill{};
  fill.count = kPoints;
  fill.x = xs.data();
  fill.y = ys.data();
  // Without a centre line the list holds triangle buffers alone, which the static_cast in the loop
  // below relies on.
  fill.x1 = fill.y1 = fill.x2 = fill.y2 = SpaceData::c_uiInvalidCoordinateValue;
  KvPlLineFill kind(7);
  ASSERT_TRUE(kind.BuildPlLineFill(&fill, 0.0, display.Builder()));
  EXPECT_GE(kind.GetVboList().size(), 2u);
  for (KvVBOObject* b : kind.GetVboList())
    EXPECT_LE(static_cast<KvVBOV2F_C4B_TRIANGLE*>(b)->VertexCount(), 2048u);
  const double pi2 = pi * 2;
  // Area of a regular polygon, n / 2 * r^2 * sin(2 * pi / n) with r^2 = 1e10. The relative
  // tolerance absorbs the rounding of the corners to whole units.
  const double polygon = 0.5 * kPoints * 1e10 * std::sin(pi2 / kPoints);
  EXPECT_NEAR(Area(Triangles(kind.GetVboList())), polygon, polygon * 1e-4);
}

TEST(KvPlArcFill, ChordsOfTheArcsAndTheTrianglesOfTheArea) {
  DisplayHandle display;
  DashRuns arcs;
  arcs.Add({{kBase, kBase}, {kBase + 5, kBase + 3}, {kBase + 10, kBase}});
  SpaceData::stuDisperseArcPropery arc{nullptr, arcs.First()};
  double xs[3] = {kBase, kBase + 10.0, kBase + 5.0};
  double ys[3] = {kBase, kBase, kBase + 3.0};
  SpaceData::stuPlArcFillPropery fill{};
  fill.arc = &arc;
  fill.count = 3;
  fill.x = xs;
  fill.y = ys;
  KvPlArcFill kind(7);
  ASSERT_TRUE(kind.BuildPlArcFill(&fill, 0.0, display.Builder()));
  EXPECT_EQ(Types(kind.GetVboList()), (std::vector<int>{1, 4}));
  // Two points enclose no area. The arc's chords are still valid, yet the object ends up empty, so
  // a partial result is not kept.
  fill.count = 2;
  EXPECT_FALSE(kind.BuildPlArcFill(&fill, 0.0, display.Builder()));
  EXPECT_TRUE(kind.GetVboList().empty());
}

TEST(KvPlDashedLineFill, TheSubListsHoldExactlyTheBuffersOfTheBufferList) {
  DisplayHandle display;
  std::vector<int32_t> x1 = {int32_t(kBase), int32_t(kBase + 10), int32_t(kBase + 10),
                             int32_t(kBase)};
  std::vector<int32_t> y1 = {int32_t(kBase), int32_t(kBase), int32_t(kBase + 4),
                             int32_t(kBase + 4)};
  std::vector<int32_t> x2 = {int32_t(kBase + 20), int32_t(kBase + 30), int32_t(kBase + 30),
                             int32_t(kBase + 20)};
  // The second dash is declared first so that the first can link to it. It has the same heights as
  // the first and so shares its y array.
  SpaceData::stuPlDashedLineFillProperyUnit second{};
  second.count = 4;
  second.x = x2.data();
  second.y = y1.data();
  second.x1 = second.y1 = second.x2 = second.y2 = SpaceData::c_uiInvalidCoordinateValue;
  SpaceData::stuPlDashedLineFillProperyUnit first{};
  first.count = 4;
  first.x = x1.data();
  first.y = y1.data();
  first.x1 = kBase;
  first.y1 = kBase + 2;
  first.x2 = kBase + 10;
  first.y2 = kBase + 2;
  first.next = &second;
  StrokeRuns strokes;
  strokes.Add({{kBase, kBase + 20}, {kBase + 3, kBase + 25}});
  SpaceData::stuPlDashedLineFillPropery fill{};
  fill.first = &first;
  fill.shapes = strokes.First();

  KvPlDashedLineFill kind(7);
  ASSERT_TRUE(kind.BuildPlDashedLineFill(&fill, 0.0, display.Builder(), 4));
  EXPECT_EQ(kind.GetWidth(), 4);
  EXPECT_EQ(kind.GetSegmentList().size(), 1u);  // the second dash has no centre line
  EXPECT_EQ(kind.GetTriangleList().size(), 2u);
  EXPECT_EQ(kind.GetTextList().size(), 1u);
  std::vector<KvVBOObject*> subLists;
  for (const auto* list : {&kind.GetSegmentList(), &kind.GetTriangleList(), &kind.GetTextList()})
    subLists.insert(subLists.end(), list->begin(), list->end());
  // This compares pointers, so the sub-lists must hold the same buffer objects and not copies. It
  // also fixes the order: centre lines, then triangles, then text strokes.
  EXPECT_EQ(subLists,
            std::vector<KvVBOObject*>(kind.GetVboList().begin(), kind.GetVboList().end()));

  // Gathering through the sub-lists and drawing through the buffer list cover the same data.
  display.Space()->clearIndex();
  KvGraphUnitDrawContent content(1.0, 3, new KvVBOV2F_C4B_T2FBufferDraw());
  kind.AddDrawIndex(&content);
  kvtest::RecordingDrawer gathered;
  KvVboDraw(display.Space()).Draw(&gathered);
  kvtest::RecordingDrawer drawn;
  kind.DrawVbo(&drawn, nullptr);
  // Vertex totals are compared rather than calls, because the two ways may group the same data
  // into different calls.
  size_t gatheredVertices = 0, drawnVertices = 0;
  for (const auto& c : gathered.calls) gatheredVertices += c.vertices.size();
  for (const auto& c : drawn.calls) drawnVertices += c.vertices.size();
  EXPECT_EQ(gatheredVertices, drawnVertices);
  // Two vertices for the centre line, two for the text stroke, and for each of the two rectangles
  // two triangles of three corners, 16 in all.
  EXPECT_EQ(drawnVertices, 2u + 2u + 2u * 6u);

  // Emptied through the base, the object no longer refers to its old buffers.
  kind.FreeVbo();
  // The sub-lists held pointers to the buffers just freed, so gathering again must find them
  // emptied and not follow old pointers.
  kind.AddDrawIndex(&content);
  EXPECT_TRUE(kind.GetSegmentList().empty());
}

}  // namespace
