/*
 * Checks how 2D and 3D extents grow from single coordinates, points and other extents, reading the
 * result back through isValid, minPoint and maxPoint. The axes gather their values separately, so
 * a box turns valid once its last missing axis has had a value. Merging an extent that is not yet
 * valid leaves the receiving box as it was.
 */
#include <gtest/gtest.h>

#include "kernel/core/KvExtents.h"
#include "kernel/core/KvExtents3d.h"

TEST(Extents, EachAxisBecomesValidWithItsFirstValue) {
  KvExtents box;
  EXPECT_FALSE(box.isValid());
  EXPECT_EQ(box.minPoint().x, 0.0);
  box.addX(3);
  EXPECT_FALSE(box.isValid());
  box.addY(-1);
  EXPECT_TRUE(box.isValid());
  EXPECT_EQ(box.minPoint().x, 3);
  EXPECT_EQ(box.maxPoint().x, 3);
  EXPECT_EQ(box.minPoint().y, -1);
  EXPECT_EQ(box.maxPoint().y, -1);
}

TEST(Extents, PointsGrowTheBox) {
  KvExtents box;
  box.addPoint(QyGePoint2d(1, 1));
  box.addPoint(QyGePoint2d(-2, 5));
  EXPECT_EQ(box.minPoint().x, -2);
  EXPECT_EQ(box.minPoint().y, 1);
  EXPECT_EQ(box.maxPoint().x, 1);
  EXPECT_EQ(box.maxPoint().y, 5);
  box.addPoint(QyGePoint3d(7, -3, 100));
  EXPECT_EQ(box.maxPoint().x, 7);
  EXPECT_EQ(box.minPoint().y, -3);
}

TEST(Extents, AddingBoxes) {
  KvExtents box;
  box.addExt(KvExtents());
  EXPECT_FALSE(box.isValid());
  KvExtents half;
  half.addX(5);
  box.addExt(half);
  EXPECT_FALSE(box.isValid());

  box.addExt(KvExtents(QyGePoint2d(0, 0), QyGePoint2d(2, 2)));
  EXPECT_TRUE(box.isValid());
  EXPECT_EQ(box.minPoint().x, 0);
  EXPECT_EQ(box.maxPoint().y, 2);
}

TEST(Extents, SwappedCornersStayAsStored) {
  KvExtents box(QyGePoint2d(2, 2), QyGePoint2d(0, 0));
  EXPECT_TRUE(box.isValid());
  EXPECT_EQ(box.minPoint().x, 2);
  // The stored minimum is 2 and the maximum 0, so the value 1 lowers the one and raises the other,
  // and the box collapses to a single point.
  box.addPoint(QyGePoint2d(1, 1));
  EXPECT_EQ(box.minPoint().x, 1);
  EXPECT_EQ(box.maxPoint().x, 1);
  box.set(QyGePoint2d(-1, -1), QyGePoint2d(4, 4));
  EXPECT_EQ(box.maxPoint().x, 4);
}

TEST(Extents3d, AllThreeAxesMustBeValid) {
  KvExtents3d box;
  EXPECT_FALSE(box.isValid());
  box.addX(1);
  box.addY(2);
  EXPECT_FALSE(box.isValid());
  box.addZ(3);
  EXPECT_TRUE(box.isValid());
  box.addPoint(Kv3dPoint(-1, 5, 0));
  box.addPoint(QyGePoint3d(0, 0, 9));
  EXPECT_EQ(box.minPoint().x, -1);
  EXPECT_EQ(box.minPoint().y, 0);
  EXPECT_EQ(box.minPoint().z, 0);
  EXPECT_EQ(box.maxPoint().x, 1);
  EXPECT_EQ(box.maxPoint().y, 5);
  EXPECT_EQ(box.maxPoint().z, 9);

  // This box lacks z, so addExt ignores it whole; had its x been merged, the maximum below would
  // read 100 instead of 1.
  KvExtents3d other;
  other.addX(100);
  other.addY(100);
  box.addExt(other);
  EXPECT_EQ(box.maxPoint().x, 1);
  KvExtents3d empty;
  empty.addExt(KvExtents3d(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 3, 4)));
  EXPECT_TRUE(empty.isValid());
  EXPECT_EQ(empty.maxPoint().z, 4);
}
