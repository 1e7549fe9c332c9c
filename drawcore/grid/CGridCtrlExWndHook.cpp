#include "drawcore/grid/CGridCtrlExWndHook.h"

#include "drawcore/grid/CGridCtrlEx.h"

CGridCtrlExWndHook::~CGridCtrlExWndHook() = default;

LRESULT CGridCtrlExWndHook::CallWndProc(MSG* msg, BOOL& cont) {
  if (m_pGrid == nullptr) return CWndHook::CallWndProc(msg, cont);
  return m_pGrid->ParentWndWndProc(msg, cont);
}
