// Menu items replaced by command id or by position.
#include "platform/ui/CMenu.h"

#include <gtest/gtest.h>

namespace {

// Each row gets a fresh four-item menu, and all four positions are compared afterwards, so a
// replacement that hit a neighbour or changed the item count would fail here.
TEST(CMenu, ModifyMenuReplacesTheItemByCommandOrPosition) {
  struct Row {
    UINT item;
    UINT flags;
    int changed;  // the position of the new item; -1 for none
  };
  // Id 20 sits at position 2, so the first row changes index 2; the second row names index 3
  // directly and so replaces the item with id 30. Position 4 is one past the last item.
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
    // A separator reads back as id 0 with empty text, so the row asking for command 0 would hit it
    // if the lookup compared ids alone.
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

TEST(CMenu, SubMenusBelongToTheirMenuAndCopiesAreDeep) {
  CMenu menu;
  menu.CreatePopupMenu();
  // The returned pointer stays owned by the parent menu: the test fills it but never deletes it.
  CMenu* sub = menu.AppendPopupMenu(L"Sub");
  // Filled after it was appended, as a window menu's handle allows.
  sub->AppendMenu(MF_STRING, 40, L"deep");
  menu.AppendMenu(MF_STRING, 10, L"a");
  EXPECT_TRUE(menu.IsPopup(0));
  // A pop-up item has no command id and answers -1, unlike a separator, which answers 0.
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));
  EXPECT_EQ(menu.GetSubMenu(1), nullptr);
  // Command 40 exists only inside the sub-menu, so finding it shows that the search goes down into
  // pop-ups.
  EXPECT_TRUE(menu.HasEnabledItem(40));
  // Renaming the pop-up item keeps its sub-menu.
  EXPECT_TRUE(menu.ModifyMenuW(0, MF_BYPOSITION | MF_POPUP, 0, L"Renamed"));
  ASSERT_NE(menu.GetSubMenu(0), nullptr);
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(0), CStringW(L"deep"));

  CMenu copy(menu);
  // Greying through the copy would also grey the original if both held the same sub-menu.
  copy.GetSubMenu(0)->EnableMenuItem(40, MF_GRAYED);
  EXPECT_FALSE(copy.HasEnabledItem(40));
  EXPECT_TRUE(menu.HasEnabledItem(40));
  // An id is never taken for a sub-menu.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&copy), L"not a menu");
  EXPECT_FALSE(menu.IsPopup(2));
}

TEST(CMenu, ItemsAreGreyedAndCheckedByIdOrPosition) {
  const struct {
    UINT item;
    UINT flags;
    int position;  // -1: no such item
  } rows[] = {
      {20, MF_BYCOMMAND, 2},
      {3, MF_BYPOSITION, 3},
      {99, MF_BYCOMMAND, -1},
      {7, MF_BYPOSITION, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 10, L"a");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 20, L"b");
    menu.AppendMenu(MF_STRING | MF_CHECKED, 30, L"c");
    // Both calls return the state the item had before, or -1 when no item matches.
    const UINT greyed = menu.EnableMenuItem(row.item, row.flags | MF_GRAYED);
    const DWORD checked = menu.CheckMenuItem(row.item, row.flags | MF_CHECKED);
    if (row.position < 0) {
      EXPECT_EQ(greyed, static_cast<UINT>(-1));
      EXPECT_EQ(checked, static_cast<DWORD>(-1));
      continue;
    }
    EXPECT_EQ(greyed, MF_ENABLED);
    // Position 3 was appended with MF_CHECKED, so its earlier state is checked, and it stays
    // checked in every row.
    EXPECT_EQ(checked, row.position == 3 ? MF_CHECKED : MF_UNCHECKED);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(menu.IsGrayed(i), i == row.position);
      EXPECT_EQ(menu.IsChecked(i), i == row.position || i == 3);
    }
    // The returned MF_GRAYED is the state left by the first call.
    EXPECT_EQ(menu.EnableMenuItem(row.item, row.flags | MF_ENABLED), MF_GRAYED);
    EXPECT_FALSE(menu.IsGrayed(row.position));
  }
}

}  // namespace
