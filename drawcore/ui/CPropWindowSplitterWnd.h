#pragma once
// The bar between the view and the property window: light grey, with the property splitter
// cursor; dragging it sideways changes the property window's width.
#include "platform/ui/CWnd.h"

class CPropManager;

class CPropWindowSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CPropWindowSplitterWnd)

 public:
  static constexpr LPCTSTR kClassName = _T("KvSplitterWnd");
  // The least distance of the bar from the area's left edge, the widest area over which it
  // moves freely, and the least width a drop leaves the window.
  static constexpr int kLeftMargin = 100;
  static constexpr int kWidest = 2400;
  static constexpr int kLeastWidth = 10;

  explicit CPropWindowSplitterWnd(CPropManager* manager, int thickness = 4, int horizontal = 0);
  // Made hidden as a child of the control window.
  BOOL Create(CWnd* parent, const RECT& rect);
  int Thickness() const { return m_thickness; }
  void SetCursorHandle(HCURSOR cursor) { m_cursor = cursor; }
  // The screen rectangle the bar's left edge may move in; false when no drag is to start.
  bool GetDragLimits(RECT& limits) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLButtonDown(POINT point);
  void OnDropped(const RECT& bar);
  int m_thickness;
  int m_horizontal;
  HCURSOR m_cursor = nullptr;
  CPropManager* m_manager;
};
