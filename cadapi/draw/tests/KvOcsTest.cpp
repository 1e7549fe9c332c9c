// The object coordinate system of a normal: the axes of the arbitrary-axis rule on both sides of
// the pole limit, and points carried into the world and back.
#include <gtest/gtest.h>

#include "cadapi/draw/KvOcs.h"

namespace {

void ExpectAxis(const QyGeVector3d& got, const QyGeVector3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-12);
  EXPECT_NEAR(got.y, want.y, 1e-12);
  EXPECT_NEAR(got.z, want.z, 1e-12);
}

}  // namespace

TEST(Ocs, TheAxesFollowTheArbitraryAxisRule) {
  const struct {
    QyGeVector3d normal, x, y;
  } rows[] = {
      // Looking from below: object x is world -x.
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      // Near the pole object x comes from world y crossed with the normal.
      {{0.01, 0, 1}, {0.999950003749688, 0, -0.0099995000374969}, {0, 1, 0}},
      // Away from it from world z: a normal tilted towards x turns object x into world y.
      {{0.8, 0, 0.6}, {0, 1, 0}, {-0.6, 0, 0.8}},
      // A normal of any length is taken as its direction.
      {{0, 0, -5}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.normal.x << " " << row.normal.y << " " << row.normal.z);
    QyGePoint3d origin;
    QyGeVector3d x, y, z;
    KvOcs::ToWorld(row.normal).getCoordSystem(origin, x, y, z);
    ExpectAxis(x, row.x);
    ExpectAxis(y, row.y);
    ExpectAxis(QyGeVector3d(origin.x, origin.y, origin.z), QyGeVector3d(0, 0, 0));
  }
  // No direction: the world's own system.
  EXPECT_TRUE(KvOcs::ToWorld(QyGeVector3d(0, 0, 0)).isEqualTo(QyGeMatrix3d::kIdentity));
}

TEST(Ocs, PointsGoIntoTheWorldAndBack) {
  const QyGePoint3d p(20, 5, 3);
  const QyGeVector3d down(0, 0, -1), tilted(0.8, 0, 0.6), up(0, 0, 1);
  EXPECT_TRUE(KvOcs::PointToWorld(p, down).isEqualTo(QyGePoint3d(-20, 5, -3)));
  // Object x along world y, object y along (-0.6, 0, 0.8), object z along the normal.
  EXPECT_TRUE(KvOcs::PointToWorld(p, tilted).isEqualTo(QyGePoint3d(-3 + 2.4, 20, 4 + 1.8)));
  EXPECT_TRUE(KvOcs::PointToWorld(p, up).isEqualTo(p));
  for (const QyGeVector3d& n : {down, tilted, QyGeVector3d(-0.3, 0.5, 0.2)}) {
    const QyGePoint3d back = KvOcs::PointToObject(KvOcs::PointToWorld(p, n), n);
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_NEAR(back.z, p.z, 1e-12);
  }
}

TEST(Ocs, OnlyTheZAxisIsTheWorldAndEitherWayIsUpright) {
  EXPECT_TRUE(KvOcs::IsWorld(QyGeVector3d(0, 0, 1)));
  EXPECT_TRUE(KvOcs::IsWorld(QyGeVector3d(1e-7, 0, 1)));
  EXPECT_FALSE(KvOcs::IsWorld(QyGeVector3d(0, 0, -1)));
  EXPECT_TRUE(KvOcs::IsUpright(QyGeVector3d(0, 0, -1)));
  EXPECT_FALSE(KvOcs::IsUpright(QyGeVector3d(0.01, 0, 1)));
}
