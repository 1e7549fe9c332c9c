#pragma once
// A pane of the kit's status bar: its id, text, width (0: as wide as its text), style
// (SBPS_...), whether it is shown, whether it is a button pane (a click sends its id to the
// owner; it shows pressed while checked), its text colour, and the rectangle the bar's layout
// gave it. A pane may hold a window of the caller's (a picture), which the layout moves into it.
#include "platform/ui/AtlTypes.h"
#include "platform/ui/XTPBarTypes.h"
#include "platform/win/CString.h"

class CWnd;
class CXTPStatusBar;

// No colour of the pane's own: the look's default.
constexpr COLORREF XTP_PANE_DEFAULT_COLOR = 0xFF000000;

class CXTPStatusBarPane {
 public:
  CXTPStatusBarPane(CXTPStatusBar* bar, UINT id) : m_bar(bar), m_id(id) {}
  CXTPStatusBarPane(const CXTPStatusBarPane&) = delete;
  CXTPStatusBarPane& operator=(const CXTPStatusBarPane&) = delete;

  UINT GetID() const { return m_id; }
  CString GetText() const { return m_text; }
  void SetText(LPCTSTR text);
  // 0: as wide as its text.
  int GetWidth() const { return m_width; }
  void SetWidth(int width);
  // The width the layout gives the pane before stretching.
  int GetBestFit() const;
  UINT GetStyle() const { return m_style; }
  void SetStyle(UINT style);
  BOOL IsVisible() const { return m_visible; }
  void SetVisible(BOOL visible);
  BOOL IsButton() const { return m_button; }
  void SetButton(BOOL button = TRUE) { m_button = button; }
  BOOL IsChecked() const { return m_checked; }
  void SetChecked(BOOL checked);
  BOOL IsEnabled() const { return m_enabled; }
  void SetEnabled(BOOL enabled);
  COLORREF GetTextColor() const { return m_textColor; }
  void SetTextColor(COLORREF color);
  CString GetTooltip() const { return m_tooltip; }
  void SetTooltip(LPCTSTR tip) { m_tooltip = tip != nullptr ? tip : _T(""); }
  // A window shown in the pane (not owned).
  CWnd* GetControl() const { return m_control; }
  void SetControl(CWnd* window) { m_control = window; }

  CRect GetRect() const { return m_rect; }
  void SetRect(const RECT& rect) { m_rect = rect; }
  CXTPStatusBar* GetStatusBar() const { return m_bar; }

 private:
  void Changed(bool layout);

  CXTPStatusBar* m_bar;
  UINT m_id;
  CString m_text;
  int m_width = 0;
  UINT m_style = SBPS_NORMAL;
  BOOL m_visible = TRUE;
  BOOL m_button = FALSE;
  BOOL m_checked = FALSE;
  BOOL m_enabled = TRUE;
  COLORREF m_textColor = XTP_PANE_DEFAULT_COLOR;
  CString m_tooltip;
  CWnd* m_control = nullptr;
  CRect m_rect;
};
