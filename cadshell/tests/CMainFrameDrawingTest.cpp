// The main frame over real drawing windows: the caption's mark of a modified drawing, and the
// drawing controls the program hands to the plug-ins.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadshell/CKvCADDoc.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/IKvKvCADPublicImp.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"

namespace {

class MainFrameDrawing : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    // The program's own frame in place of the plain one.
    frame->DestroyWindow();
    auto main = std::make_unique<CMainFrame>();
    ASSERT_TRUE(main->LoadFrame(L"", RECT{0, 0, 1200, 800}, WS_VISIBLE));
    app->m_pMainWnd = main.get();
    frame = std::move(main);
  }
  void TearDown() override {
    ShellTest::TearDown();
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
  }
  CMainFrame* Main() const { return static_cast<CMainFrame*>(frame.get()); }

  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  IKvKvCADPublicImp host;
};

TEST_F(MainFrameDrawing, AModifiedDrawingIsMarkedWithinASecondAndUnmarkedOnceSaved) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  const std::string plan = MakeDxf("plan.dxf", 2);
  ASSERT_FALSE(plan.empty());
  CKvCADDoc* document = Open(plan);
  ASSERT_NE(document, nullptr);
  COcxDlg* control = ControlOf(document);
  ASSERT_NE(control, nullptr);
  Pump(1000);
  const CString title = document->GetTitle();
  ASSERT_FALSE(title.IsEmpty());
  EXPECT_NE(title.Right(1), CString(L"*"));

  KvDraw::SetIsModifyed(true, control);
  Pump(1000);
  EXPECT_EQ(document->GetTitle(), title + L"*");
  EXPECT_EQ(Main()->GetWindowText().Right(title.GetLength() + 1), title + L"*");
  // The mark is added once, however many ticks pass.
  Pump(2000);
  EXPECT_EQ(document->GetTitle(), title + L"*");

  ASSERT_TRUE(document->DoFileSave());
  EXPECT_FALSE(KvDraw::IsModifyed(control));
  Pump(1000);
  EXPECT_NE(document->GetTitle().Right(1), CString(L"*"));
  EXPECT_NE(Main()->GetWindowText().Right(1), CString(L"*"));
}

TEST_F(MainFrameDrawing, HandsThePlugInsEveryDrawingControlAndTheOneInFront) {
  CKvCADDoc* first = Open("");
  CKvCADDoc* second = Open("");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(ControlOf(first), nullptr);
  ASSERT_NE(ControlOf(second), nullptr);
  // A window of another kind, as the browser pane's, whose template is not the application's.
  CMultiDocTemplate pane(130, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                         RUNTIME_CLASS(CView));
  CDocument* other = pane.OpenDocumentFile(nullptr);
  ASSERT_NE(other, nullptr);

  std::vector<COcxDlg*> controls;
  host.GetAllKvDraw(controls);
  EXPECT_EQ(controls, (std::vector<COcxDlg*>{ControlOf(first), ControlOf(second)}));

  // The window of the other kind is in front: no current drawing.
  EXPECT_EQ(host.GetCurrentKvDraw(), nullptr);
  first->UiViews().front()->GetParentFrame()->MDIActivate();
  EXPECT_EQ(host.GetCurrentKvDraw(), ControlOf(first));
  second->UiViews().front()->GetParentFrame()->MDIActivate();
  EXPECT_EQ(host.GetCurrentKvDraw(), ControlOf(second));
  pane.CloseAllDocuments(FALSE);
}

}  // namespace
