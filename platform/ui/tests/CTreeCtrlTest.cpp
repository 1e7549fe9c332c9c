// The tree view control: its items under their parents, and the selection it tells.
#include "platform/ui/CTreeCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The parent hears each change of the selection, by a click on a row or by SelectItem.
class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* notice = reinterpret_cast<const NMTREEVIEW*>(lParam);
      if (notice->hdr.code == TVN_SELCHANGED) changes.push_back(notice->itemNew);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<HTREEITEM> changes;
};

// Items hang under their parents in the order they came; rows run parent, then its children;
// a click on the second row selects the first child, and selecting the same item again tells
// nothing.
TEST(CTreeCtrlTest, ItemsAndSelectionsReachTheParent) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 200, 200},
                              static_cast<CWnd*>(nullptr), 0));
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE, RECT{0, 0, 150, 180}, &parent, 7));
  HTREEITEM size = tree.InsertItem(_T("尺寸"));
  HTREEITEM missing = tree.InsertItem(_T("缺失"), size);
  HTREEITEM text = tree.InsertItem(_T("文字"));
  EXPECT_EQ(tree.GetCount(), 3);
  EXPECT_EQ(tree.GetRootItem(), size);
  EXPECT_EQ(tree.GetNextSiblingItem(size), text);
  EXPECT_EQ(tree.GetChildItem(size), missing);
  EXPECT_EQ(tree.GetParentItem(missing), size);
  EXPECT_EQ(tree.GetParentItem(size), nullptr);
  EXPECT_EQ(tree.GetItemText(missing), CString(_T("缺失")));
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
  EXPECT_EQ(tree.GetSelectedItem(), missing);
  tree.SelectItem(missing);
  tree.SelectItem(text);
  EXPECT_EQ(parent.changes, (std::vector<HTREEITEM>{missing, text}));
  tree.DeleteAllItems();
  EXPECT_EQ(tree.GetCount(), 0);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  tree.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
