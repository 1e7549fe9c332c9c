#include "platform/ui/CMenu.h"

#include "platform/ui/UiPopupMenuWindow.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"

namespace {
UiMenuScript* s_menuScript = nullptr;
}  // namespace

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const wchar_t* text) {
  Item item{flags, (flags & MF_SEPARATOR) ? 0 : id, text ? CStringW(text) : CStringW()};
  const size_t at = position < m_items.size() ? position : m_items.size();
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const wchar_t* text) {
  return InsertMenu(static_cast<UINT>(m_items.size()), flags | MF_BYPOSITION, id, text);
}

BOOL CMenu::ModifyMenuW(UINT item, UINT flags, UINT_PTR newId, const wchar_t* text) {
  size_t at = m_items.size();
  if (flags & MF_BYPOSITION) {
    at = item < m_items.size() ? item : m_items.size();
  } else {
    for (size_t i = 0; i < m_items.size() && at == m_items.size(); ++i)
      if (!(m_items[i].flags & MF_SEPARATOR) && m_items[i].id == item) at = i;
  }
  if (at == m_items.size()) return FALSE;
  const UINT kept = flags & ~MF_BYPOSITION;
  m_items[at] = Item{kept, (kept & MF_SEPARATOR) ? 0 : newId, text ? CStringW(text) : CStringW()};
  return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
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

bool CMenu::IsSeparator(int position) const {
  return position >= 0 && position < GetMenuItemCount() &&
         (m_items[static_cast<size_t>(position)].flags & MF_SEPARATOR) != 0;
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, HWND window, void*) const {
  UiMenuScript::Shown shown;
  for (const Item& item : m_items) {
    shown.ids.push_back(static_cast<UINT>(item.id));
    shown.texts.push_back(item.text);
    shown.greyed.push_back((item.flags & MF_GRAYED) != 0);
  }
  shown.x = x;
  shown.y = y;
  shown.flags = flags;
  UINT choice = 0;
  UiMenuScript* script = UiMenuScript::Current();
  UiInputSource* source = UiGetThreadInputSource();
  if (script == nullptr && source != nullptr && source->IsInteractive()) {
    UiPopupMenuWindow popup(*this);
    choice = popup.Track(x, y);
  } else if (script == nullptr) {
    OutputDebugStringW((CStringW(L"menu dismissed, nobody to answer it: ") +
                        (m_items.empty() ? CStringW() : m_items.front().text))
                           .GetString());
  } else {
    script->TakeChoice(shown, choice);
  }
  bool found = false;
  for (const Item& item : m_items)
    found =
        found || (choice != 0 && !(item.flags & (MF_SEPARATOR | MF_GRAYED)) && item.id == choice);
  if (!found) choice = 0;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(choice);
  if (choice != 0 && window != nullptr) ::PostMessage(window, WM_COMMAND, MAKEWPARAM(choice, 0), 0);
  return choice != 0 ? TRUE : FALSE;
}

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

bool UiMenuScript::TakeChoice(const Shown& menu, UINT& choice) {
  Shown shown = menu;
  shown.scripted = m_next < m_choices.size();
  m_shown.push_back(shown);
  if (!shown.scripted) return false;
  choice = m_choices[m_next++];
  return true;
}
