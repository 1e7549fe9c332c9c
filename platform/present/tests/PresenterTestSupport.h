#pragma once
// A presenter on a private Xvfb display, installed on the test's thread, with one frame window
// shown; and the thread's pump run until a condition holds or a time limit passes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/present/UiPresenter.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/CWnd.h"

class PresenterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_xvfb = new kvtest::XvfbDisplay; }
  static void TearDownTestSuite() {
    delete s_xvfb;
    s_xvfb = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_xvfb->Running()) << s_xvfb->Error();
    presenter = std::make_unique<UiPresenter>(s_xvfb->Name().c_str());
    ASSERT_TRUE(presenter->Connected());
    presenter->Install();
  }
  void TearDown() override {
    presenter.reset();
    UiSetVirtualScreen(1920, 1080);
    UiResetThreadQueue();
    UiResetKeyState();
  }
  const std::string& Display() const { return s_xvfb->Name(); }
  // Runs xdotool with the arguments on the display; its exit status.
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(Display(), argv, output);
  }
  // Pumps the thread's messages (dispatching them) until `done` holds; false after the limit
  // (checked between waits: unbounded, a wait ends only on input, a wake or a timer).
  static bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000,
                        bool bounded = true) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // A thread timer bounds each wait, so that a missing event fails the test instead of
    // hanging it.
    const UINT_PTR tick = bounded ? SetTimer(nullptr, 0, 100, nullptr) : 0;
    MSG msg{};
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) {
        KillTimer(nullptr, tick);
        return false;
      }
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
        continue;
      }
      // One wait: the presenter returns on input, a wake or a due timer.
      if (!UiGetThreadInputSource()->ApplyNextStep()) break;
    }
    KillTimer(nullptr, tick);
    return done();
  }

  static kvtest::XvfbDisplay* s_xvfb;
  std::unique_ptr<UiPresenter> presenter;
};
