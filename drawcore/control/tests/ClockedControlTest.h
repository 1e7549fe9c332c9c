#pragma once
// A control's test on the frozen test clock: timers fire only as a test moves the clock, so a
// flash or an animation step happens exactly when the test says.
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"

class COcxDlg;

class ClockedControlTest : public ControlTest {
 protected:
  // The clock stands still from before the control's system starts until after it stops.
  void SetUp() override {
    WinTestClockSet(1000000);
    ControlTest::SetUp();
  }
  void TearDown() override {
    ControlTest::TearDown();
    WinTestClockReset();
  }
  // Moves the clock on by `ms` and dispatches every posted message, the timers now due included.
  static void Pump(int ms) {
    WinTestClockAdvance(ms);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  COcxDlg* control = nullptr;
};
