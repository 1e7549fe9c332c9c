#include "base/KvAssert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int CountedTrue(int* calls) {
  ++*calls;
  return 1;
}

// The test builds are the ones the assertions guard: a build of the tests without them would
// let every broken invariant pass unseen.
TEST(KvAssert, IsActiveInTheTestBuild) { EXPECT_EQ(KV_ASSERTIONS, 1); }

TEST(KvAssert, AHoldingConditionIsEvaluatedOnceAndPasses) {
  int calls = 0;
  KV_ASSERT(CountedTrue(&calls));
  EXPECT_EQ(calls, 1);
}

TEST(KvAssertDeathTest, ABrokenInvariantAbortsNamingFileLineAndCondition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int count = 3;
  const int index = 3;
  const int line = __LINE__ + 1;
  EXPECT_DEATH(KV_ASSERT(index < count),
               "KvAssertTest\\.cpp:" + std::to_string(line) + ": assertion failed: index < count");
}

}  // namespace
