// The curve-library operations that the server geometry and the hatch search ask for beyond the
// curve interface: arc constructions and bulges, rotations and entry access of affine maps,
// reflection in a plane, box operations and region classification.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Region.h"
#include "geometry/curves/Vector.h"
#include "geometry/curves/tests/NURBSCases.h"

namespace {
// The tolerance is absolute and applies to each coordinate separately; 0 demands equal values.
void ExpectPoint(const C3Point& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

C3Vector Normal(double x, double y, double z) { return C3Vector(x, y, z); }
}  // namespace

TEST(ServerArcs, ThroughThreePoints) {
  GeoStatus st = kGeoNotAvailable;
  // Three points of the unit circle at angles 0, pi/2 and pi, so the parameters should be those
  // angles themselves.
  const CEllipArc ccw(C3Point(1, 0, 0), C3Point(0, 1, 0), C3Point(-1, 0, 0), 0.0, 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  EXPECT_NEAR(ccw.StartParam(), 0.0, 1e-15);
  EXPECT_NEAR(ccw.EndParam(), std::numbers::pi, 1e-15);
  C3Point p;
  ccw.EvalPoint(std::numbers::pi / 2, p);
  ExpectPoint(p, 0, 1, 0);
  // The other way round: angles negated and the second axis reversed, through the same points.
  const CEllipArc cw(C3Point(-1, 0, 0), C3Point(0, 1, 0), C3Point(1, 0, 0), 0.0, 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  // The parameters still increase although this arc runs clockwise seen from +z; the halfway
  // parameter must therefore meet the middle point again.
  EXPECT_LT(cw.StartParam(), cw.EndParam());
  cw.StartPoint(p);
  ExpectPoint(p, -1, 0, 0);
  cw.EvalPoint((cw.StartParam() + cw.EndParam()) / 2, p);
  ExpectPoint(p, 0, 1, 0);
  // The long way: p2 not between the end angles.
  const CEllipArc longWay(C3Point(1, 0, 0), C3Point(0, -1, 0), C3Point(0, 1, 0), 0.0, 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  // From angle 0 through -pi/2 to the point at pi/2 is three quarters of a turn. The absolute
  // value leaves the direction of the parameters open.
  EXPECT_NEAR(std::fabs(longWay.EndParam() - longWay.StartParam()), 1.5 * std::numbers::pi, 1e-12);
  // Refusals.
  const CEllipArc line(C3Point(0, 0, 0), C3Point(1, 1e-7, 0), C3Point(2, 0, 0), 0.0, 1.0, &st);
  // The middle point is only 1e-7 off the chord, which counts as collinear, so there is no circle
  // to find.
  EXPECT_EQ(st, kGeoNotFound);
  const CEllipArc closed(C3Point(0, 0, 0), C3Point(1, 1, 0), C3Point(0, 0, 0), 0.0, 1.0, &st);
  // With equal end points only two distinct points remain, and they do not fix a circle.
  EXPECT_EQ(st, kGeoNotFound);
  const CEllipArc elliptic(C3Point(1, 0, 0), C3Point(0, 1, 0), C3Point(-1, 0, 0), 0.5, 2.0, &st);
  EXPECT_EQ(st, kGeoNotAvailable);
}

TEST(ServerArcs, FromANormalAndTheEmptyArc) {
  GeoStatus st = kGeoNotAvailable;
  const CEllipArc up(2.0, C3Point(1, 1, 1), Normal(0, 0, 1), 0.0, std::numbers::pi, &st);
  ASSERT_EQ(st, kGeoOk);
  ExpectPoint(up.FirstAxis(), 2, 0, 0);
  ExpectPoint(up.SecondAxis(), 0, 2, 0);
  ExpectPoint(up.Centre(), 1, 1, 1);
  // The last two numbers are a start angle and a sweep. For a negative sweep the angles are
  // negated, so 0.5 running to -0.5 becomes -0.5 to 0.5 and the parameters increase. The downward
  // normal turns the first axis to -x.
  const CEllipArc down(2.0, C3Point(), Normal(0, 0, -1), 0.5, -1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  ExpectPoint(down.FirstAxis(), -2, 0, 0);
  EXPECT_DOUBLE_EQ(down.StartParam(), -0.5);
  EXPECT_DOUBLE_EQ(down.EndParam(), 0.5);
  // A radius of 1e-7 is treated as zero and refused with its own status.
  const CEllipArc none(1e-7, C3Point(), Normal(0, 0, 1), 0.0, 1.0, &st);
  EXPECT_EQ(st, kGeoZeroValue);
  // An arc built without arguments covers a full turn, from 0 to two pi.
  const CEllipArc empty;
  EXPECT_EQ(empty.StartParam(), 0.0);
  EXPECT_EQ(empty.EndParam(), 6.283185307179586);
  const CEllipse circle(C3Point(3, 4, 0), 5.0);
  C3Point p;
  circle.EvalPoint(std::numbers::pi, p);
  ExpectPoint(p, -2, 4, 0);
  EXPECT_TRUE(circle.IsClosed());
}

// A bulge is the tangent of a quarter of the sweep, negative for clockwise: a half turn gives
// tan(pi/4) = 1. A full turn would need tan(pi/2), which has no finite value, so the sweep is
// taken about 0.002 short and the bulge comes to about 2000.
TEST(ServerArcs, Bulges) {
  struct Case {
    const char* name;
    double start, sweep, bulge;
  };
  const Case cases[] = {
      {"half turn", 0.0, std::numbers::pi, 1.0},
      {"quarter clockwise", 0.0, -std::numbers::pi / 2, -std::tan(std::numbers::pi / 8)},
      {"full turn", 0.0, kGeoTwoPi, std::tan(6.281185307179601 / 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoStatus st = kGeoOk;
    const CEllipArc arc(1.5, C3Point(1, 0, 0), c.start, c.sweep, &st);
    C3Point a, b;
    double bulge = 0;
    // The call also hands back the two end points, which must match those the arc evaluates
    // itself.
    ASSERT_EQ(arc.GetBulge(a, b, &bulge), kGeoOk);
    EXPECT_NEAR(bulge, c.bulge, 1e-12);
    C3Point s, e;
    arc.StartPoint(s);
    arc.EndPoint(e);
    ExpectPoint(a, s.x, s.y, s.z);
    ExpectPoint(b, e.x, e.y, e.z);
  }
  GeoStatus st = kGeoOk;
  const CEllipArc ellipse(C3Point(), 3.0, 1.0, 0.0, &st);
  C3Point a, b;
  double bulge = 0;
  ASSERT_EQ(ellipse.GetBulge(a, b, &bulge), kGeoOk);
  // A bulge can describe only a circular arc, so an ellipse gets this fixed small value, still
  // with a success status.
  EXPECT_EQ(bulge, 1e-6);
}

TEST(ServerAffine, RotationAgreesWithTheVectorFormula) {
  // (1, 2, 2) has length 3; the scaling makes it a unit vector, as the formula below requires.
  const C3Point axis = C3Point(1, 2, 2) * (1.0 / 3.0);
  const double angle = 0.83;
  const CAffine rotation(angle, axis);
  const C3Point v(0.3, -1.2, 2.5);
  C3Point got;
  rotation.MapPoint(v, got);
  // v cos a + (k x v) sin a + k (k . v)(1 - cos a)
  const C3Point expected = v * std::cos(angle) + CVector::Cross(axis, v) * std::sin(angle) +
                           axis * (CVector::Dot(axis, v) * (1 - std::cos(angle)));
  ExpectPoint(got, expected.x, expected.y, expected.z, 1e-14);
  // A quarter turn about z must take x to y, which pins the rotation to the right-handed sense.
  const CAffine quarter(std::numbers::pi / 2, C3Point(0, 0, 1));
  quarter.MapPoint(C3Point(1, 0, 0), got);
  ExpectPoint(got, 0, 1, 0, 1e-15);
}

TEST(ServerAffine, EntriesAndMatrixForm) {
  CAffine map;
  // Stored row by row and not symmetric, so a transposed read would show. The point (1, 1, 1)
  // gives the row sums 6, 15 and 25, and the shift brings them to 5, 13 and 22.
  const double linear[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  const double shift[3] = {-1, -2, -3};
  map.Set(linear, shift);
  C3Point p;
  map.MapPoint(C3Point(1, 1, 1), p);
  ExpectPoint(p, 5, 13, 22);
  double l[9], t[3];
  map.Get(l, t);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(l[i], linear[i]);
  EXPECT_EQ(t[2], -3);
  // The conversion is a template on the target type; a 4 by 4 member called entry is all this one
  // offers it.
  struct Matrix4 {
    double entry[4][4];
  };
  const Matrix4 m = map.ToMatrix<Matrix4>();
  // The linear part sits in the upper left with the row index first, the shift fills the last
  // column, and the bottom row is 0, 0, 0, 1.
  EXPECT_EQ(m.entry[1][2], 6);
  EXPECT_EQ(m.entry[2][3], -3);
  EXPECT_EQ(m.entry[3][0], 0);
  EXPECT_EQ(m.entry[3][3], 1);
  // Building from a vector and from a point with the same coordinates must give identical columns,
  // hence the zero tolerance below.
  const CAffine fromArray(Normal(1, 0, 0));
  const CAffine fromPoint(C3Point(1, 0, 0));
  for (int j = 0; j < 3; ++j)
    ExpectPoint(fromArray.Column(j), fromPoint.Column(j).x, fromPoint.Column(j).y,
                fromPoint.Column(j).z, 0);
}

TEST(ServerPlane, Reflection) {
  // The normal has length 2 on purpose: its length must not affect the result. Height 3 is 2 above
  // the plane z = 1, so the image lies at -1.
  const CPlane plane(C3Point(0, 0, 1), C3Point(0, 0, 2));
  ExpectPoint(plane.Reflect(C3Point(1, 2, 3)), 1, 2, -1);
  // The plane x + y = 0 swaps x and y and negates both, which takes (1, 0) to (0, -1).
  const CPlane slanted(C3Point(), C3Point(1, 1, 0));
  ExpectPoint(slanted.Reflect(C3Point(1, 0, 5)), 0, -1, 5, 1e-15);
}

TEST(ServerExtents, GrowByBoxAndStrictInside) {
  CExtents a, b, empty;
  a.AddPoint(C3Point(0, 0, 0));
  a.AddPoint(C3Point(1, 1, 0));
  b.AddPoint(C3Point(3, -2, 5));
  // Adding an empty box must change nothing; its initial bounds must not leak into the result.
  a.AddExtents(empty);
  EXPECT_EQ(a.m_maxX, 1);
  a.AddExtents(b);
  EXPECT_EQ(a.m_maxX, 3);
  EXPECT_EQ(a.m_minY, -2);
  EXPECT_EQ(a.m_maxZ, 5);
  // Only x and y are tested: z = 100 is far above the maximum of 5 and the point still counts as
  // inside. A point on the edge x = 3 does not.
  EXPECT_TRUE(a.ContainsPointStrictly(C3Point(2, 0, 100)));
  EXPECT_FALSE(a.ContainsPointStrictly(C3Point(3, 0, 0)));
  EXPECT_FALSE(empty.ContainsPointStrictly(C3Point()));
}

TEST(ServerRegion, InsideOnTheBoundaryInAHoleAndOutside) {
  CRegion region;
  auto* outer = new CPath();
  const C3Point square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // The modulo joins the last corner back to the first, closing the loop.
  for (int i = 0; i < 4; ++i) outer->AddCurve(new CLine(square[i], square[(i + 1) % 4]), 1);
  outer->UpdateDomain();
  region.Add(outer);
  auto* hole = new CPath();
  hole->AddCurve(new CEllipse(C3Point(5, 5, 0), 2.0), 1);
  hole->UpdateDomain();
  region.Add(hole);
  EXPECT_EQ(region.Classify(C3Point(1, 1, 0)), CRegion::kInside);
  // A ray from the centre of the hole crosses the hole and the square once each; two crossings, an
  // even count, mean outside.
  EXPECT_EQ(region.Classify(C3Point(5, 5, 0)), CRegion::kOutside);
  EXPECT_EQ(region.Classify(C3Point(15, 5, 0)), CRegion::kOutside);
  // On a loop: on the boundary, unless the ray's count already says inside (inside wins).
  EXPECT_NE(region.Classify(C3Point(10, 5, 0)), CRegion::kOutside);
  // The circle has centre (5, 5) and radius 2, so this point lies on the hole's edge. The check
  // accepts both boundary and inside.
  EXPECT_NE(region.Classify(C3Point(7, 5, 0)), CRegion::kOutside);
  EXPECT_NE(region.Classify(C3Point(10, 10, 0)), CRegion::kOutside);
  // The same point, the same answer: the random rays start from seed 0 each time.
  EXPECT_EQ(region.Classify(C3Point(1, 1, 0)), CRegion::kInside);
  // A spline loop counts its crossings as well.
  CRegion blob;
  auto* loop = new CPath();
  // A closed cubic with evenly spaced knots and no weights. A B-spline stays within the hull of
  // its control points, here x and y from -3 to 3, so (4, 4) is outside whatever the exact shape.
  nurbscases::Definition d{"loop", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, {}};
  d.points = {{3, 0, 0},  {3, 3, 0},   {0, 3, 0},  {-3, 3, 0},
              {-3, 0, 0}, {-3, -3, 0}, {0, -3, 0}, {3, -3, 0}};
  // release() gives up the smart pointer's ownership, since the path is handed a raw pointer.
  loop->AddCurve(nurbscases::Make(d).release(), 1);
  loop->UpdateDomain();
  blob.Add(loop);
  EXPECT_EQ(blob.Classify(C3Point(0.5, 0.5, 0)), CRegion::kInside);
  EXPECT_EQ(blob.Classify(C3Point(4, 4, 0)), CRegion::kOutside);
}
