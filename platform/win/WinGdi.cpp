#include "platform/win/WinGdi.h"

#include <cstring>
#include <vector>

struct KvGdiBitmap {
  int32_t width;
  int32_t height;
  std::vector<uint32_t> pixels;  // top-down rows of 0x00RRGGBB
};

struct KvGdiDeviceContext {};

namespace {
KvGdiDeviceContext g_screen;

// The 8-bit palette: a 6 x 6 x 6 colour cube, then a ramp of 40 greys.
RGBQUAD PaletteEntry(int index) {
  RGBQUAD q{};
  if (index < 216) {
    q.rgbRed = static_cast<uint8_t>((index / 36) * 51);
    q.rgbGreen = static_cast<uint8_t>((index / 6 % 6) * 51);
    q.rgbBlue = static_cast<uint8_t>((index % 6) * 51);
  } else {
    const uint8_t grey = static_cast<uint8_t>((index - 216) * 255 / 39);
    q.rgbRed = q.rgbGreen = q.rgbBlue = grey;
  }
  return q;
}

int Nearest(uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD q = PaletteEntry(i);
    const int dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}
}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || bitCount != 32) return nullptr;
  auto* bitmap = new KvGdiBitmap{width, height, {}};
  bitmap->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (bits != nullptr)
    std::memcpy(bitmap->pixels.data(), bits, bitmap->pixels.size() * sizeof(uint32_t));
  return bitmap;
}

BOOL DeleteObject(HBITMAP bitmap) {
  if (bitmap == nullptr) return 0;
  delete bitmap;
  return 1;
}

int GetObject(HBITMAP bitmap, int size, void* buffer) {
  if (bitmap == nullptr || buffer == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP description{};
  description.bmWidth = bitmap->width;
  description.bmHeight = bitmap->height;
  description.bmWidthBytes = bitmap->width * 4;
  description.bmPlanes = 1;
  description.bmBitsPixel = 32;
  std::memcpy(buffer, &description, sizeof(description));
  return static_cast<int>(sizeof(description));
}

HDC GetDC(HWND) { return &g_screen; }
int ReleaseDC(HWND, HDC dc) { return dc != nullptr ? 1 : 0; }

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  if (dc == nullptr || bitmap == nullptr || info == nullptr || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  const uint16_t depth = header.biBitCount;
  if (depth != 8 && depth != 32) return 0;
  header.biWidth = bitmap->width;
  header.biHeight = bitmap->height;
  header.biPlanes = 1;
  header.biCompression = BI_RGB;
  const uint32_t stride = (static_cast<uint32_t>(bitmap->width) * depth + 31) / 32 * 4;
  header.biSizeImage = stride * static_cast<uint32_t>(bitmap->height);
  if (depth == 8) {
    header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) info->bmiColors[i] = PaletteEntry(i);
  }
  if (bits == nullptr) return static_cast<int>(lines);
  const UINT height = static_cast<UINT>(bitmap->height);
  UINT copied = 0;
  auto* out = static_cast<uint8_t*>(bits);
  for (UINT line = start; line < start + lines && line < height; ++line, ++copied) {
    // Bottom-up: line 0 is the bitmap's last row.
    const uint32_t* row = bitmap->pixels.data() + static_cast<size_t>(height - 1 - line) *
                                                      static_cast<size_t>(bitmap->width);
    uint8_t* target = out + static_cast<size_t>(copied) * stride;
    std::memset(target, 0, stride);
    for (int32_t x = 0; x < bitmap->width; ++x) {
      if (depth == 8)
        target[x] = static_cast<uint8_t>(Nearest(row[x]));
      else
        std::memcpy(target + x * 4, &row[x], 4);
    }
  }
  return static_cast<int>(copied);
}
