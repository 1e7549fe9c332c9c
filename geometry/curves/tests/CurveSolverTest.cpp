// The point and curve-pair solvers on osculating circles.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/CurvesDistance.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/PullBack.h"
#include "geometry/curves/UnboundedLine.h"

namespace {
CEllipArc Circle(double r, C3Point c = C3Point(), double s = 0.0, double sweep = kGeoTwoPi) {
  GeoStatus st = kGeoOk;
  CEllipArc arc(r, c, s, sweep, &st);
  EXPECT_EQ(st, kGeoOk);
  return arc;
}
}  // namespace

// The osculating circle of a circle is the circle itself, and its speed is the radius because the
// parameter is an angle. On a segment the speed is the length, 5 for the vector (3, 4).
TEST(CurveSolverLocalCircle, MarksPointsLinesAndCircles) {
  const CEllipArc circle = Circle(2.0, C3Point(1, 1, 0));
  C3Point P, T, C;
  double speed = 0, R = 0;
  ASSERT_EQ(circle.LocalCircle(0.0, &P, &T, &C, &speed, &R), kGeoOk);
  EXPECT_NEAR(R, 2.0, 1e-12);
  EXPECT_NEAR(C.x, 1.0, 1e-12);
  EXPECT_NEAR(C.y, 1.0, 1e-12);
  EXPECT_NEAR(speed, 2.0, 1e-12);
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  ASSERT_EQ(line.LocalCircle(0.5, &P, &T, &C, &speed, &R), kGeoOk);
  // A straight curve is marked by a radius of exactly 1e30, a fixed value and not a computed one,
  // so it is compared for equality.
  EXPECT_EQ(R, 1e30);
  EXPECT_NEAR(speed, 5.0, 1e-12);
  const CLine dot(C3Point(1, 1, 0), C3Point(1, 1, 0));
  // A zero-length segment has no curvature to give.
  EXPECT_NE(dot.LocalCircle(0.5, &P, &T, &C, &speed, &R), kGeoOk);
}

TEST(CurveSolverPullBack, CircleStepLandsFacingTheTarget) {
  const CEllipArc circle = Circle(1.0);
  // The target is at distance 5 from the centre, so the foot on the unit circle is (3/5, 4/5), and
  // the remaining distance 4 gives the squared value 16.
  CPullBack solver(&circle, C3Point(3, 4, 0), 1e-18);
  ASSERT_EQ(solver.Solve(0.0), kGeoOk);
  EXPECT_NEAR(solver.Param(), std::atan2(4.0, 3.0), 1e-12);
  EXPECT_NEAR(solver.Point().x, 0.6, 1e-12);
  EXPECT_NEAR(solver.Point().y, 0.8, 1e-12);
  EXPECT_NEAR(solver.LastSquaredDistance(), 16.0, 1e-9);
}

TEST(CurveSolverPullBack, LineStepLandsOnTheFootAndDomainIsKept) {
  const CLine line(C3Point(0, 0, 0), C3Point(10, 0, 0));
  CPullBack solver(&line, C3Point(4, 3, 0), 1e-18);
  ASSERT_EQ(solver.Solve(0.9), kGeoOk);
  // The foot of (4, 3) on a segment of length 10 along x is at 4/10, whatever the starting
  // parameter.
  EXPECT_NEAR(solver.Param(), 0.4, 1e-15);
  // A foot beyond the end of a bounded curve is not on it.
  CPullBack beyond(&line, C3Point(12, 1, 0), 1e-18);
  // The foot would be at parameter 1.2. The solver reports that it is not found and does not clamp
  // it to the end, so a caller interested in end points must test them itself.
  EXPECT_EQ(beyond.Solve(0.5), kGeoNotFound);
  // The centre of a circle faces every point: the solve stops where it is.
  const CEllipArc circle = Circle(1.0);
  CPullBack centre(&circle, C3Point(0, 0, 0), 1e-18);
  EXPECT_EQ(centre.Solve(0.3), kGeoOk);
  EXPECT_TRUE(centre.IsDone());
  // A tolerance of 0 demands that the starting parameter comes back unchanged.
  EXPECT_NEAR(centre.Param(), 0.3, 0);
}

TEST(CurveSolverPullBack, XYVariantIgnoresHeight) {
  const CLine line(C3Point(0, 0, 0), C3Point(10, 0, 10));
  // In the plane the foot of (3, 2) is at x = 3, parameter 0.3, with squared distance 4. With
  // heights included the foot would be at -470/200 = -2.35, outside the segment, so the result
  // shows that z is left out.
  CXYPullBack solver(&line, C3Point(3, 2, -50), 1e-18);
  ASSERT_EQ(solver.Solve(0.0), kGeoOk);
  EXPECT_NEAR(solver.Param(), 0.3, 1e-15);
  EXPECT_NEAR(solver.LastSquaredDistance(), 4.0, 1e-12);
}

TEST(CurveSolverTwoCurves, LinesMeetInOneStep) {
  struct Case {
    const char* name;
    C3Point a0, a1, b0, b1;
  };
  // The oblique lines meet at (3.5, 0), parameters 0.35 and 0.375; the right angles meet at (4,
  // 0). The solve starts far from these, at 0.1 and 0.9. The two turns make the cross product 1
  // and -1, the limits of its range.
  const Case cases[] = {
      {"oblique", {0, 0, 0}, {10, 0, 0}, {2, -3, 0}, {6, 5, 0}},
      // Cross product of the unit tangents exactly 1: a right angle turning left.
      {"right angle", {0, 0, 0}, {10, 0, 0}, {4, -5, 0}, {4, 5, 0}},
      {"right angle turning right", {0, 0, 0}, {10, 0, 0}, {4, 5, 0}, {4, -5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CLine a(c.a0, c.a1), b(c.b0, c.b1);
    CCurvesDistance solver(&a, &b, 1e-9);
    ASSERT_EQ(solver.Solve(0.1, 0.9), kGeoOk);
    EXPECT_LT(solver.LastSquaredDistance(), 1e-18);
    C3Point pa, pb;
    a.EvalPoint(solver.Param1(), pa);
    b.EvalPoint(solver.Param2(), pb);
    EXPECT_NEAR(pa.x, pb.x, 1e-12);
    EXPECT_NEAR(pa.y, pb.y, 1e-12);
    EXPECT_FALSE(solver.IsCoincident());
  }
}

TEST(CurveSolverTwoCurves, ParallelLinesStopOnACommonPerpendicular) {
  const CLine a(C3Point(0, 0, 0), C3Point(10, 0, 0)), b(C3Point(0, 2, 0), C3Point(10, 2, 0));
  CCurvesDistance solver(&a, &b, 1e-9);
  // Success means that the solver settled, not that the curves meet: the lines stay 2 apart.
  // Callers looking for an intersection must also check the squared distance, here 4.
  ASSERT_EQ(solver.Solve(0.2, 0.6), kGeoOk);
  EXPECT_NEAR(solver.Param1(), solver.Param2(), 1e-12);
  EXPECT_NEAR(solver.LastSquaredDistance(), 4.0, 1e-12);
  // Same direction and no curvature: locally the same line; the distance tells them apart.
  EXPECT_TRUE(solver.IsCoincident());
}

TEST(CurveSolverTwoCurves, CirclesAndLines) {
  const CEllipArc c1 = Circle(2.0);
  const CEllipArc c2 = Circle(1.5, C3Point(3, 0, 0));
  CCurvesDistance solver(&c1, &c2, 1e-9);
  ASSERT_EQ(solver.Solve(0.3, 2.5), kGeoOk);
  EXPECT_LT(solver.LastSquaredDistance(), 1e-18);
  // The circles cross at x ≈ 1.79 and y ≈ ±0.89. Checking the distance to both centres accepts
  // either crossing, so the test does not depend on which one the solver reaches.
  EXPECT_NEAR(std::hypot(solver.Point1().x, solver.Point1().y), 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(solver.Point1().x - 3, solver.Point1().y), 1.5, 1e-9);

  const CLine line(C3Point(-5, 1, 0), C3Point(5, 1, 0));
  CCurvesDistance across(&line, &c1, 1e-9);
  ASSERT_EQ(across.Solve(0.9, 0.5), kGeoOk);
  EXPECT_LT(across.LastSquaredDistance(), 1e-18);
  EXPECT_NEAR(across.Point1().y, 1.0, 1e-12);
  EXPECT_NEAR(std::hypot(across.Point2().x, across.Point2().y), 2.0, 1e-9);
}

TEST(CurveSolverTwoCurves, ConcentricAndOverlappingCircles) {
  const CEllipArc a = Circle(2.0), b = Circle(1.0);
  CCurvesDistance concentric(&a, &b, 1e-9);
  ASSERT_EQ(concentric.Solve(0.4, 1.2), kGeoOk);
  EXPECT_TRUE(concentric.IsDone());
  // With a common centre there is no step to prefer, so the solver finishes with both starting
  // parameters untouched, hence the exact comparison.
  EXPECT_EQ(concentric.Param1(), 0.4);
  EXPECT_EQ(concentric.Param2(), 1.2);
  const CEllipArc arc1 = Circle(3.0, C3Point(), 0.0, 2.0), arc2 = Circle(3.0, C3Point(), 0.5, 2.0);
  CCurvesDistance same(&arc1, &arc2, 1e-9);
  // Both arcs lie on the same circle of radius 3, so their osculating circles agree. The test
  // looks at the coincidence flag and leaves the status open.
  same.Solve(1.0, 1.0);
  EXPECT_TRUE(same.IsCoincident());
}

TEST(CurveSolverTwoCurves, MeetingOutsideTheDomainIsNotFound) {
  const CLine a(C3Point(0, 0, 0), C3Point(1, 0, 0)), b(C3Point(3, -1, 0), C3Point(3, 1, 0));
  CCurvesDistance solver(&a, &b, 1e-9);
  // The lines would meet at (3, 0), which is parameter 3 on a segment that ends at 1. The
  // unbounded line with the same origin and direction does reach it.
  EXPECT_EQ(solver.Solve(0.5, 0.5), kGeoNotFound);
  const CUnboundedLine u(C3Point(0, 0, 0), C3Point(1, 0, 0), -kGeoInfinity, kGeoInfinity);
  CCurvesDistance open(&u, &b, 1e-9);
  EXPECT_EQ(open.Solve(0.5, 0.5), kGeoOk);
  EXPECT_NEAR(open.Param1(), 3.0, 1e-12);
}

TEST(CurveSolverTwoCurves, XYVariantMeetsAVerticalSightLine) {
  const CEllipArc circle = Circle(2.0);
  const CUnboundedLine sight(C3Point(0, 2.0000001, 7), C3Point(0, 0, 1), -kGeoInfinity,
                             kGeoInfinity);
  // Seen in the plane the vertical line shrinks to a single point without a direction, which the
  // XY solver must cope with. That point is 1e-7 above the top of the circle, within the tolerance
  // of 1e-3, so the solution is at a quarter turn.
  CCurvesXYDistance solver(&circle, &sight, 1e-3);
  ASSERT_EQ(solver.Solve(1.4, 0.0), kGeoOk);
  EXPECT_LT(solver.LastSquaredDistance(), 1e-6);
  EXPECT_NEAR(solver.Param1(), kGeoHalfPi, 1e-3);
}
