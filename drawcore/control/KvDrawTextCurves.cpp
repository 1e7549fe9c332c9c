// The static face's text to curves: the text draws itself into an off-screen display whose
// collector asks for the curves of its glyphs, and each curve becomes a new entity.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/KvDrawTextToCurveData.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

namespace {

// The off-screen view the text is drawn in, in pixels a side.
constexpr double kViewSide = 2000.0;
// The finest sampling of a glyph's curved segment, and the share of its size it may stray.
constexpr double kMinSegmentTolerance = 1e-7;
constexpr double kSegmentToleranceShare = 100.0;

// A polyline through the points, bulge 0 and widths -1 at every vertex.
QyDbPolyline* PolylineThrough(const QyArray<QyGePoint2d>& points) {
  auto* polyline = new QyDbPolyline();
  for (int i = 0; i < points.length(); ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), points[i], 0.0, -1.0, -1.0);
  return polyline;
}

void AddPieces(const SpaceData::stuCurvePiecesPropery& unit, QyArray<void*>& curves) {
  for (const SpaceData::stuCurvePiecesPropery::Piece& piece : unit.pieces) {
    if (piece.isArc) {
      curves.append(new QyDbArc(QyGePoint3d(piece.centerX, piece.centerY, 0.0), piece.radius,
                                piece.startAngle, piece.endAngle));
      continue;
    }
    QyArray<QyGePoint2d> points;
    const size_t n = std::min(piece.x.size(), piece.y.size());
    for (size_t i = 0; i < n; ++i) points.append(QyGePoint2d(piece.x[i], piece.y[i]));
    curves.append(PolylineThrough(points));
  }
}

// The points of one cubic segment of a glyph contour: P to Q1 when it is straight (P on the
// second control point, the first on the end), else samples along the curve of the four.
QyArray<QyGePoint2d> SegmentPoints(const QyGePoint2d& p, const QyGePoint2d& q1,
                                   const QyGePoint2d& q2, const QyGePoint2d& r) {
  QyArray<QyGePoint2d> points;
  if (p.isEqualTo(q2, QyGeContext::gTol) && q1.isEqualTo(r, QyGeContext::gTol)) {
    points.append(p);
    points.append(q1);
    return points;
  }
  QyArray<QyGePoint2d> controls;
  for (const QyGePoint2d& c : {p, q1, q2, r}) controls.append(c);
  QyGeNurbCurve2d curve;
  if (!curve.set(controls)) return points;
  double minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
  for (const QyGePoint2d& c : {q1, q2, r}) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const double tolerance =
      std::max(kMinSegmentTolerance, std::max(maxX - minX, maxY - minY)) / kSegmentToleranceShare;
  QyArray<double> params;
  curve.InnerGetSamplePoints(tolerance, points, params);
  return points;
}

// Each contour of more than three points, in drawing coordinates, becomes a polyline per
// segment; the last one closes back at the contour's start.
void AddOutlines(const SpaceData::stuGlyphOutlinesPropery& unit, const KvViewData& view,
                 QyArray<void*>& curves) {
  for (const SpaceData::stuGlyphOutlinesPropery::Path& path : unit.paths) {
    const size_t n = std::min(path.x.size(), path.y.size());
    if (n <= 3) continue;
    std::vector<QyGePoint2d> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const QyGePoint3d d = view.VToD(QyGePoint3d(path.x[i], path.y[i], 0.0));
      points.emplace_back(d.x, d.y);
    }
    QyGePoint2d p = points[0];
    for (size_t i = 1; i + 2 < n; i += 3) {
      const QyGePoint2d& r = points[i + 2];
      QyArray<QyGePoint2d> segment = SegmentPoints(p, points[i], points[i + 1], r);
      if (!segment.isEmpty()) {
        if (i + 2 == n - 1) segment.append(points[0]);
        curves.append(PolylineThrough(segment));
      }
      p = r;
    }
  }
}

// Releases the off-screen display however the conversion ends.
struct DisplayScope {
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  DisplayScope() = default;
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;
  ~DisplayScope() {
    if (handle != nullptr) KvDisplay::Release(handle);
  }
};

}  // namespace

bool KvDraw::TextToCurves(const QyDbEntity* text, QyArray<void*>& curves) {
  if (text == nullptr ||
      (!text->isKindOf(QyDbText::desc()) && !text->isKindOf(QyDbMText::desc())) ||
      text->database() == nullptr)
    return false;
  DisplayScope display;
  KvViewData* view = display.handle != nullptr ? KvDisplay::ViewData(display.handle) : nullptr;
  if (view == nullptr || !view->setViewSize(kViewSide, kViewSide)) return false;
  QyDbExtents extents;
  if (text->getGeomExtents(extents) != Qycore::eOk ||
      extents.minPoint().isEqualTo(extents.maxPoint(), QyGeContext::gTol))
    return false;
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(extents.minPoint().x, extents.minPoint().y, 0.0),
              QyGePoint3d(extents.maxPoint().x, extents.maxPoint().y, 0.0), recomputed);
  const int before = curves.length();
  {
    KvDrawTextToCurveData collector(display.handle);
    EntityWorldDrawOption option(&collector, text->database(), false, true, false, 1.0,
                                 kQyGiStandardDisplay);
    option.WorldDraw(const_cast<QyDbEntity*>(text), false, QyDbObjectId());
    for (SpaceData::stuGraphUnit* unit : collector.Units()) {
      if (unit->data == nullptr) continue;
      switch (SpaceData::KindOf(unit->flags)) {
        case SpaceData::kKindCurvePieces:
          AddPieces(*static_cast<SpaceData::stuCurvePiecesPropery*>(unit->data), curves);
          break;
        case SpaceData::kKindGlyphOutlines:
          AddOutlines(*static_cast<SpaceData::stuGlyphOutlinesPropery*>(unit->data), *view, curves);
          break;
        default:
          break;
      }
    }
  }
  return curves.length() > before;
}
