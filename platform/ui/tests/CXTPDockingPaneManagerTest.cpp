// Docking panes: their places at the site's sides, and their sides, sizes and shown states kept
// in the profile from one manager to the next.
#include "platform/ui/CXTPDockingPaneManager.h"

#include <gtest/gtest.h>

#include "platform/testing/TempFolder.h"
#include "platform/ui/tests/BarsTestSite.h"
#include "platform/win/Profile.h"

namespace {

class DockingPanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(site.Make(600, 400));
    WinSetProfilePath(folder.File("profile.ini"));
  }
  void TearDown() override { WinSetProfilePath(""); }

  // The panes a site makes at every start, before it reads their saved states.
  void MakePanes(CXTPDockingPaneManager& panes) {
    panes.InstallDockingPanes(&site);
    ASSERT_NE(panes.CreatePane(1, RECT{0, 0, 200, 100}, xtpPaneDockRight), nullptr);
    ASSERT_NE(panes.CreatePane(2, RECT{0, 0, 100, 80}, xtpPaneDockBottom), nullptr);
    ASSERT_NE(panes.CreatePane(3, RECT{0, 0, 150, 80}, xtpPaneDockLeft), nullptr);
    panes.FindPane(1)->SetTitle(_T("Properties"));
  }

  kvtest::TempFolder folder{"barsdock"};
  BarsTestSite site;
};

TEST_F(DockingPanesTest, ShownPanesTakeTheirSidesInTurn) {
  CXTPDockingPaneManager panes;
  MakePanes(panes);
  EXPECT_EQ(panes.CreatePane(1, RECT{0, 0, 10, 10}, xtpPaneDockTop), nullptr);
  CWnd content;
  ASSERT_TRUE(content.CreateEx(0, _T("Content"), nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1},
                               &site, 0));
  panes.FindPane(1)->Attach(&content);
  EXPECT_EQ(panes.RecalcLayout(RECT{0, 26, 600, 378}), CRect(150, 26, 400, 298));
  EXPECT_EQ(panes.FindPane(1)->GetPaneRect(), CRect(400, 26, 600, 378));
  EXPECT_EQ(panes.FindPane(2)->GetPaneRect(), CRect(0, 298, 400, 378));
  EXPECT_EQ(panes.FindPane(3)->GetPaneRect(), CRect(0, 26, 150, 298));
  // The attached window sits below the caption.
  RECT placed{};
  content.GetWindowRect(&placed);
  site.ScreenToClient(&placed);
  EXPECT_EQ(CRect(placed), CRect(400, 26 + XTPBarMetrics::kPaneCaptionHeight, 600, 378));

  // A click on the caption's close button closes the pane and tells the site.
  const CRect close = panes.FindPane(1)->GetCloseButtonRect();
  SendMessage(panes.FindPane(1)->GetSafeHwnd(), WM_LBUTTONUP, 0,
              MAKELPARAM(close.left + 2, close.top + 2));
  EXPECT_TRUE(panes.FindPane(1)->IsClosed());
  EXPECT_FALSE(content.IsWindowVisible());
  EXPECT_EQ(panes.RecalcLayout(RECT{0, 26, 600, 378}), CRect(150, 26, 600, 298));
  EXPECT_EQ(panes.FindPane(_T("Properties")), panes.FindPane(1));
  EXPECT_TRUE(panes.TogglePane(1));
  EXPECT_FALSE(panes.FindPane(1)->IsClosed());
  EXPECT_FALSE(panes.TogglePane(9));
}

TEST_F(DockingPanesTest, StatesRoundTripThroughTheProfile) {
  {
    CXTPDockingPaneManager panes;
    MakePanes(panes);
    panes.FindPane(1)->SetSize(260);
    panes.FindPane(2)->SetDirection(xtpPaneDockTop);
    panes.ClosePane(3);
    ASSERT_TRUE(panes.SaveState(_T("KvDraw\\Panes")));
  }
  CXTPDockingPaneManager panes;
  MakePanes(panes);
  ASSERT_TRUE(panes.LoadState(_T("KvDraw\\Panes")));
  EXPECT_EQ(panes.FindPane(1)->GetSize(), 260);
  EXPECT_FALSE(panes.FindPane(1)->IsClosed());
  EXPECT_EQ(panes.FindPane(2)->GetDirection(), xtpPaneDockTop);
  EXPECT_EQ(panes.FindPane(2)->GetSize(), 80);
  EXPECT_TRUE(panes.FindPane(3)->IsClosed());

  // A damaged value leaves its pane as it is; a section without panes reads nothing.
  const struct {
    const wchar_t* value;
  } damaged[] = {{L"9,100,1"}, {L"1,-5,1"}, {L"1,100"}, {L"1,100,1x"}, {L"x"}, {L"0,100,2"}};
  for (const auto& d : damaged) {
    SCOPED_TRACE(std::wstring(d.value).size());
    ASSERT_TRUE(WinWriteProfileString(L"KvDraw\\Panes", L"Pane1", d.value));
    panes.FindPane(1)->SetSize(300);
    panes.LoadState(_T("KvDraw\\Panes"));
    EXPECT_EQ(panes.FindPane(1)->GetSize(), 300);
    EXPECT_EQ(panes.FindPane(1)->GetDirection(), xtpPaneDockRight);
  }
  EXPECT_FALSE(panes.LoadState(_T("Nothing")));
  EXPECT_FALSE(panes.SaveState(_T("")));
}

}  // namespace
