// The language table's texts put into windows, dialog items and menus.
#include "drawcore/core/ML.h"

#include <gtest/gtest.h>

#include "drawcore/core/KvDrawLanguage.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"

namespace {

// Each test gets a dialog with two buttons and one text item, plus a popup menu of two entries.
// The item starts as 名称 while the tests pass 名字 as its default, so a default that was applied can
// be told from a caption left alone.
class MLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language table is shared through static calls, so it is dropped before and after each
    // test; a table loaded by one test would otherwise change the texts seen by the next.
    KvDrawLanguage::Free();
    UiResetThreadQueue();
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"标题", 0, RECT{0, 0, 200, 100}, nullptr, 0));
    ASSERT_TRUE(ok.CreateEx(0, nullptr, L"确定", WS_CHILD, RECT{0, 0, 20, 10}, &dialog, IDOK));
    ASSERT_TRUE(
        cancel.CreateEx(0, nullptr, L"取消", WS_CHILD, RECT{30, 0, 50, 10}, &dialog, IDCANCEL));
    ASSERT_TRUE(item.CreateEx(0, nullptr, L"名称", WS_CHILD, RECT{0, 20, 50, 30}, &dialog, 1001));
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 500, L"打开");
    menu.AppendMenu(MF_STRING, 501, L"保存");
  }
  void TearDown() override {
    // The children go before the dialog that is their parent.
    item.DestroyWindow();
    cancel.DestroyWindow();
    ok.DestroyWindow();
    dialog.DestroyWindow();
    UiResetThreadQueue();
    KvDrawLanguage::Free();
  }
  void LoadEnglish() {
    const std::string file =
        folder.Write("language.json",
                     R"({"en": {"Ok_Button": "OK", "Cancle_Button": "Cancel", "ID_TITLE": "Title",
                   "ID_NAME": "Name", "ID_SAVE": "Save"}})");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(KvDrawLanguage::Instance()->Load(file.c_str(), "en"));
  }
  kvtest::TempFolder folder{"kvml"};
  CWnd dialog, ok, cancel, item;
  CMenu menu;
};

// Without a table the keys without defaults leave the windows as they are.
TEST_F(MLTest, WithoutATableOnlyDefaultsChangeTexts) {
  ML::SetOkText(&dialog);
  ML::SetCancleText(&dialog);
  // The Chinese default is null here, and the English one alone does not replace the title while
  // no table is loaded.
  ML::setWindowText(&dialog, "ID_TITLE", nullptr, L"Title");
  ML::SetDlgItemTextW(&dialog, 1001, "ID_NAME", L"名字", L"Name");
  ML::SetMenuItemText(&menu, 501, "ID_SAVE", nullptr);
  EXPECT_EQ(ok.GetWindowText(), CString(L"确定"));
  EXPECT_EQ(cancel.GetWindowText(), CString(L"取消"));
  EXPECT_EQ(dialog.GetWindowText(), CString(L"标题"));
  EXPECT_EQ(item.GetWindowText(), CString(L"名字"));
  EXPECT_EQ(menu.GetMenuString(1), CStringW(L"保存"));
  EXPECT_EQ(ML::GetLanguageString("ID_NAME", L"名字", L"Name"), CString(L"名字"));
}

TEST_F(MLTest, TheTablesTextsGoIntoWindowsItemsAndMenus) {
  LoadEnglish();
  ML::SetOkText(&dialog);
  ML::SetCancleText(&dialog);
  ML::setWindowText(&dialog, "ID_TITLE", L"标题");
  // This call passes the key as wide text and the next one as narrow text; both forms are
  // accepted.
  ML::SetDlgItemTextW(&dialog, 1001, L"ID_NAME", L"名字");
  ML::SetDlgItemTextW(&dialog, 1002, "ID_NAME", L"名字") /* no such item */;
  ML::SetMenuItemText(&menu, 501, "ID_SAVE", L"保存");
  ML::SetMenuItemText(&menu, 502, "ID_SAVE", L"保存") /* no such item */;
  EXPECT_EQ(ok.GetWindowText(), CString(L"OK"));
  EXPECT_EQ(cancel.GetWindowText(), CString(L"Cancel"));
  EXPECT_EQ(dialog.GetWindowText(), CString(L"Title"));
  EXPECT_EQ(item.GetWindowText(), CString(L"Name"));
  // Still two entries: setting the text of the absent id 502 must not append one.
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  EXPECT_EQ(menu.GetMenuString(0), CStringW(L"打开"));
  EXPECT_EQ(menu.GetMenuString(1), CStringW(L"Save"));
  EXPECT_EQ(menu.GetMenuItemID(1), 501u);
  // A key the table lacks gives the English text in English, and a menu item takes none.
  ML::setWindowText(&dialog, "ID_OTHER", L"其他", L"Other");
  EXPECT_EQ(dialog.GetWindowText(), CString(L"Other"));
  ML::SetMenuItemText(&menu, 500, "ID_OPEN", L"打开文件");
  EXPECT_EQ(menu.GetMenuString(0), CStringW(L"打开文件"));
  // Null windows and menus must be tolerated; these calls pass by returning.
  ML::setWindowText(nullptr, "ID_TITLE", L"标题");
  ML::SetOkText(nullptr);
  ML::SetMenuItemText(nullptr, 500, "ID_OPEN", L"打开");
}

}  // namespace
