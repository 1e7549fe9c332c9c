// The drawing view's deferred read and its timers: File Open records the file, the control
// reports its creation, the reactor arms the read timer and the open command reads the drawing
// into the view's control; a file that cannot be read closes its window again. The folder of
// the last file dialog is kept across runs, and only live views are found by their addresses.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADFileCommands.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

class DrawingView : public ShellTest {
 protected:
  // An open dialog step: records the folder it opened in and its first filter, then chooses the
  // file (empty: cancels).
  void AnswerOpenDialog(const std::string& file) {
    script.Then([file, this](CDialog& d) {
      auto& dialog = static_cast<CFileDialog&>(d);
      shownFolder = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : L"";
      shownFilter = dialog.m_ofn.lpstrFilter != nullptr ? dialog.m_ofn.lpstrFilter : L"";
      if (file.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      dialog.UiSelectFile(Wide(file));
      d.EndDialog(IDOK);
    });
  }
  CKvCADDoc* Only() {
    const auto& documents = app->UiDocTemplates().front()->UiDocuments();
    return documents.size() == 1 ? dynamic_cast<CKvCADDoc*>(documents.front()) : nullptr;
  }

  UiDialogScript script;
  CString shownFolder;
  CString shownFilter;
};

TEST_F(DrawingView, FileOpenReadsTheDrawingOnceTheControlExists) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  const std::string plan = MakeDxf("plan.dxf", 4);
  ASSERT_FALSE(plan.empty());
  AnswerOpenDialog(plan);
  frame->UiRouteCommand(KvCADFileCommands::kOpen);
  EXPECT_EQ(shownFilter, CString(KvCADFileCommands::kOwnFormatFirstFilter));
  CKvCADDoc* document = Only();
  ASSERT_NE(document, nullptr);
  CKvCADView* view = ViewOf(document);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Control(), nullptr);
  // Nothing is read until the read timer has fired.
  EXPECT_EQ(Utf8(view->openFile), plan);
  Pump(400);
  EXPECT_EQ(Utf8(view->openFile), plan);
  EXPECT_EQ(ModelSpaceEntities(view->Control()), 0);
  Pump(300);
  EXPECT_TRUE(view->openFile.IsEmpty());
  EXPECT_EQ(ModelSpaceEntities(view->Control()), 4);
  EXPECT_EQ(Utf8(document->GetPathName()), plan);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), view->Control());
}

TEST_F(DrawingView, ADwgFileFailsWithTheUnavailableFormatTextAndItsWindowCloses) {
  const std::string dwg = folder->Write("plan.dwg", "AC1032 binary");
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  AnswerOpenDialog(dwg);
  frame->UiRouteCommand(KvCADFileCommands::kOpenDwg);
  EXPECT_EQ(shownFilter, CString(CKvCADDoc::kDwgFirstFilter));
  ASSERT_EQ(Documents(), 1u);
  Pump(800);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("DWG format unavailable"), std::string::npos)
      << boxes.Shown()[0].text;
  EXPECT_EQ(Documents(), 0u);
}

// The folder of the chosen file is where the next dialog opens, in this run and the next; a
// cancelled dialog leaves it as it was.
TEST_F(DrawingView, TheFolderOfTheLastFileDialogSurvivesARestart) {
  const std::string first = folder->MakeFolder("drawings/a") + "/plan.dwg";
  kvtest::WriteFile(first, "AC1032 binary");
  {
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    AnswerOpenDialog(first);
    frame->UiRouteCommand(KvCADFileCommands::kOpen);
    Pump(800);
  }
  EXPECT_EQ(Utf8(shownFolder), "C:\\");
  // A new run: a new application object over the same profile file.
  app->CloseAllDocuments(TRUE);
  app->m_pMainWnd = nullptr;
  app = std::make_unique<CKvCADApp>();
  app->m_pMainWnd = frame.get();
  AnswerOpenDialog("");
  frame->UiRouteCommand(KvCADFileCommands::kOpenDwg);
  EXPECT_EQ(Utf8(shownFolder), folder->File("drawings/a/"));
  EXPECT_EQ(Documents(), 0u);
  AnswerOpenDialog("");
  frame->UiRouteCommand(KvCADFileCommands::kOpen);
  EXPECT_EQ(Utf8(shownFolder), folder->File("drawings/a/"));
  EXPECT_EQ(script.Pending(), 0u);
}

// The open command takes a view's address from an argument list anyone can send: only a view
// that is alive is found by it.
TEST_F(DrawingView, OnlyLiveViewsAreFoundByTheirAddresses) {
  CKvCADDoc* document = Open("");
  CKvCADView* view = ViewOf(document);
  CKvCADView* other = ViewOf(Open(""));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(other, nullptr);
  Pump(600);
  const auto address = reinterpret_cast<std::intptr_t>(view);
  EXPECT_EQ(CKvCADView::FromAddress(address), view);
  EXPECT_TRUE(CKvCADView::IsLive(view));
  EXPECT_EQ(CKvCADView::FromAddress(address + 8), nullptr);
  EXPECT_EQ(CKvCADView::FromAddress(0), nullptr);
  document->OnCloseDocument();
  EXPECT_EQ(CKvCADView::FromAddress(address), nullptr);
  EXPECT_FALSE(CKvCADView::IsLive(view));
  EXPECT_EQ(CKvCADView::FromAddress(reinterpret_cast<std::intptr_t>(other)), other);
  // The open command sent with the gone view's address reads nothing anywhere.
  const std::string plan = MakeDxf("plan.dxf", 2);
  if (plan.empty()) return;
  WinDebugCapture debug;
  resbuf* arguments = Kv::qyutBuildList(CKvCADView::kFileArgument, Wide(plan).GetString(),
                                        CKvCADView::kViewArgument, address, KvRb::kRtNone);
  Kv::qyDocManager()->sendStringToExecute(nullptr, L"Qy_ImpOpenDwg", true, false, false, arguments,
                                          false, false);
  Pump(100);
  EXPECT_EQ(ModelSpaceEntities(other->Control()), 0);
  EXPECT_TRUE(debug.Contains("names no drawing view")) << debug.Text();
}

// The active drawing window's control is the drawing system's current control.
TEST_F(DrawingView, TheActiveViewsControlIsTheCurrentOne) {
  CKvCADView* first = ViewOf(Open(""));
  CKvCADView* second = ViewOf(Open(""));
  ASSERT_TRUE(first != nullptr && second != nullptr);
  Pump(600);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), second->Control());
  first->GetParentFrame()->MDIActivate();
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first->Control());
  second->GetParentFrame()->MDIActivate();
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), second->Control());
}

// The focus the frame gives the active drawing view goes on to its control's command line,
// which reads the keys (Delete among its hot keys); each view keeps its own.
TEST_F(DrawingView, TheFocusOfTheActiveViewGoesToItsControlsCommandLine) {
  CKvCADView* first = ViewOf(Open(""));
  CKvCADView* second = ViewOf(Open(""));
  ASSERT_TRUE(first != nullptr && second != nullptr);
  Pump(600);
  for (CKvCADView* view : {first, second, first}) {
    view->GetParentFrame()->MDIActivate();
    view->SetFocus();
    ASSERT_NE(view->Control()->CommandLine(), nullptr);
    EXPECT_EQ(::GetFocus(), view->Control()->CommandLine()->Input().GetSafeHwnd());
  }
}

int g_startCommandRuns = 0;
void CountStartCommand() { ++g_startCommandRuns; }

// The start command of the command line runs once, in the first view whose control exists; a
// file left for the next view is read there.
TEST_F(DrawingView, TheStartCommandRunsOnceInTheFirstViewAndAPendingFileInTheNext) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  g_startCommandRuns = 0;
  Kv::qyedRegCmds()->addCommand(L"ShellTests", L"Kv_StartHere", L"Kv_StartHere", 0,
                                &CountStartCommand, nullptr, nullptr);
  app->startCommand = L"Kv_StartHere";
  CKvCADView* first = ViewOf(Open(""));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(app->startCommand.IsEmpty());
  EXPECT_EQ(Utf8(first->startCommand), "Kv_StartHere");
  Pump(400);
  EXPECT_EQ(g_startCommandRuns, 1);
  const std::string plan = MakeDxf("plan.dxf", 2);
  app->pendingOpenFile = Wide(plan);
  CKvCADView* second = ViewOf(Open(""));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(app->pendingOpenFile.IsEmpty());
  Pump(600);
  EXPECT_EQ(g_startCommandRuns, 1);
  EXPECT_EQ(ModelSpaceEntities(second->Control()), 2);
  EXPECT_EQ(ModelSpaceEntities(first->Control()), 0);
  Kv::qyedRegCmds()->removeGroup(L"ShellTests");
}

std::function<void()> g_atStart;
void RunAtStart() {
  if (g_atStart) g_atStart();
}

// With a drawing to read, the start command runs once on the drawing read, not before it.
TEST_F(DrawingView, TheStartCommandRunsOnTheDrawingTheViewReads) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  int runs = 0, entitiesAtStart = -1;
  CKvCADView* view = nullptr;
  g_atStart = [&] {
    ++runs;
    entitiesAtStart = view == nullptr ? -1 : ModelSpaceEntities(view->Control());
  };
  Kv::qyedRegCmds()->addCommand(L"ShellTests", L"Kv_StartOnPlan", L"Kv_StartOnPlan", 0, &RunAtStart,
                                nullptr, nullptr);
  const std::string plan = MakeDxf("plan.dxf", 3);
  app->startCommand = L"Kv_StartOnPlan";
  app->pendingOpenFile = Wide(plan);
  view = ViewOf(Open(""));
  ASSERT_NE(view, nullptr);
  Pump(1200);
  g_atStart = nullptr;
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(entitiesAtStart, 3);
  EXPECT_EQ(ModelSpaceEntities(view->Control()), 3);
  Kv::qyedRegCmds()->removeGroup(L"ShellTests");
}

}  // namespace
