#pragma once
// Cursors read from cursor files (".cur": an icon directory of type 2 whose entries carry the
// hot spot). The stand-in keeps the size and hot spot of the file's first cursor image; the
// pixels are not drawn by anything headless.
#include "platform/ui/GdiTypes.h"
#include "platform/win/WinTypes.h"

// A new cursor handle for the file's first image; null when the file cannot be read or is not
// a cursor file (a wrong header, no image, or an image that lies outside the file). Every call
// makes a new handle, destroyed with DestroyCursor.
HCURSOR LoadCursorFromFileW(LPCWSTR path);
HCURSOR LoadCursorFromFileA(LPCSTR path);
inline HCURSOR LoadCursorFromFile(LPCWSTR path) { return LoadCursorFromFileW(path); }
inline HCURSOR LoadCursorFromFile(LPCSTR path) { return LoadCursorFromFileA(path); }
// Frees a cursor from a file; the standard cursors stay. FALSE for null and for a handle that
// is no cursor (a file cursor destroyed already, say).
BOOL DestroyCursor(HCURSOR cursor);
// The size and hot spot of a cursor from a file; false for any other handle.
bool UiFileCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY);
