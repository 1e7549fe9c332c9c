// The kit's MDI frame with its tab client: the tabs follow the children, a press goes to the
// frame before a tab is activated; the docking panes tell their site when one is shown; the
// frame's placement is kept in the profile.
#include <gtest/gtest.h>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPControls.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/CXTPTabClientWnd.h"
#include "platform/ui/CXTWindowPos.h"
#include "platform/ui/WinMessage.h"
#include "platform/ui/XTPBarTypes.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"

namespace {

// Records the kit's notifications; answers tab presses with `tabAnswer`.
class RecordingFrame : public CXTPMDIFrameWnd {
 public:
  // A nonzero answer tells the kit that the frame has dealt with the message, and zero leaves the
  // default to the kit. Messages not handled here go on to the base class, which the frame needs
  // in order to work at all.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_TABCLIENT_MOUSE) {
      tabPresses.push_back(static_cast<UINT>(wParam));
      return tabAnswer;
    }
    if (message == XTPWM_CREATECONTROL) {
      auto* request = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
      // Id 900 gets a ready-made control in place of a button, while ids 32779 to 32782 keep their
      // button and change its style. Another id, such as 57601, is answered with 0 and keeps the
      // kit's own button.
      if (request->nID == 900) {
        request->pControl = CXTPControlCustom::CreateControlCustom(&custom);
        return 1;
      }
      if (request->nID < 32779 || request->nID > 32782) return 0;
      request->buttonStyle = xtpButtonIconAndCaption;
      return 1;
    }
    if (message == XTPWM_DOCKINGPANE_NOTIFY) {
      paneNotices.push_back({wParam, reinterpret_cast<CXTPDockingPane*>(lParam)});
      return 1;
    }
    return CXTPMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> tabPresses;
  std::vector<std::pair<WPARAM, CXTPDockingPane*>> paneNotices;
  // Zero lets the tab client go on and activate the pressed tab, and one takes the press away from
  // it.
  LRESULT tabAnswer = 0;
  CWnd custom;
};

class TabClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    // The profile is redirected before a test can save a placement, so the saved values go to this
    // test's own folder.
    WinSetProfilePath(folder.File("profile.ini"));
    // The order counts: the frame has to be loaded before the tab client can attach to it, and
    // both must stand before New() makes children. The placement tests rely on the size of 640 x
    // 480.
    ASSERT_TRUE(frame.LoadFrame(_T("Main"), RECT{0, 0, 640, 480}));
    app.m_pMainWnd = &frame;
    app.AddDocTemplate(new CMultiDocTemplate(128, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
    ASSERT_TRUE(tabs.Attach(&frame));
  }
  void TearDown() override { WinSetProfilePath(""); }

  CMDIChildWnd* New() {
    // A null path asks for a new, untitled document. The result is its first view's frame, or null
    // on failure, so callers check it before use.
    CDocument* document = app.OpenDocumentFile(nullptr);
    return document != nullptr ? document->UiViews().front()->GetParentFrame() : nullptr;
  }
  static LPARAM At(const CXTPTabClientWnd::Item& item) {
    // Aims two pixels inside the tab's left edge and five pixels down. The item must be read just
    // before the press, since its rectangle moves with the layout.
    return MAKELPARAM(static_cast<int>(item.rect.left + 2), 5);
  }

  // Members are destroyed in reverse order, so the tab client goes before the frame it is attached
  // to, the frame before the application that points to it, and the folder last.
  kvtest::TempFolder folder{"uitabs"};
  CWinApp app;
  RecordingFrame frame;
  CXTPTabClientWnd tabs;
};

TEST_F(TabClientTest, TabsFollowTheChildrenInTheOrderTheyWereMade) {
  CMDIChildWnd* first = New();
  CMDIChildWnd* second = New();
  ASSERT_TRUE(first && second);
  ASSERT_EQ(tabs.GetItemCount(), 2);
  EXPECT_EQ(tabs.UiItem(0).text, CString(_T("Untitled1")));
  EXPECT_EQ(tabs.UiItem(1).child, second);
  // A new child becomes the active one, so the second tab is selected without a call to activate
  // it.
  EXPECT_EQ(tabs.GetSelectedIndex(), 1);
  EXPECT_EQ(tabs.UiItem(1).rect.left, tabs.UiItem(0).rect.right);

  // The children fill the frame below the strip.
  RECT area{};
  first->GetWindowRect(&area);
  EXPECT_EQ(area.top, CXTPTabClientWnd::kTabHeight);
  EXPECT_EQ(area.bottom - area.top, 480 - CXTPTabClientWnd::kTabHeight);

  first->GetActiveDocument()->SetTitle(_T("plan.dxf*"));
  // The tab takes the new text from the document's title, with no call on the tab client.
  EXPECT_EQ(tabs.UiItem(0).text, CString(_T("plan.dxf*")));
  first->MDIActivate();
  EXPECT_EQ(tabs.GetSelectedIndex(), 0);
  // SendMessage returns after the close has been handled, so the tab count can be checked at once.
  second->SendMessage(WM_CLOSE);
  ASSERT_EQ(tabs.GetItemCount(), 1);
  EXPECT_EQ(tabs.UiItem(0).child, first);

  // Detaching gives the strip's height back to the children, whose top returns to 0.
  tabs.Detach();
  first->GetWindowRect(&area);
  EXPECT_EQ(area.top, 0);
}

TEST_F(TabClientTest, APressGoesToTheFrameBeforeItActivatesATab) {
  CMDIChildWnd* first = New();
  CMDIChildWnd* second = New();
  ASSERT_TRUE(first && second);
  // The frame hears of the press first and answers 0, so the tab client then activates tab 0 and
  // the other child is hidden.
  tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(tabs.UiItem(0)));
  EXPECT_EQ(frame.MDIGetActive(), first);
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_FALSE(second->IsWindowVisible());

  // A right press is the frame's alone; a press the frame takes activates nothing.
  tabs.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(tabs.UiItem(1)));
  EXPECT_EQ(frame.MDIGetActive(), first);
  frame.tabAnswer = 1;
  tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(tabs.UiItem(1)));
  EXPECT_EQ(frame.MDIGetActive(), first);
  // The frame has heard of all three presses in order, including the two that activated nothing.
  EXPECT_EQ(frame.tabPresses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN}));
  // Beside the tabs nothing is hit.
  EXPECT_EQ(tabs.HitTest(POINT{600, 5}), -1);
}

TEST_F(TabClientTest, ShownPanesAreAnnouncedToTheSite) {
  CXTPDockingPaneManager panes;
  panes.InstallDockingPanes(&frame);
  CXTPDockingPane* tools = panes.CreatePane(7, RECT{0, 0, 200, 100}, xtpPaneDockRight);
  ASSERT_NE(tools, nullptr);
  tools->SetTitle(_T("高级工具"));
  EXPECT_EQ(panes.FindPane(_T("高级工具")), tools);
  panes.ClosePane(7);
  panes.ShowPane(7);
  // Creating, titling and closing the pane send no notice, so showing it accounts for the single
  // entry.
  ASSERT_EQ(frame.paneNotices.size(), 1u);
  EXPECT_EQ(frame.paneNotices[0].first, XTP_DPN_SHOWWINDOW);
  EXPECT_EQ(frame.paneNotices[0].second, tools);
  // The frame answered the notice without attaching a window, so the pane still has no child.
  EXPECT_EQ(tools->GetChild(), nullptr);
}

TEST_F(TabClientTest, TheSiteStylesOrReplacesTheButtonsABarLoads) {
  ASSERT_TRUE(frame.InitCommandBars());
  EXPECT_FALSE(frame.InitCommandBars());
  CXTPToolBar* bar = frame.GetCommandBars()->Add(_T("CAD.KvCloud"), xtpBarTop);
  ASSERT_NE(bar, nullptr);
  // The 0 is a separator: it makes no control but marks the next one as the start of a group. Five
  // entries therefore give four controls, and id 900 sits at index 2 with its group flag set.
  const UINT ids[] = {32779, 32780, 0, 900, 57601};
  ASSERT_TRUE(bar->UiLoadButtons(ids, 5));
  CXTPControls& controls = *bar->GetControls();
  ASSERT_EQ(controls.GetCount(), 4);
  EXPECT_EQ(controls.GetAt(0)->GetStyle(), xtpButtonIconAndCaption);
  EXPECT_EQ(controls.GetAt(1)->GetID(), 32780);
  auto* custom = dynamic_cast<CXTPControlCustom*>(controls.GetAt(2));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->GetControl(), &frame.custom);
  EXPECT_EQ(custom->GetID(), 900);
  EXPECT_TRUE(custom->GetBeginGroup());
  // The frame answered 0 for id 57601, so its button keeps the automatic style.
  EXPECT_EQ(controls.GetAt(3)->GetStyle(), xtpButtonAutomatic);
  EXPECT_FALSE(bar->UiLoadButtons(ids, 0));
}

TEST_F(TabClientTest, ThePlacementIsRestoredFromTheProfile) {
  CXTWindowPos place;
  frame.MoveWindow(30, 40, 500, 300);
  EXPECT_TRUE(place.SaveWindowPos(&frame));
  // The profile holds edges, not sizes: left 30 plus width 500 gives a right edge of 530.
  EXPECT_EQ(WinGetProfileInt(L"KvCadWndPos", L"Right", 0), 530);
  // Moves the window away, so that the checks below can pass only if the load moves it back to
  // left 30 and bottom 40 + 300 = 340.
  frame.MoveWindow(0, 0, 640, 480);
  EXPECT_TRUE(place.LoadWindowPos(&frame));
  RECT r{};
  frame.GetWindowRect(&r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.bottom, 340);

  // What a save never writes leaves the window where it is.
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
  };
  // The cases are a missing edge, a negative one and one far too large. Each round saves a good
  // placement first, so the value spoiled in one round doesn't carry over into the next.
  for (Case c : {Case{L"Right", nullptr}, Case{L"Right", L"-5"}, Case{L"Bottom", L"9999999"}}) {
    EXPECT_TRUE(place.SaveWindowPos(&frame));
    if (c.value == nullptr) {
      // A null value deletes the key from the section.
      WritePrivateProfileStringW(L"KvCadWndPos", c.key, nullptr,
                                 WinWidePath(WinProfilePath()).c_str());
    } else {
      WinWriteProfileString(L"KvCadWndPos", c.key, c.value);
    }
    frame.MoveWindow(1, 2, 300, 200);
    EXPECT_FALSE(place.LoadWindowPos(&frame)) << c.key;
    frame.GetWindowRect(&r);
    // The window stays where the move put it: left 1 plus width 300 gives 301.
    EXPECT_EQ(r.right, 301);
  }
}

}  // namespace
