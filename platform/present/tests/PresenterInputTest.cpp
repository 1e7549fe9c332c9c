// Real X input (xdotool's XTEST events) arrives as the messages the injector posts for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"

namespace {

// A window that keeps the input messages it gets.
class InputWindow : public CWnd {
 public:
  // Each match is stored before the message goes on to the base class, so it is kept whatever CWnd
  // then does with it. The stored MSG has zero for its time and point; tests read positions from
  // lParam instead.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_MOUSEMOVE lies inside the mouse range, so it has to be excluded by name.
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
        (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_CLOSE ||
        message == WM_SIZE)
      seen.push_back(MSG{GetSafeHwnd(), message, wParam, lParam, 0, POINT{0, 0}});
    if (message == WM_CLOSE) return 0;  // kept open: the test looks at it
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool Saw(UINT message) const {
    for (const MSG& m : seen)
      if (m.message == message) return true;
    return false;
  }
  // The pointer leads into `seen`, and a later push_back may move the elements. Pump first, then
  // take it, and do not keep it across another pump.
  const MSG* First(UINT message) const {
    for (const MSG& m : seen)
      if (m.message == message) return &m;
    return nullptr;
  }
  std::vector<MSG> seen;
};

// The frame covers 100..499 by 100..399 on the screen. The child starts at (200, 100) inside it,
// so its own corner is at (300, 200) on the screen; the tests' pointer positions are chosen from
// these numbers.
class PresenterInput : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("input frame"), WS_VISIBLE,
                               RECT{100, 100, 500, 400}, nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, _T("KvPresentChild"), nullptr, WS_CHILD | WS_VISIBLE,
                               RECT{200, 100, 400, 300}, &frame, 1));
    // The X window has to exist before its id is asked for; the id is kept as text because xdotool
    // takes it as an argument.
    presenter->Present();
    xid = std::to_string(presenter->XWindowOf(frame.GetSafeHwnd()));
  }
  void TearDown() override {
    child.DestroyWindow();
    frame.DestroyWindow();
    PresenterTest::TearDown();
  }
  InputWindow frame, child;
  std::string xid;
};

}  // namespace

TEST_F(PresenterInput, ButtonsGoToTheWindowUnderThePointerInItsClientCoordinates) {
  ASSERT_EQ(Xdotool({"mousemove", "150", "120", "click", "1", "mousemove", "350", "250", "click",
                     "3", "click", "2"}),
            0);
  // The middle button's release is the last event sent, so once it has come the earlier ones have
  // been recorded too, and the check that the child saw no left button means something.
  ASSERT_TRUE(PumpUntil([&] { return child.Saw(WM_MBUTTONUP); }));
  const MSG* left = frame.First(WM_LBUTTONDOWN);
  ASSERT_NE(left, nullptr);
  // The pointer at (150, 120) less the frame's corner (100, 100) gives (50, 20). For the child,
  // (350, 250) less (300, 200) gives (50, 50).
  EXPECT_EQ(GET_X_LPARAM(left->lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(left->lParam), 20);
  EXPECT_TRUE(frame.Saw(WM_LBUTTONUP));
  const MSG* right = child.First(WM_RBUTTONDOWN);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(GET_X_LPARAM(right->lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(right->lParam), 50);
  EXPECT_NE(child.First(WM_MBUTTONDOWN)->wParam & MK_MBUTTON, 0u);
  EXPECT_FALSE(child.Saw(WM_LBUTTONDOWN));
}

TEST_F(PresenterInput, WheelNotchesAndDoubleClicksAreTheInjectorsMessages) {
  // X reports the wheel as buttons: 4 is a notch up and 5 a notch down, which become the deltas
  // 120 and -120.
  ASSERT_EQ(Xdotool({"mousemove", "350", "250", "click", "4", "click", "5", "click", "--repeat",
                     "2", "--delay", "50", "1"}),
            0);
  ASSERT_TRUE(PumpUntil([&] { return child.Saw(WM_LBUTTONDBLCLK); }));
  std::vector<int> deltas;
  for (const MSG& m : child.seen)
    if (m.message == WM_MOUSEWHEEL) {
      deltas.push_back(GET_WHEEL_DELTA_WPARAM(m.wParam));
      // The wheel carries screen coordinates.
      EXPECT_EQ(GET_X_LPARAM(m.lParam), 350);
      EXPECT_EQ(GET_Y_LPARAM(m.lParam), 250);
    }
  EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
  // The second press of a double click comes as WM_LBUTTONDBLCLK in place of another
  // WM_LBUTTONDOWN, so two clicks leave one down.
  int downs = 0;
  for (const MSG& m : child.seen) downs += m.message == WM_LBUTTONDOWN ? 1 : 0;
  EXPECT_EQ(downs, 1);
}

TEST_F(PresenterInput, KeysGoToTheFocusWithTheirCharacters) {
  child.SetFocus();
  // The pointer rests on the frame's bare part while the child has the focus, so a key sent by
  // pointer position would reach the wrong window.
  ASSERT_EQ(Xdotool({"mousemove", "150", "120", "key", "--window", xid, "a", "shift+b", "Return",
                     "ctrl+c", "F4"}),
            0);
  // F4 is the last key sent, so its release marks the end of the input.
  ASSERT_TRUE(PumpUntil([&] {
    for (const MSG& m : child.seen)
      if (m.message == WM_KEYUP && m.wParam == static_cast<WPARAM>(VK_F1 + 3)) return true;
    return false;
  }));
  std::wstring typed;
  std::vector<WPARAM> downs;
  for (const MSG& m : child.seen) {
    if (m.message == WM_CHAR) typed += static_cast<wchar_t>(m.wParam);
    if (m.message == WM_KEYDOWN) downs.push_back(m.wParam);
  }
  // Shift+b types a capital B, Ctrl+C types the control character 3, and F4 and the modifiers
  // alone type nothing.
  EXPECT_EQ(typed, std::wstring(L"aB\r\x03"));
  EXPECT_EQ(downs, (std::vector<WPARAM>{'A', VK_SHIFT, 'B', VK_RETURN, VK_CONTROL, 'C',
                                        static_cast<WPARAM>(VK_F1 + 3)}));
  EXPECT_FALSE(frame.Saw(WM_KEYDOWN));
}

TEST_F(PresenterInput, ADisabledWindowGetsNothingAndTheCloseBoxPostsClose) {
  frame.EnableWindow(FALSE);
  ASSERT_EQ(Xdotool({"mousemove", "160", "130", "click", "1"}), 0);
  // The close request is sent after xdotool has ended, so its WM_CLOSE serves as the end mark for
  // the click. It also shows that a disabled window can still be asked to close.
  ASSERT_TRUE(kvtest::SendXDeleteWindow(Display(), presenter->XWindowOf(frame.GetSafeHwnd())));
  ASSERT_TRUE(PumpUntil([&] { return frame.Saw(WM_CLOSE); }));
  EXPECT_FALSE(frame.Saw(WM_LBUTTONDOWN));
}

TEST_F(PresenterInput, AResizeByAnotherClientReachesTheRecordAsWmSize) {
  ASSERT_EQ(Xdotool({"windowsize", xid, "320", "240"}), 0);
  ASSERT_TRUE(PumpUntil([&] {
    RECT r;
    frame.GetWindowRect(&r);
    return r.right - r.left == 320 && r.bottom - r.top == 240;
  }));
  // The loop runs on to the end to keep the last WM_SIZE, as an earlier one may have been recorded
  // before the resize.
  const MSG* size = nullptr;
  for (const MSG& m : frame.seen)
    if (m.message == WM_SIZE) size = &m;
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(size->lParam)), 320);
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(size->lParam)), 240);
}
