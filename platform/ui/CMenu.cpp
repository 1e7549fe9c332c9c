/*
 * Keeps a menu as a vector of items, some owning a sub-menu, and turns a shown menu into one
 * chosen command id. Items are edited through Find, which resolves an id or a position to an
 * index. TrackPopupMenuEx takes a snapshot of the items, gets a choice from the current script or
 * from a pop-up window, and checks that choice against the menu before it is returned or posted.
 * Scripts form a stack through one file-level pointer, and the newest one answers.
 */
#include "platform/ui/CMenu.h"

#include "platform/ui/UiPopupMenuWindow.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"

namespace {
// The top of the script stack; null while no script is alive.
UiMenuScript* s_menuScript = nullptr;
}  // namespace

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const wchar_t* text) {
  // A sub-menu comes only through AppendPopupMenu: an id is never taken for a menu.
  flags &= ~MF_POPUP;
  // A separator stores id 0 whatever the caller passed, so no command id can match it.
  Item item{flags, (flags & MF_SEPARATOR) ? 0 : id, text ? CStringW(text) : CStringW(), nullptr};
  // Positions past the end are clamped: with 3 items, position 9 inserts at 3, which appends.
  const size_t at = position < m_items.size() ? position : m_items.size();
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

CMenu::CMenu(const CMenu& other) { *this = other; }

CMenu& CMenu::operator=(const CMenu& other) {
  if (this == &other) return *this;
  std::vector<Item> items;
  // Each sub-menu is copied by this same operator, so the copy goes down to any depth; unique_ptr
  // would not allow a plain vector copy.
  for (const Item& item : other.m_items)
    items.push_back(Item{item.flags, item.id, item.text,
                         item.popup ? std::make_unique<CMenu>(*item.popup) : nullptr});
  m_items = std::move(items);
  m_created = other.m_created;
  return *this;
}

CMenu* CMenu::AppendPopupMenu(const wchar_t* text, UINT flags) {
  auto sub = std::make_unique<CMenu>();
  sub->CreatePopupMenu();
  // The raw pointer is taken before ownership moves into the item. The sub-menu lives on the heap,
  // so the pointer stays good when the vector grows, but it dies with its item.
  CMenu* made = sub.get();
  m_items.push_back(Item{(flags & ~(MF_SEPARATOR | MF_BYPOSITION)) | MF_POPUP, 0,
                         text ? CStringW(text) : CStringW(), std::move(sub)});
  return made;
}

CMenu* CMenu::GetSubMenu(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return nullptr;
  return m_items[static_cast<size_t>(position)].popup.get();
}

// Searches depth first. A greyed item is passed over together with its sub-menu, so a command
// below a greyed entry counts as not available. Id 0 is refused at once because it means
// "dismissed" and is also what separators and pop-up items store.
bool CMenu::HasEnabledItem(UINT id) const {
  if (id == 0) return false;
  for (const Item& item : m_items) {
    if (item.flags & (MF_SEPARATOR | MF_GRAYED)) continue;
    if (item.popup ? item.popup->HasEnabledItem(id) : item.id == id) return true;
  }
  return false;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const wchar_t* text) {
  return InsertMenu(static_cast<UINT>(m_items.size()), flags | MF_BYPOSITION, id, text);
}

// By id, separators and pop-up items are passed over, since both store 0 and would otherwise
// answer to it. Sub-menus are not searched. The item count is the "not found" answer, which
// callers must test before indexing.
size_t CMenu::Find(UINT item, UINT flags) const {
  if (flags & MF_BYPOSITION) return item < m_items.size() ? item : m_items.size();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!(m_items[i].flags & (MF_SEPARATOR | MF_POPUP)) && m_items[i].id == item) return i;
  return m_items.size();
}

// One argument carries both the new state and the way to look the item up. MF_ENABLED is 0, so
// leaving out MF_GRAYED enables the item; the other flags stay as they were.
UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  const size_t at = Find(item, enable);
  if (at == m_items.size()) return static_cast<UINT>(-1);
  const UINT before = m_items[at].flags & MF_GRAYED;
  m_items[at].flags = (m_items[at].flags & ~MF_GRAYED) | (enable & MF_GRAYED);
  return before;
}

DWORD CMenu::CheckMenuItem(UINT item, UINT check) {
  const size_t at = Find(item, check);
  if (at == m_items.size()) return static_cast<DWORD>(-1);
  const UINT before = m_items[at].flags & MF_CHECKED;
  m_items[at].flags = (m_items[at].flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return before;
}

BOOL CMenu::ModifyMenuW(UINT item, UINT flags, UINT_PTR newId, const wchar_t* text) {
  const size_t at = Find(item, flags);
  if (at == m_items.size()) return FALSE;
  // MF_BYPOSITION only says how to find the item, so it is not stored with the new flags.
  const UINT kept = flags & ~MF_BYPOSITION;
  // A pop-up item keeps its sub-menu when only its text or state changes.
  std::unique_ptr<CMenu> popup = (kept & MF_POPUP) ? std::move(m_items[at].popup) : nullptr;
  // Without MF_POPUP in the flags, the item's old sub-menu is destroyed here, and pointers to it
  // from AppendPopupMenu or GetSubMenu go stale.
  m_items[at] = Item{kept, (kept & (MF_SEPARATOR | MF_POPUP)) ? 0 : newId,
                     text ? CStringW(text) : CStringW(), std::move(popup)};
  return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
  // An owned sub-menu decides this, not the flag: the stored id would be 0, which callers read as
  // a separator.
  if (m_items[static_cast<size_t>(position)].popup) return static_cast<UINT>(-1);
  return static_cast<UINT>(m_items[static_cast<size_t>(position)].id);
}

CStringW CMenu::GetMenuString(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return CStringW();
  return m_items[static_cast<size_t>(position)].text;
}

bool CMenu::IsGrayed(int position) const {
  return position >= 0 && position < GetMenuItemCount() &&
         (m_items[static_cast<size_t>(position)].flags & MF_GRAYED) != 0;
}

bool CMenu::IsChecked(int position) const {
  return position >= 0 && position < GetMenuItemCount() &&
         (m_items[static_cast<size_t>(position)].flags & MF_CHECKED) != 0;
}

bool CMenu::IsSeparator(int position) const {
  return position >= 0 && position < GetMenuItemCount() &&
         (m_items[static_cast<size_t>(position)].flags & MF_SEPARATOR) != 0;
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, HWND window, void*) const {
  UiMenuScript::Shown shown;
  for (const Item& item : m_items) {
    // The vectors of the snapshot run in parallel: index i describes the same item in each of
    // them.
    shown.ids.push_back(item.popup ? static_cast<UINT>(-1) : static_cast<UINT>(item.id));
    shown.texts.push_back(item.text);
    shown.greyed.push_back((item.flags & MF_GRAYED) != 0);
    shown.checked.push_back((item.flags & MF_CHECKED) != 0);
  }
  shown.x = x;
  shown.y = y;
  shown.flags = flags;
  // Stays 0, meaning dismissed, unless a branch below sets it.
  UINT choice = 0;
  UiMenuScript* script = UiMenuScript::Current();
  UiInputSource* source = UiGetThreadInputSource();
  // A script comes before a person: with one alive, no window opens even under an interactive
  // source.
  if (script == nullptr && source != nullptr && source->IsInteractive()) {
    UiPopupMenuWindow popup(*this);
    choice = popup.Track(x, y);
  } else if (script == nullptr) {
    OutputDebugStringW((CStringW(L"menu dismissed, nobody to answer it: ") +
                        (m_items.empty() ? CStringW() : m_items.front().text))
                           .GetString());
  } else {
    // With no choices left the call leaves the choice at 0, and the menu is recorded as
    // unexpected.
    script->TakeChoice(shown, choice);
  }
  // The choice may lie in a sub-menu; one that names no enabled item dismisses the menu.
  if (!HasEnabledItem(choice)) choice = 0;
  // The id itself is the answer and nothing is posted. For example, a script choosing 40 gives 40
  // if item 40 is enabled, and 0 if it is greyed.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(choice);
  if (choice != 0 && window != nullptr) ::PostMessage(window, WM_COMMAND, MAKEWPARAM(choice, 0), 0);
  return choice != 0 ? TRUE : FALSE;
}

// Scripts nest: a new one hides the one before it, and its destructor brings that one back.
UiMenuScript::UiMenuScript() : m_previous(s_menuScript) { s_menuScript = this; }

UiMenuScript::~UiMenuScript() {
  if (s_menuScript == this) s_menuScript = m_previous;
}

UiMenuScript& UiMenuScript::Choose(UINT id) {
  m_choices.push_back(id);
  return *this;
}

size_t UiMenuScript::Unexpected() const {
  size_t n = 0;
  for (const Shown& s : m_shown) n += s.scripted ? 0 : 1;
  return n;
}

UiMenuScript* UiMenuScript::Current() { return s_menuScript; }

// Records the menu even when no choice is left, so Unexpected can count it. With one choice
// scripted and two menus shown, the second is stored with scripted false and the caller's choice
// is left alone.
bool UiMenuScript::TakeChoice(const Shown& menu, UINT& choice) {
  Shown shown = menu;
  shown.scripted = m_next < m_choices.size();
  m_shown.push_back(shown);
  if (!shown.scripted) return false;
  choice = m_choices[m_next++];
  return true;
}
