// The animation control keeps its clip and whether it plays.
#include "platform/ui/CAnimateCtrl.h"

#include <gtest/gtest.h>

#include "platform/ui/WinMessage.h"

TEST(AnimateCtrlTest, PlaysAnOpenClipUntilStopped) {
  UiResetThreadQueue();
  CWnd owner;
  ASSERT_TRUE(
      owner.CreateEx(0, _T("Owner"), nullptr, WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  CAnimateCtrl busy;
  ASSERT_TRUE(busy.Create(WS_VISIBLE | ACS_CENTER, RECT{0, 0, 30, 16}, &owner, 5));
  EXPECT_FALSE(busy.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(busy.Open(333));
  EXPECT_EQ(busy.UiClip(), 333u);
  EXPECT_FALSE(busy.UiIsPlaying());
  EXPECT_TRUE(busy.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(busy.UiIsPlaying());
  EXPECT_TRUE(busy.Stop());
  EXPECT_FALSE(busy.UiIsPlaying());
  EXPECT_FALSE(busy.Close());
  EXPECT_FALSE(busy.Play(0, 1, 1));
}
