// The menu bar read from a menu file: nested sub-menus, ids from the menu-bar range, icons in the
// kit's image manager, the files it reads (default, browser mode, addresses from listed hosts
// only), reloading, hiding and enabling items by caption.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CMyKvMenuBar.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPPopupBar.h"

using bartest::Utf8;
using bartest::Wide;

namespace {

// The controls of a bar as text: "caption#id" for buttons, "caption[...]" for pop-ups.
std::string Describe(const CXTPControls* controls) {
  // Works by recursion: a pop-up's own controls are described inside its brackets, so the nesting
  // of the brackets is the nesting of the menus and a menu without items reads as "[]". A
  // separator is no control of its own here; it shows as "| " before the control that begins the
  // group.
  std::string text;
  for (int i = 0; i < controls->GetCount(); ++i) {
    const CXTPControl* control = controls->GetAt(i);
    if (!text.empty()) text += " ";
    if (control->GetBeginGroup()) text += "| ";
    text += Utf8(control->GetCaption());
    if (control->GetType() == xtpControlPopup)
      text +=
          "[" +
          Describe(static_cast<const CXTPControlPopup*>(control)->GetCommandBar()->GetControls()) +
          "]";
    else
      text += "#" + std::to_string(control->GetID());
  }
  return text;
}

// Each test gets its own folder, command bars and manager, but the id counter and the image
// manager are shared by the whole process. The constructor and destructor therefore reset them, so
// that the ids a test expects do not depend on the tests run before it.
class MenuBarTest : public testing::Test {
 protected:
  MenuBarTest() : m_scope(m_folder.Path()) {
    KvBarIdCounter::MenuBar().Reset();
    // Stands in for the table of registered commands: _Open, _Line and _Redo exist in any letter
    // case, and _Unknown in the menus below does not.
    m_manager.SetRowRules(std::make_unique<KvBarRowRules>(
        [](const CString& command) {
          return command.CompareNoCase(L"_Open") == 0 || command.CompareNoCase(L"_Line") == 0 ||
                 command.CompareNoCase(L"_Redo") == 0;
        },
        false, false));
    bartest::WriteBmp(m_folder, "p.bmp", 16, 16, 0x00FF0000);
    // Ties picture number 1 to p.bmp. A row with 1 in its third field gets that picture, and a row
    // without a number gets none.
    m_folder.Write("RES52(2017)x64.DLL", "\"KvDrawResourceModule\"\n(1, \"p.bmp\")\n");
  }
  ~MenuBarTest() override {
    // Clear takes the icons of the items' ids out of the shared image manager; left there, a
    // picture under 7024 would make a later test's HasIcon checks fail.
    m_manager.Clear();
    KvBarIdCounter::MenuBar().Reset();
  }
  void Write(const std::string& name, const std::string& rows) {
    bartest::WriteGbk(m_folder, name, rows);
  }
  std::string Shown() {
    return m_manager.GetMenuBar() ? Describe(m_manager.GetMenuBar()->GetControls()) : "<none>";
  }

  // Must stay declared before m_scope. Members are built in order of declaration, and m_scope is
  // given this folder's path.
  kvtest::TempFolder m_folder{"menubar"};
  bartest::ResourceFolderScope m_scope;
  CXTPCommandBars m_bars;
  CKvMenuBarManager m_manager;
};

// The header's fifth field is the title. POPMENUS opens a menu and POPMENUE closes the innermost
// open one. In an item row the fifth field is the tip, the seventh can name a fixed id, and "y" in
// the eighth keeps a row whose command is unknown. The left-out menu holds a menu of its own, so
// skipping it has to pair starts with ends; stopping at the first end would misplace what follows.
const char kMenu[] =
    "\"KvDrawMenuBarFile\",\"res.dll\",\"0,0,255\",\"\",\"Main Menu\"\n"
    "\"前置\",\"_Open\"\n"
    "\"POPMENUS\",\"文件\"\n"
    "\"打开\",\"_Open\",1\n"
    "\"SEPARATOR\"\n"
    "\"POPMENUS\",\"最近\"\n"
    "\"POPMENUS\",\"更多\"\n"
    "\"直线\",\"_Line\"\n"
    "\"POPMENUE\"\n"
    "\"未注册\",\"_Unknown\"\n"
    "\"仍显示\",\"_Unknown\",\"\",\"\",\"\",\"\",\"\",\"y\"\n"
    "\"POPMENUE\"\n"
    "\"重做\",\"_Redo\",\"\",\"\",\"\",\"\",\"ID_REDO_BUTTOM\"\n"
    "\"保存\",\"_Open\"\n"
    "\"POPMENUE\"\n"
    "\"POPMENUS\",\"隐藏\",\"_Unknown\"\n"
    "\"其中\",\"_Open\"\n"
    "\"POPMENUS\",\"嵌套\"\n"
    "\"深处\",\"_Open\"\n"
    "\"POPMENUE\"\n"
    "\"POPMENUE\"\n"
    "\"POPMENUS\",\"绘图\",\"_Line\"\n"
    "\"直线\",\"_Line\",\"\",\"\",\"画线\"\n"
    "\"POPMENUE\"\n";

TEST_F(MenuBarTest, NestedMenusGetIdsIconsAndTheirTitle) {
  Write("kvmenu.mnu", kMenu);
  // An empty name stands for the default file, which is kvmenu.mnu outside browser mode.
  m_manager.SetMenuFile(CString());
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  ASSERT_EQ(m_bars.GetMenuBar(), m_manager.GetMenuBar());
  EXPECT_TRUE(m_manager.GetMenuBar()->IsKindOf(RUNTIME_CLASS(CMyKvMenuBar)));
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "Main Menu");
  EXPECT_EQ(m_manager.GetMenuBar()->GetBarID(), 4131u);
  // Rows before the first menu are ignored; a menu whose command is not registered is left out
  // with its sub-menus; three levels nest; separators and sub-menus take no id; redo takes its
  // fixed id and the counter still moves on.
  EXPECT_EQ(Shown(),
            "文件[打开#7024 | 最近[更多[直线#7025] 仍显示#7026] 重做#6124] 绘图[直线#7028]");
  // The counter holds the next id to give, one past the 7028 of the last item.
  EXPECT_EQ(KvBarIdCounter::MenuBar().Current(), 7029);
  ASSERT_TRUE(m_manager.FindItem(7028));
  EXPECT_EQ(Utf8(m_manager.FindItem(7028)->tip), "画线");
  EXPECT_EQ(m_manager.FindItem(7024)->imageIndex, 0);
  // Icons are kept by command id, so 7024 has one through its picture number and 7025, whose row
  // names no picture, has none.
  EXPECT_TRUE(XTPImageManager()->HasIcon(7024));
  EXPECT_FALSE(XTPImageManager()->HasIcon(7025));
  EXPECT_FALSE(m_manager.FindItem(7027));
}

// Three different failures with one result: a right header with an item but no menu around it, a
// header of another kind of file over otherwise good rows, and no file at all. Each must give 0
// and leave neither a bar nor items behind.
TEST_F(MenuBarTest, FilesThatGiveNoMenuBuildNoBar) {
  Write("none.mnu", "\"KvDrawMenuBarFile\"\n\"打开\",\"_Open\"\n");
  Write("wrong.mnu", "\"KvDrawToolBarFile\"\n\"POPMENUS\",\"文件\"\n\"打开\",\"_Open\"\n");
  for (const char* name : {"none.mnu", "wrong.mnu", "missing.mnu"}) {
    m_manager.SetMenuFile(Wide(name));
    EXPECT_EQ(m_manager.CreateMenuBar(&m_bars, true), 0) << name;
    EXPECT_EQ(m_manager.GetMenuBar(), nullptr) << name;
    EXPECT_TRUE(m_manager.Items().empty()) << name;
  }
  // With no bar built there is nothing to reload into.
  EXPECT_FALSE(m_manager.ReLoadMenu(L"none.mnu"));
}

TEST_F(MenuBarTest, TheFileReadDependsOnTheTextAndBrowserMode) {
  Write("kvmenu.mnu",
        "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"\"\n\"POPMENUS\",\"普通\"\n\"POPMENUE\"\n");
  // The menu is never closed; the end of the file closes it, and the bar still shows it as an
  // empty pop-up.
  Write("kvbrowner.mnu", "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"浏览\"\n\"POPMENUS\",\"看\"\n");
  bool browser = false;
  // The query captures the flag by reference, so setting it later changes the mode without another
  // call to the manager.
  m_manager.SetBrowserQuery([&browser] { return browser; });
  const std::string folder = m_folder.Path();
  // The path is only worked out here, so the files named need not exist: a relative name is put
  // below the resource folder and an absolute one is kept as it is.
  EXPECT_EQ(Utf8(m_manager.GetMenuFilePath(CString())), folder + "\\kvmenu.mnu");
  EXPECT_EQ(Utf8(m_manager.GetMenuFilePath(L"sub\\a.mnu")), folder + "\\sub\\a.mnu");
  EXPECT_EQ(Utf8(m_manager.GetMenuFilePath(L"/abs/a.mnu")), "/abs/a.mnu");
  m_manager.SetMenuFile(CString());
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, false), 0);
  // The header's title field is empty, so the built-in title is used.
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "主菜单");
  EXPECT_FALSE(m_manager.GetMenuBar()->IsVisible());
  browser = true;
  EXPECT_EQ(Utf8(m_manager.GetMenuFilePath(CString())), folder + "\\kvbrowner.mnu");
  // SetMenuFile is not called again. The stored empty name is resolved anew at each build, which
  // is how the changed mode picks the other file.
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "浏览");
  EXPECT_EQ(Shown(), "看[]");
  // The second build replaces the first bar instead of adding one beside it.
  EXPECT_EQ(m_bars.GetCount(), 1);
}

TEST_F(MenuBarTest, ReloadAndClearLeaveNoIconOfAnyIdTheyGave) {
  Write("kvmenu.mnu", kMenu);
  Write("small.mnu",
        "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"小\"\n\"POPMENUS\",\"一\"\n\"直线\",\"_Line\"\n");
  m_manager.SetMenuFile(CString());
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  ASSERT_TRUE(XTPImageManager()->HasIcon(7024));
  // The reload starts the ids again; the new 7024 has no picture and must not show the old one.
  ASSERT_TRUE(m_manager.ReLoadMenu(L"small.mnu"));
  EXPECT_EQ(Shown(), "一[直线#7024]");
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "小");
  EXPECT_FALSE(XTPImageManager()->HasIcon(7024));

  // Brings the picture back under 7024, so that the Clear below has an icon to remove.
  ASSERT_TRUE(m_manager.ReLoadMenu(L"kvmenu.mnu"));
  EXPECT_TRUE(XTPImageManager()->HasIcon(7024));
  // The redo id is every bar's: a tool bar's redo icon outlives the menu's items.
  UiImage redo;
  redo.width = redo.height = 16;
  redo.pixels.assign(256, 0xFF00FF00u);
  // Plays the part of a tool bar that has set its own icon under the shared redo id.
  XTPImageManager()->SetIcon(redo, KvBarIds::kRedo, CSize(16, 16));
  m_manager.Clear();
  EXPECT_FALSE(XTPImageManager()->HasIcon(7024));
  EXPECT_TRUE(XTPImageManager()->HasIcon(KvBarIds::kRedo));
  // Clear leaves this icon alone, so the test removes it by hand to keep it from later tests.
  XTPImageManager()->RemoveIcon(KvBarIds::kRedo);
  EXPECT_TRUE(m_manager.Items().empty());

  // A file that gives no menu leaves the bar empty.
  EXPECT_FALSE(m_manager.ReLoadMenu(L"missing.mnu"));
  EXPECT_EQ(Shown(), "");
  CKvMenuBarManager unbuilt;
  // The file is a good one; the reload fails because this manager has never built a bar.
  EXPECT_FALSE(unbuilt.ReLoadMenu(L"small.mnu"));
}

TEST_F(MenuBarTest, ItemsAreHiddenAndEnabledByCaption) {
  Write("kvmenu.mnu", kMenu);
  m_manager.SetMenuFile(CString());
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  CXTPControls* controls = m_manager.GetMenuBar()->GetControls();
  // The search goes down into sub-menus: one caption is two pop-ups deep and the other one deep.
  // The result tells whether a caption was found.
  EXPECT_TRUE(CKvMenuBarManager::HideMenuControls(controls, {L"更多", L"重做"}, true));
  const CXTPControls* file =
      static_cast<CXTPControlPopup*>(controls->GetAt(0))->GetCommandBar()->GetControls();
  // The separator takes no index of its own, so the sub-menu is at 1 and redo at 2.
  const CXTPControls* recent =
      static_cast<CXTPControlPopup*>(file->GetAt(1))->GetCommandBar()->GetControls();
  EXPECT_FALSE(recent->GetAt(0)->IsVisible());
  EXPECT_FALSE(file->GetAt(2)->IsVisible());
  EXPECT_TRUE(file->GetAt(0)->IsVisible());
  EXPECT_TRUE(CKvMenuBarManager::HideMenuControls(controls, {L"更多"}, false));
  EXPECT_TRUE(recent->GetAt(0)->IsVisible());
  EXPECT_FALSE(CKvMenuBarManager::HideMenuControls(controls, {}, true));
  EXPECT_FALSE(CKvMenuBarManager::HideMenuControls(controls, {L"无此项"}, true));

  // The first of two items of one caption, in id order.
  EXPECT_TRUE(m_manager.EnableItem(L"直线", false));
  EXPECT_EQ(m_manager.FindItem(7025)->enabled, 0);
  EXPECT_EQ(m_manager.FindItem(7028)->enabled, 1);
  EXPECT_FALSE(m_manager.EnableItem(L"无此项", false));
}

TEST_F(MenuBarTest, InRunStatusTwoTheBarNeitherDocksNorFloats) {
  Write("kvmenu.mnu", kMenu);
  // The run status is global, so the old value is kept to be put back.
  const Kv::RunStatus before = Kv::GetRunStatus();
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(2));
  m_manager.SetMenuFile(CString());
  const int built = m_manager.CreateMenuBar(&m_bars, true);
  // Restored before the ASSERT, which leaves the test at once when it fails and would otherwise
  // leave status 2 to later tests. The dock flags are read afterwards, so they must have been
  // settled while the bar was built.
  Kv::SetRunStatus(before);
  ASSERT_NE(built, 0);
  EXPECT_EQ(m_manager.GetMenuBar()->GetDockFlags(), 0u);
}

// Menus below the depth limit are dropped, yet their ends must still be paired with their starts.
// If the count slipped, the menu after them would land inside the first one instead of beside it
// at the top level.
TEST_F(MenuBarTest, DeepNestingIsCutWithoutLosingTheRowsAfterIt) {
  std::string rows = "\"KvDrawMenuBarFile\"\n";
  for (int i = 0; i < 5000; ++i) rows += "\"POPMENUS\",\"层\"\n";
  rows += "\"直线\",\"_Line\"\n";
  for (int i = 0; i < 5000; ++i) rows += "\"POPMENUE\"\n";
  rows += "\"POPMENUS\",\"后面\"\n\"打开\",\"_Open\"\n\"POPMENUE\"\n";
  Write("deep.mnu", rows);
  m_manager.SetMenuFile(L"deep.mnu");
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  const CXTPControls* controls = m_manager.GetMenuBar()->GetControls();
  ASSERT_EQ(controls->GetCount(), 2);
  EXPECT_EQ(Utf8(controls->GetAt(1)->GetCaption()), "后面");
  // The one item is that of the last menu; the line item lay below the cut and went with it.
  EXPECT_EQ(m_manager.Items().size(), 1u);
}

// A menu file from an address: taken only from a listed host, its "web:" pictures fetched below
// its folder; any other address is a failed fetch that reads the resource folder's fallback.
TEST_F(MenuBarTest, MenuFilesFromAddressesComeOnlyFromListedHosts) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string menu = bartest::IconvToUtf8(bartest::WriteGbk(
      m_folder, "web.mnu.src",
      "\"KvDrawMenuBarFile\",\"res.dll\",\"\",\"\",\"网络\"\n\"POPMENUS\",\"文件\"\n"
      "\"打开\",\"_Open\",1,\"web:icons/p.bmp\"\n\"POPMENUE\"\n"));
  ASSERT_FALSE(menu.empty());
  // The raw bytes of the file are served, not the converted text, which only proves that the rows
  // could be converted. The menu's address has a capital letter and the picture's has none,
  // because the web folder is kept in lower case while the menu itself is fetched as written.
  server.Serve("/Bars/menu.mnu", kvtest::ReadFile(m_folder / "web.mnu.src"));
  server.Serve("/bars/icons/p.bmp", kvtest::ReadFile(m_folder / "p.bmp"));
  Write("ErrowWebMenu.mnu",
        "\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"失败\"\n\"POPMENUS\",\"空\"\n\"POPMENUE\"\n");
  const CString address = Wide(server.Url("/Bars/menu.mnu"));

  m_manager.SetMenuFile(address);
  EXPECT_EQ(Utf8(m_manager.GetMenuFile()), "ErrowWebMenu.mnu");
  EXPECT_TRUE(m_manager.GetWebFolder().IsEmpty());
  // The host is checked before any connection is made: an address that is not listed causes no
  // request at all.
  EXPECT_EQ(server.Requests("/Bars/menu.mnu"), 0);
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "失败");

  // Hosts are separated by commas and compared without the port, since the server's port is not in
  // the list.
  KvDrawData::Get().barFileHosts = L"example.com,127.0.0.1";
  m_manager.SetMenuFile(address);
  // SetMenuFile does the fetching, before any bar is built, and the total of one confirms that the
  // refused call sent nothing.
  EXPECT_EQ(server.Requests("/Bars/menu.mnu"), 1);
  EXPECT_EQ(Utf8(m_manager.GetWebFolder()), server.Url("/bars"));
  ASSERT_NE(m_manager.CreateMenuBar(&m_bars, true), 0);
  EXPECT_EQ(Utf8(m_manager.GetMenuBar()->GetTitle()), "网络");
  // The header module of a file from the web is not looked for; the picture comes from the web.
  EXPECT_EQ(server.Requests("/bars/icons/p.bmp"), 1);
  ASSERT_FALSE(m_manager.Items().empty());
  EXPECT_EQ(m_manager.Items().begin()->second->imageIndex, 0);
}

}  // namespace
