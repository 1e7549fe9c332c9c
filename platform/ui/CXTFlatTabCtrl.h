#pragma once
// The tool kit's flat, spreadsheet-style tab strip as a state model: tabs with a caption and an
// item value each, and one selected tab. Changing the selection tells the parent as a click does
// (WM_NOTIFY with TCN_SELCHANGE from the strip's id), whoever changed it; a parent that must
// tell its own changes apart guards them itself.
#include <vector>

#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CWnd.h"

class CXTFlatTabCtrl : public CWnd {
 public:
  CXTFlatTabCtrl() = default;

  // A child window of the parent with the id over the rectangle; FALSE when it was not made.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Inserts a tab before the index (the count appends); the index it got, -1 for an index out
  // of range. A strip without a selection selects its first tab, without a notice.
  int InsertItem(int index, LPCTSTR caption);
  // Removes every tab; nothing is selected afterwards.
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // The caption of the tab; empty out of range.
  CString GetItemText(int index) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  // The item value of the tab; 0 out of range.
  DWORD_PTR GetItemData(int index) const;
  // The selected tab; -1 for none.
  int GetCurSel() const { return m_selected; }
  // Selects the tab and tells the parent when the selection changed; the tab selected before,
  // -1 (nothing changed) for an index out of range.
  int SetCurSel(int index);

 private:
  struct Item {
    CString caption;
    DWORD_PTR data = 0;
  };
  std::vector<Item> m_items;
  int m_selected = -1;
};
