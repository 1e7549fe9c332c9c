// The main frame driven headless: its messages, its timers on the test clock, its caption, the
// tabs' pop-up menus and the close that saves the placement.
#include "cadshell/CMainFrame.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CSplashOpt.h"
#include "cadshell/KvAdvancedToolsDialogToolbar.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPControls.h"
#include "platform/ui/CXTPToolBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"
#include "platform/win/Time.h"
#include "platform/win/WinPath.h"

namespace {

// Runs a real CMainFrame without a display, driving it with sent messages, scripted menus and a
// clock that moves only when a test moves it, then reads its state back. The fixture sets up a
// private profile file, the drawing core and one document template; each test then builds its
// frame with Make and usually opens plain documents in place of drawings. Timed behaviour is
// checked just before and exactly at its due moment through Advance. Several singletons and the
// profile path outlive a test, so TearDown has to put them back. Plug-in tool bars must be
// registered before Make for their panes to be found in the frame.
class MainFrameTest : public ::testing::Test {
 protected:
  // The profile path comes first so that settings read or written later stay in the temporary
  // folder. The clock is fixed before a frame exists, so its timers count from 10000 in test time
  // and not in real time. NewDocument takes the front template, so the one added here is a
  // precondition for it.
  void SetUp() override {
    WinSetProfilePath(folder / "profile.ini");
    ASSERT_TRUE(KvDraw::InitKvDraw());
    WinTestClockSet(10000);
    app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
  }
  // Documents are closed while the frame that holds their windows still exists, and the
  // application's main window pointer is cleared so it does not outlive the frame. Deleting the
  // singletons keeps a logged-in user, a registered tool bar or the recording switch from reaching
  // the next test. GoogleTest also calls this after a failed SetUp or a test that stopped early,
  // hence the null check.
  void TearDown() override {
    if (frame != nullptr) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.m_pMainWnd = nullptr;
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvCADUsersData::DeleteInstance();
    KvDraw::UnInitKvDraw();
    WinTestClockReset();
    WinSetProfilePath("");
  }

  // Returns null when the window cannot be created, and only a loaded frame becomes the
  // application's main window. A second call would construct the new frame before the old one is
  // destroyed, so tests that need two in succession reset `frame` first.
  CMainFrame* Make(const RECT& rect = RECT{20, 30, 1020, 730}) {
    frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(L"", rect, WS_VISIBLE)) return nullptr;
    app.m_pMainWnd = frame.get();
    return frame.get();
  }
  // Handles messages until the queue is empty, including those posted by the handlers themselves.
  // It does not wait, so a timer that is not yet due on the test clock is not seen.
  static void Pump() {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!UiPreTranslateMessage(&message)) DispatchMessage(&message);
    }
  }
  // Moving the clock alone runs no handler; the pump afterwards delivers the timers that have
  // become due. Tests therefore split a period, as in 999 and then 1, to prove that nothing
  // happens early.
  static void Advance(LONGLONG milliseconds) {
    WinTestClockAdvance(milliseconds);
    Pump();
  }
  // The build number is asked of the drawing core so that the expected caption follows it; the
  // major number is required by the call but not used.
  static int Build() {
    int major = 0;
    int build = 0;
    KvDraw::GetBulidVersion(major, build);
    return build;
  }
  // Gives the caption without a drawing title. With build 12 and user 张三 it is
  // CAD柯维画图(6.0.12)<张三>; tests with an open drawing append " - " and its title.
  static CString Caption(const wchar_t* user) {
    CString text;
    text.Format(L"CAD柯维画图(6.0.%d)<%s>", Build(), user);
    return text;
  }
  // The title is set after opening, so the frame's caption shows it only after the next tick of
  // the caption timer. The template owns the document; callers must not delete it.
  CDocument* NewDocument(const wchar_t* title) {
    CDocument* document = app.UiDocTemplates().front()->OpenDocumentFile(nullptr);
    if (document != nullptr) document->SetTitle(title);
    return document;
  }

  kvtest::TempFolder folder{"kvframe"};
  // The start-up's network work stays out of the tests.
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  // Declared before `frame` and after the network scope: members are destroyed in reverse, so the
  // frame goes before the application, and the scope covers the lifetime of both.
  CKvCADApp app;
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, IsMadeWithItsBarsTabsAnimationAndBackgroundThread) {
  KvAdvancedToolsDialogToolbar tools;
  ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  ASSERT_NE(Make(), nullptr);
  EXPECT_EQ(CMainFrame::GetMainFrame(), frame.get());
  EXPECT_TRUE(frame->IsCreated());
  EXPECT_EQ(frame->GetWindowText(), Caption(L"游客"));

  CXTPToolBar* bar = frame->GetNavigationToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTitle(), CString(L"CAD.KvCloud"));
  const struct {
    int id;
    // The blanks around the captions belong to the expected text, since the comparison is exact.
    const wchar_t* caption;
  } buttons[] = {
      {32779, L" 后退  "}, {32780, L" 前进  "}, {32781, L" 刷新   "}, {32782, L" 主页  "}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.id);
    CXTPControl* control = bar->GetControls()->FindControl(button.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetStyle(), xtpButtonIconAndCaption);
    EXPECT_EQ(control->GetCaption(), CString(button.caption));
  }
  // The busy animation plays on the bar while the first page loads.
  ASSERT_NE(frame->GetAnimationControl(), nullptr);
  // The bar's control must wrap the frame's own animation window and not a second one, so the
  // addresses are compared.
  EXPECT_EQ(frame->GetAnimationControl()->GetControl(), &frame->GetAnimation());
  EXPECT_EQ(frame->GetAnimation().UiClip(), CMainFrame::kAnimationClip);
  EXPECT_TRUE(frame->GetAnimation().UiIsPlaying());
  CRect size;
  frame->GetAnimation().GetClientRect(&size);
  EXPECT_EQ(size.Width(), 30);
  EXPECT_EQ(size.Height(), 16);
  EXPECT_TRUE(frame->IsAnimationShown());
  EXPECT_TRUE(frame->IsBrowserLoading());

  EXPECT_TRUE(frame->GetTabClient().IsAttached());
  CXTPDockingPane* pane = frame->GetDockingPaneManager()->FindPane(L"高级工具");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetSize(), KvAdvancedToolsDialogToolbar::kPaneWidth);
  // The background thread reports to its owner window, so the owner has to be this frame's handle.
  EXPECT_EQ(KvCADSeverConfigThread::GetInstance()->GetOwner(), frame->GetSafeHwnd());
}

// The two steps of 1199 and 1 put the deletion at exactly 1200 ms. The pointer must also become
// null, as that is what the checks read. The further 5000 ms show that the splash timer does not
// repeat.
TEST_F(MainFrameTest, DeletesTheSplashOnceAfterItsFirst1200Milliseconds) {
  app.splashOptions = new CSplashOpt(std::make_unique<CSplashWnd>());
  ASSERT_NE(Make(), nullptr);
  Advance(1199);
  EXPECT_NE(app.splashOptions, nullptr);
  Advance(1);
  EXPECT_EQ(app.splashOptions, nullptr);
  // A splash made later is no longer the frame's to delete.
  app.splashOptions = new CSplashOpt(std::make_unique<CSplashWnd>());
  Advance(5000);
  EXPECT_NE(app.splashOptions, nullptr);
}

TEST_F(MainFrameTest, CaptionFollowsTheLoggedInUserOnItsTimer) {
  ASSERT_NE(Make(), nullptr);
  // The call name is spelled in capitals here and in mixed case below, and both must be accepted.
  // The report only stores the user; the caption changes at the next one-second tick, so it still
  // names the guest straight afterwards.
  frame->OnCefData(L"KVLOGINSTATUS", L"{'username':'张三'}");
  EXPECT_EQ(frame->GetWindowText(), Caption(L"游客"));
  Advance(999);
  EXPECT_EQ(frame->GetWindowText(), Caption(L"游客"));
  Advance(1);
  EXPECT_EQ(frame->GetWindowText(), Caption(L"张三"));
  // A report that does not parse keeps the user; one without a name is a guest again.
  frame->OnCefData(L"kvLoginStatus", L"{'username'");
  Advance(1000);
  EXPECT_EQ(frame->GetWindowText(), Caption(L"张三"));
  frame->OnCefData(L"kvLoginStatus", L"{}");
  Advance(1000);
  EXPECT_EQ(frame->GetWindowText(), Caption(L"游客"));
}

TEST_F(MainFrameTest, ScriptCallsOtherThanTheLoginOnlyLogOrAreDropped) {
  ASSERT_NE(Make(), nullptr);
  // The capture has to exist before the calls, or the logged text would be missed. The other two
  // payloads carry a user name on purpose: the empty name at the end proves that neither was taken
  // for a login.
  WinDebugCapture debug;
  frame->OnCefData(L"kvLog", L"page says hello");
  frame->OnCefData(L"kvPost_Return", L"{'username':'nobody'}");
  frame->OnCefData(L"unknown", L"{'username':'nobody'}");
  EXPECT_NE(debug.Text().find("page says hello"), std::string::npos);
  EXPECT_TRUE(KvLoginStatus::GetInstance()->GetUserName().IsEmpty());
}

TEST_F(MainFrameTest, CaptionCarriesTheActiveDrawingsTitle) {
  ASSERT_NE(Make(), nullptr);
  ASSERT_NE(NewDocument(L"plan.dxf"), nullptr);
  Advance(1000);
  EXPECT_EQ(frame->GetWindowText(), Caption(L"游客") + L" - plan.dxf");
}

// The animation is brought up to date on a 400 ms tick, not by the setters. The steps 400, 400,
// 399 and 1 reach the third tick at 1200 ms, so the new loading state has no effect at 1199. Clip,
// window and bar control have to change together.
TEST_F(MainFrameTest, AnimationFollowsPageLoadsOnlyWhileTheBrowserPaneIsActive) {
  ASSERT_NE(Make(), nullptr);
  frame->SetBrowserLoading(false);
  Advance(400);
  // The drawings are in front: the animation is left as it is.
  EXPECT_TRUE(frame->IsAnimationShown());
  frame->SetBrowserPaneActive(true);
  Advance(400);
  EXPECT_FALSE(frame->IsAnimationShown());
  EXPECT_FALSE(frame->GetAnimation().UiIsPlaying());
  EXPECT_FALSE(frame->GetAnimation().IsWindowVisible());
  EXPECT_FALSE(frame->GetAnimationControl()->IsVisible());
  frame->SetBrowserLoading(true);
  Advance(399);
  EXPECT_FALSE(frame->IsAnimationShown());
  Advance(1);
  EXPECT_TRUE(frame->IsAnimationShown());
  EXPECT_TRUE(frame->GetAnimation().UiIsPlaying());
  EXPECT_TRUE(frame->GetAnimation().IsWindowVisible());
  EXPECT_TRUE(frame->GetAnimationControl()->IsVisible());
}

TEST_F(MainFrameTest, AnswersTheKitsNotificationsAndTheUpdateReport) {
  ASSERT_NE(Make(), nullptr);
  struct ControlCase {
    UINT id;
    LRESULT answer;
    XTPButtonStyle style;
  };
  // The navigation buttons are 32779 to 32782. The ids on either side, 32778 and 32783, must be
  // answered with 0 and keep the automatic style, which pins both ends of the range.
  const ControlCase controls[] = {{32778, 0, xtpButtonAutomatic},
                                  {32779, 1, xtpButtonIconAndCaption},
                                  {32782, 1, xtpButtonIconAndCaption},
                                  {32783, 0, xtpButtonAutomatic}};
  for (const ControlCase& c : controls) {
    SCOPED_TRACE(c.id);
    XTP_COMMANDBARS_CREATECONTROL request;
    request.nID = c.id;
    // The request travels by address in the message, so the handler's chosen style can be read
    // from the same structure after the call.
    EXPECT_EQ(frame->SendMessage(XTPWM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)),
              c.answer);
    EXPECT_EQ(request.buttonStyle, c.style);
  }

  // The configuration thread's report of a newer build, and of none.
  EXPECT_EQ(frame->SendMessage(WM_KVCONFIG_UPDATA, 1, 0), 1);
  // The default of -1 tells an entry that was never written from a stored 0 or 1.
  EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, -1), 1);
  EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedVersion, -1),
            KvCADUpdata::GetInstance()->GetNewBuild());
  EXPECT_EQ(frame->SendMessage(WM_KVCONFIG_UPDATA, 0, 0), 1);
  EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, -1), 0);
}

TEST_F(MainFrameTest, AShownPaneWithoutAWindowGetsItsToolBar) {
  KvAdvancedToolsDialogToolbar tools;
  ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  ASSERT_NE(Make(), nullptr);
  CXTPDockingPane* pane = frame->GetDockingPaneManager()->FindPane(L"高级工具");
  ASSERT_NE(pane, nullptr);
  // Takes the window away from the pane so that the next notifications start from an empty one.
  // The close notice must leave it empty and be answered with 0; only the show notice creates the
  // child.
  pane->Attach(nullptr);
  EXPECT_EQ(frame->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_CLOSEPANE,
                               reinterpret_cast<LPARAM>(pane)),
            0);
  EXPECT_EQ(pane->GetChild(), nullptr);
  EXPECT_EQ(frame->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW,
                               reinterpret_cast<LPARAM>(pane)),
            1);
  ASSERT_NE(pane->GetChild(), nullptr);
  EXPECT_NE(pane->GetChild()->GetSafeHwnd(), nullptr);
}

TEST_F(MainFrameTest, RightClickOnATabActivatesItAndOffersCloseAndCloseAll) {
  ASSERT_NE(Make(), nullptr);
  CDocument* first = NewDocument(L"a.dxf");
  CDocument* second = NewDocument(L"b.dxf");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  CXTPTabClientWnd& tabs = frame->GetTabClient();
  ASSERT_EQ(tabs.GetItemCount(), 2);
  // Kept only for comparing addresses: choosing "close" destroys this window, so it must not be
  // used through the pointer afterwards.
  CMDIChildWnd* firstChild = tabs.UiItem(0).child;
  const CRect tab = tabs.UiItem(0).rect;
  UiMenuScript menus;
  // The answer is lined up before the click because the menu opens and ends inside SendMessage.
  menus.Choose(CMainFrame::kFileClose);
  tabs.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(tab.left + 2, tab.top + 2));
  ASSERT_EQ(menus.Menus().size(), 1u);
  EXPECT_EQ(menus.Menus()[0].ids, (std::vector<UINT>{57602, 313}));
  EXPECT_EQ(menus.Menus()[0].texts, (std::vector<CStringW>{L"关闭", L"关闭全部"}));
  // The tab's drawing came in front before its menu showed; "close" closes it.
  Pump();
  ASSERT_EQ(app.UiDocTemplates().front()->UiDocuments().size(), 1u);
  EXPECT_EQ(app.UiDocTemplates().front()->UiDocuments().front(), second);
  EXPECT_NE(frame->MDIGetActive(), firstChild);

  // Past the tabs only "close all" is offered.
  menus.Dismiss();
  // The frame is 1000 wide and one short tab remains at the left, so x = 900 falls on the empty
  // part of the strip.
  tabs.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(900, 5));
  ASSERT_EQ(menus.Menus().size(), 2u);
  EXPECT_EQ(menus.Menus()[1].ids, (std::vector<UINT>{313}));
  EXPECT_EQ(menus.Menus()[1].flags & TPM_RIGHTBUTTON, TPM_RIGHTBUTTON);
  // Other buttons are the tab client's own.
  EXPECT_EQ(frame->SendMessage(XTPWM_TABCLIENT_MOUSE, WM_LBUTTONDOWN, MAKELPARAM(900, 5)), 0);
  EXPECT_EQ(menus.Unexpected(), 0u);
}

// A plain document stands in for the browser pane, so the test sets the pane flag by hand. The
// other tab is activated first; otherwise the pane would already be in front and the final check
// would prove nothing. The notification goes straight to the frame so that its answer, 1 for
// handled, can be read.
TEST_F(MainFrameTest, RightClickOnTheBrowserPanesTabActivatesItWithoutAMenu) {
  ASSERT_NE(Make(), nullptr);
  ASSERT_NE(NewDocument(L"a.dxf"), nullptr);
  ASSERT_NE(NewDocument(L"pane"), nullptr);
  CXTPTabClientWnd& tabs = frame->GetTabClient();
  ASSERT_EQ(tabs.GetItemCount(), 2);
  CMDIChildWnd* pane = tabs.UiItem(1).child;
  tabs.UiItem(0).child->MDIActivate();
  // The pane's frame says so as it becomes active.
  frame->SetBrowserPaneActive(true);
  UiMenuScript menus;
  const CRect tab = tabs.UiItem(1).rect;
  EXPECT_EQ(frame->SendMessage(XTPWM_TABCLIENT_MOUSE, WM_RBUTTONDOWN,
                               MAKELPARAM(tab.left + 2, tab.top + 2)),
            1);
  EXPECT_EQ(frame->MDIGetActive(), pane);
  EXPECT_TRUE(menus.Menus().empty());
}

TEST_F(MainFrameTest, CloseActiveChildCommandClosesOnlyTheActiveDrawing) {
  ASSERT_NE(Make(), nullptr);
  // With no drawing open the command has to pass without effect.
  frame->SendMessage(WM_COMMAND, CMainFrame::kCloseActiveChild);
  ASSERT_NE(NewDocument(L"a.dxf"), nullptr);
  CDocument* second = NewDocument(L"b.dxf");
  ASSERT_NE(second, nullptr);
  CMDIChildWnd* active = frame->MDIGetActive();
  ASSERT_NE(active, nullptr);
  // Remembered before the command, because the document is gone afterwards; it serves only as an
  // address to compare with the one that remains.
  CDocument* activeDocument = active->GetActiveDocument();
  frame->SendMessage(WM_COMMAND, CMainFrame::kCloseActiveChild);
  const auto& documents = app.UiDocTemplates().front()->UiDocuments();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_NE(documents.front(), activeDocument);
}

TEST_F(MainFrameTest, MenuItemsWaitForTheShortTimerAndOnlyWithADrawing) {
  ASSERT_NE(Make(), nullptr);
  // Without a drawing the command is dropped and not kept for later. With one, it stays pending
  // for 10 ms, shown by the steps of 9 and 1.
  frame->SendMessage(WM_COMMAND, 17030);
  EXPECT_EQ(frame->GetPendingMenuCommand(), 0u);
  ASSERT_NE(NewDocument(L"a.dxf"), nullptr);
  frame->SendMessage(WM_COMMAND, 17030);
  EXPECT_EQ(frame->GetPendingMenuCommand(), 17030u);
  Advance(9);
  EXPECT_EQ(frame->GetPendingMenuCommand(), 17030u);
  Advance(1);
  EXPECT_EQ(frame->GetPendingMenuCommand(), 0u);
  // Without a manager's say, the items of the range stay usable.
  UiCmdUIState state(17030);
  frame->UiUpdateCmdUI(&state);
  EXPECT_TRUE(state.enabled);
}

TEST_F(MainFrameTest, CloseSavesPlacementAndPaneStateThenTheNextFramePutsItBack) {
  KvAdvancedToolsDialogToolbar tools;
  ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  const RECT placed{60, 70, 860, 670};
  ASSERT_NE(Make(placed), nullptr);
  // The close destroys the window during the call, but the fixture still owns the C++ object, so
  // its closing flag can be read afterwards.
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(frame->IsClosing());
  EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_ACTIVE_CLOUDFRAME", -1), 0);

  frame.reset();
  KvCADDockingToolbarManager::DeleteInstance();
  ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  // This start rectangle differs from `placed` in origin and size, so the match at the end can
  // only come from the saved position. The profile file is shared by both frames, which is what
  // carries it over.
  ASSERT_NE(Make(RECT{0, 0, 300, 200}), nullptr);
  CXTWindowPos position;
  ASSERT_TRUE(position.LoadWindowPos(frame.get()));
  CRect restored;
  frame->GetWindowRect(&restored);
  EXPECT_EQ(restored, CRect(placed));
}

TEST_F(MainFrameTest, CloseWithTheBrowserPaneInFrontRemembersIt) {
  ASSERT_NE(Make(), nullptr);
  frame->SetBrowserPaneActive(true);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_ACTIVE_CLOUDFRAME", -1), 1);
}

TEST_F(MainFrameTest, CloseWritesTheRunsStatisticsOnlyWhileRecording) {
  // The redirection must come before the path is asked for. The prefix check then stops the test
  // before it writes if the statistics file would lie outside the temporary folder.
  kvtest::EnvironmentScope temporary("TMPDIR", folder.Path());
  const std::string file = WinNativePath(KvCADUsersData::GetUsersDataFilePath().GetString());
  ASSERT_EQ(file.rfind(folder.Path(), 0), 0u);
  kvtest::WriteFile(file, "previous run");
  // Recording is off: the previous run's file waits for the next start's upload.
  ASSERT_NE(Make(), nullptr);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(kvtest::ReadFile(file), "previous run");

  frame.reset();
  KvCADUsersData::GetInstance()->SetRecording(true);
  ASSERT_NE(Make(), nullptr);
  frame->SendMessage(WM_CLOSE);
  const std::string written = kvtest::ReadFile(file);
  ASSERT_FALSE(written.empty());
  // The old content starts with "p", so an opening brace shows that the file was replaced and not
  // appended to.
  EXPECT_EQ(written.front(), '{');
}

}  // namespace
