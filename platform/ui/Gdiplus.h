#pragma once
// The image part of the graphics-plus interface: pictures loaded from files into 32-bit ARGB
// pixels. PNG, JPEG and BMP files are decoded (KvImageDecode.h); any other file fails with a
// status, as does a file that cannot be read or states a picture too large to hold. Pictures are
// saved as PNG or JPEG through the two encoders of the encoder list.
#include <cstdint>
#include <vector>

#include "platform/win/WinTypes.h"

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  UnsupportedGdiplusVersion = 17,
};

// The start-up of the library. Nothing in it needs starting here, but the start-ups and
// shut-downs a program makes are recorded (GdiplusLiveStartups), so that a test sees them.
struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};
// Gives a token for the shut-down; a null token or input is InvalidParameter, a version other
// than 1 UnsupportedGdiplusVersion (no token then).
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
// Ends the start-up of the token; a token that is not live is ignored.
void GdiplusShutdown(ULONG_PTR token);
// The start-ups not yet shut down.
int GdiplusLiveStartups();

using ARGB = DWORD;
using PixelFormat = INT;
constexpr PixelFormat PixelFormat32bppRGB = 0x22009;
constexpr PixelFormat PixelFormat32bppARGB = 0x26200A;

// The class id of an encoder.
struct CLSID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
bool operator==(const CLSID& a, const CLSID& b);

// One encoder of the list: its class id, name, file name patterns and MIME type. The texts
// live as long as the process.
struct ImageCodecInfo {
  CLSID Clsid;
  const WCHAR* CodecName;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
};
// The encoders there are ("image/png", "image/jpeg") and the bytes their list takes.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills the list; InvalidParameter unless the count and size are those GetImageEncodersSize gave.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

// Encoder parameters are not offered: every save takes its encoder's defaults.
struct EncoderParameters;

class Color {
 public:
  Color() = default;
  explicit Color(ARGB argb) : m_argb(argb) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b)
      : m_argb((ARGB{a} << 24) | (ARGB{r} << 16) | (ARGB{g} << 8) | ARGB{b}) {}
  Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
  BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(m_argb); }
  ARGB GetValue() const { return m_argb; }
  void SetValue(ARGB argb) { m_argb = argb; }

 private:
  ARGB m_argb = 0xFF000000;
};

class Image {
 public:
  // Loads the file; GetLastStatus tells whether it worked (a failed image is 0 x 0).
  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  // A new image the caller deletes, never null; check its GetLastStatus.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

  // The status of the last failed call (or of the load), which the call then forgets.
  Status GetLastStatus();
  UINT GetWidth() const { return m_width; }
  UINT GetHeight() const { return m_height; }
  PixelFormat GetPixelFormat() const { return m_format; }
  // A copy the caller deletes.
  Image* Clone() const;
  // Writes the picture into the file with the encoder of the class id; a picture without alpha
  // (PixelFormat32bppRGB) is stored without it. The file is replaced only once it is whole.
  // InvalidParameter for an empty name, an empty picture or parameters; FileNotFound for a class
  // id no encoder has; Win32Error when the file cannot be written.
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder,
              const EncoderParameters* encoderParams = nullptr);

  // The stand-in's read-out for painting on a device context: width * height pixels, rows
  // top down, not premultiplied.
  const std::vector<ARGB>& Pixels() const { return m_pixels; }

 protected:
  Image() = default;
  // Loads from bytes already read; the status it answers is kept as the last status.
  Status Load(const uint8_t* data, size_t size);

  UINT m_width = 0;
  UINT m_height = 0;
  std::vector<ARGB> m_pixels;
  PixelFormat m_format = PixelFormat32bppARGB;
  Status m_lastStatus = Ok;
};

class Bitmap : public Image {
 public:
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // A transparent picture; InvalidParameter for a size out of range.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // From bytes in memory (the stream form of the interface).
  Bitmap(const uint8_t* data, size_t size);
  // A copy of rows of 32-bit pixels (0xAARRGGBB, the alpha byte not read for
  // PixelFormat32bppRGB) that lie stride bytes apart, top down; InvalidParameter for a size out
  // of range, a stride too short, no pixels or another format.
  Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0);
  // Takes over width x height pixels (top down) without copying them, for a caller whose
  // pixels are a copy already; the same refusals as above, the pixels then left untouched.
  Bitmap(INT width, INT height, PixelFormat format, std::vector<ARGB>&& pixels);
  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

  // InvalidParameter outside the picture.
  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
};

}  // namespace Gdiplus
