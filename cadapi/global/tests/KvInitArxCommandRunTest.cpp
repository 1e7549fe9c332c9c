// Start-up of the API in the desktop family: the command runners' manager. The case starts the
// API first in a process of its own.
#include <gtest/gtest.h>

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/global/KvArxResources.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/win/Module.h"
#include "platform/testing/FreshProcess.h"

namespace {

// Start-up makes the command runners' manager, so a sudden exit of the kernel's message cycle
// that comes before any command has run is not lost.
TEST(KvInitArx, StartMakesTheCommandRunManagerThatHearsTheKernel) {
  KV_IN_FRESH_PROCESS();
  ASSERT_FALSE(ArxData::Get().started) << "needs a process of its own";
  EXPECT_EQ(ArxData::Get().cmdRunManager, nullptr);
  Kv::InitArx(0, nullptr);
  CCmdRunManager* manager = ArxData::Get().cmdRunManager;
  ASSERT_NE(manager, nullptr);
  Kv::SystemEventManager().FireSystemSuddenExitInMessageCycle();
  EXPECT_TRUE(manager->IsSuddenExit());
  EXPECT_EQ(&CCmdRunManager::Get(), manager);
  EXPECT_TRUE(CCmdRunManager::Get().IsSuddenExit());
}

}  // namespace
