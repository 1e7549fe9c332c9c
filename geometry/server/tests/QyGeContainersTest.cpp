// The server family's bounding block (the interval and the knot vector are tested with both
// families in geometry/api/tests/QyGeTolTest.cpp).
#include <gtest/gtest.h>

#include "geometry/server/values/QyGeBoundBlock2d.h"

namespace {

TEST(QyGeBoundBlock2d, DefaultIsTheOrigin) {
  QyGePoint2d lo(1, 1), hi(2, 2);
  QyGeBoundBlock2d().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo == QyGePoint2d::kOrigin);
  EXPECT_TRUE(hi == QyGePoint2d::kOrigin);
}

}  // namespace
