/*
 * Extends the grid with selection that follows the focus and with a hook on its parent window. On
 * WM_CREATE the base grid is set up first, then the grid sends itself kGridCreatedMessage, and
 * OnInit installs the hook last. The hook holds a pointer to the grid, so the destructor searches
 * the shared hook map and detaches itself there.
 */
#include "drawcore/grid/CGridCtrlEx.h"

#include "drawcore/grid/CGridCtrlExWndHook.h"

CGridCtrlEx::CGridCtrlEx(int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(rows, cols, fixedRows, fixedCols) {}

CGridCtrlEx::CGridCtrlEx(HINSTANCE instance, int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(instance, rows, cols, fixedRows, fixedCols) {}

CGridCtrlEx::~CGridCtrlEx() {
  // A parent that outlives the grid keeps its hook, which must no longer reach the grid.
  for (const auto& [window, hook] : CWndHook::m_wndMenuMap)
    if (auto* gridHook = dynamic_cast<CGridCtrlExWndHook*>(hook);
        gridHook != nullptr && gridHook->GetGrid() == this)
      gridHook->ForgetGrid();
}

BOOL CGridCtrlEx::OnBeginNewItem(CString& text) {
  text = _T("新插入项");
  return TRUE;
}

void CGridCtrlEx::OnInit() {
  // The parent is read from m_hWnd, so this must run after the window exists.
  auto* hook = new CGridCtrlExWndHook(::GetParent(m_hWnd), this);
  // A parent hooked already keeps its first hook; this one was never installed.
  if (!CWndHook::AddWndHook(hook)) delete hook;
}

LRESULT CGridCtrlEx::ParentWndWndProc(MSG*, BOOL&) { return 0; }

CCellID CGridCtrlEx::SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }

CCellID CGridCtrlEx::SetFocusCell(CCellID cell) {
  const CCellID before = CGridCtrl::SetFocusCell(cell);
  // The focus is read back instead of using the requested cell, so the selection follows what the
  // base grid settled on. An invalid focus leaves the selection as it is.
  const CCellID focus = GetFocusCell();
  if (!IsValid(focus)) return before;
  // Fixed columns stay out of the selection: with 1 fixed column of 5, columns 1 to 4 are
  // selected.
  if (GetListMode())
    SetSelectedRange(focus.row, GetFixedColumnCount(), focus.row, GetColumnCount() - 1, TRUE, TRUE);
  else
    SetSelectedRange(focus.row, focus.col, focus.row, focus.col, TRUE, TRUE);
  if (!IsCellVisible(focus.row, focus.col)) EnsureVisible(focus.row, focus.col);
  return before;
}

int CGridCtrlEx::OnCreate(CREATESTRUCT* create) {
  // A failed creation returns before any hook is installed.
  if (CGridCtrl::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) return -1;
  SendMessage(kGridCreatedMessage);
  OnInit();
  return 0;
}

LRESULT CGridCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_ENABLE:
    case WM_SHOWWINDOW:
      // These messages go straight to the default procedure and bypass the base grid's handling.
      return DefWindowProc(message, wParam, lParam);
    case kGridCreatedMessage:
      return 0;
    default:
      return CGridCtrl::WindowProc(message, wParam, lParam);
  }
}
