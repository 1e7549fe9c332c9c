// The tool bar manager of a control: which definition files load and in which order, the bars,
// buttons and property boxes built from them, the command ids and icons of the buttons, and the
// operations on loaded bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvDrawToolBar.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/win/WinPath.h"

namespace {

// A header row of the title (empty: the file's name gives it) and dock side, floating or not.
std::string Header(const std::string& title, const std::string& side = "top",
                   const std::string& floating = "", const std::string& beside = "") {
  return "\"KvDrawToolBarFile\",\"\",\"\",\"" + side + "\",\"" + title + "\",\"" + floating +
         "\",\"" + beside + "\",0\n";
}
// A button row: caption, tip, command, no bitmap resource, the kind, the bitmap source.
std::string Button(const std::string& caption, const std::string& kind = "",
                   const std::string& source = "") {
  return "\"" + caption + "\",\"tip " + caption + "\",\"cmd_" + caption + "\",\"\",\"" + kind +
         "\",\"" + source + "\",\"\",\"\"\n";
}
constexpr const char* kSeparator = "\"SEPARATOR\"\n";

class ToolBars : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    resources = std::make_unique<kvtest::TempFolder>("kvbars");
    ASSERT_FALSE(resources->Path().empty());
    scope = std::make_unique<bartest::ResourceFolderScope>(resources->Path());
    bars = std::make_unique<CXTPCommandBars>();
    bars->SetSite(&host);
    property = std::make_unique<CPropertyToolBarControl>(doc);
    manager = std::make_unique<CToolBarManager>();
    KvBarIdCounter::ToolBars().Reset();
    XTPImageManager()->RemoveAll();
    useExTip = KvDrawData::Get().useExToolBarTip;
  }
  void TearDown() override {
    manager.reset();
    property.reset();
    bars.reset();
    scope.reset();
    resources.reset();
    XTPImageManager()->RemoveAll();
    KvBarIdCounter::ToolBars().Reset();
    KvDrawData::Get().useExToolBarTip = useExTip;
    Kv::SetRunStatus(Kv::kRunStatusStart);
    CommandsTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    return resources->Write(name, text);
  }
  bool Init(const wchar_t* files = nullptr, bool show = true) {
    manager->SetToolBarFiles(files);
    return manager->Init(Site(), show);
  }
  CToolBarManager::Site Site() {
    CToolBarManager::Site site;
    site.window = &host;
    site.bars = bars.get();
    site.property = property.get();
    site.document = doc;
    return site;
  }
  // The titles of the kit's bars in the order they were added.
  std::vector<CString> Titles() const {
    std::vector<CString> titles;
    for (int i = 0; i < bars->GetCount(); ++i) titles.push_back(bars->GetAt(i)->GetTitle());
    return titles;
  }
  // The ids of the bar's controls in order.
  std::vector<int> Ids(const CString& title) const {
    std::vector<int> ids;
    CXTPToolBar* bar = manager->BarOf(title);
    if (bar == nullptr) return ids;
    for (int i = 0; i < bar->GetControls()->GetCount(); ++i)
      ids.push_back(bar->GetControls()->GetAt(i)->GetID());
    return ids;
  }

  std::unique_ptr<kvtest::TempFolder> resources;
  std::unique_ptr<bartest::ResourceFolderScope> scope;
  std::unique_ptr<CXTPCommandBars> bars;
  std::unique_ptr<CPropertyToolBarControl> property;
  std::unique_ptr<CToolBarManager> manager;
  bool useExTip = false;
};

}  // namespace

// The filter of a list: every local name upper-cased in angle brackets; a list of addresses
// alone matches no file; an empty list none.
TEST_F(ToolBars, TheListGivesTheFilter) {
  const struct {
    const wchar_t* list;
    const wchar_t* filter;
  } cases[] = {
      {L"a.kvt,b.kvt", L"<A.KVT><B.KVT>"},
      {L"Draw.kvt", L"<DRAW.KVT>"},
      {L"http://127.0.0.1:1/x.kvt", CToolBarManager::kEmptyFilter},
      {L"", L""},
      {nullptr, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    manager->SetToolBarFiles(c.list);
    EXPECT_EQ(manager->Filter(), CString(c.filter));
    EXPECT_TRUE(manager->ExtraFiles().empty()) << "no host is listed";
  }
}

// Without a list every file of the folder but the browser file loads, in descending order of
// the paths compared as texts (upper case before lower case); the express tools' file only with
// its module; other extensions never. With a list only the listed names, in any case, load,
// again in descending order.
TEST_F(ToolBars, FolderFilesLoadInDescendingOrder) {
  Write("alpha.kvt", Header("") + Button("a"));
  Write("Gamma.KVT", Header("") + Button("g"));
  Write("beta.kvt", Header("") + Button("b"));
  Write("KvDraw-Browner_ToolBar.kvt", Header("浏览") + Button("br"));
  Write("KvDraw-ToolBar-ET.kvt", Header("") + Button("et"));
  Write("delta.txt", Header("") + Button("d"));
  ASSERT_TRUE(Init());
  EXPECT_EQ(Titles(), (std::vector<CString>{L"BETA", L"ALPHA", L"GAMMA"}));

  ToolBars::TearDown();
  ToolBars::SetUp();
  Write("alpha.kvt", Header("") + Button("a"));
  Write("Gamma.KVT", Header("") + Button("g"));
  Write("beta.kvt", Header("") + Button("b"));
  ASSERT_TRUE(Init(L"ALPHA.kvt,gamma.kvt,missing.kvt"));
  EXPECT_EQ(Titles(), (std::vector<CString>{L"ALPHA", L"GAMMA"}));
}

// In browser mode only the browser file loads, even with other files in the folder.
TEST_F(ToolBars, BrowserModeLoadsOnlyTheBrowserFile) {
  Write("alpha.kvt", Header("") + Button("a"));
  Write("kvdraw-browner_toolbar.kvt", Header("BROWSE") + Button("br"));
  doc->SetBrowner(1);
  ASSERT_TRUE(Init());
  EXPECT_EQ(Titles(), (std::vector<CString>{L"BROWSE"}));
  doc->SetBrowner(0);
}

// A file of an address from a listed host loads first, then the local file of the list; the
// downloaded file goes with the bars. Without the host listed, the address is a failed fetch.
TEST_F(ToolBars, WebFileLoadsFirstFromListedHostsOnly) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/bars/web.kvt", Header("WEB") + Button("w"));
  Write("local.kvt", Header("") + Button("l"));
  const CString list = L"local.kvt," + bartest::Wide(server.Url("/bars/web.kvt"));

  ASSERT_TRUE(Init(list));
  EXPECT_EQ(Titles(), (std::vector<CString>{L"LOCAL"}));
  EXPECT_EQ(server.Requests("/bars/web.kvt"), 0) << "an unlisted host is not asked";

  manager->RemoveAllToolBars();
  KvDrawData::Get().barFileHosts = L"example.org, 127.0.0.1";
  ASSERT_TRUE(manager->ReLoadToolBars(list, true));
  EXPECT_EQ(Titles(), (std::vector<CString>{L"WEB", L"LOCAL"}));
  ASSERT_EQ(manager->ExtraFiles().size(), 1u);
  const CString downloaded = manager->ExtraFiles()[0];
  EXPECT_EQ(manager->WebFolderOf(downloaded), bartest::Wide(server.Url("/bars")));
  const std::string native = WinNativePath(downloaded.GetString());
  EXPECT_TRUE(std::filesystem::exists(native));
  manager->RemoveAllToolBars();
  EXPECT_FALSE(std::filesystem::exists(native)) << "the downloaded file goes with the bars";
  EXPECT_TRUE(manager->ExtraFiles().empty());
}

// A file of a title loaded already is not built again, and with show set the first bar is
// shown; a file the reader refuses is skipped and the others load.
TEST_F(ToolBars, SameTitleIsBuiltOnceAndRefusedFilesAreSkipped) {
  Write("b.kvt", Header("SAME") + Button("first"));
  Write("a.kvt", Header("SAME") + Button("second"));
  Write("c.kvt", "\"NotABarFile\"\n" + Button("x"));
  ASSERT_TRUE(Init(nullptr, false));
  EXPECT_EQ(Titles(), (std::vector<CString>{L"SAME"}));
  CXTPToolBar* bar = manager->BarOf(L"SAME");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->GetControls()->GetAt(0)->GetCaption(), CString(L"first"));
  EXPECT_EQ(manager->LoadToolBar(resources->File("a.kvt").c_str(), true), 0);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(manager->LoadToolBar(resources->File("c.kvt").c_str(), true), 0);
}

// Every row that became an item takes the counter's next id, separators and combo boxes too,
// which get none themselves; redo and undo take 6124 and 6125 in every bar, the table keeping
// the first bar's items. A second linetype row becomes a plain button with its caption.
TEST_F(ToolBars, ButtonsTakeIdsFromTheSharedCounter) {
  Write("b.kvt", Header("ONE") + Button("open") + kSeparator + Button("lt", "ID_LINETYPE_COMBOX") +
                     Button("redo", "ID_REDO_BUTTOM") + Button("undo", "ID_UNDO_BUTTOM") +
                     Button("layer", "ID_LAYER_COMBOX"));
  Write("a.kvt", Header("TWO") + Button("redo2", "ID_REDO_BUTTOM") +
                     Button("lt2", "ID_LINETYPE_COMBOX") + Button("color", "ID_COLOR_COMBOX"));
  ASSERT_TRUE(Init());
  EXPECT_EQ(Ids(L"ONE"), (std::vector<int>{3024, 0, 6124, 6125, 0}));
  EXPECT_EQ(Ids(L"TWO"), (std::vector<int>{6124, 3031, 0}));
  EXPECT_EQ(KvBarIdCounter::ToolBars().Current(), 3033);
  CXTPToolBar* one = manager->BarOf(L"ONE");
  EXPECT_TRUE(one->GetControls()->GetAt(1)->GetBeginGroup()) << "the separator's mark";
  EXPECT_EQ(one->GetControls()->GetAt(1)->GetType(), xtpControlCustom);
  EXPECT_EQ(manager->BarOf(L"TWO")->GetControls()->GetAt(1)->GetCaption(), CString(L"lt2"));
  ASSERT_NE(manager->ItemOf(6124), nullptr);
  EXPECT_EQ(manager->ItemOf(6124)->text, CString(L"redo"));
  EXPECT_EQ(manager->ItemOf(3031)->text, CString(L"lt2"));
  EXPECT_NE(property->LineTypeBox(), nullptr);
  EXPECT_NE(property->LayerBox(), nullptr);
  EXPECT_NE(property->ColorBox(), nullptr);
  EXPECT_EQ(manager->ItemOf(3025), nullptr) << "a separator has no id";

  // Removing all bars starts the ids again and takes the boxes away.
  manager->RemoveAllToolBars();
  EXPECT_EQ(KvBarIdCounter::ToolBars().Current(), 3024);
  EXPECT_TRUE(manager->Ids().empty());
  EXPECT_EQ(property->LineTypeBox(), nullptr);
  EXPECT_EQ(bars->GetCount(), 0);
}

// 3,000 rows take the ids 3024 to 6023; the next id is 4024, and a button there keeps the
// table's first item.
TEST_F(ToolBars, ThreeThousandRowsWrapTheCounter) {
  std::string rows = Header("BIG");
  for (int i = 0; i < 3000; ++i) rows += Button("b" + std::to_string(i));
  Write("big.kvt", rows);
  Write("after.kvt", Header("AFTER") + Button("next"));
  ASSERT_TRUE(Init(L"big.kvt"));
  const std::vector<int> ids = Ids(L"BIG");
  ASSERT_EQ(ids.size(), 3000u);
  EXPECT_EQ(ids.front(), 3024);
  EXPECT_EQ(ids.back(), 6023);
  EXPECT_EQ(KvBarIdCounter::ToolBars().Current(), 4024);
  EXPECT_EQ(manager->LoadToolBar(resources->File("after.kvt").c_str(), true), 1);
  EXPECT_EQ(Ids(L"AFTER"), std::vector<int>{4024});
  EXPECT_EQ(manager->ItemOf(4024)->text, CString(L"b1000"));
}

// Removing the bars removes the icon of every id of the table, from the first id 3024 on, so a
// reused id never shows the picture of the button it had before; the redo and undo ids, which
// the menus share, keep theirs.
TEST_F(ToolBars, RemovingTheBarsRemovesEveryIdsIcon) {
  bartest::WriteBmp(*resources, "pic.bmp", 16, 16, 0x00FF0000);
  std::string rows = Header("ICONS");
  for (int i = 0; i < 4; ++i) rows += Button("i" + std::to_string(i), "", "local:pic.bmp");
  rows += Button("plain");
  Write("icons.kvt", rows);
  Write("a-undo.kvt", Header("UNDO") + Button("undo", "ID_UNDO_BUTTOM", "local:pic.bmp"));
  ASSERT_TRUE(Init(L"icons.kvt,a-undo.kvt"));
  for (UINT id = 3024; id < 3028; ++id) EXPECT_TRUE(XTPImageManager()->HasIcon(id)) << id;
  EXPECT_FALSE(XTPImageManager()->HasIcon(3028)) << "a button without a picture";
  EXPECT_TRUE(XTPImageManager()->HasIcon(6125));
  EXPECT_EQ(manager->BarOf(L"ICONS")->GetControls()->GetAt(0)->GetStyle(), xtpButtonIcon);
  manager->RemoveAllToolBars();
  EXPECT_EQ(XTPImageManager()->GetCount(), 1);
  EXPECT_TRUE(XTPImageManager()->HasIcon(6125));
  XTPImageManager()->RemoveIcon(6125);

  // The same with a reload of the list and with the removal of one bar.
  ASSERT_TRUE(manager->ReLoadToolBars(L"icons.kvt", true));
  EXPECT_TRUE(XTPImageManager()->HasIcon(3024));
  ASSERT_TRUE(manager->ReLoadToolBars(L"icons.kvt", true));
  EXPECT_TRUE(XTPImageManager()->HasIcon(3024));
  EXPECT_TRUE(manager->RemoveToolBar(L"ICONS"));
  EXPECT_EQ(XTPImageManager()->GetCount(), 0);
  EXPECT_TRUE(manager->Ids().empty());
  EXPECT_EQ(bars->GetCount(), 0);
  EXPECT_FALSE(manager->RemoveToolBar(L"ICONS"));
}

// Enabling goes by caption to the first button in id order, and the control window's windows
// are asked for their states only when the flag changed.
TEST_F(ToolBars, EnableControlMatchesTheFirstCaption) {
  if (!kvtest::HavePythonModule("encodings.gbk")) GTEST_SKIP() << "no python3 gbk codec";
  bartest::WriteGbk(*resources, "edit.kvt",
                    Header("EDIT") + Button("操作回退") + Button("copy") + Button("操作回退"));
  ASSERT_TRUE(Init());
  int asked = 0;
  CXTPToolBar* bar = manager->BarOf(L"EDIT");
  ASSERT_NE(bar, nullptr);
  class Counting : public CWnd {
   public:
    explicit Counting(int* count) : m_count(count) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_IDLEUPDATECMDUI) ++*m_count;
      return CWnd::WindowProc(message, wParam, lParam);
    }

   private:
    int* m_count;
  } child(&asked);
  ASSERT_TRUE(child.CreateEx(0, _T("KvChild"), nullptr, WS_CHILD, RECT{0, 0, 1, 1}, &host, 5));
  manager->EnableControl(CToolBarManager::kUndoCaption, false);
  EXPECT_EQ(manager->ItemOf(3024)->enabled, 0);
  EXPECT_EQ(manager->ItemOf(3026)->enabled, 1);
  EXPECT_EQ(asked, 1);
  manager->EnableControl(CToolBarManager::kUndoCaption, false);
  EXPECT_EQ(asked, 1) << "no change, no question";
  manager->EnableControl(L"copy", false);
  manager->EnableControl(L"copy", true);
  EXPECT_EQ(asked, 3);
  manager->EnableControl(L"nothing", false);
  EXPECT_EQ(asked, 3);
}

// Separators and hidden controls by caption lists; an empty list is every control, and a title
// of no bar answers false.
TEST_F(ToolBars, SeparatorsAndHiddenControlsByCaption) {
  Write("t.kvt", Header("T") + Button("a") + Button("b") + Button("c"));
  ASSERT_TRUE(Init());
  CXTPControls* controls = manager->BarOf(L"T")->GetControls();
  EXPECT_TRUE(manager->SetControlSeparator(L"T", L"b,c", true));
  EXPECT_FALSE(controls->GetAt(0)->GetBeginGroup());
  EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup());
  EXPECT_TRUE(controls->GetAt(2)->GetBeginGroup());
  EXPECT_TRUE(manager->SetControlSeparator(L"T", L"", false));
  EXPECT_FALSE(controls->GetAt(1)->GetBeginGroup());
  EXPECT_TRUE(manager->HideControls(L"T", L"a", true));
  EXPECT_FALSE(controls->GetAt(0)->IsVisible());
  EXPECT_TRUE(controls->GetAt(1)->IsVisible());
  EXPECT_TRUE(manager->HideControls(L"T", L"", false));
  EXPECT_TRUE(controls->GetAt(0)->IsVisible());
  EXPECT_FALSE(manager->HideControls(L"t", L"a", true)) << "titles are compared exactly";
  EXPECT_FALSE(manager->SetControlSeparator(L"NONE", L"", true));
  EXPECT_EQ(manager->ShowToolBar(L"T", false), 1);
  EXPECT_FALSE(manager->BarOf(L"T")->IsVisible());
  EXPECT_EQ(manager->ShowToolBar(L"NONE", true), 0);
}

// The header's side, floating flag and the bar beside; the control's own bar class when the
// settings ask for it; in run status 2 a bar neither docks nor floats.
TEST_F(ToolBars, BarsDockAsTheirHeadersSay) {
  KvDrawData::Get().useExToolBarTip = true;
  Write("z.kvt", Header("LEFT", "Left", "Y"));
  Write("y.kvt", Header("BESIDE", "left", "", "left"));
  Write("x.kvt", Header("ODD", "middle"));
  ASSERT_TRUE(Init());
  CXTPToolBar* left = manager->BarOf(L"LEFT");
  CXTPToolBar* beside = manager->BarOf(L"BESIDE");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(left->GetPosition(), xtpBarLeft);
  EXPECT_EQ(left->GetDockFlags(), xtpFlagAlignAny | xtpFlagFloating);
  EXPECT_EQ(beside->GetDockFlags(), xtpFlagAlignAny);
  EXPECT_EQ(beside->m_dockRow, left->m_dockRow) << "docked into the row of the bar beside";
  EXPECT_EQ(manager->BarOf(L"ODD")->GetPosition(), xtpBarTop);
  EXPECT_NE(dynamic_cast<CKvDrawToolBar*>(left), nullptr);

  manager->RemoveAllToolBars();
  KvDrawData::Get().useExToolBarTip = false;
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(2));
  ASSERT_TRUE(manager->ReLoadToolBars(L"z.kvt", true));
  EXPECT_EQ(manager->BarOf(L"LEFT")->GetDockFlags(), 0u);
  EXPECT_EQ(dynamic_cast<CKvDrawToolBar*>(manager->BarOf(L"LEFT")), nullptr);
}

// Before Init nothing loads.
TEST_F(ToolBars, NothingLoadsBeforeInit) {
  Write("t.kvt", Header("T") + Button("a"));
  EXPECT_EQ(manager->LoadToolBar(resources->File("t.kvt").c_str(), true), 0);
  EXPECT_EQ(bars->GetCount(), 0);
}
