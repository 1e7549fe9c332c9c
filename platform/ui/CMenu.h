#pragma once
// A pop-up menu as an item model: strings, separators and ids, inserted by position or
// appended. The host shows and tracks it; callers and tests read its items.
#include <vector>

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

class CMenu {
 public:
  BOOL CreatePopupMenu() {
    m_items.clear();
    m_created = true;
    return TRUE;
  }
  // Inserts before the item at `position` (by position only); past the end it appends.
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr);
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr);
  // Replaces the item given by command id (MF_BYCOMMAND, the first with that id) or by position
  // with a new one of the flags, id and text; FALSE when there is no such item.
  BOOL ModifyMenuW(UINT item, UINT flags, UINT_PTR newId = 0, const wchar_t* text = nullptr);
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // 0 for a separator, -1 outside the menu.
  UINT GetMenuItemID(int position) const;
  // The text of the item at the position (with MF_BYPOSITION); empty for separators.
  CStringW GetMenuString(int position) const;
  bool IsSeparator(int position) const;

 private:
  struct Item {
    UINT flags;
    UINT_PTR id;
    CStringW text;
  };
  std::vector<Item> m_items;
  bool m_created = false;
};
