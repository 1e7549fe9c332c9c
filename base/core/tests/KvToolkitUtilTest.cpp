/*
 * Checks that the monitor and version accessors return the same object on each call and that a
 * changed work area is read back.
 */
#include "base/core/KvToolkitUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(KvToolkitUtil, OneMonitorWithASetWorkArea) {
  ASSERT_NE(MyMultiMonitor(), nullptr);
  EXPECT_EQ(MyMultiMonitor(), MyMultiMonitor());
  EXPECT_EQ(MySystemVersion(), MySystemVersion());
  RECT area = MyMultiMonitor()->GetWorkArea();
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 1920);
  EXPECT_EQ(area.bottom, 1080);
  CMyMultiMonitor::SetWorkArea(RECT{10, 20, 1290, 1000});
  area = MyMultiMonitor()->GetWorkArea();
  EXPECT_EQ(area.left, 10);
  EXPECT_EQ(area.bottom, 1000);
  // The work area is set through the class and outlives this test, so the default goes back.
  CMyMultiMonitor::SetWorkArea(RECT{0, 0, 1920, 1080});
}

}  // namespace
