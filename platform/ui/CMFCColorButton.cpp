#include "platform/ui/CMFCColorButton.h"

#include "platform/ui/CColorDialog.h"

void CMFCColorButton::SetColor(COLORREF color, BOOL redraw) {
  m_color = color;
  if (redraw && m_hWnd != nullptr) RedrawWindow();
}

void CMFCColorButton::Click() {
  if (m_hWnd == nullptr || !IsWindowEnabled()) return;
  CColorDialog chooser(m_color, CC_FULLOPEN, this);
  if (chooser.DoModal() == IDOK) m_color = chooser.GetColor();
  CButton::Click();
}
