#pragma once
// The rows of a bitmap read with straight alpha, as CBitmap::ToImage gives them, without a
// copy of the whole picture: a row whose pixels are all opaque (as a drawing's are) is read in
// the bitmap's own memory, any other one is made straight into one row's buffer. For an
// encoder that takes a picture row by row. The bitmap must not change or go while it is read.
#include <algorithm>
#include <cstdint>
#include <vector>

class CBitmap;

class CBitmapRows {
 public:
  // Reads the bitmap's memory from here on; nothing for a bitmap not made.
  explicit CBitmapRows(const CBitmap& bitmap);
  CBitmapRows(const CBitmapRows&) = delete;
  CBitmapRows& operator=(const CBitmapRows&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Row y (top down), valid until the next call; null outside the bitmap.
  const uint32_t* Row(int y);
  // Row y as the bitmap holds it, premultiplied, for a reader that makes each pixel straight as
  // it copies it (Straight); null outside the bitmap.
  const uint32_t* PremultipliedRow(int y) const;

  // A premultiplied 0xAARRGGBB pixel with straight alpha.
  static uint32_t Straight(uint32_t premultiplied) {
    const uint32_t a = premultiplied >> 24;
    // An opaque pixel is its own straight colour: most pictures are opaque throughout.
    if (a == 255) return premultiplied;
    auto div = [a](uint32_t c) {
      return a == 0 ? 0u : std::min<uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (div((premultiplied >> 16) & 0xFF) << 16) |
           (div((premultiplied >> 8) & 0xFF) << 8) | div(premultiplied & 0xFF);
  }

 private:
  const unsigned char* m_data = nullptr;
  int m_stride = 0;
  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_row;
};
