#pragma once
// Device contexts over a whole window record, as a drag tracker takes the desktop's to draw its
// bar over every window, and the lock of window updates that goes with it. Each record's picture
// is kept until the record is gone; the desktop's covers the virtual screen (1920 x 1080).
#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"

constexpr DWORD DCX_WINDOW = 0x00000001u;
constexpr DWORD DCX_CACHE = 0x00000002u;
constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400u;

// One window at a time: FALSE while another is locked; null unlocks.
BOOL LockWindowUpdate(HWND window);
HWND UiLockedWindow();
// Null for an unknown window; the clip region is not read.
CDC* GetDCEx(HWND window, void* clip, DWORD flags);
int ReleaseDC(HWND window, CDC* dc);
