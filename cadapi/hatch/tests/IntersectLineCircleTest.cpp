// A segment against a full circle: crossings, a segment that ends inside, misses and a touch.
#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/hatch/IntersectLineCircle.h"

namespace {

// The array begins with a sentinel at (7,7,7), so each case shows that points are appended after
// what is there and that the answer counts only the new ones.
TEST(IntersectLineCircle, AppendsTheSegmentsPointsOnTheCircle) {
  struct Case {
    const char* name;
    QyGePoint2d start, end;
    int count;
  };
  // With radius 5 about the origin, the line y = 3 crosses at x = -4 and 4, while the segment from
  // the centre to (10,0) leaves only once, at (5,0).
  const Case cases[] = {
      {"across", QyGePoint2d(-10, 3), QyGePoint2d(10, 3), 2},
      {"ends inside", QyGePoint2d(0, 0), QyGePoint2d(10, 0), 1},
      {"short of it", QyGePoint2d(-2, 0), QyGePoint2d(2, 0), 0},
      {"beside it", QyGePoint2d(-10, 6), QyGePoint2d(10, 6), 0},
      {"steep", QyGePoint2d(-1, -9), QyGePoint2d(2, 9), 2},
  };
  const QyGePoint2d centre(0, 0);
  for (const Case& c : cases) {
    QyArray<QyGePoint3d> points;
    points.append(QyGePoint3d(7, 7, 7));
    EXPECT_EQ(IntersectLineCircle(c.start, c.end, centre, 5, points), c.count) << c.name;
    ASSERT_EQ(points.length(), 1 + c.count) << c.name;
    EXPECT_TRUE(points[0].isEqualTo(QyGePoint3d(7, 7, 7)));
    for (int i = 1; i < points.length(); ++i) {
      EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 5, 1e-8) << c.name;
      EXPECT_EQ(points[i].z, 0);
      // On the segment.
      const double cross = (c.end.x - c.start.x) * (points[i].y - c.start.y) -
                           (c.end.y - c.start.y) * (points[i].x - c.start.x);
      EXPECT_NEAR(cross, 0, 1e-7) << c.name;
    }
  }
  QyArray<QyGePoint3d> points;
  IntersectLineCircle(QyGePoint2d(-10, 3), QyGePoint2d(10, 3), QyGePoint2d(1, 1), 5, points);
  ASSERT_EQ(points.length(), 2);
  // The line y = 3 runs 2 above the centre (1,1), so half the chord is the root of 25 - 4, about
  // 4.583.
  const double dx = std::sqrt(25.0 - 4.0);
  EXPECT_NEAR(std::min(points[0].x, points[1].x), 1 - dx, 1e-9);
  EXPECT_NEAR(std::max(points[0].x, points[1].x), 1 + dx, 1e-9);
}

TEST(IntersectLineCircle, ATouchingSegmentMeetsAtTheTouchPoint) {
  QyArray<QyGePoint3d> points;
  const int n =
      IntersectLineCircle(QyGePoint2d(-10, 5), QyGePoint2d(10, 5), QyGePoint2d(0, 0), 5, points);
  // One or two points may come back for a touch. An error of 1e-9 in the distance shifts x by
  // about sqrt(2 * 5 * 1e-9) = 1e-4, hence the wider tolerance in x than in y.
  ASSERT_GE(n, 1);
  for (const QyGePoint3d& p : points) {
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-9);
  }
}

}  // namespace
