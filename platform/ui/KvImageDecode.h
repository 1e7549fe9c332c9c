#pragma once
// Picture files decoded into 32-bit ARGB pixels (0xAARRGGBB, not premultiplied, rows top
// down): PNG through libpng, JPEG through libjpeg-turbo and BMP by our own reader. Every size a
// file states is checked before anything is allocated for it, so a file claiming a huge
// picture is refused instead of exhausting memory. No text type is involved, so both families
// may use it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KvImage {

// Neither side may exceed this, nor the pixel count kMaxPixels (128 MB of pixels).
constexpr uint32_t kMaxSide = 65535;
constexpr uint64_t kMaxPixels = uint64_t{1} << 25;

enum class Result {
  kOk,
  kUnknownFormat,  // not PNG, JPEG or BMP (or a kind of BMP not read: compressed ones)
  kCorrupt,        // recognised, but broken or cut short
  kTooLarge,       // a side or the pixel count over the limits, or a side of 0
};

struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;  // width * height pixels
};

// Decodes the bytes; on anything but kOk the picture is left empty.
Result Decode(const uint8_t* data, size_t size, Picture& picture);

// Reads a file whole (path in UTF-8); false when it cannot be read or is larger than 1 GB.
bool ReadFile(const char* path, std::vector<uint8_t>& bytes);

}  // namespace KvImage
