// The application interface the program hands to the public plug-in.
#include "cadshell/IKvKvCADPublicImp.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadshell/CMainFrame.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Profile.h"

namespace {

class PublicImpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(folder / "profile.ini");
    ASSERT_TRUE(KvDraw::InitKvDraw());
  }
  void TearDown() override {
    if (frame != nullptr) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.m_pMainWnd = nullptr;
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvCADUpdata::DeleteInstance();
    KvCADSeverConfig::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvDraw::UnInitKvDraw();
    WinSetProfilePath("");
  }
  void MakeFrame() {
    frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame->LoadFrame(L"", RECT{0, 0, 800, 600}, WS_VISIBLE));
    app.m_pMainWnd = frame.get();
  }

  kvtest::TempFolder folder{"kvpublic"};
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  CWinApp app;
  std::unique_ptr<CMainFrame> frame;
  IKvKvCADPublicImp host;
};

TEST_F(PublicImpTest, HasNoCurrentDrawingWithoutAFrameADrawingOrADrawingView) {
  EXPECT_EQ(host.GetCurrentKvDraw(), nullptr);
  // A main window that is no main frame.
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, L"Other", L"", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  app.m_pMainWnd = &other;
  EXPECT_EQ(host.GetCurrentKvDraw(), nullptr);
  MakeFrame();
  EXPECT_EQ(host.GetCurrentKvDraw(), nullptr);
  // A child whose view shows no drawing, as the browser pane's.
  app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                           RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
  ASSERT_NE(app.UiDocTemplates().front()->OpenDocumentFile(nullptr), nullptr);
  ASSERT_NE(frame->MDIGetActive(), nullptr);
  EXPECT_EQ(host.GetCurrentKvDraw(), nullptr);
  std::vector<COcxDlg*> controls{nullptr};
  host.GetAllKvDraw(controls);
  // Nothing is added for documents of other kinds, and what the list held stays.
  EXPECT_EQ(controls.size(), 1u);
}

TEST_F(PublicImpTest, NeedsNoUpdateWhenTheUpdateFileCannotBeRead) {
  // No update file address is set, so nothing can be read.
  EXPECT_FALSE(host.NeedUpdata());
  EXPECT_FALSE(host.IsDebug());
}

}  // namespace
