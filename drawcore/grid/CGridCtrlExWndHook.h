#pragma once
// The hook a CGridCtrlEx puts on its parent: the parent's messages go to the grid's
// ParentWndWndProc first.
#include "drawcore/grid/CWndHook.h"

class CGridCtrlEx;

class CGridCtrlExWndHook : public CWndHook {
 public:
  CGridCtrlExWndHook(HWND parent, CGridCtrlEx* grid) : CWndHook(parent), m_pGrid(grid) {}
  ~CGridCtrlExWndHook() override;
  LRESULT CallWndProc(MSG* msg, BOOL& cont) override;
  CGridCtrlEx* GetGrid() const { return m_pGrid; }
  // The grid went: the parent's messages pass untouched from now on.
  void ForgetGrid() { m_pGrid = nullptr; }

 private:
  CGridCtrlEx* m_pGrid;
};
