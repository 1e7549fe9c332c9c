// Menu items replaced by command id or by position.
#include "platform/ui/CMenu.h"

#include <gtest/gtest.h>

namespace {

TEST(CMenu, ModifyMenuReplacesTheItemByCommandOrPosition) {
  struct Row {
    UINT item;
    UINT flags;
    int changed;  // the position of the new item; -1 for none
  };
  const Row rows[] = {
      {20, MF_BYCOMMAND | MF_STRING, 2},
      {3, MF_BYPOSITION | MF_STRING, 3},
      // A separator has no command id; an id or position no item has changes nothing.
      {0, MF_BYCOMMAND | MF_STRING, -1},
      {99, MF_BYCOMMAND | MF_STRING, -1},
      {4, MF_BYPOSITION | MF_STRING, -1},
  };
  for (const Row& row : rows) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 10, L"a");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 20, L"b");
    menu.AppendMenu(MF_STRING, 30, L"c");
    EXPECT_EQ(menu.ModifyMenuW(row.item, row.flags, 77, L"new"), row.changed >= 0 ? TRUE : FALSE)
        << row.item;
    const wchar_t* before[] = {L"a", L"", L"b", L"c"};
    const UINT ids[] = {10, 0, 20, 30};
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const bool changed = i == row.changed;
      EXPECT_EQ(menu.GetMenuString(i), CStringW(changed ? L"new" : before[i])) << row.item;
      EXPECT_EQ(menu.GetMenuItemID(i), changed ? 77u : ids[i]) << row.item;
    }
    EXPECT_TRUE(menu.IsSeparator(1));
  }
}

}  // namespace
