#pragma once
// Device-independent bitmaps as the Windows graphics interface hands them out: a bitmap made
// from 32-bit pixels and GetDIBits, which gives it back packed at the depth a caller asks
// for. At 8 bits per pixel the palette is a fixed colour cube with a grey ramp, and every
// pixel takes its nearest entry. The device context is only a token.
#include <cstdint>

#include "platform/win/WinTypes.h"

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  uint16_t bfType;
  uint32_t bfSize;
  uint16_t bfReserved1;
  uint16_t bfReserved2;
  uint32_t bfOffBits;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};

struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  int32_t bmType;
  int32_t bmWidth;
  int32_t bmHeight;
  int32_t bmWidthBytes;
  uint16_t bmPlanes;
  uint16_t bmBitsPixel;
  void* bmBits;
};

struct KvGdiBitmap;
struct KvGdiDeviceContext;
using HBITMAP = KvGdiBitmap*;
using HDC = KvGdiDeviceContext*;
using HWND = void*;

constexpr uint32_t BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// A bitmap of width x height pixels from top-down rows of 32-bit 0x00RRGGBB values (planes 1,
// bit count 32); null for another format or a size that is not positive.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
BOOL DeleteObject(HBITMAP bitmap);
// Fills a BITMAP description; the bytes written, 0 for a null bitmap or a short buffer.
int GetObject(HBITMAP bitmap, int size, void* buffer);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Copies `lines` rows from `start` (bottom-up, rows padded to 4 bytes) at the header's bit
// count (8 or 32) into `bits`, and fills the palette of an 8-bit request. The lines copied,
// 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
