// The browser pane's document, view and child frame in the main frame, headless, with a client
// whose browser the test brings itself (as the engine's after-created event would): the resize
// timer that waits for the browser, a view too small to fit, loads before and after the browser
// exists, the pane's activation, and the close that waits for the browsers only while one is
// listed.
#include <gtest/gtest.h>

#include <memory>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCloudChildFrame.h"
#include "cadshell/CKvCloudDoc.h"
#include "cadshell/CKvCloudView.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CXTPToolBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"
#include "platform/win/Time.h"

namespace {

class BrowserPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(folder / "profile.ini");
    ASSERT_TRUE(KvDraw::InitKvDraw());
    WinTestClockSet(10000);
    // No browser program: the test says when the browser is there.
    client.SetProgram("");
    app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
    app.browserTemplate = std::make_unique<CMultiDocTemplate>(130, RUNTIME_CLASS(CKvCloudDoc),
                                                              RUNTIME_CLASS(CKvCloudChildFrame),
                                                              RUNTIME_CLASS(CKvCloudView));
    frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame->LoadFrame(L"", RECT{20, 30, 1020, 730}, WS_VISIBLE));
    app.m_pMainWnd = frame.get();
    pane = app.browserTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pane, nullptr);
    paneFrame = CKvCloudChildFrame::GetBrowserFrame();
    ASSERT_NE(paneFrame, nullptr);
    view = dynamic_cast<CKvCloudView*>(paneFrame->GetActiveView());
    ASSERT_NE(view, nullptr);
    drawing = app.UiDocTemplates().front()->OpenDocumentFile(nullptr);
    ASSERT_NE(drawing, nullptr);
  }
  void TearDown() override {
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.browserTemplate.reset();
    app.m_pMainWnd = nullptr;
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvCADUsersData::DeleteInstance();
    KvDraw::UnInitKvDraw();
    WinTestClockReset();
    WinSetProfilePath("");
  }
  static void Advance(LONGLONG milliseconds) {
    WinTestClockAdvance(milliseconds);
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!UiPreTranslateMessage(&message)) DispatchMessage(&message);
    }
  }
  static int Width(CWnd* window) {
    RECT r{};
    window->GetClientRect(&r);
    return r.right - r.left;
  }

  kvtest::TempFolder folder{"kvpane"};
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  // Made before the frame, which registers with it, and gone after it.
  KvCefClient client;
  CKvCADApp app;
  std::unique_ptr<CMainFrame> frame;
  CDocument* pane = nullptr;
  CDocument* drawing = nullptr;
  CKvCloudChildFrame* paneFrame = nullptr;
  CKvCloudView* view = nullptr;
};

TEST_F(BrowserPaneTest, TheDocumentIsTheCloudsAndNeverModified) {
  EXPECT_EQ(pane->GetTitle(), CString(L"CAD.KvCloud"));
  EXPECT_FALSE(pane->IsModified());
  EXPECT_TRUE(view->IsBrowserRequested());
  // The drawing made after the pane is in front of it.
  EXPECT_NE(frame->MDIGetActive(), paneFrame);
}

TEST_F(BrowserPaneTest, AResizeWaitsForTheBrowserThenFitsItOnce) {
  view->SendMessage(WM_SIZE, 0, 0);
  Advance(3000);
  EXPECT_EQ(view->BrowserWidth(), 0);
  client.OnAfterCreated();
  Advance(299);
  EXPECT_EQ(view->BrowserWidth(), 0);
  Advance(1);
  EXPECT_EQ(view->BrowserWidth(), Width(view));
  EXPECT_GT(view->BrowserWidth(), 5);
  // Too small a view leaves the browser as it was.
  const int fitted = view->BrowserWidth();
  view->SetWindowPos(nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER);
  Advance(300);
  EXPECT_EQ(view->BrowserWidth(), fitted);
  view->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  Advance(300);
  EXPECT_EQ(view->BrowserWidth(), 400);
  EXPECT_EQ(view->BrowserHeight(), 300);
}

TEST_F(BrowserPaneTest, ALoadBeforeTheBrowserFailsAndLeavesTheDrawingInFront) {
  CMDIChildWnd* before = frame->MDIGetActive();
  EXPECT_FALSE(paneFrame->LoadURL("http://127.0.0.1:1/login"));
  EXPECT_EQ(frame->MDIGetActive(), before);
  EXPECT_FALSE(frame->IsBrowserPaneActive());
  client.OnAfterCreated();
  EXPECT_TRUE(paneFrame->LoadURL(L"http://127.0.0.1:1/login"));
  EXPECT_EQ(frame->MDIGetActive(), paneFrame);
  // In front, the pane puts the drawings' panes away and shows its navigation bar.
  EXPECT_TRUE(frame->IsBrowserPaneActive());
  EXPECT_TRUE(frame->GetNavigationToolBar()->IsVisible());
  before->MDIActivate();
  EXPECT_FALSE(frame->IsBrowserPaneActive());
  EXPECT_FALSE(frame->GetNavigationToolBar()->IsVisible());
}

TEST_F(BrowserPaneTest, WithNoBrowserListedTheFirstCloseClosesAtOnce) {
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
  EXPECT_EQ(CKvCloudChildFrame::GetBrowserFrame(), nullptr);
}

TEST_F(BrowserPaneTest, WithABrowserTheCloseWaitsForItsEnd) {
  client.OnAfterCreated();
  frame->SendMessage(WM_CLOSE);
  Advance(100);
  ASSERT_NE(frame->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(frame->IsClosing());
  // The engine closes the last browser: the close request comes back and goes through.
  client.DoClose();
  EXPECT_TRUE(client.IsClosing());
  client.OnBeforeClose();
  Advance(10);
  EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
}

}  // namespace
