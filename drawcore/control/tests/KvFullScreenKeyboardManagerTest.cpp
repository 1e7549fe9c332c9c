// The keys of full-screen mode: with the Esc switch on, Enter or Esc brings a full-screen control
// back into its parent and is swallowed, down and up, unless its document runs a command; with
// the switch off nothing is hooked and the keys go on.
#include "drawcore/control/KvFullScreenKeyboardManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"

namespace {

class FullScreenKeys : public ControlTest {
 protected:
  void TearDown() override {
    KvDrawData::Get().escExitFullScreen = true;
    ControlTest::TearDown();
  }
  // Posts the key's press and release to the host and answers the key messages that came out
  // of the queue.
  std::vector<UINT> Press(WPARAM key) {
    host.PostMessage(WM_KEYDOWN, key, 1);
    host.PostMessage(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    std::vector<UINT> passed;
    MSG m{};
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) passed.push_back(m.message);
      DispatchMessage(&m);
    }
    return passed;
  }
};

TEST_F(FullScreenKeys, EnterOrEscLeavesFullScreenUnlessACommandRunsOrTheSwitchIsOff) {
  struct Case {
    const char* name;
    bool escSwitch;
    WPARAM key;
    bool commandRuns;
    bool leaves;
  };
  const Case cases[] = {
      {"Esc", true, VK_ESCAPE, false, true},
      {"Enter", true, VK_RETURN, false, true},
      {"Esc during a command", true, VK_ESCAPE, true, false},
      {"Esc with the switch off", false, VK_ESCAPE, false, false},
  };
  for (const Case& c : cases) {
    COcxDlg* control = Make();
    ASSERT_NE(control, nullptr) << c.name;
    RECT before;
    control->GetWindowRect(&before);
    KvDrawData::Get().escExitFullScreen = c.escSwitch;
    control->SetFullScreen(1);
    ASSERT_TRUE(control->IsFullScreen()) << c.name;
    EXPECT_EQ(KvFullScreenKeyboardManager::Get().IsHooked(), c.escSwitch) << c.name;
    control->GetDocument()->SetRunningCommand(c.commandRuns);
    const std::vector<UINT> passed = Press(c.key);
    control->GetDocument()->SetRunningCommand(false);
    EXPECT_EQ(control->IsFullScreen(), !c.leaves) << c.name;
    if (c.leaves) {
      EXPECT_EQ(control->GetParent(), &host) << c.name;
      RECT after;
      control->GetWindowRect(&after);
      EXPECT_EQ(after.left, before.left) << c.name;
      EXPECT_EQ(after.bottom, before.bottom) << c.name;
      // The press is swallowed; the hook goes with full screen, so the release goes on.
      EXPECT_EQ(passed, (std::vector<UINT>{WM_KEYUP})) << c.name;
      EXPECT_FALSE(KvFullScreenKeyboardManager::Get().IsHooked()) << c.name;
    } else if (c.escSwitch) {
      // The hook swallows the release but lets the press go on.
      EXPECT_EQ(passed, (std::vector<UINT>{WM_KEYDOWN})) << c.name;
    } else {
      EXPECT_EQ(passed, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP})) << c.name;
    }
    control->SetFullScreen(0);
    EXPECT_FALSE(KvFullScreenKeyboardManager::Get().IsHooked()) << c.name;
    KvDraw::FreeKvDrawMem(control);
  }
}

}  // namespace
