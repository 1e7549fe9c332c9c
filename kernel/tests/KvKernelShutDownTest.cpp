// Start-up and shut-down of the kernel in one process: the case runs its body in a process of
// its own, which the program's environment does not start.
#include <gtest/gtest.h>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/tests/KernelTestEnvironment.h"
#include "platform/testing/FreshProcess.h"

TEST(KernelShutDown, ReleasesTheHostWhileItsCodeIsLoaded) {
  KV_IN_FRESH_PROCESS();
  bool firstDestroyed = false;
  Kv::InitKernel(new TestKernelHost(200, 100, 50, &firstDestroyed));
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 200);
  EXPECT_EQ(green, 100);
  EXPECT_EQ(blue, 50);
  EXPECT_NE(Kv::GetTempMemoryBuffer()->GetUseRight(32768), nullptr);
  EXPECT_TRUE(Kv::GetTempMemoryBuffer()->FreeUseRight());

  Kv::UnInitKernel();
  EXPECT_TRUE(firstDestroyed);
  red = green = blue = 1;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 1);
  EXPECT_EQ(blue, 1);
  Kv::UnInitKernel();

  // The kernel stays started, and a start after the shut-down takes its host as the first
  // start did: it answers for the kernel, and the next shut-down destroys it.
  bool secondDestroyed = false;
  Kv::InitKernel(new TestKernelHost(9, 8, 7, &secondDestroyed));
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 9);
  EXPECT_EQ(green, 8);
  EXPECT_EQ(blue, 7);
  EXPECT_FALSE(secondDestroyed);
  EXPECT_NE(Kv::GetTempMemoryBuffer()->GetUseRight(32768), nullptr);
  EXPECT_TRUE(Kv::GetTempMemoryBuffer()->FreeUseRight());
  Kv::UnInitKernel();
  EXPECT_TRUE(secondDestroyed);
}
