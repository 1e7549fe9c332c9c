// Intervals, knot vectors and bounding blocks.
#include <gtest/gtest.h>

#include "server/geometry/values/QyGeBoundBlock2d.h"
#include "server/geometry/values/QyGeInterval.h"
#include "server/geometry/values/QyGeKnotVector.h"
#include "server/geometry/values/QyGeTol.h"

namespace {

TEST(QyGeInterval, BoundsAndFrozenTolerance) {
  // The tolerance is global to the test program, so it is put back at the end for the tests that
  // follow.
  const QyGeTol saved = QyGeContext::gTol;
  QyGeInterval i;
  EXPECT_EQ(i.lowerBound(), 0);
  EXPECT_EQ(i.upperBound(), 0);
  i.set(2, 5);
  EXPECT_EQ(i.lowerBound(), 2);
  EXPECT_EQ(i.upperBound(), 5);
  double v = 7;
  // Period 10 brings 7 to no place within 2 to 5 (-3, 7, 17), and a refusal must leave v alone.
  EXPECT_FALSE(i.isPeriodicallyOn(10, v));
  EXPECT_EQ(v, 7);
  QyGeContext::gTol = saved;
}

TEST(QyGeKnotVector, GrowsByTheArrayRuleAndCopiesDeeply) {
  QyGeKnotVector k;
  // append answers the new length, hence i + 1; the last value is 8 * 0.5 = 4.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(k.append(i * 0.5), i + 1);
  EXPECT_EQ(k.length(), 9);
  EXPECT_EQ(k[8], 4.0);
  QyGeKnotVector copy(k);
  copy[0] = 42;
  EXPECT_EQ(k[0], 0.0);
  QyGeKnotVector assigned;
  assigned.append(1);
  assigned = k;
  EXPECT_EQ(assigned.length(), 9);
  EXPECT_EQ(assigned[3], 1.5);
  // Self-assignment must not free the values before copying them.
  assigned = assigned;
  EXPECT_EQ(assigned.length(), 9);
  QyArray<double> raw;
  raw.append(1).append(2);
  EXPECT_EQ(QyGeKnotVector(raw, 1e-6).length(), 2);
}

TEST(QyGeBoundBlock2d, DefaultIsTheOrigin) {
  // Starts away from the origin so that untouched outputs would fail.
  QyGePoint2d lo(1, 1), hi(2, 2);
  QyGeBoundBlock2d().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo == QyGePoint2d::kOrigin);
  EXPECT_TRUE(hi == QyGePoint2d::kOrigin);
}

}  // namespace
