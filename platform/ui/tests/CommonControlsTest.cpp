#include "platform/ui/CommonControls.h"

#include <gtest/gtest.h>

namespace {

// Each start-up call is counted; the classes of the requests add up, and a request of the wrong
// size or none at all registers nothing.
TEST(CommonControls, EachStartUpCallIsRecorded) {
  const CommonControlsRecord before = CommonControlsStarted();
  INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX), 0x1};
  EXPECT_TRUE(InitCommonControlsEx(&request));
  request.dwICC = ICC_WIN95_CLASSES;
  EXPECT_TRUE(InitCommonControlsEx(&request));
  INITCOMMONCONTROLSEX wrong{sizeof(INITCOMMONCONTROLSEX) + 4, 0x100};
  EXPECT_FALSE(InitCommonControlsEx(&wrong));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  EXPECT_TRUE(AfxInitRichEdit2());
  AfxEnableControlContainer();

  const CommonControlsRecord after = CommonControlsStarted();
  EXPECT_EQ(after.commonControlsCalls, before.commonControlsCalls + 2);
  EXPECT_EQ(after.commonControlClasses & ICC_WIN95_CLASSES, ICC_WIN95_CLASSES);
  EXPECT_EQ(after.commonControlClasses & 0x100, before.commonControlClasses & 0x100);
  EXPECT_EQ(after.richEdit2Calls, before.richEdit2Calls + 1);
  EXPECT_EQ(after.controlContainerCalls, before.controlContainerCalls + 1);
}

}  // namespace
