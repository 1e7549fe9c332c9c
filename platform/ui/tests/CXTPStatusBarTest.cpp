// The status bar's panes: a click on a button pane reaches the owner as the pane's command,
// other panes stay silent, and the owner's answers set the button panes' pressed states.
#include "platform/ui/CXTPStatusBar.h"

#include <gtest/gtest.h>

#include "platform/ui/tests/BarsTestSite.h"

namespace {

TEST(CXTPStatusBar, AButtonPaneClickSendsItsIdToTheOwner) {
  BarsTestSite site;
  ASSERT_TRUE(site.Make(300, 200));
  CXTPStatusBar status;
  ASSERT_TRUE(status.Create(&site));
  EXPECT_EQ(status.GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
  const UINT ids[] = {4028, 150, 157};
  ASSERT_TRUE(status.SetIndicators(ids, 3));
  status.GetPane(0)->SetStyle(SBPS_STRETCH);
  for (int i = 1; i < 3; ++i) {
    status.GetPane(i)->SetButton();
    status.GetPane(i)->SetWidth(50);
  }
  EXPECT_EQ(status.AddIndicator(150), status.GetPane(1));
  EXPECT_EQ(status.CommandToIndex(157), 2);
  EXPECT_EQ(status.CommandToIndex(1), -1);
  auto click = [&](UINT id) {
    const CRect r = status.FindPane(id)->GetRect();
    const LPARAM at = MAKELPARAM(r.left + 4, r.top + 4);
    SendMessage(status.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(status.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  };
  click(157);
  click(4028);  // a text pane: no command
  click(150);
  EXPECT_EQ(site.commands, (std::vector<UINT>{157, 150}));

  site.states[150] = BarsTestSite::State{TRUE, 1};
  site.states[157] = BarsTestSite::State{FALSE, 0};
  site.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  EXPECT_TRUE(status.FindPane(150)->IsChecked());
  EXPECT_FALSE(status.FindPane(157)->IsEnabled());
  click(157);  // disabled: nothing
  EXPECT_EQ(site.commands.size(), 2u);

  // Removing a pane gives its room to the stretching one.
  const int before = status.GetPane(0)->GetRect().Width();
  EXPECT_TRUE(status.RemoveIndicator(150));
  EXPECT_FALSE(status.RemoveIndicator(150));
  EXPECT_EQ(status.GetPane(0)->GetRect().Width(), before + 50);
  EXPECT_EQ(status.GetPaneText(5), CString());
}

}  // namespace
