#include "platform/ui/CPropertySheet.h"

#include <algorithm>

#include "platform/ui/WinMessage.h"

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* /*parent*/, UINT selectPage)
    : m_caption(caption != nullptr ? caption : _T("")), m_startPage(selectPage) {}

CPropertySheet::~CPropertySheet() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page == nullptr) return;
  m_pages.push_back(page);
  if (m_tabs.GetSafeHwnd() != nullptr) m_tabs.InsertItem(m_tabs.GetItemCount(), page->UiTitle());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

RECT CPropertySheet::PageRect() const {
  RECT area;
  GetClientRect(&area);
  m_tabs.AdjustRect(FALSE, &area);
  return area;
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (page == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  if (index == m_active) return TRUE;
  CPropertyPage* shown = GetActivePage();
  if (shown != nullptr && !shown->OnKillActive()) return FALSE;
  if (!page->UiCreatePage(this)) return FALSE;
  const RECT r = PageRect();
  page->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  if (!page->OnSetActive()) return FALSE;
  if (shown != nullptr) shown->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  m_active = index;
  m_tabs.SetCurSel(index);
  Invalidate();
  return TRUE;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_pages.empty()) return FALSE;
  if (GetSafeHwnd() != nullptr) return FALSE;
  // The largest page's template gives the display area.
  LONG width = 0, height = 0;
  for (CPropertyPage* page : m_pages) {
    const UiDialogTemplate* found =
        UiFindDialogTemplate(AfxGetResourceHandle(), page->GetTemplateId());
    if (found == nullptr) continue;
    const SIZE size = UiDialogTemplateSize(*found);
    width = std::max(width, size.cx);
    height = std::max(height, size.cy);
  }
  RECT rect{0, 0, width, height};
  m_tabs.AdjustRect(TRUE, &rect);
  const RECT placed{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  if (style == 0) style = WS_CHILD | WS_VISIBLE;
  if (!CreateEx(exStyle, _T("PropertySheet"), m_caption.GetString(), style, placed, parent, 0))
    return FALSE;
  if (!m_tabs.Create(WS_VISIBLE, placed, this, AFX_IDC_TAB_CONTROL)) return FALSE;
  for (CPropertyPage* page : m_pages) m_tabs.InsertItem(m_tabs.GetItemCount(), page->UiTitle());
  const int start =
      static_cast<int>(m_startPage) < GetPageCount() ? static_cast<int>(m_startPage) : 0;
  return SetActivePage(start);
}

BOOL CPropertySheet::DestroyWindow() {
  for (CPropertyPage* page : m_pages)
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  m_active = -1;
  if (m_tabs.GetSafeHwnd() != nullptr) m_tabs.DestroyWindow();
  return CWnd::DestroyWindow();
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam != 0) {
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (notice->hwndFrom == m_tabs.GetSafeHwnd() && notice->code == TCN_SELCHANGE) {
      // A page that refuses to be left keeps its tab selected.
      if (!SetActivePage(m_tabs.GetCurSel())) m_tabs.SetCurSel(m_active);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
