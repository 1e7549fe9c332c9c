#pragma once
// A tree view control, headless: items with texts under a parent item (or at the root), shown
// one row each, children indented under their parent. A click on a row, or SelectItem, selects
// that item and tells the parent with WM_NOTIFY TVN_SELCHANGED (an NMTREEVIEW record).
#include <memory>
#include <vector>

#include "platform/ui/CWnd.h"

struct KvTreeItem;
using HTREEITEM = KvTreeItem*;

inline HTREEITEM const TVI_ROOT = nullptr;
inline HTREEITEM const TVI_LAST = nullptr;
constexpr UINT TVN_SELCHANGED = 0xFFFFFE6E;  // -402

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  HTREEITEM itemOld;
  HTREEITEM itemNew;
};

class CTreeCtrl : public CWnd {
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;
  CTreeCtrl(const CTreeCtrl&) = delete;
  CTreeCtrl& operator=(const CTreeCtrl&) = delete;

  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Appended last under the parent (TVI_ROOT: at the root).
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteAllItems();
  CString GetItemText(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const { return m_selected; }
  // Selects the item (null: none) and tells the parent when the selection changed.
  BOOL SelectItem(HTREEITEM item);
  int GetCount() const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The items in row order: each item, then its children.
  void Rows(const std::vector<std::unique_ptr<KvTreeItem>>& items, int depth,
            std::vector<std::pair<HTREEITEM, int>>& rows) const;
  int RowHeight() const;

  std::vector<std::unique_ptr<KvTreeItem>> m_roots;
  HTREEITEM m_selected = nullptr;
};
