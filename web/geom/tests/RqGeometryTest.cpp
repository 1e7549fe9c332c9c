/*
 * Checks the curve's index bounds, the float comparison, the arc helpers and the log. The arc test
 * chains the two helpers the way callers must: the centre, radius, start angle and sweep from
 * CalcuArcParams go unchanged into GetXYPointsSet_Arc, and the samples are compared with literal
 * values. Several outputs start at 9, a value no expected result has, so that an output left alone
 * can be told from one that was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/win/Debug.h"
#include "web/geom/RqGeTypes.h"
#include "web/geom/RqLog.h"
#include "web/geom/RqMathsFuctions.h"

namespace {

TEST(RqGeCurveTest, AddressesOnlyExistingPoints) {
  RqGeCurve curve;
  curve.AddPoint(RqGePoint(1, 2, 3), 0.5f);
  curve.AddPoint(RqGePoint(4, 5, 6), -1.0f);
  ASSERT_EQ(curve.GetPointCount(), 2);

  struct Case {
    int index;
    bool inside;
  };
  // With two points stored, -1 and 2 are the nearest indices outside the range and 0 and 1 are all
  // those inside it.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.index);
    RqGePoint point(9, 9, 9);
    float bulge = 9;
    EXPECT_EQ(curve.GetPointAt(c.index, point), c.inside);
    EXPECT_EQ(curve.GetBulgeAt(c.index, bulge), c.inside);
    if (!c.inside) {
      EXPECT_EQ(point.x, 9);
      EXPECT_EQ(bulge, 9);
    }
    // Setting outside the range must be refused and not append; the count checked after the loop
    // is still 2.
    EXPECT_EQ(curve.SetPointAt(c.index, RqGePoint(7, 7, 7)), c.inside);
    EXPECT_EQ(curve.SetBulgeAt(c.index, 0.25f), c.inside);
  }
  // The loop overwrote index 1, so z is 7 and the bulge 0.25 instead of the 6 and -1 it was added
  // with.
  RqGePoint point;
  float bulge = 0;
  ASSERT_TRUE(curve.GetPointAt(1, point));
  ASSERT_TRUE(curve.GetBulgeAt(1, bulge));
  EXPECT_EQ(point.z, 7);
  EXPECT_EQ(bulge, 0.25f);
  EXPECT_EQ(curve.GetPointCount(), 2);

  curve.RemoveAll();
  EXPECT_EQ(curve.GetPointCount(), 0);
  EXPECT_FALSE(curve.GetPointAt(0, point));
}

TEST(RqMathsFuctionsTest, IsEqualWithinTolerance) {
  EXPECT_TRUE(RqMathsFuctions::IsEqual(0.0005f, 0.0f, 0.001f));
  // The tolerance itself still counts as equal, because the comparison is <= on the absolute
  // difference.
  EXPECT_TRUE(RqMathsFuctions::IsEqual(-0.001f, 0.0f, 0.001f));
  EXPECT_FALSE(RqMathsFuctions::IsEqual(0.5f, 0.0f, 0.001f));
  EXPECT_FALSE(RqMathsFuctions::IsEqual(std::nanf(""), 0.0f, 0.001f));
}

// Every sample lies on the circle, the first at the segment's start and the last at its end,
// and the samples run around the side the bulge's sign names.
TEST(RqMathsFuctionsTest, ArcOfBulgedSegmentRunsFromStartToEnd) {
  struct Case {
    RqGePoint start, end;
    float bulge;
    RqGePoint center;
    float radius;
    float sagittaY;  // y of the middle sample
  };
  const Case cases[] = {
      // A semicircle counter-clockwise from (0,0) to (2,0) passes below the chord.
      {{0, 0, 5}, {2, 0, 5}, 1.0f, {1, 0, 5}, 1.0f, -1.0f},
      // Clockwise, above it.
      {{0, 0, 0}, {2, 0, 0}, -1.0f, {1, 0, 0}, 1.0f, 1.0f},
      // Bulge 0.5: sagitta half of the half chord, centre 0.75 above the chord.
      {{0, 0, 0}, {2, 0, 0}, 0.5f, {1, 0.75f, 0}, 1.25f, -0.5f},
  };
  // For bulge 0.5 on a chord of length 2, the offset is (1 - 0.25) / 2 = 0.375 chord lengths, so
  // the centre is at y = 2 * 0.375 = 0.75; the radius is 2 * 1.25 / 2 = 1.25, and the lowest point
  // is at 0.75 - 1.25 = -0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    RqGePoint center;
    float radius = 0, startAngle = 0, sweep = 0;
    ASSERT_TRUE(RqMathsFuctions::CalcuArcParams(c.start, c.end, c.bulge, center, radius, startAngle,
                                                sweep));
    EXPECT_NEAR(center.x, c.center.x, 1e-6);
    EXPECT_NEAR(center.y, c.center.y, 1e-6);
    EXPECT_EQ(center.z, c.center.z);
    EXPECT_NEAR(radius, c.radius, 1e-6);

    std::vector<RqGePoint> points;
    std::vector<RqGeVector> tangents;
    ASSERT_TRUE(RqMathsFuctions::GetXYPointsSet_Arc(center, radius, startAngle, sweep, 32, points,
                                                    tangents));
    // The sizes are asserted, not just expected, because the lines below index into both vectors.
    ASSERT_EQ(points.size(), 33u);
    ASSERT_EQ(tangents.size(), 33u);
    EXPECT_NEAR(points.front().x, c.start.x, 1e-5);
    EXPECT_NEAR(points.front().y, c.start.y, 1e-5);
    EXPECT_NEAR(points.back().x, c.end.x, 1e-5);
    EXPECT_NEAR(points.back().y, c.end.y, 1e-5);
    // Sample 16 of 0 to 32 is halfway through the sweep, where the arc is farthest from its chord.
    EXPECT_NEAR(points[16].y, c.sagittaY, 1e-5);
    for (const RqGePoint& p : points) {
      EXPECT_NEAR(std::hypot(p.x - center.x, p.y - center.y), radius, 1e-5);
      // The z is copied from the start point and never computed, so exact equality holds.
      EXPECT_EQ(p.z, c.start.z);
    }
    // The first tangent points from the first sample toward the second.
    const float along =
        tangents[0].x * (points[1].x - points[0].x) + tangents[0].y * (points[1].y - points[0].y);
    // A positive dot product means both run the same way; a tangent not turned round for the
    // clockwise case would make it negative.
    EXPECT_GT(along, 0.0f);
  }
}

TEST(RqMathsFuctionsTest, NoArcWithoutBulgeOrSamples) {
  RqGePoint center(9, 9, 9);
  float radius = 9, startAngle = 9, sweep = 9;
  EXPECT_FALSE(RqMathsFuctions::CalcuArcParams({0, 0, 1}, {2, 4, 1}, 0.0f, center, radius,
                                               startAngle, sweep));
  // Without an arc the centre is the chord's midpoint, (0 + 2) / 2 = 1 and (0 + 4) / 2 = 2.
  EXPECT_EQ(center.x, 1);
  EXPECT_EQ(center.y, 2);
  EXPECT_EQ(radius, 0);
  EXPECT_EQ(sweep, 0);
  EXPECT_FALSE(RqMathsFuctions::CalcuArcParams({0, 0, 1}, {2, 4, 1}, INFINITY, center, radius,
                                               startAngle, sweep));

  std::vector<RqGePoint> points;
  std::vector<RqGeVector> tangents;
  EXPECT_FALSE(RqMathsFuctions::GetXYPointsSet_Arc({0, 0, 0}, 1, 0, 1, 0, points, tangents));
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(tangents.empty());
}

TEST(RqLogTest, WritesOneLineToTheDebugOutput) {
  WinDebugCapture capture;
  // The cast gives the argument the 64 bits that %I64X reads.
  rq::Log("open %s: %d layers, handle %I64X", "a.dwg", 3, static_cast<long long>(0x1A2B));
  rq::Log("done\n");
  rq::Log(nullptr);
  const std::vector<std::string> lines = capture.Lines();
  // The null format adds no line, so three calls leave two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "open a.dwg: 3 layers, handle 1A2B\n");
  EXPECT_EQ(lines[1], "done\n");
}

}  // namespace
