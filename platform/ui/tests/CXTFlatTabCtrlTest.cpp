// The flat tab strip: insertion keeps the selected tab selected, and every change of the
// selection, and only a change, reaches the parent as a selection notice from the strip's id.
#include "platform/ui/CXTFlatTabCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinMessage.h"

namespace {

class NoticeParent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      notices.push_back({notice->idFrom, notice->code, strip->GetCurSel()});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Notice {
    UINT_PTR id;
    UINT code;
    int selected;
  };
  std::vector<Notice> notices;
  CXTFlatTabCtrl* strip = nullptr;
};

TEST(CXTFlatTabCtrl, SelectionChangesAreToldToTheParent) {
  NoticeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, _T("TabHost"), nullptr, 0, RECT{0, 0, 300, 100},
                              static_cast<CWnd*>(nullptr), 0));
  CXTFlatTabCtrl strip;
  parent.strip = &strip;
  ASSERT_TRUE(strip.Create(WS_VISIBLE, RECT{0, 0, 300, 20}, &parent, 77));
  EXPECT_EQ(strip.GetCurSel(), -1);
  EXPECT_EQ(strip.InsertItem(0, _T("b")), 0);
  // The first tab is selected without a notice.
  EXPECT_EQ(strip.GetCurSel(), 0);
  EXPECT_EQ(strip.InsertItem(0, _T("a")), 0);
  EXPECT_EQ(strip.GetCurSel(), 1);
  EXPECT_EQ(strip.InsertItem(5, _T("z")), -1);
  EXPECT_EQ(strip.InsertItem(2, _T("c")), 2);
  EXPECT_TRUE(strip.SetItemData(2, 42));
  EXPECT_FALSE(strip.SetItemData(3, 1));
  EXPECT_EQ(strip.GetItemData(2), 42u);
  EXPECT_EQ(strip.GetItemData(-1), 0u);
  EXPECT_EQ(strip.GetItemText(0), CString(_T("a")));
  EXPECT_TRUE(strip.GetItemText(3).IsEmpty());
  EXPECT_TRUE(parent.notices.empty());

  EXPECT_EQ(strip.SetCurSel(2), 1);
  EXPECT_EQ(strip.SetCurSel(2), 2);
  EXPECT_EQ(strip.SetCurSel(7), -1);
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].id, 77u);
  EXPECT_EQ(parent.notices[0].code, TCN_SELCHANGE);
  EXPECT_EQ(parent.notices[0].selected, 2);

  EXPECT_TRUE(strip.DeleteAllItems());
  EXPECT_EQ(strip.GetItemCount(), 0);
  EXPECT_EQ(strip.GetCurSel(), -1);
  strip.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
