#pragma once
// A control of a command bar: its command id, caption, tool tip, style, the states its owner
// sets (enabled, checked, visible), the begin-group mark before it, and the rectangle the bar's
// layout gave it (in the bar's client coordinates). Buttons, pop-ups and custom controls
// derive from it; the bar owns its controls.
#include "platform/ui/AtlTypes.h"
#include "platform/ui/XTPBarTypes.h"
#include "platform/win/CString.h"

class CXTPCommandBar;

class CXTPControl {
 public:
  explicit CXTPControl(XTPControlType type) : m_type(type) {}
  virtual ~CXTPControl() = default;
  CXTPControl(const CXTPControl&) = delete;
  CXTPControl& operator=(const CXTPControl&) = delete;

  XTPControlType GetType() const { return m_type; }
  int GetID() const { return m_id; }
  void SetID(int id) { m_id = id; }
  CString GetCaption() const { return m_caption; }
  void SetCaption(LPCTSTR caption) { m_caption = caption != nullptr ? caption : _T(""); }
  CString GetTooltip() const { return m_tooltip; }
  void SetTooltip(LPCTSTR tip) { m_tooltip = tip != nullptr ? tip : _T(""); }
  XTPButtonStyle GetStyle() const { return m_style; }
  void SetStyle(XTPButtonStyle style) { m_style = style; }
  DWORD GetFlags() const { return m_flags; }
  void SetFlags(DWORD flags) { m_flags = flags; }

  BOOL GetEnabled() const { return m_enabled; }
  void SetEnabled(BOOL enabled) { m_enabled = enabled; }
  BOOL GetChecked() const { return m_checked; }
  void SetChecked(BOOL checked) { m_checked = checked; }
  BOOL IsVisible() const { return m_visible; }
  void SetVisible(BOOL visible) { m_visible = visible; }
  BOOL GetBeginGroup() const { return m_beginGroup; }
  void SetBeginGroup(BOOL beginGroup) { m_beginGroup = beginGroup; }

  // Whether the control shows an icon and a caption, by its style (automatic: the icon alone
  // when the image manager has one for its id, else the caption).
  bool ShowsIcon() const;
  bool ShowsCaption() const;

  // The size the bar's layout gives the control.
  virtual CSize GetSize() const;
  CRect GetRect() const { return m_rect; }
  void SetRect(const RECT& rect) { m_rect = rect; }

  CXTPCommandBar* GetParent() const { return m_parent; }
  void SetParent(CXTPCommandBar* parent) { m_parent = parent; }

 private:
  // Whether the caption shows, given whether the icon does.
  bool CaptionShown(bool iconShown) const;

  XTPControlType m_type;
  int m_id = 0;
  CString m_caption;
  CString m_tooltip;
  XTPButtonStyle m_style = xtpButtonAutomatic;
  DWORD m_flags = 0;
  BOOL m_enabled = TRUE;
  BOOL m_checked = FALSE;
  BOOL m_visible = TRUE;
  BOOL m_beginGroup = FALSE;
  CRect m_rect;
  CXTPCommandBar* m_parent = nullptr;
};
