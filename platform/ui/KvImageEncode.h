#pragma once
// Pictures of 32-bit ARGB pixels (0xAARRGGBB, not premultiplied, rows top down) encoded into
// files: PNG through libpng, with or without the alpha channel, and JPEG through
// libjpeg-turbo at its default quality. No text type is involved, so both families may use it.
#include <cstdint>
#include <cstdio>
#include <functional>

namespace KvImage {

// Each writes the whole picture into the open file; false when the library failed or a write
// did. The file stays the caller's to close.
bool EncodePng(std::FILE* file, uint32_t width, uint32_t height, const uint32_t* argb, bool alpha);
bool EncodeJpeg(std::FILE* file, uint32_t width, uint32_t height, const uint32_t* argb);

// The same for a picture whose rows are read one at a time, top down: the reader gives row y
// (width pixels, valid until it is asked for the next one), or null to fail the encoding.
using RowReader = std::function<const uint32_t*(uint32_t y)>;
bool EncodePng(std::FILE* file, uint32_t width, uint32_t height, const RowReader& rows, bool alpha);
bool EncodeJpeg(std::FILE* file, uint32_t width, uint32_t height, const RowReader& rows);

}  // namespace KvImage
