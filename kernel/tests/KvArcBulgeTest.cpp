/*
 * Checks the conversion between arcs and bulges, where a bulge is the tangent of a quarter of the
 * arc's angle, positive when counter-clockwise. One function finds the bulge from three points,
 * the other goes back from end points and bulge to the arc's middle point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/builder/KvArcBulge.h"

TEST(ArcBulge, ThreePointsGiveTheBulgeOfTheirArc) {
  struct Case {
    const char* name;
    QyGePoint2d start, onArc, end;
    double bulge;
  };
  // Both coordinates of the point at 45 degrees on the unit circle, the middle of the quarter arc
  // from (1, 0) to (0, 1).
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      // A counter-clockwise half circle has bulge 1, a clockwise one -1.
      {"upper half, clockwise", {-1, 0}, {0, 1}, {1, 0}, -1.0},
      {"lower half, counter-clockwise", {-1, 0}, {0, -1}, {1, 0}, 1.0},
      {"quarter, counter-clockwise", {1, 0}, {r, r}, {0, 1}, std::tan(std::numbers::pi / 8)},
      {"three quarters, counter-clockwise",
       {1, 0},
       {-1, 0},
       {0, -1},
       std::tan(3 * std::numbers::pi / 8)},
  };
  for (const Case& c : cases) {
    double bulge = 99.0;
    EXPECT_TRUE(KvT::GetArcBulge(c.start, c.onArc, c.end, bulge)) << c.name;
    EXPECT_NEAR(bulge, c.bulge, 1e-9) << c.name;
  }
}

// Covers a repeated first point, equal end points and three points in line. On failure the bulge
// is overwritten with 0, so a caller gets a straight segment and not the old 5.
TEST(ArcBulge, PointsThatMakeNoArcGiveNoBulge) {
  double bulge = 5.0;
  EXPECT_FALSE(KvT::GetArcBulge(QyGePoint2d(1, 1), QyGePoint2d(1, 1), QyGePoint2d(3, 0), bulge));
  EXPECT_EQ(bulge, 0.0);
  bulge = 5.0;
  EXPECT_FALSE(KvT::GetArcBulge(QyGePoint2d(1, 1), QyGePoint2d(3, 0), QyGePoint2d(1, 1), bulge));
  EXPECT_EQ(bulge, 0.0);
  bulge = 5.0;
  EXPECT_FALSE(KvT::GetArcBulge(QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGePoint2d(2, 2), bulge));
  EXPECT_EQ(bulge, 0.0);
}

// The middle lies off the chord's centre by bulge times half the chord, to the right of start to
// end for a positive bulge. From (-1, 0) to (1, 0) with bulge 1 that is 1 * 1 downwards, giving
// (0, -1).
TEST(ArcBulge, MiddleOfAnArcSegment) {
  struct Case {
    const char* name;
    QyGePoint2d start, end;
    double bulge;
    QyGePoint2d middle;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"half circle counter-clockwise", {-1, 0}, {1, 0}, 1.0, {0, -1}},
      {"half circle clockwise", {-1, 0}, {1, 0}, -1.0, {0, 1}},
      {"quarter", {1, 0}, {0, 1}, std::tan(std::numbers::pi / 8), {r, r}},
  };
  for (const Case& c : cases) {
    QyGePoint2d middle;
    EXPECT_TRUE(KvT::GetAtArcCenPt(c.start, c.end, c.bulge, middle)) << c.name;
    EXPECT_NEAR(middle.x, c.middle.x, 1e-9) << c.name;
    EXPECT_NEAR(middle.y, c.middle.y, 1e-9) << c.name;
  }
}
