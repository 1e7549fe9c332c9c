// The test programs of the graph unit kinds and of the kernel folders above them below the
// kernel's start-up share one kernel state per process: what the builder's tests start, and the
// graph unit kinds, as the kernel's start-up registers them.
#include <gtest/gtest.h>

#include "kernel/builder/tests/BuilderTestEnvironment.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"

namespace {

class UnitsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    KvKernelTest::StartBuilder();
    KvGraphUnitBaseMakeFun::GetInstance().RegisterKinds();
  }
  void TearDown() override { KvKernelTest::StopBuilder(); }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new UnitsEnvironment());

}  // namespace
