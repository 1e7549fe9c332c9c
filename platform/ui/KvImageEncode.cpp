/*
 * Writes ARGB pixels to an open file as PNG or JPEG. The overloads taking an array wrap it in a
 * row reader and call the reader overloads, which do all the work one row at a time. Where the
 * byte order allows, rows go to the library in place; otherwise they are repacked as RGB or RGBA
 * in a one-row buffer. A library error or a null row jumps back to the setjmp point, so the
 * structures are always released before the result is returned.
 */
#include "platform/ui/KvImageEncode.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <vector>

namespace KvImage {

namespace {

void PngQuiet(png_structp, png_const_charp) {}
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// base must stay first, since JpegFail casts the pointer to it back to this structure.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Keeps libjpeg from printing its messages to stderr.
void JpegQuiet(j_common_ptr) {}

// On a little-endian machine a 0xAARRGGBB pixel lies in memory as blue, green, red, alpha: the
// libraries read such rows in place, without a converted copy of each row.
constexpr bool kBlueFirst = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#ifdef JCS_EXTENSIONS
// Also needs the library's extended colour spaces, because plain JPEG input is RGB with no
// four-byte blue-first layout.
constexpr bool kJpegInPlace = kBlueFirst;
#else
constexpr bool kJpegInPlace = false;
#endif

}  // namespace

bool EncodePng(std::FILE* file, uint32_t width, uint32_t height, const uint32_t* argb, bool alpha) {
  // Tested here because the lambda adds an offset to argb, so the reader overload could not
  // recognise a null array by its rows. The lambda widens y so that the offset is computed in
  // size_t.
  if (argb == nullptr) return false;
  return EncodePng(
      file, width, height, [argb, width](uint32_t y) { return argb + size_t{y} * width; }, alpha);
}

bool EncodeJpeg(std::FILE* file, uint32_t width, uint32_t height, const uint32_t* argb) {
  if (argb == nullptr) return false;
  return EncodeJpeg(file, width, height,
                    [argb, width](uint32_t y) { return argb + size_t{y} * width; });
}

bool EncodePng(std::FILE* file, uint32_t width, uint32_t height, const RowReader& rows,
               bool alpha) {
  if (file == nullptr || !rows || width == 0 || height == 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const size_t channels = alpha ? 4 : 3;
  // Made before the jump point, so that a jump back finds it whole and frees it.
  std::vector<png_byte> row(kBlueFirst ? 0 : size_t{width} * channels);
  // Volatile so that its value is defined after a jump; it turns true only once the file's last
  // chunk has been written.
  volatile bool written = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (kBlueFirst) {
      // Set after png_write_info, which records the colour type that png_set_filler checks.
      // Without alpha the input rows still have four bytes a pixel, and the filler setting makes
      // libpng skip the fourth.
      png_set_bgr(png);
      if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    for (uint32_t y = 0; y < height; ++y) {
      const uint32_t* pixels = rows(y);
      // Takes the same way out as a library error: the structures are freed and written stays
      // false.
      if (pixels == nullptr) png_longjmp(png, 1);
      if (kBlueFirst) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels));
        continue;
      }
      png_byte* out = row.data();
      for (uint32_t x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        *out++ = static_cast<png_byte>(p >> 16);
        *out++ = static_cast<png_byte>(p >> 8);
        *out++ = static_cast<png_byte>(p);
        if (alpha) *out++ = static_cast<png_byte>(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // Output may still sit in the stdio buffer, so a full disk can show up only at the flush.
  return written && std::fflush(file) == 0 && std::ferror(file) == 0;
}

bool EncodeJpeg(std::FILE* file, uint32_t width, uint32_t height, const RowReader& rows) {
  // The size limit is libjpeg's own; testing it first refuses the picture before anything reaches
  // the file.
  if (file == nullptr || !rows || width == 0 || height == 0 || width > JPEG_MAX_DIMENSION ||
      height > JPEG_MAX_DIMENSION)
    return false;
  // Zeroed so that jpeg_destroy_compress finds no memory manager and does nothing if creation
  // itself fails.
  jpeg_compress_struct cinfo{};
  JpegError error{};
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegFail;
  error.base.output_message = JpegQuiet;
  std::vector<JSAMPLE> row(kJpegInPlace ? 0 : size_t{width} * 3);
  volatile bool written = false;
  if (setjmp(error.jump) == 0) {
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = kJpegInPlace ? 4 : 3;
#ifdef JCS_EXTENSIONS
    cinfo.in_color_space = kJpegInPlace ? JCS_EXT_BGRX : JCS_RGB;
#else
    cinfo.in_color_space = JCS_RGB;
#endif
    // Derives the file's colour space from in_color_space, so the input description must be
    // complete before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // next_scanline is advanced by jpeg_write_scanlines, so the reader is asked for rows 0 to
    // height - 1 in order.
    while (cinfo.next_scanline < cinfo.image_height) {
      const uint32_t* pixels = rows(cinfo.next_scanline);
      if (pixels == nullptr) std::longjmp(error.jump, 1);
      if (kJpegInPlace) {
        // The library only reads the rows it is given.
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(reinterpret_cast<const JSAMPLE*>(pixels))};
        jpeg_write_scanlines(&cinfo, rows, 1);
        continue;
      }
      JSAMPLE* out = row.data();
      for (uint32_t x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        *out++ = static_cast<JSAMPLE>(p >> 16);
        *out++ = static_cast<JSAMPLE>(p >> 8);
        *out++ = static_cast<JSAMPLE>(p);
      }
      // This array hides the reader of the same name, which is why the reader is called before it
      // is declared.
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    written = true;
  }
  jpeg_destroy_compress(&cinfo);
  return written && std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace KvImage
