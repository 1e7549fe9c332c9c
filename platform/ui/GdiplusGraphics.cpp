/*
 * Paints rectangles, pictures and text with cairo onto the bitmap selected in a CDC. Graphics
 * makes one cairo context for that bitmap's surface when it is constructed; without one, drawing,
 * transforms and clips fail. A drawing call checks its arguments, sets the context's source from a
 * colour or from a premultiplied copy of a picture (PictureSurface), then fills or strokes a path
 * or shows text. The transform lives in the cairo context, while the clip is kept here in device
 * pixels and handed to cairo again when it changes. Save and Restore carry both, along with the
 * smoothing and page unit.
 */
#include "platform/ui/GdiplusGraphics.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <numbers>
#include <utility>

#include "platform/win/CodePage.h"

namespace Gdiplus {

namespace {

std::string Utf8(const WCHAR* text, size_t length) {
  return WinWideToMultiByte(std::wstring_view(text, length), CP_UTF8);
}

// A copy of the picture for cairo, for the pixels from (x0, y0) up to (x1, y1) left out:
// premultiplied, each colour first taken through the matrix when there is one. Null when the
// surface cannot be made.
cairo_surface_t* PictureSurface(const Image& image, UINT x0, UINT y0, UINT x1, UINT y1,
                                const ColorMatrix* matrix) {
  // The corners must lie inside the picture with x0 < x1 and y0 < y1: the source rows are indexed
  // without a check, so DrawImage clamps before it calls.
  const int width = static_cast<int>(x1 - x0);
  const int height = static_cast<int>(y1 - y0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo answers a failure with an error surface rather than null, and that is destroyed like any
  // other.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
  // without them it may go on using what it held before.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::vector<ARGB>& pixels = image.Pixels();
  const UINT pictureWidth = image.GetWidth();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const ARGB* source = pixels.data() + size_t{y0 + static_cast<UINT>(y)} * pictureWidth + x0;
    for (int x = 0; x < width; ++x) {
      const ARGB p = source[x];
      // Straight channels from 0 to 1 in the order red, green, blue, alpha, which is also the
      // order of the matrix's rows and columns.
      double c[4] = {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0,
                     ((p >> 24) & 0xFF) / 255.0};
      if (matrix != nullptr) {
        double t[4];
        for (int j = 0; j < 4; ++j) {
          // The colour is a row vector times the matrix, with row 4 added as a constant. In an
          // otherwise unit matrix, m[3][3] = 0.5 halves the alpha and m[4][0] = 0.2 adds a fifth
          // of full red.
          double v = matrix->m[4][j];
          for (int i = 0; i < 4; ++i) v += c[i] * matrix->m[i][j];
          // Without the clamp a value above 1 would spill into the neighbouring channel's bits
          // when the pixel is packed.
          t[j] = std::clamp(v, 0.0, 1.0);
        }
        std::memcpy(c, t, sizeof c);
      }
      const double a = c[3];
      // Cairo's ARGB32 holds colours already multiplied by alpha. For 0x80FF0000, a is 128 / 255,
      // so red becomes 1 * a * 255 = 128 and the pixel 0x80800000. As v is at most 1, no colour
      // comes out above its alpha.
      auto channel = [a](double v) { return static_cast<uint32_t>(std::lround(v * a * 255.0)); };
      row[x] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (channel(c[0]) << 16) |
               (channel(c[1]) << 8) | channel(c[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A repeating pattern of the whole picture in world coordinates; null for an empty picture.
cairo_pattern_t* TexturePattern(const Image* image) {
  if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0) return nullptr;
  cairo_surface_t* surface =
      PictureSurface(*image, 0, 0, image->GetWidth(), image->GetHeight(), nullptr);
  if (surface == nullptr) return nullptr;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  // The pattern holds a reference of its own, so the surface lives on until the pattern goes.
  cairo_surface_destroy(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  return pattern;
}

// Cairo keeps the faces it asked fontconfig for, and fontconfig its configuration, for the
// life of the process; the device contexts' text shares them, so one release at exit serves
// both.
void ReleaseFontsAtExit() { UiReleaseFontsAtExit(); }

}  // namespace

// What Save keeps and Restore puts back. The clip is a list of paths, each a list of figures made
// of device-pixel points; painting is limited to the area the paths have in common.
struct Graphics::SavedState {
  GraphicsState id;
  cairo_matrix_t matrix;
  SmoothingMode smoothing;
  Unit pageUnit;
  std::vector<std::vector<std::vector<PointF>>> clip;
};

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (points == nullptr || count < 3) return InvalidParameter;
  // All points are checked before the figure is added, so a refused polygon leaves the path
  // unchanged. A figure added here has at least three points, which ApplyClip counts on when it
  // reads figure[0].
  for (INT i = 0; i < count; ++i)
    if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y)) return InvalidParameter;
  m_figures.emplace_back(points, points + count);
  return Ok;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags,
                                       ColorAdjustType) {
  if (matrix == nullptr) return InvalidParameter;
  m_matrix = *matrix;
  m_hasMatrix = true;
  return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType) {
  m_hasMatrix = false;
  return Ok;
}

Status Brush::GetLastStatus() { return std::exchange(m_lastStatus, Ok); }

Status SolidBrush::GetColor(Color* color) const {
  if (color == nullptr) return InvalidParameter;
  *color = m_color;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  m_color = color;
  return Ok;
}

TextureBrush::TextureBrush(Image* image) {
  if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0) {
    m_lastStatus = InvalidParameter;
    return;
  }
  // The brush paints from its own copy, so the caller may change or delete the image afterwards.
  m_image.reset(image->Clone());
}

Pen::Pen(const Color& color, REAL width) : m_color(color), m_width(width) {}

Pen::Pen(const Brush* brush, REAL width) : m_width(width) {
  // A null brush fails both casts and ends in InvalidParameter, as does a texture brush that holds
  // no picture.
  if (const auto* solid = dynamic_cast<const SolidBrush*>(brush)) {
    m_color = solid->ColorValue();
  } else if (const auto* texture = dynamic_cast<const TextureBrush*>(brush);
             texture != nullptr && texture->GetImage() != nullptr) {
    m_texture.reset(texture->GetImage()->Clone());
  } else {
    m_lastStatus = InvalidParameter;
  }
}

Status Pen::GetLastStatus() { return std::exchange(m_lastStatus, Ok); }

FontFamily::FontFamily(const WCHAR* name) : m_name(name != nullptr ? name : L"") {}

Status FontFamily::GetFamilyName(WCHAR name[32]) const {
  if (name == nullptr) return InvalidParameter;
  // The caller's array holds 32 characters with the closing null, so a family name of 40 is cut to
  // its first 31.
  const size_t n = std::min<size_t>(m_name.size(), 31);
  std::copy_n(m_name.begin(), n, name);
  name[n] = 0;
  return Ok;
}

// m_familyUtf8 is made from m_family, so m_family has to be declared before it in the class:
// members are initialised in the order of their declaration.
Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit)
    : m_family(familyName != nullptr ? familyName : L""),
      m_familyUtf8(Utf8(m_family.c_str(), m_family.size())),
      m_size(emSize),
      m_style(style),
      m_unit(unit) {
  // The negated comparison refuses a NaN size as well as zero and negative ones.
  if (m_family.empty() || !(emSize > 0) || !std::isfinite(emSize) || unit == UnitDisplay)
    m_lastStatus = InvalidParameter;
}

// A null family is passed on as a null name, which the other constructor turns into an empty one
// and refuses.
Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : Font(family != nullptr ? family->Name().c_str() : nullptr, emSize, style, unit) {}

Status Font::GetFamily(FontFamily* family) const {
  if (family == nullptr) return InvalidParameter;
  *family = FontFamily(m_family.c_str());
  return Ok;
}

Status Font::GetLastStatus() { return std::exchange(m_lastStatus, Ok); }

// A point is 1/72 inch, taken here at 96 pixels an inch: 12 points give 12 * 96 / 72 = 16 pixels.
REAL Font::PixelSize() const { return m_unit == UnitPoint ? m_size * 96.0f / 72.0f : m_size; }

Status StringFormat::SetAlignment(StringAlignment align) {
  m_align = align;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
  m_lineAlign = align;
  return Ok;
}

Status StringFormat::SetFormatFlags(INT flags) {
  m_flags = flags;
  return Ok;
}

Graphics::Graphics(CDC* dc) {
  // With no bitmap to paint on, no cairo context is made, and the public methods test m_cr before
  // they use it.
  if (dc == nullptr || dc->m_bitmap == nullptr || dc->m_bitmap->m_surface == nullptr) {
    m_lastStatus = InvalidParameter;
    return;
  }
  m_bitmap = dc->m_bitmap;
  m_cr = cairo_create(m_bitmap->m_surface);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
  ApplySmoothing();
}

Graphics::~Graphics() {
  if (m_cr != nullptr) {
    // Brings pending drawing to the bitmap's surface before the context goes, for code that reads
    // the pixels directly.
    cairo_surface_flush(cairo_get_target(m_cr));
    cairo_destroy(m_cr);
  }
}

Status Graphics::GetLastStatus() { return std::exchange(m_lastStatus, Ok); }

// Needs a cairo context, so callers test m_cr first. Modes other than high quality and antialias,
// the default one included, draw hard edges; DrawRectangle reads the setting back from cairo to
// place its lines.
void Graphics::ApplySmoothing() {
  const bool smooth =
      m_smoothing == SmoothingModeHighQuality || m_smoothing == SmoothingModeAntiAlias;
  cairo_set_antialias(m_cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

GraphicsState Graphics::Save() {
  SavedState state{m_nextState++, {}, m_smoothing, m_pageUnit, m_clip};
  // Saving works without a context too: a unit matrix stands in, and the id can still be restored.
  if (m_cr != nullptr)
    cairo_get_matrix(m_cr, &state.matrix);
  else
    cairo_matrix_init_identity(&state.matrix);
  m_saved.push_back(state);
  return state.id;
}

Status Graphics::Restore(GraphicsState state) {
  auto it = std::find_if(m_saved.begin(), m_saved.end(),
                         [state](const SavedState& s) { return s.id == state; });
  if (it == m_saved.end()) return Fail(InvalidParameter);
  m_smoothing = it->smoothing;
  m_pageUnit = it->pageUnit;
  m_clip = it->clip;
  if (m_cr != nullptr) {
    cairo_set_matrix(m_cr, &it->matrix);
    ApplySmoothing();
    ApplyClip();
  }
  // The state goes together with those saved after it: after saves A, B and C, restoring B drops B
  // and C and leaves A. The iterator points into m_saved, so the erase has to come last.
  m_saved.erase(it, m_saved.end());
  return Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return Fail(InvalidParameter);
  m_smoothing = mode;
  if (m_cr != nullptr) ApplySmoothing();
  return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
  if (unit != UnitPixel && unit != UnitDisplay) return Fail(NotImplemented);
  m_pageUnit = unit;
  return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
  if (m_cr == nullptr) return Fail(WrongState);
  // Cairo applies the newest step to a point first: after TranslateTransform(10, 0) and then
  // ScaleTransform(2, 2), the point (1, 0) is scaled to (2, 0) and then moved to (12, 0).
  cairo_translate(m_cr, dx, dy);
  return Ok;
}

Status Graphics::RotateTransform(REAL angle) {
  if (m_cr == nullptr) return Fail(WrongState);
  // The angle is in degrees and cairo takes radians: 90 gives pi / 2, which turns the x axis onto
  // the y axis, clockwise on a surface whose y runs down.
  cairo_rotate(m_cr, static_cast<double>(angle) * std::numbers::pi / 180.0);
  return Ok;
}

Status Graphics::ScaleTransform(REAL sx, REAL sy) {
  if (m_cr == nullptr) return Fail(WrongState);
  // A zero factor leaves a matrix without an inverse, which would put the cairo context into a
  // lasting error state and stop later drawing.
  if (sx == 0 || sy == 0) return Fail(InvalidParameter);
  cairo_scale(m_cr, sx, sy);
  return Ok;
}

Status Graphics::ResetTransform() {
  if (m_cr == nullptr) return Fail(WrongState);
  cairo_identity_matrix(m_cr);
  return Ok;
}

void Graphics::ApplyClip() {
  // Cairo can only narrow a clip that is set, so it is rebuilt from nothing each time. An empty
  // m_clip means painting is not limited at all.
  cairo_reset_clip(m_cr);
  if (m_clip.empty()) return;
  cairo_matrix_t matrix;
  cairo_get_matrix(m_cr, &matrix);
  // The stored points are device pixels already, so they are laid down under the unit matrix; the
  // caller's matrix and fill rule are put back at the end.
  cairo_identity_matrix(m_cr);
  const cairo_fill_rule_t rule = cairo_get_fill_rule(m_cr);
  // Where figures of one path overlap, even-odd leaves a hole: a square inside a larger square
  // clips to the frame between them.
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const auto& figures : m_clip) {
    cairo_new_path(m_cr);
    for (const auto& figure : figures) {
      cairo_move_to(m_cr, figure[0].X, figure[0].Y);
      for (size_t i = 1; i < figure.size(); ++i) cairo_line_to(m_cr, figure[i].X, figure[i].Y);
      cairo_close_path(m_cr);
    }
    // Cuts the clip so far with this path and clears the path for the next one.
    cairo_clip(m_cr);
  }
  cairo_set_fill_rule(m_cr, rule);
  cairo_set_matrix(m_cr, &matrix);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (m_cr == nullptr) return Fail(WrongState);
  if (path == nullptr || (mode != CombineModeReplace && mode != CombineModeIntersect))
    return Fail(InvalidParameter);
  // Kept in device pixels, so that a transform set afterwards does not move the clip.
  std::vector<std::vector<PointF>> figures = path->Figures();
  for (auto& figure : figures)
    for (PointF& p : figure) {
      double x = p.X, y = p.Y;
      cairo_user_to_device(m_cr, &x, &y);
      p = PointF(static_cast<REAL>(x), static_cast<REAL>(y));
    }
  if (mode == CombineModeReplace) m_clip.clear();
  m_clip.push_back(std::move(figures));
  ApplyClip();
  return Ok;
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  // The rectangle travels as a polygon, so under a rotation its corners turn with it and the clip
  // is the turned rectangle, not an upright box around it.
  const PointF corners[4] = {PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y),
                             PointF(rect.X + rect.Width, rect.Y + rect.Height),
                             PointF(rect.X, rect.Y + rect.Height)};
  GraphicsPath path;
  if (path.AddPolygon(corners, 4) != Ok) return Fail(InvalidParameter);
  return SetClip(&path, mode);
}

Status Graphics::ResetClip() {
  if (m_cr == nullptr) return Fail(WrongState);
  m_clip.clear();
  ApplyClip();
  return Ok;
}

// Sets the context's source for the next fill or text. It answers false for a null brush, one of
// another kind or a texture without a picture, and leaves the source as it was.
bool Graphics::UseBrush(const Brush* brush) {
  if (const auto* solid = dynamic_cast<const SolidBrush*>(brush)) {
    const Color& c = solid->ColorValue();
    cairo_set_source_rgba(m_cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                          c.GetA() / 255.0);
    return true;
  }
  if (const auto* texture = dynamic_cast<const TextureBrush*>(brush)) {
    cairo_pattern_t* pattern = TexturePattern(texture->GetImage());
    if (pattern == nullptr) return false;
    // Cairo ties the pattern to the transform in force at this moment, so the tiles start at the
    // current origin and scale and turn with it. The context keeps its own reference, which is why
    // ours is dropped next.
    cairo_set_source(m_cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
  }
  return false;
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  if (m_cr == nullptr) return Fail(WrongState);
  // The negated comparison refuses a NaN width too. Zero passes and is drawn 1 wide.
  if (pen == nullptr || !(pen->m_width >= 0)) return Fail(InvalidParameter);
  if (pen->m_texture != nullptr) {
    cairo_pattern_t* pattern = TexturePattern(pen->m_texture.get());
    if (pattern == nullptr) return Fail(InvalidParameter);
    cairo_set_source(m_cr, pattern);
    cairo_pattern_destroy(pattern);
  } else {
    const Color& c = pen->m_color;
    cairo_set_source_rgba(m_cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                          c.GetA() / 255.0);
  }
  // A pen covers its width centred on the outline; drawn aliased, an odd width is centred on
  // the pixels the outline passes through.
  const double width0 = std::max(1.0, static_cast<double>(pen->m_width));
  const bool odd = static_cast<long>(std::lround(width0)) % 2 == 1;
  // Without a transform, a pen of width 1 at x = 10 is centred on 10.5 and covers 10 to 11, one
  // whole pixel; unshifted it would straddle two, from 9.5 to 10.5. Width 2 needs no shift and
  // covers 9 to 11.
  const double shift = cairo_get_antialias(m_cr) == CAIRO_ANTIALIAS_NONE && odd ? 0.5 : 0.0;
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, x + shift, y + shift, width, height);
  cairo_set_line_width(m_cr, width0);
  cairo_stroke(m_cr);
  return Ok;
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (m_cr == nullptr) return Fail(WrongState);
  if (!UseBrush(brush)) return Fail(InvalidParameter);
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, x, y, width, height);
  cairo_fill(m_cr);
  return Ok;
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  // Tested here because the image's size is read for the call below; the remaining checks are made
  // there.
  if (image == nullptr) return Fail(InvalidParameter);
  return DrawImage(image, RectF(x, y, width, height), 0, 0, static_cast<REAL>(image->GetWidth()),
                   static_cast<REAL>(image->GetHeight()), UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, const RectF& rect) {
  return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawImage(Image* image, const Rect& rect) {
  return DrawImage(image, static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                   static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height));
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* attributes) {
  return DrawImage(image,
                   RectF(static_cast<REAL>(dest.X), static_cast<REAL>(dest.Y),
                         static_cast<REAL>(dest.Width), static_cast<REAL>(dest.Height)),
                   static_cast<REAL>(srcx), static_cast<REAL>(srcy), static_cast<REAL>(srcwidth),
                   static_cast<REAL>(srcheight), srcUnit, attributes);
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* attributes) {
  if (m_cr == nullptr) return Fail(WrongState);
  if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0)
    return Fail(InvalidParameter);
  if (srcUnit != UnitPixel) return Fail(NotImplemented);
  // The source sizes must be positive, and NaN is refused by the negated comparisons. A negative
  // destination size passes and mirrors the picture, since the scale below turns negative.
  if (!(srcwidth > 0) || !(srcheight > 0) || !std::isfinite(dest.X) || !std::isfinite(dest.Y) ||
      !std::isfinite(dest.Width) || !std::isfinite(dest.Height))
    return Fail(InvalidParameter);
  if (dest.Width == 0 || dest.Height == 0) return Ok;
  // The source rectangle on whole pixels of the picture.
  const double w = image->GetWidth(), h = image->GetHeight();
  // Rounded outward and held to the picture, so that partly covered pixels are copied too: srcx =
  // 2.5 and srcwidth = 3 span 2.5 to 5.5, giving sx0 = 2 and sx1 = 6, four columns.
  const double sx0 = std::clamp(std::floor(static_cast<double>(srcx)), 0.0, w);
  const double sy0 = std::clamp(std::floor(static_cast<double>(srcy)), 0.0, h);
  const double sx1 = std::clamp(std::ceil(static_cast<double>(srcx) + srcwidth), 0.0, w);
  const double sy1 = std::clamp(std::ceil(static_cast<double>(srcy) + srcheight), 0.0, h);
  if (sx1 <= sx0 || sy1 <= sy0) return Fail(InvalidParameter);
  cairo_surface_t* surface = PictureSurface(
      *image, static_cast<UINT>(sx0), static_cast<UINT>(sy0), static_cast<UINT>(sx1),
      static_cast<UINT>(sy1), attributes != nullptr ? attributes->GetColorMatrix() : nullptr);
  if (surface == nullptr) return Fail(OutOfMemory);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_surface_destroy(surface);
  // Destination back to the source: source = start + (point - corner) * source / destination.
  cairo_matrix_t matrix;
  // The last of these three steps acts on a point first. With srcx = 2.5, sx0 = 2, srcwidth = 3
  // and a destination 6 wide at x = 10, the point 10 becomes 0, stays 0 and ends at 0.5, while 16
  // becomes 6, then 3, then 3.5. Both are counted from the first copied column, hence srcx - sx0.
  cairo_matrix_init_translate(&matrix, srcx - sx0, srcy - sy0);
  cairo_matrix_scale(&matrix, srcwidth / dest.Width, srcheight / dest.Height);
  cairo_matrix_translate(&matrix, -dest.X, -dest.Y);
  cairo_pattern_set_matrix(pattern, &matrix);
  // The edge pixels are repeated outward so that the border is not faded into nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_source(m_cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, dest.X, dest.Y, dest.Width, dest.Height);
  cairo_fill(m_cr);
  return Ok;
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count) {
  if (m_cr == nullptr) return Fail(WrongState);
  if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0 ||
      destPoints == nullptr)
    return Fail(InvalidParameter);
  // The three points are where the picture's top left, top right and bottom left corners go; the
  // fourth follows from them.
  if (count != 3) return Fail(NotImplemented);
  for (INT i = 0; i < 3; ++i)
    if (!std::isfinite(destPoints[i].X) || !std::isfinite(destPoints[i].Y))
      return Fail(InvalidParameter);
  const double w = image->GetWidth(), h = image->GetHeight();
  const PointF& origin = destPoints[0];
  const double ux = destPoints[1].X - origin.X, uy = destPoints[1].Y - origin.Y;
  const double vx = destPoints[2].X - origin.X, vy = destPoints[2].Y - origin.Y;
  // The cross product of the two edges is the parallelogram's signed area. At zero the points lie
  // on one line and there is nothing to paint.
  if (ux * vy - uy * vx == 0) return Ok;
  // Picture pixels onto the parallelogram; cairo wants the inverse, from the user space back
  // to the picture.
  cairo_matrix_t toPicture;
  // This is first the map from the picture to the user space, inverted on the next line. A picture
  // of 100 x 50 on (0, 0), (200, 0) and (0, 50) has its x doubled, so its centre (50, 25) lands on
  // (100, 25); the inverse takes (100, 25) back to (50, 25).
  cairo_matrix_init(&toPicture, ux / w, uy / w, vx / h, vy / h, origin.X, origin.Y);
  if (cairo_matrix_invert(&toPicture) != CAIRO_STATUS_SUCCESS) return Ok;
  cairo_surface_t* surface =
      PictureSurface(*image, 0, 0, image->GetWidth(), image->GetHeight(), nullptr);
  if (surface == nullptr) return Fail(OutOfMemory);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_surface_destroy(surface);
  cairo_pattern_set_matrix(pattern, &toPicture);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_source(m_cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, origin.X, origin.Y);
  cairo_line_to(m_cr, destPoints[1].X, destPoints[1].Y);
  // The corner that is not given is the second point plus the edge from the first to the third.
  cairo_line_to(m_cr, destPoints[1].X + vx, destPoints[1].Y + vy);
  cairo_line_to(m_cr, destPoints[2].X, destPoints[2].Y);
  cairo_close_path(m_cr);
  cairo_fill(m_cr);
  return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  if (m_cr == nullptr) return Fail(WrongState);
  if (text == nullptr || font == nullptr || font->FamilyUtf8().empty() || !(font->GetSize() > 0))
    return Fail(InvalidParameter);
  // A negative length reads up to the closing null; any other length must not exceed the
  // characters readable at text.
  const size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  // The brush comes before the exit for empty text, so an unusable one is reported even when
  // nothing would be drawn.
  if (!UseBrush(brush)) return Fail(InvalidParameter);
  if (n == 0) return Ok;
  const std::string utf8 = Utf8(text, n);
  ReleaseFontsAtExit();
  // The toy face asks fontconfig for the family, which answers with its best face for it.
  cairo_select_font_face(
      m_cr, font->FamilyUtf8().c_str(),
      (font->GetStyle() & FontStyleItalic) != 0 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      (font->GetStyle() & FontStyleBold) != 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(m_cr, font->PixelSize());
  cairo_font_extents_t fontExtents;
  // Both measurements depend on the face, size and transform of the context, so they have to
  // follow the two font calls above.
  cairo_font_extents(m_cr, &fontExtents);
  cairo_text_extents_t textExtents;
  cairo_text_extents(m_cr, utf8.c_str(), &textExtents);
  double x = origin.X;
  double top = origin.Y;
  const double lineHeight = fontExtents.ascent + fontExtents.descent;
  const StringAlignment align = format != nullptr ? format->GetAlignment() : StringAlignmentNear;
  const StringAlignment lineAlign =
      format != nullptr ? format->GetLineAlignment() : StringAlignmentNear;
  // The origin is an anchor: the text starts, is centred or ends there. The advance is used rather
  // than the inked width, so spaces at the end count.
  if (align == StringAlignmentCenter) x -= textExtents.x_advance / 2;
  if (align == StringAlignmentFar) x -= textExtents.x_advance;
  if (lineAlign == StringAlignmentCenter) top -= lineHeight / 2;
  if (lineAlign == StringAlignmentFar) top -= lineHeight;
  cairo_new_path(m_cr);
  // Cairo places text by its baseline, so the ascent is added to the top. With ascent 12, descent
  // 4 and a line centred on y = 100, top is 100 - 8 = 92 and the baseline 104.
  cairo_move_to(m_cr, x, top + fontExtents.ascent);
  cairo_show_text(m_cr, utf8.c_str());
  // A cairo context keeps its first error, so this also reports one left by an earlier call.
  return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS ? Ok : Fail(GenericError);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
  return DrawString(text, length, font, origin, nullptr, brush);
}

}  // namespace Gdiplus
