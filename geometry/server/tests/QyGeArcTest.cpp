// Circular and elliptical arcs of the server geometry API.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "geometry/curves/EllipArc.h"
#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeCircArc3d.h"
#include "geometry/server/curves/QyGeEllipArc2d.h"
#include "geometry/server/curves/QyGeLine2d.h"
#include "geometry/server/curves/QyGeLineSeg2d.h"

namespace {

// Compares each coordinate on its own with an absolute tolerance. The default suits values
// computed directly; tests of searched or sampled points pass a wider one.
void ExpectPoint(const QyGePoint2d& p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

TEST(QyGeCircArc2d, CentreRadiusAndAngles) {
  const QyGePoint2d c(3, 4);
  // Equal angles mean a full turn, not an empty arc. The expected end is the rounded turn length
  // 6.2831853071796, compared exactly, so a more precise 2 pi would fail here.
  const QyGeCircArc2d full(c, 1, 0, 0);
  EXPECT_EQ(full.endAng(), 6.2831853071796);
  ExpectPoint(full.startPoint(), 4, 4);
  // An end below the start is raised by one turn: from 3 to 1 becomes from 3 to about 7.283, which
  // keeps the arc counter-clockwise.
  const QyGeCircArc2d wrapped(c, 1, 3, 1);
  EXPECT_EQ(wrapped.startAng(), 3);
  EXPECT_EQ(wrapped.endAng(), 1 + 6.2831853071796);
  EXPECT_FALSE(wrapped.isClockWise());
  // A radius of 1e-7 is too small to be kept and is raised to 2e-6.
  EXPECT_EQ(QyGeCircArc2d(c, 1e-7, 0, 1).radius(), 2e-6);
  // A huge angle difference is wrapped in a bounded number of steps.
  const QyGeCircArc2d far(c, 1, 1e12, 0);
  EXPECT_GT(far.endAng(), far.startAng());
  // Neighbouring doubles near 1e12 are about 1.2e-4 apart, so the sweep can miss a turn by
  // rounding; the slack of 1e-3 covers that.
  EXPECT_LE(far.endAng() - far.startAng(), 6.2831853071796 + 1e-3);
  // Angles where a turn is lost in rounding, or that are not finite, still end the loop.
  QyGeCircArc2d(c, 1, 1e300, -1e300);
  // These calls have no expectation on their result: the test passes them by coming back at all.
  QyGeCircArc2d(c, 1, std::numeric_limits<double>::infinity(), 0);
  QyGeCircArc2d(c, 1, std::nan(""), 0);
  const QyGeBoundBlock2d box = QyGeCircArc2d(QyGePoint2d(0, 0), 1, 0, 0).orthoBoundBlock();
  QyGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  ExpectPoint(lo, -1, -1, 1e-9);
  ExpectPoint(hi, 1, 1, 1e-9);
}

TEST(QyGeCircArc2d, BulgeArcs) {
  // The bulge is the tangent of a quarter of the swept angle, so a half circle has tan(45 degrees)
  // = 1, and a negative value runs clockwise. For 0.5 the half chord is 1 and the height 0.5 * 1 =
  // 0.5, so the radius is (1 + 0.25) / (2 * 0.5) = 1.25 and the centre's y is 0.5 - 1.25 = -0.75.
  struct Case {
    double bulge;
    double cx, cy, r;
    double mx, my;  // the point half-way
    bool clockwise;
    double startAngle, endAngle;
  } cases[] = {
      {1, 0, 0, 1, 0, 1, false, 0, std::numbers::pi},
      {-1, 0, 0, 1, 0, -1, true, std::numbers::pi, 0},
      {0.5, 0, -0.75, 1.25, 0, 0.5, false, std::atan2(0.75, 1), std::atan2(0.75, -1)},
  };
  for (const Case& k : cases) {
    const QyGeCircArc2d arc(QyGePoint2d(1, 0), QyGePoint2d(-1, 0), k.bulge);
    ExpectPoint(arc.center(), k.cx, k.cy);
    EXPECT_NEAR(arc.radius(), k.r, 1e-12);
    EXPECT_EQ(arc.isClockWise(), k.clockwise);
    // Half-way in parameter must be half-way along the arc, for the clockwise case too; a swapped
    // direction would land on the opposite side of the circle.
    ExpectPoint(arc.evalPoint((arc.startAng() + arc.endAng()) / 2), k.mx, k.my);
    QyGePoint2d s, e;
    double b = 0;
    ASSERT_TRUE(arc.getBulges(s, e, b));
    EXPECT_NEAR(b, k.bulge, 1e-12);
    ExpectPoint(s, 1, 0);
    ExpectPoint(e, -1, 0);
    double a0, a1;
    // The angles follow the direction of travel, so the clockwise half circle answers pi first and
    // then 0.
    ASSERT_TRUE(arc.getAngle(a0, a1));
    EXPECT_NEAR(a0, k.startAngle, 1e-12);
    EXPECT_NEAR(a1, k.endAngle, 1e-12);
  }
  // A zero bulge is a very flat arc; coincident ends are moved apart.
  QyGePoint2d s, e;
  double b;
  QyGeCircArc2d(QyGePoint2d(0, 0), QyGePoint2d(1, 0), 0).getBulges(s, e, b);
  EXPECT_NEAR(b, 1e-6, 1e-15);
  const QyGeCircArc2d same(QyGePoint2d(2, 2), QyGePoint2d(2, 2), 1);
  ExpectPoint(same.endPoint(), 2 + 1e-9, 2 + 1e-9, 1e-13);
  // The bulge of a full circle stays finite.
  QyGeCircArc2d(QyGePoint2d(0, 0), 1, 0, 0).getBulges(s, e, b);
  // A full turn would ask for the tangent of a right angle. The swept angle is held about 0.002
  // short of the turn instead, which gives a bulge near 2000.
  EXPECT_DOUBLE_EQ(b, std::tan(6.281185307179601 / 4));
}

TEST(QyGeCircArc2d, ThreePointArcs) {
  // The start value -7 is neither of the expected results, so the first check also shows that the
  // status is written.
  int32_t status = -7;
  QyGeCircArc2d flat(QyGePoint2d(0, 0), QyGePoint2d(1, 0), QyGePoint2d(2, 0), &status);
  EXPECT_EQ(status, 14);
  // The first and third points coincide, so no single circle is fixed; this gives the same status
  // as three points on a line.
  QyGeCircArc2d same(QyGePoint2d(1, 1), QyGePoint2d(5, 0), QyGePoint2d(1, 1), &status);
  EXPECT_EQ(status, 14);
  const QyGeCircArc2d half(QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGePoint2d(2, 0), &status);
  EXPECT_EQ(status, 0);
  ExpectPoint(half.center(), 1, 0);
  // From (0, 0) over the top (1, 1) to (2, 0) the arc runs clockwise about (1, 0).
  EXPECT_TRUE(half.isClockWise());
  ExpectPoint(half.startPoint(), 0, 0);
  ExpectPoint(half.endPoint(), 2, 0);
  ExpectPoint(half.evalPoint((half.startAng() + half.endAng()) / 2), 1, 1);
  // Through the far side: the start angle is moved by a full turn.
  const QyGeCircArc2d big(QyGePoint2d(1, 0), QyGePoint2d(-1, 0), QyGePoint2d(0, 1), &status);
  EXPECT_EQ(status, 0);
  // On the unit circle the points lie at angles 0, pi and pi / 2. Counter-clockwise travel would
  // meet the end before the middle point, so the arc goes the other way round, over 3 pi / 2.
  EXPECT_NEAR(big.endAng() - big.startAng(), 3 * std::numbers::pi / 2, 1e-9);
  QyGeCircArc2d(QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGePoint2d(2, 0));  // no status wanted
}

TEST(QyGeCircArc2d, IntersectionsWithLinesAndArcs) {
  const QyGeCircArc2d circle(QyGePoint2d(0, 0), 1, 0, 0);
  int count = -1;
  QyGePoint2d p1, p2;
  ASSERT_TRUE(
      circle.intersectWith(QyGeLine2d(QyGePoint2d(-2, 0.5), QyGePoint2d(2, 0.5)), count, p1, p2));
  EXPECT_EQ(count, 2);
  // Putting y = 0.5 into x^2 + y^2 = 1 gives x = +-sqrt(3) / 2. The checks use the size and the
  // sum, so they do not depend on which point comes first.
  EXPECT_NEAR(std::fabs(p1.x), std::sqrt(3.0) / 2, 1e-9);
  EXPECT_NEAR(p1.x + p2.x, 0, 1e-9);
  EXPECT_NEAR(p1.y, 0.5, 1e-9);
  EXPECT_NEAR(p2.y, 0.5, 1e-9);
  // The endless line would cut the circle at x = -1 and x = 1, but this segment ends inside it; so
  // the segment's ends limit the search.
  EXPECT_FALSE(
      circle.intersectWith(QyGeLineSeg2d(QyGePoint2d(0, 0), QyGePoint2d(0.5, 0)), count, p1, p2));
  EXPECT_EQ(count, 0);
  // Only x = 1 lies between 0 and 2, so the crossing at x = -1 is left out.
  ASSERT_TRUE(
      circle.intersectWith(QyGeLineSeg2d(QyGePoint2d(0, 0), QyGePoint2d(2, 0)), count, p1, p2));
  EXPECT_EQ(count, 1);
  ExpectPoint(p1, 1, 0, 1e-9);
  // Arc with arc: two circles, then an upper half circle that meets only one point.
  const QyGeCircArc2d other(QyGePoint2d(1, 0), 1, 0, 0);
  ASSERT_TRUE(circle.intersectWith(other, count, p1, p2));
  EXPECT_EQ(count, 2);
  // Unit circles with centres 1 apart meet half-way, at x = 0.5, with y = +-sqrt(1 - 0.25).
  EXPECT_NEAR(p1.x, 0.5, 1e-9);
  EXPECT_NEAR(p2.x, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(3.0) / 2, 1e-9);
  EXPECT_NEAR(p1.y + p2.y, 0, 1e-9);
  // The half circle from 0 to pi has no points below the axis, so only the upper meeting point
  // remains.
  const QyGeCircArc2d upper(QyGePoint2d(1, 0), 1, 0, std::numbers::pi);
  ASSERT_TRUE(circle.intersectWith(upper, count, p1, p2));
  EXPECT_EQ(count, 1);
  ExpectPoint(p1, 0.5, std::sqrt(3.0) / 2, 1e-9);
  EXPECT_FALSE(circle.intersectWith(QyGeCircArc2d(QyGePoint2d(5, 0), 1, 0, 0), count, p1, p2));
}

TEST(QyGeCircArc2d, SamplingReplacesBothArrays) {
  const QyGeCircArc2d arc(QyGePoint2d(0, 0), 10, 0, std::numbers::pi / 2);
  QyArray<QyGePoint2d> points;
  QyArray<double> params;
  // The arrays start with unequal lengths, one and two entries; equal lengths and a first point of
  // (10, 0) later show that both were emptied.
  points.append(QyGePoint2d(99, 99));
  params.append(99).append(98);
  arc.getSamplePoints(0.01, points, params);
  ASSERT_GT(points.length(), 2);
  EXPECT_EQ(points.length(), params.length());
  ExpectPoint(points[0], 10, 0, 1e-9);
  ExpectPoint(points.last(), 0, 10, 1e-9);
  // Each parameter is the angle of its point, so the pairs can be checked against the circle's
  // formula whatever number of samples the tolerance gives.
  for (int i = 0; i < points.length(); ++i)
    ExpectPoint(points[i], 10 * std::cos(params[i]), 10 * std::sin(params[i]), 1e-9);
  QyArray<QyGePoint2d> again;
  QyArray<double> againParams;
  // The range 5 to 6 lies outside the arc's 0 to pi / 2, yet the samples are the same: this form
  // covers the whole arc.
  arc.getSamplePoints(5, 6, 0.01, again, againParams);
  ASSERT_EQ(again.length(), points.length());
  for (int i = 0; i < again.length(); ++i) EXPECT_TRUE(again[i] == points[i]);
}

TEST(QyGeCircArc2d, CopiesAndOrphanedArcs) {
  auto source = std::make_unique<QyGeCircArc2d>(QyGePoint2d(1, 1), 2, 0, std::numbers::pi);
  const QyGeCircArc2d copy(*source);
  QyGeCircArc2d assigned;
  assigned = *source;
  // The source is destroyed before the copies are read, so a shared curve would show up here as a
  // use after release.
  source.reset();
  ExpectPoint(copy.center(), 1, 1);
  EXPECT_EQ(assigned.radius(), 2);
  QyGeCircArc2d arc(QyGePoint2d(1, 1), 2, 0, std::numbers::pi);
  // Ownership passes to the caller, hence the unique_ptr. The arc goes on living without a curve,
  // and the checks below fix what it answers in that state.
  std::unique_ptr<CEllipArc> held(arc.orphanData());
  ASSERT_NE(held, nullptr);
  // Set to true beforehand so that the false below must have been written by the call.
  bool ok = true;
  EXPECT_TRUE(arc.evalPoint(0.5, &ok) == QyGePoint2d::kOrigin);
  EXPECT_FALSE(ok);
  EXPECT_EQ(arc.startAng(), 0);
  EXPECT_EQ(arc.endAng(), 0);
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_EQ(arc.radius(), 0);
  double a0, a1;
  EXPECT_FALSE(arc.getAngle(a0, a1));
  QyGeInterval interval;
  // The values 7 and 8 are markers: without a curve the interval is left as the caller had it.
  interval.set(7, 8);
  arc.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 7);
  arc.transformBy(QyGeMatrix2d::scaling(2));  // nothing to do, no fault
  QyGeCircArc2d fromOrphan;
  // Assigning from an arc without a curve drops the target's own curve too.
  fromOrphan = arc;
  EXPECT_EQ(fromOrphan.getData(), nullptr);
}

TEST(QyGeCircArc2d, TransformAndGenericQueries) {
  QyGeCircArc2d arc(QyGePoint2d(0, 0), 1, 0, std::numbers::pi / 2);
  // The right-hand factor acts first: the arc is doubled about the origin and then moved by 5. The
  // other order would put the centre at (10, 0).
  arc.transformBy(QyGeMatrix2d::translation(QyGeVector2d(5, 0)) * QyGeMatrix2d::scaling(2));
  ExpectPoint(arc.center(), 5, 0);
  EXPECT_NEAR(arc.radius(), 2, 1e-12);
  bool ok = false;
  // With radius 2, a quarter turn is 2 * pi / 2 = pi long; the next query goes back, from the
  // length pi / 2 to the angle (pi / 2) / 2 = pi / 4.
  EXPECT_NEAR(arc.distanceOfParam(std::numbers::pi / 2, &ok), std::numbers::pi, 1e-9);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(arc.paramOfDis(std::numbers::pi / 2, &ok), std::numbers::pi / 4, 1e-9);
  // Seen from the centre (5, 0), the point lies below the axis, outside the arc's quarter, so the
  // nearest point is the arc's start.
  ExpectPoint(arc.closestPointTo(QyGePoint2d(20, -5), QyGeContext::gTol, &ok), 7, 0, 1e-9);
  // The point (5, 9) is not on the arc; it gets the parameter of its nearest point (5, 2).
  EXPECT_NEAR(arc.paramOf(QyGePoint2d(5, 9), QyGeContext::gTol, &ok), std::numbers::pi / 2, 1e-9);
  const QyGeVector2d d = arc.getFirstDeriv(0, &ok);
  EXPECT_NEAR(d.x, 0, 1e-12);
  EXPECT_NEAR(d.y, 2, 1e-12);
}

TEST(QyGeEllipArc2d, AxesRadiiAndDefaults) {
  // With radii given, the axis vectors supply only the directions: lengths 2 and 5 are replaced by
  // 3 and 1. The start is then (1 + 3, 2) and the end, at pi, (1 - 3, 2).
  const QyGeEllipArc2d e(QyGePoint2d(1, 2), QyGeVector2d(2, 0), QyGeVector2d(0, 5), 3, 1, 0,
                         std::numbers::pi);
  EXPECT_EQ(e.majorRadius(), 3);
  EXPECT_EQ(e.minorRadius(), 1);
  EXPECT_TRUE(e.majorAxis() == QyGeVector2d(3, 0));
  EXPECT_TRUE(e.minorAxis() == QyGeVector2d(0, 1));
  ExpectPoint(e.startPoint(), 4, 2);
  ExpectPoint(e.endPoint(), -2, 2);
  QyGeInterval i;
  e.getInterval(i);
  EXPECT_EQ(i.upperBound(), std::numbers::pi);
  // A zero vector has no direction to scale, so the major radius stays 0 although 3 was asked for.
  const QyGeEllipArc2d zeroAxis(QyGePoint2d(0, 0), QyGeVector2d(0, 0), QyGeVector2d(0, 1), 3, 1, 0,
                                1);
  EXPECT_EQ(zeroAxis.majorRadius(), 0);
  const QyGeEllipArc2d raw(QyGePoint2d(0, 0), QyGeVector2d(4, 0), QyGeVector2d(0, 2), 0.5, 1.5);
  EXPECT_EQ(raw.startAng(), 0.5);
  EXPECT_EQ(raw.endAng(), 1.5);
  QyGePoint2d lo, hi;
  // Without separate radii the vectors' own lengths count: 4 and 2 become the half-sizes of the
  // box over a full turn.
  QyGeEllipArc2d(QyGePoint2d(0, 0), QyGeVector2d(4, 0), QyGeVector2d(0, 2), 0, 6.283185307179586)
      .orthoBoundBlock()
      .getMinMaxPoints(lo, hi);
  ExpectPoint(lo, -4, -2, 1e-9);
  ExpectPoint(hi, 4, 2, 1e-9);
}

TEST(QyGeCircArc3d, BuildsInSpaceAndCopiesDeeply) {
  // Bulge 1 makes a half circle over a chord of length 2, so the centre is the chord's middle (0,
  // 2, 3) and the radius is 1.
  auto source = std::make_unique<QyGeCircArc3d>(QyGePoint3d(1, 2, 3), QyGePoint3d(-1, 2, 3), 1);
  const QyGeCircArc3d copy(*source);
  source.reset();
  const QyGePoint3d c = copy.center();
  EXPECT_NEAR(c.x, 0, 1e-12);
  EXPECT_NEAR(c.y, 2, 1e-12);
  EXPECT_NEAR(c.z, 3, 1e-12);
  EXPECT_NEAR(copy.radius(), 1, 1e-12);
  const QyGeCircArc3d tilted(2, QyGePoint3d(0, 0, 0), QyGeVector3d(1, 0, 0), 0,
                             std::numbers::pi / 2);
  const QyGePoint3d s = tilted.startPoint(), e = tilted.endPoint();
  EXPECT_NEAR(s.x, 0, 1e-12);  // the arc lies in the plane x = 0
  EXPECT_NEAR(e.x, 0, 1e-12);
  // The normal alone does not say where in its plane angle 0 lies, so the start is checked by its
  // distance from the centre and not by its coordinates.
  EXPECT_NEAR(s.distanceTo(QyGePoint3d::kOrigin), 2, 1e-12);
  double a0, a1;
  EXPECT_TRUE(QyGeCircArc3d(QyGePoint3d(0, 0, 1), 1, 0, std::numbers::pi / 2).getAngle(a0, a1));
  EXPECT_NEAR(a0, 0, 1e-12);
  EXPECT_NEAR(a1, std::numbers::pi / 2, 1e-12);
}

}  // namespace
