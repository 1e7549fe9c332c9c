#include "platform/ui/CMenu.h"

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

bool CMenu::IsSeparator(int position) const {
  return position >= 0 && position < GetMenuItemCount() &&
         (m_items[static_cast<size_t>(position)].flags & MF_SEPARATOR) != 0;
}
