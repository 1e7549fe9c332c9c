/*
 * Checks affine frames first and then the planes that hand out such frames. The affine tests build
 * a frame from a normal or from an origin and two axes, then map points forward and back through
 * it. The plane tests compare projections, distances and copies with results worked out by hand.
 * Failure cases also check the returned status and, for singular maps, that the output argument
 * keeps its old value.
 */
#include "geometry/curves/Affine.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/User.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

void ExpectNear(const C3Point& p, const C3Point& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// A failed mapping is recorded without ending the test, and the default point is returned, so the
// caller's comparison still runs.
C3Point Map(const CTransform& t, const C3Point& p) {
  C3Point out;
  EXPECT_EQ(t.MapPoint(p, out), kGeoOk);
  return out;
}

}  // namespace

TEST(Affine, ArbitraryAxisFrames) {
  struct Case {
    C3Point normal, x, y;
  } const cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}},  // normalised first
  };
  // The x axis is (0, 1, 0) x N for normals near the z axis and (0, 0, 1) x N otherwise. For N =
  // (0, 0, -1) the first product gives (-1, 0, 0); for N = (1, 0, 0) the second gives (0, 1, 0).
  for (const Case& c : cases) {
    const CAffine a(c.normal);
    ExpectNear(a.Column(0), c.x);
    ExpectNear(a.Column(1), c.y);
    ExpectNear(a.Translation(), C3Point());
  }
  // Close to +z but beyond 5e-6, and within 1/64 in x: x = (0, 1, 0) x N.
  const C3Point n(0.01, 0, 1);
  const CAffine a(n);
  // Length of n, the root of 1 + 0.01 squared. (0, 1, 0) x n = (1, 0, -0.01) has the same length,
  // so one divisor serves both columns.
  const double len = std::sqrt(1.0001);
  ExpectNear(a.Column(0), C3Point(1 / len, 0, -0.01 / len), 1e-12);
  ExpectNear(a.Column(2), C3Point(0.01 / len, 0, 1 / len), 1e-12);
}

TEST(Affine, FrameMapsAndInverts) {
  const C3Point origin(1, 2, 3);
  // The axes are given with lengths 2 and 3 but act as unit vectors: (1, 0, 0) moves the origin
  // (1, 2, 3) by one unit to (1, 3, 3).
  const CAffine frame(origin, C3Point(0, 2, 0), C3Point(-3, 0, 0));
  EXPECT_TRUE(frame.IsAffine());
  ExpectNear(Map(frame, C3Point(1, 0, 0)), C3Point(1, 3, 3));
  ExpectNear(Map(frame, C3Point(0, 0, 1)), C3Point(1, 2, 4));  // z = x cross y
  C3Point v;
  // Vectors ignore the origin: (1, 1, 0) becomes (0, 1, 0) + (-1, 0, 0).
  frame.MapVector(C3Point(1, 1, 0), v);
  ExpectNear(v, C3Point(-1, 1, 0));

  CAffine inv;
  ASSERT_EQ(CAffine::Invert(inv, frame), kGeoOk);
  // A fixed seed repeats the same points on every run, so a failure can be reproduced.
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-10, 10);
  for (int i = 0; i < 20; ++i) {
    const C3Point p(d(gen), d(gen), d(gen));
    ExpectNear(Map(inv, Map(frame, p)), p, 1e-12);
    C3Point back;
    EXPECT_EQ(frame.InverseMapPoint(Map(frame, p), back), kGeoOk);
    ExpectNear(back, p, 1e-12);
  }
  // Source and result are the same object here, so Invert must not overwrite elements it still has
  // to read.
  CAffine self = frame;
  ASSERT_EQ(CAffine::Invert(self, self), kGeoOk);
  ExpectNear(Map(self, C3Point(1, 3, 3)), C3Point(1, 0, 0));
}

TEST(Affine, SingularMapsAreRefused) {
  CAffine tiny;
  // The determinant is 1e-12. An inverse exists on paper, with 1e4 on the diagonal, but the map
  // counts as singular.
  for (int i = 0; i < 3; ++i) tiny.Element(i, i) = 1e-4;
  CAffine target;
  // A recognisable translation shows that a refused inversion leaves the target as it was.
  target.SetTranslation(C3Point(5, 5, 5));
  EXPECT_EQ(CAffine::Invert(target, tiny), kGeoZeroValue);
  ExpectNear(target.Translation(), C3Point(5, 5, 5));
  C3Point out(9, 9, 9);
  EXPECT_EQ(tiny.InverseMapPoint(C3Point(1, 1, 1), out), kGeoZeroValue);
  ExpectNear(out, C3Point(9, 9, 9));
}

TEST(Affine, MapsPointArrays) {
  CAffine shift;
  shift.SetTranslation(C3Point(1, 0, 0));
  CPointArray src, dst, shortDst;
  src.Append(C3Point(0, 0, 0));
  src.Append(C3Point(1, 1, 1));
  // MapPointsTo does not grow its destination, so dst is filled to the source's two points
  // beforehand; shortDst, with one, is refused.
  dst.Append(C3Point());
  dst.Append(C3Point());
  shortDst.Append(C3Point());
  EXPECT_EQ(shift.MapPointsTo(src, dst), kGeoOk);
  ExpectNear(dst.GetPoint(1), C3Point(2, 1, 1));
  EXPECT_EQ(shift.MapPointsTo(src, shortDst), kGeoOutOfDomain);
  EXPECT_EQ(shift.MapPoints(src), kGeoOk);
  ExpectNear(src.GetPoint(0), C3Point(1, 0, 0));
  EXPECT_NE(CUser::Current(), nullptr);
}

TEST(Plane, ConstructionNormalisesAndFixesTheXAxis) {
  const CPlane raised(C3Point(0, 0, 5), C3Point(0, 0, 2));
  ExpectNear(raised.Normal(), C3Point(0, 0, 1));
  ExpectNear(raised.XAxis(), C3Point(1, 0, 0));
  // The distance is negative on the side the normal points to: the plane lies at z = 5 and the
  // point at z = 7.
  EXPECT_DOUBLE_EQ(raised.SignedDistance(C3Point(0, 0, 7)), -2.0);
  // Parallel to the xy plane but off the origin, so it gets 3 and not the 0 of the xy plane
  // itself.
  EXPECT_EQ(raised.StandardKind(), 3);

  // Only the part of the hint lying in the plane counts: (1, 0, 1) without its z component leaves
  // (1, 0, 0).
  const C3Point tilted(1, 0, 1);
  const CPlane xy(C3Point(), C3Point(0, 0, 1), &tilted);
  ExpectNear(xy.XAxis(), C3Point(1, 0, 0));
  EXPECT_EQ(xy.StandardKind(), 0);

  // A hint along the normal has no part in the plane, so the x axis falls back to the one derived
  // from the normal alone.
  const C3Point along(1, 0, 0);
  const CPlane yz(C3Point(), C3Point(1, 0, 0), &along);
  ExpectNear(yz.XAxis(), C3Point(0, 1, 0));
  EXPECT_EQ(yz.StandardKind(), 1);

  CRealArray normal;
  normal.Append(0);
  normal.Append(3);
  normal.Append(0);
  CRealArray xdir;
  xdir.Append(0);
  xdir.Append(0);
  xdir.Append(1);
  const CPlane zx(C3Point(), normal, &xdir);
  EXPECT_EQ(zx.StandardKind(), 2);
}

TEST(Plane, ProjectionsAndClosestPoint) {
  const CPlane xy(C3Point(), C3Point(0, 0, 1));
  C3Point out;
  // Three steps of (1, 0, -1) bring z from 3 to 0, which moves x from 1 to 4.
  EXPECT_EQ(xy.ProjectAlong(C3Point(1, 2, 3), C3Point(1, 0, -1), &out, false), kGeoOk);
  ExpectNear(out, C3Point(4, 2, 0));
  // A direction pointing away from the plane still finds the crossing behind the point.
  EXPECT_EQ(xy.ProjectAlong(C3Point(1, 2, 3), C3Point(1, 0, 1), &out, false), kGeoOk);
  ExpectNear(out, C3Point(-2, 2, 0));
  // A direction parallel to the plane has no crossing.
  EXPECT_EQ(xy.ProjectAlong(C3Point(1, 2, 3), C3Point(1, 0, 0), &out, false), kGeoNotAvailable);

  C3Point foot;
  double u = 0, v = 0, w = 0;
  EXPECT_EQ(xy.ClosestPoint(C3Point(1, 2, 3), &foot, &u, &v, &w), kGeoOk);
  ExpectNear(foot, C3Point(1, 2, 0));
  EXPECT_DOUBLE_EQ(u, 1);
  EXPECT_DOUBLE_EQ(v, 2);
  // The height w is positive on the normal's side, the opposite sign to SignedDistance.
  EXPECT_DOUBLE_EQ(w, 3);

  // A plane through (0, 0, 1) with normal (0, 1, 1): plane coordinates and world points agree.
  const CPlane slope(C3Point(0, 0, 1), C3Point(0, 1, 1));
  // The plane is y + z = 1, so going down from (2, 3, -1) meets it at (2, 3, -2).
  const C3Point p(2, 3, -1);
  C3Point inPlane, world;
  ASSERT_EQ(slope.ProjectAlong(p, C3Point(0, 0, -1), &inPlane, true), kGeoOk);
  ASSERT_EQ(slope.ProjectAlong(p, C3Point(0, 0, -1), &world, false), kGeoOk);
  EXPECT_NEAR(inPlane.z, 0.0, 1e-15);
  EXPECT_NEAR(world.x, 2, 1e-12);
  EXPECT_NEAR(world.y, 3, 1e-12);
  EXPECT_NEAR(slope.SignedDistance(world), 0.0, 1e-12);
  C3Point evaluated;
  // Feeding the plane coordinates back through EvalPoint has to give the world result, which ties
  // the two output modes together.
  slope.EvalPoint(inPlane.x, inPlane.y, &evaluated);
  ExpectNear(evaluated, world, 1e-12);

  C3Point vec;
  EXPECT_EQ(xy.ProjectVectorAlong(C3Point(1, 1, 1), C3Point(0, 0, -1), &vec, false), kGeoOk);
  ExpectNear(vec, C3Point(1, 1, 0));

  // The line descends one unit of z per unit of x, so it meets the plane at (4, 0, 0), a distance
  // of 4 times root 2 from its first point.
  const CLine down(C3Point(0, 0, 4), C3Point(1, 0, 3));
  double dist = 0;
  EXPECT_TRUE(xy.LineDistance(down, &dist));
  EXPECT_NEAR(dist, 4 * std::sqrt(2.0), 1e-12);
  const CLine flat(C3Point(0, 0, 4), C3Point(1, 0, 4));
  EXPECT_FALSE(xy.LineDistance(flat, &dist));
}

TEST(Plane, EqualityTransformAndCopy) {
  const CPlane a(C3Point(1, 1, 1), C3Point(0, 0, 1));
  const CPlane b(C3Point(1, 1, 1), C3Point(0, 0, 1));
  // The offsets 1e-10 and 1e-8 lie on either side of the equality tolerance.
  const CPlane near(C3Point(1 + 1e-10, 1, 1), C3Point(0, 0, 1));
  const CPlane far(C3Point(1 + 1e-8, 1, 1), C3Point(0, 0, 1));
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_TRUE(a.IsEqual(near));
  EXPECT_FALSE(a.IsEqual(far));

  CAffine lift;
  lift.SetTranslation(C3Point(0, 0, 2));
  CSurface* moved = nullptr;
  ASSERT_EQ(a.TransformedCopy(lift, &moved), kGeoOk);
  CPlane* p = static_cast<CPlane*>(moved);
  ExpectNear(p->Origin(), C3Point(1, 1, 3));
  // The frame is rebuilt from the moved origin.
  CAffine frame;
  ASSERT_NE(p->GetFrame(&frame), nullptr);
  ExpectNear(Map(frame, C3Point(1, 1, 3)), C3Point(0, 0, 0));
  CSurface* clone = p->Clone();
  EXPECT_TRUE(clone->IsEqual(*p));
  // Both the clone and the transformed copy belong to the caller.
  delete clone;
  delete moved;

  // A zero normal has no frame: projections fail instead of producing garbage.
  const CPlane degenerate(C3Point(), C3Point(0, 0, 0));
  C3Point out;
  EXPECT_NE(degenerate.ProjectAlong(C3Point(1, 1, 1), C3Point(0, 0, 1), &out, false), kGeoOk);
  CAffine none;
  // GetFrame returns null when there is no frame, so its result must be tested before the frame is
  // used.
  EXPECT_EQ(degenerate.GetFrame(&none), nullptr);
}
