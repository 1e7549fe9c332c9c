#pragma once
// The grid the base library's lists build on: the focus selects its row (the whole row in list
// mode), derived grids get item hooks, and a hook on the parent window lets the grid see the
// parent's messages (above all the notices the grid sends there) in ParentWndWndProc. Only the
// first grid on a parent hooks it; later ones see no parent messages.
#include "platform/ui/CGridCtrl.h"

// What a grid sends itself once its window is made, before OnInit.
constexpr UINT kGridCreatedMessage = 7691;

class CGridCtrlEx : public CGridCtrl {
 public:
  CGridCtrlEx(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  CGridCtrlEx(HINSTANCE instance, int rows, int cols, int fixedRows, int fixedCols);
  ~CGridCtrlEx() override;

  CCellID SetFocusCell(int row, int col) override;
  CCellID SetFocusCell(CCellID cell) override;
  int OnCreate(CREATESTRUCT* create);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Item hooks for derived grids; the grid calls none of them.
  virtual BOOL OnBeginNewItem(CString& text);
  virtual void OnEndNewItem(int) {}
  virtual BOOL OnBeginDelItem(int) { return TRUE; }
  virtual void OnEndDelItem() {}
  // Hooks the parent window.
  virtual void OnInit();
  // A message of the parent window, before the parent's own procedure; `cont` FALSE keeps it
  // from there, with the answer as its result.
  virtual LRESULT ParentWndWndProc(MSG* msg, BOOL& cont);
};
