// The menus in the main frame, on menu fixtures: a chosen item waits for the frame's 10 ms
// timer and then runs its command in the current drawing, an item with a number does nothing,
// and the frame's item states follow the drawing's undo.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/CMenuBarManager.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/KvMenuIdCounter.h"
#include "cadshell/KvMenuIds.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"

namespace {

int g_runs = 0;
void CountRun() { ++g_runs; }

constexpr const char* kDrawing =
    "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"图\"\n"
    "\"POPMENUS\",\"编辑\"\n"
    "\"运行\",\"MENUFRAME_RUN\"\n"
    "\"无动作\",\"MENUFRAME_RUN\",\"\",\"\",\"\",\"5\"\n"
    "\"放弃\",\"MENUFRAME_RUN\",\"\",\"\",\"\",\"\",\"ID_UNDO_BUTTOM\"\n"
    "\"POPMENUE\"\n";

class FrameMenus : public ControlTest {
 protected:
  void SetUp() override {
    WinTestClockSet(10000);
    ControlTest::SetUp();
    Kv::qyedRegCmds()->addCommand(L"MENUFRAME", L"MENUFRAME_RUN", L"MENUFRAME_RUN", 0, &CountRun);
    for (const char* name :
         {"kvcadc_cloud.mnu", "kvcadc_cloud_edit.mnu", "kvcad_cloud.mnu", "kvcloud.mnu"})
      bartest::WriteGbk(m_files, name, kDrawing);
    app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
    g_runs = 0;
  }
  void TearDown() override {
    if (frame) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.m_pMainWnd = nullptr;
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvCADUsersData::DeleteInstance();
    Kv::qyedRegCmds()->removeGroup(L"MENUFRAME");
    Kv::qyedRegCmds()->removeGroup(L"KvCADSysCmd");
    Kv::qyedRegCmds()->removeGroup(L"KvCloud");
    ControlTest::TearDown();
    WinTestClockReset();
  }

  // A frame whose menus come from the fixtures, with a drawing in front and a current control.
  void MakeWithDrawing() {
    first = KvMenuIdCounter::Instance().Current();
    frame = std::make_unique<CMainFrame>();
    frame->GetMenuBarManager()->SetMenuFolder(bartest::Wide(m_files.Path()));
    ASSERT_TRUE(frame->LoadFrame(L"", RECT{0, 0, 1000, 700}, WS_VISIBLE));
    app.m_pMainWnd = frame.get();
    ASSERT_NE(frame->GetMenuBarManager()->GetMenuBar(), nullptr);
    ASSERT_NE(app.UiDocTemplates().front()->OpenDocumentFile(nullptr), nullptr);
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
  }
  static void Pump() {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!UiPreTranslateMessage(&message)) DispatchMessage(&message);
    }
  }
  static void Advance(LONGLONG milliseconds) {
    WinTestClockAdvance(milliseconds);
    Pump();
  }

  kvtest::TempFolder m_files{"kvshellframemenu"};
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  CWinApp app;
  std::unique_ptr<CMainFrame> frame;
  COcxDlg* control = nullptr;
  UINT first = 0;
};

// A chosen item runs its command once the frame's 10 ms timer fires; one with a number runs
// nothing; an id that names no item runs nothing either.
TEST_F(FrameMenus, AChosenItemRunsAfterTheShortTimer) {
  ASSERT_NO_FATAL_FAILURE(MakeWithDrawing());
  const struct {
    const char* what;
    UINT id;
    int runs;
  } cases[] = {
      {"a plain item", first, 1},
      {"an item with a number", first + 1, 0},
      {"an id of no item", KvMenuIds::kDynamicEnd - 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_runs = 0;
    frame->SendMessage(WM_COMMAND, c.id);
    Advance(9);
    EXPECT_EQ(g_runs, 0);
    Advance(1);
    EXPECT_EQ(frame->GetPendingMenuCommand(), 0u);
    EXPECT_EQ(g_runs, c.runs);
    KvDraw::StopAllCommand();
  }
}

// The frame asks the manager for its items' states: the undo item follows the drawing.
TEST_F(FrameMenus, TheUndoItemIsOffWithNothingToUndo) {
  ASSERT_NO_FATAL_FAILURE(MakeWithDrawing());
  ASSERT_FALSE(KvDraw::HasUndo(control));
  UiCmdUIState undo(KvMenuIds::kUndo);
  frame->UiUpdateCmdUI(&undo);
  EXPECT_FALSE(undo.enabled);
  UiCmdUIState plain(first);
  frame->UiUpdateCmdUI(&plain);
  EXPECT_TRUE(plain.enabled);
}

}  // namespace
