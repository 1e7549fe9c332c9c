#include "platform/ui/CXTPStatusBarPane.h"

#include <algorithm>

#include "platform/ui/CXTPStatusBar.h"

void CXTPStatusBarPane::Changed(bool layout) {
  if (m_bar == nullptr || m_bar->GetSafeHwnd() == nullptr) return;
  if (layout) m_bar->PositionPanes();
  m_bar->Invalidate();
}

void CXTPStatusBarPane::SetText(LPCTSTR text) {
  const CString now = text != nullptr ? text : _T("");
  if (now == m_text) return;
  m_text = now;
  // A pane as wide as its text moves the others.
  Changed(m_width == 0);
}

void CXTPStatusBarPane::SetWidth(int width) {
  m_width = std::clamp(width, 0, XTPBarMetrics::kMaxItemWidth);
  Changed(true);
}

int CXTPStatusBarPane::GetBestFit() const {
  if (m_width > 0) return m_width;
  return std::min(XTPTextWidth(m_text) + XTPBarMetrics::kPanePadding, XTPBarMetrics::kMaxItemWidth);
}

void CXTPStatusBarPane::SetStyle(UINT style) {
  m_style = style;
  Changed(true);
}

void CXTPStatusBarPane::SetVisible(BOOL visible) {
  m_visible = visible ? TRUE : FALSE;
  Changed(true);
}

void CXTPStatusBarPane::SetChecked(BOOL checked) {
  m_checked = checked ? TRUE : FALSE;
  Changed(false);
}

void CXTPStatusBarPane::SetEnabled(BOOL enabled) {
  m_enabled = enabled ? TRUE : FALSE;
  Changed(false);
}

void CXTPStatusBarPane::SetTextColor(COLORREF color) {
  m_textColor = color;
  Changed(false);
}
