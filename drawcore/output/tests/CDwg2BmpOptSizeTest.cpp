// The pixel size of a render: the defaults for sizes too small, the height that follows the
// window, and the cap that refuses a picture no memory holds.
#include <gtest/gtest.h>

#include "base/core/KvError.h"
#include "drawcore/output/CDwg2BmpOpt.h"

namespace {

TEST(CDwg2BmpOptSize, SmallSizesTakeTheDefaultAndAHeightOfZeroFollowsTheWindow) {
  struct Case {
    double minX, minY, maxX, maxY;
    int width, height;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {0, 0, 100, 50, 0, 0, 4000, 2000},    // width 0 is 4000, the height follows
      {0, 0, 100, 50, 10, 300, 4000, 300},  // 10 is still too small
      {0, 0, 100, 50, 11, 0, 11, 5},        // truncated
      {0, 0, 100, 50, 800, 5, 800, 4000},   // a height of 1 to 10 is 4000
      {0, 0, 100, 50, 800, -3, 800, 4000},  // as is a negative one
      {5, 0, 5, 50, 800, 0, 800, 4000},     // a window of no width: 4000 rows
      {0, 0, -100, -25, 400, 0, 400, 100},  // the window's sides count whichever way
      {0, 0, 100000, 1, 400, 0, 400, 1},    // at least one row
      {0, 0, -1, -1, -1, -1, 4000, 4000},   // the picture members' -1 by -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    int width = c.width, height = c.height;
    ASSERT_TRUE(CDwg2BmpOpt::PictureSize(c.minX, c.minY, c.maxX, c.maxY, width, height));
    EXPECT_EQ(width, c.wantWidth);
    EXPECT_EQ(height, c.wantHeight);
  }
}

TEST(CDwg2BmpOptSize, APictureTooLargeIsRefusedWithItsSize) {
  struct Case {
    double maxX, maxY;
    int width, height;
  };
  // A window of 1 : 1000 at width 4000 would ask for four million rows.
  const Case cases[] = {{1, 1000, 4000, 0}, {1, 1, 32768, 20}, {1, 1, 20000, 20000}};
  for (const Case& c : cases) {
    Kv::ErrObj().Clear();
    int width = c.width, height = c.height;
    EXPECT_FALSE(CDwg2BmpOpt::PictureSize(0, 0, c.maxX, c.maxY, width, height));
    EXPECT_NE(Kv::ErrObj().Get().Find(_T("太大")), -1);
  }
}

}  // namespace
