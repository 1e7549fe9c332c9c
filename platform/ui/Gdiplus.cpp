/*
 * Loads pictures from files or memory into 32-bit ARGB pixels and writes them out as PNG or JPEG.
 * A file constructor reads the bytes through LoadFile and hands them to Image::Load, which decodes
 * them and turns the decoder's result into a Status; other Bitmap constructors fill the pixels
 * themselves. A failure stays in m_lastStatus until GetLastStatus collects it, and a picture
 * refused at construction is 0 x 0. To save, a caller sizes and fetches the encoder list, picks a
 * class id and passes it to Image::Save. Start-ups are recorded in one set shared by the process
 * under a lock.
 */
#include "platform/ui/Gdiplus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/KvImageDecode.h"
#include "platform/ui/KvImageEncode.h"
#include "platform/win/CodePage.h"

namespace Gdiplus {

namespace {

// A path of wide characters (UTF-32 in memory) as the UTF-8 the file system takes; the
// separator of the other system is accepted too.
std::string Utf8Path(const WCHAR* path) {
  std::wstring text(path);
  // The name dir\pic.png becomes dir/pic.png; a file whose own name holds a backslash cannot be
  // reached this way.
  for (wchar_t& c : text)
    if (c == L'\\') c = L'/';
  return WinWideToMultiByte(text, CP_UTF8);
}

Status LoadFile(const WCHAR* filename, std::vector<uint8_t>& bytes) {
  if (filename == nullptr || *filename == 0) return InvalidParameter;
  return KvImage::ReadFile(Utf8Path(filename).c_str(), bytes) ? Ok : Win32Error;
}

// The lock guards both live and next. Tokens count up from 1 and an ended one is not handed out
// again, so a second shut-down with the same token cannot end another start-up.
struct Startups {
  std::mutex lock;
  std::set<ULONG_PTR> live;
  ULONG_PTR next = 1;
};

Startups& StartupRecord() {
  static Startups startups;
  return startups;
}

enum class Encoding { kPng, kJpeg };

struct Encoder {
  ImageCodecInfo info;
  Encoding encoding;
};

// The class ids are this library's own; callers find them through the list by MIME type.
const Encoder kEncoders[] = {
    {{{0x4B565001, 0x0001, 0x0001, {0x8A, 0x10, 0, 0, 0, 0, 0, 1}},
      L"PNG encoder",
      L"*.PNG",
      L"image/png"},
     Encoding::kPng},
    {{{0x4B565001, 0x0001, 0x0001, {0x8A, 0x10, 0, 0, 0, 0, 0, 2}},
      L"JPEG encoder",
      L"*.JPG;*.JPEG;*.JPE;*.JFIF",
      L"image/jpeg"},
     Encoding::kJpeg},
};
// Taken from the table, so an added entry reaches the size, the list and the search in Save
// together. A new Encoding also needs its own branch in Save, which treats whatever is not PNG as
// JPEG.
constexpr UINT kEncoderCount = sizeof kEncoders / sizeof kEncoders[0];

}  // namespace

bool operator==(const CLSID& a, const CLSID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (numEncoders == nullptr || size == nullptr) return InvalidParameter;
  *numEncoders = kEncoderCount;
  *size = kEncoderCount * sizeof(ImageCodecInfo);
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  // The count must match exactly, because the loop below writes kEncoderCount entries whatever the
  // caller's array holds.
  if (encoders == nullptr || numEncoders != kEncoderCount ||
      size != kEncoderCount * sizeof(ImageCodecInfo))
    return InvalidParameter;
  for (UINT i = 0; i < kEncoderCount; ++i) encoders[i] = kEncoders[i].info;
  return Ok;
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder,
                   const EncoderParameters* encoderParams) {
  if (filename == nullptr || *filename == 0 || clsidEncoder == nullptr ||
      encoderParams != nullptr || m_pixels.empty())
    return m_lastStatus = InvalidParameter;
  const Encoder* encoder = nullptr;
  for (const Encoder& e : kEncoders)
    if (e.info.Clsid == *clsidEncoder) encoder = &e;
  if (encoder == nullptr) return m_lastStatus = FileNotFound;
  // Written beside the file under a name of its own and renamed once whole: a failed save
  // leaves the file that was there.
  const std::string target = Utf8Path(filename);
  // Staying in the target's directory keeps both names on one file system, which rename needs.
  // mkstemp overwrites the six X characters in place, so partial holds the real name afterwards.
  std::string partial = target + ".kvsave-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return m_lastStatus = Win32Error;
  // Once this succeeds the stream owns the descriptor and fclose closes both; on failure the
  // descriptor still has to be closed by hand.
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(partial.c_str());
    return m_lastStatus = Win32Error;
  }
  const bool encoded = encoder->encoding == Encoding::kPng
                           ? KvImage::EncodePng(file, m_width, m_height, m_pixels.data(),
                                                m_format == PixelFormat32bppARGB)
                           : KvImage::EncodeJpeg(file, m_width, m_height, m_pixels.data());
  // Buffered bytes may be written out as late as fclose, so a full disk can show up here. The
  // result is therefore tested before the rename, and the stream is closed even when encoding
  // failed.
  const bool closed = std::fclose(file) == 0;
  // mkstemp gives access to the owner alone, hence the chmod to 0644. The tests stop at the first
  // failure, so the rename comes last and is reached only with a whole file.
  if (!encoded || !closed || ::chmod(partial.c_str(), 0644) != 0 ||
      std::rename(partial.c_str(), target.c_str()) != 0) {
    ::unlink(partial.c_str());
    return m_lastStatus = Win32Error;
  }
  return Ok;
}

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
  // Load sets the status itself, so it runs only after a successful read and a Win32Error
  // survives.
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

// The copy is a plain Image even when the original is a Bitmap, and starts with the status Ok
// whatever the original's was.
Image* Image::Clone() const {
  auto* copy = new Image();
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->m_pixels = m_pixels;
  copy->m_format = m_format;
  return copy;
}

Status Image::Load(const uint8_t* data, size_t size) {
  KvImage::Picture picture;
  // Size and pixels change together and only on success, so the two stay in step and a failed load
  // leaves them as they were.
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
  // The signs are tested before the casts to unsigned. The product is taken in 64 bits, since
  // 65536 x 65536 would wrap to 0 in 32 bits and pass the pixel limit.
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

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0) {
  // The stride is in bytes and compared in 64 bits, as width * 4 can exceed an int. A picture 3
  // pixels wide needs at least 12; a negative stride fails the same test. The caller's buffer must
  // hold stride * (height - 1) + width * 4 bytes.
  if (width <= 0 || height <= 0 || scan0 == nullptr ||
      (format != PixelFormat32bppRGB && format != PixelFormat32bppARGB) ||
      static_cast<int64_t>(stride) < int64_t{width} * 4 ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > KvImage::kMaxPixels ||
      static_cast<uint32_t>(width) > KvImage::kMaxSide ||
      static_cast<uint32_t>(height) > KvImage::kMaxSide) {
    m_lastStatus = InvalidParameter;
    return;
  }
  m_width = static_cast<UINT>(width);
  m_height = static_cast<UINT>(height);
  m_format = format;
  m_pixels.resize(size_t{m_width} * m_height);
  for (UINT y = 0; y < m_height; ++y) {
    const BYTE* row = scan0 + static_cast<size_t>(stride) * y;
    ARGB* out = m_pixels.data() + size_t{m_width} * y;
    std::memcpy(out, row, size_t{m_width} * 4);
    // The alpha byte is made opaque here: 0x00112233 is kept as 0xFF112233, so code that paints by
    // alpha shows it.
    if (format == PixelFormat32bppRGB)
      for (UINT x = 0; x < m_width; ++x) out[x] |= 0xFF000000u;
  }
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format, std::vector<ARGB>&& pixels) {
  if (width <= 0 || height <= 0 ||
      (format != PixelFormat32bppRGB && format != PixelFormat32bppARGB) ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > KvImage::kMaxPixels ||
      static_cast<uint32_t>(width) > KvImage::kMaxSide ||
      static_cast<uint32_t>(height) > KvImage::kMaxSide ||
      pixels.size() != size_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height)) {
    m_lastStatus = InvalidParameter;
    return;
  }
  m_width = static_cast<UINT>(width);
  m_height = static_cast<UINT>(height);
  m_format = format;
  m_pixels = std::move(pixels);
  if (format == PixelFormat32bppRGB)
    for (ARGB& value : m_pixels) value |= 0xFF000000u;
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return new Bitmap(filename, useEmbeddedColorManagement);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  // Negative values are ruled out before the casts. In a picture 10 wide, the point (3, 2) is the
  // pixel at 2 * 10 + 3 = 23.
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
