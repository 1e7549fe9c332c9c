// The program's command table: its rows, the commands that post to the main window after they
// have ended, the commands not built yet, and the view switches over every drawing window.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/tests/CommandTestSupport.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/commands/KvRulerManager.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"

namespace {

using Commands = ShellCommandTest;

TEST_F(Commands, EveryRowIsInItsGroupWithItsFlags) {
  const struct {
    const wchar_t* name;
    const wchar_t* group;
    int32_t flags;
  } rows[] = {
      {L"Qy_Empty", L"KvCADSysCmd", 0},
      {L"Kv_OpenKvg", L"KvCADSysCmd", 0},
      {L"OpenDwg", L"KvCADSysCmd", 0},
      {L"SaveDwg", L"KvCADSysCmd", 0},
      {L"Qy_SaveFile", L"KvCADSysCmd", 0},
      {L"Kv_SaveAsKvg", L"KvCADSysCmd", 0},
      {L"SaveAsDwg", L"KvCADSysCmd", 0},
      {L"Kv_New", L"KvCADSysCmd", 0},
      {L"Qy_ImpOpenDwg", L"KvCADSysCmd", 0x4000000},
      {L"Kv_VIPTool", L"KvCADSysCmd", 0},
      {L"Kv_ShowUpdataDialog", L"KvCADSysCmd", 0x4000000},
      {L"Kv_TestOpen", L"KvCADSysCmd", 0x4000000},
      {L"KvVip_Login", L"KvCADSysCmd", 0},
      {L"KvVip_MyPaper", L"KvCADSysCmd", 0},
      {L"KvC_ShowRuler", L"KvCADSysCmd", 0},
      {L"KvC_ShowScaleBar", L"KvCADSysCmd", 0},
      {L"KvC_SwitchEditMode", L"KvCloud", 0},
      {L"Kv_SendCloud", L"KvCloud", 0},
      {L"Kv_TestBatchSendCloud", L"KvCloud", 0},
      {L"KvC_BitchToPdf", L"KvCloud", 0},
      {L"KvC_BitchPrint", L"KvCloud", 0},
      {L"KvC_OpenPdf", L"KvCloud", 0},
      {L"KvC_ExportLayoutToDWG", L"KvCloud", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(row.name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(CString(command->groupName()), CString(row.group));
    EXPECT_EQ(CString(command->localName()), CString(row.name));
    EXPECT_EQ(command->commandFlags(), row.flags);
    EXPECT_NE(command->functionAddr(), nullptr);
  }
}

// The file commands reach the main window only once the command has ended, as the standard
// command numbers and the program's own ones; the commands not built yet post nothing and say
// so on the debugger output.
TEST_F(Commands, FileCommandsPostToTheMainWindowAfterTheyEnd) {
  CKvCADView* view = NewView();
  ASSERT_NE(view, nullptr);
  COcxDlg* control = ControlOf(view);
  ASSERT_NE(control, nullptr);
  const struct {
    const wchar_t* name;
    std::vector<UINT> posted;
  } cases[] = {
      {L"Kv_OpenKvg", {57601}},  {L"OpenDwg", {311}},        {L"SaveDwg", {57603}},
      {L"Qy_SaveFile", {57603}}, {L"Kv_SaveAsKvg", {57604}}, {L"SaveAsDwg", {312}},
      {L"Kv_New", {57600}},      {L"KvC_OpenPdf", {318}},    {L"Qy_Empty", {}},
      {L"KvVip_MyPaper", {}},    {L"KvVip_Login", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    frame.commands.clear();
    WinDebugCapture debug;
    KvDraw::SendStringToExecute(control, c.name, true, false, false, nullptr, false, false);
    EXPECT_TRUE(frame.commands.empty());
    Pump();
    EXPECT_EQ(frame.commands, c.posted);
    const bool later = std::wstring(c.name).find(L"Vip_Login") != std::wstring::npos;
    EXPECT_EQ(debug.Contains(CStringA(c.name).GetString()), later);
  }
}

// The PDF batch command takes its arguments and asks the main window for a new drawing, whose
// control then takes the files; arguments without a file ask for nothing.
TEST_F(Commands, ThePdfBatchAsksForANewDrawingOnlyWithFiles) {
  CKvCADView* view = NewView();
  ASSERT_NE(view, nullptr);
  COcxDlg* control = ControlOf(view);
  CKvPdfBatch& batch = CKvPdfBatch::Instance();
  batch.files.clear();
  auto arguments = [](bool withFile) {
    resbuf* list = Kv::qyutBuildList(5010, 0, 5010, 0, 5005, L"", 5010, 0, 5010, 0, 5010, 1, 5000);
    if (withFile) {
      resbuf* last = list;
      while (last->rbnext != nullptr) last = last->rbnext;
      last->rbnext = Kv::qyutBuildList(5005, L"/nowhere/a.dxf", 5000);
    }
    return list;
  };
  frame.commands.clear();
  Run(control, L"KvC_BitchToPdf", arguments(false));
  Pump();
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_TRUE(batch.files.empty());
  Run(control, L"KvC_BitchToPdf", arguments(true));
  Pump();
  EXPECT_EQ(frame.commands, std::vector<UINT>{57600});
  ASSERT_EQ(batch.files.size(), 1u);
  EXPECT_EQ(batch.fit, 1);
  batch.files.clear();
}

// The update command shows the update dialog modally, owned by the main window.
TEST_F(Commands, TheUpdateCommandShowsTheUpdateDialog) {
  CKvCADView* view = NewView();
  ASSERT_NE(view, nullptr);
  UiDialogScript dialogs;
  CWnd* parent = nullptr;
  dialogs.Then([&](CDialog& d) {
    parent = d.GetParent();
    d.EndDialog(IDCANCEL);
  });
  Run(ControlOf(view), L"Kv_ShowUpdataDialog");
  EXPECT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(parent, static_cast<CWnd*>(&frame));
}

// Each switch inverts its profile value and applies it to every drawing window; twice in a row
// gives back the first value and display.
TEST_F(Commands, ViewSwitchesInvertTheirValueInEveryWindow) {
  CKvCADView* first = NewView();
  CKvCADView* second = NewView();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  COcxDlg* controls[] = {ControlOf(first), ControlOf(second)};
  ASSERT_NE(controls[0], nullptr);
  ASSERT_NE(controls[1], nullptr);
  for (COcxDlg* control : controls) KvDraw::SetDrawScaleBar(control, true);

  Run(controls[0], L"KvC_ShowScaleBar");
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_SHOW_ScaleBar", -1), 0);
  for (COcxDlg* control : controls) EXPECT_FALSE(control->GetDocument()->Icon().scaleBar);
  Run(controls[1], L"KvC_ShowScaleBar");
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_SHOW_ScaleBar", -1), 1);
  for (COcxDlg* control : controls) EXPECT_TRUE(control->GetDocument()->Icon().scaleBar);

  Run(controls[0], L"KvC_ShowRuler");
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_SHOW_Ruler", -1), 1);
  for (COcxDlg* control : controls) EXPECT_TRUE(control->RulerManager()->IsShown());
  Run(controls[0], L"KvC_ShowRuler");
  EXPECT_EQ(WinGetProfileInt(L"CadShell_VALUE", L"CadShell_SHOW_Ruler", -1), 0);
  for (COcxDlg* control : controls) EXPECT_FALSE(control->RulerManager()->IsShown());
}

// Browse mode (the left button pans) and edit mode swap on the current window, and the profile
// keeps the mode the windows made later start in.
TEST_F(Commands, TheEditModeSwitchSwapsPanAndTheStoredMode) {
  CKvCADView* view = NewView();
  ASSERT_NE(view, nullptr);
  COcxDlg* control = ControlOf(view);
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);
  KvDraw::SetFirstRunPan(control, true, false);
  Run(control, L"KvC_SwitchEditMode");
  EXPECT_EQ(WinGetProfileInt(L"_CadShell_UISAVE_STATUS", L"_KVCAD_EDITMODE2_", -1), 1);
  EXPECT_FALSE(KvDraw::IsFirstRunPanStaus(control));
  Run(control, L"KvC_SwitchEditMode");
  EXPECT_EQ(WinGetProfileInt(L"_CadShell_UISAVE_STATUS", L"_KVCAD_EDITMODE2_", -1), 0);
  EXPECT_TRUE(KvDraw::IsFirstRunPanStaus(control));
  EXPECT_EQ(std::wstring(KvCADCommands::ToolBarsOfMode(1)),
            L"KvDraw-ToolBar-Edit.kvt,KvDraw-ToolBar-DrawParam.kvt,KvDraw-ToolBar-Draw.kvt,"
            L"KvDraw-ToolBar.kvt");
  EXPECT_EQ(std::wstring(KvCADCommands::ToolBarsOfMode(0)),
            L"KvDraw-ToolBar-Kvcloud.kvt,KvDraw-ToolBar-DrawParam-Kvcloud.kvt");
}

}  // namespace
