// The polyline's drawing: the outlines of wide segments with their joins, wide arcs and their
// pie form, dashes cut into filled quadrilaterals, and the units a regeneration writes for
// thin runs, wide segments, dashed wide segments, the mirrored -Z polyline and the continuous
// linetype request.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/units/KvPlArcFill.h"
#include "kernel/units/KvPlDashedLineFill.h"
#include "kernel/units/KvPlLineFill.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/desktop/KvTmpGraphUnitCount.h"
#endif

namespace {

using buildertest::L;
using buildertest::Seg;

struct Readers : buildertest::BuilderFixture {
  using buildertest::BuilderFixture::AllSegments;
  using buildertest::BuilderFixture::KindOf;
};

struct V {
  double x, y, bulge, w0, w1;
};

std::unique_ptr<QyDbPolyline> Make(const std::vector<V>& vertices, bool closed = false) {
  auto pl = std::make_unique<QyDbPolyline>();
  for (const V& v : vertices) pl->addVertexAt(QyGePoint2d(v.x, v.y), v.bulge, v.w0, v.w1);
  pl->setClosed(closed);
  return pl;
}

void ExpectOutline(const std::vector<QyGePoint2d>& got, const std::vector<QyGePoint2d>& expected,
                   const char* name) {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << name << " corner " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << name << " corner " << i;
  }
}

// The outline of segment k of the polyline with its neighbours as the drawing walks them.
std::vector<QyGePoint2d> OutlineOf(const QyDbPolyline& pl, unsigned int k) {
  const QyDbPolylineImp& imp = *pl.imp();
  const unsigned int n = imp.Count();
  const PolylineVertexNode* start = imp.At(k);
  const PolylineVertexNode* end = imp.At((k + 1) % n);
  const PolylineVertexNode* before = k > 0 ? imp.At(k - 1) : (imp.closed ? imp.At(n - 1) : nullptr);
  const PolylineVertexNode* after =
      k + 2 < n ? imp.At(k + 2) : (imp.closed ? imp.At((k + 2) % n) : nullptr);
  std::vector<QyGePoint2d> outline;
  KvExtents box;
  double width = 0;
  QyGePoint2d p1, p2;
  QyDbPolylineImp::WideLineOutline(*start, *end, before, after, nullptr, 1.0, outline, box, width,
                                   p1, p2);
  return outline;
}

TEST(PolylineOutline, WideSegmentsJoinTheirNeighbours) {
  using P = QyGePoint2d;
  struct Case {
    const char* name;
    std::vector<V> vertices;
    unsigned int segment;
    std::vector<QyGePoint2d> expected;
  };
  const Case cases[] = {
      // A taper to nothing has one corner at its end.
      {"taper", {{0, 0, 0, 2, 0}, {10, 0, 0, 0, 0}}, 0, {P(0, 1), P(10, 0), P(0, -1)}},
      // Two wide segments at a right angle share their mitre corners.
      {"first of a corner",
       {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {10, 10, 0, 0, 0}},
       0,
       {P(0, 1), P(9, 1), P(11, -1), P(0, -1)}},
      {"second of a corner",
       {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {10, 10, 0, 0, 0}},
       1,
       {P(9, 1), P(9, 10), P(11, 10), P(11, -1)}},
      // Folding back or running on almost straight: butt corners square to the first segment.
      {"fold back",
       {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {0, 0.5, 0, 0, 0}},
       1,
       {P(10, 1), P(-0.0499376169, -0.4987523388), P(0.0499376169, 1.4987523388), P(10, -1)}},
      {"almost straight",
       {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {20, 0.1, 0, 0, 0}},
       0,
       {P(0, 1), P(10, 1), P(10, -1), P(0, -1)}},
      // A thin neighbour leaves a butt end.
      {"thin neighbour",
       {{0, 0, 0, 2, 2}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}},
       0,
       {P(0, 1), P(10, 1), P(10, -1), P(0, -1)}},
  };
  for (const Case& c : cases) {
    const auto pl = Make(c.vertices);
    ExpectOutline(OutlineOf(*pl, c.segment), c.expected, c.name);
  }
}

TEST(PolylineOutline, WideArcsFillAsBandsOrPiesAndTransformWithTheirWidths) {
  // The upper half of the circle of radius 2 about the origin, from (2, 0) to (-2, 0).
  QyDbPolylineImp::SegmentArc arc;
  ASSERT_TRUE(QyDbPolylineImp::SegmentArc::From(QyGePoint2d(2, 0), QyGePoint2d(-2, 0), 1, arc));
  std::vector<QyGePoint2d> outline;
  KvExtents box;
  // Widths 4 and 0: the outer edge from 2 beyond the arc to the arc, the inner from the centre.
  ASSERT_TRUE(QyDbPolylineImp::WideArcOutline(arc, 4, 0, 0.001, nullptr, outline, box));
  ASSERT_GE(outline.size(), 6u);
  const size_t half = outline.size() / 2;
  EXPECT_NEAR(outline.front().x, 4, 1e-9);
  EXPECT_NEAR(outline[half - 1].x, -2, 1e-9);
  EXPECT_NEAR(outline[half].x, -2, 1e-9);
  EXPECT_NEAR(outline.back().x, 0, 1e-9);
  EXPECT_NEAR(outline.back().y, 0, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 4, 1e-9);
  // Half widths that reach the centre at both ends make a pie that starts there.
  ASSERT_TRUE(QyDbPolylineImp::WideArcOutline(arc, 5, 4, 0.001, nullptr, outline, box));
  EXPECT_NEAR(outline.front().x, 0, 1e-12);
  EXPECT_NEAR(outline.front().y, 0, 1e-12);
  EXPECT_NEAR(outline[1].x, 4.5, 1e-9);
  EXPECT_NEAR(outline.back().x, -4, 1e-9);
  // A transform moves every point.
  QyGeMatrix2d move;
  move.setToTranslation(QyGeVector2d(10, 0));
  ASSERT_TRUE(QyDbPolylineImp::WideArcOutline(arc, 5, 4, 0.001, &move, outline, box));
  EXPECT_NEAR(outline.front().x, 10, 1e-12);
  // No band without a radius.
  QyDbPolylineImp::SegmentArc flat = arc;
  flat.radius = 0;
  EXPECT_FALSE(QyDbPolylineImp::WideArcOutline(flat, 1, 1, 0.001, nullptr, outline, box));
}

class PolylineDraw : public DrawTest {
 protected:
  // The units of one entity drawn as a regeneration draws it, with an optional linetype.
  std::vector<SpaceData::stuGraphUnit*> Drawn(QyDbPolyline& pl, int64_t owner,
                                              const QyDbObjectId& linetype = QyDbObjectId()) {
    if (!linetype.isNull()) pl.setLinetype(linetype);
    Regen(&pl, owner);
    return UnitsOf(owner);
  }
  template <class Kind>
  static bool Is(const SpaceData::stuGraphUnit* unit) {
    return dynamic_cast<Kind*>(Readers::KindOf(unit)) != nullptr;
  }
  static double InkLength(const std::vector<SpaceData::stuGraphUnit*>& units) {
    double ink = 0;
    for (const SpaceData::stuGraphUnit* u : units)
      for (const Seg& s : Readers::AllSegments(u)) ink += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    return ink / 1024.0;
  }
};

TEST_F(PolylineDraw, ThinRunsAreOneLinesCallAndWideSegmentsTheirOwnFills) {
  struct Case {
    const char* name;
    std::vector<V> vertices;
    bool closed;
    size_t units;
    size_t segments;  // of the first unit
  };
  const Case cases[] = {
      {"two vertices", {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}}, false, 1, 1},
      {"open run",
       {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}},
       false,
       1,
       3},
      // Closed, the first point repeats at the end of the one run.
      {"closed run",
       {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}},
       true,
       1,
       4},
      // A wide segment ends the run before it and starts a new one after it.
      {"thin, wide, thin",
       {{0, 0, 0, 0, 0}, {10, 0, 0, 2, 2}, {20, 0, 0, 0, 0}, {30, 0, 0, 0, 0}},
       false,
       3,
       1},
  };
  int64_t owner = 10;
  for (const Case& c : cases) {
    const auto pl = Make(c.vertices, c.closed);
    const std::vector<SpaceData::stuGraphUnit*> units = Drawn(*pl, ++owner);
    ASSERT_EQ(units.size(), c.units) << c.name;
    EXPECT_EQ(Readers::AllSegments(units[0]).size(), c.segments) << c.name;
    if (c.units == 3) {
      EXPECT_TRUE(Is<KvPlLineFill>(units[1])) << c.name;
      EXPECT_EQ(Readers::AllSegments(units[2]).size(), 1u) << c.name;
    }
  }
}

TEST_F(PolylineDraw, AWideArcIsCappedAtItsDiameter) {
  // Radius 2, widths 10 and 0: drawn as widths 4 and 0, reaching 2 beyond the arc at its start.
  const auto pl = Make({{2, 0, 1, 10, 0}, {-2, 0, 0, 0, 0}});
  const std::vector<SpaceData::stuGraphUnit*> units = Drawn(*pl, 1);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_TRUE(Is<KvPlArcFill>(units[0]));
  EXPECT_NEAR(units[0]->x2, L(4), 4.0);
  EXPECT_NEAR(units[0]->x1, L(-2), 4.0);
  EXPECT_NEAR(units[0]->y1, L(0), 4.0);
}

TEST_F(PolylineDraw, DashedWideSegmentsBecomeOneFillPerDashWhileTheBudgetLasts) {
  // Gaps of several view units, so the pattern is drawn as dashes at this view.
  const QyDbObjectId dashed = AddLinetype(_T("WIDEDASH"), {20.0, -10.0});
  const auto pl = Make({{0, 0, 0, 2, 2}, {100, 0, 0, 0, 0}});
  std::vector<SpaceData::stuGraphUnit*> units = Drawn(*pl, 1, dashed);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_TRUE(Is<KvPlDashedLineFill>(units[0]));
#ifndef KV_SERVER_FAMILY
  // With no room left the same segment is one solid fill.
  const uint64_t saved = KvTmpGraphUnitCount::GetPolylineWidthDashedLineMax();
  {
    KvTmpGraphUnitCount regen;
    KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(0);
    units = Drawn(*pl, 2, dashed);
    KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(saved);
  }
  ASSERT_EQ(units.size(), 1u);
  EXPECT_TRUE(Is<KvPlLineFill>(units[0]));
#endif
}

TEST_F(PolylineDraw, DashesOfAWideSegmentAreQuadrilateralsAcrossItsWidth) {
  Kv::stuDisplayParam param;
  param.dashes = {2.0, -1.0};
  writer->SetDisplayParam(&param);
  std::vector<GraphUnitOpt::stuPlDashedFillUnit> units;
  SpaceData::stuShxTextProperyUnit* texts = nullptr;
  KvExtents box;
  ASSERT_TRUE(QyDbPolylineImp::DashWideLineSegment(QyGePoint2d(0, 0), QyGePoint2d(10, 0), *writer,
                                                   2, 0, nullptr, units, texts, box));
  EXPECT_EQ(texts, nullptr);
  ASSERT_EQ(units.size(), 4u);
  // The first dash from 0 to 2, its edges following the taper from width 2 to 0.
  const QyGePoint2d expected[4] = {QyGePoint2d(0, 1), QyGePoint2d(2, 0.8), QyGePoint2d(2, -0.8),
                                   QyGePoint2d(0, -1)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(units[0].corners[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(units[0].corners[i].y, expected[i].y, 1e-6) << i;
  }
  EXPECT_NEAR(units[0].lineEnd.x, 2, 1e-6);
  EXPECT_NEAR(box.minPoint().x, 0, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 10, 1e-9);

  // Along a wide arc every corner lies within the band; in the pie form two are the centre.
  QyDbPolylineImp::SegmentArc arc;
  ASSERT_TRUE(QyDbPolylineImp::SegmentArc::From(QyGePoint2d(5, 0), QyGePoint2d(-5, 0), 1, arc));
  for (double width : {2.0, 12.0}) {
    units.clear();
    box = KvExtents();
    ASSERT_TRUE(QyDbPolylineImp::DashWideArcSegment(arc, width, width, 0.01, *writer, nullptr,
                                                    units, texts, box))
        << width;
    ASSERT_GT(units.size(), 3u) << width;
    for (const GraphUnitOpt::stuPlDashedFillUnit& u : units) {
      for (const QyGePoint2d& c : u.corners) {
        const double r = std::hypot(c.x, c.y);
        // Inner corners lie on the chords between the inner points.
        EXPECT_GE(r, width > 10 ? -1e-9 : 4 - 0.02) << width;
        EXPECT_LE(r, width > 10 ? 11 + 1e-6 : 6 + 1e-6) << width;
      }
      if (width > 10) {
        EXPECT_EQ(u.corners[2].x, 0.0);
      }
    }
  }
  writer->SetDisplayParam(nullptr);
}

TEST_F(PolylineDraw, SeenFromMinusZAPolylineDrawsMirrored) {
  // One arc below its chord; from -Z it is seen above, the ends staying in place.
#ifndef KV_SERVER_FAMILY
  const auto arc = Make({{0, 0, 1, 0, 0}, {10, 0, 0, 0, 0}});
  arc->setNormal(QyGeVector3d(0, 0, -1));
  std::vector<SpaceData::stuGraphUnit*> units = Drawn(*arc, 1);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_NEAR(units[0]->y1, L(0), 8.0);
  EXPECT_NEAR(units[0]->y2, L(5), 8.0);
  EXPECT_NEAR(units[0]->x1, L(0), 8.0);
  EXPECT_NEAR(units[0]->x2, L(10), 8.0);
#endif
  // Otherwise every x is negated (always so in the server family).
  const auto run = Make({{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 1, 0, 0, 0}});
  run->setNormal(QyGeVector3d(0, 0, -1));
  const std::vector<SpaceData::stuGraphUnit*> mirrored = Drawn(*run, 2);
  ASSERT_EQ(mirrored.size(), 1u);
  EXPECT_NEAR(mirrored[0]->x1, L(-3), 2.0);
  EXPECT_NEAR(mirrored[0]->x2, L(-1), 2.0);
}

TEST_F(PolylineDraw, ACoordinateSystemSinkCarriesPointsWidthsAndArcs) {
  // Twice the size: the wide segment's outline, widths included, doubles.
  QyGiWorldGeometryImpWithEcs twice(sink.get(), QyGeMatrix3d::scaling(2.0), true, 2.0);
  draw->SetGeometry(&twice);
  const auto wide = Make({{0, 0, 0, 2, 2}, {10, 0, 0, 0, 0}});
  std::vector<SpaceData::stuGraphUnit*> units = Drawn(*wide, 1);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_TRUE(Is<KvPlLineFill>(units[0]));
  EXPECT_NEAR(units[0]->x2, L(20), 4.0);
  EXPECT_NEAR(units[0]->y1, L(-2), 4.0);
  EXPECT_NEAR(units[0]->y2, L(2), 4.0);
  // Dashes are laid where the segment is seen, across its seen width.
  const QyDbObjectId dashed = AddLinetype(_T("SEENDASH"), {20.0, -10.0});
  const auto long_ = Make({{0, 0, 0, 2, 2}, {50, 0, 0, 0, 0}});
  units = Drawn(*long_, 2, dashed);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_TRUE(Is<KvPlDashedLineFill>(units[0]));
  EXPECT_NEAR(units[0]->x2, L(100), 4.0);
  EXPECT_NEAR(units[0]->y2, L(2), 4.0);
  // A mirroring matrix keeps a thin arc below its chord, running the other way.
  QyGeMatrix3d mirror;
  mirror(0, 0) = -1;
  QyGiWorldGeometryImpWithEcs mirrored(sink.get(), mirror, true, 1.0);
  draw->SetGeometry(&mirrored);
  const auto arc = Make({{0, 0, 1, 0, 0}, {10, 0, 0, 0, 0}});
  units = Drawn(*arc, 3);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_NEAR(units[0]->x1, L(-10), 8.0);
  EXPECT_NEAR(units[0]->x2, L(0), 8.0);
  EXPECT_NEAR(units[0]->y1, L(-5), 8.0);
  EXPECT_NEAR(units[0]->y2, L(0), 8.0);
  draw->SetGeometry(sink.get());
}

#ifndef KV_SERVER_FAMILY
TEST_F(PolylineDraw, TheContinuousRequestRunsThePatternOnOverVertices) {
  // Four segments of length 10 under a pattern of 20 on, 20 off: restarted per segment each one
  // is inked whole; running on, half of the polyline is ink.
  const QyDbObjectId dashed = AddLinetype(_T("LONGDASH"), {20.0, -20.0});
  const std::vector<V> steps = {
      {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {20, 0, 0, 0, 0}, {30, 0, 0, 0, 0}, {40, 0, 0, 0, 0}};
  const auto restarted = Make(steps);
  const auto running = Make(steps);
  ASSERT_TRUE(running->setCreateContinuousLine());
  const double restartedInk = InkLength(Drawn(*restarted, 1, dashed));
  const double runningInk = InkLength(Drawn(*running, 2, dashed));
  EXPECT_NEAR(runningInk, 20.0, 0.01);
  EXPECT_GT(restartedInk, runningInk + 10.0);
}
#endif

}  // namespace
