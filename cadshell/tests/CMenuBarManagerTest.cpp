// The program's menus read from its four menu files: what each file gives, the ids items get,
// the records the frame runs them by, their pictures from resource tables, and the states and
// runs of the items in a drawing.
#include "cadshell/CMenuBarManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvMenuIdCounter.h"
#include "cadshell/KvMenuIds.h"
#include "cadshell/KvMenuResourceModules.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/analysis/KvStrListFile.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "platform/testing/FreshProcess.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"

namespace {

using bartest::Utf8;
using bartest::Wide;

int g_runs = 0;
void CountRun() { ++g_runs; }

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// The menu as text: items "caption#id", separators "-", pop-ups "caption{...}".
std::string Shown(const CMenu& menu) {
  std::string text;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (i > 0) text += ",";
    if (menu.IsSeparator(i)) {
      text += "-";
    } else if (const CMenu* sub = menu.GetSubMenu(i)) {
      text += Utf8(menu.GetMenuString(i)) + "{" + Shown(*sub) + "}";
    } else {
      text += Utf8(menu.GetMenuString(i)) + "#" + std::to_string(menu.GetMenuItemID(i));
    }
  }
  return text;
}

// A command state request that records what the manager said.
class RecordedState : public CCmdUI {
 public:
  explicit RecordedState(UINT id) : CCmdUI(id) {}
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int) override {}
  void SetText(LPCTSTR) override {}
  int enabled = -1;
};

// A window below the frame that counts the frame's idle refreshes.
class RefreshCounter : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_IDLEUPDATECMDUI) ++refreshes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int refreshes = 0;
};

constexpr const char* kBrowse =
    "\"KvDrawMenuBarFile\",\"\",\"\",\"top\",\"浏览\",\"Y\"\n"
    "\"顶层\",\"MENUTEST_ONE\"\n"
    "\"POPMENUS\",\"文件\"\n"
    "\"打开\",\"MENUTEST_ONE\",\"\",\"\",\"打开图纸\"\n"
    "\"未注册\",\"MENUTEST_NOSUCH\"\n"
    "\"SEPARATOR\"\n"
    "\"POPMENUS\",\"最近\"\n"
    "\"保存\",\"menutest_two\",\"\",\"\",\"\",\"\",\"ID_FILE_SAVE\"\n"
    "\"POPMENUE\"\n"
    "\"无动作\",\"MENUTEST_TWO\",\"\",\"\",\"\",\"5\"\n"
    "\"POPMENUE\"\n";
constexpr const char* kEdit =
    "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"编辑\"\n"
    "\"POPMENUS\",\"编辑\"\n"
    "\"另存\",\"MENUTEST_ONE\",\"\",\"\",\"\",\"\",\"ID_FILE_SAVE\"\n"
    "\"撤销\",\"MENUTEST_ONE\",\"\",\"\",\"\",\"\",\"ID_UNDO_BUTTOM\"\n"
    "\"属性\",\"Kv_Properties\"\n"
    "\"POPMENUE\"\n";
constexpr const char* kNoDocument =
    "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"无图纸\"\n"
    "\"POPMENUS\",\"开始\"\n\"新建\",\"MENUTEST_ONE\"\n\"POPMENUE\"\n";
constexpr const char* kPane =
    "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"云\"\n"
    "\"POPMENUS\",\"云\"\n\"登录\",\"MENUTEST_TWO\"\n\"POPMENUE\"\n";

class MenuFiles : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    m_files = std::make_unique<kvtest::TempFolder>("kvshellmenu");
    m_resources = std::make_unique<bartest::ResourceFolderScope>(m_files->MakeFolder("res"));
    QyEdCommandStack* stack = Kv::qyedRegCmds();
    stack->addCommand(L"MENUTEST", L"MENUTEST_ONE", L"MENUTEST_ONE", 0, &CountRun);
    stack->addCommand(L"MENUTEST", L"MENUTEST_TWO", L"MENUTEST_TWO", 0, &CountRun);
    // The properties item counts only as a registered command; one the system has stays.
    if (!stack->lookupGlobalCmd(L"Kv_Properties"))
      stack->addCommand(L"MENUTEST", L"Kv_Properties", L"Kv_Properties", 0, &CountRun);
    ASSERT_TRUE(m_frame.InitCommandBars());
    m_manager.SetMenuFolder(Wide(m_files->Path()));
    g_runs = 0;
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(L"MENUTEST");
    m_resources.reset();
    m_files.reset();
    ControlTest::TearDown();
  }

  void Write(const std::string& name, const std::string& utf8) {
    bartest::WriteGbk(*m_files, name, utf8);
  }
  void WriteAll(const char* browse = kBrowse, const char* edit = kEdit,
                const char* noDocument = kNoDocument, const char* pane = kPane) {
    Write("kvcadc_cloud.mnu", browse);
    Write("kvcadc_cloud_edit.mnu", edit);
    Write("kvcad_cloud.mnu", noDocument);
    Write("kvcloud.mnu", pane);
  }

  std::unique_ptr<kvtest::TempFolder> m_files;
  std::unique_ptr<bartest::ResourceFolderScope> m_resources;
  CXTPMDIFrameWnd m_frame;
  CMenuBarManager m_manager;
};

// The four files give four menus and the bar; items get consecutive ids from the process-wide
// counter, unregistered commands and rows at the top level none, fixed names their id; the
// title is that of the last drawing file read.
TEST_F(MenuFiles, FourFilesGiveTheMenusAndTheBar) {
  WriteAll();
  const UINT first = KvMenuIdCounter::Instance().Current();
  const auto id = [first](UINT n) { return std::to_string(first + n); };
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  ASSERT_NE(m_manager.GetMenuBar(), nullptr);
  EXPECT_EQ(m_frame.GetCommandBars()->GetMenuBar(), m_manager.GetMenuBar());
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "无图纸");
  EXPECT_EQ(Shown(*m_manager.GetBrowseMenu()),
            "文件{打开#" + id(0) + ",-,最近{保存#57603},无动作#" + id(2) + "}");
  // The property window is off: its item is left out.
  ASSERT_FALSE(KvDraw::IsEnablePropertyEditWindow());
  EXPECT_EQ(Shown(*m_manager.GetEditMenu()), "编辑{另存#57603,撤销#16125}");
  EXPECT_EQ(Shown(*m_manager.GetNoDocumentMenu()), "开始{新建#" + id(5) + "}");
  EXPECT_EQ(Shown(*m_manager.GetBrowserPaneMenu()), "云{登录#" + id(6) + "}");
  EXPECT_EQ(KvMenuIdCounter::Instance().Current(), first + 7);

  const KvMenuBarItem* open = m_manager.FindItem(first);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(Utf8(open->caption), "打开");
  EXPECT_EQ(Utf8(open->tip), "打开图纸");
  EXPECT_EQ(Utf8(open->command), "MENUTEST_ONE");
  EXPECT_EQ(open->number, -1);
  EXPECT_EQ(open->imageIndex, -1);
  EXPECT_EQ(m_manager.FindItem(first + 2)->number, 5);
  // Both files name the save id: the first file's item keeps it.
  EXPECT_EQ(Utf8(m_manager.FindItem(57603)->caption), "保存");
  EXPECT_EQ(m_manager.FindItem(first + 1), nullptr);
  EXPECT_EQ(m_manager.FindItem(first + 7), nullptr);
}

// Files that give no bar, and a browser-pane file that gives no menu while the bar still comes.
TEST_F(MenuFiles, FilesThatGiveNoMenu) {
  const std::string noPopup =
      "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"空\"\n\"新建\",\"MENUTEST_ONE\"\n";
  const std::string wrongMagic =
      "\"KvDrawToolBarFile\",\"\",\"\",\"\",\"错\"\n\"POPMENUS\",\"文件\"\n\"POPMENUE\"\n";
  const struct {
    const char* what;
    const char* file;
    std::string text;  // empty: the file is missing
    bool bar;
  } cases[] = {
      {"browse file missing", "kvcadc_cloud.mnu", "", false},
      {"edit file missing", "kvcadc_cloud_edit.mnu", "", false},
      {"no-document file missing", "kvcad_cloud.mnu", "", false},
      {"pane file missing", "kvcloud.mnu", "", false},
      {"browse file without pop-up", "kvcadc_cloud.mnu", noPopup, false},
      {"edit file of another kind", "kvcadc_cloud_edit.mnu", wrongMagic, false},
      {"pane file without pop-up", "kvcloud.mnu", noPopup, true},
      {"pane file of another kind", "kvcloud.mnu", wrongMagic, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll();
    if (c.text.empty())
      std::remove(m_files->File(c.file).c_str());
    else
      Write(c.file, c.text);
    CMenuBarManager manager;
    manager.SetMenuFolder(Wide(m_files->Path()));
    EXPECT_EQ(manager.LoadMenus(&m_frame), c.bar);
    EXPECT_EQ(manager.GetMenuBar() != nullptr, c.bar);
    EXPECT_EQ(manager.GetBrowserPaneMenu(), nullptr);
    if (c.bar) {
      // The drawing menus' items still run their commands.
      ASSERT_NE(manager.FindItem(57603), nullptr);
      EXPECT_EQ(Utf8(manager.FindItem(57603)->command), "menutest_two");
    }
    m_frame.GetCommandBars()->Remove(m_frame.GetCommandBars()->GetMenuBar());
  }
}

// A bar title no file gives is the main menu's; a second load drops the first bar and menus.
TEST_F(MenuFiles, AnEmptyTitleAndASecondLoad) {
  const std::string untitled = "\"KvDrawMenuBarFile\"\n\"POPMENUS\",\"开始\"\n\"POPMENUE\"\n";
  WriteAll(kBrowse, kEdit, untitled.c_str());
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "主菜单");
  const UINT saveFirst = KvMenuIdCounter::Instance().Current();
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  EXPECT_EQ(m_frame.GetCommandBars()->GetMenuBar(), m_manager.GetMenuBar());
  // The counter goes on: the second load's items have new ids.
  EXPECT_EQ(m_manager.GetBrowseMenu()->GetSubMenu(0)->GetMenuItemID(0), saveFirst);
}

// Pop-ups nest, but not beyond the depth the reader and the kit's copy of a menu can take: a
// deeper pop-up is not built, its rows are passed over, and the rows after it are read again.
TEST_F(MenuFiles, PopupsTooDeepArePassedOver) {
  constexpr int kNesting = 40;
  std::string deep = "\"KvDrawMenuBarFile\"\n\"POPMENUS\",\"深\"\n";
  for (int i = 1; i < kNesting; ++i) deep += "\"POPMENUS\",\"层\"\n";
  deep += "\"最深\",\"MENUTEST_ONE\"\n";
  for (int i = 1; i < kNesting; ++i) deep += "\"POPMENUE\"\n";
  deep += "\"之后\",\"MENUTEST_ONE\"\n\"POPMENUE\"\n";
  WriteAll(deep.c_str());
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  const CMenu* menu = m_manager.GetBrowseMenu()->GetSubMenu(0);
  int depth = 1;
  while (const CMenu* sub = menu->GetSubMenu(0)) {
    menu = sub;
    ++depth;
  }
  EXPECT_EQ(depth, 32);
  EXPECT_EQ(menu->GetMenuItemCount(), 0);
  const CMenu* top = m_manager.GetBrowseMenu()->GetSubMenu(0);
  ASSERT_EQ(top->GetMenuItemCount(), 2);
  EXPECT_EQ(Utf8(top->GetMenuString(1)), "之后");
}

// Module names get the family's words before their last dot, all upper-cased.
TEST(MenuModuleNames, AreCompletedAndUpperCased) {
  const struct {
    const wchar_t* name;
    const char* completed;
  } cases[] = {
      {L"icons.dll", "ICONS52(2017)X64.DLL"},
      {L"icons", "ICONS52(2017)X64."},
      {L"a.b.Res", "A.B52(2017)X64.RES"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(KvMenuResourceModules::CompletedName(c.name)), c.completed);
}

// Pictures come from resource tables of the resource folder, read as data: the file's module
// under its completed name, an item's own module, with the file's mask colour made
// transparent; a module that is not there, or a name that leaves the folder, gives none.
TEST_F(MenuFiles, PicturesComeFromResourceTables) {
  const std::string res = m_files->File("res");
  bartest::WriteBmp(*m_files, "res/red.bmp", 16, 16, 0x00FF0000);
  bartest::WriteBmp(*m_files, "res/green.bmp", 16, 16, 0x0000FF00);
  m_files->Write("res/ICONS52(2017)x64.DLL",
                 "\"KvDrawResourceModule\"\n(7, \"red.bmp\")\n(\"PEN\", \"green.bmp\")\n");
  m_files->Write("res/items52(2017)x64.dll", "\"KvDrawResourceModule\"\n(7, \"green.bmp\")\n");
  // A table outside the resource folder that a name with ".." would reach.
  bartest::WriteBmp(*m_files, "green.bmp", 16, 16, 0x0000FF00);
  m_files->Write("OUT52(2017)x64.DLL", "\"KvDrawResourceModule\"\n(7, \"green.bmp\")\n");
  const std::string browse =
      "\"KvDrawMenuBarFile\",\"icons.dll\",\"255,0,0\",\"\",\"图\"\n"
      "\"POPMENUS\",\"图\"\n"
      "\"红\",\"MENUTEST_ONE\",\"7\"\n"
      "\"笔\",\"MENUTEST_ONE\",\"PEN\"\n"
      "\"项\",\"MENUTEST_ONE\",\"7\",\"items.dll\"\n"
      "\"缺\",\"MENUTEST_ONE\",\"7\",\"missing.dll\"\n"
      "\"无\",\"MENUTEST_ONE\",\"99\"\n"
      "\"POPMENUE\"\n";
  const std::string outside =
      "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"外\"\n"
      "\"POPMENUS\",\"外\"\n\"外\",\"MENUTEST_ONE\",\"7\",\"../out.dll\"\n"
      "\"无模块\",\"MENUTEST_ONE\",\"7\"\n\"POPMENUE\"\n";
  WriteAll(browse.c_str(), outside.c_str());
  const UINT first = KvMenuIdCounter::Instance().Current();
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  const struct {
    const char* what;
    UINT id;
    bool picture;
    uint32_t pixel;  // the first pixel, 0xAARRGGBB
  } cases[] = {
      {"file module by number, masked", first, true, 0x00FF0000u & 0x00FFFFFFu},
      {"file module by name", first + 1, true, 0xFF00FF00u},
      {"item module", first + 2, true, 0xFF00FF00u},
      {"missing item module: the file's", first + 3, true, 0x00FF0000u},
      {"no such picture", first + 4, false, 0},
      {"name outside the folder", first + 5, false, 0},
      {"no module at all", first + 6, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KvMenuBarItem* item = m_manager.FindItem(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->imageIndex >= 0, c.picture);
    EXPECT_EQ(XTPImageManager()->HasIcon(c.id), c.picture);
    if (!c.picture || item->imageIndex < 0) continue;
    HICON icon = m_manager.Images().ExtractIcon(item->imageIndex);
    const UiImage* image = UiIconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 16);
    const uint32_t pixel = image->At(0, 0);
    // A masked pixel is transparent, whatever colour it keeps.
    if ((c.pixel >> 24) == 0)
      EXPECT_EQ(pixel >> 24, 0u);
    else
      EXPECT_EQ(pixel, c.pixel);
    DestroyIcon(icon);
  }
}

// In a drawing the undo and redo items follow the drawing, other items their record; without
// the bar or for an id of no item the manager has no say.
TEST_F(MenuFiles, ItemStatesInADrawing) {
  WriteAll();
  const UINT first = KvMenuIdCounter::Instance().Current();
  RecordedState before(first);
  EXPECT_FALSE(m_manager.UpdateCommandUI(&before));
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);
  ASSERT_FALSE(KvDraw::HasUndo(control));
  const struct {
    const char* what;
    UINT id;
    bool handled;
    int enabled;
  } cases[] = {
      {"undo with nothing to undo", KvMenuIds::kUndo, true, 0},
      {"a plain item", first, true, 1},
      {"an item that does nothing", first + 2, true, 1},
      {"an id of no item", first + 1, false, -1},
      {"redo: no item names it", KvMenuIds::kRedo, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedState state(c.id);
    EXPECT_EQ(m_manager.UpdateCommandUI(&state), c.handled);
    EXPECT_EQ(state.enabled, c.enabled);
  }
}

// A chosen item refreshes the frame's windows and runs its command in the current drawing; an
// item with a number is shown but runs nothing.
TEST_F(MenuFiles, RunningAnItem) {
  WriteAll();
  const UINT first = KvMenuIdCounter::Instance().Current();
  EXPECT_FALSE(m_manager.RunItem(first));
  ASSERT_TRUE(m_frame.CreateEx(0, _T("KvShellFrame"), nullptr, 0, RECT{0, 0, 800, 600},
                               static_cast<CWnd*>(nullptr), 0));
  RefreshCounter child;
  ASSERT_TRUE(child.CreateEx(0, _T("KvChild"), nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &m_frame, 1));
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);

  EXPECT_TRUE(m_manager.RunItem(first + 2));
  Pump();
  EXPECT_EQ(g_runs, 0);
  EXPECT_EQ(child.refreshes, 1);
  EXPECT_TRUE(m_manager.RunItem(first));
  Pump();
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(child.refreshes, 2);
  EXPECT_FALSE(m_manager.RunItem(first + 1));
  KvDraw::StopAllCommand();
  child.DestroyWindow();
  m_frame.DestroyWindow();
}

// Once every dynamic id is given out, further items are left out with one debug line, so that
// no item shares an id with an earlier one and none runs another item's command.
TEST_F(MenuFiles, ItemsPastTheLastIdAreLeftOut) {
  KV_IN_FRESH_PROCESS();
  ASSERT_EQ(KvMenuIdCounter::Instance().Current(), KvMenuIds::kFirstDynamic);
  std::string many = "\"KvDrawMenuBarFile\"\n\"POPMENUS\",\"多\"\n";
  for (int i = 0; i < 4002; ++i) many += "\"项" + std::to_string(i) + "\",\"MENUTEST_ONE\"\n";
  many += "\"POPMENUE\"\n";
  WriteAll(many.c_str());
  WinDebugCapture debug;
  ASSERT_TRUE(m_manager.LoadMenus(&m_frame));
  EXPECT_TRUE(KvMenuIdCounter::Instance().Spent());
  const CMenu* items = m_manager.GetBrowseMenu()->GetSubMenu(0);
  ASSERT_EQ(items->GetMenuItemCount(), 4000);
  std::set<UINT> ids;
  for (int i = 0; i < items->GetMenuItemCount(); ++i) ids.insert(items->GetMenuItemID(i));
  EXPECT_EQ(ids.size(), 4000u);
  EXPECT_EQ(*ids.begin(), KvMenuIds::kFirstDynamic);
  EXPECT_EQ(*ids.rbegin(), KvMenuIds::kDynamicEnd - 1);
  EXPECT_EQ(Utf8(m_manager.FindItem(20974)->caption), "项3950");
  // The other files' items came after the last id: their pop-ups stay empty but for fixed ones.
  EXPECT_EQ(Shown(*m_manager.GetNoDocumentMenu()), "开始{}");
  int lines = 0;
  for (const std::string& line : debug.Lines())
    if (line.find("6个菜单项没有加入菜单") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << debug.Text();
}

// The project's files, where the program reads them: with the control's and the program's
// commands registered every item row names a known command, so that no item drops out of a
// menu unseen, and the four files give the bar.
TEST_F(MenuFiles, TheProjectsFilesNameKnownCommands) {
  KvCADCommands::Register();
  const CString folder = KvDraw::GetOcxAppPath();
  const struct {
    const wchar_t* file;
    int kindColumn;  // context menus: a row with a kind needs no command
  } files[] = {
      {L"kvcadc_cloud.mnu", -1},    {L"kvcadc_cloud_edit.mnu", -1}, {L"kvcad_cloud.mnu", -1},
      {L"kvcloud.mnu", -1},         {L"kvpopmenu.mnu", 6},          {L"kvpopmenuent.mnu", 6},
      {L"kvpopmenucommand.mnu", 6},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(Utf8(f.file));
    KvStrListFile rows;
    ASSERT_EQ(rows.Open(folder + L"\\" + f.file), 1);
    KvStrList header;
    ASSERT_EQ(rows.GetRowAt(0, header), 1);
    EXPECT_EQ(Utf8(header.GetStrAt(0)), "KvDrawMenuBarFile");
    int items = 0;
    for (int i = 1; i < rows.GetRowCount(); ++i) {
      KvStrList row;
      rows.GetRowAt(i, row);
      const CString first = row.GetStrAt(0);
      if (first == L"POPMENUS" || first == L"POPMENUE" || first == L"SEPARATOR") continue;
      if (f.kindColumn >= 0 && !row.GetStrAt(f.kindColumn).IsEmpty()) continue;
      ++items;
      const CString command = row.GetStrAt(1);
      EXPECT_NE(Kv::qyedRegCmds()->lookupGlobalCmd(command.GetString()), nullptr)
          << Utf8(first) << ": " << Utf8(command);
    }
    EXPECT_GT(items, 0);
  }
  CMenuBarManager shipped;
  ASSERT_TRUE(shipped.LoadMenus(&m_frame));
  EXPECT_EQ(Utf8(shipped.GetMenuBar()->GetTitle()), "主菜单");
  for (const CMenu* menu : {shipped.GetNoDocumentMenu(), shipped.GetBrowseMenu(),
                            shipped.GetEditMenu(), shipped.GetBrowserPaneMenu()}) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Utf8(menu->GetMenuString(0)), "文件");
  }
  EXPECT_EQ(Utf8(shipped.FindItem(KvMenuIds::kUndo)->command), "U");
  EXPECT_EQ(Utf8(shipped.FindItem(57603)->command), "Qy_SaveFile");
  Kv::qyedRegCmds()->removeGroup(KvCADCommands::kSystemGroup);
  Kv::qyedRegCmds()->removeGroup(KvCADCommands::kCloudGroup);
}

}  // namespace
