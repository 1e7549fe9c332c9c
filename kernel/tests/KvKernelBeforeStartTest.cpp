// The kernel as the library leaves it when it loads, before anyone starts it: each case runs its
// body in a process of its own, which the program's environment does not start.
#include <gtest/gtest.h>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "platform/testing/FreshProcess.h"

TEST(KernelBeforeStart, RecordHoldsItsLoadValues) {
  KV_IN_FRESH_PROCESS();
  EXPECT_EQ(Kv::SystemCodePage(), 936);
  EXPECT_EQ(Kv::GetRunStatus(), 1);
  EXPECT_EQ(Kv::getBufferDir(), "kvbuf");
  EXPECT_EQ(Kv::getWorkDir(), "");
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), std::string(Kv::GetKvDrawPath()) + "/fonts");
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
  EXPECT_EQ(Kv::DefaultCursorRectWidth(), 2.0f);
  KvSystemEventManager& events = Kv::SystemEventManager();
  EXPECT_TRUE(events.Begin() == events.End());
  EXPECT_FALSE(KvSystemEventManager::IsSystemDestroying());
  EXPECT_FALSE(KvSystemEventManager::IsSuddenExitApping());
}

TEST(KernelBeforeStart, ScratchBlockHasNoMemoryYet) {
  KV_IN_FRESH_PROCESS();
  KvTempMemoryBuffer* buffer = Kv::GetTempMemoryBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetUseRight(1), nullptr);
  EXPECT_EQ(buffer->GetUseRight(0), nullptr);
  EXPECT_FALSE(buffer->FreeUseRight());
}

TEST(KernelBeforeStart, NoHostMeansTheColourStays) {
  KV_IN_FRESH_PROCESS();
  unsigned char red = 7, green = 8, blue = 9;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 7);
  EXPECT_EQ(green, 8);
  EXPECT_EQ(blue, 9);
}

TEST(KernelBeforeStart, RunStatusIsTheHostsToKeep) {
  KV_IN_FRESH_PROCESS();
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(7));
  EXPECT_EQ(Kv::GetRunStatus(), 7);
  Kv::SetRunStatus(Kv::kRunStatusStart);
}

// The font manager is made when the kernel starts: before that there is none to hand out, and
// asking tells so (the manager's accessor followed a null pointer for code that did not ask).
TEST(KernelBeforeStart, ThereIsNoFontManagerYet) {
  KV_IN_FRESH_PROCESS();
  EXPECT_FALSE(Kv::HasShxFilesManager());
}
