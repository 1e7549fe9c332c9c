// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/kit/OdError.h"
#include "platform/win/Debug.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

namespace {
QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }
const QyGeTol kTight(1e-12);
}  // namespace

TEST(QyGeCircArc2d, FromBulge) {
  struct Case {
    double bulge;
    bool flag;
    QyGePoint2d center;
    double radius;
    QyGePoint2d through;  // the arc's middle point
    bool clockwise;
  } cases[] = {
      {1, false, P(0, 0), 1, P(0, 1), false},
      {-1, false, P(0, 0), 1, P(0, -1), true},
      {0.5, false, P(0, -0.75), 1.25, P(0, 0.5), false},
      // Flagged: the bulge is the height over the chord.
      {0.5, true, P(0, -0.75), 1.25, P(0, 0.5), false},
      {-2, true, P(0, -0.75), 1.25, P(0, -2), true},
  };
  for (const Case& c : cases) {
    const QyGeCircArc2d arc(P(1, 0), P(-1, 0), c.bulge, c.flag);
    EXPECT_TRUE(arc.center().isEqualTo(c.center, kTight)) << c.bulge;
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
    EXPECT_EQ(arc.isClockWise(), c.clockwise);
    EXPECT_TRUE(arc.startPoint().isEqualTo(P(1, 0), kTight));
    EXPECT_TRUE(arc.endPoint().isEqualTo(P(-1, 0), kTight));
    EXPECT_TRUE(arc.isOn(c.through, QyGeTol(1e-9))) << c.bulge;
  }
}

TEST(QyGeCircArc2d, ZeroBulgeIsRepaired) {
  WinDebugCapture capture;
  const QyGeCircArc2d arc(P(1, 0), P(-1, 0), 0.0, false);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(
      capture.Lines()[0],
      "\n (File:qygecircarc2d.cpp,Line:29) 开始点:1.000000,0.000000,结束点:-1.000000,0.000000,"
      "凸度为:0.000000的圆弧凸度非常小，接近为0,作个特殊处理");
  // A very flat counter-clockwise arc whose middle lies to the right of the chord direction.
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 4e-9, 1e-15);
  EXPECT_GT(arc.radius(), 1e8);
  EXPECT_LT(arc.center().y, 0.0);
  // Negative bulges within 1e-9 are replaced by +1e-9 as well.
  const QyGeCircArc2d negative(P(1, 0), P(-1, 0), -1e-9, false);
  EXPECT_FALSE(negative.isClockWise());
  EXPECT_EQ(capture.Lines().size(), 2u);
  const QyGeCircArc2d proper(P(1, 0), P(-1, 0), -2e-9, false);
  EXPECT_TRUE(proper.isClockWise());
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(QyGeCircArc2d, DegenerateChordAndRefusedBulge) {
  // Start and end equal: a tiny arc from start to start + (1e-9, 1e-9).
  const QyGeCircArc2d tiny(P(3, 4), P(3, 4), 1, false);
  EXPECT_TRUE(tiny.startPoint().isEqualTo(P(3, 4), kTight));
  EXPECT_TRUE(tiny.endPoint().isEqualTo(P(3 + 1e-9, 4 + 1e-9), QyGeTol(1e-15)));
  const QyGeCircArc2d flagged(P(3, 4), P(3, 4 + 1e-11), 0.5, true);
  EXPECT_TRUE(flagged.endPoint().isEqualTo(P(3 + 1e-9, 4 + 1e-9), QyGeTol(1e-15)));
  // A flagged height that is nothing against a proper chord: the kit refuses, and its error
  // reaches the caller.
  EXPECT_THROW(QyGeCircArc2d(P(0, 0), P(200, 0), 2e-9, true), OdError);
}

TEST(QyGeCircArc2d, ConstructionsAndAccessors) {
  const QyGeCircArc2d circle(P(1, 1), -2);
  EXPECT_EQ(circle.radius(), 2);
  EXPECT_EQ(circle.refVec(), QyGeVector2d(-1, 0));
  EXPECT_TRUE(circle.startPoint().isEqualTo(P(-1, 1)));
  const QyGeCircArc2d cw(P(0, 0), 1, 0, std::numbers::pi / 2, QyGeVector2d(1, 0), true);
  EXPECT_TRUE(cw.endPoint().isEqualTo(P(0, -1), kTight));
  const QyGeCircArc2d three(P(1, 0), P(0, -1), P(-1, 0));
  EXPECT_TRUE(three.isClockWise());
  EXPECT_TRUE(three.center().isEqualTo(P(0, 0), kTight));
  EXPECT_NEAR(three.endAng() - three.startAng(), std::numbers::pi, 1e-12);
  EXPECT_THROW(QyGeCircArc2d(P(0, 0), P(1, 1), P(2, 2)), OdError);
}

TEST(QyGeCircArc2d, TransformKeepsCircles) {
  QyGeCircArc2d arc(P(1, 0), P(-1, 0), 1, false);
  arc.transformBy(QyGeMatrix2d::scaling(2, P(0, 0)));
  EXPECT_NEAR(arc.radius(), 2, 1e-15);
  EXPECT_TRUE(arc.startPoint().isEqualTo(P(2, 0), kTight));
  // A mirror turns the direction round.
  QyGeMatrix2d mirror;
  mirror(1, 1) = -1;
  arc.transformBy(mirror);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_TRUE(arc.isOn(P(0, -2), QyGeTol(1e-9)));
  // A map that stretches one way cannot keep the arc: it stays, and the debugger hears of it.
  WinDebugCapture capture;
  QyGeMatrix2d stretch;
  stretch(0, 0) = 3;
  arc.transformBy(stretch);
  EXPECT_NEAR(arc.radius(), 2, 1e-15);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], "QyGeCircArc2d::transformBy failed");
}

TEST(QyGeCircArc2d, IntersectionWithStraightCurves) {
  const QyGeCircArc2d circle(P(0, 0), 1);
  int count = -1;
  QyGePoint2d p1, p2;
  EXPECT_TRUE(circle.intersectWith(QyGeLineSeg2d(P(-2, 0), P(2, 0)), count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(p1.x), 1, 1e-12);
  EXPECT_NEAR(p1.x, -p2.x, 1e-12);
  // Passing 5e-12 outside the circle meets it under the default tolerance.
  EXPECT_TRUE(
      circle.intersectWith(QyGeLineSeg2d(P(-2, 1 + 5e-12), P(2, 1 + 5e-12)), count, p1, p2));
  EXPECT_GE(count, 1);
  EXPECT_NEAR(p1.y, 1, 1e-9);
  // A miss that only the widened circle catches.
  const QyGeCircArc2d big(P(0, 0), 1e6);
  EXPECT_FALSE(
      big.intersectWith(QyGeLineSeg2d(P(-100, 1e6 + 2e-3), P(100, 1e6 + 2e-3)), count, p1, p2));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(big.intersectWith(QyGeLineSeg2d(P(-100, 1e6 + 2e-3), P(100, 1e6 + 2e-3)), count, p1,
                                p2, QyGeTol(3e-3)));
  // A segment that stops short of the circle: only the narrowed circle catches it.
  EXPECT_TRUE(
      circle.intersectWith(QyGeLineSeg2d(P(0, 0), P(1 - 5e-4, 0)), count, p1, p2, QyGeTol(1e-3)));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(p1.x, 1 - 1e-3, 1e-12);
  // Outside the arc's angles nothing is found.
  const QyGeCircArc2d upper(P(0, 0), 1, 0, std::numbers::pi, QyGeVector2d(1, 0), false);
  EXPECT_FALSE(upper.intersectWith(QyGeLineSeg2d(P(-2, -0.5), P(2, -0.5)), count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(QyGeCircArc2d, IntersectionOfTwoArcs) {
  int count = -1;
  QyGePoint2d p1, p2;
  const QyGeCircArc2d a(P(0, 0), 1);
  EXPECT_TRUE(a.intersectWith(QyGeCircArc2d(P(1, 0), 1), count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 0.5, 1e-12);
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(0.75), 1e-12);
  // Tangent circles whose distance misses tangency by 5e-12.
  // (Both intersection points of the circles fall together and lie on both arcs.)
  EXPECT_TRUE(a.intersectWith(QyGeCircArc2d(P(2 + 5e-12, 0), 1), count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 1, 1e-9);
  EXPECT_TRUE(p1.isEqualTo(p2));
  // Circles 1e-6 apart meet only when the tolerance widens the first.
  const QyGeCircArc2d apart(P(2 + 1e-6, 0), 1);
  EXPECT_FALSE(a.intersectWith(apart, count, p1, p2));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(a.intersectWith(apart, count, p1, p2, QyGeTol(1e-5)));
  EXPECT_NEAR(p1.x, 1, 1e-5);
  // Concentric circles of nearly one radius: widening both does not help, narrowing both
  // neither.
  EXPECT_FALSE(a.intersectWith(QyGeCircArc2d(P(0, 0), 1 + 1e-6), count, p1, p2, QyGeTol(1e-5)));
  // Circles that cross outside both arcs.
  const QyGeCircArc2d upper(P(0, 0), 1, 0, std::numbers::pi / 4, QyGeVector2d(1, 0), false);
  const QyGeCircArc2d lower(P(1, 0), 1, std::numbers::pi, 1.1 * std::numbers::pi,
                            QyGeVector2d(1, 0), false);
  EXPECT_FALSE(upper.intersectWith(lower, count, p1, p2));
  EXPECT_EQ(count, 0);
  // A clockwise arc covers the absolute angles from -pi/2 to 0: it meets the circle about
  // (1, -1) but not the one about (1, 1).
  const QyGeCircArc2d cw(P(0, 0), 1, 0, std::numbers::pi / 2, QyGeVector2d(1, 0), true);
  EXPECT_TRUE(cw.intersectWith(QyGeCircArc2d(P(1, -1), 0.5), count, p1, p2));
  EXPECT_FALSE(cw.intersectWith(QyGeCircArc2d(P(1, 1), 0.5), count, p1, p2));
}

KV_KIT2D_END
