// Drawing graph units into a device context: the vertex runs of the units are handed to a
// drawer that maps logic coordinates to pixels and draws them with the DC's pens and brushes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiplusGraphics.h"

namespace {

// While a flash drawing runs, every unit takes its colour; the UI thread alone draws.
std::optional<COLORREF> s_flashColor;

// While a print drawing runs: paper is white, so what the screen shows white (colour 7 on a dark
// view) prints black, and a black-and-white print prints everything black.
struct PrintColours {
  bool printing = false;
  bool blackAndWhite = false;
};
PrintColours s_print;

COLORREF ToColor(const KvGLColor4B& color) {
  if (s_flashColor) return *s_flashColor;
  const COLORREF colour = RGB(color.c.r, color.c.g, color.c.b);
  if (s_print.printing && (s_print.blackAndWhite || colour == RGB(255, 255, 255)))
    return RGB(0, 0, 0);
  return colour;
}

// Print colours for the life of one print drawing.
class PrintColoursScope {
 public:
  PrintColoursScope() { s_print = {true, Kv::IsUseBlackAndWhitePrint()}; }
  ~PrintColoursScope() { s_print = {}; }
  PrintColoursScope(const PrintColoursScope&) = delete;
  PrintColoursScope& operator=(const PrintColoursScope&) = delete;
};

std::vector<COLORREF>& FlashColors() {
  static std::vector<COLORREF> colours{RGB(255, 0, 0), RGB(255, 255, 0)};
  return colours;
}
size_t s_flashIndex = 0;

// A pixel coordinate: the whole view coordinate nearest the value (halves go up), held to the
// integer range, 0 for NaN. A view coordinate that is a whole number names the middle of its
// pixel, as the pointer's pixels do when a click is turned back into drawing coordinates, so a
// point is drawn on the pixel whose click lands within half a pixel of it. Rounding down would
// put it on a pixel up to a whole pixel away from where that pixel's click lands.
int PixelOf(double value) {
  value += 0.5;
  if (value >= -2147483648.0 && value < 2147483648.0) {
    const int whole = static_cast<int>(value);  // toward zero
    return whole - (value < whole ? 1 : 0);
  }
  if (!(value == value)) return 0;
  return value < 0 ? INT32_MIN : INT32_MAX;
}

// The terms of a view without perspective. Without a block transform, a finite point maps
// through them with the same products and sums as the whole product, less the terms that are
// exactly zero and the division by exactly 1, so to the same pixel.
struct FlatView {
  bool affine = false;
  double e00 = 0, e01 = 0, e03 = 0, e10 = 0, e11 = 0, e13 = 0;
  double viewHeight = 0;

  static FlatView Of(const QyGeMatrix3d& logicToView, int32_t viewHeight) {
    // A view that only scales, turns and moves (no perspective row, finite depth column)
    // divides every point by exactly 1 and adds nothing from its depth.
    const double(&e)[4][4] = logicToView.entry;
    FlatView flat;
    flat.affine = e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0 &&
                  std::isfinite(e[0][2]) && std::isfinite(e[1][2]);
    flat.e00 = e[0][0];
    flat.e01 = e[0][1];
    flat.e03 = e[0][3];
    flat.e10 = e[1][0];
    flat.e11 = e[1][1];
    flat.e13 = e[1][3];
    flat.viewHeight = viewHeight;
    return flat;
  }
  // Where a point falls on the view before it is rounded to its pixel.
  double ViewX(double x, double y) const { return e00 * x + e01 * y + e03; }
  double ViewY(double x, double y) const { return viewHeight - (e10 * x + e11 * y + e13); }
  // False, leaving the pixel alone, when the point or the view needs the whole product.
  bool Map(double x, double y, POINT& pixel) const {
    if (!affine || !std::isfinite(x) || !std::isfinite(y)) return false;
    pixel = POINT{PixelOf(ViewX(x, y)), PixelOf(ViewY(x, y))};
    return true;
  }
};

class CDCVertexDrawer : public KvVboDrawInterface {
 public:
  CDCVertexDrawer(CDC* dc, const KvViewData& view, int32_t viewHeight, bool dash, bool mixed)
      : CDCVertexDrawer(dc, view.GetMatLToW(), viewHeight, dash, mixed) {}
  // Logic coordinates to view coordinates (y up) through the matrix; the pixel row is the
  // view height less the view's y.
  CDCVertexDrawer(CDC* dc, const QyGeMatrix3d& logicToView, int32_t viewHeight, bool dash,
                  bool mixed)
      : m_dc(dc),
        m_logicToView(logicToView),
        m_viewHeight(viewHeight),
        m_penStyle(dash ? PS_DASH : PS_SOLID),
        m_mixed(mixed) {
    m_flat = FlatView::Of(m_logicToView, viewHeight);
  }

  void DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    DrawLines(vertices, indices, indexCount, matrix);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    DrawLines(vertices, indices, indexCount, matrix);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                       uint16_t indexCount, uint64_t, const QyGeMatrix3d* matrix) override {
    DrawTriangles(vertices, indices, indexCount, matrix);
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                       uint16_t indexCount, uint64_t, const QyGeMatrix3d* matrix) override {
    DrawTriangles(vertices, indices, indexCount, matrix);
  }
  // Owner-drawn units and the block references of a whole document have no device-context
  // form here.
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  void DrawHostUnit(const SpaceData::stuGraphUnit* unit, const QyGeMatrix3d* matrix) override {
    const auto* prop = static_cast<const SpaceData::stuHostDrawPropery*>(unit->data);
    POINT corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = ToPixel(LogicPoint{prop->corners[i]}, matrix);
    switch (SpaceData::KindOf(unit->flags)) {
      case SpaceData::kKindImage:
        // A mixed drawing must come off again with a second one: a picture shows as its outline.
        if (m_mixed)
          DrawOutline(corner, unit->color);
        else
          DrawPicture(*prop, corner, matrix);
        return;
      case SpaceData::kKindOle:
        // No embedded object can be loaded on this platform: only a mixed drawing shows where
        // the frame is.
        if (m_mixed) DrawOutline(corner, unit->color);
        return;
      case SpaceData::kKindOwnerDraw: {
        if (m_mixed || prop->paint == nullptr) return;
        const int x = static_cast<int>((static_cast<int64_t>(corner[0].x) + corner[1].x) / 2);
        const int y = static_cast<int>((static_cast<int64_t>(corner[0].y) + corner[1].y) / 2);
        const int width = static_cast<int>(std::min<int64_t>(
            std::llabs(static_cast<int64_t>(corner[1].x) - corner[0].x), INT32_MAX));
        const int height = static_cast<int>(std::min<int64_t>(
            std::llabs(static_cast<int64_t>(corner[1].y) - corner[0].y), INT32_MAX));
        // Paint kind 1: the ordinary painting of a regeneration.
        prop->paint(m_dc, x, y, width, height, 0, 0, 1, nullptr, prop->first, prop->second, 0.0,
                    prop->record);
        return;
      }
      case SpaceData::kKindPermanentGrip: {
        if (m_mixed) return;
        const int side = static_cast<int>(std::min<int64_t>(2 * int64_t{prop->size} + 1, 4097));
        const COLORREF color = prop->color;
        m_dc->FillSolidRect(corner[0].x - side / 2, corner[0].y - side / 2, side, side, color);
        return;
      }
      default:
        return;
    }
  }

  // The unit is painted onto a copy of the bitmap, and only the copy's pixels whose centres lie
  // inside the outline are taken back: the painting of a host unit is no set of vertices that
  // could be cut, and the device context has no clip of its own.
  void DrawClippedHostUnit(const SpaceData::stuGraphUnit* unit, const QyGeMatrix3d* matrix,
                           const std::vector<QyGePoint2d>& outline) override {
    CBitmap* target = m_dc->GetCurrentBitmap();
    if (target == nullptr || outline.size() < 3) return;
    std::vector<POINT> polygon;
    polygon.reserve(outline.size());
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QyGePoint2d& p : outline) {
      const double xy[2] = {p.x, p.y};
      polygon.push_back(ToPixel(LogicPoint{xy}, nullptr));
      left = std::min<int>(left, polygon.back().x);
      top = std::min<int>(top, polygon.back().y);
      right = std::max<int>(right, polygon.back().x);
      bottom = std::max<int>(bottom, polygon.back().y);
    }
    left = std::max<int>(left, 0);
    top = std::max<int>(top, 0);
    right = std::min<int>(right, target->Width() - 1);
    bottom = std::min<int>(bottom, target->Height() - 1);
    if (left > right || top > bottom) return;
    CDC scratch;
    CBitmap copy;
    if (!scratch.CreateCompatibleDC(m_dc) ||
        !copy.CreateCompatibleBitmap(m_dc, target->Width(), target->Height()))
      return;
    scratch.SelectObject(&copy);
    scratch.BitBlt(0, 0, target->Width(), target->Height(), m_dc, 0, 0, SRCCOPY);
    scratch.SetROP2(m_dc->GetROP2());
    CDC* const dc = m_dc;
    m_dc = &scratch;
    DrawHostUnit(unit, matrix);
    m_dc = dc;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (Holds(polygon, x + 0.5, y + 0.5)) {
          const COLORREF painted = scratch.GetPixel(x, y);
          if (painted != m_dc->GetPixel(x, y)) m_dc->SetPixel(x, y, painted);
        }
  }

 private:
  // Even-odd: whether the point lies inside the polygon of pixels.
  static bool Holds(const std::vector<POINT>& polygon, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
      const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  }

  // A logic point (through the block transform, when there is one) as a pixel; coordinates
  // beyond the integer range are held at its ends.
  template <class V>
  POINT ToPixel(const V& v, const QyGeMatrix3d* matrix) const {
    POINT pixel;
    if (matrix == nullptr && m_flat.Map(v.x, v.y, pixel)) return pixel;
    return ProductPixel(v, matrix);
  }

  template <class V>
  POINT ProductPixel(const V& v, const QyGeMatrix3d* matrix) const {
    QyGePoint3d p(v.x, v.y, 0.0);
    if (matrix != nullptr) p.transformBy(*matrix);
    // The view's transform, worked out here with the same steps as the matrix product so that
    // the many vertices of a drag's image need no call each.
    const double(&e)[4][4] = m_logicToView.entry;
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    p = QyGePoint3d((e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3]) / w,
                    (e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3]) / w, 0.0);
    return POINT{PixelOf(p.x), PixelOf(m_viewHeight - p.y)};
  }

  template <class V>
  void DrawLines(const V* vertices, const uint16_t* indices, uint16_t indexCount,
                 const QyGeMatrix3d* matrix) {
    if (vertices == nullptr || indices == nullptr) return;
    if (m_mixed) {
      DrawMixedLines(vertices, indices, indexCount, matrix);
      return;
    }
    // A run of joined segments repeats each inner vertex: its pixel is worked out once.
    int lastIndex = -1;
    POINT lastPixel{0, 0};
    for (uint16_t i = 0; i + 1 < indexCount; i += 2) {
      const V& a = vertices[indices[i]];
      const V& b = vertices[indices[i + 1]];
      CPen pen(m_penStyle, 1, ToColor(a.colors));
      CPen* old = m_dc->SelectObject(&pen);
      const POINT pa = indices[i] == lastIndex ? lastPixel : ToPixel(a, matrix);
      const POINT pb = ToPixel(b, matrix);
      lastIndex = indices[i + 1];
      lastPixel = pb;
      m_dc->MoveTo(pa.x, pa.y);
      m_dc->LineTo(pb.x, pb.y);
      // The last pixel of a segment belongs to it as well, unless it is dashed, where it would
      // fill a gap.
      if (m_penStyle == PS_SOLID) m_dc->SetPixel(pb.x, pb.y, ToColor(b.colors));
      m_dc->SelectObject(old);
    }
  }

  // Mixed segments leave out their last pixel, which would take back the first pixel of the
  // next one. A segment that starts on the pixel where the one before ended, in its colour,
  // goes on with its run: one move and one line a segment draw the same as one move and the
  // run's lines, which the DC draws in one pass. Line buffers repeat the joint's vertex, so a
  // start equal to the last end is not mapped again.
  template <class V>
  void DrawMixedLines(const V* vertices, const uint16_t* indices, uint16_t indexCount,
                      const QyGeMatrix3d* matrix) {
    bool any = false;
    float lastX = 0, lastY = 0;
    POINT lastPixel{0, 0};
    COLORREF runColor = 0;
    m_run.clear();
    m_run.reserve(indexCount / 2 + 1);
    // The view's terms are held here, out of reach of the run's stores and of the calls that
    // draw a run.
    FlatView flat = m_flat;
    if (matrix != nullptr) flat.affine = false;
    auto toPixel = [&](const V& v) {
      POINT pixel;
      return flat.Map(v.x, v.y, pixel) ? pixel : ProductPixel(v, matrix);
    };
    for (uint16_t i = 0; i + 1 < indexCount; i += 2) {
      const V& a = vertices[indices[i]];
      const V& b = vertices[indices[i + 1]];
      const COLORREF color = ToColor(a.colors);
      const bool same = any && a.x == lastX && a.y == lastY;
      const POINT pa = same ? lastPixel : toPixel(a);
      const POINT pb = toPixel(b);
      if (!any || pa.x != lastPixel.x || pa.y != lastPixel.y || color != runColor) {
        DrawRun(runColor);
        runColor = color;
        m_run.push_back(pa);
      }
      // A segment that ends on the pixel it starts on draws nothing and leaves the pen where
      // it was, so it adds nothing to the run.
      if (pb.x != pa.x || pb.y != pa.y) m_run.push_back(pb);
      any = true;
      lastX = b.x;
      lastY = b.y;
      lastPixel = pb;
    }
    DrawRun(runColor);
  }

  void DrawRun(COLORREF color) {
    if (m_run.size() >= 2) {
      CPen pen(m_penStyle, 1, color);
      CPen* old = m_dc->SelectObject(&pen);
      m_dc->MoveTo(m_run[0].x, m_run[0].y);
      m_dc->PolylineTo(m_run.data() + 1, static_cast<int>(m_run.size() - 1));
      m_dc->SelectObject(old);
    } else if (m_run.size() == 1) {
      // Only segments of one pixel, which draw nothing: the pen still ends there.
      m_dc->MoveTo(m_run[0].x, m_run[0].y);
    }
    m_run.clear();
  }

  template <class V>
  void DrawTriangles(const V* vertices, const uint16_t* indices, uint16_t indexCount,
                     const QyGeMatrix3d* matrix) {
    if (vertices == nullptr || indices == nullptr) return;
    for (uint16_t i = 0; i + 2 < indexCount; i += 3) {
      const COLORREF color = ToColor(vertices[indices[i]].colors);
      // Mixed fills have no outline: neighbouring triangles share their edges.
      CPen pen(m_mixed ? PS_NULL : PS_SOLID, 1, color);
      CBrush brush(color);
      CPen* oldPen = m_dc->SelectObject(&pen);
      CBrush* oldBrush = m_dc->SelectObject(&brush);
      const POINT corners[3] = {ToPixel(vertices[indices[i]], matrix),
                                ToPixel(vertices[indices[i + 1]], matrix),
                                ToPixel(vertices[indices[i + 2]], matrix)};
      m_dc->Polygon(corners, 3);
      m_dc->SelectObject(oldBrush);
      m_dc->SelectObject(oldPen);
    }
  }

  // A point of a host unit's record in logic units, read as a vertex is.
  struct LogicPoint {
    explicit LogicPoint(const double (&p)[2]) : x(p[0]), y(p[1]) {}
    double x, y;
  };

  void DrawOutline(const POINT (&corner)[4], const KvPixel& color) {
    CPen pen(m_penStyle, 1, RGB(color.bytes[0], color.bytes[1], color.bytes[2]));
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->MoveTo(corner[3].x, corner[3].y);
    for (const POINT& p : corner) m_dc->LineTo(p.x, p.y);
    m_dc->SelectObject(old);
  }

  // The picture onto its parallelogram (pixel corners: lower-left, upper-left, upper-right,
  // lower-right), held to the clip polygon when there is one.
  void DrawPicture(const SpaceData::stuHostDrawPropery& prop, const POINT (&corner)[4],
                   const QyGeMatrix3d* matrix) {
    auto* picture = static_cast<Gdiplus::Image*>(prop.record);
    if (picture == nullptr) return;
    Gdiplus::Graphics graphics(m_dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    if (prop.clip.size() >= 6) {
      std::vector<Gdiplus::PointF> polygon;
      polygon.reserve(prop.clip.size() / 2);
      for (size_t i = 0; i + 1 < prop.clip.size(); i += 2) {
        const double xy[2] = {prop.clip[i], prop.clip[i + 1]};
        const POINT p = ToPixel(LogicPoint{xy}, matrix);
        polygon.emplace_back(static_cast<Gdiplus::REAL>(p.x), static_cast<Gdiplus::REAL>(p.y));
      }
      Gdiplus::GraphicsPath path;
      if (path.AddPolygon(polygon.data(), static_cast<INT>(polygon.size())) != Gdiplus::Ok ||
          graphics.SetClip(&path) != Gdiplus::Ok)
        return;
    }
    auto at = [](const POINT& p) {
      return Gdiplus::PointF(static_cast<Gdiplus::REAL>(p.x), static_cast<Gdiplus::REAL>(p.y));
    };
    // The picture's upper-left, upper-right and lower-left corners.
    const Gdiplus::PointF points[3] = {at(corner[1]), at(corner[2]), at(corner[0])};
    graphics.DrawImage(picture, points, 3);
  }

  CDC* m_dc;
  QyGeMatrix3d m_logicToView;
  int32_t m_viewHeight;
  int m_penStyle;
  bool m_mixed;
  FlatView m_flat;
  std::vector<POINT> m_run;  // the pixels of the mixed run being gathered
};

// A drawer that only reads line runs, handing each to Reader::ReadRun with its segment count:
// anything else, or a block's transform, spoils what it reads, as the mixed drawing of such
// units is not made from their line ends alone.
template <class Reader>
class LineRunReader : public KvVboDrawInterface {
 public:
  bool Whole() const { return m_whole; }

  void DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    Read(vertices, indices, indexCount, matrix);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    Read(vertices, indices, indexCount, matrix);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {
    m_whole = false;
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {
    m_whole = false;
  }
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override { m_whole = false; }
  void DrawBlockReferenceUnits(BlockReferenceMap**) override { m_whole = false; }
  void DrawHostUnit(const SpaceData::stuGraphUnit*, const QyGeMatrix3d*) override {
    m_whole = false;
  }
  void DrawClippedHostUnit(const SpaceData::stuGraphUnit*, const QyGeMatrix3d*,
                           const std::vector<QyGePoint2d>&) override {
    m_whole = false;
  }

 protected:
  static uint32_t ColorWord(const KvGLColor4B& color) {
    uint32_t word;
    std::memcpy(&word, &color, sizeof word);
    return word;
  }

  bool m_whole = true;

 private:
  template <class V>
  void Read(const V* vertices, const uint16_t* indices, uint16_t indexCount,
            const QyGeMatrix3d* matrix) {
    if (!m_whole || vertices == nullptr || indices == nullptr) return;
    if (matrix != nullptr) {
      m_whole = false;
      return;
    }
    static_cast<Reader*>(this)->ReadRun(vertices, indices, uint32_t{indexCount} / 2);
  }
};

// Takes down the ends of the units' line segments, as CDCVertexDrawer's mixed drawing takes
// them, with their box in logic units.
class LineOutlineTaker : public LineRunReader<LineOutlineTaker> {
 public:
  explicit LineOutlineTaker(GraphUnitDraw::LineOutline& outline) : m_outline(outline) {}
  bool Any() const { return m_any; }
  float Left() const { return m_left; }
  float Bottom() const { return m_bottom; }
  float Right() const { return m_right; }
  float Top() const { return m_top; }

  template <class V>
  void ReadRun(const V* vertices, const uint16_t* indices, uint32_t pairs) {
    m_outline.runs.push_back(pairs);
    if (pairs == 0) return;
    std::vector<float>& ends = m_outline.ends;
    std::vector<uint32_t>& colors = m_outline.colors;
    const size_t at = ends.size();
    ends.resize(at + size_t{pairs} * 4);
    colors.resize(colors.size() + pairs);
    float* end = ends.data() + at;
    uint32_t* color = colors.data() + colors.size() - pairs;
    if (!m_any) {
      m_left = m_right = vertices[indices[0]].x;
      m_bottom = m_top = vertices[indices[0]].y;
      m_any = true;
    }
    float left = m_left, right = m_right, bottom = m_bottom, top = m_top;
    bool finite = true;
    for (uint32_t i = 0; i < 2 * pairs; ++i) {
      const V& v = vertices[indices[i]];
      end[2 * i] = v.x;
      end[2 * i + 1] = v.y;
      finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      bottom = std::min(bottom, v.y);
      top = std::max(top, v.y);
      if (i % 2 == 0) color[i / 2] = ColorWord(v.colors);
    }
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
    if (!finite) m_whole = false;
  }

  GraphUnitDraw::LineOutline& m_outline;
  bool m_any = false;
  float m_left = 0, m_bottom = 0, m_right = 0, m_top = 0;
};

// Tells whether the units' line ends are a kept outline's moved by one offset: every end (in
// logic units, as the units keep them) within a limit of its kept place moved, the first end
// of each segment in its kept colour, and the same runs.
class LineOutlineMatcher : public LineRunReader<LineOutlineMatcher> {
 public:
  LineOutlineMatcher(const GraphUnitDraw::LineOutline& kept, float limit)
      : m_kept(kept), m_limit(limit) {}
  // All of the kept outline was matched; the offset is that of the first end.
  bool Matched() const {
    return m_whole && m_end * 2 == m_kept.ends.size() && m_run == m_kept.runs.size();
  }
  float Dx() const { return m_dx; }
  float Dy() const { return m_dy; }

  template <class V>
  void ReadRun(const V* vertices, const uint16_t* indices, uint32_t pairs) {
    if (m_run == m_kept.runs.size() || m_kept.runs[m_run] != pairs) {
      m_whole = false;
      return;
    }
    ++m_run;
    if (pairs == 0) return;
    const float* kept = m_kept.ends.data() + m_end * 2;
    const uint32_t* keptColors = m_kept.colors.data() + m_end / 2;
    if (m_end == 0) {
      m_dx = vertices[indices[0]].x - kept[0];
      m_dy = vertices[indices[0]].y - kept[1];
    }
    // Off the limit (or not a number) anywhere, and any colour bit that differs.
    bool off = false;
    uint32_t colors = 0;
#if defined(__SSE2__)
    // Both ends of a segment in the four lanes of a register.
    const __m128 offset = _mm_setr_ps(m_dx, m_dy, m_dx, m_dy);
    const __m128 limit = _mm_set1_ps(m_limit);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 beyond = _mm_setzero_ps();
    for (uint32_t i = 0; i < pairs; ++i) {
      const V& a = vertices[indices[2 * i]];
      const V& b = vertices[indices[2 * i + 1]];
      __m128 ends = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&a.x));
      ends = _mm_loadh_pi(ends, reinterpret_cast<const __m64*>(&b.x));
      const __m128 spread =
          _mm_and_ps(_mm_sub_ps(_mm_sub_ps(ends, _mm_loadu_ps(kept + 4 * i)), offset), magnitude);
      // Not at most the limit: beyond it, or not a number.
      beyond = _mm_or_ps(beyond, _mm_cmpnle_ps(spread, limit));
      colors |= ColorWord(a.colors) ^ keptColors[i];
    }
    off = _mm_movemask_ps(beyond) != 0;
#else
    const float dx = m_dx, dy = m_dy, limit = m_limit;
    for (uint32_t i = 0; i < pairs; ++i) {
      const V& a = vertices[indices[2 * i]];
      const V& b = vertices[indices[2 * i + 1]];
      const float* k = kept + 4 * i;
      off |= !(std::fabs(a.x - k[0] - dx) <= limit) | !(std::fabs(a.y - k[1] - dy) <= limit) |
             !(std::fabs(b.x - k[2] - dx) <= limit) | !(std::fabs(b.y - k[3] - dy) <= limit);
      colors |= ColorWord(a.colors) ^ keptColors[i];
    }
#endif
    m_end += size_t{pairs} * 2;
    if (off || colors != 0) m_whole = false;
  }

  const GraphUnitDraw::LineOutline& m_kept;
  float m_limit;
  size_t m_end = 0;
  size_t m_run = 0;
  float m_dx = 0, m_dy = 0;
};

template <class Drawer>
void DrawChains(GraphUnitDraw& draw, Drawer& drawer) {
  const SpaceBlockSource* blocks =
      draw.spaceData != nullptr ? draw.spaceData->GetBlockSource() : nullptr;
  for (SpaceData::stuGraphUnit* head : *draw.graphUnits)
    for (SpaceData::stuGraphUnit* unit = head; unit != nullptr; unit = unit->resultNext)
      drawer.DrawGraphUnit(unit, blocks, nullptr);
}

void DrawChains(GraphUnitDraw& draw, CDC* dc, bool dash, bool mixed) {
  CDCVertexDrawer drawer(dc, *draw.viewData, draw.viewHeight, dash, mixed);
  DrawChains(draw, drawer);
}

}  // namespace

bool GraphUnitDraw::NormalCDCDraw(CDC* dc) { return NormalCDCDraw(dc, false, 0, 0, 0); }

bool GraphUnitDraw::NormalCDCDraw(CDC* dc, bool dash, int, int, int) {
  if (dc == nullptr) return false;
  if (graphUnits == nullptr || viewData == nullptr) return true;
  DrawChains(*this, dc, dash, false);
  return true;
}

bool GraphUnitDraw::PrintDraw(double, const QyGeMatrix3d& logicToPage, double, double, CDC* dc, int,
                              int, bool) {
  if (dc == nullptr) return false;
  if (graphUnits == nullptr) return true;
  // The page's rows are the matrix's y itself: with a view height of 0 the drawer takes the
  // negated y, so the matrix's y row goes in negated.
  QyGeMatrix3d logicToView = logicToPage;
  for (double& e : logicToView.entry[1]) e = -e;
  CDCVertexDrawer drawer(dc, logicToView, 0, false, false);
  const PrintColoursScope colours;
  DrawChains(*this, drawer);
  return true;
}

bool GraphUnitDraw::XorDraw(CDC* dc, bool dash, int) {
  if (dc == nullptr) return false;
  if (graphUnits == nullptr || viewData == nullptr) return true;
  const int previous = dc->SetROP2(R2_XORPEN);
  DrawChains(*this, dc, dash, true);
  dc->SetROP2(previous);
  return true;
}

bool GraphUnitDraw::TwinkeDraw(CDC* dc) {
  if (dc == nullptr) return false;
  const std::vector<COLORREF>& colours = FlashColors();
  if (s_flashIndex >= colours.size()) s_flashIndex = 0;
  const COLORREF colour = colours[s_flashIndex];
  s_flashIndex = (s_flashIndex + 1) % colours.size();
  if (graphUnits == nullptr || viewData == nullptr) return true;
  s_flashColor = colour;
  DrawChains(*this, dc, false, false);
  s_flashColor.reset();
  return true;
}

void GraphUnitDraw::RetSetColorIndex() { s_flashIndex = 0; }

uint32_t GraphUnitDraw::CurrentTwinkeColor() {
  const std::vector<COLORREF>& colours = FlashColors();
  return colours[s_flashIndex < colours.size() ? s_flashIndex : 0];
}

void Kv::SetTwinkeColor(const std::vector<unsigned long>& colours) {
  if (colours.empty()) return;
  std::vector<COLORREF>& kept = FlashColors();
  kept.clear();
  for (unsigned long colour : colours) kept.push_back(static_cast<COLORREF>(colour & 0xFFFFFFu));
  s_flashIndex = 0;
}

bool GraphUnitDraw::GetLineOutline(LineOutline& outline) {
  // Emptied, keeping its room for the next outline of a drag.
  outline.ends.clear();
  outline.colors.clear();
  outline.runs.clear();
  outline.left = outline.top = outline.right = outline.bottom = 0;
  if (graphUnits == nullptr || viewData == nullptr) return true;
  const FlatView flat = FlatView::Of(viewData->GetMatLToW(), viewHeight);
  if (!flat.affine) return false;
  LineOutlineTaker taker(outline);
  DrawChains(*this, taker);
  if (!taker.Whole()) return false;
  if (!taker.Any()) return true;
  // The pixels of the logic box's corners: a view without perspective maps the box onto a
  // parallelogram, and each pixel coordinate rounds the same way, so the corners' pixels
  // bound every end's.
  const float xs[2] = {taker.Left(), taker.Right()};
  const float ys[2] = {taker.Bottom(), taker.Top()};
  bool first = true;
  for (float x : xs)
    for (float y : ys) {
      POINT pixel;
      if (!flat.Map(x, y, pixel)) return false;
      if (first) {
        outline.left = outline.right = pixel.x;
        outline.top = outline.bottom = pixel.y;
        first = false;
      }
      outline.left = std::min<int32_t>(outline.left, pixel.x);
      outline.right = std::max<int32_t>(outline.right, pixel.x);
      outline.top = std::min<int32_t>(outline.top, pixel.y);
      outline.bottom = std::max<int32_t>(outline.bottom, pixel.y);
    }
  // Under a view that turns, an end inside the box may round past a corner's pixel by one.
  if (flat.e01 != 0 || flat.e10 != 0) {
    outline.left = std::max<int32_t>(outline.left, INT32_MIN + 1) - 1;
    outline.top = std::max<int32_t>(outline.top, INT32_MIN + 1) - 1;
    outline.right = std::min<int32_t>(outline.right, INT32_MAX - 1) + 1;
    outline.bottom = std::min<int32_t>(outline.bottom, INT32_MAX - 1) + 1;
  }
  return true;
}

bool GraphUnitDraw::IsLineOutlineMoved(const LineOutline& kept, double tolerance, int& dx,
                                       int& dy) {
  if (graphUnits == nullptr || viewData == nullptr || kept.ends.empty()) return false;
  const FlatView flat = FlatView::Of(viewData->GetMatLToW(), viewHeight);
  // Half the tolerance for the ends' spread about one offset, half for the offset's distance
  // from whole pixels. An end dx, dy logic units off moves at most this many pixels a unit.
  const double gain = std::max(std::fabs(flat.e00) + std::fabs(flat.e01),
                               std::fabs(flat.e10) + std::fabs(flat.e11));
  if (!flat.affine || !(gain > 0) || !std::isfinite(gain)) return false;
  const float limit = static_cast<float>(tolerance / 2 / gain);
  LineOutlineMatcher matcher(kept, limit);
  DrawChains(*this, matcher);
  if (!matcher.Matched()) return false;
  const double offsetX = flat.e00 * matcher.Dx() + flat.e01 * matcher.Dy();
  const double offsetY = -(flat.e10 * matcher.Dx() + flat.e11 * matcher.Dy());
  const double wholeX = std::round(offsetX), wholeY = std::round(offsetY);
  if (!(std::fabs(offsetX - wholeX) <= tolerance / 2 &&
        std::fabs(offsetY - wholeY) <= tolerance / 2))
    return false;
  if (!(std::fabs(wholeX) < 1 << 30 && std::fabs(wholeY) < 1 << 30)) return false;
  dx = static_cast<int>(wholeX);
  dy = static_cast<int>(wholeY);
  return true;
}
