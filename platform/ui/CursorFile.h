#pragma once
// Cursors read from cursor files (".cur": an icon directory of type 2 whose entries carry the
// hot spot; ".ani": a RIFF "ACON" file whose frames are such directories), made from monochrome
// masks or colour pictures, and the cursor resources of modules. The stand-in keeps each
// cursor's size, hot spot and pixels (UiCursorPixels.h), which a presenter shows as the pointer.
#include <cstdint>
#include <vector>

#include "platform/ui/GdiTypes.h"
#include "platform/ui/UiResources.h"
#include "platform/win/WinTypes.h"

// A new cursor handle for the file's first image (an animated cursor: the frame its sequence
// shows first); null when the file cannot be read or is not a cursor file (a wrong header, no
// image, or an image that lies outside the file). An image that is not a bitmap or PNG this
// reader takes still gives a cursor of the entry's size and hot spot, without pixels. Every call
// makes a new handle, destroyed with DestroyCursor.
HCURSOR LoadCursorFromFileW(LPCWSTR path);
HCURSOR LoadCursorFromFileA(LPCSTR path);
inline HCURSOR LoadCursorFromFile(LPCWSTR path) { return LoadCursorFromFileW(path); }
inline HCURSOR LoadCursorFromFile(LPCSTR path) { return LoadCursorFromFileA(path); }
// A new cursor from monochrome AND and XOR planes (rows from the top padded to 16 bits; what the
// bits show is in UiCursorPixels.h); the module is not read. Null for a size that is not positive
// or over 256, a hot spot outside it or a missing plane. Destroyed with DestroyCursor.
HCURSOR CreateCursor(HINSTANCE module, int hotX, int hotY, int width, int height,
                     const void* andPlane, const void* xorPlane);
// A new cursor from a colour picture, with or without a mask (UiCursorPixelsFromPicture); null
// as CreateCursor, or for a mask of another size. Destroyed with DestroyCursor.
HCURSOR UiCreateColorCursor(const UiImage& colour, const UiImage* mask, int hotX, int hotY);
// Enters a cursor resource into the module's table, replacing one of the same number: its size
// and hot spot alone (no pixels), or a picture (straight alpha) and hot spot. FALSE for a size
// that is not positive (a picture: not valid or over 256) or a hot spot outside it.
BOOL UiAddCursorResource(HINSTANCE module, UINT id, int width, int height, int hotX, int hotY);
BOOL UiAddCursorResource(HINSTANCE module, UINT id, const UiImage& picture, int hotX, int hotY);
// Forgets the module's cursor resources.
void UiRemoveCursorResources(HINSTANCE module);
// A new cursor handle for the module's cursor resource, every call its own, destroyed with
// DestroyCursor; null when the module has no such resource.
HCURSOR UiLoadCursorResource(HINSTANCE module, UINT id);
// Frees a cursor from a file, the masks, a picture or a module's resource; the standard cursors
// stay. FALSE for null and for a handle that is no cursor (a file cursor destroyed already, say).
BOOL DestroyCursor(HCURSOR cursor);
// The size and hot spot of a cursor from a file, the masks, a picture or a module's resource;
// false for any other handle.
bool UiFileCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY);

// A picture cursor as a screen shows it: premultiplied 0xAARRGGBB pixels, rows from the top.
// The serial is the handle's own and never reused, so that a screen keeping what it made from
// a cursor does not mistake a later one at the same address for it.
struct UiCursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  uint64_t serial = 0;
  std::vector<uint32_t> argb;
};
// The cursor's picture; false for null, the standard cursors, a handle that is no cursor and a
// cursor without pixels (a resource of a size alone, a file image not read).
bool UiGetCursorImage(HCURSOR cursor, UiCursorImage* image);
// The serial of a cursor with pixels, without copying them; 0 where UiGetCursorImage is false.
uint64_t UiCursorImageSerial(HCURSOR cursor);
