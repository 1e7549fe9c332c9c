// The builder's tests share one kernel state per process, started as far as the builder reaches.
#include <gtest/gtest.h>

#include "kernel/builder/tests/BuilderTestEnvironment.h"

namespace {

class BuilderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { KvKernelTest::StartBuilder(); }
  void TearDown() override { KvKernelTest::StopBuilder(); }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new BuilderEnvironment());

}  // namespace
