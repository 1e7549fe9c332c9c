#pragma once
// A pop-up menu as an item model: strings, separators and ids, inserted by position or
// appended. The host shows and tracks it; callers and tests read its items.
#include <memory>
#include <vector>

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
// Pop-up tracking flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
 public:
  CMenu() = default;
  // Copies are deep: a copy's sub-menus are its own.
  CMenu(const CMenu& other);
  CMenu& operator=(const CMenu& other);
  ~CMenu() = default;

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
  // Appends an item that opens a new, empty sub-menu, owned by this menu, and gives the
  // sub-menu to fill (before or after the append, as a window menu's handle allows).
  CMenu* AppendPopupMenu(const wchar_t* text, UINT flags = 0);
  // The sub-menu of the item at the position; null for an item that opens none.
  CMenu* GetSubMenu(int position) const;
  bool IsPopup(int position) const { return GetSubMenu(position) != nullptr; }
  BOOL DestroyMenu() {
    m_items.clear();
    m_created = false;
    return TRUE;
  }
  // Whether an enabled item with the id is in the menu or any of its sub-menus.
  bool HasEnabledItem(UINT id) const;
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // 0 for a separator, -1 for an item that opens a sub-menu or a position outside the menu.
  UINT GetMenuItemID(int position) const;
  // The text of the item at the position (with MF_BYPOSITION); empty for separators.
  CStringW GetMenuString(int position) const;
  bool IsSeparator(int position) const;
  bool IsGrayed(int position) const;
  bool IsChecked(int position) const;
  // Greys (MF_GRAYED) or enables (MF_ENABLED) the item given by command id (the first with it)
  // or by position (MF_BYPOSITION); the state it had, or -1 when there is no such item.
  UINT EnableMenuItem(UINT item, UINT enable);
  // Checks (MF_CHECKED) or unchecks the item as EnableMenuItem finds it; the state it had
  // (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
  DWORD CheckMenuItem(UINT item, UINT check);

  // Shows the menu at the screen point for the window and lets the menu script (UiMenuScript)
  // choose: with TPM_RETURNCMD the chosen id, 0 when the menu is dismissed; without it the
  // choice is posted to the window as WM_COMMAND and the answer is non-zero when an item was
  // chosen. A choice that names no item of the menu, or a greyed one, dismisses it. Without a
  // script, under an interactive input source (a presenter) a person chooses in a pop-up
  // window (UiPopupMenuWindow.h); otherwise the menu is dismissed and its first item's text
  // goes to the debug sink.
  BOOL TrackPopupMenuEx(UINT flags, int x, int y, HWND window, void* params = nullptr) const;

 private:
  struct Item {
    UINT flags;
    UINT_PTR id;
    CStringW text;
    std::unique_ptr<CMenu> popup;
  };
  // The item's index, by command id or (MF_BYPOSITION) by position; the count for none.
  size_t Find(UINT item, UINT flags) const;

  std::vector<Item> m_items;
  bool m_created = false;
};

// What a test scripts for the pop-up menus it expects, in the order they are shown.
class UiMenuScript {
 public:
  UiMenuScript();
  ~UiMenuScript();
  UiMenuScript(const UiMenuScript&) = delete;
  UiMenuScript& operator=(const UiMenuScript&) = delete;

  // The next menu chooses the item of the id.
  UiMenuScript& Choose(UINT id);
  // The next menu is dismissed (Esc, or a click outside it).
  UiMenuScript& Dismiss() { return Choose(0); }

  struct Shown {
    std::vector<UINT> ids;  // 0 for separators
    std::vector<CStringW> texts;
    std::vector<bool> greyed;   // one per item, MF_GRAYED
    std::vector<bool> checked;  // one per item, MF_CHECKED
    int x = 0;
    int y = 0;
    UINT flags = 0;
    bool scripted = true;
  };
  const std::vector<Shown>& Menus() const { return m_shown; }
  size_t Unexpected() const;
  size_t Pending() const { return m_choices.size() - m_next; }

  static UiMenuScript* Current();
  // Records the menu and takes the next choice; false when none is left.
  bool TakeChoice(const Shown& menu, UINT& choice);

 private:
  std::vector<UINT> m_choices;
  size_t m_next = 0;
  std::vector<Shown> m_shown;
  UiMenuScript* m_previous = nullptr;
};
