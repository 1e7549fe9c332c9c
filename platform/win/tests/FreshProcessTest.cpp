// The test programs' fresh processes (platform/testing/FreshProcess.h): a case's body runs in a
// process that ran no other case before it, and the outer case carries its result.
#include "platform/testing/FreshProcess.h"

#include <gtest/gtest.h>

namespace {

// How many cases of this file touched the process so far.
int g_touches = 0;

TEST(FreshProcess, ACaseThatTouchesTheProcess) {
  ++g_touches;
  EXPECT_FALSE(kvtest::IsFreshRun());
}

// Whatever ran before it in the outer process, the body sees only its own touch.
TEST(FreshProcess, TheBodySeesNothingAnEarlierCaseDid) {
  ++g_touches;
  KV_IN_FRESH_PROCESS();
  EXPECT_TRUE(kvtest::IsFreshRun());
  EXPECT_EQ(g_touches, 1);
}

}  // namespace
