/*
 * Checks the kit's planar curves, boxes and matrices against values worked out by hand:
 * parameters, intersections, transforms, sampling and the refusals raised as OdError. The tests
 * share just the small helpers below and build their own objects, so their order does not matter.
 * Several refusals are followed by a look at the object, because a refused call has to leave it as
 * it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeBoundBlock2d.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLine2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeMatrix2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"
#include "geometry/kit/OdGePolyline2d.h"
#include "geometry/kit/OdGeRay2d.h"

namespace {

OdGePoint2d P(double x, double y) { return OdGePoint2d(x, y); }

// The default tolerance suits closed formulas; callers pass 1e-9 where the result comes through
// longer computations such as a fit. Vectors are checked here too, wrapped as points.
void ExpectPoint(const OdGePoint2d& p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

OdGeMatrix2d Scale(double sx, double sy) {
  // A default matrix is the identity, so the two diagonal entries are enough. Scale(-1, 1) mirrors
  // in the y axis, and Scale(1, 0) flattens onto the x axis.
  OdGeMatrix2d m;
  m(0, 0) = sx;
  m(1, 1) = sy;
  return m;
}

}  // namespace

TEST(KitCircArc2d, ParameterIsTheAngleInTheArcsDirection) {
  // Angle 0 lies along the reference vector (0, 1), so parameter 0 is (1, 1) + 2 * (0, 1) = (1,
  // 3), and a quarter turn counter-clockwise leads to (-1, 1).
  const OdGeCircArc2d ccw(P(1, 1), 2, 0, std::numbers::pi, OdGeVector2d(0, 1), false);
  ExpectPoint(ccw.evalPoint(0), 1, 3);
  ExpectPoint(ccw.evalPoint(std::numbers::pi / 2), -1, 1);
  ExpectPoint(ccw.endPoint(), 1, -1);
  const OdGeCircArc2d cw(P(1, 1), 2, 0, std::numbers::pi, OdGeVector2d(0, 1), true);
  // Clockwise, the same quarter turn goes to the right: (1, 1) + 2 * (1, 0) = (3, 1).
  ExpectPoint(cw.evalPoint(std::numbers::pi / 2), 3, 1);
  OdGeInterval interval;
  cw.getInterval(interval);
  EXPECT_TRUE(interval.isBounded());
  EXPECT_EQ(interval.upperBound(), std::numbers::pi);
  EXPECT_NEAR(cw.length(0, std::numbers::pi), 2 * std::numbers::pi, 1e-9);
  OdGeVector2dArray d;
  // The array receives the derivative without the point itself. At (3, 1) a clockwise arc heads
  // straight down with the radius as speed: (0, -2).
  cw.evalPoint(std::numbers::pi / 2, 1, d);
  ASSERT_EQ(d.size(), 1u);
  ExpectPoint(OdGePoint2d(d[0].x, d[0].y), 0, -2);
  EXPECT_NEAR(cw.paramOf(P(3, 1)), std::numbers::pi / 2, 1e-12);
  // (6, 1) is 5 from the centre, less the radius 2.
  EXPECT_NEAR(cw.distanceTo(P(6, 1)), 3, 1e-12);
  // The default arc is the unit circle; a negative radius turns the reference vector.
  const OdGeCircArc2d unit;
  EXPECT_EQ(unit.radius(), 1);
  const OdGeCircArc2d back(P(0, 0), -3);
  EXPECT_EQ(back.radius(), 3);
  ExpectPoint(back.startPoint(), -3, 0);
}

TEST(KitCircArc2d, ConstructionsThatTheKitRefuses) {
  // Three points on one line, two equal points.
  EXPECT_THROW(OdGeCircArc2d(P(0, 0), P(1, 1), P(3, 3)), OdError);
  EXPECT_THROW(OdGeCircArc2d(P(0, 0), P(0, 0), P(3, 3)), OdError);
  // A chord shorter than 1e-10; a bulge (as a tangent) within 1e-10 of 0.
  EXPECT_THROW(OdGeCircArc2d(P(0, 0), P(5e-11, 0), 1, false), OdError);
  // The bound itself is refused, and 1.1e-10 just clears it.
  EXPECT_THROW(OdGeCircArc2d(P(0, 0), P(1, 0), 1e-10, false), OdError);
  EXPECT_NO_THROW(OdGeCircArc2d(P(0, 0), P(1, 0), 1.1e-10, false));
  EXPECT_THROW(OdGeCircArc2d(P(0, 0), P(100, 0), 4e-9, true), OdError);  // 4e-9 / 50
  // The divisor is half the chord: 4e-9 / 50 = 8e-11 falls below the bound, while 1e-8 / 50 =
  // 2e-10 is above it.
  EXPECT_NO_THROW(OdGeCircArc2d(P(0, 0), P(100, 0), 1e-8, true));
  // Caught by hand because the error code is checked as well; FAIL reports a call that does not
  // throw.
  try {
    OdGeCircArc2d(P(0, 0), P(1, 0), 0.0, false);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  // Three points: the circle through them, clockwise when the middle lies to the right.
  const OdGeCircArc2d arc(P(0, 1), P(1, 0), P(0, -1));
  EXPECT_TRUE(arc.isClockWise());
  ExpectPoint(arc.center(), 0, 0);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), std::numbers::pi, 1e-12);
  // The middle parameter has to give (1, 0); the arc over the other half of the circle would give
  // (-1, 0) with the same ends and sweep.
  ExpectPoint(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), 1, 0);
}

TEST(KitCircArc2d, TransformsThatKeepCircles) {
  OdGeCircArc2d arc(P(0, 0), P(2, 0), 1, false);  // half circle below, centre (1, 0)
  ExpectPoint(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), 1, -1);
  OdGeMatrix2d rotate;
  rotate(0, 0) = 0;
  rotate(0, 1) = -2;
  rotate(1, 0) = 2;
  rotate(1, 1) = 0;
  rotate(0, 2) = 5;
  arc.transformBy(rotate);  // x' = 5 - 2y, y' = 2x
  EXPECT_NEAR(arc.radius(), 2, 1e-15);
  ExpectPoint(arc.center(), 5, 2);
  ExpectPoint(arc.startPoint(), 5, 0);
  ExpectPoint(arc.endPoint(), 5, 4);
  // The old middle (1, -1) maps to x' = 5 + 2 = 7, y' = 2. End points alone would not show an arc
  // that bulges to the wrong side.
  ExpectPoint(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), 7, 2);
  const OdGeCircArc2d before = arc;
  // Unequal factors would turn the circle into an ellipse. The comparison after it shows that the
  // throw came before any change.
  EXPECT_THROW(arc.transformBy(Scale(1, 2)), OdError);
  EXPECT_TRUE(arc.isEqualTo(before));
  // A mirror keeps every point on its image.
  arc.transformBy(Scale(-1, 1));
  ExpectPoint(arc.startPoint(), -5, 0);
  // A mirror reverses the sense of rotation, so the middle is checked again: (7, 2) becomes (-7,
  // 2).
  ExpectPoint(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), -7, 2);
}

TEST(KitCircArc2d, IntersectionWithStraightCurves) {
  const OdGeCircArc2d upper(P(0, 0), 1, 0, std::numbers::pi);
  int n = -1;
  OdGePoint2d p1, p2;
  EXPECT_TRUE(upper.intersectWith(OdGeLine2d(P(0, 0.5), P(1, 0.5)), n, p1, p2));
  EXPECT_EQ(n, 2);
  // The line y = 0.5 meets the circle at x = +-sqrt(1 - 0.25); fabs leaves open which hit comes
  // first.
  EXPECT_NEAR(std::fabs(p1.x), std::sqrt(0.75), 1e-12);
  // This line cuts the full circle but not its upper half, and the count has to go back from 2 to
  // 0.
  EXPECT_FALSE(upper.intersectWith(OdGeLine2d(P(0, -0.5), P(1, -0.5)), n, p1, p2));
  EXPECT_EQ(n, 0);
  // The ray reaches one side only.
  EXPECT_TRUE(upper.intersectWith(OdGeRay2d(P(0, 0.5), P(1, 0.5)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_GT(p1.x, 0);
}

TEST(KitEllipArc2d, TransformFollowsEveryPoint) {
  OdGeEllipArc2d arc(P(1, 2), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 3, 1, 0.2, 2.5);
  EXPECT_FALSE(arc.isClockWise());
  OdGeMatrix2d m;  // a shear and a stretch
  m(0, 0) = 1;
  m(0, 1) = 2;
  m(1, 0) = 0.5;
  m(1, 1) = -1;
  m(0, 2) = -3;
  const OdGeEllipArc2d before = arc;
  arc.transformBy(m);
  // The images of the axis directions, (1, 0.5) and (2, -1), have a dot product of 1.5, so the arc
  // needs new perpendicular axes rather than the mapped ones.
  EXPECT_GE(arc.majorRadius(), arc.minorRadius());
  EXPECT_NEAR(arc.majorAxis().dotProduct(arc.minorAxis()), 0, 1e-12);
  for (int i = 0; i <= 10; ++i) {
    // Eleven parameters from 0.2 to 2.5. Images are tested by distance to the new arc, since its
    // parameters need not match the old ones.
    const OdGePoint2d image = m.apply(before.evalPoint(0.2 + 2.3 * i / 10));
    EXPECT_LT(arc.distanceTo(image), 1e-9) << i;
  }
  ExpectPoint(arc.startPoint(), m.apply(before.startPoint()).x, m.apply(before.startPoint()).y,
              1e-9);
  ExpectPoint(arc.endPoint(), m.apply(before.endPoint()).x, m.apply(before.endPoint()).y, 1e-9);
  EXPECT_THROW(arc.transformBy(Scale(1, 0)), OdError);
  // The tight box of the whole ellipse.
  const OdGeBoundBlock2d box =
      OdGeEllipArc2d(P(0, 0), OdGeVector2d(1, 1), OdGeVector2d(-1, 1), 2, 1).boundBlock();
  // With radii 2 and 1 on diagonal axes the half width is sqrt(2 * 2 / 2 + 1 * 1 / 2) = sqrt(2.5).
  ExpectPoint(box.maxPoint(), std::sqrt(2.5), std::sqrt(2.5), 1e-9);
}

// An arc built again from what another one gives back must be that arc, bit for bit: filed
// arcs are read through this constructor on every copy and undo.
TEST(KitEllipArc2d, AxesGivenBackBuildTheSameArc) {
  // The list mixes lengths far from 1 with vectors that are unit up to rounding, where normalising
  // once more could move the last bit.
  const OdGeVector2d axes[] = {{1, 1},
                               {0.70710678118654746, 0.70710678118654746},
                               {3, 4},
                               {-2.0160754770812406e-30, 1},
                               {1e-3, 7},
                               {0.6, -0.8},
                               // components whose squares underflow
                               {-1e-160, -1.01e-160},
                               {3e-320, 4e-320},
                               {1.0478843893006171e-314, 2.5696042781220094e-315}};
  for (const OdGeVector2d& major : axes) {
    const OdGeVector2d minor(-major.y, major.x);
    const OdGeEllipArc2d first(P(1, 2), major, minor, 2.5, 0.75, 0.25, 2.5);
    const OdGeEllipArc2d second(first.center(), first.majorAxis(), first.minorAxis(),
                                first.majorRadius(), first.minorRadius(), first.startAng(),
                                first.endAng());
    EXPECT_EQ(second.majorAxis().x, first.majorAxis().x) << major.x << ' ' << major.y;
    EXPECT_EQ(second.majorAxis().y, first.majorAxis().y) << major.x << ' ' << major.y;
    EXPECT_EQ(second.minorAxis().x, first.minorAxis().x) << major.x << ' ' << major.y;
    EXPECT_EQ(second.minorAxis().y, first.minorAxis().y) << major.x << ' ' << major.y;
    // Without this, axes stored at their given length would pass the equalities above.
    EXPECT_NEAR(first.majorAxis().length(), 1.0, 1e-15);
  }
}

TEST(KitLinearEnt2d, IntersectionParallelismAndErrors) {
  OdGePoint2d at;
  EXPECT_TRUE(OdGeLineSeg2d(P(0, 0), P(2, 2)).intersectWith(OdGeLineSeg2d(P(0, 2), P(2, 0)), at));
  ExpectPoint(at, 1, 1);
  // The carrying lines y = x and x + y = 3 meet at (1.5, 1.5), beyond the end (1, 1) of the first
  // segment, so the segments miss and the endless lines below hit.
  EXPECT_FALSE(OdGeLineSeg2d(P(0, 0), P(1, 1)).intersectWith(OdGeLineSeg2d(P(3, 0), P(4, -1)), at));
  EXPECT_TRUE(OdGeLine2d(P(0, 0), P(1, 1)).intersectWith(OdGeLine2d(P(3, 0), P(4, -1)), at));
  ExpectPoint(at, 1.5, 1.5);
  // The ray runs the opposite way, which still counts as parallel; a slope of 0.001 / 7, about
  // 1.4e-4, does not.
  EXPECT_TRUE(OdGeLine2d(P(0, 0), P(1, 0)).isParallelTo(OdGeRay2d(P(0, 5), P(-7, 5))));
  EXPECT_FALSE(OdGeLine2d(P(0, 0), P(1, 0)).isParallelTo(OdGeRay2d(P(0, 5), P(-7, 5.001))));
  // A segment between equal points has no direction, so the question raises an error instead of
  // answering false.
  EXPECT_THROW(OdGeLine2d(P(0, 0), P(1, 0)).isParallelTo(OdGeLineSeg2d(P(1, 1), P(1, 1))), OdError);
  // Open ends: no start or end point, an unbounded interval, no whole sampling.
  const OdGeRay2d ray(P(1, 1), P(2, 1));
  OdGePoint2d p;
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_FALSE(ray.hasEndPoint(p));
  OdGeInterval interval;
  ray.getInterval(interval);
  EXPECT_TRUE(interval.isBoundedBelow());
  EXPECT_FALSE(interval.isBoundedAbove());
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  EXPECT_THROW(ray.getSamplePoints(0, interval.upperBound(), 0.1, points, params), OdError);
  ray.getSamplePoints(0, 3, 0.1, points, params);
  // A straight piece needs no points between its ends, whatever the tolerance.
  ASSERT_EQ(points.size(), 2u);
  ExpectPoint(points[1], 4, 1);
  // A mirror in a line.
  const OdGeMatrix2d m = OdGeMatrix2d::mirroring(OdGeLine2d(P(0, 1), P(1, 2)));
  // Mirroring in y = x + 1 takes (x, y) to (y - 1, x + 1), so (1, 0) goes to (-1, 2).
  ExpectPoint(m.apply(P(1, 0)), -1, 2);
  EXPECT_THROW(OdGeMatrix2d::mirroring(OdGeLine2d(P(1, 1), P(1, 1))), OdError);
}

TEST(KitNurbCurve2d, DefinitionsAndTheirCurve) {
  // Degree 2 over three points with the library's longer knot list: accepted.
  const OdGeKnotVector knots(std::vector<double>{0, 0, 0, 1, 1, 1, 2});
  OdGeNurbCurve2d curve(2, knots, {P(0, 0), P(1, 1), P(2, 0)});
  // At 0.5 the weights of the three points are 0.25, 0.5 and 0.25, which gives (1, 0.5).
  ExpectPoint(curve.evalPoint(0.5), 1, 0.5);
  ExpectPoint(curve.startPoint(), 0, 0);
  // The surplus knot 2 does not stretch the parameter range.
  EXPECT_EQ(curve.endParam(), 1);
  // A copy keeps its own curve; redefining the original drops its old one.
  const OdGeNurbCurve2d copy(curve);
  curve.set(1, OdGeKnotVector(std::vector<double>{0, 0, 1, 1}), {P(0, 0), P(4, 0)});
  ExpectPoint(curve.evalPoint(0.5), 2, 0);
  ExpectPoint(copy.evalPoint(0.5), 1, 0.5);
  EXPECT_FALSE(copy.isEqualTo(curve));
  // The curve was evaluated just before, so a library curve is cached when the transforms come; a
  // stale one would answer (1, 0) below instead of (1, 1).
  curve.transformBy(Scale(1, 3));
  OdGeMatrix2d shift;
  shift(1, 2) = 1;
  curve.transformBy(shift);
  ExpectPoint(curve.evalPoint(0.25), 1, 1);
  // Definitions that make no curve leave every query to the kit's error.
  const OdGeNurbCurve2d none;
  EXPECT_THROW(none.evalPoint(0), OdError);
  const OdGeNurbCurve2d badWeights(2, knots, {P(0, 0), P(1, 1), P(2, 0)}, {1.0, 2.0});
  EXPECT_THROW(badWeights.startParam(), OdError);
  const OdGeNurbCurve2d fewKnots(2, OdGeKnotVector(std::vector<double>{0, 1}),
                                 {P(0, 0), P(1, 1), P(2, 0)});
  EXPECT_THROW(fewKnots.evalPoint(0), OdError);
  int degree = 0;
  // Both start true so that a false afterwards proves the call wrote them.
  bool rational = true, periodic = true;
  OdGeKnotVector k;
  OdGePoint2dArray cp;
  OdGeDoubleArray w;
  copy.getDefinitionData(degree, rational, periodic, k, cp, w);
  EXPECT_EQ(degree, 2);
  EXPECT_FALSE(rational);
  // The knots come back as given, with the surplus one still there.
  EXPECT_EQ(k.length(), 7);
  EXPECT_EQ(cp.size(), 3u);
}

TEST(KitCurve2d, SamplesKeepTheChordTolerance) {
  const OdGeCircArc2d arc(P(0, 0), 10, 0, std::numbers::pi / 2);
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  points.push_back(P(99, 99));  // appended after what is there
  arc.getSamplePoints(0, std::numbers::pi / 2, 0.01, points, params);
  // A tolerance of 0.01 on radius 10 allows steps of about 0.089 radians, so the quarter circle
  // takes at least 18 chords.
  ASSERT_GT(points.size(), 5u);
  ExpectPoint(points[1], 10, 0);
  ExpectPoint(points.back(), 0, 10);
  ASSERT_EQ(params.size(), points.size() - 1);
  // Starts at 1 to pass over the point that was there before, which is also why points[i] belongs
  // to params[i - 1]. The bound tested is the gap between chord and arc, 10 - sqrt(100 - half *
  // half).
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const double half = 0.5 * points[i].distanceTo(points[i + 1]);
    EXPECT_LE(10 - std::sqrt(100 - half * half), 0.01 + 1e-12);
    ExpectPoint(arc.evalPoint(params[i - 1]), points[i].x, points[i].y);
  }
  EXPECT_THROW(arc.getSamplePoints(0, 1, 0, points, params), OdError);
  OdGePoint2dArray five;
  arc.getSamplePoints(5, five);
  ASSERT_EQ(five.size(), 5u);
  // The third of five samples sits at half the range, 45 degrees.
  ExpectPoint(five[2], 10 * std::sqrt(0.5), 10 * std::sqrt(0.5));
}

TEST(KitPolyline2d, PointsAndParameters) {
  const OdGePolyline2d pl({P(0, 0), P(2, 0), P(2, 2)});
  // Parameter 1.5 is halfway along the second segment, from (2, 0) to (2, 2).
  ExpectPoint(pl.evalPoint(1.5), 2, 1);
  EXPECT_NEAR(pl.length(0, 2), 4, 1e-12);
  EXPECT_NEAR(pl.paramOf(P(3, 1)), 1.5, 1e-12);
  OdGeBoundBlock2d box = pl.boundBlock();
  ExpectPoint(box.minPoint(), 0, 0);
  ExpectPoint(box.maxPoint(), 2, 2);
  EXPECT_THROW(OdGePolyline2d().evalPoint(0), OdError);
  EXPECT_TRUE(OdGePolyline2d().isEqualTo(OdGePolyline2d()));
  EXPECT_FALSE(pl.isEqualTo(OdGePolyline2d()));
}

TEST(KitBoundBlock2d, CornersAreSorted) {
  OdGeBoundBlock2d box(P(5, -1), P(0, 3));
  ExpectPoint(box.minPoint(), 0, -1);
  ExpectPoint(box.maxPoint(), 5, 3);
  box.extend(P(-2, 7));
  ExpectPoint(box.minPoint(), -2, -1);
  ExpectPoint(box.maxPoint(), 5, 7);
  // The mirror turns x from -2..5 into 2..-5, so the corners have to be sorted again.
  box.transformBy(Scale(-1, 1));
  ExpectPoint(box.minPoint(), -5, -1);
  ExpectPoint(box.maxPoint(), 2, 7);
  // A default box is the single point (0, 0), and 1e-9 away is already outside.
  const OdGeBoundBlock2d point;
  EXPECT_TRUE(point.contains(P(0, 0)));
  EXPECT_FALSE(point.contains(P(0, 1e-9)));
}

TEST(KitNurbCurve2d, FitPointsMakeTheCubicThroughThem) {
  const OdGePoint2dArray fit = {P(10, 0), P(12, 5), P(10, 10)};
  OdGeNurbCurve2d curve;
  ASSERT_TRUE(curve.setFitData(fit, OdGeVector2d(), OdGeVector2d()));
  EXPECT_EQ(curve.degree(), 3);
  EXPECT_FALSE(curve.isRational());
  // The full knot list has count + degree + 1 entries, here count + 4.
  EXPECT_EQ(curve.numKnots(), curve.numControlPoints() + 4);
  ExpectPoint(curve.startPoint(), 10, 0, 1e-9);
  ExpectPoint(curve.endPoint(), 10, 10, 1e-9);
  // The parameter of the middle fit point is not known here, so passing through it is tested by
  // distance.
  for (const OdGePoint2d& p : fit) EXPECT_LT(curve.distanceTo(p), 1e-9) << p.x << " " << p.y;
  // A tangent fixes its end's direction.
  ASSERT_TRUE(curve.setFitData(fit, OdGeVector2d(1, 0), OdGeVector2d(-1, 0)));
  OdGeVector2dArray derivs;
  curve.evalPoint(curve.startParam(), 1, derivs);
  ASSERT_EQ(derivs.size(), 1u);
  // Direction and sense are checked, not the length of the derivative.
  EXPECT_NEAR(derivs[0].y, 0.0, 1e-9);
  EXPECT_GT(derivs[0].x, 0.0);

  // Points that make no curve leave the definition as it was.
  const double nan = std::nan("");
  // No points, one point, two equal points, and a NaN coordinate.
  const OdGePoint2dArray none[] = {{}, {P(1, 1)}, {P(1, 1), P(1, 1)}, {P(0, 0), P(nan, 1)}};
  for (const auto& points : none) {
    EXPECT_FALSE(curve.setFitData(points, OdGeVector2d(), OdGeVector2d())) << points.size();
    // The end point of the last good fit shows that the old definition survived.
    ExpectPoint(curve.endPoint(), 10, 10, 1e-9);
  }
  EXPECT_FALSE(curve.setFitData(fit, OdGeVector2d(nan, 0), OdGeVector2d()));
  OdGeNurbCurve2d empty;
  EXPECT_FALSE(empty.setFitData({P(2, 2)}, OdGeVector2d(), OdGeVector2d()));
  // A failed fit on an empty curve leaves it empty, so queries still raise the error.
  EXPECT_THROW(empty.startParam(), OdError);
}
