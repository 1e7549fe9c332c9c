// A property sheet made as a child: its tabs carry the pages' titles, a page's window is made
// the first time it is shown, a click on a tab switches pages, and a page that refuses to be
// left keeps its tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

// The sheet calls OnInitDialog when it makes a page's window, so made counts windows, not
// showings.
class CountingPage : public CPropertyPage {
 public:
  explicit CountingPage(UINT id) : CPropertyPage(id) {}
  BOOL OnInitDialog() override {
    ++made;
    return CPropertyPage::OnInitDialog();
  }
  // Answering FALSE here vetoes the switch away from this page; clearing leave turns that on in
  // the middle of a test.
  BOOL OnKillActive() override { return leave ? TRUE : FALSE; }
  int made = 0;
  bool leave = true;
};

class PropertySheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The thread's queue is emptied before and after each test, so a message left by one cannot be
    // dispatched in the next.
    UiResetThreadQueue();
    for (UINT id : {901u, 902u, 903u}) {
      UiDialogTemplate t;
      t.id = id;
      t.caption = id == 901 ? _T("First") : id == 902 ? _T("Second") : _T("Third");
      t.style = WS_CHILD;
      // The second page is twice as wide as the others, which makes it the one the sheet's width
      // has to fit.
      t.cx = static_cast<short>(id == 902 ? 200 : 100);
      t.cy = 80;
      t.items.push_back({_T("BUTTON"), 10, _T("x"), WS_VISIBLE | BS_AUTOCHECKBOX, 4, 4, 40, 10});
      UiRegisterDialogTemplate(nullptr, t);
    }
    ASSERT_TRUE(owner.CreateEx(0, _T("O"), _T(""), WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400},
                               nullptr, 0));
  }
  void TearDown() override {
    owner.DestroyWindow();
    UiResetDialogTemplates();
    UiResetThreadQueue();
  }
  static std::vector<std::wstring> Titles(CTabCtrl& tabs) {
    std::vector<std::wstring> titles;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
      TCHAR text[4];
      TCITEM item;
      item.mask = TCIF_TEXT;
      item.pszText = text;
      // The size counts the terminating null, so "First" comes back as "Fir".
      item.cchTextMax = 4;  // cut to three characters
      EXPECT_TRUE(tabs.GetItem(i, &item));
      titles.emplace_back(text);
    }
    return titles;
  }
  CWnd owner;
  // The pages are members of the fixture while each sheet is local to its test, so the page
  // objects outlive the sheet that points to them.
  CountingPage first{901}, second{902}, third{903};
};

TEST_F(PropertySheet, PagesAreMadeWhenFirstShownAndTheSheetHoldsTheLargest) {
  // The last argument is the index of the page shown first, so Second gets its window at creation
  // and the other two have none yet.
  CPropertySheet sheet(_T("unused"), &owner, 1);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  ASSERT_TRUE(sheet.Create(&owner));
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(first.GetSafeHwnd(), nullptr);
  EXPECT_EQ(third.GetSafeHwnd(), nullptr);
  EXPECT_EQ(second.made, 1);
  EXPECT_EQ(Titles(*sheet.GetTabControl()), (std::vector<std::wstring>{L"Fir", L"Sec", L"Thi"}));
  RECT sheetRect, pageRect;
  sheet.GetWindowRect(&sheetRect);
  second.GetWindowRect(&pageRect);
  EXPECT_GE(sheetRect.right - sheetRect.left, pageRect.right - pageRect.left);
  EXPECT_GT(pageRect.top, sheetRect.top);  // below the tabs

  ASSERT_TRUE(sheet.SetActivePage(2));
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(third.made, 1);
  EXPECT_EQ(second.made, 1);  // made once, shown twice
  EXPECT_TRUE(second.IsWindowVisible());
  EXPECT_FALSE(third.IsWindowVisible());
  // With three pages the valid indices are 0 to 2.
  EXPECT_FALSE(sheet.SetActivePage(3));
  // A hidden page keeps its window and controls, so the check box with id 10 is still found.
  EXPECT_NE(third.GetDlgItem(10), nullptr);
  // Destroying the sheet takes the page windows along; the page object remains, with a null
  // handle.
  sheet.DestroyWindow();
  EXPECT_EQ(third.GetSafeHwnd(), nullptr);
}

TEST_F(PropertySheet, AClickOnATabSwitchesPagesUnlessTheShownPageRefusesToBeLeft) {
  CPropertySheet sheet(_T(""), &owner, 0);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.Create(&owner));
  CTabCtrl* tabs = sheet.GetTabControl();
  RECT tab;
  ASSERT_TRUE(tabs->GetItemRect(1, &tab));
  InputInjector input;
  // GetItemRect answers in the tab control's own coordinates, so with that control as the view the
  // middle of the tab can be clicked without conversion.
  input.SetView(tabs->GetSafeHwnd());
  input.LClick((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  input.RunToEnd();
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_TRUE(second.IsWindowVisible());

  second.leave = false;
  ASSERT_TRUE(tabs->GetItemRect(0, &tab));
  input.LClick((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  input.RunToEnd();
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  // The tab control's selection is checked apart from the sheet's index, since a refused click
  // must leave both on the second page.
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_FALSE(first.IsWindowVisible());
}

}  // namespace
