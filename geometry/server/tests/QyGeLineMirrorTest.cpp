// The forms that need the server family's own line or plane: the mirror of the value types in a
// line and the plane value. The matrices themselves are tested with both families
// (geometry/api/tests/QyGeMatrixTest.cpp).
#include <gtest/gtest.h>

#include "geometry/server/curves/QyGeLine2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/api/QyGeVector3d.h"

TEST(QyGeMatrix2d, MirroringReflectsInTheLineItself) {
  // Along the x axis: turned upside down about the line.
  const QyGeMatrix2d a = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(1, 2), QyGePoint2d(11, 2)));
  EXPECT_TRUE(a * QyGePoint2d(5, 3) == QyGePoint2d(5, 1));
  // Along the y axis: written backwards about the line.
  const QyGeMatrix2d b = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(1, 2), QyGePoint2d(1, 12)));
  EXPECT_TRUE(b * QyGePoint2d(5, 3) == QyGePoint2d(-3, 3));
  // A slanted line keeps its own points.
  const QyGeMatrix2d c = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(2, 2)));
  EXPECT_TRUE(c * QyGePoint2d(4, 3) == QyGePoint2d(4, 3));
  EXPECT_TRUE(c * QyGePoint2d(0, 0) == QyGePoint2d(-0.8, 1.6));
}

TEST(QyGePlane, EqualityWithinTheFloor) {
  EXPECT_TRUE(QyGePlane(1, 1, 0, 0) == QyGePlane::kXYPlane);
  EXPECT_TRUE(QyGePlane() == QyGePlane::kXYPlane);
  const QyGePlane odd(0, 0, 1, 0);
  EXPECT_FALSE(odd == QyGePlane::kXYPlane);
  EXPECT_FALSE(odd == QyGePlane::kYZPlane);
  EXPECT_FALSE(odd == QyGePlane::kZXPlane);
  EXPECT_TRUE(QyGePlane(0, 1 + 5e-11, 1, 0) == QyGePlane::kYZPlane);
}

// The value types are one class for both families; these are the forms the server keeps.
TEST(QyGeValueTypes, ServerFormsOfTheFamilyDifferences) {
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.5);
  const QyGeMatrix2d before = m;
  m.setToMirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(1, 1)));  // kept without behaviour
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) EXPECT_EQ(m(i, j), before(i, j));
  QyGeMatrix2d scaled;
  scaled.setToScaling(3, QyGePoint2d(1, 2));
  EXPECT_TRUE(scaled * QyGePoint2d(2, 2) == QyGePoint2d(4, 2));
  EXPECT_EQ(QyGeMatrix2d::scaling(3).scale(), 1.0);

  QyGePoint2d p(3, 4);
  p.scaleBy(2.0, QyGePoint2d(1, 1));
  EXPECT_TRUE(p == QyGePoint2d(5, 7));

  // The unit vector scales by the reciprocal of the length: 3 * (1 / 5) rounds above 0.6.
  EXPECT_EQ(QyGeVector2d(3, 4).normal().x, 3.0 * (1.0 / 5.0));
  EXPECT_NE(QyGeVector2d(3, 4).normal().x, 0.6);
  EXPECT_EQ(QyGeVector3d(3, 4, 0).normal().x, 3.0 * (1.0 / 5.0));
  const QyGeVector3d perp = QyGeVector3d(1, 2, 3).perpVector();
  EXPECT_EQ(perp.x, -2.0);
  EXPECT_EQ(perp.z, 0.0);
}

TEST(QyGePoint2d, MirrorInTheServerLine) {
  // The reflection in the line itself, not in its perpendicular.
  QyGePoint2d m(3, 4);
  m.mirror(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(10, 1)));
  EXPECT_TRUE(m == QyGePoint2d(3, -2));
  QyGePoint2d d(1, 0);
  d.mirror(QyGeLine2d(QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  EXPECT_TRUE(d == QyGePoint2d(0, 1));
  QyGePoint2d same(3, 4);
  same.mirror(QyGeLine2d(QyGePoint2d(2, 2), QyGePoint2d(2, 2)));
  EXPECT_TRUE(same == QyGePoint2d(3, 4));
}
