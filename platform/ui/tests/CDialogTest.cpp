// Modal dialogs answered by the dialog script, and the window objects under them.
#include "platform/ui/CDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/CWinApp.h"

namespace {

// Registered by the fixture for each test; kTemplate + 1 is left unregistered and serves as the
// missing template.
constexpr UINT kTemplate = 4711;

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiRegisterDialogTemplate(nullptr, kTemplate, _T("Settings"));
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, _T("view"), WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
  }
  // Templates are registered globally rather than per dialog, so they are dropped here to keep one
  // test's registration out of the next.
  void TearDown() override { UiResetDialogTemplates(); }
  CWnd parent;
};

TEST_F(DialogFixture, ScriptedStepsEndTheDialogWhileTheParentIsDisabled) {
  UiDialogScript script;
  // Both flags start at the opposite of what is expected, so the test also fails if the step never
  // runs.
  bool parentEnabledInside = true;
  bool visibleInside = false;
  script
      .Then([&](CDialog& d) {
        parentEnabledInside = parent.IsWindowEnabled() != FALSE;
        visibleInside = d.IsWindowVisible() != FALSE;
      })
      .End(IDOK);
  CDialog dialog(kTemplate, &parent);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(parentEnabledInside);
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(parent.IsWindowEnabled());
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);  // destroyed at the end
  // One DoModal gives two entries here, as the script answered it with two steps, Then and End.
  ASSERT_EQ(script.Dialogs().size(), 2u);
  EXPECT_EQ(script.Dialogs()[0].caption, CString(_T("Settings")));
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(DialogFixture, UnansweredDialogIsCancelledAndRecorded) {
  UiDialogScript script;
  CDialog dialog(kTemplate, &parent);
  // With no step queued, DoModal still returns instead of waiting for input, and the script counts
  // the dialog as unexpected.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Unexpected(), 1u);
}

TEST_F(DialogFixture, FailuresAnswerMinusOneAndRestoreTheParent) {
  UiDialogScript script;
  CDialog missing(kTemplate + 1, &parent);
  // A missing template fails before the script is asked, so no dialog is recorded.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(script.Dialogs().empty());
  script.Then([](CDialog&) { throw std::runtime_error("step failed"); });
  CDialog failing(kTemplate, &parent);
  // The exception from the step does not leave DoModal: it comes back as -1, with the parent
  // enabled again.
  EXPECT_EQ(failing.DoModal(), -1);
  EXPECT_TRUE(parent.IsWindowEnabled());
  // A parent disabled before the run stays disabled.
  parent.EnableWindow(FALSE);
  script.End(IDOK);
  CDialog dialog(kTemplate, &parent);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(parent.IsWindowEnabled());
}

TEST_F(DialogFixture, ModelessDialogRunsNoLoop) {
  UiDialogScript script;
  CDialog dialog;
  EXPECT_FALSE(dialog.Create(kTemplate + 1, &parent));
  // The failed Create above leaves the object without a window, so the same object can be created
  // again.
  ASSERT_TRUE(dialog.Create(kTemplate, &parent));
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, CString(_T("Settings")));
  EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetSafeHwnd()), &dialog);
  EXPECT_EQ(dialog.GetParent(), &parent);
  EXPECT_TRUE(script.Dialogs().empty());
}

// A window object gets its messages through WindowProc and loses its record when destroyed.
class Counting : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    if (message == WM_DESTROY) ++destroys;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int paints = 0;
  int destroys = 0;
};

TEST(CWnd, RoutesMessagesAndForgetsItsWindow) {
  Counting w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{10, 20, 60, 50}, nullptr, 0));
  // The object already holds a window, so a second CreateEx is refused.
  EXPECT_FALSE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{}, nullptr, 0));
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 0);  // nothing to paint
  w.Invalidate();
  w.UpdateWindow();
  // The first update after Invalidate used up the pending paint, so this one adds none and the
  // count stays at 1.
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);
  ASSERT_NE(w.WindowPicture(), nullptr);
  // RECT holds edges, not a size: 60 - 10 = 50.
  EXPECT_EQ(w.WindowPicture()->Width(), 50);
  // Taken before DestroyWindow, because the object no longer gives the handle afterwards.
  HWND handle = w.GetSafeHwnd();
  EXPECT_TRUE(w.DestroyWindow());
  EXPECT_EQ(w.destroys, 1);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
  EXPECT_FALSE(w.DestroyWindow());
}

TEST(CWnd, ClassesRegisterOnce) {
  // Window classes outlive a test, so the table is cleared before and after to keep the name free.
  UiResetWindowClasses();
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS;
  wc.lpszClassName = _T("Some_Class");
  EXPECT_FALSE(GetClassInfo(nullptr, _T("Some_Class"), nullptr));
  EXPECT_TRUE(AfxRegisterClass(&wc));
  EXPECT_FALSE(AfxRegisterClass(&wc));
  WNDCLASS found{};
  ASSERT_TRUE(GetClassInfo(nullptr, _T("Some_Class"), &found));
  EXPECT_EQ(found.style, CS_SAVEBITS);
  UiResetWindowClasses();
}

}  // namespace
