#include <gtest/gtest.h>

#include "kernel/startup/KvKernelStart.h"
#include "kernel/tests/KernelTestEnvironment.h"
#include "platform/testing/FreshProcess.h"

namespace {

class KernelEnvironment : public ::testing::Environment {
 public:
  // A case's fresh process is left unstarted: the case starts what it needs itself.
  void SetUp() override {
    if (kvtest::IsFreshRun()) return;
    Kv::InitKernel(new TestKernelHost(kTestHostRed, kTestHostGreen, kTestHostBlue));
  }
  void TearDown() override {
    if (!kvtest::IsFreshRun()) Kv::UnInitKernel();
  }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new KernelEnvironment());

}  // namespace
