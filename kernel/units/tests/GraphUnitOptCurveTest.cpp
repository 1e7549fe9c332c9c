// Chord steps, circles and arcs, the chord points of curves, and dashes along circles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/api/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "kernel/builder/KvNurbCurveDisperse.h"
#include "kernel/builder/tests/BuilderTestSupport.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeEllipArc2d.h"
#include "geometry/server/curves/QyGeNurbCurve2d.h"
#endif

namespace {

using namespace buildertest;

// Checks how the size of a curve on the view turns into chords. A radius is taken to view units,
// truncated and capped to give an index, the index picks a step in degrees from a table, and the
// step yields either points on the circle or a sagitta tolerance for sampling ellipses and
// splines. The fixtures walk this path backwards: a case names a view radius and gets the logic or
// document radius that lands on the wanted step. Tests either draw through the builder and read
// back segments, or call a Create function and free the property themselves. The point tools
// append to the caller's array and return a box in two points.
class GraphUnitOptCurve : public BuilderFixture {
 protected:
  // The logic radius that is `viewRadius` units on the view.
  double LogicRadiusForView(double viewRadius) const {
    // One logic unit measures LlongToVlong(1.0) on the view, so the division inverts the
    // conversion made in CalcDisperseViewRadius. The display density is not divided out: with a
    // density of 2, a radius asked for as 5.5 is looked up as 11.
    return viewRadius / View()->LlongToVlong(1.0);
  }
  // Logic units are kScale times document units, so calls that take document lengths, such as
  // circle and CreateDisperseArc, need this radius, while CreateQuarteredDisperseCircle and
  // CreateDashedCircle are given the logic one.
  double DocumentRadiusForView(double viewRadius) const {
    return LogicRadiusForView(viewRadius) / kScale;
  }
};

// --- Tables ---

TEST(GraphUnitOptTables, CosineAndSineHoldSixDecimalsWithTheirSevenOddEntries) {
  EXPECT_EQ(GraphUnitOpt::c_aryCosValue[0], 1.0);
  EXPECT_EQ(GraphUnitOpt::c_aryCosValue[1], 0.999848);
  EXPECT_EQ(GraphUnitOpt::c_arySinValue[1], 0.017452);
  EXPECT_EQ(GraphUnitOpt::c_aryCosValue[360], 1.0);
  EXPECT_EQ(GraphUnitOpt::c_arySinValue[360], 0.0);
  // The sine at 360 degrees is negative zero. It compares equal to 0.0, so the line above cannot
  // tell the two apart and the sign bit has to be asked for.
  EXPECT_TRUE(std::signbit(GraphUnitOpt::c_arySinValue[360]));
  const struct {
    bool cosine;
    int degree;
    double value;
  } odd[] = {{true, 63, 0.453991},   {false, 153, 0.453991}, {false, 178, 0.0349},
             {true, 243, -0.453991}, {true, 268, -0.0349},   {false, 333, -0.453991},
             {false, 358, -0.0349}};
  // These seven entries are one unit higher in the sixth decimal than plain rounding gives. The
  // cosine of 63 degrees is 0.45399050 to eight decimals, a hair below the midpoint, yet the table
  // holds 0.453991. Regenerating the table with ordinary rounding would fail here.
  for (const auto& o : odd)
    EXPECT_EQ(
        o.cosine ? GraphUnitOpt::c_aryCosValue[o.degree] : GraphUnitOpt::c_arySinValue[o.degree],
        o.value)
        << o.degree;
  // Index 360 is a real entry, so a walk may end on a full turn without wrapping to 0. Correct
  // rounding alone would stay within 5e-7; the bound of 1e-6 leaves room for the seven odd
  // entries, whose error is just over that.
  for (int k = 0; k <= 360; ++k) {
    const double a = k * KvBase::kPIDiv180;
    EXPECT_NEAR(GraphUnitOpt::c_aryCosValue[k], std::cos(a), 1.0000001e-6) << k;
    EXPECT_NEAR(GraphUnitOpt::c_arySinValue[k], std::sin(a), 1.0000001e-6) << k;
  }
}

// The bands cover 0 to 1000 without a gap, which are the indices CalcDisperseViewRadius can
// return. A step that did not divide 90 would miss the axis points, and a quarter could not be
// mirrored into a whole circle: at 18 degrees a quarter has 5 chords, and at 2 degrees it has 45.
TEST(GraphUnitOptTables, StepsByViewRadiusAllDivideAQuarterTurn) {
  const struct {
    int first, last, step;
  } bands[] = {{0, 0, 45},   {1, 5, 30},    {6, 20, 18},   {21, 35, 15},  {36, 60, 10},
               {61, 140, 9}, {141, 351, 6}, {352, 486, 5}, {487, 590, 3}, {591, 1000, 2}};
  for (const auto& band : bands)
    for (int r = band.first; r <= band.last; ++r)
      ASSERT_EQ(GraphUnitOpt::c_aryDisperseCircleAngle[r], band.step) << r;
  for (int r = 0; r <= 1000; ++r) ASSERT_EQ(90 % GraphUnitOpt::c_aryDisperseCircleAngle[r], 0) << r;
}

// The radii end in .5 to stay clear of whole numbers, where a rounding error in the unit
// conversion could tip the result. They also tell truncation from rounding: 5.5 must give 5, and
// 999.5 must give 999.
TEST_F(GraphUnitOptCurve, TheViewRadiusIsTruncatedAndSaturatesAt1000) {
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(0.5)), 0);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(5.5)), 5);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(999.5)), 999);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(1000.5)), 1000);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(1e9)), 1000);
  // The result is used as a table index, so a radius that is not a number must still give a valid
  // one; it gets 0, the coarsest step of 45 degrees.
  EXPECT_EQ(builder->CalcDisperseViewRadius(std::nan("")), 0);
  // The density multiplies the radius before truncation: 5.5 times 2 is 11, where truncating first
  // would give 10. A negative density makes the product -5.5, which is held at 0 instead of
  // becoming a negative index.
  View()->SetArcDisplayDensityParam(2.0);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(5.5)), 11);
  View()->SetArcDisplayDensityParam(-1.0);
  EXPECT_EQ(builder->CalcDisperseViewRadius(LogicRadiusForView(5.5)), 0);
}

// A chord spanning a step of s degrees lies at most (1 - cos(s/2)) * r from its circle. A view
// radius of 0.5 truncates to 0 and takes 45 degrees, hence the half angle 22.5; 2000 is capped at
// 1000 and takes 2 degrees, hence 1. Radius and tolerance are both in document units.
TEST_F(GraphUnitOptCurve, TheChordToleranceIsTheSagittaOfOneStep) {
  const double r = DocumentRadiusForView(0.5);  // 45 degrees
  EXPECT_DOUBLE_EQ(builder->ToolCalcDisperseApproxEps(r),
                   (1.0 - std::cos(22.5 * KvBase::kPIDiv180)) * r);
  const double big = DocumentRadiusForView(2000);  // 2 degrees
  EXPECT_DOUBLE_EQ(builder->ToolCalcDisperseApproxEps(big),
                   (1.0 - std::cos(1.0 * KvBase::kPIDiv180)) * big);
}

// --- Circles ---

struct CircleCase {
  // The step follows from this value, and the two counts below follow from the step: 90 / step + 1
  // offsets and 360 / step chords. For 48.5 the step is 10 degrees, giving 10 offsets and 36
  // chords.
  double viewRadius;
  uint32_t offsets;  // points of the quartered circle
  size_t chords;
};

class GraphUnitOptCircle : public GraphUnitOptCurve,
                           public ::testing::WithParamInterface<CircleCase> {};

// Builds the same circle in two ways. The quartered form holds offsets from the centre for one
// quarter only, from (r, 0) to (0, r) with both ends included, so neighbouring quarters share
// their axis points. The drawn circle is given in document units and must come out with the
// matching number of chords for the whole turn.
TEST_P(GraphUnitOptCircle, ChordsFollowTheViewRadius) {
  const CircleCase& c = GetParam();
  const QyGePoint3d centre(kCentre, kCentre, 0.0);
  SpaceData::stuQuarteredDisperseCirclePropery* q =
      builder->CreateQuarteredDisperseCircle(centre, LogicRadiusForView(c.viewRadius));
  EXPECT_EQ(q->count, c.offsets);
  // Offsets are whole logic units, with the fraction of the radius cut off. The last dy is
  // compared with the first dx so that both axis points carry the same truncated radius and the
  // quarters meet.
  EXPECT_EQ(q->dx[0], static_cast<int32_t>(LogicRadiusForView(c.viewRadius)));
  EXPECT_EQ(q->dy[0], 0);
  EXPECT_EQ(q->dx[c.offsets - 1], 0);
  EXPECT_EQ(q->dy[c.offsets - 1], q->dx[0]);
  EXPECT_EQ(q->cx, static_cast<int32_t>(kCentre));
  SpaceData::FreeQuarteredDisperseCircle(q);

  builder->circle(QyGePoint3d(0, 0, 0), DocumentRadiusForView(c.viewRadius));
  EXPECT_EQ(AllSegments(OnlyUnit()).size(), c.chords);
}

// 0.5 tests the lowest index and 48.5 a middle band. 1000.5 and 5000 must agree, since a view
// radius beyond the end of the table keeps the 2-degree step: 46 offsets and 180 chords.
INSTANTIATE_TEST_SUITE_P(ViewRadii, GraphUnitOptCircle,
                         ::testing::Values(CircleCase{0.5, 3, 8}, CircleCase{48.5, 10, 36},
                                           CircleCase{1000.5, 46, 180}, CircleCase{5000, 46, 180}),
                         [](const ::testing::TestParamInfo<CircleCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // fraction is cut off. The whole parts must stay distinct: a second
                           // case such as 48.7 would clash with View48.
                           return "View" + std::to_string(static_cast<int>(info.param.viewRadius));
                         });

// The centre lies at x = 5e6 and the radius is 1e7, so the circle reaches from -5e6 to 1.5e7. Run
// coordinates are unsigned, and the part left of 0 cannot be stored. The first run goes from angle
// 0 to the edge, the second comes back from the edge to the starting point.
TEST_F(GraphUnitOptCurve, ACircleLeavingTheRangeOnOneSideGivesTwoRuns) {
  const double r = 1e7;
  SpaceData::stuDisperseCirclePropery* prop =
      builder->CreateDisperseCircle(QyGePoint3d(r / 2, kCentre, 0), r);
  const std::vector<RunView> runs = RunsOf(prop->first);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].x[0], static_cast<uint32_t>(1.5 * r));
  // Both runs have to touch x = 0 exactly, because the crossing chords are cut at the edge.
  // Dropping those chords whole would leave gaps between the circle and the border.
  EXPECT_EQ(runs[0].x[runs[0].count - 1], 0u);
  EXPECT_EQ(runs[1].x[0], 0u);
  EXPECT_EQ(runs[1].x[runs[1].count - 1], static_cast<uint32_t>(1.5 * r));
  EXPECT_EQ(runs[1].y[runs[1].count - 1], static_cast<uint32_t>(kCentre));
  // The property is freed by kind, with the kind shifted up by 8 bits as the call expects it in
  // that position. The runs were copied from it as views, so it is released only after the last
  // check.
  SpaceData::FreePropDataEx(prop, static_cast<int>(SpaceData::kKindDisperseCircle << 8));
}

// --- Arcs ---

// The chord points of an arc walked with steps of 10 degrees, in degrees about the centre.
class GraphUnitOptArcWalk : public GraphUnitOptCurve {
 protected:
  // A view radius of 48.5 falls in the band 36 to 60, which gives the 10-degree step. The points
  // are stored as whole logic units, so the angles recovered from them are slightly off and are
  // rounded to whole degrees before they are compared.
  std::vector<double> WalkDegrees(double startDegrees, double endDegrees) {
    const double r = DocumentRadiusForView(48.5);
    SpaceData::stuDisperseArcPropery* prop = builder->CreateDisperseArc(
        QyGePoint2d(0, 0), r, startDegrees * KvBase::kPIDiv180, endDegrees * KvBase::kPIDiv180);
    std::vector<double> degrees;
    for (const RunView& run : RunsOf(prop->first))
      for (uint32_t i = 0; i < run.count; ++i) {
        // The function atan2 returns -10 for 350 degrees, so negative angles are raised by 360.
        // The limit is -0.5 and not 0 because a point at angle 0 may come back a trifle negative
        // after storage in whole units; it must round to 0 and not to 360.
        double a = std::atan2(run.y[i] - kCentre, run.x[i] - kCentre) * KvBase::k180DivPI;
        degrees.push_back(std::round(a < -0.5 ? a + 360.0 : a));
      }
    SpaceData::FreePropDataDisperseArc(prop);
    return degrees;
  }
};

// The end angle is smaller than the start, so the arc covers 20 degrees counter-clockwise and not
// the 340 degrees back. The expected 0 is the point on the x axis, where the walk passes from 350
// to the start of the next turn.
TEST_F(GraphUnitOptArcWalk, AnArcOverZeroRunsThroughThreeSixty) {
  EXPECT_EQ(WalkDegrees(350, 10), (std::vector<double>{350, 0, 10}));
}

// The start and end are taken from the arc itself, and the points between are multiples of the
// step. From 25 the next multiple is 30; from 30 it is 40, since taking 30 again would produce a
// chord of no length.
TEST_F(GraphUnitOptArcWalk, TableAnglesStartOneStepAfterAStartOnTheStep) {
  EXPECT_EQ(WalkDegrees(20, 50), (std::vector<double>{20, 30, 40, 50}));
  EXPECT_EQ(WalkDegrees(30, 50), (std::vector<double>{30, 40, 50}));
  EXPECT_EQ(WalkDegrees(25, 50), (std::vector<double>{25, 30, 40, 50}));
}

// Both ends lie at x = 10 * cos(10 degrees), about 9.848, while the arc reaches x = 10 between
// them. A box made from the ends alone would be too narrow, so x2 proves that the point at angle 0
// was included.
TEST_F(GraphUnitOptCurve, AnArcOverZeroSpansTheXAxisPoint) {
  builder->Arc(QyGePoint2d(0, 0), 10.0, 350.0 * KvBase::kPIDiv180, 10.0 * KvBase::kPIDiv180);
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->x2, static_cast<uint32_t>(L(10)));
  EXPECT_EQ(unit->x1, static_cast<uint32_t>(L(10 * std::cos(10.0 * KvBase::kPIDiv180))));
  EXPECT_NEAR(unit->y1, L(-10 * std::sin(10.0 * KvBase::kPIDiv180)), 1.0);
  EXPECT_NEAR(unit->y2, L(10 * std::sin(10.0 * KvBase::kPIDiv180)), 1.0);
}

TEST_F(GraphUnitOptCurve, AnArcUnitSpansItsBox) {
  // A quarter turn from (10, 0) to (0, 10). Its box has the arc's centre as the lower corner,
  // although the arc does not pass through it, so the unit's corners come from separate extremes
  // in x and y.
  builder->Arc(QyGePoint2d(0, 0), 10.0, 0.0, KvBase::kPIDiv2);
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->x1, static_cast<uint32_t>(kCentre));
  EXPECT_EQ(unit->y1, static_cast<uint32_t>(kCentre));
  EXPECT_EQ(unit->x2, static_cast<uint32_t>(L(10)));
  EXPECT_EQ(unit->y2, static_cast<uint32_t>(L(10)));
  EXPECT_FALSE(AllSegments(unit).empty());
}

TEST_F(GraphUnitOptCurve, CurvesOfOnlyComplexElementsAreDrawnSolid) {
  Kv::stuComplexLineTypeUnit element;
  element.length = 1.0;
  // Only the complex elements are filled, with a length of 1 and a gap of 1. Neither curve may
  // disappear for want of a plain dash pattern: each must still yield one unit with segments in
  // it.
  param.complexDashes = {element, element};
  param.complexDashes[1].length = -1.0;
  param.lineTypeSpace = 100.0;
  builder->circle(QyGePoint3d(0, 0, 0), 100.0);
  builder->Arc(QyGePoint2d(500, 0), 100.0, 0.0, 1.0);
  const std::vector<SpaceData::stuGraphUnit*> units = Units();
  ASSERT_EQ(units.size(), 2u);
  for (SpaceData::stuGraphUnit* unit : units) EXPECT_FALSE(AllSegments(unit).empty());
}

// The builder chosen here collects units in `received`. A solid circle adds none, so the two units
// counted later are the dashed circle and the dashed arc, and the pattern must be set between the
// two circle calls.
TEST_F(GraphUnitOptCurve, WithoutBuffersADashedCircleKeepsItsDashesAsPayload) {
  UseReceivingBuilder();
  builder->circle(QyGePoint3d(0, 0, 0), 100.0);
  EXPECT_TRUE(builder->received.empty());
  param.dashes = {10, -10};
  param.lineTypeSpace = 10.0;
  builder->circle(QyGePoint3d(0, 0, 0), 100.0);
  builder->Arc(QyGePoint2d(0, 0), 100.0, 0.0, 2.0);
  ASSERT_EQ(builder->received.size(), 2u);
  for (SpaceData::stuGraphUnit* unit : builder->received) {
    EXPECT_EQ(SpaceData::KindOf(unit->flags), SpaceData::kKindDashedLine);
    auto* dashes = static_cast<SpaceData::stuDashedLinePropery*>(unit->data);
    ASSERT_NE(dashes->first, nullptr);
    // Dash points come in pairs, the start and end of one drawn piece, so an odd count would leave
    // a piece without an end.
    EXPECT_EQ(dashes->first->count % 2, 0u);
  }
}

// --- Dashes along circles ---

TEST_F(GraphUnitOptCurve, DashesRunOnAcrossTheChordsOfACircle) {
  const double r = DocumentRadiusForView(2000);  // 180 chords
  // A chord over 2 degrees measures 2 r sin(1 degree). It is in document units, like the dash
  // lengths in the pattern.
  const double chord = 2.0 * r * std::sin(KvBase::kPIDiv180);
  param.dashes = {1.5 * chord, -1.0 * chord};
  param.lineTypeSpace = 100.0;
  builder->circle(QyGePoint3d(0, 0, 0), r);
  double drawn = 0.0;
  for (const Seg& s : AllSegments(OnlyUnit()))
    drawn += std::hypot(static_cast<double>(s.x2) - s.x1, static_cast<double>(s.y2) - s.y1);
  // A pattern restarted on every chord would cover the whole circle.
  const double around = 180.0 * chord * kScale;
  EXPECT_NEAR(drawn / around, 0.6, 0.02);
}

// One dash and one gap take a 3000th of the circumference, so there are about 3000 dashes, and
// more pieces where a dash is split at a corner between chords. A run holds 5120 points, or 2560
// pieces, so at least two runs are needed.
TEST_F(GraphUnitOptCurve, ManyDashesFillWholeRunsBeforeTheLast) {
  const double r = LogicRadiusForView(2000);
  // The radius is in logic units and pattern lengths are in document units, hence the division by
  // kScale.
  const double dash = 2.0 * KvBase::kPI * r / 6000.0 / kScale;  // 3000 dashes
  const std::vector<double> pattern{dash, -dash};
  SpaceData::stuDashedLinePropery* prop =
      builder->CreateDashedCircle(QyGePoint3d(kCentre, kCentre, 0.0), r, &pattern);
  ASSERT_NE(prop, nullptr);
  const std::vector<RunView> runs = RunsOf(prop->first);
  ASSERT_GE(runs.size(), 2u);
  uint32_t total = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    // Only the last run may be partly filled. A short run earlier in the chain would mean that a
    // new one was started before the previous one was used up.
    if (i + 1 < runs.size()) {
      EXPECT_EQ(runs[i].count, 5120u);
    }
    EXPECT_EQ(runs[i].count % 2, 0u);
    total += runs[i].count;
  }
  EXPECT_GT(total / 2, 2560u);
  SpaceData::FreePropDataDashedLine(prop);
}

// --- Chord points for callers ---

TEST_F(GraphUnitOptCurve, AZeroRadiusArcGivesItsCentre) {
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseArc(QyGePoint2d(1, 2), QyGePoint2d(1, 2), 0.5, points, lo, hi));
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], QyGePoint2d(1, 2));
  EXPECT_EQ(lo, QyGePoint2d(1, 2));
  EXPECT_EQ(hi, QyGePoint2d(1, 2));
}

// A bulge of 1 or -1 is half a turn, here about the origin with radius 1. The sign picks the side:
// 1 goes over the top and -1 underneath, both from (1, 0) to (-1, 0). Angles 0, 45, 90, 135 and
// 180 give five points, six with the caller's own.
TEST_F(GraphUnitOptCurve, ABulgeArcRunsFromItsStartToItsEndOnItsSide) {
  for (double bulge : {1.0, -1.0}) {
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(99, 99));  // the caller's own point stays first
    QyGePoint2d lo, hi;
    builder->ToolDisperseArc(QyGePoint2d(1, 0), QyGePoint2d(-1, 0), bulge, points, lo, hi);
    ASSERT_EQ(points.length(), 6) << bulge;  // 45-degree steps over half a turn
    EXPECT_EQ(points[0], QyGePoint2d(99, 99));
    EXPECT_NEAR(points[1].x, 1.0, 1e-12);
    EXPECT_NEAR(points[5].x, -1.0, 1e-12);
    for (int i = 1; i < points.length(); ++i) {
      // Inner points come from the six-decimal tables, so they lie on the circle only to about
      // 1e-6: at 45 degrees the length is 1.0000003. The ends are checked to 1e-12, as they must
      // join neighbouring geometry.
      EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 1.0, 1e-6);
      EXPECT_GE(points[i].y * bulge, -1e-9);
    }
    EXPECT_NEAR(lo.x, -1.0, 1e-12);
    EXPECT_NEAR(hi.x, 1.0, 1e-12);
    EXPECT_NEAR(bulge > 0 ? hi.y : -lo.y, 1.0, 1e-12);
  }
}

#ifdef KV_SERVER_FAMILY
// The server family's own arc, built from centre, radius and angles, has an overload of its
// own whose radius is looked up in logic units; the desktop family has only the kit arc.
TEST_F(GraphUnitOptCurve, ACircularArcIsSampledFromItsStart) {
  const QyGeCircArc2d arc(QyGePoint2d(0, 0), 10.0, 0.0, KvBase::kPI / 3.0);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseArc(arc, points, lo, hi, 1.0));
  ASSERT_EQ(points.length(), 3);  // 45-degree steps: the start, 45 degrees, the end
  EXPECT_NEAR(points[0].x, 10.0, 1e-9);
  EXPECT_NEAR(points[1].x, 10.0 * 0.707107, 1e-9);
  EXPECT_NEAR(points[2].x, 5.0, 1e-9);
  EXPECT_NEAR(points[2].y, 10.0 * std::sqrt(0.75), 1e-9);
  EXPECT_NEAR(hi.x, 10.0, 1e-9);
  EXPECT_NEAR(hi.y, 10.0 * std::sqrt(0.75), 1e-9);
}
#endif

// --- Chord points of the kit-based curves ---

class GraphUnitOptKitCurve : public GraphUnitOptCurve {
 protected:
  // The angle of a point about a centre in whole degrees, 0 to 359.
  static double DegreesAbout(const QyGePoint2d& c, const QyGePoint2d& p) {
    const double a = std::round(std::atan2(p.y - c.y, p.x - c.x) * KvBase::k180DivPI);
    return a < 0.0 ? a + 360.0 : (a == 360.0 ? 0.0 : a);
  }
  // The scale that makes a radius of r document units walk 10-degree steps.
  double TenDegreeScale(double r) const {
    return LogicRadiusForView(48.5) / View()->DlongToLlong(r);
  }
};

// The sweep is 60 degrees in each case, so seven points are expected at 10-degree steps. Angles
// count from the reference vector and in the arc's own sense: clockwise from the y axis gives 90
// down to 30. The vector of length 3 shows that its length must not scale the radius.
TEST_F(GraphUnitOptKitCurve, ArcsRunFromTheirStartToTheirEndWhateverTheirReferenceAndSense) {
  const QyGePoint2d c(1, 2);
  const double r = 10.0;
  const struct {
    const char* name;
    QyGeVector2d ref;
    bool clockwise;
    std::vector<double> degrees;
  } cases[] = {
      {"counter-clockwise from the y axis",
       QyGeVector2d(0, 3),
       false,
       {90, 100, 110, 120, 130, 140, 150}},
      {"clockwise from the x axis", QyGeVector2d(1, 0), true, {0, 350, 340, 330, 320, 310, 300}},
      {"clockwise from the y axis", QyGeVector2d(0, 1), true, {90, 80, 70, 60, 50, 40, 30}},
  };
  for (const auto& k : cases) {
    const QyOdCircArc2d arc(c, r, 0.0, KvBase::kPI / 3.0, k.ref, k.clockwise);
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(-5, -5));  // the caller's own point stays first
    QyGePoint2d lo, hi;
    EXPECT_TRUE(builder->ToolDisperseArc(arc, points, lo, hi, TenDegreeScale(r))) << k.name;
    ASSERT_EQ(points.length(), static_cast<int>(k.degrees.size()) + 1) << k.name;
    EXPECT_EQ(points[0], QyGePoint2d(-5, -5));
    for (size_t i = 0; i < k.degrees.size(); ++i) {
      EXPECT_EQ(DegreesAbout(c, points[static_cast<int>(i) + 1]), k.degrees[i])
          << k.name << " " << i;
      // Table values are off by up to about 1e-6, which a radius of 10 magnifies to 1e-5. The two
      // ends are checked much more tightly below because they are not taken from the table.
      EXPECT_NEAR(points[static_cast<int>(i) + 1].distanceTo(c), r, 1e-5) << k.name;
    }
    // Both ends are exact.
    EXPECT_NEAR(points[1].distanceTo(arc.startPoint()), 0.0, 1e-12) << k.name;
    EXPECT_NEAR(points[points.length() - 1].distanceTo(arc.endPoint()), 0.0, 1e-12) << k.name;
    // The box is the kit arc's own.
    QyGePoint2d kitLo, kitHi;
    arc.orthoBoundBlock().getMinMaxPoints(kitLo, kitHi);
    EXPECT_EQ(lo, kitLo) << k.name;
    EXPECT_EQ(hi, kitHi) << k.name;
  }
}

// The sweep is 5e-7 short of a full turn and counts as closed. The walk then ignores the arc's own
// start, near 107 degrees, and begins at (5, 2), on the positive x side of the centre. At 10
// degrees that gives 36 chords and 37 points, the last repeating the first.
TEST_F(GraphUnitOptKitCurve, AFullTurnIsWalkedFromAngleZero) {
  const QyGePoint2d c(1, 2);
  // A sweep of 2 pi within 1e-6, about a reference vector that points elsewhere.
  const QyOdCircArc2d arc(c, 4.0, 0.3, 0.3 + KvBase::k2PI - 5e-7, QyGeVector2d(0, 1), false);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseArc(arc, points, lo, hi, TenDegreeScale(4.0)));
  ASSERT_EQ(points.length(), 37);
  EXPECT_NEAR(points[0].x, 5.0, 1e-12);
  EXPECT_NEAR(points[0].y, 2.0, 1e-12);
  EXPECT_NEAR(points[36].x, 5.0, 1e-12);
  EXPECT_NEAR(points[36].y, 2.0, 1e-12);
  EXPECT_EQ(DegreesAbout(c, points[1]), 10.0);
  // The box is the centre (1, 2) plus and minus the radius 4, with no trace of the tiny opening in
  // the sweep.
  EXPECT_EQ(lo, QyGePoint2d(-3, -2));
  EXPECT_EQ(hi, QyGePoint2d(5, 6));
}

TEST_F(GraphUnitOptKitCurve, TheArcRadiusIsLookedUpInLogicUnitsTimesTheScale) {
  // 10 document units are over 10000 logic units: the step of a circle of that radius.
  const double r = 10.0;
  const QyOdCircArc2d arc(QyGePoint2d(0, 0), r, 0.0, KvBase::kPI, QyGeVector2d(1, 0), false);
  // Half a turn gives 180 / step + 1 points. The second scale leads to 10 degrees and 19 points;
  // 1e12 passes the end of the table and gives 2 degrees and 91 points.
  for (const double scale : {1.0, TenDegreeScale(r), 1e12}) {
    QyArray<QyGePoint2d> points;
    QyGePoint2d lo, hi;
    builder->ToolDisperseArc(arc, points, lo, hi, scale);
    const int step = GraphUnitOpt::c_aryDisperseCircleAngle[builder->CalcDisperseViewRadius(
        View()->DlongToLlong(r) * scale)];
    EXPECT_EQ(points.length(), 180 / step + 1) << scale;
  }
}

// The sweep of 1 radian and the clockwise sense have no effect at radius 0: one point is added,
// not one for each step. The caller's point stays in front and is left out of the box.
TEST_F(GraphUnitOptKitCurve, AZeroRadiusArcGivesItsCentre) {
  const QyOdCircArc2d arc(QyGePoint2d(3, 4), 0.0, 0.0, 1.0, QyGeVector2d(1, 0), true);
  QyArray<QyGePoint2d> points;
  points.append(QyGePoint2d(9, 9));
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseArc(arc, points, lo, hi, 1.0));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[1], QyGePoint2d(3, 4));
  EXPECT_EQ(lo, QyGePoint2d(3, 4));
  EXPECT_EQ(hi, QyGePoint2d(3, 4));
}

TEST_F(GraphUnitOptKitCurve, ABulgeThatIsNoNumberGivesTheStartPoint) {
  // Neither value defines a centre or a radius. The start point alone is returned as a success, so
  // a caller that reads the first point still finds one.
  for (const double bulge : {std::nan(""), HUGE_VAL}) {
    QyArray<QyGePoint2d> points;
    QyGePoint2d lo, hi;
    EXPECT_TRUE(
        builder->ToolDisperseArc(QyGePoint2d(1, 2), QyGePoint2d(5, 2), bulge, points, lo, hi));
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], QyGePoint2d(1, 2));
    EXPECT_EQ(lo, QyGePoint2d(1, 2));
    EXPECT_EQ(hi, QyGePoint2d(1, 2));
  }
}

// A given radius of 0 or less means that the larger radius, 20, is used; 5 is taken as it stands.
// The test repeats the calculation with the curve's own sampler at the same tolerance and expects
// identical points, so any change in the order of the arithmetic may show up here.
TEST_F(GraphUnitOptKitCurve, AKitEllipseIsSampledAtTheToleranceOfACircleOfItsRadius) {
  const QyOdEllipArc2d arc(QyGePoint2d(1, 1), QyGeVector2d(1, 0), QyGeVector2d(0, 1), 20.0, 10.0,
                           0.0, KvBase::k2PI);
  const struct {
    double radius;  // as given
    double used;    // in document units, looked up in logic units as a circle's radius
  } cases[] = {{-1.0, 20.0}, {0.0, 20.0}, {5.0, 5.0}};
  for (const auto& k : cases) {
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(-7, -7));
    QyGePoint2d lo, hi;
    EXPECT_TRUE(builder->ToolDisperseEllipArc(arc, points, lo, hi, k.radius));
    const int step = GraphUnitOpt::c_aryDisperseCircleAngle[builder->CalcDisperseViewRadius(
        View()->DlongToLlong(k.used))];
    QyArray<QyGePoint2d> expected;
    QyArray<double> params;
    // The step is an integer, so it is divided by 2.0; integer division would turn half of 15 or 5
    // degrees into 7 or 2 and tighten the tolerance.
    arc.InnerGetSamplePoints((1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * k.used, expected,
                             params);
    ASSERT_GT(expected.length(), 4);
    ASSERT_EQ(points.length(), expected.length() + 1) << k.radius;
    EXPECT_EQ(points[0], QyGePoint2d(-7, -7));
    for (int i = 0; i < expected.length(); ++i)
      EXPECT_EQ(points[i + 1], expected[i]) << k.radius << " " << i;
    EXPECT_NEAR(lo.x, -19.0, 1e-6);
    EXPECT_NEAR(lo.y, -9.0, 1e-6);
    EXPECT_NEAR(hi.x, 21.0, 1e-6);
    EXPECT_NEAR(hi.y, 11.0, 1e-6);
  }
  // Both radii of no size: the centre.
  const QyOdEllipArc2d dot(QyGePoint2d(1, 1), QyGeVector2d(1, 0), QyGeVector2d(0, 1), 0.0, 0.0, 0.0,
                           1.0);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseEllipArc(dot, points, lo, hi, 0.0));
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], QyGePoint2d(1, 1));
  EXPECT_EQ(lo, QyGePoint2d(1, 1));
  EXPECT_EQ(hi, QyGePoint2d(1, 1));
}

// Four points are already in the array, shaped so that the start check would drop the first if it
// saw them. The clean-up must therefore work on the new samples alone, before or apart from the
// append.
TEST_F(GraphUnitOptKitCurve, AKitSplineIsSampledFromStartToEndAfterTheCallersPoints) {
  QyOdNurbCurve2d spline;
  QyArray<QyGePoint2d> control;
  for (const QyGePoint2d& p : {QyGePoint2d(0, 0), QyGePoint2d(1, 2), QyGePoint2d(3, 3),
                               QyGePoint2d(4, 0), QyGePoint2d(6, 1)})
    control.append(p);
  ASSERT_TRUE(spline.set(control));
  // The caller's points would lose their first one to the start check if it looked at them.
  const double step = std::hypot(1.0, 0.05);
  // The first chord is 25 times as long as the next one and meets it at a marked angle, the shape
  // the start check removes. The other three points run nearly straight.
  const QyGePoint2d own[] = {QyGePoint2d(1 - 25 * step * std::cos(0.5), -25 * step * std::sin(0.5)),
                             QyGePoint2d(1, 0), QyGePoint2d(2, 0.05), QyGePoint2d(3, 0.1)};
  QyArray<QyGePoint2d> points;
  for (const QyGePoint2d& p : own) points.append(p);
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseNurbCurve(spline, points, lo, hi));
  ASSERT_GT(points.length(), 4 + 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(points[i], own[i]) << i;
  EXPECT_NEAR(points[4].distanceTo(QyGePoint2d(0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(points[points.length() - 1].distanceTo(QyGePoint2d(6, 1)), 0.0, 1e-12);
  EXPECT_NEAR(lo.x, 0.0, 1e-9);
  EXPECT_NEAR(hi.x, 6.0, 1e-9);
  // The chords follow the tolerance of the box's larger side taken in logic units.
  const double size = 6.0;
  const int stepDegrees = GraphUnitOpt::c_aryDisperseCircleAngle[builder->CalcDisperseViewRadius(
      View()->DlongToLlong(size))];
  QyArray<QyGePoint2d> expected;
  QyArray<double> params;
  spline.InnerGetSamplePoints((1.0 - std::cos(stepDegrees / 2.0 * KvBase::kPIDiv180)) * size,
                              expected, params);
  EXPECT_EQ(points.length(), expected.length() + 4);
  // A spline without a definition gives no points but keeps the caller's.
  const QyOdNurbCurve2d empty;
  const int before = points.length();
  EXPECT_TRUE(builder->ToolDisperseNurbCurve(empty, points, lo, hi));
  EXPECT_EQ(points.length(), before);
}

// With degree 1 the curve is the polyline through its control points, which makes the samples
// predictable. The last chord turns by 0.5 radians, about 29 degrees, and is 25 times as long as
// the one before, so its end point is dropped and four points remain.
TEST_F(GraphUnitOptKitCurve, AKitSplineLosesALoneLongSharpEndChord) {
  // A spline of degree 1 is sampled at its control points: a gentle bend, then a last chord 25
  // times longer that turns sharply.
  const double step = std::hypot(1.0, 0.05);
  const double turn = std::atan2(0.05, 1.0) + 0.5;
  const QyGePoint2d p2(2, 0.05);
  const QyGePoint2d far(p2.x + 25 * step * std::cos(turn), p2.y + 25 * step * std::sin(turn));
  QyArray<QyGePoint2d> control;
  for (const QyGePoint2d& p : {QyGePoint2d(-1, 0), QyGePoint2d(0, 0), QyGePoint2d(1, 0), p2, far})
    control.append(p);
  QyArray<double> knots;
  for (double k : {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 4.0}) knots.append(k);
  QyOdNurbCurve2d spline;
  spline.set(1, knots, control, QyArray<double>(), false);
  QyArray<QyGePoint2d> sampled;
  QyArray<double> params;
  spline.InnerGetSamplePoints(1e-3, sampled, params);
  // Confirms the starting point: the sampler itself returns all five points, so the loss below
  // comes from the clean-up.
  ASSERT_EQ(sampled.length(), 5);

  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseNurbCurve(spline, points, lo, hi));
  ASSERT_EQ(points.length(), 4);
  EXPECT_NEAR(points[3].distanceTo(p2), 0.0, 1e-12);
  // The box is still the whole curve's.
  EXPECT_NEAR(hi.x, far.x, 1e-9);
}

// The view-free tool samples like the view-bound one at the table's finest step: the same
// tolerance from the box, the same end clean-up, the caller's points kept; it needs no builder.
TEST(GraphUnitOptStatic, AKitSplineIsSampledWithoutAViewAtTheFinestStep) {
  const double step = std::hypot(1.0, 0.05);
  const double turn = std::atan2(0.05, 1.0) + 0.5;
  const QyGePoint2d p2(2, 0.05);
  const QyGePoint2d far(p2.x + 25 * step * std::cos(turn), p2.y + 25 * step * std::sin(turn));
  struct Case {
    const char* name;
    std::vector<QyGePoint2d> control;
    int degree;  // 0: the point-set spline of the control points
    bool closed;
  };
  const Case cases[] = {
      {"open", {{0, 0}, {1, 2}, {3, 3}, {4, 0}, {6, 1}}, 0, false},
      // A last point repeating the first makes a periodic spline.
      {"periodic", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 0, true},
      // Degree 1 through the control points: a last chord 25 times longer that turns sharply.
      {"sharp end", {{-1, 0}, {0, 0}, {1, 0}, p2, far}, 1, false},
  };
  for (const Case& c : cases) {
    QyOdNurbCurve2d spline;
    QyArray<QyGePoint2d> control;
    for (const QyGePoint2d& p : c.control) control.append(p);
    if (c.degree == 0) {
      ASSERT_TRUE(spline.set(control)) << c.name;
    } else {
      QyArray<double> knots;
      // Five control points at degree 1 need 5 + 1 + 1 = 7 knots. Repeating the first and last
      // knot makes the curve start and end on its control points.
      for (double k : {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 4.0}) knots.append(k);
      spline.set(c.degree, knots, control, QyArray<double>(), false);
    }
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(-9, -9));
    QyGePoint2d lo, hi;
    // The flag starts as the opposite of the expected answer, so a tool that left it untouched
    // would fail.
    bool closed = !c.closed;
    EXPECT_TRUE(GraphUnitOpt::ToolDisperseNurbCurveStatic(spline, points, lo, hi, closed));
    EXPECT_EQ(closed, c.closed) << c.name;
    EXPECT_EQ(points[0], QyGePoint2d(-9, -9)) << c.name;
    // What the samples at the finest step's tolerance leave after the end clean-up.
    QyGePoint2d boxLo, boxHi;
    spline.orthoBoundBlock().getMinMaxPoints(boxLo, boxHi);
    const double size = std::max(boxHi.x - boxLo.x, boxHi.y - boxLo.y);
    // Entry 1000 is the last in the table, a step of 2 degrees. It stands in for the lookup that
    // needs a view, and gives a tolerance of (1 - cos(1 degree)) times the larger side of the box.
    const double finest = GraphUnitOpt::c_aryDisperseCircleAngle[1000];
    QyArray<QyGePoint2d> expected;
    QyArray<double> params;
    spline.InnerGetSamplePoints((1.0 - std::cos(finest / 2.0 * KvBase::kPIDiv180)) * size, expected,
                                params);
    // The end is checked before the start, each on a window of four points. With five samples, as
    // in the sharp case, dropping the last one still leaves four for the start check. Smaller sets
    // are not cleaned up at all.
    if (expected.length() > 4) {
      KvT::ProcNurbCurveDispersePoint(expected.length() - 4, expected, params);
      KvT::ProcNurbCurveDispersePoint(0, expected, params);
    }
    ASSERT_EQ(points.length(), expected.length() + 1) << c.name;
    for (int i = 0; i < expected.length(); ++i) EXPECT_EQ(points[i + 1], expected[i]) << c.name;
    EXPECT_EQ(lo, boxLo) << c.name;
    EXPECT_EQ(hi, boxHi) << c.name;
  }
  // The sharp last chord is gone, as the view-bound tool drops it.
  QyOdNurbCurve2d sharp;
  QyArray<QyGePoint2d> control;
  for (const QyGePoint2d& p : {QyGePoint2d(-1, 0), QyGePoint2d(0, 0), QyGePoint2d(1, 0), p2, far})
    control.append(p);
  QyArray<double> knots;
  for (double k : {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 4.0}) knots.append(k);
  sharp.set(1, knots, control, QyArray<double>(), false);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  bool closed = true;
  GraphUnitOpt::ToolDisperseNurbCurveStatic(sharp, points, lo, hi, closed);
  ASSERT_EQ(points.length(), 4);
  EXPECT_NEAR(points[3].distanceTo(p2), 0.0, 1e-12);
  // A curve with no definition adds nothing and is not closed.
  const QyOdNurbCurve2d empty;
  // Set to true first, so that the call has to clear it for a curve without a definition.
  closed = true;
  EXPECT_TRUE(GraphUnitOpt::ToolDisperseNurbCurveStatic(empty, points, lo, hi, closed));
  EXPECT_EQ(points.length(), 4);
  EXPECT_FALSE(closed);
}

// The view-bound tool on a view that shows the curve larger than the table's end takes the
// same points as the view-free one: one sampling behind both.
TEST_F(GraphUnitOptKitCurve, AtTheFinestStepTheViewBoundAndTheViewFreeToolsAgree) {
  QyOdNurbCurve2d spline;
  QyArray<QyGePoint2d> control;
  for (const QyGePoint2d& p : {QyGePoint2d(0, 0), QyGePoint2d(100, 200), QyGePoint2d(300, 300),
                               QyGePoint2d(400, 0), QyGePoint2d(600, 100)})
    control.append(p);
  ASSERT_TRUE(spline.set(control));
  // A display density that makes the curve larger than the table's end on the view.
  View()->SetArcDisplayDensityParam(1000.0);
  // This is the condition for the two tools to agree: with the index at the end of the table, the
  // view-bound tool uses the same 2-degree step. At a lower index it would sample more coarsely,
  // and the exact comparison of points below would fail.
  ASSERT_EQ(builder->CalcDisperseViewRadius(View()->DlongToLlong(600.0)), 1000);
  QyArray<QyGePoint2d> bound, free;
  QyGePoint2d lo, hi, lo2, hi2;
  bool closed = true;
  EXPECT_TRUE(builder->ToolDisperseNurbCurve(spline, bound, lo, hi));
  EXPECT_TRUE(GraphUnitOpt::ToolDisperseNurbCurveStatic(spline, free, lo2, hi2, closed));
  EXPECT_FALSE(closed);
  ASSERT_GT(bound.length(), 10);
  ASSERT_EQ(bound.length(), free.length());
  for (int i = 0; i < bound.length(); ++i) EXPECT_EQ(bound[i], free[i]) << i;
}

TEST_F(GraphUnitOptCurve, AnEllipseIsSampledAtTheToleranceOfItsLargerRadius) {
  const QyGeEllipArc2d arc(QyGePoint2d(0, 0), QyGeVector2d(1, 0), QyGeVector2d(0, 1), 20.0, 10.0,
                           0.0, KvBase::k2PI);
  QyArray<QyGePoint2d> points;
  points.append(QyGePoint2d(-7, -7));
  QyGePoint2d lo, hi;
  // The negative radius asks the tool to take the ellipse's own larger radius, 20. The samples
  // must lie on the curve itself, so each is put into the ellipse equation, unlike arc points,
  // which carry the rounding of the tables.
  EXPECT_TRUE(builder->ToolDisperseEllipArc(arc, points, lo, hi, -1.0));
  ASSERT_GT(points.length(), 4);
  EXPECT_EQ(points[0], QyGePoint2d(-7, -7));
  for (int i = 1; i < points.length(); ++i)
    EXPECT_NEAR(std::pow(points[i].x / 20.0, 2) + std::pow(points[i].y / 10.0, 2), 1.0, 1e-9);
  EXPECT_NEAR(lo.x, -20.0, 1e-6);
  EXPECT_NEAR(hi.y, 10.0, 1e-6);
}

// A quadratic with threefold end knots, so it starts at (0, 0) and ends at (10, 0). The middle
// control point only pulls: halfway along, y is 2 * 0.5 * 0.5 * 10 = 5.
TEST_F(GraphUnitOptCurve, SplinesAreSampledFromStartToEnd) {
  QyArray<double> knots;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
  QyArray<QyGePoint2d> control;
  control.append(QyGePoint2d(0, 0));
  control.append(QyGePoint2d(5, 10));
  control.append(QyGePoint2d(10, 0));
  QyGeNurbCurve2d curve;
  curve.set(2, knots, control, QyArray<double>(), false);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  EXPECT_TRUE(builder->ToolDisperseNurbCurve(curve, points, lo, hi));
  ASSERT_GE(points.length(), 3);
  EXPECT_NEAR(points[0].x, 0.0, 1e-9);
  EXPECT_NEAR(points[points.length() - 1].x, 10.0, 1e-9);
#ifdef KV_SERVER_FAMILY
  // The server family's own spline has the curve's exact box; the desktop family's kit spline
  // has the box of its sampled points, which may fall short of the bulge's peak.
  EXPECT_GE(hi.y, 5.0 - 1e-6);
#endif
  // A curve without weights stays inside the hull of its control points, so 10 is the highest y a
  // box may report in either family.
  EXPECT_LE(hi.y, 10.0 + 1e-9);
}

TEST(ProcNurbCurveDispersePoint, DropsALoneLongSharpEndChord) {
  // A gentle turn at P1, a sharp one at P2, and a last chord 25 times the one before.
  const double step = std::hypot(1.0, 0.05);
  const double turn = std::atan2(0.05, 1.0) + 0.5;
  const QyGePoint2d p2(2, 0.05);
  const QyGePoint2d far(p2.x + 25 * step * std::cos(turn), p2.y + 25 * step * std::sin(turn));
  const QyGePoint2d near(p2.x + 15 * step * std::cos(turn), p2.y + 15 * step * std::sin(turn));
  // Both end points lie in the same direction, so the turn is equal and only the length differs.
  // At 25 times the previous chord the point is removed, at 15 times it stays: a sharp turn alone
  // is not enough.
  for (const auto& [last, removed] : {std::pair{far, true}, std::pair{near, false}}) {
    QyArray<QyGePoint2d> points;
    QyArray<double> params;
    for (const QyGePoint2d& p :
         {QyGePoint2d(-1, 0), QyGePoint2d(0, 0), QyGePoint2d(1, 0), p2, last}) {
      points.append(p);
      params.append(points.length());
    }
    // The index is the first of the four points examined. With five points it is 1, so the window
    // ends on the last point. Parameters must shrink along with the points, or later ones would
    // belong to the wrong samples.
    EXPECT_EQ(KvT::ProcNurbCurveDispersePoint(points.length() - 4, points, params), removed);
    EXPECT_EQ(points.length(), removed ? 4 : 5);
    EXPECT_EQ(params.length(), removed ? 4 : 5);
  }
  // The start check mirrors it: the first chord is the long one.
  QyArray<QyGePoint2d> points;
  QyArray<double> params;
  const QyGePoint2d first(1 - 25 * step * std::cos(0.5), -25 * step * std::sin(0.5));
  for (const QyGePoint2d& p :
       {first, QyGePoint2d(1, 0), QyGePoint2d(2, 0.05), QyGePoint2d(3, 0.1)}) {
    points.append(p);
    params.append(0);
  }
  EXPECT_TRUE(KvT::ProcNurbCurveDispersePoint(0, points, params));
  EXPECT_EQ(points[0], QyGePoint2d(1, 0));
  // Too few points, or coincident ones, change nothing.
  EXPECT_FALSE(KvT::ProcNurbCurveDispersePoint(1, points, params));
  QyArray<QyGePoint2d> same;
  for (int i = 0; i < 4; ++i) same.append(QyGePoint2d(1, 1));
  // Coincident points give chords of length zero, which have neither a ratio nor a direction to
  // judge, so nothing is removed.
  EXPECT_FALSE(KvT::ProcNurbCurveDispersePoint(0, same, params));
}

}  // namespace
