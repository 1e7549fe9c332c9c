#include "platform/ui/UiInputPost.h"

namespace {

// Key-message lParam: repeat count 1, and for a release the previous-state and transition bits.
LPARAM KeyLParam(bool up) { return up ? static_cast<LPARAM>(0xC0000001u) : 1; }

// The input made now follows the input made before it, which the thread may not have read yet:
// what it is made of goes by the keys held as that input left them.
bool Held(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0; }

bool AltHeld() { return Held(VK_MENU); }

UINT ButtonMessage(int buttonKey, bool down, bool doubleClick) {
  switch (buttonKey) {
    case VK_RBUTTON:
      return down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case VK_MBUTTON:
      return down ? (doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default:
      return down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
  }
}

WPARAM ButtonFlag(int buttonKey) {
  switch (buttonKey) {
    case VK_RBUTTON:
      return MK_RBUTTON;
    case VK_MBUTTON:
      return MK_MBUTTON;
    default:
      return MK_LBUTTON;
  }
}

}  // namespace

WPARAM UiMouseKeyFlags() {
  WPARAM flags = 0;
  if (Held(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (Held(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (Held(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (Held(VK_SHIFT)) flags |= MK_SHIFT;
  if (Held(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

wchar_t UiKeyChar(int virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
      return L'\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_BACK:
      return L'\b';
    case VK_TAB:
      return L'\t';
    case VK_SPACE:
      return L' ';
    default:
      break;
  }
  // With Ctrl held a letter makes its control character, as the keyboard translation does.
  if (virtualKey >= 'A' && virtualKey <= 'Z' && Held(VK_CONTROL))
    return static_cast<wchar_t>(virtualKey - 'A' + 1);
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
    return static_cast<wchar_t>(virtualKey);
  return 0;
}

void UiPostMouse(HWND target, UINT message, POINT screen, WPARAM extra) {
  SetCursorPos(screen.x, screen.y);
  // A window that holds the capture gets the mouse, in its own client coordinates.
  if (HWND capture = GetCapture()) target = capture;
  if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
    PostMessage(target, message, UiMouseKeyFlags() | extra, MAKELPARAM(screen.x, screen.y));
    return;
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  PostMessage(target, message, UiMouseKeyFlags() | extra, MAKELPARAM(client.x, client.y));
}

void UiPostButton(HWND target, int buttonKey, bool down, bool doubleClick, POINT screen) {
  SetCursorPos(screen.x, screen.y);
  if (HWND capture = GetCapture()) target = capture;
  // The flags of a press name its own button as held, those of a release no longer.
  const WPARAM others = UiMouseKeyFlags() & ~static_cast<WPARAM>(ButtonFlag(buttonKey));
  POINT client = screen;
  ScreenToClient(target, &client);
  UiPostInput(target, ButtonMessage(buttonKey, down, doubleClick),
              others | (down ? ButtonFlag(buttonKey) : 0), MAKELPARAM(client.x, client.y),
              buttonKey, down);
}

void UiPostKeyDown(HWND target, int virtualKey, std::optional<wchar_t> character) {
  const bool sys = AltHeld() || virtualKey == VK_MENU;
  UiPostInput(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(virtualKey),
              KeyLParam(false), virtualKey, true);
  if (sys) return;
  if (wchar_t c = character ? *character : UiKeyChar(virtualKey))
    PostMessage(target, WM_CHAR, static_cast<WPARAM>(c), KeyLParam(false));
}

void UiPostKeyUp(HWND target, int virtualKey) {
  const bool sys = AltHeld() || virtualKey == VK_MENU;
  UiPostInput(target, sys ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(virtualKey),
              KeyLParam(true), virtualKey, false);
}

void UiPostChar(HWND target, wchar_t character) {
  PostMessage(target, WM_CHAR, static_cast<WPARAM>(static_cast<uint32_t>(character)), 1);
}
