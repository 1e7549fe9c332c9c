// The static face's panes of a control: defaults for controls made later, the rulers' process-wide
// kind and the model and layout tab bar.
#include <gtest/gtest.h>

#include <memory>

#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/XTPBarTypes.h"

namespace {

// The defaults the members change are put back after each case.
class ControlPanes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    saved = std::make_unique<Saved>(
        Saved{KvDrawData::Get().showRulerWindow, KvDrawData::Get().rulerKind,
              KvDrawData::Get().showModelBar, KvDrawData::Get().showCommandWindow,
              KvDrawData::Get().propertyEditWindow, KvDrawData::Get().showStatusBar});
  }
  void TearDown() override {
    ControlTest::TearDown();
    KvDrawData& data = KvDrawData::Get();
    data.showRulerWindow = saved->rulers;
    data.rulerKind = saved->kind;
    data.showModelBar = saved->tabs;
    data.showCommandWindow = saved->command;
    data.propertyEditWindow = saved->property;
    data.showStatusBar = saved->statusBar;
    if (data.propertyEditReactors != nullptr) data.propertyEditReactors->RemoveAll();
  }
  struct Saved {
    bool rulers;
    int kind;
    bool tabs, command, property, statusBar;
  };
  std::unique_ptr<Saved> saved;
};

bool Shown(CWnd* window) { return window->GetSafeHwnd() != nullptr && window->IsWindowVisible(); }

}  // namespace

// The kind is the process's: a call with a control takes the stored one, whatever it is given;
// a kind that names no ruler stops every later call.
TEST_F(ControlPanes, TheRulersFollowTheStoredKind) {
  KvDraw::ShowRulerWindow(nullptr, false, 0);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::ShowRulerWindow(control, true, 2);
  EXPECT_TRUE(Shown(control->RulerManager()->HorizontalRuler()));
  EXPECT_TRUE(Shown(control->RulerManager()->VerticalRuler()));
  KvDraw::ShowRulerWindow(control, false, 1);
  EXPECT_FALSE(Shown(control->RulerManager()->HorizontalRuler()));

  KvDraw::ShowRulerWindow(nullptr, true, 5);
  EXPECT_EQ(KvDrawData::Get().rulerKind, 5);
  EXPECT_TRUE(KvDrawData::Get().showRulerWindow);
  KvDraw::ShowRulerWindow(control, true, 0);
  EXPECT_FALSE(control->RulerManager()->IsShown());
  EXPECT_FALSE(Shown(control->RulerManager()->HorizontalRuler()));
  EXPECT_FALSE(Shown(control->RulerManager()->VerticalRuler()));
}

// Without a control the members set the defaults; with one the tab bar is shown or hidden and
// the view takes the room it leaves.
TEST_F(ControlPanes, DefaultsAndTheTabBar) {
  KvDraw::ShowModelBar(nullptr, 0);
  KvDraw::ShowCommandWindow(nullptr, 1);
  EXPECT_FALSE(KvDrawData::Get().showModelBar);
  EXPECT_TRUE(KvDrawData::Get().showCommandWindow);
  KvDraw::ShowModelBar(nullptr, 1);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->TabControl(), nullptr);
  EXPECT_TRUE(control->IsTabBarShown());
  RECT before{};
  control->GetViewWnd()->GetWindowRect(&before);
  KvDraw::ShowModelBar(control, 0);
  EXPECT_FALSE(control->IsTabBarShown());
  EXPECT_FALSE(control->TabControl()->IsWindowVisible());
  RECT after{};
  control->GetViewWnd()->GetWindowRect(&after);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
  KvDraw::CalcChildWindowPos(nullptr);
  KvDraw::CalcChildWindowPos(control);
  RECT again{};
  control->GetViewWnd()->GetWindowRect(&again);
  EXPECT_EQ(again.bottom - again.top, after.bottom - after.top);
}

// The status bar lies along the whole bottom edge of the control at the kit's height, below the
// command line and the tab bar; hidden, it gives its room to the view and takes it back when
// shown again. A control made with the bar hidden lays its view out to the bottom strips.
TEST_F(ControlPanes, TheStatusBarTakesTheBottomEdge) {
  KvDraw::ShowCommandWindow(nullptr, 1);
  KvDraw::ShowModelBar(nullptr, 1);
  KvDraw::ShowStatusBar(nullptr, true);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->StatusBar(), nullptr);
  ASSERT_NE(control->CommandWindow(), nullptr);
  auto windowRect = [](CWnd* window) {
    RECT r{};
    window->GetWindowRect(&r);
    return r;
  };
  const RECT client = windowRect(control);
  const RECT bar = windowRect(control->StatusBar());
  EXPECT_TRUE(Shown(control->StatusBar()));
  EXPECT_EQ(bar.left, client.left);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(bar.bottom - bar.top, XTPBarMetrics::kStatusBarHeight);
  const RECT view = windowRect(control->GetViewWnd());
  EXPECT_LE(view.bottom, windowRect(control->TabControl()).top);
  EXPECT_LE(windowRect(control->TabControl()).bottom, windowRect(control->CommandWindow()).top);
  EXPECT_EQ(windowRect(control->CommandWindow()).bottom, bar.top);

  KvDraw::ShowStatusBar(control, false);
  EXPECT_FALSE(Shown(control->StatusBar()));
  EXPECT_EQ(windowRect(control->CommandWindow()).bottom, client.bottom);
  EXPECT_EQ(windowRect(control->GetViewWnd()).bottom - view.bottom,
            XTPBarMetrics::kStatusBarHeight);
  KvDraw::ShowStatusBar(control, true);
  EXPECT_EQ(windowRect(control->StatusBar()).top, bar.top);
  EXPECT_EQ(windowRect(control->GetViewWnd()).bottom, view.bottom);

  KvDraw::ShowStatusBar(nullptr, false);
  COcxDlg* hidden = Make();
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(hidden->StatusBar(), nullptr);
  EXPECT_FALSE(Shown(hidden->StatusBar()));
  EXPECT_EQ(windowRect(hidden->CommandWindow()).bottom, windowRect(hidden).bottom);
}
