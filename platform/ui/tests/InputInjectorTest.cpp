/*
 * Drives the thread's message calls from a scripted input source and checks what a message loop
 * then receives. A blocking wait with nothing queued applies script steps until one yields a
 * message, while a peek applies none. Once the script has run out, a wait throws, unless a handler
 * is set, in which case the loop ends with WM_QUIT. The fixture clears the thread's queue first
 * and gives two windows, one for pointer input and one for typed input. Nested injectors form a
 * stack: the inner one hands the thread back to the outer one when it ends.
 */
#include "platform/ui/InputInjector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Time.h"

namespace {

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

class Injected : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    // The origin (100, 50) is not zero, so that client and screen coordinates differ: a move to
    // client (10, 20) must put the cursor at screen (110, 70).
    view = CreateWindowRecord(Quiet, RECT{100, 50, 500, 450});
    line = CreateWindowRecord(Quiet, RECT{0, 600, 500, 640});
  }
  void TearDown() override {
    DestroyWindow(view);
    DestroyWindow(line);
  }
  // Everything the pump hands out until the script ends.
  static std::vector<MSG> Drain(InputInjector& input) {
    std::vector<MSG> out;
    // With a handler set, the wait past the last step makes GetMessage return FALSE instead of
    // throwing, and that ends the loop.
    input.SetExhaustedHandler([](const char*) {});
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0)) out.push_back(m);
    return out;
  }
  HWND view = nullptr;
  HWND line = nullptr;
};

TEST_F(Injected, WaitingOnAnExhaustedScriptFailsInsteadOfBlocking) {
  InputInjector input(view, line);
  input.Move(1, 1);
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_MOUSEMOVE);
  EXPECT_THROW(GetMessage(&m, nullptr, 0, 0), InputScriptExhausted);
  EXPECT_THROW(WaitMessage(), InputScriptExhausted);
  std::string caller;
  input.SetExhaustedHandler([&](const char* c) { caller = c; });
  // The handler replaces the throw: it is told which call waited, and the wait itself is answered
  // with WM_QUIT.
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(caller, "GetMessage");
  // The two waits that threw count as well as the one the handler took: 2 + 1 = 3.
  EXPECT_EQ(input.ExhaustedWaits(), 3);
}

TEST_F(Injected, PeekSeesOnlyWhatHasArrived) {
  InputInjector input(view, line);
  input.Move(5, 6).Move(7, 8);
  MSG m{};
  // The queue is still empty because peeking applies no step, so both moves stay in the script.
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(input.Remaining(), 2u);
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(input.Remaining(), 1u);
  // A step applied while the program is busy is what the busy work then finds waiting.
  ASSERT_TRUE(input.ApplyNextStep());
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(GET_X_LPARAM(m.lParam), 7);
}

TEST_F(Injected, MouseStepsSetCursorButtonsAndClientCoordinates) {
  InputInjector input(view, line);
  input.Move(10, 20).LButtonDown(11, 21).Move(12, 22).LButtonUp(12, 22).Wheel(1, 2, -120);
  std::vector<MSG> got;
  input.SetExhaustedHandler([](const char*) {});
  MSG m{};
  POINT cursorAtFirst{};
  while (GetMessage(&m, nullptr, 0, 0)) {
    // The cursor is read while the first message is handled, since the later steps move it on.
    if (got.empty()) GetCursorPos(&cursorAtFirst);
    got.push_back(m);
  }
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(cursorAtFirst.x, 110);
  EXPECT_EQ(cursorAtFirst.y, 70);
  EXPECT_EQ(got[0].hwnd, view);
  EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[1].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(got[2].message, WM_MOUSEMOVE);
  EXPECT_EQ(got[2].wParam & MK_LBUTTON, MK_LBUTTON);  // dragging
  EXPECT_EQ(GET_X_LPARAM(got[2].lParam), 12);
  EXPECT_EQ(GET_Y_LPARAM(got[2].lParam), 22);
  // The button state is already cleared when the release message is built, so its own flags show
  // the button up.
  EXPECT_EQ(got[3].wParam & MK_LBUTTON, 0u);
  EXPECT_EQ(got[4].message, WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[4].wParam), -120);
  // Wheel messages carry screen positions, unlike the other mouse messages: 100 + 1 = 101.
  EXPECT_EQ(GET_X_LPARAM(got[4].lParam), 101);  // screen coordinates
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(Injected, TextAndKeysGoToTheCommandLine) {
  InputInjector input(view, line);
  // Text gives one WM_CHAR per character, while a key step gives the key down, its character and
  // the key up. Two characters and two keys make 2 + 3 + 3 = 8 messages.
  input.Text(L"L线").Enter().Esc();
  const std::vector<MSG> got = Drain(input);
  struct Want {
    UINT message;
    WPARAM wParam;
  };
  const Want want[] = {{WM_CHAR, L'L'},  {WM_CHAR, L'线'},      {WM_KEYDOWN, VK_RETURN},
                       {WM_CHAR, L'\r'}, {WM_KEYUP, VK_RETURN}, {WM_KEYDOWN, VK_ESCAPE},
                       {WM_CHAR, 0x1B},  {WM_KEYUP, VK_ESCAPE}};
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].hwnd, line);
    EXPECT_EQ(got[i].message, want[i].message);
    EXPECT_EQ(got[i].wParam, want[i].wParam);
  }
}

TEST_F(Injected, KeysGoToTheViewWithoutACommandLine) {
  InputInjector input(view);
  // The call step runs during the wait for the next message and queues nothing, so three steps
  // give two messages. GetKeyState is negative while the key is held because its top bit is then
  // set.
  input.KeyDown(VK_SHIFT).Call([] { EXPECT_LT(GetKeyState(VK_SHIFT), 0); }).KeyUp(VK_SHIFT);
  const std::vector<MSG> got = Drain(input);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, view);
  EXPECT_EQ(got[1].message, WM_KEYUP);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(Injected, ClockStepsFireTimersWhereTheScriptSays) {
  InputInjector input(view, line);
  SetTimer(view, 97643, 200, nullptr);
  // The first clock step leaves the 200 ms timer 50 ms short, so the wait goes on to the first
  // move. The second reaches 150 + 50 = 200, which puts WM_TIMER between the two moves.
  input.Clock(150).Move(1, 1).Clock(50).Move(2, 2);
  const std::vector<MSG> got = Drain(input);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(got[1].message, WM_TIMER);
  EXPECT_EQ(got[1].wParam, 97643u);
  EXPECT_EQ(got[2].message, WM_MOUSEMOVE);
  KillTimer(view, 97643);
}

TEST_F(Injected, TouchStepsCarryRecordsInScreenHundredths) {
  InputInjector input(view, line);
  // The point is given in client pixels and arrives in hundredths of a screen pixel: (100 + 3) *
  // 100 = 10300 and (50 + 4) * 100 = 5400.
  input.Touch({{3, 4, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, 9}});
  const std::vector<MSG> got = Drain(input);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_TOUCH);
  EXPECT_EQ(got[0].wParam, 1u);
  HTOUCHINPUT h = reinterpret_cast<HTOUCHINPUT>(got[0].lParam);
  TOUCHINPUT t{};
  ASSERT_TRUE(GetTouchInputInfo(h, 1, &t, sizeof t));
  EXPECT_EQ(t.x, 10300);
  EXPECT_EQ(t.y, 5400);
  EXPECT_EQ(t.dwID, 9u);
  EXPECT_TRUE(CloseTouchInputHandle(h));
}

TEST_F(Injected, EndingTheScriptRestoresClockThreadSourceAndQueue) {
  {
    InputInjector outer(view);
    {
      InputInjector inner(view);
      EXPECT_EQ(UiGetThreadInputSource(), &inner);
      inner.Move(1, 1);
      // The message queued here is left unread on purpose: it must outlive the inner session and
      // be dropped when the outer one ends.
      inner.ApplyNextStep();
    }
    EXPECT_EQ(UiGetThreadInputSource(), &outer);
    EXPECT_EQ(UiQueuedMessageCount(), 1u);  // the outer session may still read it
  }
  EXPECT_EQ(UiQueuedMessageCount(), 0u);
  EXPECT_EQ(UiGetThreadInputSource(), nullptr);
  // The real clock runs again.
  const ULONGLONG a = GetTickCount64();
  Sleep(20);
  EXPECT_GT(GetTickCount64(), a);
}

}  // namespace
