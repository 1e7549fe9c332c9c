/*
 * Checks that a plane carries an id beside its geometry and that equality goes by geometry: a
 * default plane has id 0 yet equals the XY plane. Copies and assignments keep the id, and a copy
 * has its own implementation object. Mirroring negates the coordinate along the plane's normal.
 */
#include <gtest/gtest.h>

#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"

TEST(QyGePlane, ConstantsAndIds) {
  EXPECT_FALSE(QyGePlane::kXYPlane == QyGePlane::kYZPlane);
  EXPECT_TRUE(QyGePlane::kXYPlane != QyGePlane::kZXPlane);
  const QyGePlane def;
  EXPECT_EQ(def.imp()->PlaneId(), 0);
  EXPECT_EQ(def.imp()->Type(), QyGe::kPlane);
  EXPECT_TRUE(def == QyGePlane::kXYPlane);  // by geometry
  EXPECT_FALSE(def == QyGePlane::kYZPlane);

  QyGePlane p;
  p.Init(1);
  EXPECT_EQ(p.imp()->PlaneId(), 2);
  EXPECT_TRUE(p == QyGePlane::kYZPlane);
  // Init takes an index one below the id, so 1 gave id 2; 7 is out of range and leaves the plane
  // as it was.
  p.Init(7);
  EXPECT_EQ(p.imp()->PlaneId(), 2);
  EXPECT_TRUE(p == QyGePlane::kYZPlane);

  const QyGePlane copy(QyGePlane::kZXPlane);
  EXPECT_EQ(copy.imp()->PlaneId(), 3);
  EXPECT_TRUE(copy == QyGePlane::kZXPlane);
  EXPECT_NE(copy.imp(), QyGePlane::kZXPlane.imp());

  QyGePlane assigned;
  assigned = QyGePlane::kYZPlane;
  EXPECT_EQ(assigned.imp()->PlaneId(), 2);
  assigned = assigned;
  EXPECT_EQ(assigned.imp()->PlaneId(), 2);
  QyGePlane moved(std::move(assigned));
  EXPECT_TRUE(moved == QyGePlane::kYZPlane);
}

TEST(QyGePlane, MirroringInAPlane) {
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(QyGePlane::kYZPlane);
  const QyGePoint3d p = m * QyGePoint3d(1, 2, 0);
  EXPECT_EQ(p.x, -1.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.z, 0.0);
  const QyGePoint3d q = QyGeMatrix3d::mirroring(QyGePlane::kXYPlane) * QyGePoint3d(1, 2, 3);
  EXPECT_EQ(q.z, -3.0);
}
