#pragma once
// The caret: one per thread, owned by the window that made it, shown when its hide count falls
// to zero, as the window system keeps it. Only its owner, size and state are kept; nothing
// draws it.
#include "platform/ui/WinMessage.h"

// A solid caret of the size; replaces the thread's caret (made hidden).
BOOL CreateCaret(HWND window, void* bitmap, int width, int height);
// FALSE without a caret.
BOOL DestroyCaret();
// FALSE unless the window owns the caret (a null window: whichever window owns it).
BOOL ShowCaret(HWND window);
BOOL HideCaret(HWND window);

struct UiCaretState {
  HWND owner = nullptr;  // null: there is no caret
  int width = 0;
  int height = 0;
  bool shown = false;
};
UiCaretState UiGetCaret();
