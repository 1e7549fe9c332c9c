// The guard of a command's nested message cycle: clicks beside the view, commands, closes and
// Alt+F4 are held back while a command waits for input and come again, in the order they came,
// once it has ended; the view's own input and the windows that ask for their clicks go through.
#include "drawcore/commands/CKvDrawMessageCycleSafeProc.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/CWnd.h"

namespace {

constexpr UINT kClose = 0x0010;

// A window of the host that records what reaches it; it may ask for its clicks during commands.
class HostWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKvDrawMessageCycleSafeProc::kQueryTakesClicks) return takesClicks ? 1 : 0;
    if (message == WM_COMMAND || message == kClose || message == WM_LBUTTONDOWN ||
        message == WM_KEYDOWN)
      heard.push_back({message, wParam});
    // It stays open on a close, so that what comes after the close reaches it as well.
    if (message == kClose) return 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Heard {
    UINT message;
    WPARAM wParam;
    bool operator==(const Heard&) const = default;
  };
  bool takesClicks = false;
  std::vector<Heard> heard;
};

class CycleGuard : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Registered as the control's start-up does, and taken out again for the next test.
    Kv::SystemEventManager().RegisterReactor(&Guard());
    Kv::MessageCycleManager()->AddListener(&Guard());
    ASSERT_TRUE(toolbar.CreateEx(0, nullptr, _T("tool bar"), WS_VISIBLE, RECT{500, 0, 700, 40},
                                 nullptr, 0));
    ASSERT_TRUE(
        asking.CreateEx(0, nullptr, _T("asks"), WS_VISIBLE, RECT{500, 50, 700, 90}, nullptr, 0));
    ASSERT_TRUE(askingChild.CreateEx(0, nullptr, _T("button"), WS_CHILD | WS_VISIBLE,
                                     RECT{0, 0, 20, 20}, asking.GetSafeHwnd(), 1));
    ASSERT_TRUE(viewChild.CreateEx(0, nullptr, _T("field"), WS_CHILD | WS_VISIBLE,
                                   RECT{0, 0, 20, 20}, View(), 2));
    asking.takesClicks = true;
    Kv::qyedRegCmds()->addCommand(L"GUARDTEST", L"PickOne", L"点一点", 1, &PickOne);
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(L"GUARDTEST");
    viewChild.DestroyWindow();
    askingChild.DestroyWindow();
    asking.DestroyWindow();
    toolbar.DestroyWindow();
    Kv::MessageCycleManager()->RemoveListener(&Guard());
    Kv::SystemEventManager().RemoveReactor(&Guard());
    InputTest::TearDown();
  }
  static CKvDrawMessageCycleSafeProc& Guard() { return CKvDrawMessageCycleSafeProc::Get(); }
  // A command that waits for one point.
  static void PickOne() {
    double point[3] = {0, 0, 0};
    Kv::qyedGetPoint(nullptr, _T("\n点:"), point);
  }
  // Starts "PickOne" as the script's first step; the later steps come while it waits.
  void StartPickOne(InputInjector& input) {
    input.Call([&] {
      QyApDocManagerImp::Get().sendStringToExecute(doc.get(), L"PickOne", true, false, false,
                                                   nullptr, false, false);
    });
  }
  int Decide(HWND window, UINT message, WPARAM wParam, MSG* out = nullptr) {
    MSG msg{window, message, wParam, 0, 0, POINT{0, 0}};
    bool dispatch = true, handled = false;
    const int held = Guard().MessageCycleGetGetMessage(doc.get(), msg, dispatch, handled);
    EXPECT_EQ(dispatch, held == 0);
    EXPECT_EQ(handled, held != 0);
    if (out != nullptr) *out = msg;
    return held;
  }

  HostWindow toolbar, asking, askingChild, viewChild;
};

TEST_F(CycleGuard, WhatACycleFetchesIsHeldBackOrGoesOn) {
  const HWND bar = toolbar.GetSafeHwnd();
  struct Case {
    const char* name;
    HWND window;
    UINT message;
    WPARAM wParam;
    bool alt;
    int held;
  };
  const Case cases[] = {
      {"a click in the view", View(), WM_LBUTTONDOWN, 0, false, 0},
      {"a click in a window inside the view", viewChild.GetSafeHwnd(), WM_RBUTTONUP, 0, false, 0},
      {"a click on a tool bar", bar, WM_LBUTTONDOWN, 0, false, 1},
      {"a non-client click on a tool bar", bar, WM_NCLBUTTONDOWN, 0, false, 1},
      {"a double click on a tool bar", bar, WM_LBUTTONDBLCLK, 0, false, 0},
      {"a click on a window answering 1458", asking.GetSafeHwnd(), WM_LBUTTONUP, 0, false, 0},
      {"a click on its child", askingChild.GetSafeHwnd(), WM_LBUTTONDOWN, 0, false, 0},
      {"Alt+F4", bar, WM_KEYDOWN, 0x73, true, 1},
      {"F4 alone", bar, WM_KEYDOWN, 0x73, false, 0},
      {"Alt+F4 in the view", View(), WM_KEYDOWN, 0x73, true, 0},
      {"a menu command", bar, WM_COMMAND, 7, false, 1},
      {"a system command", bar, WM_SYSCOMMAND, 0xF060, false, 1},
      {"a close", bar, kClose, 0, false, 1},
      {"the close number", bar, 0xF060, 0, false, 1},
      {"a paint", bar, WM_PAINT, 0, false, 0},
      {"no window", nullptr, kClose, 0, false, 0},
  };
  for (const Case& c : cases) {
    UiSetKeyState(VK_MENU, c.alt);
    EXPECT_EQ(Decide(c.window, c.message, c.wParam), c.held) << c.name;
  }
  UiSetKeyState(VK_MENU, false);
  EXPECT_EQ(Guard().Deferred().size(), 7u);
  // A new cycle starts without them.
  Guard().InMessageCycle();
  EXPECT_FALSE(Guard().HasDeferred());
}

TEST_F(CycleGuard, AKeyBesideTheViewGoesToTheCommandLineAndTheSwitchStandsTheGuardAside) {
  MSG msg{};
  EXPECT_EQ(Decide(toolbar.GetSafeHwnd(), WM_KEYDOWN, 'A', &msg), 0);
  EXPECT_EQ(msg.hwnd, CommandLine());
  EXPECT_EQ(Decide(View(), WM_KEYUP, 'A', &msg), 0);
  EXPECT_EQ(msg.hwnd, View());
  KvDrawData::Get().disableExitProcess = true;
  EXPECT_EQ(Decide(toolbar.GetSafeHwnd(), kClose, 0), 0);
  EXPECT_EQ(Decide(toolbar.GetSafeHwnd(), WM_LBUTTONDOWN, 0), 0);
  KvDrawData::Get().disableExitProcess = false;
  EXPECT_FALSE(Guard().HasDeferred());
}

TEST_F(CycleGuard, WhatCameDuringACommandComesAgainInItsOrderOnceTheCommandEnded) {
  InputInjector input(View(), CommandLine());
  StartPickOne(input);
  input.Call([&] {
    ASSERT_TRUE(Guard().IsCommandRunning());
    toolbar.PostMessage(kClose, 0, 0);
    toolbar.PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    toolbar.PostMessage(WM_COMMAND, 7, 0);
    toolbar.PostMessage(WM_COMMAND, 8, 0);
    asking.PostMessage(WM_LBUTTONDOWN, 0, 0);
  });
  input.Call([&] {
    // Only the window that asked for its clicks heard anything yet.
    EXPECT_TRUE(toolbar.heard.empty());
    EXPECT_EQ(asking.heard.size(), 1u);
  });
  // The click in the view is the command's point.
  input.LClick(100, 80);
  Pump(input);
  EXPECT_FALSE(Guard().IsCommandRunning());
  EXPECT_FALSE(Guard().HasDeferred());
  using H = HostWindow::Heard;
  EXPECT_EQ(toolbar.heard,
            (std::vector<H>{{kClose, 0}, {WM_LBUTTONDOWN, 0}, {WM_COMMAND, 7}, {WM_COMMAND, 8}}));
}

TEST_F(CycleGuard, KeysPressedOnAHostWindowDuringACommandAreTheCommandLines) {
  InputInjector input(View(), CommandLine());
  StartPickOne(input);
  input.Call([&] {
    ASSERT_TRUE(Guard().IsCommandRunning());
    toolbar.PostMessage(WM_KEYDOWN, 'A', 1);
    toolbar.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  });
  Pump(input);
  EXPECT_FALSE(Guard().IsCommandRunning());
  EXPECT_FALSE(doc->IsRunningCommand());
  EXPECT_TRUE(toolbar.heard.empty());
}

TEST_F(CycleGuard, WithoutACommandLeavingTheCyclePostsWhatWasHeldBack) {
  Guard().InMessageCycle();
  EXPECT_EQ(Decide(toolbar.GetSafeHwnd(), WM_COMMAND, 3), 1);
  EXPECT_EQ(Decide(toolbar.GetSafeHwnd(), WM_COMMAND, 4), 1);
  Guard().OutMessageCycle();
  EXPECT_FALSE(Guard().HasDeferred());
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  using H = HostWindow::Heard;
  EXPECT_EQ(toolbar.heard, (std::vector<H>{{WM_COMMAND, 3}, {WM_COMMAND, 4}}));
}

}  // namespace
