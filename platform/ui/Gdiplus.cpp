#include "platform/ui/Gdiplus.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/ui/KvImageDecode.h"
#include "platform/win/CodePage.h"

namespace Gdiplus {

namespace {

// A path of wide characters (UTF-32 in memory) as the UTF-8 the file system takes; the
// separator of the other system is accepted too.
std::string Utf8Path(const WCHAR* path) {
  std::wstring text(path);
  for (wchar_t& c : text)
    if (c == L'\\') c = L'/';
  return WinWideToMultiByte(text, CP_UTF8);
}

Status LoadFile(const WCHAR* filename, std::vector<uint8_t>& bytes) {
  if (filename == nullptr || *filename == 0) return InvalidParameter;
  return KvImage::ReadFile(Utf8Path(filename).c_str(), bytes) ? Ok : Win32Error;
}

struct Startups {
  std::mutex lock;
  std::set<ULONG_PTR> live;
  ULONG_PTR next = 1;
};

Startups& StartupRecord() {
  static Startups startups;
  return startups;
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* /*output*/) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  Startups& startups = StartupRecord();
  std::lock_guard<std::mutex> hold(startups.lock);
  *token = startups.next++;
  startups.live.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  Startups& startups = StartupRecord();
  std::lock_guard<std::mutex> hold(startups.lock);
  startups.live.erase(token);
}

int GdiplusLiveStartups() {
  Startups& startups = StartupRecord();
  std::lock_guard<std::mutex> hold(startups.lock);
  return static_cast<int>(startups.live.size());
}

Image::Image(const WCHAR* filename, BOOL) {
  std::vector<uint8_t> bytes;
  m_lastStatus = LoadFile(filename, bytes);
  if (m_lastStatus == Ok) Load(bytes.data(), bytes.size());
}

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return new Image(filename, useEmbeddedColorManagement);
}

Status Image::GetLastStatus() {
  const Status status = m_lastStatus;
  m_lastStatus = Ok;
  return status;
}

Image* Image::Clone() const {
  auto* copy = new Image();
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->m_pixels = m_pixels;
  return copy;
}

Status Image::Load(const uint8_t* data, size_t size) {
  KvImage::Picture picture;
  switch (KvImage::Decode(data, size, picture)) {
    case KvImage::Result::kOk:
      m_width = picture.width;
      m_height = picture.height;
      m_pixels = std::move(picture.argb);
      m_lastStatus = Ok;
      break;
    case KvImage::Result::kUnknownFormat:
      m_lastStatus = UnknownImageFormat;
      break;
    case KvImage::Result::kTooLarge:
      m_lastStatus = OutOfMemory;
      break;
    case KvImage::Result::kCorrupt:
      m_lastStatus = InvalidParameter;
      break;
  }
  return m_lastStatus;
}

Bitmap::Bitmap(const WCHAR* filename, BOOL) {
  std::vector<uint8_t> bytes;
  m_lastStatus = LoadFile(filename, bytes);
  if (m_lastStatus == Ok) Load(bytes.data(), bytes.size());
}

Bitmap::Bitmap(INT width, INT height, PixelFormat) {
  if (width <= 0 || height <= 0 ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > KvImage::kMaxPixels ||
      static_cast<uint32_t>(width) > KvImage::kMaxSide ||
      static_cast<uint32_t>(height) > KvImage::kMaxSide) {
    m_lastStatus = InvalidParameter;
    return;
  }
  m_width = static_cast<UINT>(width);
  m_height = static_cast<UINT>(height);
  m_pixels.assign(size_t{m_width} * m_height, 0);
}

Bitmap::Bitmap(const uint8_t* data, size_t size) { Load(data, size); }

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return new Bitmap(filename, useEmbeddedColorManagement);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (color == nullptr || x < 0 || y < 0 || static_cast<UINT>(x) >= m_width ||
      static_cast<UINT>(y) >= m_height)
    return m_lastStatus = InvalidParameter;
  color->SetValue(m_pixels[size_t{static_cast<UINT>(y)} * m_width + static_cast<UINT>(x)]);
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (x < 0 || y < 0 || static_cast<UINT>(x) >= m_width || static_cast<UINT>(y) >= m_height)
    return m_lastStatus = InvalidParameter;
  m_pixels[size_t{static_cast<UINT>(y)} * m_width + static_cast<UINT>(x)] = color.GetValue();
  return Ok;
}

}  // namespace Gdiplus
