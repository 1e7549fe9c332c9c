#pragma once
// The messages that one piece of input becomes, posted the same way whether a script or a person
// made it (the input injector and the presenter both post through here): mouse messages to the
// window holding the capture, else to the target, with the key flags of the moment; key-downs
// with the character the keyboard translation makes; the cursor set as the messages go out, the
// keys' state as the thread reads them (GetKeyState) and at once (GetAsyncKeyState).
#include <optional>

#include "platform/ui/WinMessage.h"

// The MK_ flags of the buttons and modifier keys held now.
WPARAM UiMouseKeyFlags();
// The character a key makes with the modifiers held now (Ctrl+letter: 1 to 26), or 0.
wchar_t UiKeyChar(int virtualKey);
// Moves the cursor to the screen point and posts the mouse message to the capture window, else
// to the target, in that window's client coordinates (the wheels: screen coordinates). `extra`
// goes into wParam beside the key flags (the wheel's delta in its high word).
void UiPostMouse(HWND target, UINT message, POINT screen, WPARAM extra = 0);
// A button press or release: the button's key state, then its message.
void UiPostButton(HWND target, int buttonKey, bool down, bool doubleClick, POINT screen);
// A key press (WM_KEYDOWN, or WM_SYSKEYDOWN while Alt is held or for Alt itself) and a
// release. The press is followed by its WM_CHAR: by default the character UiKeyChar gives, else
// the one given (0: none); under Alt none is made.
void UiPostKeyDown(HWND target, int virtualKey, std::optional<wchar_t> character = std::nullopt);
void UiPostKeyUp(HWND target, int virtualKey);
// One typed character (a code point of the basic plane).
void UiPostChar(HWND target, wchar_t character);
