#pragma once
// A tab control, headless: a row of tabs, each with a text and an item value, and one selected
// tab. A click on a tab selects it; a change of the selection by a click tells the parent with
// WM_NOTIFY (TCN_SELCHANGE from the control's id), as the window system's control does. The
// tabs stand side by side at the top of the control, each as wide as its text needs.
#include <vector>

#include "platform/ui/CWnd.h"

// The selection of a tab control or tab strip changed.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);

// Which members of a TCITEM are meant.
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPTSTR pszText = nullptr;  // GetItem copies the text into it (at most cchTextMax - 1 characters)
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

class CTabCtrl : public CWnd {
 public:
  CTabCtrl() = default;

  // A child window of the parent with the id over the rectangle; FALSE when it was not made.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Inserts a tab before the index (the count appends); the index it got, -1 out of range. The
  // first tab of a control without a selection is selected.
  int InsertItem(int index, LPCTSTR text);
  int InsertItem(int index, const TCITEM* item);
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // The members the mask names; FALSE out of range or without an item.
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, const TCITEM* item);
  int GetCurSel() const { return m_selected; }
  // Selects the tab without a notice; the tab selected before, -1 out of range.
  int SetCurSel(int index);
  // The tab's rectangle in the control's client coordinates; FALSE out of range.
  BOOL GetItemRect(int index, RECT* rect) const;
  // The tab under the point of the client area, -1 for none.
  int HitTest(POINT point) const;
  // The height of the row of tabs; the pages' area begins below it.
  int UiTabHeight() const;
  // Turns the window rectangle into the display area (larger = FALSE) or back (TRUE).
  void AdjustRect(BOOL larger, RECT* rect) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Item {
    CString text;
    LPARAM data = 0;
  };
  int TabWidth(int index) const;
  std::vector<Item> m_items;
  int m_selected = -1;
};
