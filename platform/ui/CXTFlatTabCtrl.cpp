#include "platform/ui/CXTFlatTabCtrl.h"

#include "platform/ui/WinMessage.h"

BOOL CXTFlatTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("XTFlatTabCtrl"), nullptr, style | WS_CHILD, rect, parent, id);
}

int CXTFlatTabCtrl::InsertItem(int index, LPCTSTR caption) {
  if (index < 0 || index > GetItemCount()) return -1;
  Item item;
  item.caption = caption != nullptr ? caption : _T("");
  m_items.insert(m_items.begin() + index, item);
  if (m_selected < 0) {
    m_selected = 0;
  } else if (index <= m_selected) {
    ++m_selected;
  }
  return index;
}

BOOL CXTFlatTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_selected = -1;
  return TRUE;
}

CString CXTFlatTabCtrl::GetItemText(int index) const {
  if (index < 0 || index >= GetItemCount()) return CString();
  return m_items[static_cast<size_t>(index)].caption;
}

BOOL CXTFlatTabCtrl::SetItemData(int index, DWORD_PTR data) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_items[static_cast<size_t>(index)].data = data;
  return TRUE;
}

DWORD_PTR CXTFlatTabCtrl::GetItemData(int index) const {
  if (index < 0 || index >= GetItemCount()) return 0;
  return m_items[static_cast<size_t>(index)].data;
}

int CXTFlatTabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = m_selected;
  if (index == previous) return previous;
  m_selected = index;
  CWnd* parent = GetParent();
  if (parent != nullptr && GetSafeHwnd() != nullptr) {
    NMHDR notice{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&notice));
  }
  return previous;
}
