#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoTol.h"
#include "geometry/curves/Transform.h"
#include "geometry/curves/User.h"
#include "geometry/curves/Vector.h"

TEST(GeoVector, NormUsesTheBitLevelSquareRoot) {
  EXPECT_EQ(CVector::Norm(C3Point(3, 0, 0)), 3.0000000000000004);
  EXPECT_EQ(CVector::Norm(C3Point(3, 0, 0)), std::nextafter(3.0, 4.0));
  EXPECT_EQ(CVector::Norm(C3Point(2, 0, 0)), 2.0);
  EXPECT_EQ(CVector::Norm(C3Point(1, 0, 0)), 1.0);
  EXPECT_EQ(CVector::Norm(C3Point(1e-8, 0, 0)), 0.0);  // squared length below 1e-15
  EXPECT_EQ(CVector::Sqrt(INFINITY), INFINITY);
  EXPECT_TRUE(std::isnan(CVector::Sqrt(NAN)));
}

// The square root steps written out independently: first guess from the bits, four Newton
// steps on 1/sqrt, then times q.
static double ReferenceSqrt(double q) {
  if (std::fabs(1.0 - q) < 1e-300) return 1.0;
  uint64_t b;
  std::memcpy(&b, &q, 8);
  uint64_t g = (static_cast<uint64_t>((0xBFCD4600u - static_cast<uint32_t>(b >> 32)) >> 1) << 32) |
               (b & 0xFFFFFFFFu);
  double y;
  std::memcpy(&y, &g, 8);
  const double h = q * 0.5;
  y = (1.5 - (y * y) * h) * y;
  y = (1.5 - (y * y) * h) * y;
  y = (1.5 - (y * y) * h) * y;
  y = (1.5 - (y * y) * h) * y;
  return y * q;
}

TEST(GeoVector, SqrtStaysWithinThreeUlpsOfTheTrueRoot) {
  uint32_t s = 7;
  for (int i = 0; i < 20000; ++i) {
    s = s * 1664525u + 1013904223u;
    const double q = std::ldexp(1.0 + (s >> 8) / 16777216.0, static_cast<int>(s % 200) - 100);
    const double r = CVector::Sqrt(q);
    ASSERT_EQ(r, ReferenceSqrt(q));
    const double exact = std::sqrt(q);
    const double ulp = std::nextafter(exact, INFINITY) - exact;
    ASSERT_LE(std::fabs(r - exact), 3 * ulp) << q;
  }
}

TEST(GeoVector, NormalizeRefusesShortVectors) {
  C3Point v(1e-10, 0, 0);
  EXPECT_EQ(CVector::Normalize(v), kGeoDegenerate);
  EXPECT_EQ(v, C3Point(1e-10, 0, 0));
  C3Point w(0, 0, 2);
  EXPECT_EQ(CVector::Normalize(w), kGeoOk);
  EXPECT_EQ(w, C3Point(0, 0, 1));
}

TEST(GeoVector, AngleInFrameIsSignedAboutTheNormal) {
  double angle = 0;
  EXPECT_EQ(CVector::AngleInFrame(C3Point(1, 0, 0), C3Point(0, 1, 0), nullptr, &angle), kGeoOk);
  EXPECT_DOUBLE_EQ(angle, std::numbers::pi / 2);
  const C3Point down(0, 0, -1);
  EXPECT_EQ(CVector::AngleInFrame(C3Point(1, 0, 0), C3Point(0, 1, 0), &down, &angle), kGeoOk);
  EXPECT_DOUBLE_EQ(angle, -std::numbers::pi / 2);
  angle = 5;
  EXPECT_EQ(CVector::AngleInFrame(C3Point(), C3Point(1, 0, 0), nullptr, &angle), kGeoDegenerate);
  EXPECT_EQ(angle, 0.0);
}

TEST(GeoVector, PlanarHelpers) {
  C3Point v(1, 0, 0);
  CVector::PerpInPlane(v);
  EXPECT_EQ(v, C3Point(0, 1, 0));
  EXPECT_EQ(CVector::CrossInPlane(C3Point(1, 0, 0), C3Point(0, 1, 0)), 1.0);
  const C3Point down(0, 0, -1);
  EXPECT_EQ(CVector::CrossInPlane(C3Point(1, 0, 0), C3Point(0, 1, 0), &down), -1.0);
  EXPECT_TRUE(CVector::PointsEqual(C3Point(1, 2, 3), C3Point(1 + 9e-10, 2, 3)));
  EXPECT_FALSE(CVector::PointsEqual(C3Point(1, 2, 3), C3Point(1, 2, 3 + 2e-9)));
  // Near the line through (0,0) and (10,0) within 0.1: |cross| <= 2 tol |chord|.
  EXPECT_TRUE(CVector::IsNearLine(C3Point(0, 0, 0), C3Point(10, 0, 0), C3Point(5, 0.2, 0), 0.1));
  EXPECT_FALSE(CVector::IsNearLine(C3Point(0, 0, 0), C3Point(10, 0, 0), C3Point(5, 0.21, 0), 0.1));
  EXPECT_TRUE(CVector::IsNearLine(C3Point(0, 0, 0), C3Point(0.05, 0, 0), C3Point(5, 5, 0), 0.1));
  C3Point d;
  CVector::Divide(C3Point(2, 4, 6), 2, d);
  EXPECT_EQ(d, C3Point(1, 2, 3));
  EXPECT_EQ(CVector::TripleProduct(C3Point(1, 0, 0), C3Point(0, 1, 0), C3Point(0, 0, 1)), 1.0);
}

TEST(GeoVector, MemberOperationsUseTheStandardRoot) {
  C3Vector v(3, 4, 0);
  EXPECT_EQ(v.Length(), 5.0);
  C3Vector u = v;
  u.Unitize();
  EXPECT_EQ(u.X(), 0.6);
  EXPECT_EQ(u.Y(), 0.8);
  C3Vector w(3, 4, 0);
  EXPECT_EQ(w.UnitizeGetLength(), 5.0);
  C3Vector tiny(1e-7, 0, 0);
  EXPECT_EQ(tiny.UnitizeGetLength(), 1e-7);
  EXPECT_EQ(tiny.X(), 1e-7);
  tiny.Unitize();
  EXPECT_EQ(tiny.X(), 1e-7);
  const CVector unit = C3Vector(0, 0, 7).Unitized();
  EXPECT_EQ(unit[2], 1.0);
  EXPECT_DOUBLE_EQ(C3Vector(1, 0, 0).AngleTo(C3Vector(0, 2, 0)), std::numbers::pi / 2);
  EXPECT_NEAR(C3Vector(1, 1, 0).AngleTo(C3Vector(2, 2, 0)), 0.0, 1e-7);
  EXPECT_EQ(C3Vector(1, 0, 0).AngleTo(C3Vector(-3, 0, 0)), std::numbers::pi);
  EXPECT_EQ(C3Vector(1, 2, 3).DotWith(C3Vector(4, 5, 6)), 32.0);
  const C3Vector c = C3Vector(1, 0, 0).CrossWith(C3Vector(0, 1, 0));
  EXPECT_EQ(c.Point(), C3Point(0, 0, 1));
  EXPECT_EQ(AddToPoint(C3Point(1, 1, 1), C3Vector(1, 2, 3)), C3Point(2, 3, 4));
  C3Vector s(1, 2, 3);
  s.ScaleBy(2).DivideBy(4);
  EXPECT_EQ(s.Point(), C3Point(0.5, 1, 1.5));
}

TEST(GeoVector, ConstructionFromARealArrayDropsTheSortedFlag) {
  CRealArray a;
  a.Append(1);
  a.Append(2);
  a.Sort();
  a.SetGrowBy(3);
  CVector v(a);
  EXPECT_FALSE(v.IsSorted());
  EXPECT_EQ(v.GrowBy(), 10);
  EXPECT_EQ(v.Count(), 2);
  EXPECT_EQ(v.Capacity(), 2);
  EXPECT_TRUE(v == a);
  CVector empty{CRealArray()};
  EXPECT_EQ(empty.Data(), nullptr);
  EXPECT_EQ(empty.Length(), 0.0);
}

namespace {
struct Shift : CTransform {
  GeoStatus MapPoint(const C3Point& in, C3Point& out) const override {
    out = in + C3Point(10, 0, 0);
    return kGeoOk;
  }
};
}  // namespace

TEST(GeoExtents, EmptyAddOverlap) {
  CExtents e;
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_EQ(e.m_minX, DBL_MAX);
  EXPECT_EQ(e.m_maxZ, -DBL_MAX);
  e.AddPoint(C3Point(0, 0, 0));
  e.AddPoint(C3Point(1, 1, 1));
  CExtents f;
  f.AddPoint(C3Point(1.0000005, 1.0000005, 1.0000005));
  f.AddPoint(C3Point(2, 2, 2));
  EXPECT_TRUE(e.Overlaps(f, false));
  CExtents g;
  g.AddPoint(C3Point(1.00001, 1.00001, 1.00001));
  g.AddPoint(C3Point(2, 2, 2));
  EXPECT_FALSE(e.Overlaps(g, false));
  CExtents h;
  h.AddPoint(C3Point(0.5, 0.5, 5));
  EXPECT_FALSE(e.Overlaps(h, false));
  EXPECT_TRUE(e.Overlaps(h, true));

  Shift shift;
  CExtents m;
  EXPECT_EQ(m.AddTransformedPoint(C3Point(1, 2, 3), &shift), kGeoOk);
  EXPECT_EQ(m.m_minX, 11.0);
  m.Reset();
  EXPECT_TRUE(m.IsEmpty());
}

TEST(GeoGlobals, ToleranceAndUser) {
  ASSERT_NE(CGeoTol::Global(), nullptr);
  EXPECT_EQ(CGeoTol::Global()->Tolerance(), 1e-10);
  EXPECT_TRUE(CGeoTol::Global()->IsEqual(0.0, 1e-10));
  EXPECT_TRUE(CGeoTol::Global()->IsEqual(5e-11, -5e-11));
  EXPECT_FALSE(CGeoTol::Global()->IsEqual(0.0, 1.1e-10));
  EXPECT_NE(CUser::Current(), nullptr);
  EXPECT_EQ(CUser::Current(), CUser::Current());
}
