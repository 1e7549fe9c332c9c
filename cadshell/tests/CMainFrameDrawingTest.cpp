// The main frame over real drawing windows: the caption's mark of a modified drawing, the
// drawing controls the program hands to the plug-ins, and closing while a command's dialog is
// up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/IKvKvCADPublicImp.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"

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

// A command that asks in a modal dialog, as many of the program's commands do.
constexpr UINT kCommandDialog = 9373;
void AskInADialog() { CDialog(kCommandDialog, nullptr).DoModal(); }

// The dialog's own loop brings the close of the main window while the command still works on
// its drawing. The close waits for the command to end, so the drawing is not freed under it,
// and then asks about the modified drawing as any close does: No closes, Cancel keeps all.
TEST_F(MainFrameDrawing, ClosingDuringACommandsDialogWaitsForTheCommandAndThenAsks) {
  UiRegisterDialogTemplate(nullptr, kCommandDialog, L"命令对话框");
  Kv::qyedRegCmds()->addCommand(L"ShellTests", L"Kv_AskHere", L"Kv_AskHere", 0, &AskInADialog,
                                nullptr, nullptr);
  CKvCADDoc* document = Open("");
  ASSERT_NE(document, nullptr);
  // Cancel first: the drawing is still there for the second close.
  for (const int answer : {IDCANCEL, IDNO}) {
    SCOPED_TRACE(answer);
    COcxDlg* control = ControlOf(document);
    ASSERT_NE(control, nullptr);
    Pump(600);
    KvDraw::SetIsModifyed(true, control);
    WinMessageBoxScript boxes;
    boxes.Answer(answer);
    size_t documentsWithDialog = 0;
    bool frameWithDialog = false;
    bool heldWithDialog = false;
    {
      UiDialogScript script;
      script.Then([this](CDialog&) { Main()->PostMessage(WM_CLOSE, 0, 0); })
          .Then([&](CDialog& dialog) {
            documentsWithDialog = Documents();
            frameWithDialog = Main()->GetSafeHwnd() != nullptr;
            heldWithDialog = Main()->IsCloseHeld();
            dialog.EndDialog(IDCANCEL);
          });
      KvDraw::SendStringToExecute(control, L"Kv_AskHere", false, false, false, nullptr, false,
                                  false);
      EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(documentsWithDialog, 1u);
    EXPECT_TRUE(frameWithDialog);
    EXPECT_TRUE(heldWithDialog);
    EXPECT_TRUE(boxes.Shown().empty());
    Pump(1000);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    if (answer == IDCANCEL) {
      EXPECT_EQ(Documents(), 1u);
      EXPECT_NE(Main()->GetSafeHwnd(), nullptr);
      EXPECT_FALSE(Main()->IsCloseHeld());
    } else {
      EXPECT_EQ(Documents(), 0u);
      EXPECT_EQ(Main()->GetSafeHwnd(), nullptr);
    }
  }
  Kv::qyedRegCmds()->removeGroup(L"ShellTests");
}

}  // namespace
