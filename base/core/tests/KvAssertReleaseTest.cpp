// The assertions as a release build compiles them: this source switches them off for itself.
#define KV_ASSERTIONS 0
#include "base/core/KvAssert.h"

#include <gtest/gtest.h>

namespace {

bool CountedFalse(int* calls) {
  ++*calls;
  return false;
}

TEST(KvAssertRelease, TheConditionIsNeitherEvaluatedNorChecked) {
  int calls = 0;
  KV_ASSERT(CountedFalse(&calls));
  EXPECT_EQ(calls, 0);
}

}  // namespace
