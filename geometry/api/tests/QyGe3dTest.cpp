#include <gtest/gtest.h>

#include <cmath>

#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "geometry/api/QyGeVector3d.h"

TEST(QyGeVector3d, AngleToAboutAReference) {
  const QyGeVector3d y(0, 1, 0), x(1, 0, 0);
  EXPECT_DOUBLE_EQ(y.angleTo(x, QyGeVector3d(0, 0, 1)), 3 * M_PI / 2);
  EXPECT_DOUBLE_EQ(y.angleTo(x, QyGeVector3d(0, 0, -1)), M_PI / 2);
  EXPECT_EQ(QyGeVector3d(0, 0, 0).angleTo(x), 0.0);
  EXPECT_EQ(x.angleTo(QyGeVector3d(1e-11, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(x.angleTo(QyGeVector3d(-2, 0, 0)), M_PI);
}

TEST(QyGeVector3d, AngleOnPlaneAndConversion) {
  const QyGeVector3d down(0, -1, 0);
  EXPECT_DOUBLE_EQ(down.angleOnPlane(QyGePlane::kXYPlane), 3 * M_PI / 2);
  EXPECT_EQ(down.angleOnPlane(QyGePlane::kYZPlane), 0.0);
  const QyGePlane plain;  // id 0: the kit compares the geometry
  EXPECT_DOUBLE_EQ(QyGeVector3d(0, 1, 0).angleOnPlane(plain), M_PI / 2);

  const QyGePoint3d p(1, 2, 3);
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
  yz = QyGePlane(QyGePlane::kYZPlane);
  EXPECT_EQ(p.convert2d(yz).x, 2.0);  // a copy of the constant matches by the kit's comparison
}

TEST(QyGeVector3d, ParallelAndCodirectionalUseAFixedTolerance) {
  const QyGeVector3d a(1, 2, 3);
  EXPECT_TRUE(a.isParallelTo(QyGeVector3d(-2, -4, -6)));
  EXPECT_FALSE(a.isCodirectionalTo(QyGeVector3d(-2, -4, -6)));
  EXPECT_TRUE(a.isCodirectionalTo(QyGeVector3d(2, 4, 6), QyGeTol(0.5)));
  EXPECT_FALSE(a.isParallelTo(QyGeVector3d(1, 2, 3.001), QyGeTol(0.5)));  // tol not consulted
  EXPECT_TRUE(QyGeVector3d(0, 0, 0).isParallelTo(QyGeVector3d(1e-11, 0, 0)));
  EXPECT_FALSE(QyGeVector3d(0, 0, 0).isParallelTo(a));
}

TEST(QyGeVector3d, ProductsRotationNormal) {
  EXPECT_EQ(QyGeVector3d(1, 0, 5).perpVector().y, 1.0);
  EXPECT_EQ(QyGeVector3d(1, 0, 5).perpVector().z, 5.0);
  const QyGeVector3d c = QyGeVector3d(1, 0, 0).crossProduct(QyGeVector3d(0, 1, 0));
  EXPECT_EQ(c.z, 1.0);
  QyGeVector3d r(1, 0, 0);
  r.rotateBy(M_PI / 2, QyGeVector3d(0, 0, 1));
  EXPECT_NEAR(r.y, 1, 1e-15);
  QyGeVector3d still(1, 0, 0);
  still.rotateBy(5e-11, QyGeVector3d(0, 0, 1));
  EXPECT_EQ(still.y, 0.0);
  EXPECT_EQ(QyGeVector3d(1e-11, 0, 0).normal().x, 0.0);
  EXPECT_DOUBLE_EQ(QyGeVector3d(0, 3, 4).normal().z, 0.8);
  EXPECT_TRUE(QyGeVector3d(0, 0, 0) == QyGeVector3d(0, 1e-6, 0));
}

TEST(QyGePoint3d, RotateScaleTransform) {
  QyGePoint3d p(1, 0, 0);
  p.rotateBy(M_PI / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0));
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  QyGePoint3d s(3, 3, 3);
  s.scaleBy(2, QyGePoint3d(1, 1, 1));
  EXPECT_EQ(s.x, 5.0);
  QyGeMatrix3d m;
  m(0, 3) = 2;
  m(3, 3) = 2;  // bottom row (0, 0, 0, 2)
  QyGePoint3d q(1, 2, 3);
  q.transformBy(m);
  EXPECT_EQ(q.x, 1.5);
  EXPECT_EQ(q.y, 1.0);
  EXPECT_EQ(q.z, 1.5);
  EXPECT_EQ(QyGePoint3d(1, 2, 3).convertXYPlanar2d().y, 2.0);
  const QyGePoint3d on(QyGePlane::kYZPlane, QyGePoint2d(4, 5));
  EXPECT_EQ(on.x, 0.0);
  EXPECT_EQ(on.y, 4.0);
  EXPECT_EQ(on.z, 5.0);
  EXPECT_TRUE(QyGePoint3d(1, 1, 1) == QyGePoint3d(1, 1, 1 + 5e-11));
  EXPECT_FALSE(QyGePoint3d(1, 1, 1) == QyGePoint3d(1, 1, 1 + 2e-10));
}

TEST(QyGeScale3d, FactorsAndEquality) {
  EXPECT_TRUE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 5e-11));
  EXPECT_FALSE(QyGeScale3d(2) == QyGeScale3d(2, 2, 2 + 2e-10));
  const QyGeScale3d a = QyGeScale3d(1, 2, 3) * QyGeScale3d(2);
  EXPECT_EQ(a.sz, 6.0);
  EXPECT_EQ((0.5 * a).sy, 2.0);
  EXPECT_TRUE(QyGeScale3d() == QyGeScale3d::kIdentity);
}
