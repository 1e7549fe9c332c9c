#include "platform/ui/WinMessage.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/UiInputPost.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"

namespace {

std::vector<MSG>* g_seen = nullptr;

LRESULT Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_seen) g_seen->push_back(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
  return static_cast<LRESULT>(wParam) * 2;
}

// Each test starts and ends with an empty queue and a frozen clock.
class MessageQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    WinTestClockSet(1000000);
    g_seen = &seen;
    window = CreateWindowRecord(Recorder, RECT{100, 50, 400, 350});
    other = CreateWindowRecord(Recorder);
  }
  void TearDown() override {
    DestroyWindow(window);
    DestroyWindow(other);
    g_seen = nullptr;
    UiResetThreadQueue();
    WinTestClockReset();
  }
  std::vector<MSG> seen;
  HWND window = nullptr;
  HWND other = nullptr;
};

TEST_F(MessageQueue, PeekHonoursRangesWindowsAndRemoval) {
  PostMessage(window, WM_KEYDOWN, 1, 0);
  PostMessage(other, WM_MOUSEMOVE, 2, 0);
  PostMessage(window, WM_LBUTTONDOWN, 3, 0);
  MSG m{};
  // Not removed: the same message twice.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 2u);
  // A window filter skips the other window's message.
  ASSERT_TRUE(PeekMessage(&m, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_LBUTTONDOWN);
  EXPECT_FALSE(PeekMessage(&m, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(UiQueuedMessageCount(), 2u);
  // What is left comes in arrival order.
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_MOUSEMOVE);
  EXPECT_EQ(m.hwnd, other);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

// The wide form looks at the same queue: a non-removing look leaves the message waiting, a
// removing one takes it.
TEST_F(MessageQueue, TheWideFormPeeksWithOrWithoutRemoving) {
  const struct {
    UINT flags;
    size_t left;
  } rows[] = {{PM_NOREMOVE, 1}, {PM_REMOVE, 0}};
  for (const auto& row : rows) {
    UiResetThreadQueue();
    PostMessage(nullptr, WM_MOUSEWHEEL, 7, 0);
    MSG m{};
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, row.flags));
    EXPECT_EQ(m.message, WM_MOUSEWHEEL);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(UiQueuedMessageCount(), row.left) << row.flags;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, row.flags));
  }
}

TEST_F(MessageQueue, QuitPassesEveryFilterAndEndsGetMessage) {
  PostQuitMessage(7);
  MSG m{};
  EXPECT_EQ(GetMessage(&m, window, WM_KEYFIRST, WM_KEYLAST), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageQueue, StaleOrUnknownWindowsFail) {
  HWND gone = CreateWindowRecord(Recorder);
  PostMessage(gone, WM_USER, 1, 0);
  ASSERT_TRUE(DestroyWindow(gone));
  // WM_DESTROY, then the last message a window gets.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_DESTROY);
  EXPECT_EQ(seen[1].message, WM_NCDESTROY);
  // The pending message went with the window; the handle stays dead.
  EXPECT_EQ(UiQueuedMessageCount(), 0u);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(PostMessage(gone, WM_USER, 1, 0));
  EXPECT_EQ(SendMessage(gone, WM_USER, 1, 0), 0);
  EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), 0u);
  EXPECT_FALSE(DestroyWindow(gone));
  MSG m{gone, WM_USER, 5, 0, 0, POINT{0, 0}};
  EXPECT_EQ(DispatchMessage(&m), 0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MessageQueue, SendCallsTheProcedureAndWaitsAcrossThreads) {
  EXPECT_EQ(SendMessage(window, WM_USER, 21, 0), 42);
  ASSERT_EQ(seen.size(), 1u);
  const DWORD owner = GetCurrentThreadId();
  LRESULT answer = 0;
  DWORD handledOn = 0;
  std::thread sender([&] {
    answer = SendMessage(window, WM_USER + 1, 5, 0);
    handledOn = GetCurrentThreadId();
  });
  // The owner handles the send inside its pump; the sender gets the procedure's answer.
  MSG m{};
  while (seen.size() < 2) PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  sender.join();
  EXPECT_EQ(answer, 10);
  EXPECT_EQ(seen[1].message, WM_USER + 1u);
  EXPECT_NE(handledOn, owner);
}

TEST_F(MessageQueue, PostFromAnotherThreadWakesAWaitingGet) {
  std::thread poster([&] { PostMessage(window, WM_USER + 2, 9, 0); });
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  poster.join();
  EXPECT_EQ(m.message, WM_USER + 2u);
  EXPECT_EQ(DispatchMessage(&m), 18);
}

TEST_F(MessageQueue, TimersFireFromTheClockInDueOrderOncePerWait) {
  ASSERT_EQ(SetTimer(window, 5, 300, nullptr), 5u);
  ASSERT_EQ(SetTimer(window, 6, 100, nullptr), 6u);
  MSG m{};
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  WinTestClockAdvance(1000);
  // Both are due: the earlier one first; each gives one WM_TIMER however long it was late.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 6u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  // Posted messages go before timers.
  WinTestClockAdvance(100);
  PostMessage(window, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 6u);
  // A killed timer is gone, also when it was due.
  WinTestClockAdvance(1000);
  EXPECT_TRUE(KillTimer(window, 6));
  EXPECT_FALSE(KillTimer(window, 6));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_TRUE(KillTimer(window, 5));
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

int g_timerCalls = 0;
void CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++g_timerCalls; }

TEST_F(MessageQueue, WindowlessTimersGetFreshIdsAndCallTheirProcedure) {
  g_timerCalls = 0;
  const UINT_PTR a = SetTimer(nullptr, 0, 10, CountTimer);
  const UINT_PTR b = SetTimer(nullptr, 0, 10, CountTimer);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  WinTestClockAdvance(10);
  MSG m{};
  while (PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessage(&m);
  EXPECT_EQ(g_timerCalls, 2);
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(MessageQueue, KeyStateAndCursor) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  UiSetKeyState(VK_SHIFT, true);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
  UiSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 1);  // up, toggled once
  UiSetKeyState(VK_SHIFT, true);
  UiSetKeyState(VK_SHIFT, true);  // a repeat does not toggle again
  EXPECT_EQ(GetKeyState(VK_SHIFT), static_cast<SHORT>(0x8000));
  UiResetKeyState();
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);

  POINT p{10, 20};
  ASSERT_TRUE(ClientToScreen(window, &p));
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 70);
  ASSERT_TRUE(ScreenToClient(window, &p));
  EXPECT_EQ(p.x, 10);
  SetCursorPos(3, 4);
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_FALSE(GetCursorPos(nullptr));
}

// Ctrl+S typed while the thread is busy arrives whole before it reads any of it: each message
// still sees the keys held when it was made, an accelerator reading Ctrl with its S, while the
// keys held now are already up.
TEST_F(MessageQueue, KeysTypedWhileBusyAreReadWithTheKeysHeldWhenTheyWereMade) {
  UiResetKeyState();
  UiPostKeyDown(window, VK_CONTROL);
  UiPostKeyDown(window, 'S');
  UiPostKeyUp(window, 'S');
  UiPostKeyUp(window, VK_CONTROL);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);  // nothing read yet

  std::vector<std::pair<MSG, bool>> read;  // each message, and Ctrl as the thread saw it
  MSG m{};
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
    read.emplace_back(m, GetKeyState(VK_CONTROL) < 0);
  ASSERT_EQ(read.size(), 5u);  // Ctrl down, S down and its control character, S up, Ctrl up
  EXPECT_EQ(read[1].first.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(read[1].first.wParam, static_cast<WPARAM>('S'));
  EXPECT_TRUE(read[1].second);
  EXPECT_EQ(read[2].first.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(read[2].first.wParam, 0x13u);
  EXPECT_TRUE(read[3].second);
  EXPECT_FALSE(read[4].second);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 1);  // up, toggled once
}

// Input that never reaches the thread leaves its keys as it went: a release queued for a window
// that goes, or sent to one already gone, does not leave the key held.
TEST_F(MessageQueue, ADroppedReleaseStillLetsTheKeyGo) {
  UiResetKeyState();
  UiPostKeyDown(other, VK_SHIFT);
  MSG m{};
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  ASSERT_LT(GetKeyState(VK_SHIFT), 0);
  UiPostKeyUp(other, VK_SHIFT);
  UiPostButton(other, VK_LBUTTON, true, false, POINT{5, 5});
  ASSERT_TRUE(DestroyWindow(other));
  other = nullptr;
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);  // the press went with its window, as it was made
  HWND gone = CreateWindowRecord(Recorder);
  ASSERT_TRUE(DestroyWindow(gone));
  EXPECT_FALSE(UiPostInput(gone, WM_LBUTTONUP, 0, 0, VK_LBUTTON, false));
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(UiQueuedMessageCount(), 0u);
  UiResetKeyState();
}

TEST_F(MessageQueue, StandardCursorsHaveOneHandleEachAndTheLastSetOneIsShown) {
  const uintptr_t ids[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,   IDC_CROSS,
                           IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS,
                           IDC_SIZEALL,  IDC_NO,       IDC_HAND};
  std::vector<HCURSOR> handles;
  for (uintptr_t id : ids) {
    SCOPED_TRACE(id);
    const HCURSOR handle = LoadCursor(nullptr, id);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, id), handle);
    EXPECT_EQ(UiStandardCursorId(handle), id);
    for (HCURSOR other : handles) EXPECT_NE(other, handle);
    handles.push_back(handle);
  }
  // A module's cursors and unknown ids are not made here.
  int module = 0;
  EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(&module), IDC_ARROW), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, 4134), nullptr);
  EXPECT_EQ(UiStandardCursorId(nullptr), 0u);
  EXPECT_EQ(UiStandardCursorId(reinterpret_cast<HCURSOR>(&module)), 0u);

  const HCURSOR before = GetCursor();
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  EXPECT_EQ(SetCursor(hand), before);
  EXPECT_EQ(GetCursor(), hand);
  EXPECT_EQ(SetCursor(before), hand);
}

// A mouse move taken from the queue first asks its window for the cursor, as the pointer moved
// over it; a peek that leaves it, other messages and a move while a window holds the capture
// ask nothing.
TEST_F(MessageQueue, ATakenMoveAsksItsWindowForTheCursorFirst) {
  struct Case {
    const char* name;
    UINT message;
    bool remove;
    bool captured;
    bool asks;
  };
  const Case cases[] = {
      {"a move taken", WM_MOUSEMOVE, true, false, true},
      {"a move peeked at", WM_MOUSEMOVE, false, false, false},
      {"a move while captured", WM_MOUSEMOVE, true, true, false},
      {"a click", WM_LBUTTONDOWN, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    if (c.captured) SetCapture(other);
    ASSERT_TRUE(PostMessage(window, c.message, 0, MAKELPARAM(3, 4)));
    MSG m{};
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, c.remove ? PM_REMOVE : PM_NOREMOVE));
    EXPECT_EQ(m.message, c.message);
    if (c.asks) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].hwnd, window);
      EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_SETCURSOR));
      EXPECT_EQ(seen[0].wParam, reinterpret_cast<WPARAM>(window));
      EXPECT_EQ(seen[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    } else {
      EXPECT_TRUE(seen.empty());
    }
    ReleaseCapture();
    UiResetThreadQueue();
  }
  // GetMessage takes it the same way.
  seen.clear();
  ASSERT_TRUE(PostMessage(window, WM_MOUSEMOVE, 0, 0));
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_SETCURSOR));
}

TEST_F(MessageQueue, TouchRecordsLiveUntilClosed) {
  TOUCHINPUT in[2]{};
  in[0].x = 1200;
  in[0].dwFlags = TOUCHEVENTF_DOWN;
  in[1].x = 3400;
  in[1].dwFlags = TOUCHEVENTF_MOVE;
  HTOUCHINPUT h = UiMakeTouchInput(in, 2);
  TOUCHINPUT out[2]{};
  EXPECT_FALSE(GetTouchInputInfo(h, 2, out, 3));  // wrong record size
  ASSERT_TRUE(GetTouchInputInfo(h, 2, out, sizeof(TOUCHINPUT)));
  EXPECT_EQ(TOUCH_COORD_TO_PIXEL(out[1].x), 34);
  EXPECT_EQ(out[0].dwFlags, TOUCHEVENTF_DOWN);
  EXPECT_TRUE(CloseTouchInputHandle(h));
  EXPECT_FALSE(CloseTouchInputHandle(h));
  EXPECT_FALSE(GetTouchInputInfo(h, 2, out, sizeof(TOUCHINPUT)));
}

TEST(MessageParams, CoordinatesKeepTheirSign) {
  const LPARAM l = MAKELPARAM(-5, 300);
  EXPECT_EQ(GET_X_LPARAM(l), -5);
  EXPECT_EQ(GET_Y_LPARAM(l), 300);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(static_cast<WPARAM>(static_cast<WORD>(-120)) << 16), -120);
}

}  // namespace
