/*
 * Keeps one caret record per thread: creating replaces it, hide and show calls count against each
 * other, and a query first drops a caret whose window is gone.
 */
#include "platform/ui/Caret.h"

namespace {

struct Caret {
  HWND owner = nullptr;
  int width = 0;
  int height = 0;
  int hidden = 1;
};

thread_local Caret t_caret;

bool Owns(HWND window) {
  return t_caret.owner != nullptr && (window == nullptr || window == t_caret.owner);
}

}  // namespace

BOOL CreateCaret(HWND window, void*, int width, int height) {
  if (!IsWindow(window)) return FALSE;
  // The count starts at 1, so a new caret needs one ShowCaret to appear.
  t_caret = Caret{window, width, height, 1};
  return TRUE;
}

BOOL DestroyCaret() {
  if (t_caret.owner == nullptr) return FALSE;
  t_caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  if (!Owns(window)) return FALSE;
  // Stops at zero: surplus shows are not saved up, and a single HideCaret hides the caret again.
  if (t_caret.hidden > 0) --t_caret.hidden;
  return TRUE;
}

BOOL HideCaret(HWND window) {
  if (!Owns(window)) return FALSE;
  ++t_caret.hidden;
  return TRUE;
}

UiCaretState UiGetCaret() {
  // A destroyed owner takes its caret with it.
  if (t_caret.owner != nullptr && !IsWindow(t_caret.owner)) t_caret = Caret{};
  return UiCaretState{t_caret.owner, t_caret.width, t_caret.height,
                      t_caret.owner != nullptr && t_caret.hidden == 0};
}
