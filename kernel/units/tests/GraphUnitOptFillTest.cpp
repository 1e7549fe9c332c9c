// Solid and pattern fills, and the segments of wide polylines.
#include <cmath>

#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/units/KvPlDashedLineFill.h"

namespace {

using namespace buildertest;

// The logic x of a document x is kCentre + x * kScale, so this value maps to 0. A point 10
// document units further left lands at logic -10240, since a document unit is 1024 logic units.
constexpr double kLeftBorder = -kCentre / kScale;  // document x of logic x 0
constexpr int16_t kLines2d = 1;
constexpr int16_t kTriangles2d = 4;

class GraphUnitOptFill : public BuilderFixture {
 protected:
  // Builds a loop with the box that goes with its points, so a caller can't hand over a box that
  // disagrees with them. The points keep their order, and the builder gets the box in minPoint and
  // maxPoint.
  static GraphUnitOpt::stuLoop Loop(std::initializer_list<QyGePoint2d> points, int32_t kind) {
    GraphUnitOpt::stuLoop loop;
    // The start values are turned inside out so that the first point replaces all four. A loop
    // without points would keep this inverted box.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QyGePoint2d& p : points) {
      loop.points.append(p);
      minX = std::fmin(minX, p.x);
      minY = std::fmin(minY, p.y);
      maxX = std::fmax(maxX, p.x);
      maxY = std::fmax(maxY, p.y);
    }
    loop.minPoint = QyGePoint2d(minX, minY);
    loop.maxPoint = QyGePoint2d(maxX, maxY);
    loop.kind = kind;
    return loop;
  }
  // Corners run from the lower left to the right, then up and back. Holes get the same direction
  // as outer loops, so only kind tells them apart: the callers pass 0 for an outer loop and 1 for
  // a hole.
  static GraphUnitOpt::stuLoop Square(double x, double y, double side, int32_t kind) {
    return Loop({QyGePoint2d(x, y), QyGePoint2d(x + side, y), QyGePoint2d(x + side, y + side),
                 QyGePoint2d(x, y + side)},
                kind);
  }
  // A horizontal band from x0 to x1, 2 units high about y = 0.
  static std::vector<QyGePoint2d> Band(double x0, double x1) {
    // The same corner order as in Square and Dash, so the outline doesn't cross itself.
    return {QyGePoint2d(x0, -1), QyGePoint2d(x1, -1), QyGePoint2d(x1, 1), QyGePoint2d(x0, 1)};
  }
  // Every vertex of the unit's 2d triangle buffers.
  static std::vector<KvVBO::_kvV2F_C4B_TRIANGLE> TriangleVertices(
      const SpaceData::stuGraphUnit* unit) {
    std::vector<KvVBO::_kvV2F_C4B_TRIANGLE> out;
    // Goes through Triangles, so a vertex shared by two triangles appears twice: a band of two
    // triangles gives six entries, not four.
    for (const Triangle& t : Triangles(unit)) out.insert(out.end(), t.v, t.v + 3);
    return out;
  }
  struct Triangle {
    KvVBO::_kvV2F_C4B_TRIANGLE v[3];
    // Strictly inside, either orientation.
    bool Covers(double x, double y) const {
      // One cross product per edge, positive when the point lies left of it. For the triangle
      // (0,0), (4,0), (0,4) and the point (1,1) they are 4, 8 and 4, so it is covered. A point on
      // an edge gives a zero and is not covered by the triangles on either side.
      double s[3];
      for (int i = 0; i < 3; ++i) {
        const auto& a = v[i];
        const auto& b = v[(i + 1) % 3];
        // The cast widens the first operand, so the differences are taken in double and the sign
        // holds for points close to an edge.
        s[i] = (static_cast<double>(b.x) - a.x) * (y - a.y) -
               (static_cast<double>(b.y) - a.y) * (x - a.x);
      }
      return (s[0] > 0 && s[1] > 0 && s[2] > 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0);
    }
  };
  // The triangles of the unit's 2d triangle buffers, through their indices.
  static std::vector<Triangle> Triangles(const SpaceData::stuGraphUnit* unit) {
    std::vector<Triangle> out;
    for (KvVBOObject* buffer : KindOf(unit)->GetVboList()) {
      // The list mixes buffers of several classes. The cast yields null for other classes, and the
      // type check then keeps only 2d triangles among the runs that share this vertex type.
      auto* run = dynamic_cast<KvVBOTriangleRun<KvVBO::_kvV2F_C4B_TRIANGLE>*>(buffer);
      if (run == nullptr || buffer->GetType() != kTriangles2d) continue;
      const KvVBO::_kvV2F_C4B_TRIANGLE* vertices = run->RunVertices();
      // Three indices make one triangle. The bound i + 2 drops an incomplete group at the end:
      // with 7 indices the loop takes 0 to 5 and ignores the last one.
      for (int32_t i = 0; i + 2 < run->GetIndexCount(); i += 3)
        out.push_back({{vertices[run->GetIndices()[i]], vertices[run->GetIndices()[i + 1]],
                        vertices[run->GetIndices()[i + 2]]}});
    }
    return out;
  }
};

// --- Pattern fills ---

struct PatternCase {
  int lines;
  std::vector<size_t> buffers;  // segments per line buffer
};

class GraphUnitOptPattern : public GraphUnitOptFill,
                            public ::testing::WithParamInterface<PatternCase> {};

// The lines are vertical and 0.01 apart, so even the last of 2561 stands at x = 25.6, inside the
// box that ends at 30. None is dropped by clipping, and the buffer sizes depend on the count
// alone.
TEST_P(GraphUnitOptPattern, LinesAreGatheredInBlocksOf2560) {
  std::vector<Kv::stuLineSeg> lines;
  for (int i = 0; i < GetParam().lines; ++i) lines.push_back({i * 0.01, 0.0, i * 0.01, 1.0});
  builder->PatternFill(0, 0, 30, 1, lines);
  std::vector<size_t> sizes;
  for (const std::vector<Seg>& buffer : LineBuffers(OnlyUnit())) sizes.push_back(buffer.size());
  EXPECT_EQ(sizes, GetParam().buffers);
}

// One case fills a block exactly and must not open an empty second buffer; the other has one line
// more and must open one.
INSTANTIATE_TEST_SUITE_P(Blocks, GraphUnitOptPattern,
                         ::testing::Values(PatternCase{2560, {2560}}, PatternCase{2561, {2560, 1}}),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                           return "Lines" + std::to_string(info.param.lines);
                         });

TEST_F(GraphUnitOptFill, PatternLinesStartAtTheirLeftEnd) {
  // The first line is given from right to left and has to come back swapped. The second has equal
  // x at both ends, so there is no left end to choose.
  builder->PatternFill(0, 0, 10, 10, {{10, 0, 0, 0}, {0, 5, 0, 0}});
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  // Buffers hold floats, so the expected value is rounded to float too; only then is an exact
  // comparison possible.
  EXPECT_EQ(segs[0].x1, static_cast<float>(L(0)));
  EXPECT_EQ(segs[0].x2, static_cast<float>(L(10)));
  // A vertical line keeps its order.
  EXPECT_EQ(segs[1].y1, static_cast<float>(L(5)));
  EXPECT_EQ(segs[1].y2, static_cast<float>(L(0)));
  // This is the bit the line tests put into param.unitFlags as a display order. Here the fill has
  // it although this test doesn't set it.
  EXPECT_NE(OnlyUnit()->flags & 0x20000u, 0u);
}

// Each call has a different reason to leave nothing: a line left of the range in a box inside it,
// no lines, no loops, a loop left of the range, and a box outside the range although its line is
// inside.
TEST_F(GraphUnitOptFill, FillsWithNothingVisibleLeaveNoUnit) {
  builder->PatternFill(0, 0, 10, 10, {{-600000, 0, -600000, 5}});
  builder->PatternFill(0, 0, 10, 10, {});
  builder->SolidFill({}, 0, 0, 10, 10, false);
  builder->SolidFill({Square(-700000, 0, 10, 0)}, 0, 0, 10, 10, false);
  builder->PatternFill(-900000, 0, -800000, 10, {{0, 0, 1, 1}});
  EXPECT_TRUE(Units().empty());
}

TEST_F(GraphUnitOptFill, FillsWithoutBuffersLeaveNoUnit) {
  // Both fills lie inside the range, so position can't be the reason that nothing is received.
  UseReceivingBuilder();
  builder->PatternFill(0, 0, 10, 10, {{0, 0, 10, 10}});
  builder->SolidFill({Square(0, 0, 10, 0)}, 0, 0, 10, 10, true);
  EXPECT_TRUE(builder->received.empty());
}

// --- Solid fills ---

TEST_F(GraphUnitOptFill, AnOuterLoopWithItsHolesBecomesTriangles) {
  // The outer square covers 0 to 10, the holes 1 to 3 and 5 to 7 on both axes. All three loops
  // travel in one call, since a hole only has meaning together with its outer loop.
  builder->SolidFill({Square(0, 0, 10, 0), Square(1, 1, 2, 1), Square(5, 5, 2, 1)}, 0, 0, 10, 10,
                     false);
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  // The kind's type tells the fills apart: 2 for a solid fill, 3 for an arc segment, 4 for a
  // straight wide segment.
  EXPECT_EQ(KindOf(unit)->GetType(), 2);
  EXPECT_GT(CountBuffers(unit, kTriangles2d), 0);
  // The area between the holes is covered, the middle of each hole is not.
  const std::vector<Triangle> triangles = Triangles(unit);
  // Probes are given in document units and converted, because the triangles hold logic
  // coordinates. Covers is strict, so a probe has to stay off the edges between triangles.
  auto covered = [&](double x, double y) {
    for (const Triangle& t : triangles)
      if (t.Covers(L(x), L(y))) return true;
    return false;
  };
  EXPECT_TRUE(covered(8.7, 1.2));
  EXPECT_TRUE(covered(0.5, 9.0));
  EXPECT_FALSE(covered(2, 2));
  EXPECT_FALSE(covered(6, 6));
  EXPECT_NE(unit->flags & 0x20000u, 0u);
}

TEST_F(GraphUnitOptFill, ALoopPartlyOutsideTheRangeStillFills) {
  // The right edge lies at -600000 + 600010 = 10, inside the range, while the left edge is far
  // beyond the border. The unit's box therefore starts at logic 0.
  builder->SolidFill({Square(-600000, 0, 600010, 0)}, -600000, 0, 10, 600010, false);
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->x1, 0u);
  // Either kind of buffer is accepted: what counts is that the clipped loop still draws something.
  EXPECT_GT(CountBuffers(unit, kTriangles2d) + CountBuffers(unit, kLines2d), 0);
}

// --- Wide polyline segments ---

TEST_F(GraphUnitOptFill, AWideSegmentInsideKeepsItsOutlineAndCentreLine) {
  builder->PlLineFill(Band(0, 10), 2.0, QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(0, -1),
                      QyGePoint2d(10, 1));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(KindOf(unit)->GetType(), 4);
  EXPECT_EQ(unit->x1, static_cast<uint32_t>(L(0)));
  EXPECT_EQ(unit->y1, static_cast<uint32_t>(L(-1)));
  EXPECT_EQ(unit->x2, static_cast<uint32_t>(L(10)));
  const std::vector<Seg> centre = AllSegments(unit);
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_EQ(centre[0].x1, static_cast<float>(L(0)));
  EXPECT_EQ(centre[0].x2, static_cast<float>(L(10)));
  // The four corners of the band split into two triangles; the centre line is kept apart in a line
  // buffer.
  EXPECT_EQ(Triangles(unit).size(), 2u);
}

TEST_F(GraphUnitOptFill, AWideSegmentAcrossTheBorderIsClippedAndClamped) {
  builder->PlLineFill(Band(kLeftBorder - 10, 10), 2.0, QyGePoint2d(kLeftBorder - 10, 0),
                      QyGePoint2d(10, 0), QyGePoint2d(kLeftBorder - 10, -1), QyGePoint2d(10, 1));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(unit->x1, 0u);
  const std::vector<Seg> centre = AllSegments(unit);
  ASSERT_EQ(centre.size(), 1u);
  // The clipped centre line may be stored from either end, so the smaller x is taken. It must lie
  // exactly on the border.
  EXPECT_EQ(std::fmin(centre[0].x1, centre[0].x2), 0.0f);
  const std::vector<KvVBO::_kvV2F_C4B_TRIANGLE> v = TriangleVertices(unit);
  ASSERT_FALSE(v.empty());
  // One logic unit of slack is allowed for rounding. An unclipped corner would be at -10240 and
  // fail clearly.
  for (const KvVBO::_kvV2F_C4B_TRIANGLE& p : v) EXPECT_GE(p.x, -1.0f);
}

TEST_F(GraphUnitOptFill, ACentreLineOutsideTheRangeIsLeftOut) {
  // The centre line ends 5 units left of the border while the band reaches to 10. The area and the
  // line are judged separately, so losing one doesn't lose the other.
  builder->PlLineFill(Band(kLeftBorder - 10, 10), 2.0, QyGePoint2d(kLeftBorder - 10, 0),
                      QyGePoint2d(kLeftBorder - 5, 0), QyGePoint2d(kLeftBorder - 10, -1),
                      QyGePoint2d(10, 1));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(CountBuffers(unit, kLines2d), 0);
  EXPECT_GT(CountBuffers(unit, kTriangles2d), 0);
}

TEST_F(GraphUnitOptFill, AnOutlineClippedAwayLeavesNoUnit) {
  // The box crosses the border, the outline itself stays outside.
  builder->PlLineFill(Band(kLeftBorder - 20, kLeftBorder - 10), 2.0, QyGePoint2d(0, 0),
                      QyGePoint2d(10, 0), QyGePoint2d(kLeftBorder - 20, -1), QyGePoint2d(10, 1));
  // The centre line from 0 to 10 would be visible, yet it doesn't keep a unit alive once the
  // outline has been clipped to nothing.
  EXPECT_TRUE(Units().empty());
}

TEST_F(GraphUnitOptFill, AnArcSegmentHasItsChordsAndItsArea) {
  std::vector<QyGePoint2d> outline;
  for (int i = 0; i <= 9; ++i)
    outline.emplace_back(11 * std::cos(i * 10 * KvBase::kPIDiv180),
                         11 * std::sin(i * 10 * KvBase::kPIDiv180));
  // The inner edge runs back from 90 to 0 degrees, so the 20 points form one ring. Running it
  // forwards would make the outline cross itself. The radii 11 and 9 leave the width 2 around the
  // radius 10 passed below.
  for (int i = 9; i >= 0; --i)
    outline.emplace_back(9 * std::cos(i * 10 * KvBase::kPIDiv180),
                         9 * std::sin(i * 10 * KvBase::kPIDiv180));
  builder->PlArcFill(QyGePoint2d(0, 0), 10.0, 0.0, KvBase::kPIDiv2, outline, 2.0, QyGePoint2d(0, 0),
                     QyGePoint2d(11, 11));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(KindOf(unit)->GetType(), 3);
  EXPECT_GT(CountBuffers(unit, kLines2d), 0);
  EXPECT_GT(CountBuffers(unit, kTriangles2d), 0);
}

// A shape run from the memory pool, as the complex line types hand it over.
SpaceData::stuShxTextProperyUnit* NewShapeRun() {
  // The run and both coordinate arrays are separate pool blocks. The builder takes them over and
  // releases them, so each call needs a new run and the caller must not free it.
  auto* run = static_cast<SpaceData::stuShxTextProperyUnit*>(
      MemPoolAlloc::allocate(sizeof(SpaceData::stuShxTextProperyUnit)));
  run->count = 2;
  run->x = static_cast<uint32_t*>(MemPoolAlloc::allocate(2 * sizeof(uint32_t)));
  run->y = static_cast<uint32_t*>(MemPoolAlloc::allocate(2 * sizeof(uint32_t)));
  run->x[0] = run->y[0] = static_cast<uint32_t>(kCentre);
  run->x[1] = run->y[1] = static_cast<uint32_t>(kCentre) + 100;
  // No constructor runs on pool memory, so the end of the list has to be set by hand.
  run->next = nullptr;
  return run;
}

GraphUnitOpt::stuPlDashedFillUnit Dash(double x0, double x1) {
  GraphUnitOpt::stuPlDashedFillUnit d;
  d.corners[0] = QyGePoint2d(x0, -1);
  d.corners[1] = QyGePoint2d(x1, -1);
  d.corners[2] = QyGePoint2d(x1, 1);
  d.corners[3] = QyGePoint2d(x0, 1);
  d.minPoint = QyGePoint2d(x0, -1);
  d.maxPoint = QyGePoint2d(x1, 1);
  d.lineStart = QyGePoint2d(x0, 0);
  d.lineEnd = QyGePoint2d(x1, 0);
  return d;
}

TEST_F(GraphUnitOptFill, ADashTouchingTheBorderFromOutsideIsSkipped) {
  // The first dash ends exactly on the border and has no width inside the range, so two of the
  // three segments remain. The shape run is kept all the same.
  builder->PlDashedLineFill({Dash(kLeftBorder - 10, kLeftBorder), Dash(0, 5), Dash(6, 9)},
                            QyGePoint2d(kLeftBorder - 10, -1), QyGePoint2d(9, 1), 2.0,
                            NewShapeRun());
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  auto* kind = dynamic_cast<KvPlDashedLineFill*>(KindOf(unit));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetSegmentList().size(), 2u);
  EXPECT_EQ(kind->GetTextList().size(), 1u);
  // The width is converted to logic units: 2.0 * 1024 = 2048.
  EXPECT_EQ(kind->GetWidth(), 2048);
}

TEST_F(GraphUnitOptFill, ARefusedDashedSegmentStillReleasesItsShapes) {
  // Leak checking at exit tells whether the shape runs were released.
  builder->PlDashedLineFill({Dash(-900000, -899990)}, QyGePoint2d(-900000, -1),
                            QyGePoint2d(-899990, 1), 2.0, NewShapeRun());
  // The first call is refused because of its position. This builder refuses the second although
  // the dash lies inside the range, so the release is exercised on both ways out.
  UseReceivingBuilder();
  builder->PlDashedLineFill({Dash(0, 5)}, QyGePoint2d(0, -1), QyGePoint2d(5, 1), 2.0,
                            NewShapeRun());
  EXPECT_TRUE(Units().empty());
  EXPECT_TRUE(builder->received.empty());
}

}  // namespace
