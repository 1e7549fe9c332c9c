// The spatial points, vectors and scales, one class each for both families: this source is
// compiled into the test programs of both.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "geometry/api/QyGeVector3d.h"

TEST(QyGeVector3d, AngleToAboutAReference) {
  const QyGeVector3d y(0, 1, 0), x(1, 0, 0);
  // The angle is counted counter-clockwise as seen from the tip of the reference vector. From y to
  // x that is three quarter turns about +z and a single one about -z.
  EXPECT_DOUBLE_EQ(y.angleTo(x, QyGeVector3d(0, 0, 1)), 3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(y.angleTo(x, QyGeVector3d(0, 0, -1)), std::numbers::pi / 2);
  // A zero vector gives the angle 0 in space, unlike the right angle of the 2d form.
  EXPECT_EQ(QyGeVector3d(0, 0, 0).angleTo(x), 0.0);
  EXPECT_EQ(x.angleTo(QyGeVector3d(1e-11, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(x.angleTo(QyGeVector3d(-2, 0, 0)), std::numbers::pi);
}

#ifndef KV_SERVER_FAMILY
// The desktop plane is an entity with an id; the server one a value (tested below).
TEST(QyGeVector3d, AngleOnPlaneAndConversion) {
  const QyGeVector3d down(0, -1, 0);
  EXPECT_DOUBLE_EQ(down.angleOnPlane(QyGePlane::kXYPlane), 3 * std::numbers::pi / 2);
  // This is not the direction angle of the converted vector: convert2d on the yz plane gives (-1,
  // 0), which lies at pi, yet the answer here is 0. One cannot stand in for the other.
  EXPECT_EQ(down.angleOnPlane(QyGePlane::kYZPlane), 0.0);
  const QyGePlane plain;  // id 0: the kit compares the geometry
  EXPECT_DOUBLE_EQ(QyGeVector3d(0, 1, 0).angleOnPlane(plain), std::numbers::pi / 2);

  const QyGePoint3d p(1, 2, 3);
  // The coordinate pairs follow the cyclic order of the axes, so the zx plane yields z first: (1,
  // 2, 3) becomes (3, 1). Points and vectors share the mapping.
  struct Case {
    const QyGePlanarEnt* plane;
    double u, v;
  } cases[] = {
      {&QyGePlane::kXYPlane, 1, 2}, {&QyGePlane::kYZPlane, 2, 3}, {&QyGePlane::kZXPlane, 3, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(p.convert2d(*c.plane).x, c.u);
    EXPECT_EQ(p.convert2d(*c.plane).y, c.v);
    EXPECT_EQ(p.asVector().convert2d(*c.plane).x, c.u);
  }
  QyGePlane yz;
  yz.Init(1);
  // The assignment has to replace whatever Init(1) set. An x of 2 shows the yz mapping, where the
  // xy mapping would give 1.
  yz = QyGePlane(QyGePlane::kYZPlane);
  EXPECT_EQ(p.convert2d(yz).x, 2.0);  // a copy of the constant matches by the kit's comparison
}
#endif

#ifndef KV_SERVER_FAMILY
// The desktop family's direction tests (the server's: DirectionTestsAnswer).
TEST(QyGeVector3d, ParallelAndCodirectionalUseAFixedTolerance) {
  const QyGeVector3d a(1, 2, 3);
  // Opposite directions count as parallel here, which differs from the 2d vectors and from the
  // server family. isCodirectionalTo is the test that tells them apart.
  EXPECT_TRUE(a.isParallelTo(QyGeVector3d(-2, -4, -6)));
  EXPECT_FALSE(a.isCodirectionalTo(QyGeVector3d(-2, -4, -6)));
  EXPECT_TRUE(a.isCodirectionalTo(QyGeVector3d(2, 4, 6), QyGeTol(0.5)));
  EXPECT_FALSE(a.isParallelTo(QyGeVector3d(1, 2, 3.001), QyGeTol(0.5)));  // tol not consulted
  // Two vectors of negligible length count as parallel to each other, but a zero vector is not
  // parallel to one with a real direction.
  EXPECT_TRUE(QyGeVector3d(0, 0, 0).isParallelTo(QyGeVector3d(1e-11, 0, 0)));
  EXPECT_FALSE(QyGeVector3d(0, 0, 0).isParallelTo(a));
}
#endif

#ifndef KV_SERVER_FAMILY
// The desktop perpendicular and its rotation threshold.
TEST(QyGeVector3d, ProductsRotationNormal) {
  // The desktop perpendicular turns x and y and carries z over, so the 5 stays.
  EXPECT_EQ(QyGeVector3d(1, 0, 5).perpVector().y, 1.0);
  EXPECT_EQ(QyGeVector3d(1, 0, 5).perpVector().z, 5.0);
  const QyGeVector3d c = QyGeVector3d(1, 0, 0).crossProduct(QyGeVector3d(0, 1, 0));
  EXPECT_EQ(c.z, 1.0);
  QyGeVector3d r(1, 0, 0);
  r.rotateBy(std::numbers::pi / 2, QyGeVector3d(0, 0, 1));
  EXPECT_NEAR(r.y, 1, 1e-15);
  QyGeVector3d still(1, 0, 0);
  // Below the rotation threshold the vector is left exactly as it was. A computed rotation would
  // have put about 5e-11 into y.
  still.rotateBy(5e-11, QyGeVector3d(0, 0, 1));
  EXPECT_EQ(still.y, 0.0);
  EXPECT_EQ(QyGeVector3d(1e-11, 0, 0).normal().x, 0.0);
  EXPECT_DOUBLE_EQ(QyGeVector3d(0, 3, 4).normal().z, 0.8);
  // Vector equality tolerates a difference of 1e-6, while the points further down already differ
  // at 2e-10.
  EXPECT_TRUE(QyGeVector3d(0, 0, 0) == QyGeVector3d(0, 1e-6, 0));
}
#endif

#ifndef KV_SERVER_FAMILY
// The desktop point divides by the fourth coordinate.
TEST(QyGePoint3d, RotateScaleTransform) {
  QyGePoint3d p(1, 0, 0);
  p.rotateBy(std::numbers::pi / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0));
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  QyGePoint3d s(3, 3, 3);
  s.scaleBy(2, QyGePoint3d(1, 1, 1));
  EXPECT_EQ(s.x, 5.0);
  // With the translation 2 and the fourth coordinate 2, (1, 2, 3) becomes ((1 + 2) / 2, 2 / 2, 3 /
  // 2) = (1.5, 1, 1.5).
  QyGeMatrix3d m;
  m(0, 3) = 2;
  m(3, 3) = 2;  // bottom row (0, 0, 0, 2)
  QyGePoint3d q(1, 2, 3);
  q.transformBy(m);
  EXPECT_EQ(q.x, 1.5);
  EXPECT_EQ(q.y, 1.0);
  EXPECT_EQ(q.z, 1.5);
  EXPECT_EQ(QyGePoint3d(1, 2, 3).convertXYPlanar2d().y, 2.0);
  // On the yz plane the planar coordinates become y and z, and x is 0.
  const QyGePoint3d on(QyGePlane::kYZPlane, QyGePoint2d(4, 5));
  EXPECT_EQ(on.x, 0.0);
  EXPECT_EQ(on.y, 4.0);
  EXPECT_EQ(on.z, 5.0);
  // The two comparisons enclose the limit: 5e-11 is still equal and 2e-10 is not.
  EXPECT_TRUE(QyGePoint3d(1, 1, 1) == QyGePoint3d(1, 1, 1 + 5e-11));
  EXPECT_FALSE(QyGePoint3d(1, 1, 1) == QyGePoint3d(1, 1, 1 + 2e-10));
}
#endif

TEST(QyGeScale3d, FactorsAndEquality) {
  EXPECT_TRUE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-11));
  EXPECT_FALSE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 2e-10));
  // One argument makes a uniform scale and products work by component: (1, 2, 3) times 2 is (2, 4,
  // 6), and halving that gives sy = 2.
  const QyGeScale3d a = QyGeScale3d(1, 2, 3) * QyGeScale3d(2);
  EXPECT_EQ(a.sz, 6.0);
  EXPECT_EQ((0.5 * a).sy, 2.0);
  EXPECT_TRUE(QyGeScale3d() == QyGeScale3d::kIdentity);
}

#ifdef KV_SERVER_FAMILY
// The server vector has a dot-product operator and its own perpendicular rule.
TEST(QyGeVector3d, AnglesAndPerpendicular) {
  // Rounding can lift the cosine of equal directions slightly above 1, where an arc cosine yields
  // NaN. The result has to be exactly 0.
  EXPECT_EQ(QyGeVector3d(1, 1, 1).angleTo(QyGeVector3d(1, 1, 1)), 0.0);
  EXPECT_NEAR(QyGeVector3d(1, 0, 0).angleTo(QyGeVector3d(-1, 0, 0)), std::numbers::pi, 1e-15);
  EXPECT_EQ(QyGeVector3d(0, 0, 0).angleTo(QyGeVector3d(1, 0, 0)), 0.0);
  const QyGeVector3d x(1, 0, 0), y(0, 1, 0);
  EXPECT_NEAR(x.angleTo(y, QyGeVector3d(0, 0, 1)), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(y, QyGeVector3d(0, 0, -1)), 3 * std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(QyGeVector3d(0, -1, 0).angleOnPlane(QyGePlane::kXYPlane), 3 * std::numbers::pi / 2,
              1e-15);
  // The vector is not projected onto the plane first. (1, 0, 1) leans 45 degrees out of the xy
  // plane and that lean is the answer, whereas its projection (1, 0) would give 0.
  EXPECT_NEAR(QyGeVector3d(1, 0, 1).angleOnPlane(QyGePlane::kXYPlane), std::numbers::pi / 4, 1e-15);
  EXPECT_EQ(QyGeVector3d(0, -1, 0).angleOnPlane(QyGePlane::kYZPlane), 0.0);
  // The server rule turns the xy part a quarter to the left, so (0, -5, 0) becomes (5, 0, 0).
  const QyGeVector3d p1 = QyGeVector3d(0, -5, 0).perpVector();
  EXPECT_EQ(p1.x, 5);
  EXPECT_EQ(p1.y, 0);
  EXPECT_EQ(p1.z, 0);
  // A vector along z has no xy part to turn, so its z value moves to x.
  const QyGeVector3d p2 = QyGeVector3d(0, 0, 3).perpVector();
  EXPECT_EQ(p2.x, 3);
  EXPECT_EQ(p2.y, 0);
  EXPECT_EQ(p2.z, 0);
  EXPECT_EQ(QyGeVector3d(1, 2, 3) * QyGeVector3d(4, 5, 6), 32.0);
}
#endif

#ifdef KV_SERVER_FAMILY
// The server family's direction tests: opposite is not parallel, the tolerance is honoured.
TEST(QyGeVector3d, DirectionTestsAnswer) {
  const QyGeVector3d a(1, 2, 3);
  EXPECT_TRUE(a.isParallelTo(QyGeVector3d(2, 4, 6)));
  EXPECT_TRUE(a.isCodirectionalTo(QyGeVector3d(0.5, 1, 1.5)));
  EXPECT_FALSE(a.isParallelTo(QyGeVector3d(1, 2, 3.1)));
  EXPECT_FALSE(a.isParallelTo(-a));  // as the 2d form: opposite is not parallel
  // The dot product is 3 + 0 - 3 = 0. With the last sign changed, as in the next line, it is 6.
  EXPECT_TRUE(a.isPerpendicularTo(QyGeVector3d(3, 0, -1)));
  EXPECT_FALSE(a.isPerpendicularTo(QyGeVector3d(3, 0, 1)));
  // A looser tolerance is honoured.
  EXPECT_TRUE(QyGeVector3d(1, 0, 0).isParallelTo(QyGeVector3d(1, 0.1, 0), QyGeTol(0.2)));
}
#endif

// Positive angles follow the right-hand rule: about z the x axis turns to y, about x the y axis
// turns to z.
TEST(QyGeVector3d, RotationAboutAxes) {
  QyGeVector3d v(1, 0, 0);
  v.rotateBy(std::numbers::pi / 2, QyGeVector3d(0, 0, 1));
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  QyGeVector3d w(0, 1, 0);
  w.rotateBy(std::numbers::pi / 2, QyGeVector3d(1, 0, 0));
  EXPECT_NEAR(w.y, 0, 1e-15);
  EXPECT_NEAR(w.z, 1, 1e-15);
}

#ifdef KV_SERVER_FAMILY
// The server plane value, the xy distance and the platform points are the server family's.
TEST(QyGePoint, PlaneConversionsAndPlatformPoints) {
  const QyGePoint3d p(1, 2, 3);
  EXPECT_EQ(p.convert2d(QyGePlane::kZXPlane).x, 3);
  EXPECT_EQ(p.convert2d(QyGePlane::kZXPlane).y, 1);
  EXPECT_EQ(p.convert2d(QyGePlane::kYZPlane).x, 2);
  // A plane that matches none of the three constants is treated like the xy plane, so x stays 1.
  EXPECT_EQ(p.convert2d(QyGePlane(7, 7, 7, 7)).x, 1);
  // The plane constructors reverse convert2d.
  for (const QyGePlane* plane :
       {&QyGePlane::kXYPlane, &QyGePlane::kYZPlane, &QyGePlane::kZXPlane}) {
    // The two coordinates differ so that a swapped pair would not pass the round trip.
    const QyGePoint2d uv(4, 5);
    EXPECT_TRUE(QyGePoint3d(*plane, uv).convert2d(*plane) == uv);
    EXPECT_TRUE(QyGeVector3d(*plane, QyGeVector2d(4, 5)).convert2d(*plane) == QyGeVector2d(4, 5));
  }
  // Only the differences 3 and 4 count; the 27 in z is left out.
  EXPECT_EQ(QyGePoint3d(1, 2, 3).distanceToXY(QyGePoint3d(4, 6, 30)), 5.0);
  const QyGePoint3d fromKv = Kv3dPoint(1, 2, 3);
  EXPECT_EQ(fromKv.z, 3);
  const QyGePoint3d from2d = Kv2dPoint(1, 2);
  EXPECT_EQ(from2d.z, 0);
  const QyGePoint2d p2 = Kv2dPoint(7, 8);
  EXPECT_EQ(p2.y, 8);
}
#endif

#ifdef KV_SERVER_FAMILY
// The server family does not divide by the fourth coordinate.
TEST(QyGePoint, TransformsUseTranslationForPointsOnly) {
  const QyGeMatrix3d t = QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3));
  QyGePoint3d p(1, 1, 1);
  QyGeVector3d v(1, 1, 1);
  p.transformBy(t);
  v.transformBy(t);
  EXPECT_TRUE(p == QyGePoint3d(2, 3, 4));
  EXPECT_TRUE(v == QyGeVector3d(1, 1, 1));
  // The bottom row is not used: no division.
  QyGeMatrix3d h;
  // If the fourth coordinate were divided out, the point would come back halved, as the desktop
  // test expects for its own family.
  h.entry[3][3] = 2.0;
  EXPECT_TRUE(h * QyGePoint3d(1, 2, 3) == QyGePoint3d(1, 2, 3));
  // The vector converts to a translation matrix, which moves the point and leaves the vector
  // alone.
  const QyGeMatrix2d m2 = QyGeVector2d(5, 6);
  EXPECT_TRUE(m2 * QyGePoint2d(1, 1) == QyGePoint2d(6, 7));
  EXPECT_TRUE(m2 * QyGeVector2d(1, 1) == QyGeVector2d(1, 1));
}
#endif

TEST(QyGePoint3d, RotateAndScale) {
  QyGePoint3d p(1, 0, 0);
  p.rotateBy(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d::kOrigin);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  QyGePoint3d s(3, 5, 7);
  // Each offset from the centre doubles: (2, 4, 6) becomes (4, 8, 12), and adding the centre gives
  // (5, 9, 13).
  s.scaleBy(2, QyGePoint3d(1, 1, 1));
  EXPECT_TRUE(s == QyGePoint3d(5, 9, 13));
}

TEST(QyGeScale3d, ComparesWithinTheFloor) {
  EXPECT_TRUE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-11));
  EXPECT_FALSE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-9));
  // Evaluated from the left: (2, 4, 6) times (3, 2, 1) is (6, 8, 6).
  const QyGeScale3d p = 2.0 * QyGeScale3d(1, 2, 3) * QyGeScale3d(3, 2, 1);
  EXPECT_TRUE(p == QyGeScale3d(6, 8, 6));
  EXPECT_TRUE(QyGeScale3d() == QyGeScale3d::kIdentity);
}
