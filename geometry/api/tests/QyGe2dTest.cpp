// The planar points and vectors, one class each for both families: this source is compiled into
// the test programs of both.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"

// Angles run counter-clockwise from the x axis, from 0 to below 2 pi, so (1, -1) gives 7 pi / 4
// and not -pi / 4. The zero vector answers 0. The entry with x = 5e-11 must keep its small
// deviation of 2.5e-11: snapping it to the axis would miss the 1e-15 tolerance.
TEST(QyGeVector2d, DirectionAngle) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {0, 1, KvBase::kPIDiv2},
      {-1, 0, KvBase::kPI},
      {0, -1, KvBase::k270PI},
      {1, 0, 0},
      {0, 0, 0},
      {1, 1, std::numbers::pi / 4},
      {-1, 1, 3 * std::numbers::pi / 4},
      {-1, -1, 5 * std::numbers::pi / 4},
      {1, -1, 7 * std::numbers::pi / 4},
      {-0.0, 2, KvBase::kPIDiv2},
      {5e-11, 2, std::numbers::pi / 2 - 2.5e-11},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QyGeVector2d(c.x, c.y).angle(), c.angle, 1e-15) << c.x << "," << c.y;
  EXPECT_NEAR(QyGeVector2d(1e-12, -1).angle(), 3 * std::numbers::pi / 2, 1e-11);
  EXPECT_LT(QyGeVector2d(1e-12, -1).angle(), 2 * std::numbers::pi);
}

TEST(QyGeVector2d, AngleBetweenAndDirectionTests) {
  const QyGeVector2d x(1, 0), mx(-1, 0), zero(0, 0);
  EXPECT_EQ(x.angleTo(mx), std::numbers::pi);
  // In the plane, opposite vectors count as neither parallel nor codirectional, in both families.
  EXPECT_FALSE(x.isParallelTo(mx));
  EXPECT_FALSE(x.isCodirectionalTo(mx));
  EXPECT_TRUE(x.isParallelTo(QyGeVector2d(3, 0)));
  // A zero vector answers a right angle here, as the arc cosine of a zero dot product does. The 3d
  // form answers 0 instead.
  EXPECT_DOUBLE_EQ(zero.angleTo(x), std::numbers::pi / 2);
  EXPECT_TRUE(zero.isPerpendicularTo(QyGeVector2d(7, 3)));
  // Not normalised: the dot product 1 fails the tolerance although the angle is nearly right.
  EXPECT_FALSE(QyGeVector2d(1000, 0).isPerpendicularTo(QyGeVector2d(0.001, 1)));
  EXPECT_TRUE(QyGeVector2d(0, 1).isUnitLength());
  EXPECT_TRUE(QyGeVector2d(1e-12, 0).isZeroLength());
  QyGe::ErrorCondition flag = QyGe::kOk;
  EXPECT_TRUE(x.isParallelTo(QyGeVector2d(2, 0), QyGeContext::gTol, flag));
  EXPECT_EQ(flag, QyGe::kOk);
}

TEST(QyGeVector2d, NormalRotateArithmetic) {
  const QyGeVector2d n = QyGeVector2d(3, 4).normal();
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  // A length of 1e-11 counts as zero, and normal() then returns the exact zero vector instead of
  // dividing by it.
  const QyGeVector2d z = QyGeVector2d(1e-11, 0).normal();
  EXPECT_EQ(z.x, 0.0);
  EXPECT_EQ(z.y, 0.0);
  QyGeVector2d r(1, 0);
  r.rotateBy(std::numbers::pi / 2);
  // The cosine of the double nearest to pi / 2 is about 6e-17, not 0, hence the tolerance.
  EXPECT_NEAR(r.x, 0, 1e-16);
  EXPECT_NEAR(r.y, 1, 1e-16);
  // The perpendicular is the quarter turn to the left: (1, 2) becomes (-2, 1).
  EXPECT_EQ(QyGeVector2d(1, 2).perpVector().x, -2.0);
  EXPECT_EQ((2.0 * QyGeVector2d(1, 2)).y, 4.0);
  QyGeVector2d s;
  s.setToProduct(QyGeVector2d(1, 2), 3);
  EXPECT_EQ(s.y, 6.0);
  s.setToSum(QyGeVector2d(1, 2), QyGeVector2d(3, 4));
  EXPECT_EQ(s.x, 4.0);
  EXPECT_EQ(QyGeVector2d(3, 4).length(), 5.0);
  EXPECT_EQ(QyGeVector2d(3, 4).lengthSqrd(), 25.0);
  EXPECT_EQ(QyGeVector2d(3, 4)[1], 4.0);
}

TEST(QyGePoint2d, TransformsByTheMatrixLayout) {
  QyGeMatrix2d m;
  // A quarter turn followed by a shift of 5 in x. The point (1, 2) goes to (-2 + 5, 1) = (3, 1),
  // while the vector skips the third column and becomes (-2, 1). Dividing by the bottom row would
  // scale the point by 1/28.
  m(0, 0) = 0, m(0, 1) = -1, m(0, 2) = 5;
  m(1, 0) = 1, m(1, 1) = 0, m(1, 2) = 0;
  m(2, 0) = 7, m(2, 1) = 7, m(2, 2) = 7;  // the bottom row is not used
  const QyGePoint2d p = m * QyGePoint2d(1, 2);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 1.0);
  const QyGeVector2d v = m * QyGeVector2d(1, 2);
  EXPECT_EQ(v.x, -2.0);
  EXPECT_EQ(v.y, 1.0);
  QyGePoint2d q(1, 2);
  q.transformBy(m);
  EXPECT_EQ(q.x, 3.0);
  // A vector converts implicitly to the matrix that translates by it.
  const QyGeMatrix2d t = QyGeVector2d(4, 5);
  EXPECT_EQ(t(0, 2), 4.0);
  EXPECT_EQ(t(1, 2), 5.0);
  EXPECT_EQ(t(0, 0), 1.0);
  const QyGePoint3d p3 = QyGePoint2d(1, 2).Point3d();
  EXPECT_EQ(p3.z, 0.0);
  EXPECT_EQ(QyGePoint2d(0, 0).distanceTo(QyGePoint2d(3, 4)), 5.0);
  EXPECT_EQ((QyGePoint2d(1, 1) - QyGePoint2d(0, 3)).y, -2.0);
}

// The inline point comparison skips the root away from the limit; it must agree with the rule
// written out (distance, then IsZero with 1e-10 or <= equalPoint) everywhere, also next to it.
TEST(QyGePoint2d, FastComparisonAgreesWithTheRule) {
  auto rule = [](const QyGePoint2d& a, const QyGePoint2d& b, double t) {
    const double q = a.distanceTo(b);
    return KvT::IsZero(q, 1e-10) || q <= t;
  };
  // A fixed seed and wrapping 32-bit arithmetic give the same sequence on each run, so a failure
  // can be repeated.
  uint32_t s = 99;
  auto next = [&]() {
    s = s * 1664525u + 1013904223u;
    return s;
  };
  // Besides ordinary tolerances the table holds zero, a negative one, one below the floor of
  // 1e-10, the floor itself and NaN.
  const double tols[] = {0.0, -1.0, 1e-11, 1e-10, 1e-6, 0.5, 1e3, NAN};
  int differs = 0;
  for (int n = 0; n < 200000; ++n) {
    const double t = tols[next() % 8];
    // The distance at which the answer flips. Tolerances under 1e-10 give way to the floor, and
    // NaN needs its own test because a comparison with it is false.
    const double limit = std::isnan(t) || t < 1e-10 ? 1e-10 : t;
    // A distance right at the limit, a few units in the last place either way.
    const double d = limit * (1.0 + (static_cast<int>(next() % 41) - 20) * 0x1p-52);
    const double angle = (next() % 10000) * 1e-3;
    const QyGePoint2d a(static_cast<double>(next() % 1000) - 500, 3.25);
    // Rounding in these sums shifts the real distance away from d, so the expected answer comes
    // from the rule applied to the same two points and not from d.
    const QyGePoint2d b(a.x + d * std::cos(angle), a.y + d * std::sin(angle));
    differs += rule(a, b, t) != a.isEqualTo(b, QyGeTol(t)) ? 1 : 0;
    if (n % 1000 == 0) {
      // Now and then a pair at twice the limit, to exercise the path away from the limit as well.
      const QyGePoint2d far(a.x + 2 * limit, a.y);
      differs += rule(a, far, t) != a.isEqualTo(far, QyGeTol(t)) ? 1 : 0;
    }
  }
  EXPECT_EQ(differs, 0);
  const QyGePoint2d nan(NAN, 0);
  // A NaN coordinate makes a point unequal even to itself.
  EXPECT_FALSE(nan.isEqualTo(nan));
}

TEST(QyGeVector2d, AngleCoversEveryQuadrantAndAxis) {
  // Lengths of 5 and 3 on the axes show that the angle depends on direction alone.
  struct Case {
    double x, y, angle;
  } cases[] = {
      {0, 0, 0},
      {0, 5, std::numbers::pi / 2},
      {-5, 0, std::numbers::pi},
      {0, -5, 3 * std::numbers::pi / 2},
      {1, -1, 7 * std::numbers::pi / 4},
      {1, 1, std::numbers::pi / 4},
      {-1, 1, 3 * std::numbers::pi / 4},
      {-1, -1, 5 * std::numbers::pi / 4},
      {3, 0, 0},
      {1e-12, -1, 3 * std::numbers::pi / 2 + 1e-12},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QyGeVector2d(c.x, c.y).angle(), c.angle, 1e-12) << c.x << "," << c.y;
}

#ifdef KV_SERVER_FAMILY
// turnLeft is the server vector's.
TEST(QyGeVector2d, AngleToAndDirectionTests) {
  EXPECT_NEAR(QyGeVector2d(1, 0).angleTo(QyGeVector2d(-1, 0)), std::numbers::pi, 1e-15);
  EXPECT_NEAR(QyGeVector2d(0, 0).angleTo(QyGeVector2d(1, 0)), std::numbers::pi / 2, 1e-15);
  // Opposite vectors are not parallel; the perpendicular test uses the raw dot product.
  EXPECT_FALSE(QyGeVector2d(1, 0).isParallelTo(QyGeVector2d(-1, 0)));
  EXPECT_TRUE(QyGeVector2d(1, 0).isParallelTo(QyGeVector2d(2, 0)));
  // The dot product is 1000 * 0.001 + 0 * 1 = 1, far beyond the tolerance.
  EXPECT_FALSE(QyGeVector2d(1000, 0).isPerpendicularTo(QyGeVector2d(0.001, 1)));
  EXPECT_TRUE(QyGeVector2d(0, 0).isPerpendicularTo(QyGeVector2d(3, 4)));
  QyGeVector2d v(3, 4);
  // turnLeft changes the vector itself: (3, 4) becomes (-4, 3), which the next line reads back
  // from v.
  EXPECT_EQ(v.turnLeft().x, -4);
  EXPECT_EQ(v.y, 3);
  const QyGeVector2d n = QyGeVector2d(3, 4).normal();
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  EXPECT_EQ(QyGeVector2d(1e-11, 0).normal().x, 0.0);
}
#endif

#ifdef KV_SERVER_FAMILY
// The desktop point leaves these without behaviour (QyGeMatrixTest, DesktopForms).
TEST(QyGePoint2d, RotateAndScaleAboutACentre) {
  QyGePoint2d p(2, 1);
  // The offset from the centre, (1, 0), turns to (0, 1), and adding the centre gives (1, 2).
  p.rotateBy(std::numbers::pi / 2, QyGePoint2d(1, 1));
  EXPECT_NEAR(p.x, 1, 1e-15);
  EXPECT_NEAR(p.y, 2, 1e-15);
  QyGePoint2d s(3, 5);
  // The offset (2, 4) doubles to (4, 8), and adding the centre gives (5, 9).
  s.scaleBy(2, QyGePoint2d(1, 1));
  EXPECT_TRUE(s == QyGePoint2d(5, 9));
}
#endif
