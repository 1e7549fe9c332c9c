// The drawing view's other one-shot timers and its layout: the control fills the view with its
// border outside it; Ctrl+P runs the control's print command once the key has been handled; a
// new view shows the dock-bar dialog the drawing before it showed; and a test run opens the
// next file of its folder in a fresh window after each read.
#include <gtest/gtest.h>

#include <filesystem>

#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

class Panel : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(Panel)

 public:
  static constexpr UINT kTemplateId = 9451;
  Panel() : KvDockbarBaseDialog(kTemplateId, nullptr) {}
  bool createPanel(CWnd* parent) override { return Create(kTemplateId, parent) != FALSE; }
};
IMPLEMENT_DYNCREATE(Panel, KvDockbarBaseDialog)

// A panel that cannot be made again in another control.
class FixedPanel : public Panel {
  DECLARE_DYNCREATE(FixedPanel)

 public:
  bool isSuppordynamicCreate() const override { return false; }
};
IMPLEMENT_DYNCREATE(FixedPanel, Panel)

class RecordingOutput : public KvOutputService {
 public:
  int ShowMainPrintDialog(CWnd*, bool, const QyGePoint2d&, double, double, bool& repick, int,
                          double&) override {
    repick = false;
    ++shown;
    return IDCANCEL;
  }
  int shown = 0;
};

using ViewTimers = ShellTest;

TEST_F(ViewTimers, TheControlFillsTheViewWithItsBorderOutside) {
  CKvCADView* view = ViewOf(Open(""));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Control(), nullptr);
  for (const SIZE size : {SIZE{700, 500}, SIZE{320, 240}}) {
    view->MoveWindow(0, 0, size.cx, size.cy);
    RECT rect{};
    view->Control()->GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.top, -1);
    EXPECT_EQ(rect.right, size.cx + 1);
    EXPECT_EQ(rect.bottom, size.cy + 1);
  }
}

// A new control starts in the stored mode: in browse mode the left button pans; either way it
// stays in model space whatever layout a drawing names.
TEST_F(ViewTimers, ANewControlStartsInTheStoredMode) {
  struct Case {
    int editMode;  // -1: not stored (edit mode)
    bool pans;
  };
  for (const Case c : {Case{-1, false}, Case{1, false}, Case{0, true}, Case{2, true}}) {
    SCOPED_TRACE(c.editMode);
    if (c.editMode >= 0)
      WinWriteProfileInt(L"_CadShell_UISAVE_STATUS", L"_KVCAD_EDITMODE2_", c.editMode);
    CKvCADView* view = ViewOf(Open(""));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(KvDraw::IsFirstRunPanStaus(view->Control()), c.pans);
    EXPECT_TRUE(KvDraw::IsDefaultShowModle(view->Control()));
    app->CloseAllDocuments(TRUE);
    Pump(100);
  }
}

TEST_F(ViewTimers, CtrlPRunsTheControlsPrintCommandAfterTheKey) {
  CKvCADView* view = ViewOf(Open(""));
  ASSERT_NE(view, nullptr);
  KvOutputService& previous = KvDrawServices::Output();
  RecordingOutput output;
  KvDrawServices::Install({.output = &output});
  frame->UiRouteCommand(57607);
  EXPECT_EQ(output.shown, 0);
  Pump(250);
  EXPECT_EQ(output.shown, 1);
  Pump(500);
  EXPECT_EQ(output.shown, 1) << "the timer fires once";
  KvDrawServices::Install({.output = &previous});
}

// A view made while the current drawing shows a dock-bar dialog shows the same one once its
// control exists; a dialog that cannot be made again is not remembered.
TEST_F(ViewTimers, ANewViewShowsTheDockbarDialogTheDrawingBeforeShowed) {
  UiRegisterDialogTemplate(nullptr, Panel::kTemplateId, CString(), WS_CHILD);
  struct Case {
    const char* name;
    CRuntimeClass* shown;
    bool followed;
  };
  const Case cases[] = {
      {"a panel", RUNTIME_CLASS(Panel), true},
      {"a panel made only once", RUNTIME_CLASS(FixedPanel), false},
      {"no panel", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKvCADView* first = ViewOf(Open(""));
    ASSERT_NE(first, nullptr);
    Pump(600);
    if (c.shown != nullptr) KvDraw::SwitchDockbarDialog(c.shown, first->Control());
    CKvCADView* second = ViewOf(Open(""));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(app->dockbarDialogClass, c.followed ? c.shown : nullptr);
    EXPECT_EQ(KvDraw::IsShowDockbarDialog(nullptr, second->Control()), 0);
    Pump(600);
    EXPECT_EQ(KvDraw::IsShowDockbarDialog(c.shown, second->Control()), c.followed ? 1 : 0);
    app->CloseAllDocuments(TRUE);
    Pump(100);
  }
}

// After each file of a test run has been handed to its view, the next one opens 800 ms later
// in a fresh window, the others closed unasked; read failures only go to the debugger output.
TEST_F(ViewTimers, ATestRunOpensTheNextFileInAFreshWindow) {
  const std::string run = folder->MakeFolder("run");
  kvtest::WriteFile(run + "/a.dwg", "AC1032 binary");
  kvtest::WriteFile(run + "/b.dwg", "AC1032 binary");
  KvCADTest* test = KvCADTest::GetInstance();
  ASSERT_TRUE(test->ScanFolder(Wide(run)));
  test->SetTotal(static_cast<int>(test->Queued()));
  WinDebugCapture debug;
  WinMessageBoxScript boxes;
  test->testRunning = true;
  const CString first = test->NextFile();
  ASSERT_NE(Open(Utf8(first)), nullptr);
  Pump(600);
  EXPECT_EQ(Documents(), 1u) << "a failed read of the run keeps its window";
  Pump(800);
  ASSERT_EQ(Documents(), 1u);
  CKvCADDoc* second = dynamic_cast<CKvCADDoc*>(app->UiDocTemplates().front()->UiDocuments()[0]);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetPathName(), first);
  Pump(600);
  EXPECT_EQ(Documents(), 1u);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(debug.Contains("(1\\2)")) << debug.Text();
  EXPECT_TRUE(debug.Contains("(2\\2)")) << debug.Text();
  EXPECT_TRUE(debug.Contains("DWG format unavailable")) << debug.Text();
  EXPECT_EQ(test->Queued(), 0u);
}

// A step of the run closes every drawing without asking, so a drawing changed since it was
// opened ends the run instead of being lost.
TEST_F(ViewTimers, ATestRunEndsAtAChangedDrawing) {
  const std::string run = folder->MakeFolder("run");
  kvtest::WriteFile(run + "/a.dwg", "AC1032 binary");
  kvtest::WriteFile(run + "/b.dwg", "AC1032 binary");
  KvCADTest* test = KvCADTest::GetInstance();
  ASSERT_TRUE(test->ScanFolder(Wide(run)));
  test->SetTotal(static_cast<int>(test->Queued()));
  WinDebugCapture debug;
  WinMessageBoxScript boxes;
  test->testRunning = true;
  const CString first = test->NextFile();
  CKvCADDoc* document = Open(Utf8(first));
  ASSERT_NE(document, nullptr);
  Pump(600);
  ASSERT_EQ(Documents(), 1u);
  KvDraw::SetIsModifyed(true, ControlOf(document));
  Pump(800);
  ASSERT_EQ(Documents(), 1u);
  EXPECT_EQ(app->UiDocTemplates().front()->UiDocuments()[0], document);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(test->Queued(), 0u);
  EXPECT_FALSE(test->testRunning);
  EXPECT_TRUE(debug.Contains("the test run ends")) << debug.Text();
  EXPECT_TRUE(boxes.Shown().empty());
  KvDraw::SetIsModifyed(false, ControlOf(document));
}

}  // namespace

// A new drawing window made while a PDF batch waits takes its files and runs one file per tick
// of its batch timer: a drawing is exported beside itself, a file that cannot be read is counted
// as a failure, and the closing message counts both. The window's title names the file.
TEST_F(ViewTimers, APendingPdfBatchRunsInTheNextNewWindow) {
  const std::string dxf = MakeDxf("plan.dxf");
  if (dxf.empty()) GTEST_SKIP() << Missing();
  CKvPdfBatch& batch = CKvPdfBatch::Instance();
  batch.files = {Wide(dxf), CString(L"C:\\nowhere\\gone.dwg")};
  app->pendingOpenFile = Wide(dxf);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  CKvCADDoc* document = Open("");
  ASSERT_NE(document, nullptr);
  CKvCADView* view = ViewOf(document);
  EXPECT_TRUE(batch.files.empty());
  EXPECT_EQ(view->batchFiles.size(), 2u);
  // The batch's window opens nothing else: the pending file stays for a later window.
  EXPECT_EQ(Utf8(app->pendingOpenFile), dxf);
  Pump(600);
  EXPECT_TRUE(std::filesystem::exists(dxf + ".pdf"));
  EXPECT_EQ(view->batchIndex, 1);
  Pump(500);
  EXPECT_EQ(Utf8(document->GetTitle()), "正在转文件(2/2)gone.dwg到pdf");
  Pump(500);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "批量转PDF完成,成功:1个，失败:1个");
  EXPECT_EQ(view->batchSucceeded, 1);
  Pump(1000);
  EXPECT_EQ(boxes.Shown().size(), 1u) << "the batch ends after its message";
  app->pendingOpenFile.Empty();
}
