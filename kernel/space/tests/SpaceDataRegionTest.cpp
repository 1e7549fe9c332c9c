// Region tests and clipping against the logic space.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/space/KvSpaceGeometry.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

// Checks the geometry that clips and compares lines, rectangles, boxes and polygons against the
// logic space, a square from 0 to 2^30 on each axis. The line tests use a small 100 by 100
// rectangle first and then the whole space; later tests cover corner ordering, overlap and
// containment, clip codes, segments in a box and polygon clipping. Two rules recur: a shared
// border is not an overlap but does count as contained, and a rejected line yields kInvalid
// coordinates. Every test builds its own inputs, so their order does not matter.
constexpr unsigned kInvalid = SpaceData::c_uiInvalid;
// 2^30, which double and unsigned both hold exactly, so the tests can compare against it with
// plain equality.
constexpr double kSpace = 1073741824.0;

struct ClipCase {
  const char* name;
  double x1, y1, x2, y2;
  bool visible;
  unsigned ox1, oy1, ox2, oy2;
  // Codes of the ends as given, before clipping, so a visible line can still have nonzero ones.
  // The bits add up: 1 left, 2 right, 4 below, 8 above; (-10, -10) gives 1 + 4 = 5.
  unsigned char code1, code2;
};

TEST(SpaceDataRegion, LineClipToARectangleFromTheOrigin) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ClipCase cases[] = {
      {"on the left border", 0, 10, 0, 50, true, 0, 10, 0, 50, 0, 0},
      {"enters from the left", -10, 5, 10, 5, true, 0, 5, 10, 5, 1, 0},
      {"leaves on the right", 50, 50, 150, 50, true, 50, 50, 100, 50, 0, 2},
      {"through two corners", -10, -10, 110, 110, true, 0, 0, 100, 100, 5, 10},
      {"from above", 30, 200, 30, 40, true, 30, 100, 30, 40, 8, 0},
      {"wholly left", -20, 5, -10, 50, false, kInvalid, kInvalid, kInvalid, kInvalid, 1, 1},
      {"misses a corner", -10, 90, 20, 130, false, kInvalid, kInvalid, kInvalid, kInvalid, 1, 8},
      {"not a number", nan, 5, 10, 5, false, kInvalid, kInvalid, kInvalid, kInvalid, 0, 0},
  };
  const TestSpaceData space;
  for (const ClipCase& c : cases) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    // Filler that no case expects, so an output the call forgets to write fails the comparison,
    // also for rejected lines.
    unsigned o[4] = {7, 7, 7, 7};
    unsigned char code1 = 99, code2 = 99;
    EXPECT_EQ(space.LineClip(x1, y1, x2, y2, 100u, 100u, o[0], o[1], o[2], o[3], code1, code2),
              c.visible)
        << c.name;
    EXPECT_EQ((std::vector<unsigned>(o, o + 4)),
              (std::vector<unsigned>{c.ox1, c.oy1, c.ox2, c.oy2}))
        << c.name;
    EXPECT_EQ(code1, c.code1) << c.name;
    EXPECT_EQ(code2, c.code2) << c.name;

    double d[4];
    // Fresh copies, because LineClip has already moved x1 to y2 to the clipped ends.
    double a1 = c.x1, b1 = c.y1, a2 = c.x2, b2 = c.y2;
    EXPECT_EQ(
        space.LineClipDouble(a1, b1, a2, b2, 100u, 100u, d[0], d[1], d[2], d[3], code1, code2),
        c.visible)
        << c.name;
    if (c.visible) {
      EXPECT_EQ(d[0], double(c.ox1)) << c.name;
      EXPECT_EQ(d[3], double(c.oy2)) << c.name;
      EXPECT_EQ(a1, d[0]) << "clipped in place: " << c.name;
    } else {
      EXPECT_EQ(d[0], double(kInvalid)) << c.name;
    }
  }
}

// Ends so far out that the border crossing overflows in doubles (a line to y = 1.7e243): the
// crossing came out as not a number after the ends had passed the finite check, and was
// converted to an unsigned cell coordinate. A clipped line now lies in the space or is
// rejected.
TEST(SpaceDataRegion, LinesWithFarEndsClipIntoTheSpaceOrAreRejected) {
  // Some differences overflow before any crossing is computed: 1.7e308 - (-1.7e308) is infinite in
  // a double.
  const double far[][4] = {
      {-1e308, -1e308, 1e308, 1e308}, {-1e70, -1.7e243, 1e70, 1.7e243},
      {50, 50, 1e308, 1.7e243},       {-1.7e308, 50, 1.7e308, 60},
      {50, -1.7e308, 60, 1.7e308},    {1e308, -1e308, -1e308, 1e308},
  };
  const TestSpaceData space;
  for (const auto& line : far) {
    SCOPED_TRACE(::testing::Message()
                 << line[0] << " " << line[1] << " " << line[2] << " " << line[3]);
    double x1 = line[0], y1 = line[1], x2 = line[2], y2 = line[3];
    unsigned o[4] = {7, 7, 7, 7};
    unsigned char code1 = 0, code2 = 0;
    // Either answer is accepted, but it must be consistent: a clipped line has its ends in 0..100
    // in both the doubles and the cells, and a rejected one has kInvalid in all four cells.
    if (space.LineClip(x1, y1, x2, y2, 100u, 100u, o[0], o[1], o[2], o[3], code1, code2)) {
      for (double v : {x1, y1, x2, y2}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
      }
      for (unsigned v : o) EXPECT_LE(v, 100u);
    } else {
      for (unsigned v : o) EXPECT_EQ(v, kInvalid);
    }
  }
  // Through the middle, from corner to corner of the doubles: the wider arithmetic finds the
  // crossings.
  double x1 = -1e308, y1 = -1e308, x2 = 1e308, y2 = 1e308;
  unsigned o[4];
  unsigned char code1 = 0, code2 = 0;
  ASSERT_TRUE(space.LineClip(x1, y1, x2, y2, 100u, 100u, o[0], o[1], o[2], o[3], code1, code2));
  EXPECT_EQ((std::vector<unsigned>(o, o + 4)), (std::vector<unsigned>{0, 0, 100, 100}));
}

TEST(SpaceDataRegion, PublicLineClipUsesTheWholeSpace) {
  const TestSpaceData space;
  // Starts one space width left of the origin and rises by half the space per width, so it meets x
  // = 0 at y = 2^29, which is kSpace / 2.
  double x1 = -kSpace, y1 = 0, x2 = kSpace, y2 = kSpace;
  unsigned o[4];
  unsigned char c1, c2;
  ASSERT_TRUE(space.LineClip(x1, y1, x2, y2, o[0], o[1], o[2], o[3], c1, c2));
  EXPECT_EQ(o[0], 0u);
  EXPECT_EQ(o[1], unsigned(kSpace / 2));
  // The upper border itself is a valid coordinate, so results run from 0 to 2^30 inclusive.
  EXPECT_EQ(o[2], unsigned(kSpace));
  EXPECT_EQ(x1, 0.0);  // changed in place

  // A named variable for x1, so that the check after the call can show it was left alone while the
  // outputs match the clip above.
  double keep = -kSpace;
  ASSERT_TRUE(space.LineClipNoModifyParam(keep, 0, kSpace, kSpace, o[0], o[1], o[2], o[3], c1, c2));
  EXPECT_EQ(keep, -kSpace);
  EXPECT_EQ(o[1], unsigned(kSpace / 2));
}

TEST(SpaceDataRegion, CornersAreOrderedIntoABoxAndADirection) {
  // y falls from 10 to 0 while x grows from 0 to 10. The box alone loses that, so the flag has to
  // record which diagonal the line was.
  double x1 = 10, y1 = 0, x2 = 0, y2 = 10;
  bool descending = false;
  TestSpaceData::ProcRegionCoord(x1, y1, x2, y2, descending);
  EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{0, 0, 10, 10}));
  EXPECT_TRUE(descending);

  // The flag still holds true from the call before, so this shows it is written for corners that
  // are already in order.
  unsigned u1 = 0, v1 = 0, u2 = 10, v2 = 10;
  TestSpaceData::ProcRegionCoord(u1, v1, u2, v2, descending);
  EXPECT_FALSE(descending);

  u1 = 10, v1 = 20, u2 = 0, v2 = 5;  // exchanged corners, then ascending
  TestSpaceData::ProcRegionCoord(u1, v1, u2, v2, descending);
  EXPECT_EQ((std::vector<unsigned>{u1, v1, u2, v2}), (std::vector<unsigned>{0, 5, 10, 20}));
  EXPECT_FALSE(descending);

  // Here the arguments are two points in space and each axis is ordered by itself: x 5, 2 becomes
  // 2, 5; y 1, 0 becomes 0, 1; z 9, 3 becomes 3, 9.
  double a = 5, b = 1, c = 9, d = 2, e = 0, f = 3;
  TestSpaceData::ProcRegionCoord(a, b, c, d, e, f);
  EXPECT_EQ((std::vector<double>{a, b, c, d, e, f}), (std::vector<double>{2, 0, 3, 5, 1, 9}));
}

TEST(SpaceDataRegion, RectanglesAgainstTheSpace) {
  const TestSpaceData space;
  // Ending exactly at x = 0 touches the space only: outside, and no overlap.
  EXPECT_TRUE(space.RectIswithoutSpace(-10, 5, 0, 10));
  EXPECT_FALSE(space.RectIsCrossOrWithinSpace(-10, 5, 0, 10));
  EXPECT_TRUE(space.RectIswithoutSpace(kSpace, 5, kSpace + 1, 10));
  // The form with depth: x and y lie inside, but z runs from -2 to 0 and so touches the space only
  // at its border.
  EXPECT_TRUE(space.RectIswithoutSpace(1, 1, -2, 2, 2, 0));
  EXPECT_FALSE(space.RectIswithoutSpace(1, 1, 1, 2, 2, 2));

  // Containment includes the borders, so the space lies within itself.
  EXPECT_TRUE(space.RectIswithinSpace(0, 0, kSpace, kSpace));
  EXPECT_FALSE(space.RectIswithinSpace(-1, 0, 5, 5));
  // Crossing means partly in and partly out; the two checks below give false for a rectangle
  // wholly inside and one wholly outside.
  EXPECT_TRUE(space.RectIsCrossSpace(-1, 0, 5, 5));
  EXPECT_FALSE(space.RectIsCrossSpace(1, 1, 5, 5));
  EXPECT_FALSE(space.RectIsCrossSpace(-9, 0, -1, 5));
  // The Ex form takes the corners in either order, whereas the plain form gives false for the same
  // reversed rectangle.
  EXPECT_TRUE(space.RectIsCrossOrWithinSpaceEx(5, 5, -1, -1));
  EXPECT_FALSE(space.RectIsCrossOrWithinSpace(5, 5, -1, -1));

  // The overlap is half a unit on each axis, x 19.5 to 20 and y 10 to 10.5, so the fractions must
  // not be rounded away before comparing.
  EXPECT_TRUE(SpaceData::RectIsCrossOrWithinSpace(10u, 10u, 20u, 20u, 19.5, 0, 30, 10.5));
  EXPECT_FALSE(SpaceData::RectIsCrossOrWithinSpace(10u, 10u, 20u, 20u, 20, 0, 30, 15));

  // Distinct values show that a failed intersection leaves the outputs untouched, unlike LineClip,
  // which fills them with kInvalid.
  unsigned o[4] = {1, 2, 3, 4};
  EXPECT_FALSE(space.RectIntersectSpace(-9, -9, 0, 5, o[0], o[1], o[2], o[3]));
  EXPECT_EQ((std::vector<unsigned>(o, o + 4)), (std::vector<unsigned>{1, 2, 3, 4}));
  // The corners come reversed and with fractions: x is ordered and cut to 0..2^30, and y 20.7,
  // 10.2 becomes 10, 20 with the fractions dropped.
  ASSERT_TRUE(space.RectIntersectSpace(kSpace + 5, 20.7, -5, 10.2, o[0], o[1], o[2], o[3]));
  EXPECT_EQ((std::vector<unsigned>(o, o + 4)),
            (std::vector<unsigned>{0, 10, unsigned(kSpace), 20}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(space.RectIntersectSpace(nan, 0, 5, 5, o[0], o[1], o[2], o[3]));
}

TEST(SpaceDataRegion, BoxesAgainstEachOther) {
  EXPECT_TRUE(TestSpaceData::RegionIsCross(0u, 0u, 10u, 10u, 5u, 5u, 15u, 15u));
  EXPECT_FALSE(TestSpaceData::RegionIsCross(0u, 0u, 10u, 10u, 10u, 0u, 15u, 10u));  // touch
  EXPECT_TRUE(TestSpaceData::RegionIsNoCross(0u, 0u, 10u, 10u, 10.0, 0.0, 15.0, 10.0));
  EXPECT_TRUE(TestSpaceData::RegionIsCross(9.5, 9.5, 20.0, 20.0, 0u, 0u, 10u, 10u));
  // The boxes share only the plane z = 10, so they do not cross; the next check starts the second
  // box at 9.9 and they do.
  EXPECT_FALSE(TestSpaceData::RegionIsCross(0u, 0u, 0u, 10u, 10u, 10u, 5u, 5u, 10u, 9u, 9u, 20u));
  EXPECT_TRUE(
      TestSpaceData::RegionIsCross(0u, 0u, 0u, 10u, 10u, 10u, 5.0, 5.0, 9.9, 9.0, 9.0, 20.0));
  EXPECT_TRUE(TestSpaceData::RegionIsNoCross(0u, 0u, 0u, 10u, 10u, 10u, 5u, 5u, 10u, 9u, 9u, 20u));
  EXPECT_TRUE(TestSpaceData::RegionIswithin(2u, 2u, 10u, 10u, 2.0, 2.0, 10.0, 10.0));
  EXPECT_FALSE(TestSpaceData::RegionIswithin(1u, 2u, 10u, 10u, 2.0, 2.0, 10.0, 10.0));
  EXPECT_TRUE(TestSpaceData::PointIswithin(10u, 2u, 2.0, 2.0, 10.0, 10.0));
  EXPECT_FALSE(TestSpaceData::PointIswithin(10.5, 2.0, 2.0, 2.0, 10.0, 10.0));

  unsigned char code = 0;
  TestSpaceData::ClipCode(-1, 200, 100u, 100u, code);
  EXPECT_EQ(code, 9);
  // Replaces the 9 left by the call before rather than adding to it, and points on the border, x =
  // 100 or y = 0, get no bit.
  TestSpaceData::ClipCode(100, 0, 100u, 100u, code);
  EXPECT_EQ(code, 0);
  TestSpaceData::ClipCode(101, -1, 100u, 100u, code);
  EXPECT_EQ(code, 6);
}

TEST(SpaceDataRegion, ParametricClippingOfSegmentsInABox) {
  double o[6];
  // Parallel to the x faces and outside them: nothing.
  EXPECT_FALSE(TestSpaceData::LB(-5, 1, 1, -5, 9, 9, 0, 0, 0, 10, 10, 10, o[0], o[1], o[2], o[3],
                                 o[4], o[5]));
  // Parallel and inside: those faces do not restrict it; the y faces do.
  ASSERT_TRUE(TestSpaceData::LB(5, -10, 2, 5, 20, 2, 0, 0, 0, 10, 10, 10, o[0], o[1], o[2], o[3],
                                o[4], o[5]));
  // The segment runs from y = -10 to 20 and meets the y faces at one and two thirds of its length.
  // Thirds are inexact in doubles, hence the tolerance.
  const double expected[6] = {5, 0, 2, 5, 10, 2};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(o[i], expected[i], 1e-12) << i;
  // Passing by a corner.
  EXPECT_FALSE(TestSpaceData::LB(-5, 8, 0, 8, 21, 0, 0, 0, 0, 10, 10, 10, o[0], o[1], o[2], o[3],
                                 o[4], o[5]));

  // Carried through all the calls below, so their order matters: the 0.5 expected at the end was
  // stored by the second call.
  double t0 = 0, t1 = 1;
  EXPECT_EQ(TestSpaceData::CT(-2, 1, t0, t1), 1);
  EXPECT_EQ(t0, 0.0);
  EXPECT_EQ(TestSpaceData::CT(4, 2, t0, t1), 1);
  EXPECT_EQ(t1, 0.5);
  EXPECT_EQ(TestSpaceData::CT(0, -1, t0, t1), 0);
  EXPECT_EQ(TestSpaceData::CT(1e-11, 0, t0, t1), 1);
  EXPECT_EQ(TestSpaceData::CT(5, 10, t0, t1), 1);  // does not compare t0 with t1
  EXPECT_EQ(t1, 0.5);
}

TEST(SpaceDataRegion, RegionsClipToTheSpace) {
  const TestSpaceData space;
  std::vector<QyGePoint2d> square{
      {-5, -5}, {kSpace + 5, -5}, {kSpace + 5, kSpace + 5}, {-5, kSpace + 5}};
  ASSERT_TRUE(space.RegionClip(square));
  // Compared point by point, so the starting corner matters too: the ring keeps its direction but
  // begins at (0, 2^30), not at the corner that came first in the input.
  const std::vector<QyGePoint2d> expected{{0, kSpace}, {0, 0}, {kSpace, 0}, {kSpace, kSpace}};
  ASSERT_EQ(square.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(square[i].x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(square[i].y, expected[i].y) << i;
  }

  // Two points enclose no area, so they are refused even though the line between them enters the
  // space.
  std::vector<QyGePoint2d> two{{-5, -5}, {5, 5}};
  EXPECT_FALSE(space.RegionClip(two));
  EXPECT_EQ(two.size(), 2u);
  // Wholly at negative coordinates; the failed clip must leave the caller's points as they were.
  std::vector<QyGePoint2d> outside{{-5, -5}, {-1, -5}, {-1, -1}};
  EXPECT_FALSE(space.RegionClip(outside));
  EXPECT_EQ(outside[1].x, -1.0);
}

}  // namespace
