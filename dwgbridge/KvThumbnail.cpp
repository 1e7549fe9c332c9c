#include "dwgbridge/KvThumbnail.h"

#include <cstring>
#include <vector>

namespace {

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The largest side a preview may have; drawing previews are small.
constexpr int64_t kMaxSide = 4096;

}  // namespace

HBITMAP KvBitmapFromDib(const uint8_t* block, size_t size) {
  if (block == nullptr || size < 40) return nullptr;
  const uint32_t headerSize = Read32(block);
  const int32_t width = static_cast<int32_t>(Read32(block + 4));
  const int32_t height = static_cast<int32_t>(Read32(block + 8));
  const uint16_t planes = Read16(block + 12);
  const uint16_t bits = Read16(block + 14);
  const uint32_t compression = Read32(block + 16);
  const uint32_t colorsUsed = Read32(block + 32);
  if (headerSize < 40 || headerSize > size) return nullptr;
  if (planes != 1 || compression != BI_RGB) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  const int64_t w = width;
  const int64_t h = height < 0 ? -static_cast<int64_t>(height) : height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  // The colour table: as many entries as the header says, at most what the depth can index.
  uint64_t colors = 0;
  if (bits <= 8) {
    const uint64_t most = uint64_t{1} << bits;
    if (colorsUsed > most) return nullptr;
    colors = colorsUsed != 0 ? colorsUsed : most;
  } else if (colorsUsed > 256) {
    return nullptr;  // an optional table for display devices, never this large
  } else {
    colors = colorsUsed;
  }
  const uint64_t tableAt = headerSize;
  const uint64_t pixelsAt = tableAt + colors * 4;
  const uint64_t stride = ((static_cast<uint64_t>(w) * bits + 31) / 32) * 4;
  if (pixelsAt > size || stride * static_cast<uint64_t>(h) > size - pixelsAt) return nullptr;
  const uint8_t* table = block + tableAt;
  const uint8_t* pixels = block + pixelsAt;
  std::vector<uint32_t> out(static_cast<size_t>(w * h));
  for (int64_t row = 0; row < h; ++row) {
    // Rows are stored bottom-up unless the height is negative.
    const int64_t stored = height < 0 ? row : h - 1 - row;
    const uint8_t* line = pixels + static_cast<uint64_t>(stored) * stride;
    for (int64_t x = 0; x < w; ++x) {
      uint32_t rgb = 0;
      if (bits <= 8) {
        const uint64_t bit = static_cast<uint64_t>(x) * bits;
        const uint8_t byte = line[bit / 8];
        const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
        const uint32_t index = (byte >> shift) & ((1u << bits) - 1);
        if (index >= colors) return nullptr;
        const uint8_t* entry = table + index * 4;
        rgb =
            static_cast<uint32_t>(entry[2]) << 16 | static_cast<uint32_t>(entry[1]) << 8 | entry[0];
      } else if (bits == 16) {
        const uint16_t v = Read16(line + x * 2);
        const auto expand = [](uint32_t five) { return (five << 3) | (five >> 2); };
        rgb = expand((v >> 10) & 31) << 16 | expand((v >> 5) & 31) << 8 | expand(v & 31);
      } else {
        const uint8_t* p = line + x * (bits / 8);
        rgb = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
      }
      out[static_cast<size_t>(row * w + x)] = rgb;
    }
  }
  return CreateBitmap(static_cast<int>(w), static_cast<int>(h), 1, 32, out.data());
}
