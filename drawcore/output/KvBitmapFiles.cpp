#include "drawcore/output/KvBitmapFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/core/KvError.h"
#include "platform/ui/CBitmapRows.h"
#include "platform/ui/CDC.h"
#include "platform/ui/KvImageEncode.h"
#include "platform/ui/UiResources.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinPath.h"

namespace {

// Bitmaps here are 32 bits a pixel, so a row needs no padding.
constexpr int kBitsPerPixel = 32;

template <typename T>
void Put(std::vector<unsigned char>& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i)
    out.push_back(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i)));
}

// Both headers of the file; false when the picture is empty or too large for the format.
bool BmpHeaders(int width, int height, std::vector<unsigned char>& out) {
  if (width <= 0 || height <= 0) return false;
  const uint64_t stride = uint64_t{static_cast<uint32_t>(width)} * (kBitsPerPixel / 8);
  const uint64_t imageBytes = stride * static_cast<uint32_t>(height);
  if (54 + imageBytes > 0xFFFFFFFFull) return false;
  Put<uint16_t>(out, 0x4D42);
  Put<uint32_t>(out, static_cast<uint32_t>(54 + imageBytes));
  Put<uint16_t>(out, 0);
  Put<uint16_t>(out, 0);
  Put<uint32_t>(out, 54);
  Put<uint32_t>(out, 40);
  Put<int32_t>(out, width);
  Put<int32_t>(out, height);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, kBitsPerPixel);
  Put<uint32_t>(out, BI_RGB);
  Put<uint32_t>(out, static_cast<uint32_t>(imageBytes));
  for (int i = 0; i < 4; ++i) Put<uint32_t>(out, 0);
  return true;
}

bool WriteAll(std::FILE* file, const void* bytes, size_t size) {
  return std::fwrite(bytes, 1, size, file) == size;
}

// The headers, then the rows bottom-up with the reserved byte of each pixel 0, read from the
// bitmap's memory rather than a copy of the picture, each pixel made straight as it is copied
// into a buffer of rows that is written whole: a write a row would cost a call each.
bool WriteBmp(std::FILE* file, const CBitmapRows& rows, const std::vector<unsigned char>& headers) {
  if (!WriteAll(file, headers.data(), headers.size())) return false;
  const auto width = static_cast<size_t>(rows.Width());
  constexpr size_t kBufferBytes = size_t{1} << 20;
  const size_t rowsABuffer = std::max<size_t>(1, kBufferBytes / (width * 4));
  std::vector<uint32_t> buffer(width * rowsABuffer);
  size_t filled = 0;
  for (int y = rows.Height() - 1; y >= 0; --y) {
    const uint32_t* pixels = rows.PremultipliedRow(y);
    if (pixels == nullptr) return false;
    uint32_t* out = buffer.data() + filled * width;
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
      // The pixel's own bytes are blue, green, red, reserved already: one masked store each.
      for (size_t x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        out[x] = ((p >> 24) == 255 ? p : CBitmapRows::Straight(p)) & 0x00FFFFFFu;
      }
    } else {
      auto* at = reinterpret_cast<unsigned char*>(out);
      for (size_t x = 0; x < width; ++x) {
        const uint32_t p = CBitmapRows::Straight(pixels[x]);
        *at++ = static_cast<unsigned char>(p);
        *at++ = static_cast<unsigned char>(p >> 8);
        *at++ = static_cast<unsigned char>(p >> 16);
        *at++ = 0;
      }
    }
    if (++filled == rowsABuffer || y == 0) {
      if (!WriteAll(file, buffer.data(), filled * width * 4)) return false;
      filled = 0;
    }
  }
  return true;
}

// Written beside the target and renamed once whole, so that a failed write keeps the old file.
bool WriteWhole(const std::string& target, const char* suffix,
                const std::function<bool(std::FILE*)>& write) {
  std::string partial = target + suffix;
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(partial.c_str());
    return false;
  }
  const bool done = write(file);
  const bool written = std::fclose(file) == 0 && done && ::chmod(partial.c_str(), 0644) == 0 &&
                       std::rename(partial.c_str(), target.c_str()) == 0;
  if (!written) ::unlink(partial.c_str());
  return written;
}

}  // namespace

CString KvPictureExtension(const CString& path) {
  const int dot = path.ReverseFind(_T('.'));
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  // A dot in a folder's name is no extension of the file.
  if (dot < 0 || dot < slash) return CString();
  return path.Mid(dot + 1);
}

int GetEncoderClsid(const WCHAR* mimeType, Gdiplus::CLSID* clsid) {
  UINT count = 0, size = 0;
  if (mimeType == nullptr || Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok ||
      size == 0)
    return -1;
  std::vector<unsigned char> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(encoders[i].MimeType, mimeType) != 0) continue;
    if (clsid != nullptr) *clsid = encoders[i].Clsid;
    return static_cast<int>(i);
  }
  return -1;
}

bool SaveBitmapByExtension(const CString& path, CBitmap& bitmap) {
  if (path.IsEmpty()) return false;
  CString extension = KvPictureExtension(path);
  extension.MakeLower();
  if (extension == _T("bmp")) return WriteBitmapToBmpFile(path, bitmap);
  const bool png = extension == _T("png");
  // The encoder the graphics library lists for the type, which is the one written through.
  if (GetEncoderClsid(png ? L"image/png" : L"image/jpeg", nullptr) < 0) return false;
  CBitmapRows rows(bitmap);
  if (rows.Width() <= 0 || rows.Height() <= 0) return false;
  const auto width = static_cast<uint32_t>(rows.Width());
  const auto height = static_cast<uint32_t>(rows.Height());
  // Straight from the bitmap's memory, a row at a time, without the alpha channel.
  const KvImage::RowReader read = [&rows](uint32_t y) { return rows.Row(static_cast<int>(y)); };
  return WriteWhole(WinNativePath(path.GetString()), ".kvsave-XXXXXX", [&](std::FILE* file) {
    return png ? KvImage::EncodePng(file, width, height, read, false)
               : KvImage::EncodeJpeg(file, width, height, read);
  });
}

bool WriteBitmapToBmpFile(const CString& path, CBitmap& bitmap) {
  if (path.IsEmpty()) {
    Kv::ErrObj().Set2(_T("文件路径为空"));
    return false;
  }
  CBitmapRows rows(bitmap);
  std::vector<unsigned char> headers;
  if (!BmpHeaders(rows.Width(), rows.Height(), headers)) return false;
  if (!WriteWhole(WinNativePath(path.GetString()), ".kvbmp-XXXXXX",
                  [&](std::FILE* file) { return WriteBmp(file, rows, headers); })) {
    Kv::ErrObj().Set1(_T("创建文件:%s失败"), path.GetString());
    return false;
  }
  return true;
}
