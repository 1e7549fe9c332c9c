/*
 * Checks the plane geometry helpers: clipping segments and polygons to a rectangle, hit tests
 * against a line and an outline, and bounds of four points. Clip and RegionClip report whether
 * anything is visible and leave their data alone when nothing is. RegionClip changes its region in
 * place, while ClipPolygonToRect writes to a separate output that may also be the input. The cases
 * sit mostly on borders and corners, where the rules differ between functions: a segment on a
 * border is visible, a region that only touches one is not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kernel/space/KvClip.h"

namespace {

using Points = std::vector<QyGePoint2d>;

void ExpectPoints(const Points& actual, const Points& expected) {
  // The loop reads actual by expected's indices, so a size mismatch must stop here. The assertion
  // leaves this helper only; the calling case goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "point " << i;
    EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << "point " << i;
  }
}

}  // namespace

TEST(SegmentClip, KeepsThePartInsideTheRectangle) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool visible;
    // Looked at only when visible is true, so the rejected cases hold zeros here.
    double ex1, ey1, ex2, ey2;
  };
  // Touching one corner is enough to be visible, and gives a segment of zero length: from (-5, 5)
  // to (5, 15) the line y = x + 10 meets the rectangle only at (0, 10). The corner that is missed
  // lies on y = x - 11, which reaches y = 0 at x = 11, past the right side.
  const Case cases[] = {
      {"inside", 2, 3, 8, 7, true, 2, 3, 8, 7},
      {"on the bottom border", 0, 0, 10, 0, true, 0, 0, 10, 0},
      {"on the left border", 0, 2, 0, 9, true, 0, 2, 0, 9},
      {"out on the right", 5, 5, 15, 5, true, 5, 5, 10, 5},
      {"out below", 4, 5, 4, -5, true, 4, 5, 4, 0},
      {"across both sides", -10, 5, 20, 5, true, 0, 5, 10, 5},
      {"through a corner region", -5, 5, 5, 15, true, 0, 10, 0, 10},
      {"diagonal across", -5, -5, 15, 15, true, 0, 0, 10, 10},
      {"cuts the corner", 8, -2, 12, 2, true, 10, 0, 10, 0},
      {"misses the corner", 9, -2, 13, 2, false, 0, 0, 0, 0},
      {"both left", -5, 1, -1, 9, false, 0, 0, 0, 0},
      {"both above", 1, 11, 9, 20, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A value that no expected point has, so an output the call did not write shows up.
    double x1 = -99, y1 = -99, x2 = -99, y2 = -99;
    const bool visible = KvT::Clip(0, 0, 10, 10, c.x1, c.y1, c.x2, c.y2, x1, y1, x2, y2);
    EXPECT_EQ(visible, c.visible) << c.name;
    if (c.visible) {
      EXPECT_DOUBLE_EQ(x1, c.ex1) << c.name;
      EXPECT_DOUBLE_EQ(y1, c.ey1) << c.name;
      EXPECT_DOUBLE_EQ(x2, c.ex2) << c.name;
      EXPECT_DOUBLE_EQ(y2, c.ey2) << c.name;
    } else {
      // A rejected segment leaves the outputs as they were.
      EXPECT_EQ(x1, -99) << c.name;
      EXPECT_EQ(y2, -99) << c.name;
    }
  }
}

TEST(RegionClip, CutsARegionToTheRectangleSideBySide) {
  // The square surrounds the rectangle, so the result is the rectangle itself, but starting at its
  // upper left corner.
  Points square{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
  ASSERT_TRUE(KvT::RegionClip(square, 0, 0, 10, 10));
  ExpectPoints(square, {{0, 10}, {0, 0}, {10, 0}, {10, 10}});

  Points inside{{1, 1}, {9, 2}, {5, 8}};
  ASSERT_TRUE(KvT::RegionClip(inside, 0, 0, 10, 10));
  ExpectPoints(inside, {{1, 1}, {9, 2}, {5, 8}});

  // Only the right side cuts here: both points at x = 15 move to x = 10 and the order is kept.
  Points half{{5, 2}, {15, 2}, {15, 8}, {5, 8}};
  ASSERT_TRUE(KvT::RegionClip(half, 0, 0, 10, 10));
  ExpectPoints(half, {{5, 2}, {10, 2}, {10, 8}, {5, 8}});
}

TEST(RegionClip, NothingVisibleKeepsTheInput) {
  // Touches the rectangle only along its bottom border: border points count as outside.
  Points touching{{2, 0}, {8, 0}, {5, -4}};
  // The region is both input and output, so the comparison needs a copy taken before the call.
  const Points before = touching;
  EXPECT_FALSE(KvT::RegionClip(touching, 0, 0, 10, 10));
  ExpectPoints(touching, before);

  Points outside{{20, 20}, {30, 20}, {25, 30}};
  EXPECT_FALSE(KvT::RegionClip(outside, 0, 0, 10, 10));
  EXPECT_EQ(outside.size(), 3u);

  // Two points bound no area, so this fails although the segment between them crosses the
  // rectangle.
  Points two{{-5, 5}, {15, 5}};
  EXPECT_FALSE(KvT::RegionClip(two, 0, 0, 10, 10));
  EXPECT_EQ(two.size(), 2u);
}

TEST(RegionClip, ClipperLeavesTheOutputAloneForShortInput) {
  // A marker point that shows whether the output was cleared or written.
  Points output{{7, 7}};
  KvT::ClipPolygonToRect(0, 0, 10, 10, Points{{1, 1}, {2, 2}}, output);
  ExpectPoints(output, {{7, 7}});
  // The same vector may be input and output.
  Points region{{-2, 5}, {5, -2}, {12, 5}, {5, 12}};
  // Works only if the clipper does not empty its output before it has read its input. The diamond
  // loses its four tips, and two points replace each: (-2, 5) becomes (0, 3) and (0, 7), hence 8.
  KvT::ClipPolygonToRect(0, 0, 10, 10, region, region);
  EXPECT_EQ(region.size(), 8u);
  for (const QyGePoint2d& p : region) {
    EXPECT_GE(p.x, 0.0);
    EXPECT_LE(p.x, 10.0);
    EXPECT_GE(p.y, 0.0);
    EXPECT_LE(p.y, 10.0);
  }
}

TEST(PointOnLine, ToleranceBoxAndSmallestHeight) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, px, py, tol;
    bool on;
  };
  // A point must lie in the segment's box grown by the tolerance and also close to the line. (4,
  // 5) is in the box but about 0.71 from the diagonal, beyond 0.5; (4, 4.5) is about 0.35 away. A
  // zero-length segment has no direction, and nearness to its point decides. Limits are inclusive,
  // as the end point passes with tolerance 0.
  const Case cases[] = {
      {"middle", 0, 0, 10, 0, 5, 0, 1e-6, true},
      {"just off within tolerance", 0, 0, 10, 0, 5, 0.05, 0.1, true},
      {"off beyond tolerance", 0, 0, 10, 0, 5, 0.2, 0.1, false},
      {"past the end within the box", 0, 0, 10, 0, 10.05, 0, 0.1, true},
      {"past the end beyond the box", 0, 0, 10, 0, 10.5, 0, 0.1, false},
      {"reversed segment", 10, 10, 0, 0, 4, 4, 1e-9, true},
      {"diagonal miss", 0, 0, 10, 10, 4, 5, 0.5, false},
      {"diagonal near", 0, 0, 10, 10, 4, 4.5, 0.5, true},
      {"end point", 0, 0, 10, 10, 10, 10, 0, true},
      {"zero-length segment on the point", 3, 3, 3, 3, 3, 3, 0, true},
      {"zero-length segment near the point", 3, 3, 3, 3, 3.05, 3, 0.1, true},
      {"zero-length segment away", 3, 3, 3, 3, 3.5, 3, 0.1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvT::PointOnLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.tol), c.on) << c.name;
}

TEST(PointInPolyline, EvenOddWithHalfOpenEdges) {
  // Half-open edges keep a border shared by two stacked outlines from counting for both: y = 0 is
  // inside here, y = 10 is not.
  const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(KvT::PointInPolyline(square, 5, 5));
  EXPECT_FALSE(KvT::PointInPolyline(square, 15, 5));
  EXPECT_FALSE(KvT::PointInPolyline(square, -1, 5));
  // An edge counts for the y of its lower end, not for that of its upper end.
  EXPECT_TRUE(KvT::PointInPolyline(square, 5, 0));
  EXPECT_FALSE(KvT::PointInPolyline(square, 5, 10));

  // A notch: even-odd parity over a concave outline.
  const Points notch{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};
  EXPECT_TRUE(KvT::PointInPolyline(notch, 2, 8));
  EXPECT_FALSE(KvT::PointInPolyline(notch, 5, 8));
  EXPECT_TRUE(KvT::PointInPolyline(notch, 5, 2));

  // Two points enclose nothing, even for a point on the segment between them.
  EXPECT_FALSE(KvT::PointInPolyline(Points{{0, 0}, {10, 10}}, 5, 5));
}

TEST(OrthoBound, SmallestAndLargestOfFourPoints) {
  QyGePoint2d min2, max2;
  // The bounds are found per axis, so they need not be one of the points: the smallest x comes
  // from the second point and the smallest y from the first.
  KvT::GetOrthoBound(QyGePoint2d(3, -1), QyGePoint2d(-2, 4), QyGePoint2d(7, 0), QyGePoint2d(1, 9),
                     min2, max2);
  EXPECT_EQ(min2.x, -2);
  EXPECT_EQ(min2.y, -1);
  EXPECT_EQ(max2.x, 7);
  EXPECT_EQ(max2.y, 9);

  // The 3D form works on x and y only. The z values set here survive although the points reach
  // from -100 to 100, so a caller must give z itself.
  QyGePoint3d min3(0, 0, 5), max3(0, 0, 6);
  KvT::GetOrthoBound(QyGePoint3d(3, -1, 100), QyGePoint3d(-2, 4, -100), QyGePoint3d(7, 0, 0),
                     QyGePoint3d(1, 9, 1), min3, max3);
  EXPECT_EQ(min3.x, -2);
  EXPECT_EQ(max3.y, 9);
  EXPECT_EQ(min3.z, 5);
  EXPECT_EQ(max3.z, 6);
}
