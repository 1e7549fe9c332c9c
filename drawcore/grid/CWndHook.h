#pragma once
// A hook on a window's procedure: the process keeps one hook per window in a map, and the
// window's previous procedure as its property "WndHock_OldProc". Every message of the hooked
// window passes the hook first (CallWndProc), which may keep it from the previous procedure.
// Once installed the hook belongs to the map; it deletes itself at the window's WM_NCDESTROY,
// after it has seen it, and the message then goes on to the previous procedure.
#include <map>

#include "platform/ui/CObject.h"
#include "platform/ui/WinMessage.h"

class CWndHook : public CObject {
  DECLARE_DYNAMIC(CWndHook)

 public:
  explicit CWndHook(HWND window) : m_hWnd(window) {}
  // Unhooks the window when this is its hook.
  ~CWndHook() override;
  CWndHook(const CWndHook&) = delete;
  CWndHook& operator=(const CWndHook&) = delete;

  // Deletes the hook.
  virtual void OnNcDestroy();
  // The hook's view of a message: setting `cont` to FALSE keeps it from the window's previous
  // procedure, the answer then being the message's result. The base lets everything pass.
  virtual LRESULT CallWndProc(MSG* msg, BOOL& cont);

  // Installs the hook on its window. FALSE, installing nothing, when the window has a hook
  // already, has no procedure or its procedure cannot be replaced; the caller then still owns
  // the hook.
  static BOOL AddWndHook(CWndHook* hook);
  static CWndHook* GetWndHook(HWND window);
  // Puts the window's previous procedure back and drops its map entry, when this is its hook.
  void UnHook();
  // Deletes every installed hook (each unhooks its window).
  static void FreeAllMem();
  HWND GetHookHWnd() const { return m_hWnd; }
  static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static std::map<HWND, CWndHook*> m_wndMenuMap;

 protected:
  HWND m_hWnd;

 private:
  // The procedure the hook replaced, the same as the property: a hooked message calls it without
  // looking the property up.
  WNDPROC m_previous = nullptr;
};
