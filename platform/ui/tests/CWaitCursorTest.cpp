// The wait cursor of a scope: shown while it lives, the cursor from before back after it, kept
// up by nested scopes, and the thread's own.
#include "platform/ui/CWaitCursor.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

HCURSOR Standard(uintptr_t id) { return LoadCursor(nullptr, id); }

class WaitCursorTest : public ::testing::Test {
 protected:
  void SetUp() override { before = SetCursor(Standard(IDC_CROSS)); }
  void TearDown() override { SetCursor(before); }
  HCURSOR before = nullptr;
};

TEST_F(WaitCursorTest, ShownWhileItLivesAndThePreviousCursorBackAfter) {
  for (HCURSOR previous : {Standard(IDC_CROSS), Standard(IDC_HAND), HCURSOR{nullptr}}) {
    SetCursor(previous);
    {
      CWaitCursor wait;
      EXPECT_EQ(GetCursor(), Standard(IDC_WAIT));
      EXPECT_EQ(UiWaitCursorsLiving(), 1);
    }
    EXPECT_EQ(GetCursor(), previous);
    EXPECT_EQ(UiWaitCursorsLiving(), 0);
  }
}

TEST_F(WaitCursorTest, NestedScopesKeepItAndOnlyTheOutermostPutsBackTheFirstCursor) {
  {
    CWaitCursor outer;
    {
      CWaitCursor inner;
      EXPECT_EQ(GetCursor(), Standard(IDC_WAIT));
      EXPECT_EQ(UiWaitCursorsLiving(), 2);
      // Something inside changes the cursor: the end of the inner scope shows the wait cursor
      // again, since the outer one still waits.
      SetCursor(Standard(IDC_HAND));
    }
    EXPECT_EQ(GetCursor(), Standard(IDC_WAIT));
  }
  EXPECT_EQ(GetCursor(), Standard(IDC_CROSS));
}

TEST_F(WaitCursorTest, EachThreadKeepsItsOwnCursorWhileTheCountSpansThemAll) {
  CWaitCursor wait;
  std::thread other([] {
    SetCursor(Standard(IDC_IBEAM));
    EXPECT_EQ(UiWaitCursorsLiving(), 1);
    {
      CWaitCursor there;
      EXPECT_EQ(UiWaitCursorsLiving(), 2);
    }
    EXPECT_EQ(GetCursor(), Standard(IDC_IBEAM));
  });
  other.join();
  EXPECT_EQ(GetCursor(), Standard(IDC_WAIT));
}

}  // namespace
