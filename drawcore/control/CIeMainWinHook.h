#pragma once
#include <deque>

#include "platform/ui/WinMessage.h"

// The state of the subclassed main window, kept while it is subclassed.
class CIeMainWinHook {
 public:
  struct Deferred {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // More held-back messages than this and the oldest goes.
  static constexpr size_t kMaxDeferred = 32;

  static HWND HookedWindow() { return s_hookedWindow; }
  static const std::deque<Deferred>& DeferredMessages() { return s_deferred; }
  // Subclasses the window; false when it has no procedure or refuses the new one.
  static bool Hook(HWND window);
  // Puts the old procedure back when the window is still there, forgets the window and posts
  // what was held back.
  static void Unhook();

 private:
  static LRESULT HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static HWND s_hookedWindow;
  static WNDPROC s_previousWndProc;
  static std::deque<Deferred> s_deferred;
};
