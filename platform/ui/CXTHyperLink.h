#pragma once
// A hyperlink label, headless: a static text with an address and three colours (link, visited,
// hover). The colour it paints in follows its state: the hover colour while the mouse is over
// it, else the visited colour once it is marked visited, else the link colour. It opens nothing
// by itself.
#include "platform/ui/CStatic.h"

class CXTHyperLink : public CStatic {
 public:
  CXTHyperLink() = default;
  void SetURL(LPCTSTR address) { m_address = address; }
  CString GetURL() const { return m_address; }
  void SetColors(COLORREF link, COLORREF visited, COLORREF hover);
  void SetVisited(BOOL visited = TRUE) { m_visited = visited != FALSE; }
  BOOL GetVisited() const { return m_visited ? TRUE : FALSE; }
  BOOL IsHovering() const { return m_hover ? TRUE : FALSE; }
  // The colour the text is painted in now.
  COLORREF GetTextColor() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString m_address;
  COLORREF m_link = RGB(0, 0, 255);
  COLORREF m_visitedColour = RGB(128, 0, 128);
  COLORREF m_hoverColour = RGB(255, 0, 0);
  bool m_visited = false;
  bool m_hover = false;
};
