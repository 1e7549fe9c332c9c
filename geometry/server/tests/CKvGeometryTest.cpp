// Line intersection under the intersect modes, the point filter and the foot of the
// perpendicular.
#include <gtest/gtest.h>

#include "geometry/server/values/CKvGeometry.h"

namespace {

using P3 = QyGePoint3d;

// Takes the mode as a plain number, so that the tables can also try values such as 7, and passes
// the result point and the flags straight through.
bool Intersect(P3 a, P3 b, P3 c, P3 d, int mode, P3& r, int flags) {
  return CKvGeometry::intersecLineAndLine(a, b, c, d, static_cast<CKvGeometry::Intersect>(mode), r,
                                          flags);
}

TEST(CKvGeometry, CrossingSegments) {
  // The 7 is a marker: the crossing at (1, 1) is written to x and y only.
  P3 r(0, 0, 7);
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(2, 2, 0), P3(0, 2, 0), P3(2, 0, 0), 0, r, 0));
  EXPECT_NEAR(r.x, 1, 1e-12);
  EXPECT_NEAR(r.y, 1, 1e-12);
  EXPECT_EQ(r.z, 7);  // z is kept
}

TEST(CKvGeometry, ModesAndEndFlags) {
  // The first segment lies on the x axis from 0 to 1 and the second crosses that axis at x 2. The
  // meeting point (2, 0) is thus inside the second segment but beyond the end b of the first.
  const P3 a(0, 0, 0), b(1, 0, 0), c(2, -1, 0), d(2, 1, 0);
  struct Case {
    int mode, flags;
    // Only lengthening the first segment past b can succeed: mode 1 does so with flag 2 but not
    // with flag 1, which concerns the end a. Modes 0 and 2 fail even with all four flags set,
    // because neither lengthens the first segment.
    bool expected;
  } cases[] = {
      {0, 15, false}, {1, 2, true}, {1, 1, false}, {3, 15, true}, {2, 15, false}, {7, 15, false},
  };
  for (const Case& k : cases) {
    P3 r;
    EXPECT_EQ(Intersect(a, b, c, d, k.mode, r, k.flags), k.expected) << k.mode << "/" << k.flags;
    if (k.expected) {
      EXPECT_NEAR(r.x, 2, 1e-9);
      EXPECT_NEAR(r.y, 0, 1e-9);
    }
  }
  // Mode 2: on the first segment, beyond the second's end P4.
  P3 r;
  // The lines meet at (2, 0), while the second segment stops at (2, 1). Flag 4 does not open that
  // end, flag 8 does.
  EXPECT_FALSE(Intersect(P3(0, 0, 0), P3(4, 0, 0), P3(2, 3, 0), P3(2, 1, 0), 2, r, 4));
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(4, 0, 0), P3(2, 3, 0), P3(2, 1, 0), 2, r, 8));
  EXPECT_NEAR(r.x, 2, 1e-9);
}

TEST(CKvGeometry, SharedEndPointsAnswerAtOnce) {
  // Apart in space but meeting in the xy plane: found by the segment test, z kept.
  P3 r(0, 0, 9);
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(1, 0, 0), P3(0, 0, 4), P3(0, 5, 0), 0, r, 0));
  EXPECT_NEAR(r.x, 0, 1e-9);
  EXPECT_NEAR(r.y, 0, 1e-9);
  EXPECT_EQ(r.z, 9);
  // Here the ends agree in z too, and the whole point is the answer: the z of 9 left from the call
  // before becomes 0, and the next call gives z 3.
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(1, 0, 0), P3(0, 0, 0), P3(0, 5, 0), 0, r, 0));
  EXPECT_TRUE(r == P3(0, 0, 0));
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(1, 0, 3), P3(7, 7, 0), P3(1, 0, 3), 0, r, 0));
  EXPECT_TRUE(r == P3(1, 0, 3));
}

TEST(CKvGeometry, ParallelAndCollinearLines) {
  // The lines y = 0 and y = 1 never meet, so no mode may find a point, however far the segments
  // are lengthened.
  for (int mode = 0; mode <= 3; ++mode) {
    P3 r;
    EXPECT_FALSE(Intersect(P3(0, 0, 0), P3(1, 0, 0), P3(0, 1, 0), P3(1, 1, 0), mode, r, 15));
  }
  P3 r;
  EXPECT_TRUE(Intersect(P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0), P3(3, 0, 0), 3, r, 15));
  EXPECT_NEAR(r.x, 3, 1e-9);  // the second segment's (lengthened) end
  EXPECT_FALSE(Intersect(P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0), P3(3, 0, 0), 0, r, 15));
}

TEST(CKvGeometry, PlanarFormWritesOnlyOnSuccess) {
  // The start value (9, 9) lies on neither of the first two lines, so finding it unchanged shows
  // that the failed call wrote nothing.
  QyGePoint2d r(9, 9);
  EXPECT_FALSE(CKvGeometry::intersecLineAndLine(QyGePoint2d(0, 0), QyGePoint2d(1, 0),
                                                QyGePoint2d(0, 1), QyGePoint2d(1, 1),
                                                CKvGeometry::kExtendBoth, r, 15));
  EXPECT_TRUE(r == QyGePoint2d(9, 9));
  // The lines y = x and y = 4 - x meet at x = 2, beyond the ends of both segments, so both have to
  // be lengthened.
  EXPECT_TRUE(CKvGeometry::intersecLineAndLine(QyGePoint2d(0, 0), QyGePoint2d(1, 1),
                                               QyGePoint2d(0, 4), QyGePoint2d(1, 3),
                                               CKvGeometry::kExtendBoth, r, 15));
  EXPECT_TRUE(r == QyGePoint2d(2, 2));
}

TEST(CKvGeometry, IsAddIntersectPoint) {
  // Flag 1 admits points before a and flag 2 points beyond b; a point between them needs no flag.
  // The value 12 is 4 + 8, the flags for the second segment's ends, and it admits (5, 0) as well.
  const QyGePoint2d a(0, 0), b(1, 0);
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(a, b, QyGePoint2d(2, 0), 2));
  EXPECT_FALSE(CKvGeometry::IsAddIntersectPoint(a, b, QyGePoint2d(2, 0), 1));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(a, b, QyGePoint2d(-1, 0), 1));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(a, b, QyGePoint2d(0.5, 0), 0));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(a, b, QyGePoint2d(5, 0), 12));
  // The z values 5, -5 and 100 differ widely, yet the point passes, so only x and y count.
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(QyGePoint3d(0, 0, 5), QyGePoint3d(1, 0, -5),
                                               QyGePoint3d(0.5, 0, 100), 0));
}

TEST(CKvGeometry, ClosestPointOnLineAndDistance) {
  double x, y;
  // The foot of (5, 3) is (5, 0), past the end at x 2: the line is treated as endless and the foot
  // is not held to the segment.
  CKvGeometry::ClosestPointOnLine(0, 0, 2, 0, 5, 3, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  // Two equal points give no direction; the answer is then that point itself.
  CKvGeometry::ClosestPointOnLine(1, 1, 1, 1, 5, 3, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(CKvGeometry::distanceTo(0, 0, 3, 4), 5);
}

}  // namespace
