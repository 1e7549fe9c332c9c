// The control's built-in commands: registered once when the system is initialised, with their
// flags, found in any case; the undo and regenerate commands repeat on an empty Enter without an
// undo boundary; the commands kept from repeating never repeat nor enter the history; the
// exception handler's test entry only in debug builds; the layer manager through the services.
#include "drawcore/commands/CKvDrawCommandManager.h"
#include "drawcore/commands/CDrawCommand.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/KvDrawCommandHandlers.h"
#include "drawcore/commands/KvClipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/KvDrawViewAids.h"
#include "drawcore/commands/KvDrawWindowZoom.h"
#include "drawcore/commands/KvDrawZoomR.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Module.h"

namespace {

struct Expected {
  const wchar_t* name;
  int32_t flags;
};

// Every row in the order of registration, with its flags.
const std::vector<Expected> kTable = {
    {L"P", 1},
    {L"ZoomR", 1},
    {L"Zoom", 0},
    {L"IntelliSel", 0x5000000},
    {L"Kv_DeleteHotKey", 0x4000000},
    {L"GridEdit", 0x4000000},
    {L"GridEditEx", 0x4000000},
    {L"U", 0x1000000},
    {L"Redo", 1},
    {L"OpenDwg", 1},
    {L"Kv_OpenKvg", 1},
    {L"FastOpenDwg", 1},
    {L"Re", 0x1000000},
    {L"ZoomP", 1},
    {L"PLOT", 1},
    {L"WindowZoom", 1},
    {L"ZoomE", 1},
    {L"SaveDwg", 1},
    {L"SaveAsDwg", 1},
    {L"Kv_SaveAsKvg", 1},
    {L"ExportDwf", 1},
    {L"ExportPdf", 1},
    {L"ImportDwf", 1},
    {L"KvLayerManager", 1},
    {L"KvLayoutTablSelChange", 1},
    {L"MagnifyingGlass", 1},
    {L"DsViewer", 1},
    {L"DViewTW45", 1},
    {L"_SelOffLayer", 1},
    {L"_OpenAllLayer", 1},
    {L"_OpenWebDwg", 1},
    {L"_ViewColor", 1},
    {L"_DrawModle", 1},
    {L"_ExportJpg", 1},
    {L"_ShowLineWeight", 1},
    {L"Kv_About", 1},
    {L"Kv_CopyClip", 0x4000000},
    {L"Kv_CopyBaseClip", 0x4000000},
    {L"Kv_PasteClip", 0x4000000},
    {L"Pasteori", 0x4000000},
    {L"Kv_CutClip", 0x4000000},
    {L"KvBug", 0},
    {L"KvLog", 0},
    {L"KvTestSHE", 0},
    {L"KvFullScreen", 0},
    {L"Kv_ToolbarOption", 0},
};

CString Upper(const wchar_t* name) {
  CString upper(name);
  upper.MakeUpper();
  return upper;
}

// The commands of the group, by upper-cased name, with their records.
std::map<CString, const QyEdCommand*> GroupCommands() {
  std::map<CString, const QyEdCommand*> commands;
  QyEdCommandIterator* it = Kv::qyedRegCmds()->iterator();
  for (; !it->done(); it->next())
    if (CString(it->commandGroup()) == _T("SysCmd"))
      commands[Upper(it->command()->globalName())] = it->command();
  delete it;
  return commands;
}

bool InThisBuild(const wchar_t* name) {
  return CString(name) != _T("KvTestSHE") || CKvDrawCommandManager::kWithTestEntries;
}

// The view, layer and display rows, whose cases run them in a control.
bool IsViewRow(const CString& name) {
  static const wchar_t* const kViewRows[] = {L"P",
                                             L"Zoom",
                                             L"IntelliSel",
                                             L"U",
                                             L"Redo",
                                             L"Re",
                                             L"ZoomP",
                                             L"PLOT",
                                             L"ZoomE",
                                             L"DViewTW45",
                                             L"_SelOffLayer",
                                             L"_OpenAllLayer",
                                             L"_ViewColor",
                                             L"_DrawModle",
                                             L"_ShowLineWeight",
                                             L"KvFullScreen",
                                             L"Kv_ToolbarOption"};
  for (const wchar_t* row : kViewRows)
    if (name == row) return true;
  return false;
}

// Counts the commands that start, by their name in any case.
class StartedCommands : public QyEditorReactor {
 public:
  StartedCommands() { Kv::qyedEditor()->addReactor(this); }
  ~StartedCommands() override { Kv::qyedEditor()->removeReactor(this); }
  StartedCommands(const StartedCommands&) = delete;
  StartedCommands& operator=(const StartedCommands&) = delete;
  void commandWillStart(const TCHAR* command) override { started.emplace_back(command); }
  int Count(const wchar_t* name) const {
    int count = 0;
    for (const CString& command : started) count += command.CompareNoCase(name) == 0 ? 1 : 0;
    return count;
  }
  std::vector<CString> started;
};

using ControlCommands = CommandsTest;

struct ClipboardRow {
  const wchar_t* name;
  void (*callback)();
};
const ClipboardRow kClipboardRows[] = {
    {L"Kv_CopyClip", &KvClipboard::CopyClipCommand},
    {L"Kv_CopyBaseClip", &KvClipboard::CopyBaseClipCommand},
    {L"Kv_PasteClip", &KvClipboard::PasteClipCommand},
    {L"Pasteori", &KvClipboard::PasteInPlaceCommand},
    {L"Kv_CutClip", &KvClipboard::CutClipCommand},
};

bool IsClipboardRow(const CString& name) {
  for (const ClipboardRow& row : kClipboardRows)
    if (name == row.name) return true;
  return false;
}

// The clipboard rows run the clipboard's operations (their cases are the clipboard's own).
TEST_F(ControlCommands, TheClipboardRowsRunTheClipboardsOperations) {
  for (const ClipboardRow& row : kClipboardRows) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(row.name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->functionAddr(), row.callback);
  }
}

TEST_F(ControlCommands, TheSystemsInitialisationRegistersEveryRowOnceWithItsFlags) {
  std::map<CString, const QyEdCommand*> before = GroupCommands();
  size_t rows = 0;
  for (const Expected& row : kTable) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    if (!InThisBuild(row.name)) {
      EXPECT_EQ(before.count(Upper(row.name)), 0u);
      continue;
    }
    ++rows;
    ASSERT_EQ(before.count(Upper(row.name)), 1u);
    const QyEdCommand* command = before[Upper(row.name)];
    EXPECT_EQ(command->commandFlags(), row.flags);
    EXPECT_STREQ(command->localName(), row.name);
    EXPECT_NE(command->functionAddr(), nullptr);
  }
  // The drawing commands share the group.
  EXPECT_EQ(before.size(), rows + CDrawCommand::Table(CDrawCommand::kWithTestEntries).size());
  // A second initialisation replaces each row in place: the same records, no new ones.
  Kv::SystemEventManager().FireSystemInitedEvent();
  EXPECT_EQ(GroupCommands(), before);
}

TEST_F(ControlCommands, EveryRowIsFoundAndRunInAnyCase) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  for (const Expected& row : kTable) {
    // The rows whose work is already here have cases of their own.
    const CString name(row.name);
    if (!InThisBuild(row.name) || name == _T("KvLayerManager") || name == _T("WindowZoom") ||
        name == _T("ZoomR") || name == _T("KvLayoutTablSelChange") ||
        name == _T("MagnifyingGlass") || name == _T("DsViewer") || name == _T("SaveDwg") ||
        name == _T("SaveAsDwg") || name == _T("Kv_SaveAsKvg") || name == _T("ExportDwf") ||
        name == _T("ExportPdf") || name == _T("_ExportJpg") || name == _T("GridEdit") ||
        name == _T("GridEditEx") || name == _T("Kv_DeleteHotKey") || name == _T("OpenDwg") ||
        name == _T("Kv_OpenKvg") || name == _T("FastOpenDwg") || name == _T("ImportDwf") ||
        name == _T("_OpenWebDwg") || name == _T("Kv_About") || name == _T("KvBug") ||
        name == _T("KvLog") || name == _T("KvTestSHE") || IsViewRow(name) || IsClipboardRow(name))
      continue;
    SCOPED_TRACE(CStringA(row.name).GetString());
    CString lower(row.name), upper(row.name);
    lower.MakeLower();
    upper.MakeUpper();
    const QyEdCommand* command = stack->lookupGlobalCmd(row.name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(stack->lookupGlobalCmd(lower), command);
    EXPECT_EQ(stack->lookupGlobalCmd(upper), command);
    // Typed in lower case, the row's own handler answers: its work is still to come.
    EXPECT_NE(Type(lower.GetString()).Find(CString(row.name) + _T(" *取消*")), -1);
  }
}

// "GridEdit" drags the grips the document's grip handler picked; "Kv_DeleteHotKey" erases the
// pre-selection.
TEST_F(ControlCommands, TheGridEditAndDeleteRowsRunTheirWork) {
  const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(L"GridEdit");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->functionAddr(), &IntelliGridEdit::GridEditCommand);
  command = Kv::qyedRegCmds()->lookupGlobalCmd(L"Kv_DeleteHotKey");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->functionAddr(), &KvDrawCommandHandlers::KvDeleteHotKey);
}

// "GridEditEx" drags the handle of the extended grip frame that the document's handler picked.
TEST_F(ControlCommands, TheGridEditExRowDragsThePickedHandle) {
  const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(L"GridEditEx");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->functionAddr(), &IntelliKvExGrip::GridEditExCommand);
}

// "WindowZoom" runs the zoom window tool itself (its cases are the zoom window's own).
TEST_F(ControlCommands, TheWindowZoomRowRunsTheZoomWindowTool) {
  const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(L"WindowZoom");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->functionAddr(), &KvDrawCommands::WindowZoom);
  // So does "ZoomR" with the drag zoom.
  command = Kv::qyedRegCmds()->lookupGlobalCmd(L"ZoomR");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->functionAddr(), &KvDrawCommands::ZoomR);
}

// "MagnifyingGlass" and "DsViewer" open their view aids (their cases are the view aids' own).
TEST_F(ControlCommands, TheViewAidRowsRunTheirViewAids) {
  const QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack->lookupGlobalCmd(L"MagnifyingGlass"), nullptr);
  ASSERT_NE(stack->lookupGlobalCmd(L"DsViewer"), nullptr);
  EXPECT_EQ(stack->lookupGlobalCmd(L"MagnifyingGlass")->functionAddr(),
            &KvDrawCommands::MagnifyingGlass);
  EXPECT_EQ(stack->lookupGlobalCmd(L"DsViewer")->functionAddr(), &KvDrawCommands::DsViewer);
}

TEST_F(ControlCommands, UndoAndRegenerateRepeatOnAnEmptyEnterWithoutAnUndoBoundary) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* name;
    std::vector<CString> boundaries;
  };
  // ZoomE, an ordinary row, shows that a boundary would be seen.
  const Case cases[] = {
      {L"u", L"U", {}}, {L"re", L"Re", {}}, {L"zoome", L"ZoomE", {L"zoome", L"ZOOME"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    undo->Clear();
    StartedCommands starts;
    Type(c.typed, 1);
    EXPECT_EQ(starts.Count(c.name), 2) << "typed once and repeated once";
    EXPECT_EQ(UndoBoundaries(), c.boundaries);
    EXPECT_EQ(History().front(), CString(c.typed));
  }
}

TEST_F(ControlCommands, TheRowsKeptFromRepeatingNeverRepeatNorEnterTheHistory) {
  // "GridEdit" and "GridEditEx" drag grips and "Kv_DeleteHotKey" erases the pre-selection:
  // they have their cases with the grips and the control's Delete key. "IntelliSel" waits for
  // the rectangle's corner, which takes the Enter: its case is the selection's. The clipboard
  // rows end at once when nothing is selected or copied.
  const wchar_t* const kept[] = {L"Kv_CopyClip", L"Kv_CopyBaseClip", L"Kv_PasteClip", L"Pasteori",
                                 L"Kv_CutClip"};
  for (const wchar_t* name : kept) {
    SCOPED_TRACE(CStringA(name).GetString());
    // An ordinary row first: the empty Enter after the kept one repeats that one.
    Type(L"ZoomE");
    StartedCommands starts;
    Type(name, 1);
    EXPECT_EQ(starts.Count(name), 1);
    EXPECT_EQ(starts.Count(L"ZoomE"), 1);
    for (const CString& entry : History()) EXPECT_NE(entry.CompareNoCase(name), 0);
  }
}

TEST(ControlCommandTable, TheExceptionHandlersTestEntryIsInDebugBuildsOnly) {
  struct Case {
    bool withTestEntries;
    size_t rows;
  };
  for (const Case& c : {Case{false, 45}, Case{true, 46}}) {
    const std::vector<KvDrawCommandRow> table = CKvDrawCommandManager::Table(c.withTestEntries);
    std::vector<Expected> expected;
    for (const Expected& row : kTable)
      if (c.withTestEntries || CString(row.name) != _T("KvTestSHE")) expected.push_back(row);
    ASSERT_EQ(table.size(), c.rows);
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_STREQ(table[i].name, expected[i].name);
      EXPECT_EQ(table[i].flags, expected[i].flags);
    }
  }
#ifdef NDEBUG
  EXPECT_FALSE(CKvDrawCommandManager::kWithTestEntries);
#else
  EXPECT_TRUE(CKvDrawCommandManager::kWithTestEntries);
#endif
}

// Records what the layer manager was opened with.
class LayerManagerSpy : public KvLayerManagerDialog {
 public:
  int DoModal(QyDbDatabase* database, CWnd* parent) override {
    ++calls;
    seenDatabase = database;
    seenParent = parent;
    seenResources = AfxGetResourceHandle();
    return 1;
  }
  int calls = 0;
  QyDbDatabase* seenDatabase = nullptr;
  CWnd* seenParent = nullptr;
  HINSTANCE seenResources = nullptr;
};

TEST_F(ControlCommands, TheLayerManagerOpensOverTheWorkingDatabaseInTheControlWindow) {
  LayerManagerSpy spy;
  KvScopedService<KvLayerManagerDialog> installedSpy(&spy);
  const HINSTANCE before = AfxGetResourceHandle();
  const CString output = Type(L"kvlayermanager");
  EXPECT_EQ(output.Find(_T("*取消*")), -1) << CStringA(output).GetString();
  ASSERT_EQ(spy.calls, 1);
  EXPECT_EQ(spy.seenDatabase, doc->DataBase());
  EXPECT_EQ(spy.seenParent, &host);
  const HINSTANCE library =
      WinModuleFromAddress(reinterpret_cast<const void*>(&CKvDrawCommandManager::Table));
  EXPECT_EQ(spy.seenResources, library);
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
