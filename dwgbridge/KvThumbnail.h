#pragma once
// The preview bitmap of a drawing file from the device-independent bitmap it carries. Every
// field of the bitmap's header is checked against the block it came in: sizes, colour count,
// depth and compression; a block that does not hold what its header says gives no bitmap.
#include <cstddef>
#include <cstdint>

#include "platform/win/WinGdi.h"

// A bitmap the caller deletes with DeleteObject, or null. Uncompressed bitmaps of 1, 4, 8, 16,
// 24 and 32 bits per pixel, bottom-up or top-down, are taken.
HBITMAP KvBitmapFromDib(const uint8_t* block, size_t size);
