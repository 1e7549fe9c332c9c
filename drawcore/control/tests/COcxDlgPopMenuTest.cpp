// A control's context menus: the first block of a pop-up file shown with only the jig entries it
// marks, a chosen item run from the window's timer by its number and transparent flag, the entity
// under the menu's point answered once, menus of other windows closed, and bar ids routed tool
// bar first, then menu bar, then context menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/editor/QyEdJigPopMenu.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ClockedControlTest.h"
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPMouseManager.h"
#include "platform/ui/XTPBarTypes.h"
#include "platform/win/CodePage.h"

namespace {

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

std::string Gbk(const std::string& utf8) {
  return WinWideToMultiByte(WinMultiByteToWide(utf8, CP_UTF8), 936);
}

// Answers every number with the status the test sets.
class Numbers : public IMDrawCommandIdCall {
 public:
  int CallCommandId(int command, int second) override {
    asked.push_back(command * 10 + second);
    return status;
  }
  std::vector<int> asked;
  int status = 0;
};

// A jig's entry adder: records which entries it was asked for and adds one item per entry.
class Extender : public IKvPopMenuBarCustom {
 public:
  void AddMenuItems(CMenu* menu, UINT first, UINT, bool ok, bool cancel, bool keywords) override {
    asked.push_back({ok, cancel, keywords});
    if (ok) menu->AppendMenu(MF_STRING, first, L"OK");
    if (cancel) menu->AppendMenu(MF_STRING, first + 1, L"Cancel");
  }
  void OnMenuCommand(UINT id) override { ran.push_back(id); }
  void OnUpdateMenuCommand(void* ui, void*, UINT) override {
    static_cast<CCmdUI*>(ui)->Enable(FALSE);
  }
  std::vector<std::vector<bool>> asked;
  std::vector<UINT> ran;
};

class ControlPopMenu : public ClockedControlTest {
 protected:
  void SetUp() override {
    ClockedControlTest::SetUp();
    resources = std::make_unique<kvtest::TempFolder>("kvctlpopup");
    searchPath = Kv::GetSearchPath();
    resDir = KvDrawData::Get().resDir;
    hosts = KvDrawData::Get().barFileHosts;
    KvDrawData::Get().resDir.Empty();
    KvDrawData::Get().barFileHosts.Empty();
    Kv::SetSearchPath(Wide(resources->Path()));
    KvBarIdCounter::Popups().Reset();
    control = Make();
    ASSERT_NE(control, nullptr);
    Pump(0);
    manager = control->PopMenuBarManager();
  }
  void TearDown() override {
    ClockedControlTest::TearDown();
    Kv::SetSearchPath(searchPath);
    KvDrawData::Get().resDir = resDir;
    KvDrawData::Get().barFileHosts = hosts;
    resources.reset();
  }
  CString Menu(const std::string& name, const std::string& rows) {
    resources->Write(name, Gbk("\"KvDrawMenuBarFile\"\n" + rows));
    return Wide(resources->File(name));
  }
  int Track(const CString& file, const QyGePoint3d& at = QyGePoint3d(0, 0, 0)) {
    return manager->TrackPopupMenu(10, 10, at, file, CString());
  }

  std::unique_ptr<kvtest::TempFolder> resources;
  CString searchPath, resDir, hosts;
  KvPopMenuBarManager* manager = nullptr;
  Numbers numbers;
};

const char kTwoBlocks[] =
    "\"前面\",\"_Line\",\"\",\"\",\"\",5\n"
    "\"POPMENUS\",\"右键\"\n"
    "\"直线\",\"_Line\",\"\",\"\",\"\",7\n"
    "\"平移\",\"_Pan\",\"\",\"\",\"\",8,\"\",\"y\"\n"
    "\"POPMENUE\"\n"
    "\"POPMENUS\",\"第二\"\n"
    "\"缩放\",\"_Zoom\",\"\",\"\",\"\",9\n"
    "\"POPMENUE\"\n";

}  // namespace

// Only the first block is shown; a block of plain items asks the jig for none of its entries, a
// file marking the OK place for OK alone, and a file without a menu for all three.
TEST_F(ControlPopMenu, TheFirstBlockIsShownWithTheJigEntriesItMarks) {
  Extender extender;
  manager->SetHandlers(&extender, nullptr);
  const struct {
    std::string rows;
    std::vector<bool> asked;
    std::vector<CStringW> shown;
  } cases[] = {
      {kTwoBlocks, {false, false, false}, {L"直线", L"平移"}},
      {"\"POPMENUS\",\"右键\"\n\"确定\",\"ID_OK_BUTTON\",\"\",\"\",\"\",\"\",\"ID_OK_BUTTON\"\n"
       "\"直线\",\"_Line\",\"\",\"\",\"\",7\n\"POPMENUE\"\n",
       {true, false, false},
       {L"直线", L"OK"}},
      {"\"直线\",\"_Line\"\n", {true, true, true}, {L"OK", L"Cancel"}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    extender.asked.clear();
    UiMenuScript script;
    script.Dismiss();
    Track(Menu("case" + std::to_string(index++) + ".mnu", c.rows));
    ASSERT_EQ(extender.asked.size(), 1u);
    EXPECT_EQ(extender.asked[0], c.asked);
    ASSERT_EQ(script.Menus().size(), 1u);
    EXPECT_EQ(script.Menus()[0].texts, c.shown);
  }
  manager->SetHandlers(nullptr, nullptr);
  UiMenuScript script;
  EXPECT_EQ(Track(Menu("none.mnu", "\"直线\",\"_Line\"\n")), 0);
  EXPECT_TRUE(script.Menus().empty());
  EXPECT_FALSE(manager->HasMenu());
}

// A chosen item runs 10 ms later from the window's timer: its number with its transparent flag
// ("y" in any case); the jig's entries go to the jig, and their states are the jig's too.
TEST_F(ControlPopMenu, AChosenItemRunsFromTheTimerWithItsTransparentFlag) {
  numbers.Regist();
  Extender extender;
  manager->SetHandlers(&extender, nullptr);
  const int line = KvBarIdCounter::Popups().Current();
  const int pan = line + 1;
  {
    UiMenuScript script;
    script.Choose(static_cast<UINT>(pan));
    Track(Menu("two.mnu", kTwoBlocks));
    ASSERT_EQ(script.Menus().size(), 1u);
    EXPECT_EQ(script.Menus()[0].ids, (std::vector<UINT>{UINT(line), UINT(pan)}));
  }
  Pump(0);
  EXPECT_TRUE(numbers.asked.empty());
  Pump(10);
  EXPECT_EQ(numbers.asked, std::vector<int>{81});
  // The kept menu's ids still run after it has closed; an id it never gave does not.
  EXPECT_EQ(control->RouteCommandId(static_cast<UINT>(line)), 0);
  EXPECT_EQ(numbers.asked, (std::vector<int>{81, 70}));
  EXPECT_EQ(control->RouteCommandId(static_cast<UINT>(pan + 1)), COcxDlg::kCommandNotRouted);

  extender.asked.clear();
  Track(Menu("empty.mnu", ""));
  EXPECT_EQ(control->RouteCommandId(KvBarIds::kExtenderFirst), 0);
  EXPECT_EQ(extender.ran, std::vector<UINT>{KvBarIds::kExtenderFirst});
  struct Answer : CCmdUI {
    Answer() : CCmdUI(KvBarIds::kExtenderFirst) {}
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
    int enabled = -1;
  } answer;
  EXPECT_EQ(control->SendMessage(WM_KIT_UPDATECOMMANDUI, KvBarIds::kExtenderFirst,
                                 reinterpret_cast<LPARAM>(&answer)),
            1);
  EXPECT_EQ(answer.enabled, 0);
  manager->SetHandlers(nullptr, nullptr);
}

// The entity under the menu's point is answered once per menu: the line first, the null id
// after; a point away from every entity gives none.
TEST_F(ControlPopMenu, TheEntityUnderTheMenuIsAskedOnce) {
  auto* line = new QyDbLine(QyGePoint3d(-50, 0, 0), QyGePoint3d(50, 0, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, control->GetDocument()->GetDatabase()),
            Qycore::eOk);
  const QyDbObjectId id = line->objectId();
  Kv::ZoomW(-100, -100, 100, 100, control->GetDocument()->QyApDoc());
  const CString file = Menu("one.mnu", kTwoBlocks);
  {
    UiMenuScript script;
    script.Dismiss();
    Track(file, QyGePoint3d(10, 0, 0));
  }
  EXPECT_EQ(KvDraw::GetPopupMenuPosEntity(control, nullptr), id);
  EXPECT_TRUE(KvDraw::GetPopupMenuPosEntity(control, nullptr).isNull());
  {
    UiMenuScript script;
    script.Dismiss();
    Track(file, QyGePoint3d(10, 80, 0));
  }
  EXPECT_TRUE(KvDraw::GetPopupMenuPosEntity(control, nullptr).isNull());
  EXPECT_TRUE(KvDraw::GetPopupMenuPosEntity(nullptr, nullptr).isNull());
}

// A menu opening in one window closes the one open in another 100 ms later, by that window's
// timer.
TEST_F(ControlPopMenu, AMenuOpeningClosesTheOtherWindowsMenu) {
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  const CString file = Menu("one.mnu", kTwoBlocks);
  {
    UiMenuScript script;
    script.Dismiss().Dismiss();
    other->PopMenuBarManager()->TrackPopupMenu(0, 0, QyGePoint3d(), file, CString());
    EXPECT_NE(other->PopMenuBarManager()->Tracking(), nullptr);
    Track(file);
  }
  Pump(99);
  EXPECT_NE(other->PopMenuBarManager()->Tracking(), nullptr);
  Pump(1);
  EXPECT_EQ(other->PopMenuBarManager()->Tracking(), nullptr);
  EXPECT_NE(manager->Tracking(), nullptr);
}

// A tool bar button's status ends the routing on 0 or 3002; any other status goes on to the menu
// bar and the context menu, which know no such id: 291.
TEST_F(ControlPopMenu, AFailingToolBarCommandFallsThroughTo291) {
  numbers.Regist();
  resources->Write("draw.kvt", Gbk("\"KvDrawToolBarFile\",\"\",\"\",\"top\",\"DRAW\"\n"
                                   "\"line\",\"a line\",\"_Line\",\"\",\"\",\"\",\"7\",\"\"\n"));
  const int button = KvBarIdCounter::ToolBars().Current();
  const RECT rect{0, 0, 600, 400};
  auto* bars = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, L"draw.kvt"));
  ASSERT_NE(bars, nullptr);
  {
    UiMenuScript script;
    script.Dismiss();
    bars->PopMenuBarManager()->TrackPopupMenu(0, 0, QyGePoint3d(), Menu("one.mnu", kTwoBlocks),
                                              CString());
  }
  const struct {
    int status, routed;
  } cases[] = {{0, 0}, {3002, 3002}, {5001, COcxDlg::kCommandNotRouted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    numbers.asked.clear();
    numbers.status = c.status;
    EXPECT_EQ(bars->RouteCommandId(static_cast<UINT>(button)), c.routed);
    EXPECT_EQ(numbers.asked, std::vector<int>{70});
  }
}

// A menu file from an address runs the commands it names: it is fetched only from a host the
// settings list; a refused or failed fetch shows nothing.
TEST_F(ControlPopMenu, AMenuFromAnAddressComesOnlyFromAListedHost) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/m/web.mnu", Gbk(std::string("\"KvDrawMenuBarFile\"\n") + kTwoBlocks));
  const CString address = Wide(server.Url("/m/web.mnu"));
  UiMenuScript script;
  script.Dismiss();
  EXPECT_EQ(KvDraw::TrackPopupMenu(control, 0, 0, address), 0);
  EXPECT_EQ(server.Requests("/m/web.mnu"), 0);
  EXPECT_TRUE(script.Menus().empty());
  KvDrawData::Get().barFileHosts = L"127.0.0.1";
  KvDraw::TrackPopupMenu(control, 0, 0, address);
  EXPECT_EQ(server.Requests("/m/web.mnu"), 1);
  ASSERT_EQ(script.Menus().size(), 1u);
  EXPECT_EQ(script.Menus()[0].texts, (std::vector<CStringW>{L"直线", L"平移"}));
  EXPECT_EQ(KvDraw::TrackPopupMenu(control, 0, 0, Wide(server.Url("/m/none.mnu"))), 0);
  EXPECT_EQ(KvDraw::TrackPopupMenu(nullptr, 0, 0, address), 0);
}
