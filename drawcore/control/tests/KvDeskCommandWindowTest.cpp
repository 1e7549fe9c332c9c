// The desk command window of a control: made only when the host asks for it, shown and hidden
// by the static face and by F2's timer, placed along the view with the custom switch, and
// keeping its command line and contents when closed and shown again.
#include <gtest/gtest.h>

#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/PanelTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvDeskCmdDialog.h"
#include "kernel/core/KvKernel.h"

namespace {

class DeskCommandWindow : public ControlTest {
 protected:
  void TearDown() override {
    KvDraw::EnableDeskCommandWindow(false);
    KvDraw::EnableCustomDeskCommandWindow(false);
    ControlTest::TearDown();
  }
  COcxDlg* MakeWithDesk(const RECT& rect = RECT{0, 0, 600, 400}) {
    KvDraw::EnableDeskCommandWindow(true);
    COcxDlg* control = Make(rect);
    KvDraw::EnableDeskCommandWindow(false);
    EXPECT_NE(control, nullptr);
    return control;
  }
};

TEST_F(DeskCommandWindow, OnlyAControlMadeWithTheSwitchHasOne) {
  COcxDlg* plain = Make();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->DeskCommandWindow(), nullptr);
  EXPECT_FALSE(plain->StartDeskCmdWindowTimer());
  COcxDlg* control = MakeWithDesk();
  CKvDeskCmdDialog* desk = control->DeskCommandWindow();
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(desk->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(desk->IsWindowVisible());
  EXPECT_EQ(desk->GetParent(), nullptr);
  ASSERT_NE(desk->CommandLine(), nullptr);
  EXPECT_EQ(desk->CommandLine()->Splitter(), nullptr);
  EXPECT_TRUE(desk->CommandLine()->Input().IsReturnFocus());
  EXPECT_TRUE(desk->CommandLine()->IsWindowVisible());
}

// In the kernel's run states 3 and 4 no control has one, whatever the switch says.
TEST_F(DeskCommandWindow, RunStatesThreeAndFourMakeNone) {
  const Kv::RunStatus before = Kv::GetRunStatus();
  for (int status : {3, 4}) {
    SCOPED_TRACE(status);
    Kv::SetRunStatus(static_cast<Kv::RunStatus>(status));
    COcxDlg* control = MakeWithDesk();
    Kv::SetRunStatus(before);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->DeskCommandWindow(), nullptr);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  }
}

// Closing only hides it: shown again it has the same command line with the same history.
TEST_F(DeskCommandWindow, ClosingHidesItAndKeepsItsContents) {
  COcxDlg* control = MakeWithDesk();
  CKvDeskCmdDialog* desk = control->DeskCommandWindow();
  ASSERT_NE(desk, nullptr);
  KvDraw::ShowDeskCommandWindow(control, 1);
  EXPECT_TRUE(desk->IsWindowVisible());
  control->GetDocument()->GetCmdFace()->AcutPrintf(_T("\nCIRCLE\n"));
  CCmdChildDlg* line = desk->CommandLine();
  const CString before = line->History().GetWindowText();
  EXPECT_NE(before.Find(_T("CIRCLE")), -1);
  desk->SendMessage(WM_CLOSE);
  EXPECT_FALSE(desk->IsWindowVisible());
  ASSERT_NE(desk->GetSafeHwnd(), nullptr);
  KvDraw::ShowDeskCommandWindow(control, 1);
  EXPECT_TRUE(desk->IsWindowVisible());
  EXPECT_EQ(desk->CommandLine(), line);
  EXPECT_EQ(line->History().GetWindowText(), before);
}

// F2's timer toggles it.
TEST_F(DeskCommandWindow, TheTimerTogglesIt) {
  COcxDlg* control = MakeWithDesk();
  CKvDeskCmdDialog* desk = control->DeskCommandWindow();
  ASSERT_NE(desk, nullptr);
  ASSERT_TRUE(control->StartDeskCmdWindowTimer());
  control->SendMessage(WM_TIMER, COcxDlg::kDeskCommandTimer, 0);
  EXPECT_TRUE(desk->IsWindowVisible());
  control->SendMessage(WM_TIMER, COcxDlg::kDeskCommandTimer, 0);
  EXPECT_FALSE(desk->IsWindowVisible());
}

// With the custom switch it lies along the view's bottom: 100 pixels high, at most 800 wide.
TEST_F(DeskCommandWindow, TheCustomWindowLiesAlongTheViewsBottom) {
  const struct Case {
    int width;
    int expected;
  } cases[] = {{1200, 800}, {600, 600}};
  KvDraw::EnableCustomDeskCommandWindow(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    COcxDlg* control = MakeWithDesk(RECT{0, 0, c.width, 400});
    RECT view;
    control->GetViewWnd()->GetWindowRect(&view);
    ASSERT_EQ(view.right - view.left, c.width);
    KvDraw::ShowDeskCommandWindow(control, 1);
    RECT r;
    control->DeskCommandWindow()->GetWindowRect(&r);
    EXPECT_EQ(r.left, view.left);
    EXPECT_EQ(r.top, view.bottom - 100);
    EXPECT_EQ(r.right - r.left, c.expected);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  }
}

}  // namespace
