// After start-up, clips tell lines by their class and read their ends through the curve base.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"

namespace {

TEST(KvFilterEntities, LinesCountByTheirEndsAgainstAPolygonAndByExtentsAgainstARectangle) {
  Kv::InitArx(0, nullptr);
  // A square with a roof whose peak is at (5, 15). Its slanted edges keep it from being an
  // axis-parallel rectangle.
  QyArray<QyGePoint2d> house;
  for (const QyGePoint2d& point : {QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(10, 10),
                                   QyGePoint2d(5, 15), QyGePoint2d(0, 10)}) {
    house.append(point);
  }
  QyArray<QyGePoint2d> square;
  for (const QyGePoint2d& point :
       {QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(10, 10), QyGePoint2d(0, 10)}) {
    square.append(point);
  }
  const KvFilter polygon(QyGePoint2d(0, 0), QyGePoint2d(10, 15), QyGeMatrix3d::kIdentity, house,
                         false, nullptr);
  const KvFilter rectangle(QyGePoint2d(0, 0), QyGePoint2d(10, 10), QyGeMatrix3d::kIdentity, square,
                           false, nullptr);
  // Both ends lie outside, at x = -5 and x = 15, though the middle runs through both shapes at y =
  // 5. Only the test by extents counts it.
  const QyDbLine crossing(QyGePoint3d(-5, 5, 0), QyGePoint3d(15, 5, 0));
  // The end (8, 12) lies exactly on the roof edge x + y = 20, so an end on the boundary still
  // counts as inside.
  const QyDbLine within(QyGePoint3d(2, 2, 0), QyGePoint3d(8, 12, 0));
  EXPECT_FALSE(polygon.IsEntityInClip(&crossing, QyGeMatrix3d::kIdentity, false));
  EXPECT_TRUE(rectangle.IsEntityInClip(&crossing, QyGeMatrix3d::kIdentity, true));
  EXPECT_TRUE(polygon.IsEntityInClip(&within, QyGeMatrix3d::kIdentity, false));
  // Moved into the block's frame first.
  const QyGeMatrix3d right = QyGeMatrix3d::translation(QyGeVector3d(20, 0, 0));
  // The ends become (22, 2) and (28, 12), both beyond the house's right side at x = 10.
  EXPECT_FALSE(polygon.IsEntityInClip(&within, right, false));
}

}  // namespace
