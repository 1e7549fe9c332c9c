#include "drawcore/grid/CWndHook.h"

#include <vector>

IMPLEMENT_DYNAMIC(CWndHook, CObject)

namespace {

constexpr const TCHAR* kOldProc = _T("WndHock_OldProc");

}  // namespace

std::map<HWND, CWndHook*> CWndHook::m_wndMenuMap;

CWndHook::~CWndHook() { UnHook(); }

void CWndHook::OnNcDestroy() { delete this; }

LRESULT CWndHook::CallWndProc(MSG*, BOOL& cont) {
  cont = TRUE;
  return 0;
}

BOOL CWndHook::AddWndHook(CWndHook* hook) {
  if (hook == nullptr) return FALSE;
  const HWND window = hook->m_hWnd;
  // One hook per window: a second one is refused, so that its owner can free it.
  if (m_wndMenuMap.count(window) != 0) return FALSE;
  const LONG_PTR previous = ::GetWindowLongPtr(window, GWLP_WNDPROC);
  if (previous == 0 || !::SetProp(window, kOldProc, reinterpret_cast<HANDLE>(previous)))
    return FALSE;
  if (::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndHook::WndProc)) ==
      0) {
    ::RemoveProp(window, kOldProc);
    return FALSE;
  }
  hook->m_previous = reinterpret_cast<WNDPROC>(previous);
  m_wndMenuMap[window] = hook;
  return TRUE;
}

CWndHook* CWndHook::GetWndHook(HWND window) {
  auto it = m_wndMenuMap.find(window);
  return it == m_wndMenuMap.end() ? nullptr : it->second;
}

void CWndHook::UnHook() {
  // A hook that was never installed must leave the window's own hook alone.
  if (GetWndHook(m_hWnd) != this) return;
  if (HANDLE previous = ::GetProp(m_hWnd, kOldProc)) {
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    ::RemoveProp(m_hWnd, kOldProc);
  }
  m_wndMenuMap.erase(m_hWnd);
}

void CWndHook::FreeAllMem() {
  std::vector<CWndHook*> hooks;
  for (const auto& [window, hook] : m_wndMenuMap) hooks.push_back(hook);
  for (CWndHook* hook : hooks) delete hook;
  m_wndMenuMap.clear();
}

LRESULT CWndHook::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken before the hook sees the message: at WM_NCDESTROY it deletes itself. Only a window
  // whose hook has gone while its procedure is still this one reads the property.
  CWndHook* hook = GetWndHook(window);
  const WNDPROC previous =
      hook != nullptr ? hook->m_previous : reinterpret_cast<WNDPROC>(::GetProp(window, kOldProc));
  if (hook != nullptr) {
    BOOL cont = TRUE;
    MSG msg{window, message, wParam, lParam, 0, POINT{0, 0}};
    const LRESULT result = hook->CallWndProc(&msg, cont);
    if (!cont) return result;
    if (message == WM_NCDESTROY) hook->OnNcDestroy();
  }
  return previous != nullptr ? ::CallWindowProc(previous, window, message, wParam, lParam) : 0;
}
