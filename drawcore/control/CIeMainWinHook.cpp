/*
 * Replaces the window procedure of one main window and holds back its close and menu commands
 * while drawing commands may be waiting. Such a message stops all commands and goes into a queue;
 * other messages pass straight to the old procedure. Unhook puts that procedure back and posts the
 * queue again. The state is static, so it serves one window at a time.
 */
#include "drawcore/control/CIeMainWinHook.h"

#include "drawcore/control/KvDraw.h"

namespace {
constexpr UINT kClose = 0x0010;
}  // namespace

HWND CIeMainWinHook::s_hookedWindow = nullptr;
WNDPROC CIeMainWinHook::s_previousWndProc = nullptr;
std::deque<CIeMainWinHook::Deferred> CIeMainWinHook::s_deferred;

bool CIeMainWinHook::Hook(HWND window) {
  if (window == nullptr) return false;
  // Stored before the swap, because HookProc needs it from the first message on.
  s_previousWndProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
  if (s_previousWndProc == nullptr) return false;
  if (SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProc)) == 0)
    return false;
  s_hookedWindow = window;
  s_deferred.clear();
  return true;
}

void CIeMainWinHook::Unhook() {
  if (s_hookedWindow != nullptr && IsWindow(s_hookedWindow) && s_previousWndProc != nullptr)
    SetWindowLongPtr(s_hookedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_previousWndProc));
  s_hookedWindow = nullptr;
  std::deque<Deferred> deferred;
  deferred.swap(s_deferred);
  // Posted after the old procedure is back, so the messages reach it and are not held again.
  for (const Deferred& d : deferred) PostMessage(d.window, d.message, d.wParam, d.lParam);
}

LRESULT CIeMainWinHook::HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kClose && message != WM_COMMAND)
    return CallWindowProc(s_previousWndProc, window, message, wParam, lParam);
  // A close or a menu command now would leave the waiting commands without their window.
  KvDraw::StopAllCommand();
  if (s_deferred.size() >= kMaxDeferred) s_deferred.pop_front();
  s_deferred.push_back(Deferred{window, message, wParam, lParam});
  return 1;
}
