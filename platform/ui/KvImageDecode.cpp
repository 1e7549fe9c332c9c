/*
 * Turns the bytes of a picture file into rows of ARGB pixels. Decode looks at the leading bytes
 * and hands the data to one decoder; each checks the stated size through SizeAllowed before it
 * allocates pixels, then fills the Picture. The PNG and JPEG libraries report fatal errors by
 * jumping back to a setjmp point in their decoder, so cleanup and the choice of result happen
 * after that point. The BMP reader has no jumps and checks every offset against the data size
 * before reading. ReadFile is independent and only supplies bytes.
 */
#include "platform/ui/KvImageDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace KvImage {

namespace {

// Takes 64-bit sides so that the product cannot wrap. 8192 x 4096 is exactly 2^25 pixels and
// passes; 8192 x 4097 is refused although both sides are within range. A side of 0 is refused too.
bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---- PNG ----

struct PngSource {
  // The memory being read and the position in it; at never passes size, because PngRead checks
  // before it advances.
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Subtracting first keeps the test free of overflow for a huge count. png_error does not return,
  // so the copy below runs only when all the bytes are there.
  if (count > source->size - source->at) png_error(png, "cut short");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

void PngQuiet(png_structp, png_const_charp) {}

// libpng requires an error handler that does not return; this one lands at the setjmp in
// DecodePng.
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Reads the whole picture as RGBA bytes first and packs them into ARGB only after libpng has been
// released.
Result DecodePng(const uint8_t* data, size_t size, Picture& picture) {
  PngSource source{data, size, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (png == nullptr) return Result::kCorrupt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Result::kCorrupt;
  }
  // Everything that outlives a jump back here is made before it and only filled after.
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rows;
  // Volatile because it changes between setjmp and a possible jump; an ordinary local could hold a
  // stale value afterwards. It starts as kCorrupt, so any jump reports that without further work.
  volatile Result result = Result::kCorrupt;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    // Chunks of text and the like are not needed and may be large.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height)) {
      result = Result::kTooLarge;
    } else {
      const int colorType = png_get_color_type(png, info);
      // The transforms bring every colour type to four 8-bit channels: palettes, low-depth grey
      // and tRNS transparency are expanded, 16-bit samples cut to 8, grey tripled. Opaque alpha is
      // added only where the file's type has none, and transparency that came from tRNS is kept.
      png_set_expand(png);
      png_set_strip_16(png);
      if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
      if ((colorType & PNG_COLOR_MASK_ALPHA) == 0) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
      png_set_interlace_handling(png);
      // Must follow the transforms, since only then does png_get_rowbytes report the row length
      // after conversion.
      png_read_update_info(png, info);
      // The buffer below is sized for four bytes a pixel; with any other row length libpng would
      // write past the rows.
      if (png_get_rowbytes(png, info) != size_t{width} * 4) {
        result = Result::kCorrupt;
      } else {
        rgba.resize(size_t{width} * height * 4);
        rows.resize(height);
        // An interlaced picture is filled in several passes over all rows, so png_read_image gets
        // every row pointer at once.
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + size_t{y} * width * 4;
        png_read_image(png, rows.data());
        picture.width = width;
        picture.height = height;
        result = Result::kOk;
      }
    }
  }
  // Reached both normally and after a jump, so the libpng structures are freed once on either
  // path.
  png_destroy_read_struct(&png, &info, nullptr);
  if (result != Result::kOk) {
    picture = Picture();
    return result;
  }
  picture.argb.resize(size_t{picture.width} * picture.height);
  for (size_t i = 0; i < picture.argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    // libpng delivers red, green, blue, alpha in that order; the bytes 10 20 30 FF (hex) become
    // 0xFF102030.
    picture.argb[i] = Argb(p[3], p[0], p[1], p[2]);
  }
  return Result::kOk;
}

// ---- JPEG ----

struct JpegError {
  // Must stay the first member: JpegFail gets a pointer to base and casts it back to the whole
  // structure to find jump.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Drops warnings and trace messages; only error_exit ends a decode.
void JpegQuiet(j_common_ptr, int) {}

// Asks libjpeg for four bytes a pixel in either case, so one row buffer serves both, and writes
// each row straight into the picture.
Result DecodeJpeg(const uint8_t* data, size_t size, Picture& picture) {
  jpeg_decompress_struct cinfo;
  JpegError error;
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegFail;
  error.base.emit_message = JpegQuiet;
  std::vector<uint8_t> row;
  volatile Result result = Result::kCorrupt;
  // Tells whether cinfo was set up. It is uninitialised until jpeg_create_decompress succeeds, and
  // destroying it before that would follow garbage pointers.
  volatile bool created = false;
  if (setjmp(error.jump) == 0) {
    jpeg_create_decompress(&cinfo);
    created = true;
    // Working memory beyond the picture itself stays bounded.
    cinfo.mem->max_memory_to_use = 512L << 20;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
      result = Result::kTooLarge;
    } else {
      const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
      // libjpeg turns YCCK into CMYK but not CMYK into RGB, so those files are converted by hand
      // below; everything else comes out as blue, green, red, alpha.
      cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
      jpeg_start_decompress(&cinfo);
      const uint32_t width = cinfo.output_width;
      const uint32_t height = cinfo.output_height;
      // Checked again because the row buffer and the picture are sized from the output dimensions,
      // not from those in the header.
      if (cinfo.output_components != 4 || !SizeAllowed(width, height)) {
        result = Result::kCorrupt;
      } else {
        picture.width = width;
        picture.height = height;
        picture.argb.resize(size_t{width} * height);
        row.resize(size_t{width} * 4);
        // Files written by one well-known editor store CMYK inverted (an Adobe marker says so).
        const bool inverted = cinfo.saw_Adobe_marker;
        while (cinfo.output_scanline < height) {
          // Taken before the read, which advances output_scanline.
          const uint32_t y = cinfo.output_scanline;
          JSAMPROW rowPointer = row.data();
          if (jpeg_read_scanlines(&cinfo, &rowPointer, 1) != 1) break;
          uint32_t* out = &picture.argb[size_t{y} * width];
          for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &row[size_t{x} * 4];
            if (cmyk) {
              uint32_t c = p[0], m = p[1], yy = p[2], k = p[3];
              // After this, 255 means no ink in every channel, whichever way the file stores it.
              // With c = 255, m = 128, yy = 0 and k = 128 the pixel is red 128, green 64, blue 0.
              if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
              out[x] = Argb(255, c * k / 255, m * k / 255, yy * k / 255);
            } else {
              out[x] = Argb(255, p[2], p[1], p[0]);
            }
          }
        }
        // Raises an error if rows are still missing, so leaving the loop early ends as kCorrupt
        // and not as a half-filled picture.
        jpeg_finish_decompress(&cinfo);
        result = Result::kOk;
      }
    }
  }
  if (created) jpeg_destroy_decompress(&cinfo);
  if (result != Result::kOk) picture = Picture();
  return result;
}

// ---- BMP ----

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// Each byte is widened first, because shifting a promoted int by 24 could reach its sign bit.
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// One channel of a pixel through its bit mask, scaled to 0..255.
struct Channel {
  // max is the largest value the channel can hold once shifted down; it stays 0 only for an empty
  // mask, which Of answers before dividing.
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    // For the mask 0x7C00 shift is 10 and max is 31.
    max = mask >> shift;
    // Masks with holes are read as their low run of bits.
    uint32_t run = 0;
    while (run < 32 && ((max >> run) & 1) != 0) ++run;
    // A full 32-bit run is handled apart, since shifting a 32-bit value by 32 is undefined.
    max = run >= 32 ? 0xFFFFFFFFu : (1u << run) - 1;
  }
  // Scales with rounding: 16 of 31 gives (16 * 255 + 15) / 31 = 132. absent is the answer for a
  // channel without a mask: 255 for alpha, 0 for colours.
  uint32_t Of(uint32_t pixel, uint32_t absent) const {
    if (mask == 0) return absent;
    const uint64_t v = (pixel >> shift) & max;
    return static_cast<uint32_t>((v * 255 + max / 2) / max);
  }
};

// Reads the header, then the masks or palette, then the rows, each step checking that its bytes
// exist. The order matters because tableAt moves past any separate masks before the palette is
// looked for.
Result DecodeBmp(const uint8_t* data, size_t size, Picture& picture) {
  // 14 bytes of file header and the smallest info header of 12; this also keeps size - 14 below
  // from wrapping.
  if (size < 14 + 12) return Result::kCorrupt;
  const uint32_t pixelOffset = U32(data + 10);
  const uint32_t headerSize = U32(data + 14);
  if (headerSize < 12 || headerSize > size - 14) return Result::kCorrupt;
  const uint8_t* h = data + 14;
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0, colorsUsed = 0;
  if (headerSize == 12) {
    width = U16(h + 4);
    height = static_cast<int16_t>(U16(h + 6));
    bits = U16(h + 10);
  } else {
    if (headerSize < 40) return Result::kCorrupt;
    width = static_cast<int32_t>(U32(h + 4));
    height = static_cast<int32_t>(U32(h + 8));
    bits = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  // A negative height marks rows stored from the top. It is negated in 64 bits, where even the
  // smallest 32-bit value has a positive counterpart.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return Result::kTooLarge;
  if (!SizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
    return Result::kTooLarge;
  // Run-length and embedded JPEG or PNG pictures are not read.
  if (compression != 0 && compression != 3 && compression != 6) return Result::kUnknownFormat;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Result::kCorrupt;
  if (compression != 0 && bits != 16 && bits != 32) return Result::kCorrupt;

  uint32_t masks[4] = {0, 0, 0, 0};
  // Defaults for pictures without masks of their own. masks[3] stays 0, so the fourth byte of a
  // plain 32-bit pixel is ignored and the pixel is opaque.
  if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  size_t tableAt = 14 + headerSize;
  if (compression == 3 || compression == 6) {
    // Masks inside a larger header, or right after a 40-byte one.
    const size_t count = compression == 6 ? 4 : 3;
    // Three masks need a header of at least 52 bytes, four need 56.
    if (headerSize >= 40 + 4 * count) {
      for (size_t i = 0; i < count; ++i) masks[i] = U32(h + 40 + 4 * i);
    } else {
      if (size - tableAt < 4 * count) return Result::kCorrupt;
      for (size_t i = 0; i < count; ++i) masks[i] = U32(data + tableAt + 4 * i);
      tableAt += 4 * count;
    }
    if (compression == 3 && headerSize >= 56) masks[3] = U32(h + 52);
  }

  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t entrySize = headerSize == 12 ? 3 : 4;
    const uint32_t most = 1u << bits;
    const uint32_t count = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
    if (tableAt > size || (size - tableAt) / entrySize < count) return Result::kCorrupt;
    // Holds an entry for every index the bit depth can express. A 4-bit file with 10 colours
    // leaves 10 to 15 opaque black, so no pixel can index outside the table.
    palette.resize(most, Argb(255, 0, 0, 0));
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = data + tableAt + size_t{i} * entrySize;
      palette[i] = Argb(255, e[2], e[1], e[0]);
    }
  }

  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, which gives (72 + 31) / 32 * 4
  // = 12 bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // Dividing the remaining bytes by the stride avoids a product that might overflow; stride is
  // never 0 because width is at least 1.
  if (pixelOffset > size || (size - pixelOffset) / stride < static_cast<uint64_t>(height))
    return Result::kCorrupt;

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  picture.width = static_cast<uint32_t>(width);
  picture.height = static_cast<uint32_t>(height);
  picture.argb.resize(static_cast<size_t>(width * height));
  for (int64_t y = 0; y < height; ++y) {
    // In a bottom-up file, output row 0 comes from the last stored row.
    const uint8_t* row = data + pixelOffset + stride * (topDown ? y : height - 1 - y);
    uint32_t* out = &picture.argb[static_cast<size_t>(y * width)];
    for (int64_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const uint64_t bit = static_cast<uint64_t>(x) * bits;
          // The leftmost pixel sits in the high bits. For 4-bit pixels x = 3 starts at bit 12, so
          // it is byte 1 shifted by 8 - 4 - 4 = 0.
          const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          out[x] = palette[index];
          continue;
        }
        case 24: {
          const uint8_t* p = row + x * 3;
          out[x] = Argb(255, p[2], p[1], p[0]);
          continue;
        }
        case 16:
          pixel = U16(row + x * 2);
          break;
        default:
          pixel = U32(row + x * 4);
          break;
      }
      out[x] = Argb(alpha.Of(pixel, 255), red.Of(pixel, 0), green.Of(pixel, 0), blue.Of(pixel, 0));
    }
  }
  return Result::kOk;
}

}  // namespace

// The format is chosen by content, never by a file name. Clearing the picture first covers the
// exits that reach no decoder.
Result Decode(const uint8_t* data, size_t size, Picture& picture) {
  picture = Picture();
  if (data == nullptr) return Result::kUnknownFormat;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return DecodePng(data, size, picture);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return DecodeJpeg(data, size, picture);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    const Result result = DecodeBmp(data, size, picture);
    // DecodeBmp itself leaves the picture alone on failure, so the promise of an empty one is kept
    // here.
    if (result != Result::kOk) picture = Picture();
    return result;
  }
  return Result::kUnknownFormat;
}

bool ReadFile(const char* path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path == nullptr) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool ok = false;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long length = std::ftell(file);
    // The limit is tested before the resize, so an oversized file costs no memory.
    if (length >= 0 && length <= (1L << 30) && std::fseek(file, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<size_t>(length));
      // An empty file counts as read; fread is skipped because an empty vector may have no
      // storage. A short read fails the whole call.
      ok = length == 0 || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace KvImage
