#include "drawcore/output/KvBitmapFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/core/KvError.h"
#include "platform/ui/CDC.h"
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
bool BmpHeaders(const UiImage& image, std::vector<unsigned char>& out) {
  if (!image.IsValid()) return false;
  const uint64_t stride = uint64_t{static_cast<uint32_t>(image.width)} * (kBitsPerPixel / 8);
  const uint64_t imageBytes = stride * static_cast<uint32_t>(image.height);
  if (54 + imageBytes > 0xFFFFFFFFull) return false;
  Put<uint16_t>(out, 0x4D42);
  Put<uint32_t>(out, static_cast<uint32_t>(54 + imageBytes));
  Put<uint16_t>(out, 0);
  Put<uint16_t>(out, 0);
  Put<uint32_t>(out, 54);
  Put<uint32_t>(out, 40);
  Put<int32_t>(out, image.width);
  Put<int32_t>(out, image.height);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, kBitsPerPixel);
  Put<uint32_t>(out, BI_RGB);
  Put<uint32_t>(out, static_cast<uint32_t>(imageBytes));
  for (int i = 0; i < 4; ++i) Put<uint32_t>(out, 0);
  return true;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The headers, then the rows bottom-up with the reserved byte of each pixel 0, a row at a time
// through one row's buffer rather than a copy of the whole picture.
bool WriteBmp(int fd, const UiImage& image, const std::vector<unsigned char>& headers) {
  if (!WriteAll(fd, headers.data(), headers.size())) return false;
  std::vector<uint32_t> row(static_cast<uint32_t>(image.width));
  const auto* rowBytes = reinterpret_cast<const unsigned char*>(row.data());
  const size_t rowSize = row.size() * 4;
  for (int y = image.height - 1; y >= 0; --y) {
    const uint32_t* pixels = image.pixels.data() + size_t{static_cast<uint32_t>(y)} * image.width;
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
      // The pixel's own bytes are blue, green, red, reserved already: one masked store each.
      for (int x = 0; x < image.width; ++x) row[x] = pixels[x] & 0x00FFFFFFu;
      if (!WriteAll(fd, rowBytes, rowSize)) return false;
      continue;
    }
    auto* at = reinterpret_cast<unsigned char*>(row.data());
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = pixels[x];
      *at++ = static_cast<unsigned char>(p);
      *at++ = static_cast<unsigned char>(p >> 8);
      *at++ = static_cast<unsigned char>(p >> 16);
      *at++ = 0;
    }
    if (!WriteAll(fd, rowBytes, rowSize)) return false;
  }
  return true;
}

// Written beside the target and renamed once whole, so that a failed write keeps the old file.
bool WriteWhole(const std::string& target, const UiImage& image,
                const std::vector<unsigned char>& headers) {
  std::string partial = target + ".kvbmp-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return false;
  const bool done = WriteBmp(fd, image, headers);
  const bool written = ::close(fd) == 0 && done && ::chmod(partial.c_str(), 0644) == 0 &&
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
  const WCHAR* mime = extension == _T("png") ? L"image/png" : L"image/jpeg";
  Gdiplus::CLSID encoder{};
  if (GetEncoderClsid(mime, &encoder) < 0) return false;
  UiImage image = bitmap.ToImage();
  if (!image.IsValid()) return false;
  // The read pixels are a copy of the bitmap's already: the picture takes them over.
  Gdiplus::Bitmap picture(image.width, image.height, Gdiplus::PixelFormat32bppRGB,
                          std::move(image.pixels));
  if (picture.GetLastStatus() != Gdiplus::Ok) return false;
  const std::wstring wide = WinFromNativePath<wchar_t>(WinNativePath(path.GetString()));
  return picture.Save(wide.c_str(), &encoder) == Gdiplus::Ok;
}

bool WriteBitmapToBmpFile(const CString& path, CBitmap& bitmap) {
  if (path.IsEmpty()) {
    Kv::ErrObj().Set2(_T("文件路径为空"));
    return false;
  }
  const UiImage image = bitmap.ToImage();
  std::vector<unsigned char> headers;
  if (!BmpHeaders(image, headers)) return false;
  if (!WriteWhole(WinNativePath(path.GetString()), image, headers)) {
    Kv::ErrObj().Set1(_T("创建文件:%s失败"), path.GetString());
    return false;
  }
  return true;
}
