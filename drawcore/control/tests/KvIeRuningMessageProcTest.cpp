// A control hosted in a web browser with "DisableExitProcess" set: from the outermost nested
// cycle's start to its end, a close or a menu command of the main window ends every command and
// is held back, and reaches the window, in the order it came, after the outermost cycle.
#include "drawcore/control/KvIeRuningMessageProc.h"

#include "drawcore/control/CIeMainWinHook.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelSettings.h"

namespace {

constexpr UINT kClose = 0x0010;

class MainWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kClose || message == WM_COMMAND || message == WM_PAINT) heard.push_back(message);
    return message == kClose ? 0 : CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> heard;
};

class BrowserHost : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(
        main.CreateEx(0, nullptr, _T("main"), WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    Kv::SetMainWnd(&main);
  }
  void TearDown() override {
    Kv::SetMainWnd(nullptr);
    KvDrawData::Get().disableExitProcess = false;
    Kv::SetRunStatus(Kv::kRunStatusStart);
    main.DestroyWindow();
    ControlTest::TearDown();
  }
  static void Drain() {
    MSG m{};
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  MainWindow main;
};

TEST_F(BrowserHost, ACloseDuringNestedCyclesComesAfterTheOutermostEnded) {
  KvDrawData::Get().disableExitProcess = true;
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(KvIeRuningMessageProc::kBrowserHost));
  KvIeRuningMessageProc& guard = KvIeRuningMessageProc::Get();
  guard.InMessageCycle();
  guard.InMessageCycle();
  EXPECT_EQ(guard.CycleDepth(), 2);
  EXPECT_EQ(CIeMainWinHook::HookedWindow(), main.GetSafeHwnd());
  EXPECT_EQ(main.SendMessage(kClose, 0, 0), 1);
  main.SendMessage(WM_COMMAND, 7, 0);
  main.SendMessage(WM_PAINT, 0, 0);
  EXPECT_EQ(main.heard, (std::vector<UINT>{WM_PAINT}));
  guard.OutMessageCycle();
  Drain();
  EXPECT_EQ(main.heard, (std::vector<UINT>{WM_PAINT}));
  guard.OutMessageCycle();
  EXPECT_EQ(CIeMainWinHook::HookedWindow(), nullptr);
  Drain();
  EXPECT_EQ(main.heard, (std::vector<UINT>{WM_PAINT, kClose, WM_COMMAND}));
  // Its own procedure again.
  main.SendMessage(kClose, 0, 0);
  EXPECT_EQ(main.heard.back(), kClose);
  EXPECT_EQ(main.heard.size(), 4u);
}

TEST_F(BrowserHost, OutsideTheBrowserHostNothingIsSubclassed) {
  struct Case {
    bool disable;
    int status;
  };
  for (const Case& c : {Case{true, 1}, Case{false, KvIeRuningMessageProc::kBrowserHost}}) {
    KvDrawData::Get().disableExitProcess = c.disable;
    Kv::SetRunStatus(static_cast<Kv::RunStatus>(c.status));
    KvIeRuningMessageProc::Get().InMessageCycle();
    EXPECT_EQ(CIeMainWinHook::HookedWindow(), nullptr);
    EXPECT_EQ(KvIeRuningMessageProc::Get().CycleDepth(), 0);
    KvIeRuningMessageProc::Get().OutMessageCycle();
  }
}

}  // namespace
