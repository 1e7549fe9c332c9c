#include <gtest/gtest.h>

#include "kernel/startup/KvKernelStart.h"
#include "kernel/tests/KernelTestEnvironment.h"

namespace {

class KernelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Kv::InitKernel(new TestKernelHost(kTestHostRed, kTestHostGreen, kTestHostBlue));
  }
  void TearDown() override { Kv::UnInitKernel(); }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new KernelEnvironment());

}  // namespace
