/*
 * Ties layout names to tabs through the item data, which holds a pointer to a string in m_names.
 */
#include "drawcore/commands/CMyKvFlatTabCtrl.h"

int CMyKvFlatTabCtrl::InsertLayoutTab(int index, const CString& caption,
                                      const CString& layoutName) {
  const int at = InsertItem(index, caption.GetString());
  if (at < 0) return at;
  m_names.push_back(std::make_unique<CString>(layoutName));
  // The string is on the heap, so its address survives the vector growing.
  SetItemData(at, reinterpret_cast<DWORD_PTR>(m_names.back().get()));
  return at;
}

void CMyKvFlatTabCtrl::DeleteAllTabs() {
  // Items go first, so no tab is left pointing at a freed name.
  DeleteAllItems();
  m_names.clear();
}

CString CMyKvFlatTabCtrl::LayoutNameAt(int index) const {
  const auto* name = reinterpret_cast<const CString*>(GetItemData(index));
  return name != nullptr ? *name : CString();
}
