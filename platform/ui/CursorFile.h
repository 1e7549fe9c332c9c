#pragma once
// Cursors read from cursor files (".cur": an icon directory of type 2 whose entries carry the
// hot spot) and the cursor resources of modules. The stand-in keeps the size and hot spot of a
// cursor; the pixels are not drawn by anything headless.
#include "platform/ui/GdiTypes.h"
#include "platform/win/WinTypes.h"

// A new cursor handle for the file's first image; null when the file cannot be read or is not
// a cursor file (a wrong header, no image, or an image that lies outside the file). Every call
// makes a new handle, destroyed with DestroyCursor.
HCURSOR LoadCursorFromFileW(LPCWSTR path);
HCURSOR LoadCursorFromFileA(LPCSTR path);
inline HCURSOR LoadCursorFromFile(LPCWSTR path) { return LoadCursorFromFileW(path); }
inline HCURSOR LoadCursorFromFile(LPCSTR path) { return LoadCursorFromFileA(path); }
// Enters a cursor resource (its size and hot spot) into the module's table, replacing one of the
// same number; FALSE for a size that is not positive or a hot spot outside it.
BOOL UiAddCursorResource(HINSTANCE module, UINT id, int width, int height, int hotX, int hotY);
// Forgets the module's cursor resources.
void UiRemoveCursorResources(HINSTANCE module);
// A new cursor handle for the module's cursor resource, every call its own, destroyed with
// DestroyCursor; null when the module has no such resource.
HCURSOR UiLoadCursorResource(HINSTANCE module, UINT id);
// Frees a cursor from a file or a module's resource; the standard cursors stay. FALSE for null and
// for a handle that is no cursor (a file cursor destroyed already, say).
BOOL DestroyCursor(HCURSOR cursor);
// The size and hot spot of a cursor from a file or a module's resource; false for any other
// handle.
bool UiFileCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY);
