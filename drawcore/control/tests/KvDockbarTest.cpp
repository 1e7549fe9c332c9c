// The dock bar of a control: switching its panels, its frame's layout and close button, the
// splitter's limits and drops, the panels' database event, and the linked parent control.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/PanelTestSupport.h"
#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarDialog.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/CKvDockbarSplitterWnd.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CMFCButton.h"
#include "platform/ui/InputInjector.h"

namespace {

RECT ScreenRect(const CWnd* window) {
  RECT r;
  window->GetWindowRect(&r);
  return r;
}

RECT RectIn(const CWnd* window, const CWnd* parent) {
  RECT r = ScreenRect(window);
  parent->ScreenToClient(&r);
  return r;
}

class Dockbar : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    RegisterTestPanels();
  }
  void TearDown() override {
    TestPanel::minTrack = 0;
    ControlTest::TearDown();
  }
  COcxDlg* MakeControl(const RECT& rect = RECT{0, 0, 600, 400}) {
    COcxDlg* control = Make(rect);
    EXPECT_NE(control, nullptr);
    return control;
  }
  static CKvDockbarManager* Bar(COcxDlg* control) { return control->DockbarManager(); }
  // Drags the splitter sideways by dx pixels and lets it go.
  static void Drag(COcxDlg* control, int dx) {
    CWnd* splitter = control->DockBarSplitter();
    InputInjector input(splitter->GetSafeHwnd());
    input.SetExhaustedHandler([](const char*) {});
    input.LButtonDown(1, 10).Move(1 + dx, 10).LButtonUp(1 + dx, 10);
    PumpMessages();
  }
};

// A second switch to the shown panel hides the bar; a switch to another panel while shown
// replaces the panel and keeps the bar; the panels are kept and come back as they were.
TEST_F(Dockbar, SwitchingShowsReplacesAndTogglesThePanels) {
  COcxDlg* control = MakeControl();
  CRuntimeClass* first = RUNTIME_CLASS(FirstPanel);
  CRuntimeClass* second = RUNTIME_CLASS(SecondPanel);
  EXPECT_FALSE(Bar(control)->IsShown());
  EXPECT_EQ(KvDraw::GetDockbarDialog(nullptr, control), nullptr);

  KvDraw::SwitchDockbarDialog(first, control);
  auto* one = dynamic_cast<FirstPanel*>(KvDraw::GetDockbarDialog(first, control));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->getKvDraw(), control);
  EXPECT_EQ(one->GetParent(), control->DockBarPane());
  EXPECT_TRUE(one->IsWindowVisible());
  EXPECT_TRUE(control->DockBarPane()->IsWindowVisible());
  EXPECT_TRUE(control->DockBarSplitter()->IsWindowVisible());
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(first, control), 1);
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(second, control), 0);

  KvDraw::SwitchDockbarDialog(second, control);
  TestPanel* two = dynamic_cast<SecondPanel*>(KvDraw::GetDockbarDialog(nullptr, control));
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(Bar(control)->IsShown());
  EXPECT_FALSE(one->IsWindowVisible());
  EXPECT_TRUE(two->IsWindowVisible());

  KvDraw::SwitchDockbarDialog(second, control);
  EXPECT_FALSE(Bar(control)->IsShown());
  EXPECT_FALSE(control->DockBarPane()->IsWindowVisible());
  EXPECT_FALSE(control->DockBarSplitter()->IsWindowVisible());
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(nullptr, control), 0);

  // A switch to the hidden bar's current panel shows it again; the first panel is the one made
  // before.
  KvDraw::SwitchDockbarDialog(second, control);
  EXPECT_TRUE(Bar(control)->IsShown());
  KvDraw::SwitchDockbarDialog(first, control);
  EXPECT_EQ(KvDraw::GetDockbarDialog(nullptr, control), one);
  EXPECT_EQ(Bar(control)->ChildManager()->Panels().size(), 2u);
  KvDraw::HideDockbarDialog(control);
  EXPECT_FALSE(Bar(control)->IsShown());
}

// A class whose objects are no panels, or that cannot be made, is ignored; a panel whose
// window was not made is kept, so that a second switch makes no second one; a disabled bar
// ignores switches.
TEST_F(Dockbar, WhatASwitchIgnores) {
  COcxDlg* control = MakeControl();
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CMFCButton), control);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CWnd), control);
  EXPECT_FALSE(Bar(control)->IsShown());
  EXPECT_TRUE(Bar(control)->ChildManager()->Panels().empty());

  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(WindowlessPanel), control);
  KvDockbarBaseDialog* windowless = KvDraw::GetDockbarDialog(nullptr, control);
  ASSERT_NE(windowless, nullptr);
  EXPECT_EQ(windowless->GetSafeHwnd(), nullptr);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(WindowlessPanel), control);
  EXPECT_EQ(KvDraw::GetDockbarDialog(nullptr, control), windowless);
  KvDraw::HideDockbarDialog(control);

  // A dock bar whose frame was never made makes no panel, which would be a window of its own.
  CKvDockbarManager unmade;
  unmade.ChildManager()->SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel));
  EXPECT_TRUE(unmade.ChildManager()->Panels().empty());
  EXPECT_FALSE(unmade.IsShown());

  KvDraw::DisableDockbarDialog(control, true);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  EXPECT_FALSE(Bar(control)->IsShown());
  KvDraw::DisableDockbarDialog(control, false);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  EXPECT_TRUE(Bar(control)->IsShown());
}

// A control linked to a parent switches the parent's dock bar; a released parent is forgotten.
TEST_F(Dockbar, ALinkedControlSwitchesItsParentsBar) {
  COcxDlg* parent = MakeControl();
  COcxDlg* child = MakeControl();
  KvDraw::InitParentKvDraw(child, parent);
  EXPECT_EQ(KvDraw::getParentKvDraw(child), parent);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), child);
  EXPECT_TRUE(Bar(parent)->IsShown());
  EXPECT_FALSE(Bar(child)->IsShown());
  EXPECT_EQ(KvDraw::FreeKvDrawMem(parent), 1);
  EXPECT_EQ(KvDraw::getParentKvDraw(child), nullptr);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), child);
  EXPECT_TRUE(Bar(child)->IsShown());
}

// The view ends at the bar's width from the right edge, the splitter follows and the frame
// takes the rest; in the frame the close button is a square at the top right, the line runs
// up to it, and the panel fills the frame below the button. The close button hides the bar.
TEST_F(Dockbar, TheFrameLaysOutItsChildrenAndClosesTheBar) {
  COcxDlg* control = MakeControl();
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  const RECT view = RectIn(control->GetViewWnd(), control);
  const RECT splitter = RectIn(control->DockBarSplitter(), control);
  const RECT frame = RectIn(control->DockBarPane(), control);
  RECT client;
  control->GetClientRect(&client);
  EXPECT_EQ(view.right, client.right - 300);
  EXPECT_EQ(splitter.left, view.right);
  EXPECT_EQ(splitter.right, view.right + 4);
  EXPECT_EQ(frame.left, splitter.right);
  EXPECT_EQ(frame.right, client.right);

  auto* dialog = static_cast<CKvDockbarDialog*>(control->DockBarPane());
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  const RECT button = RectIn(dialog->CloseButton(), dialog);
  const int s = button.bottom - button.top;
  EXPECT_GT(s, 0);
  EXPECT_EQ(button.right - button.left, s);
  EXPECT_EQ(button.right, w);
  const RECT line = RectIn(dialog->Line(), dialog);
  EXPECT_EQ(line.left, s / 2);
  EXPECT_EQ(line.right, w - s - s / 2);
  const RECT panel = RectIn(KvDraw::GetDockbarDialog(nullptr, control), dialog);
  const int c = button.bottom + 5;
  EXPECT_EQ(panel.left, 0);
  EXPECT_EQ(panel.top, c);
  EXPECT_EQ(panel.right, w);
  EXPECT_EQ(panel.bottom - panel.top, h - 2 * c);

  dialog->CloseButton()->SendMessage(BM_CLICK);
  EXPECT_FALSE(Bar(control)->IsShown());
  EXPECT_FALSE(dialog->IsWindowVisible());
  EXPECT_EQ(RectIn(control->GetViewWnd(), control).right, client.right);
}

// A control resized to more than 100 pixels keeps its dock bar 40 pixels narrower than itself;
// a smaller size leaves the width alone.
TEST_F(Dockbar, AResizedControlKeepsTheBarInside) {
  COcxDlg* control = MakeControl();
  ASSERT_EQ(Bar(control)->GetWidth(), 300);
  control->MoveWindow(0, 0, 250, 400, TRUE);
  RECT client;
  control->GetClientRect(&client);
  EXPECT_EQ(Bar(control)->GetWidth(), client.right - 40);
  const int width = Bar(control)->GetWidth();
  control->MoveWindow(0, 0, 90, 400, TRUE);
  EXPECT_EQ(Bar(control)->GetWidth(), width);
}

// The splitter is placed centred on a point in whole halves of its thickness and length.
TEST_F(Dockbar, TheSplitterIsPlacedCentredOnAPoint) {
  COcxDlg* control = MakeControl();
  auto* splitter = static_cast<CKvDockbarSplitterWnd*>(control->DockBarSplitter());
  splitter->MoveSplitter(POINT{100, 200}, 51);
  const RECT r = RectIn(splitter, control);
  EXPECT_EQ(r.left, 98);
  EXPECT_EQ(r.top, 175);
  EXPECT_EQ(r.right - r.left, 4);
  EXPECT_EQ(r.bottom - r.top, 50);
}

// The drag keeps 150 pixels (or the panel's own least) to either side and lets neither side
// grow past 2000 pixels of a wider area; a drop leaves the bar at least 10 pixels wide; a
// hidden bar is not dragged.
TEST_F(Dockbar, SplitterLimitsAndDrops) {
  const struct Case {
    const char* name;
    int width;
    long minTrack;  // 0: the panel leaves the default
    int dx;
    int expected;  // the bar's width after the drop
  } cases[] = {
      {"dragged far left it stops 150 pixels from the view's left", 600, 0, -5000, 600 - 150 - 2},
      {"dragged far right it leaves the bar 150 pixels and the splitter", 600, 0, 5000,
       150 + 4 - 2},
      {"a panel's own least width holds the drag", 600, 250, -5000, 600 - 250 - 2},
      {"a drop computing 4 pixels leaves 10", 600, 1, 5000, 10},
      {"3000 pixels: the bar grows to 2000 and the splitter's half", 3000, 0, -5000, 2002},
      {"3000 pixels: the view grows to 2000 and no more", 3000, 0, 5000, 3000 - 2000 - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COcxDlg* control = MakeControl(RECT{0, 0, c.width, 400});
    TestPanel::minTrack = c.minTrack;
    KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
    const RECT view = ScreenRect(control->GetViewWnd());
    const RECT frame = ScreenRect(control->DockBarPane());
    ASSERT_EQ(frame.right - view.left, c.width);
    Drag(control, c.dx);
    EXPECT_EQ(Bar(control)->GetWidth(), c.expected);
    EXPECT_EQ(RectIn(control->GetViewWnd(), control).right, c.width - c.expected);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  }
  TestPanel::minTrack = 0;
  COcxDlg* hidden = MakeControl();
  const int width = Bar(hidden)->GetWidth();
  RECT limits;
  EXPECT_FALSE(
      static_cast<CKvDockbarSplitterWnd*>(hidden->DockBarSplitter())->GetDragLimits(limits));
  Drag(hidden, -100);
  EXPECT_EQ(Bar(hidden)->GetWidth(), width);
}

// A re-initialised database reaches every panel of its document's control, and no other's.
TEST_F(Dockbar, PanelsHearTheirDocumentsDatabaseReInit) {
  COcxDlg* control = MakeControl();
  COcxDlg* other = MakeControl();
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(SecondPanel), control);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), other);
  Kv::SystemEventManager().FireDatabaseReInit(control->GetDocument());
  EXPECT_EQ(static_cast<TestPanel*>(KvDraw::GetDockbarDialog(RUNTIME_CLASS(FirstPanel), control))
                ->reInits,
            1);
  EXPECT_EQ(static_cast<TestPanel*>(KvDraw::GetDockbarDialog(RUNTIME_CLASS(SecondPanel), control))
                ->reInits,
            1);
  EXPECT_EQ(
      static_cast<TestPanel*>(KvDraw::GetDockbarDialog(RUNTIME_CLASS(FirstPanel), other))->reInits,
      0);
}

}  // namespace
