#pragma once
// The grid window of a CMyListCtrl: it hooks its parent and hands the parent's messages to the
// list, tells the list when its window is made and goes, and starts editing the next cell when
// Tab or a navigation key moves the focus.
#include "drawcore/grid/CGridCtrlEx.h"

class CMyListCtrl;

class CMyListCtrlHelper : public CGridCtrlEx {
 public:
  CMyListCtrlHelper(CMyListCtrl* list, HINSTANCE instance)
      : CGridCtrlEx(instance, 0, 0, 0, 0), m_pList(list) {}
  void OnInit() override;
  LRESULT ParentWndWndProc(MSG* msg, BOOL& cont) override;
  BOOL PreTranslateMessage(MSG* msg) override { return CWnd::PreTranslateMessage(msg); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

 private:
  CMyListCtrl* m_pList;
};
