// A control's menu bar: built from the resource folder's menu file when the control is made
// (hidden unless the menu bar is to be shown), its items run through the menu bar's id table
// after the tool bars' and kept current through the bars' state requests, and changed through
// the static face.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CMyKvMenuBar.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPPopupBar.h"
#include "platform/win/CodePage.h"

namespace {

// Drives a control's menu bar from two small menu files that the fixture writes to a temporary
// folder. The bar is built while the control is made, so SetUp redirects the search path first,
// and each case makes its own control after the settings it depends on. The cases then take item
// ids from the built bar, send them through command routing and state requests, and change the bar
// through KvDraw. Search path, resource folder and menu bar flag are shared by all controls, so
// TearDown puts them back.
CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// The menu files are written in code page 936, while the literals here are UTF-8.
std::string Gbk(const std::string& utf8) {
  return WinWideToMultiByte(WinMultiByteToWide(utf8, CP_UTF8), 936);
}

class Numbers : public IMDrawCommandIdCall {
 public:
  int CallCommandId(int command, int second) override {
    // Both arguments are packed into one number: command 7 with second 0 is recorded as 70. This
    // stays unambiguous only while second is between 0 and 9.
    asked.push_back(command * 10 + second);
    return 0;
  }
  std::vector<int> asked;
};

// What a state request leaves.
class Answer : public CCmdUI {
 public:
  explicit Answer(UINT id) : CCmdUI(id) {}
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int) override {}
  void SetText(LPCTSTR) override {}
  // Stays -1 until Enable is called, which tells an unanswered request from one answered with 0.
  int enabled = -1;
};

class ControlMenuBar : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    resources = std::make_unique<kvtest::TempFolder>("kvctlmenu");
    searchPath = Kv::GetSearchPath();
    resDir = KvDrawData::Get().resDir;
    showMenuBar = KvDrawData::Get().showMenuBar;
    KvDrawData::Get().resDir.Empty();
    Kv::SetSearchPath(Wide(resources->Path()));
    // The sixth field is the item's number: 直线 carries 7, while 缩放 leaves it empty and has only
    // its text to run. The first row gives no title here, whereas other.mnu names one in its fifth
    // field.
    resources->Write("kvmenu.mnu", Gbk("\"KvDrawMenuBarFile\"\n\"POPMENUS\",\"文件\"\n"
                                       "\"直线\",\"_Line\",\"\",\"\",\"画线\",7\n"
                                       "\"缩放\",\"_NoSuchZoom\",\"\",\"\",\"\",\"\",\"\",\"Y\"\n"
                                       "\"POPMENUE\"\n"));
    resources->Write("other.mnu",
                     Gbk("\"KvDrawMenuBarFile\",\"\",\"\",\"\",\"另一个\"\n"
                         "\"POPMENUS\",\"视图\"\n\"平移\",\"_Pan\",\"\",\"\",\"\",9\n"));
  }
  void TearDown() override {
    ControlTest::TearDown();
    Kv::SetSearchPath(searchPath);
    KvDrawData::Get().resDir = resDir;
    KvDrawData::Get().showMenuBar = showMenuBar;
    // The folder goes last, when the search path no longer names it.
    resources.reset();
  }
  COcxDlg* MakeControl() {
    const RECT rect{0, 0, 600, 400};
    return static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, L""));
  }
  // The items of the menu bar's first menu.
  static const CXTPControls* FirstMenu(COcxDlg* control) {
    // Looked up afresh on each call, so after a reload it gives the new items. The unchecked cast
    // relies on the first entry being a popup, as the POPMENUS row in both files makes it.
    const CXTPControl* menu = control->CommandBars()->GetMenuBar()->GetControls()->GetAt(0);
    return static_cast<const CXTPControlPopup*>(menu)->GetCommandBar()->GetControls();
  }
  std::unique_ptr<kvtest::TempFolder> resources;
  CString searchPath, resDir;
  bool showMenuBar = false;
};

}  // namespace

TEST_F(ControlMenuBar, TheMenuFileBuildsAHiddenMenuBarUnlessItIsToBeShown) {
  // With a null control the call sets what controls made later start with; with a control, as
  // below, it changes that control's bar at once.
  KvDraw::ShowMenuBar(nullptr, 0);
  COcxDlg* control = MakeControl();
  ASSERT_NE(control, nullptr);
  CXTPMenuBar* bar = control->CommandBars()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, control->MenuBarManager()->GetMenuBar());
  EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CMyKvMenuBar)));
  // The title used when the menu file gives none.
  EXPECT_EQ(bar->GetTitle(), CString(L"主菜单"));
  EXPECT_FALSE(bar->IsVisible());
  KvDraw::ShowMenuBar(control, 1);
  EXPECT_TRUE(bar->IsVisible());

  KvDraw::ShowMenuBar(nullptr, 1);
  COcxDlg* shown = MakeControl();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->CommandBars()->GetMenuBar(), nullptr);
  EXPECT_TRUE(shown->CommandBars()->GetMenuBar()->IsVisible());
}

TEST_F(ControlMenuBar, ItemsRunTheirNumbersAndFollowTheirEnabledFlags) {
  Numbers numbers;
  numbers.Regist();
  COcxDlg* control = MakeControl();
  ASSERT_NE(control, nullptr);
  const CXTPControls* items = FirstMenu(control);
  ASSERT_EQ(items->GetCount(), 2);
  const UINT line = static_cast<UINT>(items->GetAt(0)->GetID());
  const UINT zoom = static_cast<UINT>(items->GetAt(1)->GetID());
  EXPECT_EQ(control->RouteCommandId(line), 0);
  EXPECT_EQ(numbers.asked, std::vector<int>{70});
  // Without a number the text goes to the document's command line; an id no bar holds is not
  // routed.
  EXPECT_EQ(control->RouteCommandId(zoom), 0);
  EXPECT_EQ(numbers.asked, std::vector<int>{70});
  EXPECT_EQ(control->RouteCommandId(zoom + 100), COcxDlg::kCommandNotRouted);

  // SendMessage returns only after the request is handled, so the address of a local Answer can
  // travel in the LPARAM. The result 1 shows that the request was taken.
  Answer before(line);
  EXPECT_EQ(control->SendMessage(WM_KIT_UPDATECOMMANDUI, line, reinterpret_cast<LPARAM>(&before)),
            1);
  EXPECT_EQ(before.enabled, 1);
  KvDraw::EnableMenuBarControl(control, L"直线", 0);
  // The changed flag is read through a new request, and a new Answer starts at -1 again, so the 0
  // below must come from this one.
  Answer after(line);
  control->SendMessage(WM_KIT_UPDATECOMMANDUI, line, reinterpret_cast<LPARAM>(&after));
  EXPECT_EQ(after.enabled, 0);
}

TEST_F(ControlMenuBar, TheStaticFaceHidesAndReloadsItems) {
  COcxDlg* control = MakeControl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(KvDraw::HideMenuBarControl(control, L"", 1), 0);
  EXPECT_EQ(KvDraw::HideMenuBarControl(control, L"无此项", 1), 0);
  // Items are named by caption in a comma-separated list. The result is 1 here, where both names
  // match, and 0 for an empty list, an unknown name or a null control.
  EXPECT_EQ(KvDraw::HideMenuBarControl(control, L"直线,缩放", 1), 1);
  EXPECT_FALSE(FirstMenu(control)->GetAt(0)->IsVisible());
  EXPECT_FALSE(FirstMenu(control)->GetAt(1)->IsVisible());
  EXPECT_EQ(KvDraw::HideMenuBarControl(nullptr, L"直线", 1), 0);

  EXPECT_EQ(KvDraw::ReLoadMenu(control, CString()), 0);
  EXPECT_EQ(KvDraw::ReLoadMenu(control, L"other.mnu"), 1);
  EXPECT_EQ(control->CommandBars()->GetMenuBar()->GetTitle(), CString(L"另一个"));
  // Reloading replaces the menus instead of adding to them: the two items of kvmenu.mnu give way
  // to the single one of other.mnu.
  ASSERT_EQ(FirstMenu(control)->GetCount(), 1);
  EXPECT_EQ(FirstMenu(control)->GetAt(0)->GetCaption(), CString(L"平移"));
  EXPECT_EQ(KvDraw::ReLoadMenu(nullptr, L"other.mnu"), 0);
}
