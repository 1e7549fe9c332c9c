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
#include "platform/ui/CWnd.h"

namespace {

// The defaults the members change are put back after each case.
class ControlPanes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    saved = std::make_unique<Saved>(
        Saved{KvDrawData::Get().showRulerWindow, KvDrawData::Get().rulerKind,
              KvDrawData::Get().showModelBar, KvDrawData::Get().showCommandWindow,
              KvDrawData::Get().propertyEditWindow});
  }
  void TearDown() override {
    ControlTest::TearDown();
    KvDrawData& data = KvDrawData::Get();
    data.showRulerWindow = saved->rulers;
    data.rulerKind = saved->kind;
    data.showModelBar = saved->tabs;
    data.showCommandWindow = saved->command;
    data.propertyEditWindow = saved->property;
    if (data.propertyEditReactors != nullptr) data.propertyEditReactors->RemoveAll();
  }
  struct Saved {
    bool rulers;
    int kind;
    bool tabs, command, property;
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
