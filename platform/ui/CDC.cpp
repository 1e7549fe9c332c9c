#include "platform/ui/CDC.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/ui/CBitmapRows.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/UiPictureUse.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The mark of an image that a device context selected (UiPictureUse.h).
cairo_user_data_key_t g_selectedKey;

constexpr int kMaxSide = 32767;
// A thin dashed pen: this many pixels drawn, then this many left, over and over.
constexpr int64_t kDashOn = 18;
constexpr int64_t kDashOff = 6;

uint32_t ToPixel(COLORREF color) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
         (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// Every pixel the DC writes is opaque, so the premultiplied words hold the colour itself.
COLORREF FromPixel(uint32_t pixel) {
  return RGB(static_cast<BYTE>((pixel >> 16) & 0xFF), static_cast<BYTE>((pixel >> 8) & 0xFF),
             static_cast<BYTE>(pixel & 0xFF));
}

// What a mix mode makes of a pixel word under a colour word.
inline uint32_t MixWords(int rop2, uint32_t pixel, uint32_t color) {
  switch (rop2) {
    case R2_XORPEN:
      return 0xFF000000u | ((pixel ^ color) & 0x00FFFFFFu);
    case R2_NOTXORPEN:
      return 0xFF000000u | (~(pixel ^ color) & 0x00FFFFFFu);
    case R2_NOT:
      return 0xFF000000u | (~pixel & 0x00FFFFFFu);
    case R2_BLACK:
      return 0xFF000000u;
    case R2_MASKPEN:
      return 0xFF000000u | (pixel & color & 0x00FFFFFFu);
    default:
      return color;
  }
}

// A mix mode as a type, so that the loops over the pixels of a line or a log decide it once.
struct XorMix {
  uint32_t operator()(uint32_t pixel, uint32_t color) const {
    return 0xFF000000u | ((pixel ^ color) & 0x00FFFFFFu);
  }
};
struct AnyMix {
  int rop2;
  uint32_t operator()(uint32_t pixel, uint32_t color) const { return MixWords(rop2, pixel, color); }
};

// A thin solid line whose two ends lie on the bitmap, from the first up to the second left out:
// every pixel between lies in the box of the ends, so none is tested. The pixels are those of
// the general line stepper (step i moves the minor coordinate by (2 i |minor| + major) /
// (2 major) pixels, rounded down), walked in the same order by moving a pointer. Logged pixels
// (when a log is given) are added in that order. Answers the number of steps.
template <class Mix>
[[gnu::always_inline]] inline int64_t SolidLineOnBitmap(uint32_t* words, int64_t rowWords, int x1,
                                                        int y1, int x2, int y2, uint32_t pixel,
                                                        Mix mix,
                                                        std::vector<CDC::MixedPixel>* log) {
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int64_t adx = std::llabs(dx);
  const int64_t ady = std::llabs(dy);
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady;
  if (major == 0) return 0;
  const int64_t twiceMinor = 2 * (xMajor ? ady : adx);
  const int64_t twiceMajor = 2 * major;
  const int64_t xStep = dx < 0 ? -1 : 1;
  const int64_t yStep = dy < 0 ? -rowWords : rowWords;
  const int64_t majorStep = xMajor ? xStep : yStep;
  const int64_t minorStep = xMajor ? yStep : xStep;
  int64_t place = static_cast<int64_t>(y1) * rowWords + x1;
  int64_t rest = major;
  for (int64_t i = 0; i < major; ++i) {
    uint32_t& word = words[place];
    word = mix(word, pixel);
    if (log != nullptr) log->push_back(CDC::MixedPixel{static_cast<uint32_t>(place), pixel});
    place += majorStep;
    rest += twiceMinor;
    if (rest >= twiceMajor) {
      rest -= twiceMajor;
      place += minorStep;
    }
  }
  return major;
}

// Where a clipped line's mixed pixels go: one at a time onto the log's end (when there is a
// log), or into room made at the log's end for all the line's steps at once.
struct PushLog {
  std::vector<CDC::MixedPixel>* log;
  void operator()(int64_t place, uint32_t color) {
    if (log != nullptr) log->push_back(CDC::MixedPixel(static_cast<uint32_t>(place), color));
  }
};
struct RoomLog {
  CDC::MixedPixel* out;
  void operator()(int64_t place, uint32_t color) {
    *out++ = CDC::MixedPixel(static_cast<uint32_t>(place), color);
  }
};

// The steps of a thin solid line whose major coordinate lies on the bitmap, from the pixel at
// the place: each step moves the place along the major direction and, when the carried
// remainder overflows, along the minor one too, as SolidLineOnBitmap does. Only the pixels whose
// minor coordinate lies in [0, minorLimit) are mixed and logged; the place of the others is
// never read.
template <class Mix, class Log>
[[gnu::always_inline]] inline void ClippedSteps(uint32_t* words, int64_t place, int64_t count,
                                                int64_t majorStep, int64_t minorStep,
                                                int64_t twiceMinor, int64_t twiceMajor,
                                                int64_t rest, int64_t minorAt, int64_t minorDir,
                                                int64_t minorLimit, uint32_t pixel, Mix mix,
                                                Log& log) {
  for (int64_t i = 0; i < count; ++i) {
    if (static_cast<uint64_t>(minorAt) < static_cast<uint64_t>(minorLimit)) {
      uint32_t& word = words[place];
      word = mix(word, pixel);
      log(place, pixel);
    }
    place += majorStep;
    rest += twiceMinor;
    if (rest >= twiceMajor) {
      rest -= twiceMajor;
      place += minorStep;
      minorAt += minorDir;
    }
  }
}

// The same, logging into the log when there is one: a long walk, like a line crossing the
// view's edge, makes room for all its steps at once and gives back what it did not write.
template <class Mix>
[[gnu::always_inline]] inline void ClippedLineOnBitmap(
    uint32_t* words, int64_t place, int64_t count, int64_t majorStep, int64_t minorStep,
    int64_t twiceMinor, int64_t twiceMajor, int64_t rest, int64_t minorAt, int64_t minorDir,
    int64_t minorLimit, uint32_t pixel, Mix mix, std::vector<CDC::MixedPixel>* log) {
  constexpr int64_t kLongWalk = 16;
  if (log != nullptr && count >= kLongWalk) {
    const size_t size = log->size();
    log->resize(size + static_cast<size_t>(count));
    RoomLog room{log->data() + size};
    ClippedSteps(words, place, count, majorStep, minorStep, twiceMinor, twiceMajor, rest, minorAt,
                 minorDir, minorLimit, pixel, mix, room);
    log->resize(static_cast<size_t>(room.out - log->data()));
  } else {
    PushLog push{log};
    ClippedSteps(words, place, count, majorStep, minorStep, twiceMinor, twiceMajor, rest, minorAt,
                 minorDir, minorLimit, pixel, mix, push);
  }
}

// Whether a point lies on a bitmap of the size.
bool OnBitmap(int x, int y, int width, int height) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(height);
}

struct Vertex {
  double x, y;
};

// The polygon cut to the rectangle (Sutherland-Hodgman, one side at a time). Inside the
// rectangle it covers what the polygon covers, whatever its size, so that the rasteriser, whose
// fixed-point coordinates reach only about 2^23, is never given far-off points.
std::vector<Vertex> ClipToRectangle(std::vector<Vertex> polygon, double x0, double y0, double x1,
                                    double y1) {
  auto cut = [&polygon](auto inside, auto crossing) {
    std::vector<Vertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vertex& a = polygon[i];
      const Vertex& b = polygon[(i + 1) % polygon.size()];
      const bool ina = inside(a);
      const bool inb = inside(b);
      if (ina) out.push_back(a);
      if (ina != inb) out.push_back(crossing(a, b));
    }
    polygon.swap(out);
  };
  auto atX = [](double x) {
    return [x](const Vertex& a, const Vertex& b) {
      return Vertex{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
  };
  auto atY = [](double y) {
    return [y](const Vertex& a, const Vertex& b) {
      return Vertex{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
  };
  cut([x0](const Vertex& v) { return v.x >= x0; }, atX(x0));
  cut([x1](const Vertex& v) { return v.x <= x1; }, atX(x1));
  cut([y0](const Vertex& v) { return v.y >= y0; }, atY(y0));
  cut([y1](const Vertex& v) { return v.y <= y1; }, atY(y1));
  return polygon;
}

}  // namespace

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  m_width = width < 0 ? 0 : width;
  m_color = color;
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_hollow = false;
  m_color = color;
  return TRUE;
}

bool UiSurfaceEverSelected(_cairo_surface* surface) {
  return surface != nullptr && cairo_surface_get_user_data(surface, &g_selectedKey) != nullptr;
}

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  if (m_surface != nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return FALSE;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return FALSE;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  m_surface = surface;
  m_width = width;
  m_height = height;
  return TRUE;
}

namespace {

// A surface over the picture, premultiplied as cairo keeps it; null for an empty picture.
cairo_surface_t* SurfaceOf(const UiImage& image) {
  if (!image.IsValid()) return nullptr;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.At(x, y);
      const uint32_t a = p >> 24;
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] =
          (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// The block of the surface as a picture with straight alpha, clipped to the surface.
UiImage ImageOf(cairo_surface_t* surface, int left, int top, int width, int height) {
  UiImage image;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > w || top + height > h)
    return image;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + (top + y) * stride);
    for (int x = 0; x < width; ++x)
      image.pixels[static_cast<size_t>(y) * width + x] = CBitmapRows::Straight(row[left + x]);
  }
  return image;
}

}  // namespace

BOOL CBitmap::CreateFromImage(const UiImage& image) {
  if (m_surface != nullptr || !image.IsValid() || image.width > kMaxSide || image.height > kMaxSide)
    return FALSE;
  cairo_surface_t* surface = SurfaceOf(image);
  if (surface == nullptr) return FALSE;
  m_surface = surface;
  m_width = image.width;
  m_height = image.height;
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  if (m_surface != nullptr) return FALSE;
  UiImage image;
  if (!UiFindBitmapResource(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP), id, &image))
    return FALSE;
  return CreateFromImage(image);
}

UiImage CBitmap::ToImage() const {
  if (m_surface == nullptr) return UiImage();
  return ImageOf(m_surface, 0, 0, m_width, m_height);
}

BOOL CBitmap::DeleteObject() {
  if (m_surface == nullptr) return FALSE;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_width = m_height = 0;
  return TRUE;
}

bool CBitmap::WritePng(const char* path) const {
  if (m_surface == nullptr || path == nullptr) return false;
  cairo_surface_flush(m_surface);
  return cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS;
}

void UiReleaseFontsAtExit() {
  // Cairo keeps the faces it asked fontconfig for, and fontconfig its configuration, for the
  // life of the process; both are given back at its end so that leak checks see only real
  // leaks. Registered on the first text, it runs before the handlers registered earlier.
  static const bool registered = [] {
    std::atexit([] {
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  (void)registered;
}

LOGFONT UiDefaultLogFont() {
  LOGFONT font{};
  font.lfHeight = -16;
  font.lfWeight = FW_NORMAL;
  const char* face = "DejaVu Sans";
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return font;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  if (m_created || font == nullptr) return FALSE;
  m_font = *font;
  m_font.lfFaceName[LF_FACESIZE - 1] = 0;
  m_created = true;
  return TRUE;
}

BOOL CFont::DeleteObject() {
  const bool was = m_created;
  m_created = false;
  m_font = LOGFONT{};
  return was ? TRUE : FALSE;
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!m_created || font == nullptr) return 0;
  *font = m_font;
  return static_cast<int>(sizeof(LOGFONT));
}

namespace {

std::string Utf8(LPCTSTR text, int count) {
#ifdef KV_SERVER_FAMILY
  return std::string(text, static_cast<size_t>(count));  // narrow text: bytes as they are
#else
  return WinWideToMultiByte(std::wstring_view(text, static_cast<size_t>(count)), CP_UTF8);
#endif
}

// The face to ask cairo for in place of the one a description names. Descriptions name the faces
// of another system ("宋体", "SimSun", "Microsoft YaHei"); fontconfig would answer those with its
// default face, which has no Chinese letters, so their texts showed as boxes. A face that is not
// installed becomes one that holds Chinese as well as Latin letters; a name fontconfig knows by
// itself, installed or generic ("sans-serif", "monospace"), stays.
std::string InstalledFace(const std::string& face) {
  constexpr const char* kFallback = "WenQuanYi Micro Hei";
  if (face.empty()) return "DejaVu Sans";
  static std::mutex lock;
  static std::map<std::string, std::string>* known = new std::map<std::string, std::string>();
  const std::lock_guard<std::mutex> guard(lock);
  const auto found = known->find(face);
  if (found != known->end()) return found->second;
  static const char* const kGeneric[] = {"sans", "sans-serif", "serif", "monospace", "mono"};
  bool installed = false;
  for (const char* generic : kGeneric)
    installed = installed || strcasecmp(face.c_str(), generic) == 0;
  if (!installed) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    for (int i = 0; match != nullptr && !installed &&
                    FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch;
         ++i)
      installed = strcasecmp(reinterpret_cast<const char*>(family), face.c_str()) == 0;
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  return known->emplace(face, installed ? face : kFallback).first->second;
}

// Sets the font of the description on a context: its face (DejaVu Sans when none), weight,
// slant and pixel size (16 for a height of 0), unsmoothed.
void ApplyFont(cairo_t* cr, const LOGFONT& font) {
  // cairo's fonts keep font-configuration caches for the life of the process; they are given
  // back at exit, after every device context of the main thread is gone, so that leak checks
  // see only real leaks.
  static const bool cleanup = std::atexit([] {
                                cairo_debug_reset_static_data();
                                FcFini();
                              }) == 0;
  (void)cleanup;
  int length = 0;
  while (length < LF_FACESIZE && font.lfFaceName[length] != 0) ++length;
  const std::string face = InstalledFace(Utf8(font.lfFaceName, length));
  cairo_select_font_face(cr, face.c_str(),
                         font.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.lfWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  const LONG height = font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
  cairo_set_font_size(cr, height);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// A context for measuring when the DC has no picture.
struct Measurer {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  ~Measurer() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

}  // namespace

CDC::CDC() {
  const LOGFONT font = UiDefaultLogFont();
  m_stockFont.CreateFontIndirect(&font);
}

CFont* CDC::SelectObject(CFont* font) {
  if (font == nullptr) return nullptr;
  CFont* old = m_font;
  m_font = font;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_textColor;
  m_textColor = color;
  return old;
}

int CDC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  const int old = m_bkMode;
  m_bkMode = mode;
  return old;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  if (metrics == nullptr) return FALSE;
  thread_local Measurer measurer;
  cairo_t* cr = m_cr != nullptr ? m_cr : measurer.cr;
  cairo_save(cr);
  ApplyFont(cr, m_font->LogFont());
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, "x", &te);
  cairo_restore(cr);
  *metrics = TEXTMETRIC{};
  metrics->tmAscent = static_cast<LONG>(std::ceil(fe.ascent));
  metrics->tmDescent = static_cast<LONG>(std::ceil(fe.descent));
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  metrics->tmAveCharWidth = static_cast<LONG>(std::lround(te.x_advance));
  metrics->tmMaxCharWidth = static_cast<LONG>(std::ceil(fe.max_x_advance));
  metrics->tmWeight = m_font->LogFont().lfWeight;
  return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  TEXTMETRIC tm;
  GetTextMetrics(&tm);
  if (text == nullptr || count <= 0) return CSize(0, tm.tmHeight);
  thread_local Measurer measurer;
  cairo_t* cr = m_cr != nullptr ? m_cr : measurer.cr;
  cairo_save(cr);
  ApplyFont(cr, m_font->LogFont());
  cairo_text_extents_t te;
  cairo_text_extents(cr, Utf8(text, count).c_str(), &te);
  cairo_restore(cr);
  return CSize(static_cast<int>(std::lround(te.x_advance)), tm.tmHeight);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
  if (text == nullptr || count < 0) return FALSE;
  if (m_cr == nullptr || count == 0) return TRUE;
  const CSize size = GetTextExtent(text, count);
  TEXTMETRIC tm;
  GetTextMetrics(&tm);
  if (m_bkMode == OPAQUE) {
    cairo_rectangle(m_cr, x, y, size.cx, size.cy);
    SetColor(m_bkColor);
    cairo_fill(m_cr);
  }
  cairo_save(m_cr);
  ApplyFont(m_cr, m_font->LogFont());
  SetColor(m_textColor);
  cairo_move_to(m_cr, x, y + tm.tmAscent);
  cairo_show_text(m_cr, Utf8(text, count).c_str());
  cairo_restore(m_cr);
  cairo_new_path(m_cr);
  const LOGFONT& font = m_font->LogFont();
  if (font.lfUnderline)
    ThinLine(x, y + tm.tmAscent + 1, x + size.cx, y + tm.tmAscent + 1, m_textColor, false);
  if (font.lfStrikeOut)
    ThinLine(x, y + tm.tmAscent * 2 / 3, x + size.cx, y + tm.tmAscent * 2 / 3, m_textColor, false);
  return TRUE;
}

BOOL CDC::FillRgn(const CRgn* region, CBrush* brush) {
  if (region == nullptr || brush == nullptr) return FALSE;
  CPen none(PS_NULL, 0, 0);
  CPen* oldPen = SelectObject(&none);
  CBrush* oldBrush = SelectObject(brush);
  for (const auto& polygon : region->Polygons())
    Polygon(polygon.data(), static_cast<int>(polygon.size()));
  SelectObject(oldPen);
  SelectObject(oldBrush);
  return TRUE;
}

BOOL CDC::FrameRgn(const CRgn* region, CBrush* brush, int width, int height) {
  if (region == nullptr || brush == nullptr) return FALSE;
  CPen pen(PS_SOLID, std::max(1, std::max(width, height)), brush->m_color);
  CBrush hollow;
  hollow.m_hollow = true;
  CPen* oldPen = SelectObject(&pen);
  CBrush* oldBrush = SelectObject(&hollow);
  for (const auto& polygon : region->Polygons())
    Polygon(polygon.data(), static_cast<int>(polygon.size()));
  SelectObject(oldPen);
  SelectObject(oldBrush);
  return TRUE;
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC*) {
  if (m_created) return FALSE;
  m_created = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (m_cr != nullptr) cairo_destroy(m_cr);
  m_cr = nullptr;
  m_bitmap = nullptr;
  const bool was = m_created;
  m_created = false;
  return was ? TRUE : FALSE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (bitmap == nullptr) return nullptr;
  CBitmap* old = m_bitmap;
  if (m_cr != nullptr) cairo_destroy(m_cr);
  m_cr = nullptr;
  m_bitmap = bitmap;
  if (bitmap->m_surface != nullptr) {
    // The mark lives and dies with the image (UiPictureUse.h).
    cairo_surface_set_user_data(bitmap->m_surface, &g_selectedKey, &g_selectedKey, nullptr);
    m_cr = cairo_create(bitmap->m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
  }
  return old;
}

CPen* CDC::SelectObject(CPen* pen) {
  if (pen == nullptr) return nullptr;
  CPen* old = m_pen;
  m_pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (brush == nullptr) return nullptr;
  CBrush* old = m_brush;
  m_brush = brush;
  return old;
}

void CDC::SetColor(COLORREF color) const {
  cairo_set_source_rgb(m_cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
}

void CDC::ThinLine(int x1, int y1, int x2, int y2, COLORREF color, bool dashed) {
  cairo_surface_t* surface = m_bitmap->m_surface;
  cairo_surface_flush(surface);
  ThinLineInto(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), x1,
               y1, x2, y2, ToPixel(color), dashed);
  cairo_surface_mark_dirty(surface);
}

bool CDC::SolidLineInto(unsigned char* data, int stride, int x1, int y1, int x2, int y2,
                        uint32_t pixel) {
  const int width = m_bitmap->m_width;
  const int height = m_bitmap->m_height;
  if (!OnBitmap(x1, y1, width, height) || !OnBitmap(x2, y2, width, height)) return false;
  auto* words = reinterpret_cast<uint32_t*>(data);
  const int64_t rowWords = stride / 4;
  std::vector<MixedPixel>* const log = m_rop2 != R2_COPYPEN ? m_mixLog : nullptr;
  int64_t major = 0;
  if (m_rop2 == R2_XORPEN)
    major = SolidLineOnBitmap(words, rowWords, x1, y1, x2, y2, pixel, XorMix{}, log);
  else
    major = SolidLineOnBitmap(words, rowWords, x1, y1, x2, y2, pixel, AnyMix{m_rop2}, log);
  m_dashPhase = (m_dashPhase + major) % (kDashOn + kDashOff);
  return true;
}

void CDC::ThinLineInto(unsigned char* data, int stride, int x1, int y1, int x2, int y2,
                       uint32_t pixel, bool dashed) {
  const int width = m_bitmap->m_width;
  const int height = m_bitmap->m_height;
  if (!dashed && SolidLineInto(data, stride, x1, y1, x2, y2, pixel)) return;
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int64_t minor = xMajor ? dy : dx;
  const int64_t majorStart = xMajor ? x1 : y1;
  const int64_t minorStart = xMajor ? y1 : x1;
  const int64_t step = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t majorLimit = xMajor ? width : height;
  // Only the steps whose major coordinate lies on the bitmap are walked.
  int64_t first = 0;
  int64_t last = major - 1;
  if (step > 0) {
    first = std::max<int64_t>(first, -majorStart);
    last = std::min<int64_t>(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max<int64_t>(first, majorStart - (majorLimit - 1));
    last = std::min<int64_t>(last, majorStart);
  }
  if (first <= last) {
    // Step i moves the minor coordinate by (2 i |minor| + major) / (2 major) pixels, rounded
    // down: the nearest pixel, halves away from the start. The quotient and the remainder are
    // carried from step to step, so that no step divides. Both lengths reach 2^32 for a line
    // between the ends of the coordinate range, so the first step is worked out in 128 bits.
    const int64_t twiceMinor = 2 * std::llabs(minor);
    const int64_t twiceMajor = 2 * major;
    int64_t offset = 0;
    int64_t rest = major;
    if (first > 0) {
      const __int128 start = static_cast<__int128>(first) * twiceMinor + major;
      offset = static_cast<int64_t>(start / twiceMajor);
      rest = static_cast<int64_t>(start % twiceMajor);
    }
    const int64_t minorStep = minor < 0 ? -1 : 1;
    const int rop2 = m_rop2;
    std::vector<MixedPixel>* const log = rop2 != R2_COPYPEN ? m_mixLog : nullptr;
    if (!dashed) {
      // The major coordinate stays on the bitmap over these steps: only the minor one is
      // tested. Places off the bitmap are worked out (within 2^50) but never read.
      const int64_t rowWords = stride / 4;
      const int64_t a = majorStart + step * first;
      const int64_t b = minorStart + minorStep * offset;
      const int64_t place = (xMajor ? b : a) * rowWords + (xMajor ? a : b);
      const int64_t majorStep = xMajor ? step : step * rowWords;
      const int64_t minorStepWords = xMajor ? minorStep * rowWords : minorStep;
      const int64_t minorLimit = xMajor ? height : width;
      auto* words = reinterpret_cast<uint32_t*>(data);
      const int64_t count = last - first + 1;
      if (rop2 == R2_XORPEN)
        ClippedLineOnBitmap(words, place, count, majorStep, minorStepWords, twiceMinor, twiceMajor,
                            rest, b, minorStep, minorLimit, pixel, XorMix{}, log);
      else
        ClippedLineOnBitmap(words, place, count, majorStep, minorStepWords, twiceMinor, twiceMajor,
                            rest, b, minorStep, minorLimit, pixel, AnyMix{rop2}, log);
      m_dashPhase = (m_dashPhase + major) % (kDashOn + kDashOff);
      return;
    }
    for (int64_t i = first; i <= last; ++i) {
      const int64_t a = majorStart + step * i;
      const int64_t b = minorStart + minorStep * offset;
      const int64_t x = xMajor ? a : b;
      const int64_t y = xMajor ? b : a;
      const bool gap = dashed && (m_dashPhase + i) % (kDashOn + kDashOff) >= kDashOn;
      if (!gap && x >= 0 && y >= 0 && x < width && y < height) {
        uint32_t& word = reinterpret_cast<uint32_t*>(data + y * stride)[x];
        word = MixWords(rop2, word, pixel);
        if (log != nullptr)
          log->push_back(MixedPixel{static_cast<uint32_t>(y * (stride / 4) + x), pixel});
      }
      rest += twiceMinor;
      if (rest >= twiceMajor) {
        rest -= twiceMajor;
        ++offset;
      }
    }
  }
  m_dashPhase = (m_dashPhase + major) % (kDashOn + kDashOff);
}

uint32_t CDC::Mix(uint32_t pixel, uint32_t color) const { return MixWords(m_rop2, pixel, color); }

void CDC::MixPath(bool stroke, COLORREF color) {
  cairo_surface_t* surface = m_bitmap->m_surface;
  const int width = m_bitmap->m_width;
  const int height = m_bitmap->m_height;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stroke)
    cairo_stroke_extents(m_cr, &x0, &y0, &x1, &y1);
  else
    cairo_fill_extents(m_cr, &x0, &y0, &x1, &y1);
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int right = std::min(width, static_cast<int>(std::ceil(x1)));
  const int bottom = std::min(height, static_cast<int>(std::ceil(y1)));
  if (left >= right || top >= bottom) {
    cairo_new_path(m_cr);
    return;
  }
  // The mask covers only the path's box; the path moves with it.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    cairo_new_path(m_cr);
    return;
  }
  cairo_path_t* path = cairo_copy_path(m_cr);
  cairo_new_path(m_cr);
  cairo_t* mc = cairo_create(mask);
  cairo_set_antialias(mc, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(mc, cairo_get_fill_rule(m_cr));
  cairo_set_line_cap(mc, cairo_get_line_cap(m_cr));
  cairo_set_line_width(mc, cairo_get_line_width(m_cr));
  cairo_translate(mc, -left, -top);
  cairo_append_path(mc, path);
  cairo_path_destroy(path);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  if (stroke)
    cairo_stroke(mc);
  else
    cairo_fill(mc);
  cairo_destroy(mc);
  cairo_surface_flush(mask);
  cairo_surface_flush(surface);
  const unsigned char* coverage = cairo_image_surface_get_data(mask);
  const int maskStride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint32_t pixel = ToPixel(color);
  for (int y = top; y < bottom; ++y) {
    const unsigned char* row = coverage + (y - top) * maskStride;
    uint32_t* words = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = left; x < right; ++x)
      if (row[x - left] >= 0x80) {
        words[x] = Mix(words[x], pixel);
        if (m_mixLog != nullptr && m_rop2 != R2_COPYPEN)
          m_mixLog->push_back(MixedPixel{static_cast<uint32_t>(y * (stride / 4) + x), pixel});
      }
  }
  cairo_surface_destroy(mask);
  cairo_surface_mark_dirty(surface);
}

void CDC::FillPath(COLORREF color) {
  if (m_rop2 != R2_COPYPEN) {
    MixPath(false, color);
    return;
  }
  SetColor(color);
  cairo_fill(m_cr);
}

void CDC::StrokePath() {
  cairo_set_line_width(m_cr, m_pen->m_width);
  if (m_rop2 != R2_COPYPEN) {
    MixPath(true, m_pen->m_color);
    return;
  }
  SetColor(m_pen->m_color);
  cairo_stroke(m_cr);
}

POINT CDC::MoveTo(int x, int y) {
  const POINT old = m_position;
  // A dash pattern goes on along lines that join; a move elsewhere starts it again.
  if (old.x != x || old.y != y) m_dashPhase = 0;
  m_position = POINT{x, y};
  return old;
}

BOOL CDC::LineTo(int x, int y) {
  const POINT from = m_position;
  m_position = POINT{x, y};
  if (m_cr == nullptr) return FALSE;
  if (m_pen->m_style == PS_NULL) return TRUE;
  if (m_pen->m_width <= 1) {
    ThinLine(from.x, from.y, x, y, m_pen->m_color, m_pen->m_style == PS_DASH);
  } else {
    cairo_move_to(m_cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(m_cr, x + 0.5, y + 0.5);
    StrokePath();
  }
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  if (points == nullptr || count < 2 || m_cr == nullptr) return FALSE;
  const POINT saved = m_position;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  m_position = saved;
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count) {
  if (points == nullptr || count <= 0) return FALSE;
  if (m_cr == nullptr || m_pen->m_style == PS_NULL || m_pen->m_width > 1) {
    for (int i = 0; i < count; ++i) LineTo(points[i].x, points[i].y);
    return m_cr != nullptr ? TRUE : FALSE;
  }
  // Thin lines go straight into the pixels: the bitmap is handed out and taken back once for
  // the whole run instead of once a line.
  cairo_surface_t* surface = m_bitmap->m_surface;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint32_t pixel = ToPixel(m_pen->m_color);
  const bool dashed = m_pen->m_style == PS_DASH;
  if (dashed) {
    for (int i = 0; i < count; ++i) {
      ThinLineInto(data, stride, m_position.x, m_position.y, points[i].x, points[i].y, pixel, true);
      m_position = points[i];
    }
  } else {
    // Solid lines with both ends on the bitmap, the most of a drag's image, are stepped here
    // with the mix mode decided once; the others go through the clipping stepper.
    const int width = m_bitmap->m_width;
    const int height = m_bitmap->m_height;
    auto* words = reinterpret_cast<uint32_t*>(data);
    const int64_t rowWords = stride / 4;
    std::vector<MixedPixel>* const log = m_rop2 != R2_COPYPEN ? m_mixLog : nullptr;
    int64_t walked = 0;  // the steps of the lines stepped here, for the dash pattern's place
    auto drawAll = [&](auto mix) {
      POINT from = m_position;
      bool fromOn = OnBitmap(from.x, from.y, width, height);
      for (int i = 0; i < count; ++i) {
        const POINT to = points[i];
        const bool toOn = OnBitmap(to.x, to.y, width, height);
        if (fromOn && toOn)
          walked += SolidLineOnBitmap(words, rowWords, from.x, from.y, to.x, to.y, pixel, mix, log);
        else
          ThinLineInto(data, stride, from.x, from.y, to.x, to.y, pixel, false);
        from = to;
        fromOn = toOn;
      }
      m_position = from;
    };
    if (m_rop2 == R2_XORPEN)
      drawAll(XorMix{});
    else
      drawAll(AnyMix{m_rop2});
    m_dashPhase = (m_dashPhase + walked % (kDashOn + kDashOff)) % (kDashOn + kDashOff);
  }
  cairo_surface_mark_dirty(surface);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  if (points == nullptr || count < 2 || m_cr == nullptr) return FALSE;
  if (!m_brush->m_hollow) {
    std::vector<Vertex> polygon(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) polygon[i] = Vertex{double(points[i].x), double(points[i].y)};
    polygon = ClipToRectangle(std::move(polygon), -2.0, -2.0, m_bitmap->m_width + 2.0,
                              m_bitmap->m_height + 2.0);
    if (polygon.size() >= 3) {
      cairo_move_to(m_cr, polygon[0].x, polygon[0].y);
      for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(m_cr, polygon[i].x, polygon[i].y);
      cairo_close_path(m_cr);
      FillPath(m_brush->m_color);
    }
  }
  const POINT saved = m_position;
  MoveTo(points[count - 1].x, points[count - 1].y);
  for (int i = 0; i < count; ++i) LineTo(points[i].x, points[i].y);
  m_position = saved;
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (m_cr == nullptr || right - left < 2 || bottom - top < 2) return FALSE;
  // Pixel centres lie at half steps: the outline runs through the centres of the rectangle's
  // outer pixels.
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = (right - left - 1) / 2.0;
  const double ry = (bottom - top - 1) / 2.0;
  auto path = [&] {
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0.0, 0.0, 1.0, 0.0, 2.0 * 3.14159265358979323846);
    cairo_restore(m_cr);
  };
  if (!m_brush->m_hollow) {
    path();
    FillPath(m_brush->m_color);
  }
  if (m_pen->m_style != PS_NULL) {
    path();
    StrokePath();
  }
  return TRUE;
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  // The graphics interface fills through the background colour and leaves it set.
  SetBkColor(color);
  if (m_cr == nullptr) return;
  cairo_rectangle(m_cr, x, y, width, height);
  SetColor(color);
  cairo_fill(m_cr);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (rect == nullptr) return;
  FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillRect(const RECT* rect, const CBrush* brush) {
  if (rect == nullptr || brush == nullptr || brush->m_hollow) return;
  FillSolidRect(rect, brush->m_color);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD) {
  if (m_cr == nullptr || source == nullptr || source->m_bitmap == nullptr ||
      source->m_bitmap->m_surface == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 ||
      srcHeight <= 0)
    return FALSE;
  const UiImage block = ImageOf(source->m_bitmap->m_surface, xSrc, ySrc, srcWidth, srcHeight);
  cairo_surface_t* scaled = SurfaceOf(UiScaleImage(block, width, height));
  if (scaled == nullptr) return FALSE;
  cairo_save(m_cr);
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(m_cr, scaled, x, y);
  cairo_rectangle(m_cr, x, y, width, height);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(scaled);
  return TRUE;
}

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush*) {
  const UiImage* picture = UiIconImage(icon);
  if (m_cr == nullptr || picture == nullptr || (flags & 0x000F) != DST_ICON) return FALSE;
  const int width = size.cx > 0 ? size.cx : picture->width;
  const int height = size.cy > 0 ? size.cy : picture->height;
  cairo_surface_t* scaled = SurfaceOf(UiScaleImage(*picture, width, height));
  if (scaled == nullptr) return FALSE;
  cairo_save(m_cr);
  cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(m_cr, scaled, point.x, point.y);
  cairo_rectangle(m_cr, point.x, point.y, width, height);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(scaled);
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  if (m_cr == nullptr || x < 0 || y < 0 || x >= m_bitmap->m_width || y >= m_bitmap->m_height)
    return CLR_INVALID;
  cairo_surface_t* surface = m_bitmap->m_surface;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] =
      ToPixel(color);
  cairo_surface_mark_dirty(surface);
  return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (m_cr == nullptr || x < 0 || y < 0 || x >= m_bitmap->m_width || y >= m_bitmap->m_height)
    return CLR_INVALID;
  cairo_surface_t* surface = m_bitmap->m_surface;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return FromPixel(
      reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x]);
}

BOOL CDC::MixLogged(const std::vector<MixedPixel>& log) { return MixLogged(log, 0, 0); }

BOOL CDC::MixLogged(const std::vector<MixedPixel>& log, int dx, int dy) {
  if (m_cr == nullptr) return FALSE;
  cairo_surface_t* surface = m_bitmap->m_surface;
  cairo_surface_flush(surface);
  auto* words = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  const int64_t rowWords = cairo_image_surface_get_stride(surface) / 4;
  const uint64_t size = static_cast<uint64_t>(rowWords) * static_cast<uint64_t>(m_bitmap->m_height);
  // Unsigned, so that a place moved before the bitmap's start wraps past its end.
  const uint64_t shift = static_cast<uint64_t>(int64_t{dy} * rowWords + dx);
  // A drag mixes its image off and on at every step: the loop's own steps are a good part of
  // the few a pixel takes.
  auto mixAll = [&](auto mix) {
#pragma GCC unroll 4
    for (const MixedPixel& p : log) {
      const uint64_t place = p.place + shift;
      if (place < size) words[place] = mix(words[place], p.color);
    }
  };
  if (m_rop2 == R2_XORPEN)
    mixAll(XorMix{});
  else
    mixAll(AnyMix{m_rop2});
  cairo_surface_mark_dirty(surface);
  return TRUE;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF old = m_bkColor;
  m_bkColor = color;
  return old;
}

int CDC::SetROP2(int mode) {
  switch (mode) {
    case R2_BLACK:
    case R2_NOT:
    case R2_XORPEN:
    case R2_NOTXORPEN:
    case R2_MASKPEN:
    case R2_COPYPEN:
      break;
    default:
      return 0;
  }
  const int old = m_rop2;
  m_rop2 = mode;
  return old;
}

int CDC::GetDeviceCaps(int index) const {
  if (index == LOGPIXELSX || index == LOGPIXELSY) return 96;
  if (index == TECHNOLOGY) return DT_RASDISPLAY;
  if (m_bitmap == nullptr) return 0;
  if (index == HORZRES) return m_bitmap->m_width;
  if (index == VERTRES) return m_bitmap->m_height;
  return 0;
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  if (m_cr == nullptr || rect == nullptr || brush == nullptr || brush->m_hollow) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0) return;
  const COLORREF color = brush->m_color;
  const COLORREF bk = m_bkColor;
  FillSolidRect(rect->left, rect->top, w, 1, color);
  FillSolidRect(rect->left, rect->bottom - 1, w, 1, color);
  FillSolidRect(rect->left, rect->top, 1, h, color);
  FillSolidRect(rect->right - 1, rect->top, 1, h, color);
  m_bkColor = bk;  // unlike a fill, a frame leaves the background colour alone
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  if (m_cr == nullptr || rect == nullptr) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0) return;
  const COLORREF bk = m_bkColor;
  FillSolidRect(rect->left, rect->top, w - 1, 1, topLeft);
  FillSolidRect(rect->left, rect->top, 1, h - 1, topLeft);
  FillSolidRect(rect->right - 1, rect->top, 1, h, bottomRight);
  FillSolidRect(rect->left, rect->bottom - 1, w, 1, bottomRight);
  m_bkColor = bk;
}

BOOL CDC::DrawFrameControl(const RECT* rect, UINT type, UINT state) {
  if (rect != nullptr && type == DFC_BUTTON) return DrawCheckFrame(*rect, state);
  if (rect != nullptr && type == DFC_SCROLL && (state & 0xF) == DFCS_SCROLLDOWN)
    return DrawArrowButtonFrame(*rect);
  if (rect == nullptr || type != DFC_SCROLL || !(state & DFCS_SCROLLSIZEGRIP)) return FALSE;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  const int n = w < h ? w : h;
  // Three pairs of diagonal lines towards the bottom-right corner.
  for (int k = 1; k + 1 < n; k += 4)
    for (int i = 0; i < k; ++i) {
      SetPixel(rect->right - 1 - i, rect->bottom - k + i, RGB(160, 160, 160));
      SetPixel(rect->right - 1 - i, rect->bottom - k + i - 1, RGB(255, 255, 255));
    }
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD) {
  if (m_cr == nullptr || source == nullptr || source->m_bitmap == nullptr ||
      source->m_bitmap->m_surface == nullptr || width <= 0 || height <= 0)
    return FALSE;
  cairo_surface_flush(source->m_bitmap->m_surface);
  cairo_save(m_cr);
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(m_cr, source->m_bitmap->m_surface, x - xSrc, y - ySrc);
  cairo_rectangle(m_cr, x, y, width, height);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
  return TRUE;
}
