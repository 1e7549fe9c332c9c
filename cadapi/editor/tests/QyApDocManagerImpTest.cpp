#include "cadapi/editor/QyApDocManagerImp.h"

#include <gtest/gtest.h>

#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"

namespace {

int g_runs = 0;
void Count() { ++g_runs; }

TEST(SendStringToExecute, TrimsRemembersTenAndReachesTheRunner) {
  Kv::InitArx(0, nullptr);
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand(L"SENDTEST", L"COUNT", L"计数", 0, &Count);
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  manager.ClearRecentTexts();
  g_runs = 0;
  {
    KvDocArx doc;
    Kv::SetActiveDoc(&doc);
    // The active document is taken when none is given.
    EXPECT_EQ(manager.sendStringToExecute(nullptr, L"  COUNT  "), 0);
    EXPECT_EQ(g_runs, 1);
    ASSERT_FALSE(manager.RecentTexts().empty());
    EXPECT_EQ(manager.RecentTexts().front(), CString(L"COUNT"));
    for (int i = 0; i < 11; ++i) manager.sendStringToExecute(&doc, L"count", true, false, false);
    EXPECT_EQ(g_runs, 12);
    EXPECT_EQ(manager.RecentTexts().size(), QyApDocManagerImp::kMaxRecentTexts);
    // A request the runner refuses is not reported as sent.
    EXPECT_EQ(
        manager.sendStringToExecute(&doc, L"NOSUCHCOMMAND", true, false, false, nullptr, true), 3);
    // A document in a fast exit runs nothing; its arguments are freed all the same.
    doc.SetFastExit(true);
    EXPECT_EQ(
        manager.sendStringToExecute(&doc, L"COUNT", true, false, true, Kv::qyutNewRb(KvRb::kLong)),
        3);
    EXPECT_EQ(g_runs, 12);
    doc.SetFastExit(false);
    Kv::SetActiveDoc(nullptr);
  }
  EXPECT_EQ(
      manager.sendStringToExecute(nullptr, L"COUNT", true, false, true, Kv::qyutNewRb(KvRb::kLong)),
      11);
  EXPECT_EQ(g_runs, 12);
  stack->removeGroup(L"SENDTEST");
  manager.ClearRecentTexts();
}

}  // namespace
#endif
