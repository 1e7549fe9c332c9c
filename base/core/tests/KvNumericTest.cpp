/*
 * Exercises the numeric helpers on their borders: tolerances, real number classes, angles, arc
 * intersections and rectangles. Results come back through pointers or references, so the tests
 * reuse the same variables from call to call and the order of the steps matters. Exact comparisons
 * are used where a value must be kept or set precisely, near comparisons where trigonometry
 * rounds.
 */
#include "base/core/KvNumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(KvNumeric, TolerantComparisonsAreInclusiveAndRejectNaN) {
  EXPECT_TRUE(KvT::IsZero(1e-10, 1e-10));
  EXPECT_TRUE(KvT::IsZero(-1e-10, 1e-10));
  EXPECT_FALSE(KvT::IsZero(1.0000001e-10, 1e-10));
  EXPECT_FALSE(KvT::IsZero(kNaN, 1e-10));
  // A negative tolerance admits nothing, not even zero itself.
  EXPECT_FALSE(KvT::IsZero(0, -1));
  EXPECT_TRUE(KvT::IsZeroInline(-1e-10, KvBase::kDblEpsilon));
  EXPECT_FALSE(KvT::IsZeroInline(kNaN, KvBase::kDblEpsilon));
  EXPECT_TRUE(KvT::IsEqual(1, 2, 1));
  EXPECT_FALSE(KvT::IsEqual(1, 2.0000001, 1));
  EXPECT_FALSE(KvT::IsEqual(kNaN, kNaN, 1));
  // With a tolerance of 0 a value must still equal itself, which holds only because the border is
  // included.
  for (double a : {0.0, -0.0, 1e300, -1e-300, 3.5, 123456789.125})
    EXPECT_TRUE(KvT::IsEqual(a, a, 0));
}

TEST(KvNumeric, ValidRealsAreZeroAndNormalFiniteValues) {
  // Subnormal values are refused although they are finite; the smallest normal value, checked
  // below, is the first accepted above zero.
  EXPECT_FALSE(KvT::IsValidReal(std::numeric_limits<double>::denorm_min()));
  EXPECT_TRUE(KvT::IsValidReal(-0.0));
  EXPECT_TRUE(KvT::IsValidReal(std::numeric_limits<double>::min()));
  EXPECT_FALSE(KvT::IsValidReal(kNaN));
  EXPECT_FALSE(KvT::IsValidReal(kInf));
  EXPECT_TRUE(KvT::IsNaN(kNaN));
  EXPECT_FALSE(KvT::IsNaN(kInf));
  EXPECT_FALSE(KvT::IsNaN(-kInf));
}

// Compared exactly, since a constant written with too few digits would round to a neighbouring
// double.
TEST(KvNumeric, ConstantsHaveTheirLibraryValues) {
  EXPECT_EQ(KvBase::kPI, 3.141592653589793);
  EXPECT_EQ(KvBase::k2PI, 6.283185307179586);
  EXPECT_EQ(KvBase::kPIDiv2, 1.5707963267948966);
  EXPECT_EQ(KvBase::k270PI, 4.71238898038469);
  EXPECT_EQ(KvBase::kPIDiv180, 0.017453292519943295);
  EXPECT_EQ(KvBase::k180DivPI, 57.29577951308232);
  EXPECT_EQ(KvBase::kDblEpsilon, 1e-10);
}

TEST(KvNumeric, NormalizerAng) {
  double s = -KvBase::kPIDiv2;
  KvT::NormalizerAng(&s, nullptr);
  // One turn is added to a negative start: -pi/2 + 2pi = 3pi/2. The end pointer may be null.
  EXPECT_NEAR(s, 3 * KvBase::kPIDiv2, 1e-15);

  s = 3 * KvBase::kPIDiv2;
  double e = KvBase::kPIDiv2;
  KvT::NormalizerAng(&s, &e);
  EXPECT_NEAR(s, 3 * KvBase::kPIDiv2, 1e-15);
  // An end below its start is raised by a turn, so the sweep runs forward: pi/2 becomes 5pi/2, one
  // half-turn after 3pi/2.
  EXPECT_NEAR(e, 5 * KvBase::kPIDiv2, 1e-15);

  // A start this large is set to 0 instead of being reduced, and the end is then left alone.
  s = 2e6;
  e = 42.0;
  KvT::NormalizerAng(&s, &e);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 42.0);  // untouched

  // The start lies within 1e-10 of a full turn, yet it is not snapped to 0 or to 2pi.
  s = KvBase::k2PI - 5e-11;
  KvT::NormalizerAng(&s, nullptr);
  EXPECT_EQ(s, KvBase::k2PI - 5e-11);

  // An arc whose end equals its start keeps a sweep of zero.
  s = 1.0;
  e = 1.0;
  KvT::NormalizerAng(&s, &e);
  EXPECT_EQ(e - s, 0.0);

  // Many turns come back into one.
  s = 1000.0 * KvBase::k2PI + 0.5;
  KvT::NormalizerAng(&s, nullptr);
  EXPECT_NEAR(s, 0.5, 1e-9);

  s = kNaN;
  KvT::NormalizerAng(&s, nullptr);
  EXPECT_EQ(s, 0.0);
}

TEST(KvNumeric, EllipseAngleConversionsAreInverse) {
  double r = 0;
  // With half axes 2 and 1 the ellipse parameter pi/4 is seen from the centre under atan(1/2 *
  // tan(pi/4)) = atan(0.5). The last argument 1 converts in this direction, 0 converts back.
  KvT::ComputerEllipseArcAng(KvBase::kPI / 4, &r, 2, 1, 1);
  EXPECT_NEAR(r, std::atan(0.5), 1e-12);
  KvT::ComputerEllipseArcAng(std::atan(0.5), &r, 2, 1, 0);
  EXPECT_NEAR(r, KvBase::kPI / 4, 1e-12);
  // The result stays in the half-turn of the input.
  KvT::ComputerEllipseArcAng(KvBase::kPI + KvBase::kPI / 4, &r, 2, 1, 1);
  EXPECT_NEAR(r, KvBase::kPI + std::atan(0.5), 1e-12);
}

TEST(KvNumeric, ArcArcIntersection) {
  double x1, y1, x2, y2;
  // Unit circles one apart: points at +-sqrt(3)/2 from the centre line, first one to the left.
  int r = KvT::ComputerIntersectArcAndArc(0, 0, 1, 0, KvBase::k2PI - 1e-9, 1, 0, 1, 0,
                                          KvBase::k2PI - 1e-9, x1, y1, x2, y2);
  // The result is a bit set: 1 and 2 stand for the first point lying on the two arcs, 4 and 8 for
  // the second. 15 means both points lie on both arcs, and -1 that there is no intersection to
  // report.
  EXPECT_EQ(r, 15);
  EXPECT_NEAR(x1, 0.5, 1e-12);
  EXPECT_NEAR(y1, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(x2, 0.5, 1e-12);
  EXPECT_NEAR(y2, -std::sqrt(3.0) / 2, 1e-12);

  // Upper half arcs only: the first point lies on both, the second on neither.
  r = KvT::ComputerIntersectArcAndArc(0, 0, 1, 0, KvBase::kPI, 1, 0, 1, 0, KvBase::kPI, x1, y1, x2,
                                      y2);
  EXPECT_EQ(r, 1 | 2);

  // Tangent circles give two equal points.
  r = KvT::ComputerIntersectArcAndArc(0, 0, 1, 0, KvBase::k2PI, 2, 0, 1, 0, KvBase::k2PI, x1, y1,
                                      x2, y2);
  EXPECT_NE(r, -1);
  EXPECT_NEAR(x1, 1, 1e-12);
  EXPECT_NEAR(x2, 1, 1e-12);
  EXPECT_NEAR(y1, y2, 1e-12);

  // The radii add up to 2, so a gap of 1e-7 between the circles already counts as apart.
  EXPECT_EQ(KvT::ComputerIntersectArcAndArc(0, 0, 1, 0, 1, 2.0000001, 0, 1, 0, 1, x1, y1, x2, y2),
            -1);
  // Common centre, one circle inside the other, zero radius.
  EXPECT_EQ(KvT::ComputerIntersectArcAndArc(0, 0, 1, 0, 1, 0, 0, 1, 0, 1, x1, y1, x2, y2), -1);
  EXPECT_EQ(KvT::ComputerIntersectArcAndArc(0, 0, 5, 0, 1, 1, 0, 1, 0, 1, x1, y1, x2, y2), -1);
  EXPECT_EQ(KvT::ComputerIntersectArcAndArc(0, 0, 0, 0, 1, 1, 0, 1, 0, 1, x1, y1, x2, y2), -1);
}

TEST(KvNumeric, Rectangles) {
  // The first rectangle is tested against the second, and shared edges count as within.
  EXPECT_TRUE(KvT::RectWithinRect(1, 1, 2, 2, 1, 1, 2, 2));
  EXPECT_FALSE(KvT::RectWithinRect(0, 1, 2, 2, 1, 1, 2, 2));
  EXPECT_TRUE(KvT::RectWithinRect(1, 1, 2, 2, 0.5, 0.5, 2.0, 2.0));
  EXPECT_FALSE(KvT::RectWithinRect(1.0, 1.0, 2.5, 2.0, 0.5, 0.5, 2.0, 2.0));

  double a, b, c, d;
  bool inside = false;
  // Sharing only an edge: no overlap, nothing written.
  a = b = c = d = -7;
  EXPECT_FALSE(KvT::RectIntersect(0, 0, 1, 1, 1, 0, 2, 1, a, b, c, d, inside));
  EXPECT_EQ(a, -7);
  EXPECT_TRUE(KvT::RectIntersect(0, 0, 2, 2, 1, 1, 3, 3, a, b, c, d, inside));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 2);
  EXPECT_FALSE(inside);
  EXPECT_TRUE(KvT::RectIntersect(1, 1, 2, 2, 0, 0, 3, 3, a, b, c, d, inside));
  EXPECT_TRUE(inside);
  inside = false;
  EXPECT_TRUE(KvT::RectIntersect(0, 0, 3, 3, 1, 1, 2, 2, a, b, c, d, inside));
  // The flag tells only that the first rectangle lies in the second, not the reverse.
  EXPECT_FALSE(inside);
  EXPECT_EQ(c, 2);

  // Fits the largest centred rectangle of the given proportion into the outer one. For 1:1 in 4 by
  // 2 the height limits it to 2 by 2, which leaves 1 on either side: x from 1 to 3.
  EXPECT_TRUE(KvT::CalcRectEncircle(0, 0, 4, 2, 1, 1, a, b, c, d));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 2);
  // Corners given in reverse order are sorted first, and a 2:1 proportion fills the 4 by 2 area
  // completely.
  EXPECT_TRUE(KvT::CalcRectEncircle(4, 2, 0, 0, 2, 1, a, b, c, d));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(c, 4);
  // A flat area or a proportion with a zero side has no result.
  EXPECT_FALSE(KvT::CalcRectEncircle(0, 0, 4, 0, 1, 1, a, b, c, d));
  EXPECT_FALSE(KvT::CalcRectEncircle(0, 0, 4, 2, 0, 1, a, b, c, d));
}

}  // namespace
