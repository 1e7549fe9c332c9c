#pragma once
// The bar between the view and the dock bar: light grey, with the splitter cursor; dragging it
// sideways changes the dock bar's width. Its window class is "KvSplitterWnd".
#include "platform/ui/CWnd.h"

class CKvDockbarManager;

class CKvDockbarSplitterWnd : public CWnd {
 public:
  static constexpr LPCTSTR kClassName = _T("KvSplitterWnd");
  static constexpr LPCTSTR kWindowName = _T("KvSplitter");
  // The narrowest width left to either side unless the panel says otherwise, and the widest
  // area over which the bar moves freely.
  static constexpr long kMinTrack = 150;
  static constexpr int kWidest = 2000;
  // The least width a drop leaves the dock bar.
  static constexpr int kLeastWidth = 10;

  explicit CKvDockbarSplitterWnd(CKvDockbarManager* manager, int thickness = 4, int horizontal = 0);
  // Made hidden as a child of the control window.
  BOOL Create(CWnd* parent, const RECT& rect);
  int Thickness() const { return m_thickness; }
  int IsHorizontal() const { return m_horizontal; }
  void SetCursorHandle(HCURSOR cursor) { m_cursor = cursor; }
  // Places the bar centred on the point (the parent's client coordinates) over the length.
  void MoveSplitter(POINT point, int length);
  // The screen rectangle the bar may move in; false when the drag is not to start.
  bool GetDragLimits(RECT& limits) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLButtonDown(POINT point);
  // The bar was dropped at the screen rectangle: the dock bar takes its new width.
  void OnDropped(const RECT& bar);
  int m_thickness;
  int m_horizontal;
  HCURSOR m_cursor = nullptr;
  CKvDockbarManager* m_manager;
};
