// Mouse hooks and the window state that the window objects keep in the records.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinMessage.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"

namespace {

struct HookCall {
  int hook;
  int code;
  UINT message;
  POINT pt;
};
std::vector<HookCall>* g_calls = nullptr;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;
LRESULT g_firstAnswer = 0;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
  g_calls->push_back(HookCall{1, code, static_cast<UINT>(wParam), info->pt});
  const LRESULT next = CallNextHookEx(g_first, code, wParam, lParam);
  return g_firstAnswer ? g_firstAnswer : next;
}

LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
  g_calls->push_back(HookCall{2, code, static_cast<UINT>(wParam), info->pt});
  return CallNextHookEx(g_second, code, wParam, lParam);
}

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

class MouseHook : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    g_calls = &calls;
    g_firstAnswer = 0;
    window = CreateWindowRecord(Quiet, RECT{0, 0, 100, 100});
  }
  void TearDown() override {
    if (g_first) UnhookWindowsHookEx(g_first);
    if (g_second) UnhookWindowsHookEx(g_second);
    g_first = g_second = nullptr;
    DestroyWindow(window);
    g_calls = nullptr;
    UiResetThreadQueue();
  }
  std::vector<HookCall> calls;
  HWND window = nullptr;
};

TEST_F(MouseHook, SeesMouseMessagesNewestFirstAndOnlyThose) {
  g_first = SetWindowsHookEx(WH_MOUSE, FirstHook, nullptr, GetCurrentThreadId());
  g_second = SetWindowsHookEx(WH_MOUSE, SecondHook, nullptr, 0);
  ASSERT_NE(g_first, nullptr);
  ASSERT_NE(g_second, nullptr);
  SetCursorPos(30, 40);
  PostMessage(window, WM_MOUSEMOVE, 0, 0);
  PostMessage(window, WM_KEYDOWN, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  // The peek that left the move in the queue, then its removal; the key is not seen.
  ASSERT_EQ(calls.size(), 4u);
  const int hooks[] = {2, 1, 2, 1};
  const int codes[] = {HC_NOREMOVE, HC_NOREMOVE, HC_ACTION, HC_ACTION};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].hook, hooks[i]) << i;
    EXPECT_EQ(calls[i].code, codes[i]) << i;
    EXPECT_EQ(calls[i].message, WM_MOUSEMOVE);
    EXPECT_EQ(calls[i].pt.x, 30);
    EXPECT_EQ(calls[i].pt.y, 40);
  }
  // Once unhooked a procedure hears nothing more.
  ASSERT_TRUE(UnhookWindowsHookEx(g_second));
  g_second = nullptr;
  calls.clear();
  PostMessage(window, WM_LBUTTONDOWN, 0, 0);
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].hook, 1);
}

TEST_F(MouseHook, NonZeroAnswerThrowsTheRemovedMessageAway) {
  g_first = SetWindowsHookEx(WH_MOUSE, FirstHook, nullptr, 0);
  g_firstAnswer = 1;
  PostMessage(window, WM_LBUTTONDOWN, 0, 0);
  PostMessage(window, WM_KEYDOWN, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(UiQueuedMessageCount(), 0u);
}

TEST_F(MouseHook, RefusesOtherKindsAndThreads) {
  EXPECT_EQ(SetWindowsHookEx(4, FirstHook, nullptr, 0), nullptr);  // a window procedure hook
  EXPECT_EQ(SetWindowsHookEx(WH_MOUSE, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(SetWindowsHookEx(WH_MOUSE, FirstHook, nullptr, GetCurrentThreadId() + 1), nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(0x1234)));
}

struct KeyCall {
  WPARAM key;
  LPARAM flags;
};
std::vector<KeyCall>* g_keys = nullptr;
HHOOK g_keyHook = nullptr;

// Swallows Esc; hears every key.
LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  g_keys->push_back(KeyCall{wParam, lParam});
  if (code == HC_ACTION && wParam == VK_ESCAPE) return 1;
  return CallNextHookEx(g_keyHook, code, wParam, lParam);
}

TEST_F(MouseHook, AKeyboardHookHearsTheKeysAndMaySwallowThem) {
  std::vector<KeyCall> keys;
  g_keys = &keys;
  g_keyHook = SetWindowsHookEx(WH_KEYBOARD, KeyHook, nullptr, 0);
  ASSERT_NE(g_keyHook, nullptr);
  g_first = SetWindowsHookEx(WH_MOUSE, FirstHook, nullptr, 0);
  PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessage(window, WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001u));
  PostMessage(window, WM_LBUTTONDOWN, 0, 0);
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_KEYUP);
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_LBUTTONDOWN);
  // The keys went to the keyboard chain only, the click to the mouse chain only.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].key, static_cast<WPARAM>(VK_ESCAPE));
  EXPECT_EQ(keys[1].key, static_cast<WPARAM>('A'));
  EXPECT_EQ(static_cast<uint32_t>(keys[1].flags) >> 31, 1u);
  EXPECT_EQ(calls.size(), 1u);
  ASSERT_TRUE(UnhookWindowsHookEx(g_keyHook));
  g_keyHook = nullptr;
  g_keys = nullptr;
}

WNDPROC g_previous = nullptr;
std::vector<UINT>* g_subclassed = nullptr;
LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_subclassed->push_back(message);
  return message == WM_TIMER ? 5 : CallWindowProc(g_previous, window, message, wParam, lParam);
}
LRESULT AnswersSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }

TEST(WindowState, AWindowsProcedureCanBeReplacedAndPutBack) {
  std::vector<UINT> heard;
  g_subclassed = &heard;
  HWND window = CreateWindowRecord(AnswersSeven, RECT{0, 0, 10, 10});
  g_previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
  ASSERT_EQ(g_previous, &AnswersSeven);
  EXPECT_EQ(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording)),
            reinterpret_cast<LONG_PTR>(&AnswersSeven));
  EXPECT_EQ(SendMessage(window, WM_TIMER, 0, 0), 5);
  EXPECT_EQ(SendMessage(window, WM_PAINT, 0, 0), 7);
  PostMessage(window, WM_COMMAND, 1, 0);
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(DispatchMessage(&m), 7);
  EXPECT_EQ(heard, (std::vector<UINT>{WM_TIMER, WM_PAINT, WM_COMMAND}));
  // A null procedure is refused; the old one goes back.
  EXPECT_EQ(SetWindowLongPtr(window, GWLP_WNDPROC, 0), 0);
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
  EXPECT_EQ(SendMessage(window, WM_TIMER, 0, 0), 7);
  EXPECT_EQ(heard.size(), 3u);
  DestroyWindow(window);
  g_subclassed = nullptr;
}

TEST(WindowState, VisibilityEnablingPlacementAndOwners) {
  HWND owner = CreateWindowRecord(Quiet, RECT{0, 0, 500, 500});
  HWND popup = CreateWindowRecord(Quiet, RECT{0, 0, 10, 10});
  UiSetWindowOwner(popup, owner);
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(UiGetTopLevelOwner(popup), owner);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_TRUE(IsWindowEnabled(popup));
  // EnableWindow answers whether the window was disabled.
  EXPECT_FALSE(EnableWindow(popup, FALSE));
  EXPECT_TRUE(EnableWindow(popup, TRUE));
  ShowWindow(owner, SW_SHOW);
  ASSERT_TRUE(SetWindowPos(popup, nullptr, 200, 300, 40, 20,
                           SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER));
  RECT r{};
  ASSERT_TRUE(GetWindowRect(popup, &r));
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  EXPECT_TRUE(IsWindowVisible(popup));
  // The popup lies over its owner; outside it the owner is found, outside both the desktop.
  EXPECT_EQ(WindowFromPoint(POINT{210, 305}), popup);
  EXPECT_EQ(WindowFromPoint(POINT{100, 100}), owner);
  EXPECT_EQ(WindowFromPoint(POINT{900, 900}), GetDesktopWindow());
  ShowWindow(popup, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{210, 305}), owner);
  // A shown child of a hidden window is not found: what lies under it is.
  HWND child = CreateWindowRecord(Quiet, RECT{200, 300, 240, 320});
  UiSetWindowOwner(child, popup);
  SetWindowLongPtr(child, GWL_STYLE, 0x40000000);  // WS_CHILD
  ShowWindow(child, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(POINT{210, 305}), owner);
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(POINT{210, 305}), child);
  ShowWindow(popup, SW_HIDE);
  DestroyWindow(child);
  // A size-only change keeps the position.
  SetWindowPos(popup, nullptr, 0, 0, 5, 6, SWP_NOMOVE);
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.right, 205);
  EXPECT_EQ(r.bottom, 306);
  EXPECT_EQ(SetActiveWindow(popup), nullptr);
  EXPECT_EQ(GetActiveWindow(), popup);
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  DestroyWindow(owner);
}

}  // namespace
