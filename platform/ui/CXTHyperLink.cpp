#include "platform/ui/CXTHyperLink.h"

void CXTHyperLink::SetColors(COLORREF link, COLORREF visited, COLORREF hover) {
  m_link = link;
  m_visitedColour = visited;
  m_hoverColour = hover;
}

COLORREF CXTHyperLink::GetTextColor() const {
  if (m_hover) return m_hoverColour;
  return m_visited ? m_visitedColour : m_link;
}

LRESULT CXTHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    m_hover = true;
  } else if (message == WM_MOUSELEAVE) {
    m_hover = false;
  } else if (message == WM_PAINT) {
    CPaintDC dc(this);
    if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetTextColor());
    dc.TextOut(0, 0, m_text.GetString(), m_text.GetLength());
    return CWnd::WindowProc(message, wParam, lParam);
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
