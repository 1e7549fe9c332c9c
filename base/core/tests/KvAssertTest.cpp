#include "base/core/KvAssert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int CountedTrue(int* calls) {
  ++*calls;
  return 1;
}

// The active assertions. A release build compiles them out (NDEBUG), also when it builds the
// tests; there these have nothing to check, and KvAssertReleaseTest.cpp checks that form.
class KvAssert : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KV_ASSERTIONS) GTEST_SKIP() << "the assertions are compiled out of this build (NDEBUG)";
  }
};
class KvAssertDeathTest : public KvAssert {};

// The Debug builds that run the tests are the ones the assertions guard: without them every
// broken invariant would pass unseen.
TEST_F(KvAssert, IsActiveInTheTestBuild) { EXPECT_EQ(KV_ASSERTIONS, 1); }

TEST_F(KvAssert, AHoldingConditionIsEvaluatedOnceAndPasses) {
  int calls = 0;
  KV_ASSERT(CountedTrue(&calls));
  EXPECT_EQ(calls, 1);
}

TEST_F(KvAssertDeathTest, ABrokenInvariantAbortsNamingFileLineAndCondition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int count = 3;
  const int index = 3;
  const int line = __LINE__ + 1;
  EXPECT_DEATH(KV_ASSERT(index < count),
               "KvAssertTest\\.cpp:" + std::to_string(line) + ": assertion failed: index < count");
}

}  // namespace
