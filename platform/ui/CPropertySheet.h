#pragma once
// A property sheet: pages behind a tab control, one shown at a time. Pages are added before the
// sheet's window is made; a page's window is made the first time the page is shown (the start
// page when the sheet is made), so a page reads its values in its OnInitDialog only then. The
// sheet is as large as its largest page's template plus its tabs and margins. Only the
// modeless form (a child of its owner) is offered; the sheet owns neither caption nor pages.
#include <vector>

#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CTabCtrl.h"

// The id of a sheet's tab control.
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  // The page goes at the end; a sheet that exists gets its tab at once.
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const { return GetPage(m_active); }
  int GetActiveIndex() const { return m_active; }
  // Shows the page (making its window the first time) and hides the one shown before; FALSE
  // out of range, when the page's window cannot be made or a page refuses the change.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  CTabCtrl* GetTabControl() { return m_tabs.GetSafeHwnd() != nullptr ? &m_tabs : nullptr; }
  const CString& GetCaption() const { return m_caption; }

  // Makes the sheet's window as a child of the parent (style 0: WS_CHILD | WS_VISIBLE), its tabs
  // with the pages' titles and its start page; FALSE without a parent window or pages.
  BOOL Create(CWnd* parent, DWORD style = 0, DWORD exStyle = 0);
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  RECT PageRect() const;
  CString m_caption;
  UINT m_startPage = 0;
  std::vector<CPropertyPage*> m_pages;
  int m_active = -1;
  CTabCtrl m_tabs;
};
