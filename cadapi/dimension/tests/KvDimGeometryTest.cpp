// The dimension builder's numeric helpers on their bounds: tolerances included or not, angles
// reduced into a turn, the main axis on ties, frames there and back, guarded roots and arc
// tangents, and projections onto segments.
#include "cadapi/dimension/KvDimGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// AngleOfTwoPoints works in the xy plane and reports directions from 0 upwards, so straight down
// is 3 pi / 2 and not -pi / 2. Points that coincide within the tolerance, and a null pointer for
// either point, give 0.
TEST(KvDimGeometry, AnglesOfTwoPointsAndTheirEquality) {
  const double o[3] = {0, 0, 0};
  // tiny lies in the direction pi / 4, so the 0 expected for it comes from the coincidence
  // tolerance and not from the arc tangent.
  const double down[3] = {0, -1, 0}, tiny[3] = {1e-12, 1e-12, 0}, bound[3] = {1e-11, 0, 0},
               left[3] = {-1, 0, 7};
  EXPECT_DOUBLE_EQ(KvDim::AngleOfTwoPoints(o, down), 3 * std::numbers::pi / 2);
  EXPECT_EQ(KvDim::AngleOfTwoPoints(o, tiny), 0);
  EXPECT_EQ(KvDim::AngleOfTwoPoints(o, bound), 0);
  EXPECT_EQ(KvDim::AngleOfTwoPoints(nullptr, down), 0);
  EXPECT_EQ(KvDim::AngleOfTwoPoints(o, nullptr), 0);
  // The z of 7 must not matter: the angle is still exactly pi.
  EXPECT_DOUBLE_EQ(KvDim::AngleOfTwoPoints(o, left), std::numbers::pi);

  struct Row {
    double a, b;
    bool equal;
  };
  // Each angle is reduced into a turn first and the results are then compared directly, without
  // wrapping round. So 5 pi and -5 pi both match pi, while 2 pi - 1e-12 and 1e-12 stay almost a
  // whole turn apart and count as different.
  const Row rows[] = {{2 * std::numbers::pi, 0, true},
                      {-2 * std::numbers::pi, 0, false},  // a negative whole turn reduces to 2 pi
                      {-std::numbers::pi / 2, 3 * std::numbers::pi / 2, true},
                      {2 * std::numbers::pi - 1e-12, 1e-12, false},
                      {5 * std::numbers::pi, std::numbers::pi, true},
                      {-5 * std::numbers::pi, std::numbers::pi, true}};
  for (const Row& row : rows)
    EXPECT_EQ(KvDim::IsAngleEqual(row.a, row.b, 1e-10), row.equal) << row.a << " " << row.b;
}

TEST(KvDimGeometry, ValueComparisons) {
  // The tolerance itself still counts as equal. Powers of two are used because 0.5 - 0.25 is then
  // exactly 0.25, with no rounding to blur the bound.
  EXPECT_TRUE(KvDim::IsValueEqual(0.5, 0.25, 0.25));
  EXPECT_FALSE(KvDim::IsValueEqual(0.5, 0.25, 0.125));
  EXPECT_TRUE(KvDim::IsValueEqual(0.25, 0.5, 0.25));
  // Columns are the two values and the expected sign: 0 for equal, -1 for less, 1 for greater. In
  // the first row a purely relative tolerance would shrink to about 1e-23, so the expected 0 needs
  // an absolute allowance near zero.
  const double rows[][3] = {{1e-12, 0, 0}, {1, 1 + 1e-12, 0}, {1, 2, -1}, {-1, -2, 1}, {3, 3, 0}};
  for (const auto& row : rows)
    EXPECT_EQ(KvDim::CompareRelative(row[0], row[1], 1e-11), static_cast<int>(row[2]))
        << row[0] << " " << row[1];
  const double a = 2, b = 2, c = 1;
  EXPECT_TRUE(KvDim::CompareGreaterEqual(&a, &b));
  EXPECT_FALSE(KvDim::CompareGreaterEqual(&c, &a));
}

// The main axis is the one on which the first pair of points differs most. The second pair is on
// the same side when its difference on that axis has the same sign; a product of 0 is not enough.
TEST(KvDimGeometry, SameSideAlongTheMainAxis) {
  const double o[3] = {0, 0, 0};
  // zMain has its largest difference, 3, in z. xMain has 3 in both x and z, which is the tie that
  // x must win.
  const double xy[3] = {1, 1, 0}, zMain[3] = {2, 1, 3}, xMain[3] = {3, 1, 3};
  const double up[3] = {0, 5, 0}, ahead[3] = {0, 0, 5}, along[3] = {5, 0, 0};
  // A tie between x and y picks y.
  EXPECT_TRUE(KvDim::IsSameSideOnMainAxis(o, xy, o, up));
  EXPECT_FALSE(KvDim::IsSameSideOnMainAxis(o, xy, o, along));
  EXPECT_TRUE(KvDim::IsSameSideOnMainAxis(o, zMain, o, ahead));
  // up has no extent in z, the axis chosen by zMain, so the product is 3 * 0 and the answer is
  // false.
  EXPECT_FALSE(KvDim::IsSameSideOnMainAxis(o, zMain, o, up));
  // Equal z does not win over x.
  EXPECT_TRUE(KvDim::IsSameSideOnMainAxis(o, xMain, o, along));
  EXPECT_FALSE(KvDim::IsSameSideOnMainAxis(o, xy, up, up));  // q equal to p3
  EXPECT_FALSE(KvDim::IsSameSideOnMainAxis(o, o, o, up));    // zero vector: y, product 0
}

TEST(KvDimGeometry, PointsDistancesAndFrames) {
  const double base[3] = {1, 2, 5};
  // The angles include a negative one and one beyond a whole turn, because PolarPoint has to
  // accept them unreduced.
  for (double angle : {0.0, 1.0, -2.5, 10.0}) {
    double out[3];
    KvDim::PolarPoint(base, angle, 3, out);
    EXPECT_DOUBLE_EQ(out[0], 1 + 3 * std::cos(angle));
    EXPECT_DOUBLE_EQ(out[1], 2 + 3 * std::sin(angle));
    EXPECT_EQ(out[2], 5);
  }
  const double a[3] = {1, 1, 1}, b[3] = {4, 5, 13};
  // The differences are 3, 4 and 12, so 13 comes out only if z takes part; in the plane alone it
  // would be 5.
  EXPECT_DOUBLE_EQ(KvDim::DistanceOfTwoPoints(a, b), 13);
  EXPECT_EQ(KvDim::DistanceOfTwoPoints(nullptr, b), 0);

  const double origin[3] = {10, -4, 2.5}, world[3] = {3, 7, -1};
  const double s = std::sin(0.7), c = std::cos(0.7);
  // The 99 is a marker that shows whether ToLocalFrame touches z.
  double local[3] = {0, 0, 99};
  // The sine is passed before the cosine, here and in FromLocalFrame; swapping them compiles
  // without complaint.
  KvDim::ToLocalFrame(origin, world, local, s, c);
  EXPECT_EQ(local[2], 99);  // not written
  double back[3];
  KvDim::FromLocalFrame(origin, local, back, s, c);
  EXPECT_NEAR(back[0], world[0], 1e-12);
  EXPECT_NEAR(back[1], world[1], 1e-12);
  // On the way back z is taken from the origin, 2.5, and neither from the local point's 99 nor
  // from the world point's -1.
  EXPECT_EQ(back[2], origin[2]);
}

TEST(KvDimGeometry, GuardedRootsTangentsAndAngles) {
  EXPECT_EQ(KvDim::SafeSqrt(1 - 1e-17), 1);
  // A tiny negative operand, as rounding leaves behind, counts as 0; the root of its magnitude
  // would be about 3e-9. A clearly negative one, such as the -4 below, gives the root of its
  // magnitude.
  EXPECT_EQ(KvDim::SafeSqrt(-1e-17), 0);
  EXPECT_EQ(KvDim::SafeSqrt(-4), 2);
  // Columns are y, x and the expected angle. The rows with a minute x guard the quotient: 1e-10 /
  // 1e-320 would overflow to infinity, yet the answer must be pi / 2. With x negative the quadrant
  // is kept, and y = 0 gives +pi.
  const double rows[][3] = {{0, 0, 0},
                            {1, 0, std::numbers::pi / 2},
                            {0, 1e-301, 0},
                            {-2, 1e-301, -std::numbers::pi / 2},
                            {1e-10, 1e-320, std::numbers::pi / 2},
                            {1, -1, 3 * std::numbers::pi / 4},
                            {-1, -1, -3 * std::numbers::pi / 4},
                            {0, -1, std::numbers::pi},
                            {1, 1, std::numbers::pi / 4}};
  for (const auto& row : rows)
    EXPECT_NEAR(KvDim::SafeAtan2(row[0], row[1]), row[2], 1e-15) << row[0] << " " << row[1];
  // The vertex is the first argument, and the legs have different lengths to show that only their
  // directions count.
  const double v[2] = {0, 0}, x[2] = {2, 0}, y[2] = {0, 3}, back[2] = {-1, 0};
  EXPECT_DOUBLE_EQ(KvDim::AngleAtVertex(v, x, y), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(KvDim::AngleAtVertex(v, x, back), std::numbers::pi);

  // Near zero the comparison must not be purely relative: small and zero differ by 1e-12 and 1e-13
  // in coordinates whose counterpart is 0, and still count as equal.
  const double p[3] = {1, 2, 3}, q[3] = {1 + 1e-12, 2, 3}, zero[3] = {0, 1e-13, 0},
               small[3] = {1e-12, 0, 0};
  EXPECT_TRUE(KvDim::IsEqualPointRelative(p, q, 1e-11));
  EXPECT_FALSE(KvDim::IsEqualPointRelative(p, zero, 1e-11));
  EXPECT_TRUE(KvDim::IsEqualPointRelative(small, zero, 1e-11));
}

TEST(KvDimGeometry, ProjectionOntoSegments) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
  struct Row {
    double p[3];
    // 1 means that the foot lies on the segment, ends included, and 0 that it lies beyond an end.
    // In the second case the foot and distance still belong to the endless line: (12, 1) projects
    // to (12, 0), not to the end at 10.
    short code;
    double distance;
    double foot[3];
  };
  const Row rows[] = {{{5, 3, 0}, 1, 3, {5, 0, 0}},
                      {{10, -4, 0}, 1, 4, {10, 0, 0}},  // end included
                      {{12, 1, 0}, 0, 1, {12, 0, 0}},
                      {{-1, 0, 0}, 0, 0, {-1, 0, 0}}};
  for (const Row& row : rows) {
    double distance = -1, foot[3] = {9, 9, 9};
    EXPECT_EQ(KvDim::ProjectPointToSegment(row.p, a, b, &distance, foot), row.code);
    EXPECT_NEAR(distance, row.distance, 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(foot[i], row.foot[i], 1e-12);
  }
  double distance = -1, foot[3] = {9, 9, 9};
  const double p[3] = {3, 4, 0};
  // A segment without length has no direction, so the distance is measured to its point, 5 from
  // legs 3 and 4, and the code is 255.
  EXPECT_EQ(KvDim::ProjectPointToSegment(p, a, a, &distance, foot), 255);
  EXPECT_DOUBLE_EQ(distance, 5);
  EXPECT_EQ(foot[0], 0);
  // A null point gives 254 and still writes the outputs: the distance left at 5 by the call before
  // must become 0.
  EXPECT_EQ(KvDim::ProjectPointToSegment(nullptr, a, b, &distance, foot), 254);
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(foot[0], 0);
}

}  // namespace

namespace {

TEST(KvDimGeometry, LinesCrossInThePlane) {
  struct Row {
    double a1[3], a2[3], b1[3], b2[3];
    // The result adds 1 when the crossing lies on the first segment and 2 when it lies on the
    // second.
    int result;
    double x, y, z;
  };
  const Row rows[] = {
      // On both segments; z taken along the first line.
      {{0, 0, 0}, {4, 0, 8}, {2, -1, 5}, {2, 1, 5}, 3, 2, 0, 4},
      // Beyond the first segment's end, on the second.
      {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, 2, 2, 0, 0},
      // On the first only.
      {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}, 1, 2, 0, 0},
      // On neither.
      {{0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {5, 2, 0}, 0, 5, 0, 0},
      // Within the slack of the first segment's end.
      {{0, 0, 0}, {1, 0, 0}, {1 + 5e-8, -1, 0}, {1 + 5e-8, 1, 0}, 3, 1 + 5e-8, 0, 0},
  };
  for (const Row& row : rows) {
    double out[3] = {-7, -7, -7};
    EXPECT_EQ(KvDim::IntersectLines2d(row.a1, row.a2, row.b1, row.b2, out), row.result);
    // The crossing is written even when it lies on neither segment, so callers must look at the
    // result before treating it as a real contact.
    EXPECT_NEAR(out[0], row.x, 1e-12);
    EXPECT_NEAR(out[1], row.y, 1e-12);
    EXPECT_NEAR(out[2], row.z, 1e-12);
  }
  // Parallel lines leave the output alone.
  const double a1[3] = {0, 0, 0}, a2[3] = {1, 1, 0}, b1[3] = {0, 1, 0}, b2[3] = {2, 3, 0};
  double out[3] = {-7, -7, -7};
  EXPECT_EQ(KvDim::IntersectLines2d(a1, a2, b1, b2, out), -1);
  EXPECT_EQ(out[0], -7);
}

// The first angle is brought into one turn and the second is raised by whole turns until it is not
// below the first. For 2 and 1 the second becomes 1 + 2 pi, so the sweep from first to second
// never runs backwards.
TEST(KvDimGeometry, AnglePairsRunCounterClockwise) {
  struct Row {
    double first, second, wantFirst, wantSecond;
  };
  // Values that are not finite, and one as large as 1e7, become 0 instead of being reduced. Two
  // equal angles stay equal: the pair 0, 0 is not widened into a full turn.
  const Row rows[] = {
      {1, 2, 1, 2},
      {2, 1, 2, 1 + 2 * std::numbers::pi},
      {-std::numbers::pi / 2, 0, 3 * std::numbers::pi / 2, 2 * std::numbers::pi},
      {2 * std::numbers::pi - 1e-11, 1, 0, 1},  // within the tolerance of a whole turn
      {7 * std::numbers::pi, 0.5, std::numbers::pi, 0.5 + 2 * std::numbers::pi},
      {NAN, 1e7, 0, 0},
      {INFINITY, 3, 0, 3},
  };
  for (const Row& row : rows) {
    // Copies are needed because KvNormalizeAngles changes its arguments in place.
    double a = row.first, b = row.second;
    KvDim::KvNormalizeAngles(a, b);
    EXPECT_NEAR(a, row.wantFirst, 1e-9) << row.first << " " << row.second;
    EXPECT_NEAR(b, row.wantSecond, 1e-9) << row.first << " " << row.second;
  }
}

TEST(KvDimGeometry, SegmentsThroughATextBox) {
  const double centre[3] = {5, 0, 0};
  double p[3], q[3];
  // Through both short sides of a 4 x 2 box: crossings nearer the start first.
  const double s1[3] = {10, 0, 0}, e1[3] = {0, 0, 0};
  // The box spans x from 3 to 7 around the centre at 5. The segment starts at 10, so p is the
  // crossing at 7 and q the one at 3.
  ASSERT_EQ(KvDim::DimTextBoxCrossesLine(4, 2, 0, centre, s1, e1, p, q), 1);
  EXPECT_NEAR(p[0], 7, 1e-12);
  EXPECT_NEAR(q[0], 3, 1e-12);
  // Turned a quarter, the same segment crosses the long sides.
  ASSERT_EQ(KvDim::DimTextBoxCrossesLine(4, 2, std::numbers::pi / 2, centre, s1, e1, p, q), 1);
  EXPECT_NEAR(p[0], 6, 1e-12);
  EXPECT_NEAR(q[0], 4, 1e-12);
  // Ending inside the box: one side only.
  const double e2[3] = {5, 0, 0};
  // The segment enters at 7 and stops at the centre; a single crossing leaves no stretch to cut
  // out, so the result is 0.
  EXPECT_EQ(KvDim::DimTextBoxCrossesLine(4, 2, 0, centre, s1, e2, p, q), 0);
  // Passing above it.
  const double s3[3] = {0, 1.5, 0}, e3[3] = {10, 1.5, 0};
  EXPECT_EQ(KvDim::DimTextBoxCrossesLine(4, 2, 0, centre, s3, e3, p, q), 0);
  // Through the corners of the diagonal: two crossings, not four.
  const double s4[3] = {1, -2, 0}, e4[3] = {9, 2, 0};
  // The segment meets the corners (3, -1) and (7, 1), each shared by two sides, so the same point
  // found twice has to be counted once.
  ASSERT_EQ(KvDim::DimTextBoxCrossesLine(4, 2, 0, centre, s4, e4, p, q), 1);
  EXPECT_NEAR(p[0], 3, 1e-12);
  EXPECT_NEAR(q[0], 7, 1e-12);
  EXPECT_NEAR(q[1], 1, 1e-12);
}

}  // namespace
