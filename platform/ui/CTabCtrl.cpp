/*
 * Keeps a row of tabs with their texts, data and one selection, and computes their layout from the
 * text on demand. GetItemRect adds up the widths from TabWidth, and HitTest uses those rectangles
 * to turn a press into an index. WindowProc then selects that tab and notifies the parent.
 * m_selected is -1 exactly while there are no tabs.
 */
#include "platform/ui/CTabCtrl.h"

#include <algorithm>

#include "platform/ui/WinMessage.h"

namespace {
// The row of tabs: its height and a tab's margins around its text, which is measured in
// average character cells of the dialog font (a Chinese character takes two).
constexpr int kTabHeight = 20;
constexpr int kTabPadding = 12;
constexpr int kCellWidth = 6;
constexpr int kMargin = 4;

int TextCells(const CString& text) {
  int cells = 0;
  for (int i = 0; i < text.GetLength(); ++i) cells += text[i] < 0x80 ? 1 : 2;
  return cells;
}
}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("SysTabControl32"), nullptr, style | WS_CHILD, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, LPCTSTR text) {
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPTSTR>(text);
  return InsertItem(index, &item);
}

int CTabCtrl::InsertItem(int index, const TCITEM* item) {
  // An index equal to the count appends.
  if (item == nullptr || index < 0 || index > GetItemCount()) return -1;
  Item made;
  if ((item->mask & TCIF_TEXT) && item->pszText != nullptr) made.text = item->pszText;
  if (item->mask & TCIF_PARAM) made.data = item->lParam;
  m_items.insert(m_items.begin() + index, made);
  // The first tab inserted becomes the selected one. Later, an insertion at or before the
  // selection shifts the index so that the same tab stays selected: with 1 selected, inserting at
  // 0 makes it 2.
  if (m_selected < 0) {
    m_selected = 0;
  } else if (index <= m_selected) {
    ++m_selected;
  }
  Invalidate();
  return index;
}

BOOL CTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_selected = -1;
  Invalidate();
  return TRUE;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  if (item == nullptr || index < 0 || index >= GetItemCount()) return FALSE;
  const Item& own = m_items[static_cast<size_t>(index)];
  if (item->mask & TCIF_TEXT) {
    if (item->pszText == nullptr || item->cchTextMax <= 0) return FALSE;
    // cchTextMax counts the terminator, so a buffer of 4 gets at most 3 characters and longer text
    // is cut.
    const int n = std::min(own.text.GetLength(), item->cchTextMax - 1);
    for (int i = 0; i < n; ++i) item->pszText[i] = own.text[i];
    item->pszText[n] = 0;
  }
  if (item->mask & TCIF_PARAM) item->lParam = own.data;
  return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item) {
  if (item == nullptr || index < 0 || index >= GetItemCount()) return FALSE;
  Item& own = m_items[static_cast<size_t>(index)];
  // With TCIF_TEXT set, a null pszText clears the label; without the flag the label stays.
  if (item->mask & TCIF_TEXT) own.text = item->pszText != nullptr ? item->pszText : _T("");
  if (item->mask & TCIF_PARAM) own.data = item->lParam;
  Invalidate();
  return TRUE;
}

// Sends no notice to the parent; that happens for presses, in WindowProc. An index out of range
// changes nothing and gives -1.
int CTabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = m_selected;
  m_selected = index;
  Invalidate();
  return previous;
}

int CTabCtrl::TabWidth(int index) const {
  // Two ASCII characters make 2 * 6 + 12 = 24 pixels. The index is not checked here, so callers
  // must pass a valid one.
  return TextCells(m_items[static_cast<size_t>(index)].text) * kCellWidth + kTabPadding;
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
  if (rect == nullptr || index < 0 || index >= GetItemCount()) return FALSE;
  // Tabs stand side by side from x 2: after widths of 24 and 30, the second one runs from 26 to
  // 56.
  int left = 2;
  for (int i = 0; i < index; ++i) left += TabWidth(i);
  *rect = RECT{left, 2, left + TabWidth(index), kTabHeight};
  return TRUE;
}

int CTabCtrl::HitTest(POINT point) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    RECT r;
    GetItemRect(i, &r);
    // The right edge is exclusive, so neighbours never both match. y counts from 0 rather than
    // r.top, so the strip above a tab belongs to it.
    if (point.x >= r.left && point.x < r.right && point.y >= 0 && point.y < r.bottom) return i;
  }
  return -1;
}

int CTabCtrl::UiTabHeight() const { return kTabHeight; }

// Shrinks a control rectangle to its page area, or grows a page to its control when larger is set:
// 0, 0, 200, 100 becomes 4, 24, 196, 96, and back.
void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
  if (rect == nullptr) return;
  const int sign = larger ? -1 : 1;
  rect->left += sign * kMargin;
  rect->right -= sign * kMargin;
  rect->top += sign * (kTabHeight + kMargin);
  rect->bottom -= sign * kMargin;
}

LRESULT CTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit >= 0 && hit != m_selected) {
      // Selected before the notice goes out, so the parent's handler already sees the new tab. A
      // press on the current tab sends nothing.
      SetCurSel(hit);
      if (CWnd* parent = GetParent()) {
        NMHDR notice{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(&notice));
      }
    }
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
