#pragma once
// The bar above the command line by which its height is dragged: a light grey strip with the
// splitter cursor. The drag keeps the bar 100 pixels below the view's top and leaves the command
// line at least 54 pixels (thickness + 50), and never more than 2000 pixels of either.
#include "platform/ui/CWnd.h"

class CCmdChildDlg;

class CCmdWindowSplitterWnd : public CWnd {
 public:
  static constexpr LPCTSTR kClassName = _T("KvSplitterWnd");
  CCmdWindowSplitterWnd(CCmdChildDlg* commandLine, CWnd* controlWindow, int thickness = 4,
                        int horizontal = 1);
  int Thickness() const { return m_thickness; }
  int IsHorizontal() const { return m_horizontal; }
  void SetCursorHandle(HCURSOR cursor) { m_cursor = cursor; }
  CWnd* ControlWindow() const { return m_controlWindow; }
  // The screen rectangle the bar may move in; false when there is nothing to drag.
  bool GetDragLimits(RECT& limits) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLButtonDown(POINT point);
  CCmdChildDlg* m_commandLine;
  CWnd* m_controlWindow;
  int m_thickness;
  int m_horizontal;
  HCURSOR m_cursor = nullptr;
};
