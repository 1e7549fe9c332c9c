#include "platform/ui/CTreeCtrl.h"

#include <algorithm>

struct KvTreeItem {
  CString text;
  KvTreeItem* parent = nullptr;
  std::vector<std::unique_ptr<KvTreeItem>> children;
};

namespace {

const std::vector<std::unique_ptr<KvTreeItem>>* SiblingsOf(
    const KvTreeItem* item, const std::vector<std::unique_ptr<KvTreeItem>>& roots) {
  return item->parent != nullptr ? &item->parent->children : &roots;
}

}  // namespace

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("SysTreeView32"), _T(""), style | WS_CHILD, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM) {
  auto item = std::make_unique<KvTreeItem>();
  item->text = text != nullptr ? text : _T("");
  item->parent = parent;
  HTREEITEM made = item.get();
  (parent != nullptr ? parent->children : m_roots).push_back(std::move(item));
  if (GetSafeHwnd() != nullptr) Invalidate();
  return made;
}

BOOL CTreeCtrl::DeleteAllItems() {
  m_selected = nullptr;
  m_roots.clear();
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  return item != nullptr ? item->text : CString();
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  return item != nullptr ? item->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetRootItem() const { return m_roots.empty() ? nullptr : m_roots[0].get(); }

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  if (item == nullptr) return GetRootItem();
  return item->children.empty() ? nullptr : item->children[0].get();
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  const auto& siblings = *SiblingsOf(item, m_roots);
  for (size_t i = 0; i + 1 < siblings.size(); ++i)
    if (siblings[i].get() == item) return siblings[i + 1].get();
  return nullptr;
}

int CTreeCtrl::GetCount() const {
  std::vector<std::pair<HTREEITEM, int>> rows;
  Rows(m_roots, 0, rows);
  return static_cast<int>(rows.size());
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  if (item == m_selected) return TRUE;
  NMTREEVIEW notice{};
  notice.hdr.hwndFrom = GetSafeHwnd();
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notice.hdr.code = TVN_SELCHANGED;
  notice.itemOld = m_selected;
  notice.itemNew = item;
  m_selected = item;
  if (GetSafeHwnd() != nullptr) Invalidate();
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  return TRUE;
}

void CTreeCtrl::Rows(const std::vector<std::unique_ptr<KvTreeItem>>& items, int depth,
                     std::vector<std::pair<HTREEITEM, int>>& rows) const {
  for (const auto& item : items) {
    rows.emplace_back(item.get(), depth);
    Rows(item->children, depth + 1, rows);
  }
}

int CTreeCtrl::RowHeight() const { return 16; }

LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      std::vector<std::pair<HTREEITEM, int>> rows;
      Rows(m_roots, 0, rows);
      const int row = GET_Y_LPARAM(lParam) / RowHeight();
      if (row >= 0 && row < static_cast<int>(rows.size()))
        SelectItem(rows[static_cast<size_t>(row)].first);
      return 0;
    }
    case WM_PAINT: {
      CPaintDC dc(this);
      if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
      dc.SetBkMode(TRANSPARENT);
      std::vector<std::pair<HTREEITEM, int>> rows;
      Rows(m_roots, 0, rows);
      int y = 0;
      for (const auto& [item, depth] : rows) {
        dc.TextOut(4 + 16 * depth, y, item->text.GetString(), item->text.GetLength());
        y += RowHeight();
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
