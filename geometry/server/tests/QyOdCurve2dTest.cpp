// The kit-based 2d classes of the geometry API as the server family builds them: under the QyOd
// names, beside the server's own 2d curves, with the server's value types.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeEllipArc2d.h"

namespace {

// Short name that keeps the tables of expected corners and centres below readable.
QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

// Two different sets of classes: the server's curves keep the plain names.
static_assert(!std::is_same_v<QyOdCircArc2d, QyGeCircArc2d>);
// The same holds for ellipse arcs: were the two names one type, comparing one family with the
// other would prove nothing.
static_assert(!std::is_same_v<QyOdEllipArc2d, QyGeEllipArc2d>);
// The boxes differ too, so ExpectBox has to ask for a QyOdBoundBlock2d.
static_assert(!std::is_same_v<QyOdBoundBlock2d, QyGeBoundBlock2d>);
// The helpers below take a const QyOdCurve2d&, so the kit-based arcs and splines must derive from
// it to be passed to them.
static_assert(std::is_base_of_v<QyOdCurve2d, QyOdCircArc2d>);
static_assert(std::is_base_of_v<QyOdCurve2d, QyOdNurbCurve2d>);

// Compares both corners of the curve's box with lo and hi to 1e-9, which leaves room for rounding
// in the sines and cosines.
void ExpectBox(const QyOdCurve2d& c, QyGePoint2d lo, QyGePoint2d hi) {
  const QyOdBoundBlock2d box = c.orthoBoundBlock();
  // The corners start at -99, a value no case here expects, so a getMinMaxPoints that wrote
  // nothing would fail the checks instead of passing by chance.
  QyGePoint2d a(-99, -99), b(-99, -99);
  box.getMinMaxPoints(a, b);
  EXPECT_NEAR(a.x, lo.x, 1e-9);
  EXPECT_NEAR(a.y, lo.y, 1e-9);
  EXPECT_NEAR(b.x, hi.x, 1e-9);
  EXPECT_NEAR(b.y, hi.y, 1e-9);
}

// The largest distance of the curve's point at the middle parameter of a chord from that chord.
double LargestChordGap(const QyOdCurve2d& c, const QyArray<QyGePoint2d>& points,
                       const QyArray<double>& params) {
  // Fewer than two points form no chord and give 0, so callers check the number of points before
  // they trust a small gap.
  double gap = 0.0;
  for (int i = 0; i + 1 < points.length(); ++i) {
    const QyGePoint2d m = c.evalPoint(0.5 * (params[i] + params[i + 1]));
    const QyGeVector2d chord = points[i + 1] - points[i];
    const double length = chord.length();
    // The cross product of the chord with the vector from its start to m, divided by the chord's
    // length, is the distance of m from the chord's line. For the chord (0, 0)-(2, 0) and m = (1,
    // 0.1) it is |2 * 0.1 - 0 * 1| / 2 = 0.1. A chord of no length has no direction, so the plain
    // distance to its start is taken.
    const double d =
        length > 0.0
            ? std::fabs(chord.x * (m.y - points[i].y) - chord.y * (m.x - points[i].x)) / length
            : m.distanceTo(points[i]);
    gap = std::max(gap, d);
  }
  return gap;
}

TEST(QyOdCircArc2d, AnglesAreMeasuredFromTheReferenceVector) {
  const QyOdCircArc2d arc(P(1, 2), 3, 0.5, 2.0, QyGeVector2d(0, 1), true);
  EXPECT_EQ(arc.center(), P(1, 2));
  EXPECT_DOUBLE_EQ(arc.radius(), 3);
  EXPECT_DOUBLE_EQ(arc.startAng(), 0.5);
  EXPECT_DOUBLE_EQ(arc.endAng(), 2.0);
  EXPECT_TRUE(arc.isClockWise());
  // The reference vector (0, 1) points along y, hence the angle pi / 2; the stored angles 0.5 and
  // 2.0 are not shifted by it.
  EXPECT_DOUBLE_EQ(arc.refVec().angle(), std::numbers::pi / 2);
  // Clockwise from the reference vector: the start lies 0.5 before it.
  EXPECT_TRUE(arc.startPoint().isEqualTo(
      P(1 + 3 * std::cos(std::numbers::pi / 2 - 0.5), 2 + 3 * std::sin(std::numbers::pi / 2 - 0.5)),
      QyGeTol(1e-12)));
}

TEST(QyOdCircArc2d, BulgeArcsAgreeWithTheServerArcs) {
  struct Case {
    QyGePoint2d start, end;
    double bulge;
    QyGePoint2d centre;
    double radius;
    bool clockwise;
  };
  // The radius is chord * (1 + b * b) / (4 * |b|): the first case has chord 2 and b = 0.5, so 2 *
  // 1.25 / 2 = 1.25. The arc rises 0.5 * 1 = 0.5 above the chord, which puts the centre 1.25 - 0.5
  // = 0.75 on the other side. A negative bulge mirrors the centre and turns the arc clockwise; a
  // bulge of 1 or -1 is a half circle with its centre in the middle of the chord.
  const Case cases[] = {
      {P(1, 0), P(-1, 0), 0.5, P(0, -0.75), 1.25, false},
      {P(1, 0), P(-1, 0), -0.5, P(0, 0.75), 1.25, true},
      {P(0, 0), P(2, 0), 1.0, P(1, 0), 1.0, false},
      {P(3, 1), P(3, 5), -1.0, P(3, 3), 2.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    const QyOdCircArc2d od(c.start, c.end, c.bulge, false);
    EXPECT_TRUE(od.center().isEqualTo(c.centre, QyGeTol(1e-12)));
    EXPECT_NEAR(od.radius(), c.radius, 1e-12);
    EXPECT_EQ(od.isClockWise(), c.clockwise);
    EXPECT_TRUE(od.startPoint().isEqualTo(c.start, QyGeTol(1e-12)));
    EXPECT_TRUE(od.endPoint().isEqualTo(c.end, QyGeTol(1e-12)));
    // The included angle is 4 atan(bulge).
    EXPECT_NEAR(od.endAng() - od.startAng(), 4 * std::atan(std::fabs(c.bulge)), 1e-12);
    // The server's own class gets the same ends and bulge, so the two families must agree with
    // each other and not just with the table.
    const QyGeCircArc2d server(c.start, c.end, c.bulge);
    EXPECT_TRUE(od.center().isEqualTo(server.center(), QyGeTol(1e-12)));
    EXPECT_NEAR(od.radius(), server.radius(), 1e-12);
  }
}

TEST(QyOdCircArc2d, ABulgeNearZeroBecomesTheSmallestCounterClockwiseOne) {
  // The chord is 2 long: with bulge 1e-9 the radius is 2 (1 + 1e-18) / (4e-9).
  for (double bulge : {0.0, 1e-12, -1e-12}) {
    SCOPED_TRACE(bulge);
    const QyOdCircArc2d arc(P(-1, 0), P(1, 0), bulge, false);
    EXPECT_NEAR(arc.radius(), 5e8, 1.0);
    // The sign of -1e-12 is lost: it would otherwise make a clockwise arc.
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_NEAR(arc.center().x, 0, 1e-6);
    // A counter-clockwise arc keeps its centre to the left of the way from start to end, and from
    // (-1, 0) to (1, 0) left is the positive y side.
    EXPECT_GT(arc.center().y, 0);
  }
}

TEST(QyOdEllipArc2d, RadiiCentreAndBox) {
  const QyOdEllipArc2d ellipse(P(1, 1), QyGeVector2d(1, 0), QyGeVector2d(0, 1), 3, 2, 0,
                               2 * std::numbers::pi);
  EXPECT_EQ(ellipse.center(), P(1, 1));
  EXPECT_DOUBLE_EQ(ellipse.majorRadius(), 3);
  EXPECT_DOUBLE_EQ(ellipse.minorRadius(), 2);
  // The full ellipse reaches 3 to either side of x = 1 and 2 to either side of y = 1.
  ExpectBox(ellipse, P(-2, -1), P(4, 3));
  // A turned quarter: the major axis along y.
  const QyOdEllipArc2d turned(P(0, 0), QyGeVector2d(0, 1), QyGeVector2d(-1, 0), 3, 2, 0,
                              std::numbers::pi / 2);
  // The quarter runs from (0, 3), the tip of the major axis, to (-2, 0), the tip of the minor one,
  // so these two points span the box.
  ExpectBox(turned, P(-2, 0), P(0, 3));
}

TEST(QyOdCurve2d, BoxesOfArcs) {
  struct Case {
    double start, end;
    QyGeVector2d ref;
    bool clockwise;
    QyGePoint2d lo, hi;
  };
  // All arcs have radius 2 about the origin. The third starts at (0, 2) and turns through (-2, 0)
  // to (0, -2), so its left edge comes from a point inside the sweep and not from an end. The full
  // circle starts at 45 degrees and must still reach all four axis points.
  const Case cases[] = {
      {0, std::numbers::pi / 2, QyGeVector2d(1, 0), false, P(0, 0), P(2, 2)},
      {0, std::numbers::pi, QyGeVector2d(1, 0), false, P(-2, 0), P(2, 2)},
      {0, std::numbers::pi, QyGeVector2d(0, 1), false, P(-2, -2), P(0, 2)},
      {0, std::numbers::pi / 2, QyGeVector2d(1, 0), true, P(0, -2), P(2, 0)},
      {0, 2 * std::numbers::pi, QyGeVector2d(1, 1), false, P(-2, -2), P(2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    ExpectBox(QyOdCircArc2d(P(0, 0), 2, c.start, c.end, c.ref, c.clockwise), c.lo, c.hi);
  }
}

TEST(QyOdCurve2d, SamplingAppendsFromStartToEndWithinTheTolerance) {
  const QyOdCircArc2d arc(P(1, 1), 2, 0, std::numbers::pi, QyGeVector2d(1, 0), false);
  const QyOdEllipArc2d ellipse(P(0, 0), QyGeVector2d(1, 0), QyGeVector2d(0, 1), 5, 1,
                               std::numbers::pi / 4, 3 * std::numbers::pi / 2);
  for (const QyOdCurve2d* c :
       {static_cast<const QyOdCurve2d*>(&arc), static_cast<const QyOdCurve2d*>(&ellipse)}) {
    const double tol = 1e-3;
    QyArray<QyGePoint2d> points;
    QyArray<double> params;
    c->InnerGetSamplePoints(tol, points, params);
    const int n = points.length();
    // A fatal check, because the lines below index the first and last point. The half circle of
    // radius 2 needs about 50 chords to stay within 1e-3, so 10 is a loose lower bound.
    ASSERT_GT(n, 10);
    ASSERT_EQ(params.length(), n);
    QyGePoint2d start, end;
    ASSERT_TRUE(c->hasStartPoint(start));
    ASSERT_TRUE(c->hasEndPoint(end));
    EXPECT_TRUE(points[0].isEqualTo(start, QyGeTol(1e-9)));
    EXPECT_TRUE(points[n - 1].isEqualTo(end, QyGeTol(1e-9)));
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(c->isOn(points[i], QyGeTol(1e-9)));
      // The parameters must rise strictly: a repeated one would mean a doubled point and a chord
      // of no length.
      if (i > 0) {
        EXPECT_GT(params[i], params[i - 1]);
      }
    }
    // One percent of slack, since the gap is measured at the middle parameter and with rounding.
    EXPECT_LE(LargestChordGap(*c, points, params), tol * 1.01);
    // A second call appends.
    c->InnerGetSamplePoints(tol, points, params);
    EXPECT_EQ(points.length(), 2 * n);
    EXPECT_EQ(params.length(), 2 * n);
  }
}

TEST(QyOdNurbCurve2d, SamplesAndBoxOfASpline) {
  QyOdNurbCurve2d spline;
  QyArray<QyGePoint2d> controls;
  for (const QyGePoint2d& p : {P(0, 0), P(1, 2), P(3, 3), P(4, 0), P(6, 1)}) controls.append(p);
  ASSERT_TRUE(spline.set(controls));
  QyArray<QyGePoint2d> points;
  QyArray<double> params;
  spline.InnerGetSamplePoints(1e-3, points, params);
  const int n = points.length();
  ASSERT_GT(n, 4);
  EXPECT_TRUE(points[0].isEqualTo(P(0, 0), QyGeTol(1e-12)));
  // The spline starts and ends exactly on its first and last control points, though it need not
  // pass through the inner ones.
  EXPECT_TRUE(points[n - 1].isEqualTo(P(6, 1), QyGeTol(1e-12)));
  EXPECT_LE(LargestChordGap(spline, points, params), 1.01e-3);
  QyGePoint2d lo, hi;
  spline.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-12);
  EXPECT_NEAR(hi.x, 6, 1e-12);
  // The highest control point has y = 3 but the curve stays below it, so the box must fit the
  // curve itself and not its control points.
  EXPECT_GT(hi.y, 1.5);
  EXPECT_LT(hi.y, 3);
  // A spline without a definition cannot be sampled: nothing is appended.
  const QyOdNurbCurve2d empty;
  // The arrays still hold the first spline's samples, so unchanged lengths show that nothing was
  // added and nothing cleared.
  empty.InnerGetSamplePoints(1e-3, points, params);
  EXPECT_EQ(points.length(), n);
  EXPECT_EQ(params.length(), n);
}

TEST(QyOdCurve2d, UsesTheServerDefaultTolerance) {
  // The default tolerance of the QyOd classes is the server's QyGeContext::gTol.
  const QyOdCircArc2d arc(P(0, 0), 1, 0, std::numbers::pi, QyGeVector2d(1, 0), false);
  // The tolerance is global, so it is put back at the end for the tests that follow. The checks in
  // between are EXPECT ones, which carry on after a failure; an ASSERT would return before the
  // value is restored.
  const QyGeTol saved = QyGeContext::gTol;
  QyGeContext::gTol = QyGeTol(1e-6);
  // The point lies 5e-7 outside the unit circle: within 1e-6, but not within the 1e-11 set next.
  EXPECT_TRUE(arc.isOn(P(0, 1 + 5e-7)));
  QyGeContext::gTol = QyGeTol(1e-11);
  EXPECT_FALSE(arc.isOn(P(0, 1 + 5e-7)));
  QyGeContext::gTol = saved;
}

}  // namespace
