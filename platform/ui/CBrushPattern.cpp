// Pattern brushes and the bitmaps they are made of.
#include <cstdint>
#include <utility>

#include "platform/ui/CDC.h"

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
  if (bitmap == nullptr) return FALSE;
  UiImage pattern = bitmap->ToImage();
  if (!pattern.IsValid()) return FALSE;
  // Reached only with a valid image, so a failed call leaves the former pattern in place.
  m_pattern = std::move(pattern);
  m_hollow = false;
  return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || (bitCount != 1 && bitCount != 32) ||
      bits == nullptr)
    return FALSE;
  UiImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const auto* bytes = static_cast<const uint8_t*>(bits);
  // One-bit rows are padded to 16 bits: 17 pixels take (17 + 15) / 16 * 2 = 4 bytes.
  const size_t stride =
      bitCount == 1 ? (static_cast<size_t>(width) + 15) / 16 * 2 : static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bytes + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = 0;
      // The highest bit is the leftmost pixel: x = 10 tests 0x20 in byte 1. A 32-bit pixel is read
      // as blue, green, red, and its fourth byte is ignored.
      if (bitCount == 1)
        rgb = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFFu : 0u;
      else
        rgb = static_cast<uint32_t>(row[x * 4]) | (static_cast<uint32_t>(row[x * 4 + 1]) << 8) |
              (static_cast<uint32_t>(row[x * 4 + 2]) << 16);
      // Either format ends up fully opaque.
      image.pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | rgb;
    }
  }
  return CreateFromImage(image);
}
