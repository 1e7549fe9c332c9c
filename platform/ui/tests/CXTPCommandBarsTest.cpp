// The command bars of a site: rows of docked bars and the status bar laid out over the site's
// client area, clicks on buttons and menus sent to the site as commands, and the site's answers
// to the bars' state requests.
#include "platform/ui/CXTPCommandBars.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPPopupBar.h"
#include "platform/ui/CXTPStatusBar.h"
#include "platform/ui/tests/BarsTestSite.h"

namespace {

UiImage Square(uint32_t argb) {
  UiImage image;
  image.width = image.height = 16;
  image.pixels.assign(256, argb);
  return image;
}

// Icon-only buttons of the ids; a group mark before the id `group`.
CXTPToolBar* IconBar(CXTPCommandBars& bars, LPCTSTR title, std::initializer_list<int> ids,
                     int group = 0) {
  CXTPToolBar* bar = bars.Add(title, xtpBarTop);
  for (int id : ids) {
    XTPImageManager()->SetIcon(Square(0xFF0000FFu), static_cast<UINT>(id), CSize(16, 16));
    CXTPControl* button = bar->GetControls()->Add(xtpControlButton, id);
    button->SetStyle(xtpButtonIcon);
    button->SetBeginGroup(id == group);
  }
  return bar;
}

class CommandBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(site.Make(400, 300));
    bars.SetSite(&site);
  }
  void TearDown() override { XTPImageManager()->RemoveAll(); }

  BarsTestSite site;
  CXTPCommandBars bars;
};

TEST_F(CommandBarsTest, TwoRowsOfBarsAndAStatusBarShareTheClientArea) {
  using namespace XTPBarMetrics;
  CXTPToolBar* first = IconBar(bars, _T("A"), {3024, 3025, 3026}, 3025);
  CXTPToolBar* beside = IconBar(bars, _T("B"), {3027});
  CXTPToolBar* second = IconBar(bars, _T("C"), {3028, 3029});
  // B goes into A's row, right after it: what a bar docked beside another does.
  CRect aside = first->GetBarRect();
  aside.OffsetRect(2, 2);
  POINT corner{aside.left, aside.top};
  site.ClientToScreen(&corner);
  aside.OffsetRect(corner.x - aside.left, corner.y - aside.top);
  ASSERT_TRUE(bars.DockCommandBar(beside, aside, xtpBarTop));
  bars.RecalcLayout();

  CXTPStatusBar status;
  ASSERT_TRUE(status.Create(&site));
  const UINT panes[] = {4028, 158, 4157, 154};
  ASSERT_TRUE(status.SetIndicators(panes, 4));
  status.GetPane(0)->SetStyle(SBPS_STRETCH);
  status.GetPane(1)->SetWidth(60);
  status.GetPane(2)->SetWidth(200);
  status.GetPane(2)->SetVisible(FALSE);
  status.GetPane(3)->SetText(_T("DYN"));
  bars.SetStatusBar(&status);
  const CRect left = bars.RecalcLayout();

  // Three 24-pixel buttons, a group gap and the borders: 84; one button: 28.
  EXPECT_EQ(first->GetBarRect(), CRect(0, 0, 84, kRowHeight));
  EXPECT_EQ(beside->GetBarRect(), CRect(84, 0, 112, kRowHeight));
  EXPECT_EQ(second->GetBarRect(), CRect(0, kRowHeight, 52, 2 * kRowHeight));
  EXPECT_EQ(first->GetControls()->GetAt(0)->GetRect(), CRect(2, 2, 26, 24));
  EXPECT_EQ(first->GetControls()->GetAt(1)->GetRect(), CRect(34, 2, 58, 24));
  EXPECT_EQ(first->GetControls()->GetAt(2)->GetRect(), CRect(58, 2, 82, 24));
  RECT window{};
  status.GetWindowRect(&window);
  EXPECT_EQ(CRect(window), CRect(0, 300 - kStatusBarHeight, 400, 300));
  EXPECT_EQ(left, CRect(0, 2 * kRowHeight, 400, 300 - kStatusBarHeight));
  // The stretching pane takes what the others leave; the hidden pane takes nothing.
  EXPECT_EQ(status.GetPane(0)->GetRect(), CRect(0, 0, 309, kStatusBarHeight));
  EXPECT_EQ(status.GetPane(1)->GetRect(), CRect(309, 0, 369, kStatusBarHeight));
  EXPECT_TRUE(status.GetPane(2)->GetRect().IsRectEmpty());
  EXPECT_EQ(status.GetPane(3)->GetRect(), CRect(369, 0, 400, kStatusBarHeight));

  // A hidden bar and a hidden button take no room: B moves to the row's start.
  first->SetVisible(FALSE);
  second->GetControls()->GetAt(0)->SetVisible(FALSE);
  EXPECT_EQ(bars.RecalcLayout(), CRect(0, 2 * kRowHeight, 400, 300 - kStatusBarHeight));
  EXPECT_EQ(beside->GetBarRect(), CRect(0, 0, 28, kRowHeight));
  EXPECT_EQ(second->GetBarRect(), CRect(0, kRowHeight, 28, 2 * kRowHeight));
  second->SetVisible(FALSE);
  EXPECT_EQ(bars.RecalcLayout(), CRect(0, kRowHeight, 400, 300 - kStatusBarHeight));
  status.ShowWindow(SW_HIDE);
  EXPECT_EQ(bars.RecalcLayout(), CRect(0, kRowHeight, 400, 300));
}

TEST_F(CommandBarsTest, TheMenuBarRowComesFirstAndTheOtherSidesTakeTheirEdges) {
  using namespace XTPBarMetrics;
  CXTPToolBar* top = IconBar(bars, _T("Top"), {3030});
  CXTPMenuBar* menuBar = bars.SetMenu(_T("Main"), 4131);
  ASSERT_NE(menuBar, nullptr);
  menuBar->GetControls()->Add(xtpControlPopup, 0, _T("File"));
  CXTPToolBar* bottom = bars.Add(_T("Bottom"), xtpBarBottom);
  bottom->GetControls()->Add(xtpControlButton, 3031, _T("ab"));
  CXTPToolBar* leftBar = IconBar(bars, _T("Left"), {3032, 3033});
  ASSERT_TRUE(bars.DockCommandBar(leftBar, xtpBarLeft));
  const CRect left = bars.RecalcLayout();

  EXPECT_EQ(menuBar->GetBarRect(), CRect(0, 0, 400, kRowHeight));
  EXPECT_EQ(top->GetBarRect(), CRect(0, kRowHeight, 28, 2 * kRowHeight));
  // A caption button: two characters and the padding.
  EXPECT_EQ(bottom->GetBarRect(),
            CRect(0, 300 - kRowHeight, 2 * kCharWidth + kCaptionPadding + 4, 300));
  // A vertical bar is as wide as a button and as long as its buttons.
  const int column = kIconButtonWidth + 2 * kBarBorder;
  EXPECT_EQ(leftBar->GetBarRect(),
            CRect(0, 2 * kRowHeight, column, 2 * kRowHeight + 2 * kButtonHeight + 4));
  EXPECT_EQ(left, CRect(column, 2 * kRowHeight, 400, 300 - kRowHeight));

  // Removing every tool bar keeps the menu bar.
  bars.RemoveAll();
  ASSERT_EQ(bars.GetCount(), 1);
  EXPECT_EQ(bars.GetAt(0), menuBar);
  EXPECT_EQ(bars.FindCommandBar(4131), menuBar);
  EXPECT_EQ(bars.RecalcLayout(), CRect(0, kRowHeight, 400, 300));
}

// A bar docked in the menu bar's row keeps its own width at the row's end; the menu bar
// stretches over the rest.
TEST_F(CommandBarsTest, ABarBesideTheMenuBarKeepsItsRoomInTheRow) {
  using namespace XTPBarMetrics;
  CXTPMenuBar* menuBar = bars.SetMenu(_T("Main"), 4131);
  ASSERT_NE(menuBar, nullptr);
  menuBar->GetControls()->Add(xtpControlPopup, 0, _T("File"));
  bars.RecalcLayout();
  CXTPToolBar* beside = IconBar(bars, _T("Beside"), {3040, 3041});
  CRect menuRect;
  menuBar->GetWindowRect(&menuRect);
  menuRect.OffsetRect(2, 2);
  ASSERT_TRUE(bars.DockCommandBar(beside, menuRect, xtpBarTop));
  const CRect left = bars.RecalcLayout();
  const int width = beside->CalcSize(true).cx;
  ASSERT_GT(width, 0);
  EXPECT_EQ(beside->GetBarRect(), CRect(400 - width, 0, 400, kRowHeight));
  EXPECT_EQ(menuBar->GetBarRect(), CRect(0, 0, 400 - width, kRowHeight));
  EXPECT_EQ(left, CRect(0, kRowHeight, 400, 300));
}

TEST_F(CommandBarsTest, HugeCaptionsAndBarsStayWithinTheirLimits) {
  using namespace XTPBarMetrics;
  // Texts as long as a definition file may bring: widths stop at their limit, sums at theirs.
  const CString huge(_T('W'), 200000);
  CXTPToolBar* bar = bars.Add(_T("Huge"), xtpBarTop);
  for (int i = 0; i < 600; ++i) bar->GetControls()->Add(xtpControlButton, 3024 + i, huge);
  EXPECT_EQ(bar->GetControls()->GetAt(0)->GetSize().cx, kMaxItemWidth);
  EXPECT_EQ(bar->CalcSize(true).cx, kMaxBarLength + 2 * kBarBorder);
  EXPECT_EQ(bars.RecalcLayout(), CRect(0, kRowHeight, 400, 300));
  EXPECT_EQ(bar->GetBarRect(), CRect(0, 0, 400, kRowHeight));
  CXTPStatusBar status;
  ASSERT_TRUE(status.Create(&site));
  for (UINT id = 1; id <= 600; ++id) status.AddIndicator(id)->SetText(huge);
  status.AddIndicator(700)->SetWidth(INT_MAX);
  EXPECT_EQ(status.FindPane(700)->GetWidth(), kMaxItemWidth);
  EXPECT_EQ(status.GetPane(0)->GetRect(), CRect(0, 0, kMaxItemWidth, kStatusBarHeight));
  EXPECT_LE(status.FindPane(700)->GetRect().right, kMaxBarLength + kMaxItemWidth);
}

TEST_F(CommandBarsTest, AClickSendsTheButtonsIdAndTheSiteSetsTheStates) {
  CXTPToolBar* bar = IconBar(bars, _T("A"), {3024, 3025});
  CXTPControl* custom = bar->GetControls()->Add(xtpControlCustom, 0);
  custom->SetFlags(xtpFlagManualUpdate);
  bars.RecalcLayout();
  const CRect second = bar->GetControls()->GetAt(1)->GetRect();
  const LPARAM at = MAKELPARAM(second.left + 3, second.top + 3);
  auto click = [&](LPARAM where) {
    SendMessage(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessage(bar->GetSafeHwnd(), WM_LBUTTONUP, 0, where);
    site.Pump();
  };
  click(at);
  EXPECT_EQ(site.commands, (std::vector<UINT>{3025}));
  // Pressed on one button and released on another: nothing.
  SendMessage(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessage(bar->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  site.Pump();
  EXPECT_EQ(site.commands.size(), 1u);

  // The site disables and checks 3025 when the bars ask; 3024 it does not know.
  site.states[3025] = BarsTestSite::State{FALSE, 1};
  site.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  EXPECT_FALSE(bar->GetControls()->GetAt(1)->GetEnabled());
  EXPECT_TRUE(bar->GetControls()->GetAt(1)->GetChecked());
  EXPECT_TRUE(bar->GetControls()->GetAt(0)->GetEnabled());
  click(at);
  EXPECT_EQ(site.commands.size(), 1u);
  // A hidden button is not there to be clicked.
  site.states.clear();
  site.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  bar->GetControls()->GetAt(1)->SetVisible(FALSE);
  bars.RecalcLayout();
  click(at);
  EXPECT_EQ(site.commands.size(), 1u);
}

// A menu loaded into a bar that was laid out before has its controls placed at once, side by
// side, without another layout of the bars.
TEST_F(CommandBarsTest, AMenuLoadedLaterIsPlacedAtOnce) {
  CXTPMenuBar* menuBar = bars.SetMenu(_T("Main"), 4131);
  bars.RecalcLayout();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendPopupMenu(L"File")->AppendMenu(MF_STRING, 7024, L"Open");
  menu.AppendPopupMenu(L"Edit")->AppendMenu(MF_STRING, 7027, L"Undo");
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  ASSERT_EQ(menuBar->GetControls()->GetCount(), 2);
  const CRect file = menuBar->GetControls()->GetAt(0)->GetRect();
  const CRect edit = menuBar->GetControls()->GetAt(1)->GetRect();
  EXPECT_GT(file.Width(), 0);
  EXPECT_GT(file.Height(), 0);
  EXPECT_GE(edit.left, file.right);
}

TEST_F(CommandBarsTest, TheMenuBarTracksItsNestedMenusAndSendsTheChoice) {
  CMenu menu;
  menu.CreatePopupMenu();
  CMenu* file = menu.AppendPopupMenu(L"File");
  file->AppendMenu(MF_STRING, 7024, L"Open");
  file->AppendMenu(MF_SEPARATOR);
  CMenu* recent = file->AppendPopupMenu(L"Recent");
  CMenu* deeper = recent->AppendPopupMenu(L"More");
  deeper->AppendMenu(MF_STRING, 7026, L"Third");
  file->AppendMenu(MF_STRING | MF_GRAYED, 7025, L"Save");
  menu.AppendPopupMenu(L"Edit")->AppendMenu(MF_STRING, 7027, L"Undo");
  CXTPMenuBar* menuBar = bars.SetMenu(_T("Main"), 4131);
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  menu.DestroyMenu();

  // The bar keeps its own copy: three levels of pop-ups under "File".
  ASSERT_EQ(menuBar->GetControls()->GetCount(), 2);
  auto* filePopup = dynamic_cast<CXTPControlPopup*>(menuBar->GetControls()->GetAt(0));
  ASSERT_NE(filePopup, nullptr);
  EXPECT_EQ(filePopup->GetCaption(), CString(_T("File")));
  CXTPControls* fileItems = filePopup->GetCommandBar()->GetControls();
  ASSERT_EQ(fileItems->GetCount(), 3);
  EXPECT_TRUE(fileItems->GetAt(1)->GetBeginGroup());
  EXPECT_FALSE(fileItems->GetAt(2)->GetEnabled());
  CXTPControl* third = menuBar->GetControls()->FindControl(7026, true);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetCaption(), CString(_T("Third")));

  bars.RecalcLayout();
  const CRect fileRect = filePopup->GetRect();
  const LPARAM at = MAKELPARAM(fileRect.left + 2, fileRect.top + 2);
  struct Case {
    UINT choice;
    std::vector<UINT> sent;
  };
  const Case cases[] = {{7026, {7026}}, {7024, {7024}}, {0, {}}, {7025, {}}, {7027, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    site.commands.clear();
    UiMenuScript script;
    script.Choose(c.choice);
    SendMessage(menuBar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    site.Pump();
    EXPECT_EQ(site.commands, c.sent);
    ASSERT_EQ(script.Menus().size(), 1u);
    // The menu opens below its control, with "File"'s items.
    EXPECT_EQ(script.Menus()[0].texts[0], CStringW(L"Open"));
    EXPECT_EQ(script.Menus()[0].ids[1], 0u);
    EXPECT_EQ(script.Menus()[0].ids[2], static_cast<UINT>(-1));
  }
}

TEST(CommandBarsTrack, TheChosenIdOrZeroComesBack) {
  BarsTestSite site;
  ASSERT_TRUE(site.Make(100, 100));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 12024, L"One");
  menu.AppendPopupMenu(L"Sub")->AppendMenu(MF_STRING, 12026, L"Two");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 12025, L"Off");
  struct Case {
    UINT choice;
    UINT flags;
    int answer;
    std::vector<UINT> posted;
  };
  const Case cases[] = {
      {12024, TPM_RETURNCMD | TPM_RIGHTBUTTON, 12024, {}},
      {12026, TPM_RETURNCMD, 12026, {}},
      {0, TPM_RETURNCMD, 0, {}},      // cancelled
      {12025, TPM_RETURNCMD, 0, {}},  // greyed
      {12026, TPM_RIGHTBUTTON | TPM_NONOTIFY, TRUE, {12026}},
      {0, TPM_RIGHTBUTTON | TPM_NONOTIFY, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    site.commands.clear();
    UiMenuScript script;
    script.Choose(c.choice);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&menu, c.flags, 10, 20, &site), c.answer);
    site.Pump();
    EXPECT_EQ(site.commands, c.posted);
    EXPECT_EQ(script.Pending(), 0u);
  }
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, &site), 0);

  // The owner's states show: a checked first item, a sub-menu item greyed by the owner cannot
  // be chosen; the caller's menu keeps its own states.
  site.states[12024] = BarsTestSite::State{TRUE, 1};
  site.states[12026] = BarsTestSite::State{FALSE, 0};
  site.states[12025] = BarsTestSite::State{TRUE, 0};
  UiMenuScript script;
  script.Choose(12026).Choose(12025);
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 0, 0, &site), 0);
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 0, 0, &site), 12025);
  ASSERT_EQ(script.Menus().size(), 2u);
  EXPECT_EQ(script.Menus()[0].checked, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(script.Menus()[0].greyed, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(menu.IsChecked(0));
  EXPECT_TRUE(menu.IsGrayed(2));
}

}  // namespace

namespace {

TEST_F(CommandBarsTest, TheContextMenuShowsAndHidesTheToolBarsWhenAllowed) {
  CXTPToolBar* draw = IconBar(bars, _T("Draw"), {3024});
  CXTPToolBar* edit = IconBar(bars, _T("Edit"), {3025});
  bars.SetMenu(_T("Main"), 4131);
  edit->SetVisible(FALSE);
  bars.RecalcLayout();
  auto rightClick = [&] {
    SendMessage(draw->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessage(draw->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  {
    // The menu lists the tool bars (not the menu bar), checked while shown; the second goes on.
    UiMenuScript script;
    script.Choose(2);
    rightClick();
    ASSERT_EQ(script.Menus().size(), 1u);
    EXPECT_EQ(script.Menus()[0].texts, (std::vector<CStringW>{L"Draw", L"Edit"}));
    EXPECT_EQ(script.Menus()[0].checked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(edit->IsVisible());
    EXPECT_EQ(edit->GetBarRect().Height(), XTPBarMetrics::kRowHeight);
  }
  {
    UiMenuScript script;
    script.Dismiss();
    rightClick();
    EXPECT_EQ(script.Menus().size(), 1u);
    EXPECT_TRUE(draw->IsVisible());
    EXPECT_TRUE(edit->IsVisible());
  }
  // Switched off, a right click shows nothing.
  bars.GetCommandBarsOptions()->bShowContextMenu = FALSE;
  UiMenuScript script;
  rightClick();
  EXPECT_TRUE(script.Menus().empty());
  site.Pump();
  EXPECT_TRUE(site.commands.empty());
}

}  // namespace
