// Points, vectors, scale and tolerance of the server geometry API.
#include <gtest/gtest.h>

#include <cmath>

#include "server/geometry/curves/QyGeLine2d.h"
#include "server/geometry/values/QyGeMatrix2d.h"
#include "server/geometry/values/QyGeMatrix3d.h"
#include "server/geometry/values/QyGePlane.h"
#include "server/geometry/values/QyGePoint2d.h"
#include "server/geometry/values/QyGePoint3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "server/geometry/values/QyGeVector2d.h"
#include "server/geometry/values/QyGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The table pins angle() to the range from 0 up to 2 pi, so (1, -1) is expected at 7 pi / 4 and
// not at -pi / 4. The zero vector gets 0.
TEST(QyGeVector2d, AngleCoversEveryQuadrantAndAxis) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {0, 0, 0},
      {0, 5, kPi / 2},
      {-5, 0, kPi},
      {0, -5, 3 * kPi / 2},
      {1, -1, 7 * kPi / 4},
      {1, 1, kPi / 4},
      {-1, 1, 3 * kPi / 4},
      {-1, -1, 5 * kPi / 4},
      {3, 0, 0},
      {1e-12, -1, 3 * kPi / 2 + 1e-12},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QyGeVector2d(c.x, c.y).angle(), c.angle, 1e-12) << c.x << "," << c.y;
}

TEST(QyGeVector2d, AngleToAndDirectionTests) {
  EXPECT_NEAR(QyGeVector2d(1, 0).angleTo(QyGeVector2d(-1, 0)), kPi, 1e-15);
  // The 2d form puts the zero vector at pi / 2 from any direction tried here, while the 3d form
  // below gives 0 for it.
  EXPECT_NEAR(QyGeVector2d(0, 0).angleTo(QyGeVector2d(1, 0)), kPi / 2, 1e-15);
  // Opposite vectors are not parallel; the perpendicular test uses the raw dot product.
  EXPECT_FALSE(QyGeVector2d(1, 0).isParallelTo(QyGeVector2d(-1, 0)));
  EXPECT_TRUE(QyGeVector2d(1, 0).isParallelTo(QyGeVector2d(2, 0)));
  // The raw dot product is 1000 * 0.001 = 1 and fails the test, although the cosine of the angle
  // is only about 0.001.
  EXPECT_FALSE(QyGeVector2d(1000, 0).isPerpendicularTo(QyGeVector2d(0.001, 1)));
  // A zero vector has dot product 0 and so counts as perpendicular.
  EXPECT_TRUE(QyGeVector2d(0, 0).isPerpendicularTo(QyGeVector2d(3, 4)));
  QyGeVector2d v(3, 4);
  EXPECT_EQ(v.turnLeft().x, -4);
  EXPECT_EQ(v.y, 3);
  const QyGeVector2d n = QyGeVector2d(3, 4).normal();
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  // A vector as short as 1e-11 is treated as zero: x of its normal is 0, not 1.
  EXPECT_EQ(QyGeVector2d(1e-11, 0).normal().x, 0.0);
}

TEST(QyGeVector3d, AnglesAndPerpendicular) {
  // The exact 0 matters: sqrt(3) * sqrt(3) rounds to just under 3, so a cosine taken as dot over
  // lengths can exceed 1, where acos gives NaN.
  EXPECT_EQ(QyGeVector3d(1, 1, 1).angleTo(QyGeVector3d(1, 1, 1)), 0.0);
  EXPECT_NEAR(QyGeVector3d(1, 0, 0).angleTo(QyGeVector3d(-1, 0, 0)), kPi, 1e-15);
  EXPECT_EQ(QyGeVector3d(0, 0, 0).angleTo(QyGeVector3d(1, 0, 0)), 0.0);
  const QyGeVector3d x(1, 0, 0), y(0, 1, 0);
  // The third vector fixes the sense of the turn: x to y is a quarter turn seen about +z and three
  // quarters about -z.
  EXPECT_NEAR(x.angleTo(y, QyGeVector3d(0, 0, 1)), kPi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(y, QyGeVector3d(0, 0, -1)), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(QyGeVector3d(0, -1, 0).angleOnPlane(QyGePlane::kXYPlane), 3 * kPi / 2, 1e-15);
  // The z part counts: the projection (1, 0) alone would give 0, but in space the vector stands pi
  // / 4 from the x axis.
  EXPECT_NEAR(QyGeVector3d(1, 0, 1).angleOnPlane(QyGePlane::kXYPlane), kPi / 4, 1e-15);
  EXPECT_EQ(QyGeVector3d(0, -1, 0).angleOnPlane(QyGePlane::kYZPlane), 0.0);
  // The perpendicular keeps the length, 5 here. The z axis below needs a case of its own, since
  // its x and y are both 0 and swapping them would give a zero vector.
  const QyGeVector3d p1 = QyGeVector3d(0, -5, 0).perpVector();
  EXPECT_EQ(p1.x, 5);
  EXPECT_EQ(p1.y, 0);
  EXPECT_EQ(p1.z, 0);
  const QyGeVector3d p2 = QyGeVector3d(0, 0, 3).perpVector();
  EXPECT_EQ(p2.x, 3);
  EXPECT_EQ(p2.y, 0);
  EXPECT_EQ(p2.z, 0);
  EXPECT_EQ(QyGeVector3d(1, 2, 3) * QyGeVector3d(4, 5, 6), 32.0);
}

TEST(QyGeVector3d, DirectionTestsAnswer) {
  const QyGeVector3d a(1, 2, 3);
  EXPECT_TRUE(a.isParallelTo(QyGeVector3d(2, 4, 6)));
  EXPECT_TRUE(a.isCodirectionalTo(QyGeVector3d(0.5, 1, 1.5)));
  EXPECT_FALSE(a.isParallelTo(QyGeVector3d(1, 2, 3.1)));
  EXPECT_FALSE(a.isParallelTo(-a));  // as the 2d form: opposite is not parallel
  // The dot product is 3 + 0 - 3 = 0; with z = 1 on the next line it becomes 6.
  EXPECT_TRUE(a.isPerpendicularTo(QyGeVector3d(3, 0, -1)));
  EXPECT_FALSE(a.isPerpendicularTo(QyGeVector3d(3, 0, 1)));
  // A looser tolerance is honoured.
  EXPECT_TRUE(QyGeVector3d(1, 0, 0).isParallelTo(QyGeVector3d(1, 0.1, 0), QyGeTol(0.2)));
}

// Rotations are right-handed: a quarter turn takes x to y about z, and y to z about x.
TEST(QyGeVector3d, RotationAboutAxes) {
  QyGeVector3d v(1, 0, 0);
  v.rotateBy(kPi / 2, QyGeVector3d(0, 0, 1));
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  QyGeVector3d w(0, 1, 0);
  w.rotateBy(kPi / 2, QyGeVector3d(1, 0, 0));
  EXPECT_NEAR(w.y, 0, 1e-15);
  EXPECT_NEAR(w.z, 1, 1e-15);
}

TEST(QyGePoint, PlaneConversionsAndPlatformPoints) {
  const QyGePoint3d p(1, 2, 3);
  // On the zx plane z comes first and x second, so (1, 2, 3) reads as (3, 1).
  EXPECT_EQ(p.convert2d(QyGePlane::kZXPlane).x, 3);
  EXPECT_EQ(p.convert2d(QyGePlane::kZXPlane).y, 1);
  EXPECT_EQ(p.convert2d(QyGePlane::kYZPlane).x, 2);
  // A plane that is none of the three constants reads as the xy plane.
  EXPECT_EQ(p.convert2d(QyGePlane(7, 7, 7, 7)).x, 1);
  // The plane constructors reverse convert2d.
  for (const QyGePlane* plane :
       {&QyGePlane::kXYPlane, &QyGePlane::kYZPlane, &QyGePlane::kZXPlane}) {
    const QyGePoint2d uv(4, 5);
    EXPECT_TRUE(QyGePoint3d(*plane, uv).convert2d(*plane) == uv);
    EXPECT_TRUE(QyGeVector3d(*plane, QyGeVector2d(4, 5)).convert2d(*plane) == QyGeVector2d(4, 5));
  }
  // The distance comes from the x and y differences 3 and 4; the 27 in z is ignored.
  EXPECT_EQ(QyGePoint3d(1, 2, 3).distanceToXY(QyGePoint3d(4, 6, 30)), 5.0);
  const QyGePoint3d fromKv = Kv3dPoint(1, 2, 3);
  EXPECT_EQ(fromKv.z, 3);
  const QyGePoint3d from2d = Kv2dPoint(1, 2);
  EXPECT_EQ(from2d.z, 0);
  const QyGePoint2d p2 = Kv2dPoint(7, 8);
  EXPECT_EQ(p2.y, 8);
}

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
  // A division by this entry would halve the point to (0.5, 1, 1.5).
  h.entry[3][3] = 2.0;
  EXPECT_TRUE(h * QyGePoint3d(1, 2, 3) == QyGePoint3d(1, 2, 3));
  // The vector converts implicitly to a translation matrix.
  const QyGeMatrix2d m2 = QyGeVector2d(5, 6);
  EXPECT_TRUE(m2 * QyGePoint2d(1, 1) == QyGePoint2d(6, 7));
  EXPECT_TRUE(m2 * QyGeVector2d(1, 1) == QyGeVector2d(1, 1));
}

TEST(QyGePoint2d, RotateScaleAndMirror) {
  QyGePoint2d p(2, 1);
  // The offset from the centre (1, 0) turns into (0, 1), which gives (1, 2).
  p.rotateBy(kPi / 2, QyGePoint2d(1, 1));
  EXPECT_NEAR(p.x, 1, 1e-15);
  EXPECT_NEAR(p.y, 2, 1e-15);
  QyGePoint2d s(3, 5);
  s.scaleBy(2, QyGePoint2d(1, 1));
  EXPECT_TRUE(s == QyGePoint2d(5, 9));
  // The reflection in the line itself, not in its perpendicular.
  QyGePoint2d m(3, 4);
  m.mirror(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(10, 1)));
  EXPECT_TRUE(m == QyGePoint2d(3, -2));
  QyGePoint2d d(1, 0);
  d.mirror(QyGeLine2d(QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  EXPECT_TRUE(d == QyGePoint2d(0, 1));
  // A line whose two points coincide has no direction, and the point must stay where it is.
  QyGePoint2d same(3, 4);
  same.mirror(QyGeLine2d(QyGePoint2d(2, 2), QyGePoint2d(2, 2)));
  EXPECT_TRUE(same == QyGePoint2d(3, 4));
}

TEST(QyGePoint3d, RotateAndScale) {
  QyGePoint3d p(1, 0, 0);
  p.rotateBy(kPi / 2, QyGeVector3d::kZAxis, QyGePoint3d::kOrigin);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  QyGePoint3d s(3, 5, 7);
  s.scaleBy(2, QyGePoint3d(1, 1, 1));
  EXPECT_TRUE(s == QyGePoint3d(5, 9, 13));
}

TEST(QyGeScale3d, ComparesWithinTheFloor) {
  // The default tolerance has to lie between the two differences, 5e-11 and 5e-9.
  EXPECT_TRUE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-11));
  EXPECT_FALSE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-9));
  // Scales multiply component by component: 2 * 1 * 3, 2 * 2 * 2 and 2 * 3 * 1.
  const QyGeScale3d p = 2.0 * QyGeScale3d(1, 2, 3) * QyGeScale3d(3, 2, 1);
  EXPECT_TRUE(p == QyGeScale3d(6, 8, 6));
  EXPECT_TRUE(QyGeScale3d() == QyGeScale3d::kIdentity);
}

}  // namespace
