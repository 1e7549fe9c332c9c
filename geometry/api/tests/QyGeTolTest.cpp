// The tolerance, the interval and the knot vector, one class each for both families: this source
// is compiled into the test programs of both.
#include <gtest/gtest.h>

#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeTol.h"
#ifndef KV_SERVER_FAMILY
#include "geometry/api/QyGeTolTmpSet.h"
#endif

namespace {
// Restores the default tolerance whatever a test does to it.
class DefaultTolerance : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = QyGeContext::gTol; }
  void TearDown() override { QyGeContext::gTol = m_saved; }
  QyGeTol m_saved;
};
}  // namespace

TEST_F(DefaultTolerance, ConstructionAndDefaults) {
  EXPECT_EQ(QyGeContext::gTol.equalVector(), 1e-11);
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-11);
  QyGeContext::gTol.setEqualPoint(0.5);
  const QyGeTol fresh;  // the constants, not the current default
  EXPECT_EQ(fresh.equalPoint(), 1e-11);
  const QyGeTol one(0.25);
  EXPECT_EQ(one.equalVector(), 0.25);
  EXPECT_EQ(one.equalPoint(), 0.25);
}

#ifndef KV_SERVER_FAMILY
// The scoped default is the desktop family's.

TEST_F(DefaultTolerance, ScopeChangesOnlyPositiveFields) {
  {
    QyGeTolTmpSet scope(0, 1e-6);
    EXPECT_EQ(QyGeContext::gTol.equalVector(), 1e-11);
    EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-6);
    QyGeContext::gTol.setEqualVector(3);  // not saved by the scope, so not restored
  }
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-11);
  EXPECT_EQ(QyGeContext::gTol.equalVector(), 3.0);
}

TEST_F(DefaultTolerance, NestedScopesRestoreInReverseOrder) {
  {
    QyGeTolTmpSet outer(1e-3, 1e-4);
    {
      QyGeTolTmpSet inner(1e-5, 1e-6);
      EXPECT_EQ(QyGeContext::gTol.equalVector(), 1e-5);
    }
    EXPECT_EQ(QyGeContext::gTol.equalVector(), 1e-3);
    EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-4);
  }
  EXPECT_EQ(QyGeContext::gTol.equalVector(), 1e-11);
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-11);
}

TEST_F(DefaultTolerance, CopiesRestoreAgainAndArraysDoNothing) {
  {
    QyGeTolTmpSet a(0.1, 0.1);
    {
      QyGeTolTmpSet copy(a);
      QyGeContext::gTol = QyGeTol(7.0);
    }
    EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-11);  // the copy restored the saved value
    QyGeContext::gTol = QyGeTol(8.0);
  }
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-11);
  {
    QyGeTolTmpSet none[3];
    QyGeContext::gTol = QyGeTol(4.0);
  }
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 4.0);
}

TEST_F(DefaultTolerance, NonPositiveDefaultIsNotRestored) {
  QyGeContext::gTol.setEqualPoint(0);
  { QyGeTolTmpSet scope(0, 1e-6); }
  EXPECT_EQ(QyGeContext::gTol.equalPoint(), 1e-6);
}
#endif

TEST_F(DefaultTolerance, IntervalTakesTheDefaultPointTolerance) {
  QyGeContext::gTol.setEqualPoint(0.125);
  QyGeInterval i;
  EXPECT_EQ(i.m_tol, 0.125);
  i.set(2, 5);
  EXPECT_EQ(i.lowerBound(), 2.0);
  EXPECT_EQ(i.upperBound(), 5.0);
  EXPECT_FALSE(i.m_first);
  EXPECT_FALSE(i.m_second);
  QyGeInterval j;
  j = i;
  EXPECT_EQ(j.upperBound(), 5.0);
}

TEST_F(DefaultTolerance, PointsAndVectorsCompareAsTheTableSays) {
  // Points: distance with a 1e-10 floor; vectors: squared length of the difference.
  EXPECT_TRUE(QyGePoint2d(0, 0).isEqualTo(QyGePoint2d(5e-11, 0), QyGeTol(0.0)));
  EXPECT_TRUE(QyGeVector2d(0, 0) == QyGeVector2d(1e-6, 0));
  EXPECT_FALSE(QyGePoint2d(0, 0) == QyGePoint2d(1e-6, 0));
  EXPECT_TRUE(QyGePoint2d(0, 0) != QyGePoint2d(1e-6, 0));
  QyGeContext::gTol.setEqualPoint(2e-6);
  EXPECT_TRUE(QyGePoint2d(0, 0) == QyGePoint2d(1e-6, 0));  // == reads the default when called
}

#ifndef KV_SERVER_FAMILY
// The server family's interval offers no periodic test (BoundsAndFrozenTolerance).
TEST_F(DefaultTolerance, IntervalPeriodicMembership) {
  QyGeInterval i;
  i.set(1, 2);
  double v = 1.5 + 4 * 6.25;
  EXPECT_TRUE(i.isPeriodicallyOn(6.25, v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  double w = 3.0;
  EXPECT_FALSE(i.isPeriodicallyOn(6.25, w));
  EXPECT_EQ(w, 3.0);  // untouched when not on the interval
  double x = 1.25;
  EXPECT_TRUE(i.isPeriodicallyOn(0, x));
}
#endif

TEST(QyGeTol, EqualityOfPointsAndVectorsUsesTheFloor) {
  EXPECT_TRUE(QyGePoint2d(0, 0) == QyGePoint2d(5e-11, 0));
  EXPECT_FALSE(QyGePoint2d(0, 0) == QyGePoint2d(5e-6, 0));
  // Vectors compare by the squared length of their difference.
  EXPECT_TRUE(QyGeVector2d(0, 0) == QyGeVector2d(5e-6, 0));
  EXPECT_TRUE(QyGePoint3d(0, 0, 0).isEqualTo(QyGePoint3d(0, 0, 5e-11), QyGeTol(0.0)));
  const QyGeTol tol;
  EXPECT_EQ(tol.equalVector(), 1e-11);
  EXPECT_EQ(tol.equalPoint(), 1e-11);
#ifdef KV_SERVER_FAMILY
  EXPECT_EQ(tol.equalVectorF(), 1e-11f);  // the kernel's float comparisons
#endif
  EXPECT_EQ(QyGeTol(0.5).equalPoint(), 0.5);
}

TEST(QyGeInterval, BoundsAndFrozenTolerance) {
  const QyGeTol saved = QyGeContext::gTol;
  QyGeInterval i;
  EXPECT_EQ(i.lowerBound(), 0);
  EXPECT_EQ(i.upperBound(), 0);
  i.set(2, 5);
  EXPECT_EQ(i.lowerBound(), 2);
  EXPECT_EQ(i.upperBound(), 5);
  double v = 7;
  EXPECT_FALSE(i.isPeriodicallyOn(10, v));
  EXPECT_EQ(v, 7);
  QyGeContext::gTol = saved;
}

TEST(QyGeKnotVector, GrowsByTheArrayRuleAndCopiesDeeply) {
  QyGeKnotVector k;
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
  assigned = assigned;
  EXPECT_EQ(assigned.length(), 9);
  QyArray<double> raw;
  raw.append(1).append(2);
  EXPECT_EQ(QyGeKnotVector(raw, 1e-6).length(), 2);
}
