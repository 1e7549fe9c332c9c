// The presenter's windows, pictures, waiting and modal loops on a private X display.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/SystemParameters.h"

// The header declares this static member and a program needs exactly one definition of it, so a
// further test file that includes the header must not add another.
kvtest::XvfbDisplay* PresenterTest::s_xvfb = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A window that paints itself in one colour.
class ColourWindow : public CWnd {
 public:
  explicit ColourWindow(COLORREF colour) : m_colour(colour) {}
  // Paints, timer ids and the wake's time are noted here and the message still goes on to the base
  // class. Taking the time at dispatch keeps the pump's later work out of the measured delay.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, m_colour);
      ++paints;
    }
    if (message == WM_TIMER) timers.push_back(wParam);
    if (message == WM_USER + 1) woken = Clock::now();
    return CWnd::WindowProc(message, wParam, lParam);
  }
  COLORREF m_colour;
  int paints = 0;
  std::vector<WPARAM> timers;
  // The zero time point means not woken yet; the wake test waits for it to change.
  Clock::time_point woken{};
};

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

}  // namespace

TEST_F(PresenterTest, ShowsEachTopLevelRecordWithItsChildrenComposedAndFollowsItsRecord) {
  // With the presenter installed the screen metrics are those of the private display. The base
  // TearDown sets 1920 by 1080 again, so these sizes do not leak into the next test.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  ColourWindow frame(RGB(255, 0, 0));
  ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("composed frame"), WS_VISIBLE,
                             RECT{100, 50, 500, 350}, nullptr, 0));
  ColourWindow child(RGB(0, 0, 255));
  ASSERT_TRUE(child.CreateEx(0, _T("KvPresentChild"), nullptr, WS_CHILD | WS_VISIBLE,
                             RECT{10, 20, 110, 70}, &frame, 1));
  // A child that reaches past its parent is clipped to it.
  ColourWindow wide(RGB(0, 0, 255));
  ASSERT_TRUE(wide.CreateEx(0, _T("KvPresentChild"), nullptr, WS_CHILD | WS_VISIBLE,
                            RECT{350, 250, 600, 600}, &frame, 2));
  // A top-level window without WS_VISIBLE gets no X window, and XWindowOf then answers 0.
  ColourWindow hidden(RGB(0, 0, 255));
  ASSERT_TRUE(
      hidden.CreateEx(0, _T("KvPresentFrame"), _T("hidden"), 0, RECT{0, 0, 50, 50}, nullptr, 0));
  // Windows and pictures are brought up to date by Present, so it comes before every look at the X
  // side in this test.
  presenter->Present();
  const uint32_t xid = presenter->XWindowOf(frame.GetSafeHwnd());
  ASSERT_NE(xid, 0u);
  EXPECT_EQ(presenter->XWindowOf(hidden.GetSafeHwnd()), 0u);
  kvtest::XWindowPixels pixels = kvtest::ReadXWindow(Display(), xid);
  ASSERT_EQ(pixels.width, 400);
  ASSERT_EQ(pixels.height, 300);
  EXPECT_EQ(pixels.At(5, 5), kRed);
  // Right and bottom edges are exclusive: the child's RECT{10, 20, 110, 70} has its last pixel at
  // (109, 69), and (110, 70) is the frame's red again. The wide child starts at (350, 250) and is
  // cut at the frame's 400 by 300, so it still owns the corner pixel (399, 299).
  EXPECT_EQ(pixels.At(10, 20), kBlue);
  EXPECT_EQ(pixels.At(109, 69), kBlue);
  EXPECT_EQ(pixels.At(110, 70), kRed);
  EXPECT_EQ(pixels.At(399, 299), kBlue);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(Display(), xid, &x, &y, &w, &h));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);

  // A move and resize of the record moves the X window; hiding it unmaps it.
  frame.SetWindowPos(nullptr, 200, 100, 300, 200, SWP_NOZORDER);
  presenter->Present();
  // The old id is used on purpose: a move or resize must keep the same X window, not make a new
  // one.
  ASSERT_TRUE(kvtest::XWindowGeometry(Display(), xid, &x, &y, &w, &h));
  EXPECT_EQ(x, 200);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  // A new text of the record is the X window's new title.
  frame.SetWindowText(_T("renamed frame *"));
  presenter->Present();
  // xdotool is another client and sees what the server holds, so the presenter's requests are
  // synchronised before it asks for the title. It ends its answer with a newline.
  presenter->Sync();
  std::string title;
  ASSERT_EQ(
      kvtest::RunWithDisplay(Display(), {"xdotool", "getwindowname", std::to_string(xid)}, &title),
      0);
  EXPECT_EQ(title, "renamed frame *\n");
  frame.ShowWindow(SW_HIDE);
  presenter->Present();
  EXPECT_EQ(presenter->XWindowOf(frame.GetSafeHwnd()), 0u);
  // With no window shown the pumps end.
  EXPECT_FALSE(presenter->ApplyNextStep());
}

TEST_F(PresenterTest, ATimerFiresOnTimeWhileTheThreadWaits) {
  ColourWindow frame(RGB(255, 255, 255));
  ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("timer"), WS_VISIBLE, RECT{0, 0, 200, 100},
                             nullptr, 0));
  // The clock starts before the timer is set, so the time of setting it counts towards the delay.
  // A 500 ms timer may then be seen from 495 to 600 ms.
  const auto start = Clock::now();
  frame.SetTimer(7, 500, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !frame.timers.empty(); }, 3000));
  const long long elapsed = MsSince(start);
  EXPECT_GE(elapsed, 495);
  EXPECT_LE(elapsed, 600);
  // The pump's own 100 ms timer belongs to no window, so it leaves no entry in the frame's list.
  EXPECT_EQ(frame.timers.front(), 7u);
  frame.KillTimer(7);
}

TEST_F(PresenterTest, APostFromAnotherThreadWakesTheWait) {
  ColourWindow frame(RGB(255, 255, 255));
  ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("wake"), WS_VISIBLE, RECT{0, 0, 200, 100},
                             nullptr, 0));
  presenter->Present();
  // Written by the posting thread and read by the test's thread, hence atomic.
  std::atomic<long long> postedAt{0};
  const auto start = Clock::now();
  std::thread poster([&] {
    // The delay gives the test's thread time to get into its wait, so that the post has a wait to
    // end.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Noted before the post, so that the difference covers posting, waking and dispatch: a post at
    // 200 ms must be dispatched before 250 ms.
    postedAt = MsSince(start);
    PostMessage(frame.GetSafeHwnd(), WM_USER + 1, 0, 0);
  });
  // No timer and no X input: only the post can end this wait.
  const bool woken =
      PumpUntil([&] { return frame.woken != Clock::time_point{}; }, 3000, /*bounded=*/false);
  // Joined before the assertion, because a failed ASSERT returns at once and destroying a running
  // thread's object would end the program.
  poster.join();
  ASSERT_TRUE(woken);
  const long long wokenAt =
      std::chrono::duration_cast<std::chrono::milliseconds>(frame.woken - start).count();
  EXPECT_LT(wokenAt - postedAt.load(), 50);
}

namespace {

constexpr UINT kQuestion = 4711;

class QuestionTest : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    // CDialog is given just the number, so the template must be registered before a dialog with
    // that number runs; TearDown clears the templates again.
    UiRegisterDialogTemplate(nullptr, kQuestion, _T("Presenter question"));
    ASSERT_TRUE(owner.CreateEx(0, _T("KvPresentFrame"), _T("question owner"), WS_VISIBLE,
                               RECT{0, 0, 600, 400}, nullptr, 0));
  }
  void TearDown() override {
    owner.DestroyWindow();
    UiResetDialogTemplates();
    PresenterTest::TearDown();
  }
  ColourWindow owner{RGB(255, 255, 255)};
};

}  // namespace

TEST_F(QuestionTest, AModalDialogWaitsForAPersonAndEndsWithOkOnReturn) {
  std::atomic<bool> ownerDisabled{false};
  // -1 shows that the person never got as far as that step.
  std::atomic<int> found{-1}, keyed{-1};
  std::thread person([&] {
    found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "Presenter question"});
    // Looked at between finding the dialog and pressing Return, while the dialog is still up;
    // after Return the owner may already be enabled again.
    ownerDisabled = !IsWindowEnabled(owner.GetSafeHwnd());
    keyed = Xdotool({"key", "Return"});
  });
  CDialog dialog(kQuestion, &owner);
  // Blocks this thread until the dialog ends, which is why the person needs a thread of their own.
  const INT_PTR result = dialog.DoModal();
  person.join();
  EXPECT_EQ(found.load(), 0);
  EXPECT_EQ(keyed.load(), 0);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(ownerDisabled.load());
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(QuestionTest, AnInstalledDialogScriptStillAnswersFirst) {
  UiDialogScript script;
  script.End(IDCANCEL);
  CDialog dialog(kQuestion, &owner);
  const auto start = Clock::now();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Nobody presses a key here, so a dialog that waited for a person would not come back; the limit
  // also catches a script that answers late.
  EXPECT_LT(MsSince(start), 1000);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_TRUE(script.Dialogs()[0].scripted);
  EXPECT_EQ(script.Dialogs()[0].caption, CString(_T("Presenter question")));
}
