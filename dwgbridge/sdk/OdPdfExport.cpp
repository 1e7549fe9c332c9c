#include "dwgbridge/sdk/OdPdfExport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbImporters.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdPdfHatchLines.h"

ODRX_DEFINE_MEMBERS(OdPdfExport, OdRxObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdPdfExportModule, OdRxModule, 0, "", nullptr)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Block references nest at most this deep; a block met again on its own path is not followed.
constexpr int kMaxNesting = 64;
// Splines of higher degree are drawn by their control polygon.
constexpr int kMaxSplineDegree = 25;

struct Point {
  double x = 0, y = 0;
};

// A plane affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Point apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This map after the other one.
  Affine after(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// A colour on the page as 0xRRGGBB.
using Rgb = uint32_t;
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;

struct Label {
  Point at;
  double height = 1, angle = 0, widthFactor = 1;
  // The part of the text's width that lies left of `at` (0 left-aligned, 1 right-aligned).
  double alignX = 0;
  std::string text;
  Rgb colour = kBlack;
};

// A filled area bounded by outlines (even-odd, so a hole stays open).
struct Area {
  std::vector<std::vector<Point>> outlines;
  Rgb colour = kBlack;
};

// What a layout draws, in the layout block's coordinates.
struct Content {
  std::vector<Area> areas;
  std::vector<std::vector<Point>> paths;
  std::vector<bool> closed;
  std::vector<Rgb> colours;
  std::vector<Label> labels;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;

  void extend(const Point& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
  void add(std::vector<Point> path, bool isClosed, Rgb colour) {
    if (path.size() < 2) return;
    // A point that is not finite cannot be placed on a page: the path is left out.
    for (const Point& p : path)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    for (const Point& p : path) extend(p);
    paths.push_back(std::move(path));
    closed.push_back(isClosed);
    colours.push_back(colour);
  }
  // An area of no finite outline is left out.
  void add(Area area) {
    std::erase_if(area.outlines, [](const std::vector<Point>& outline) {
      return outline.size() < 3 || !std::all_of(outline.begin(), outline.end(), [](const Point& p) {
               return std::isfinite(p.x) && std::isfinite(p.y);
             });
    });
    if (area.outlines.empty()) return;
    for (const auto& outline : area.outlines)
      for (const Point& p : outline) extend(p);
    areas.push_back(std::move(area));
  }
};

int Segments(double sweep) {
  return std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 96)));
}

// The points of an arc of centre and radius from the start angle over the sweep.
void ArcPoints(std::vector<Point>& out, const Affine& m, double cx, double cy, double radius,
               double start, double sweep, bool skipFirst) {
  const int n = Segments(sweep);
  for (int i = skipFirst ? 1 : 0; i <= n; ++i) {
    const double t = start + sweep * i / n;
    out.push_back(m.apply(cx + radius * std::cos(t), cy + radius * std::sin(t)));
  }
}

// The bulge segment from p to q (a straight one when the bulge is 0), without p.
void BulgePoints(std::vector<Point>& out, const Affine& m, const OdGePoint2d& p,
                 const OdGePoint2d& q, double bulge) {
  if (std::fabs(bulge) < 1e-12) {
    out.push_back(m.apply(q.x, q.y));
    return;
  }
  const double sweep = 4 * std::atan(bulge);
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  if (chord < 1e-12) return;
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  // The centre lies off the chord's middle, to the left for a positive bulge.
  const double h = radius * std::cos(sweep / 2);
  const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
  const double sign = bulge > 0 ? 1.0 : -1.0;
  const double cx = mx - sign * h * dy / chord, cy = my + sign * h * dx / chord;
  ArcPoints(out, m, cx, cy, radius, std::atan2(p.y - cy, p.x - cx), sweep, true);
}

// A point of a B-spline by de Boor's rule (weights for rational ones).
OdGePoint3d SplinePoint(const OdGePoint3dArray& cps, const std::vector<double>& knots,
                        const std::vector<double>& weights, int degree, double t) {
  const int n = static_cast<int>(cps.size());
  int span = degree;
  while (span < n - 1 && t >= knots[span + 1]) ++span;
  std::vector<double> x(degree + 1), y(degree + 1), w(degree + 1);
  for (int j = 0; j <= degree; ++j) {
    const int i = span - degree + j;
    const double wi = weights.empty() ? 1.0 : weights[i];
    x[j] = cps[i].x * wi;
    y[j] = cps[i].y * wi;
    w[j] = wi;
  }
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      const int i = span - degree + j;
      const double denominator = knots[i + degree - r + 1] - knots[i];
      const double alpha = denominator > 0 ? (t - knots[i]) / denominator : 0.0;
      x[j] = (1 - alpha) * x[j - 1] + alpha * x[j];
      y[j] = (1 - alpha) * y[j - 1] + alpha * y[j];
      w[j] = (1 - alpha) * w[j - 1] + alpha * w[j];
    }
  }
  return OdGePoint3d(x[degree] / w[degree], y[degree] / w[degree], 0);
}

class Collector {
 public:
  Collector(Content& content, long maxDraws) : m_content(content), m_maxDraws(maxDraws) {}

  // The entities of the block placed by the map; `byBlock` is the colour of the reference that
  // inserts it, which its entities of colour by block take.
  void block(const OdDbObjectId& blockId, const Affine& m, Rgb byBlock = kBlack) {
    if (m_draws >= m_maxDraws || m_path.size() >= static_cast<std::size_t>(kMaxNesting)) return;
    if (std::find(m_path.begin(), m_path.end(), blockId) != m_path.end()) return;
    OdSmartPtr<OdDbBlockTableRecord> record =
        OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (!record) return;
    m_path.push_back(blockId);
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity) draw(entity.get(), m, byBlock);
    }
    m_path.pop_back();
  }

 private:
  // The colour an entity is drawn in: its true colour, else its index's entry of the table for a
  // light background; by layer its layer's colour, by block the inserting reference's. White
  // (index 7 among them on a dark screen) would not show on the white page: it prints black.
  static Rgb ColourOf(const OdDbEntity& entity, Rgb byBlock) {
    OdCmEntityColor colour = entity.entityColor();
    if (colour.isByBlock()) return byBlock;
    if (colour.isByLayer()) {
      OdSmartPtr<OdDbLayerTableRecord> layer =
          OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
      if (!layer) return kBlack;
      colour = layer->color();
    }
    Rgb rgb = kBlack;
    if (colour.isByColor()) {
      rgb = colour.color() & kWhite;
    } else if (colour.isByACI()) {
      const int index = colour.colorIndex();
      if (index >= 1 && index <= 255) {
        // The table's words hold red in the low byte.
        const uint32_t word = odcmAcadLightPalette()[index];
        rgb = ((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF);
      }
    }
    return rgb == kWhite ? kBlack : rgb;
  }

  static bool Shown(const OdDbEntity* entity) {
    if (entity->visibility() != OdDb::kVisible) return false;
    OdSmartPtr<OdDbLayerTableRecord> layer =
        OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    return !layer || (!layer->isOff() && !layer->isFrozen());
  }

  void draw(OdDbEntity* entity, const Affine& m, Rgb byBlock) {
    if (m_draws >= m_maxDraws) return;
    ++m_draws;
    if (!Shown(entity)) return;
    const Rgb colour = ColourOf(*entity, byBlock);
    if (auto* line = OdDbLine::cast(entity)) {
      m_content.add({m.apply(line->startPoint().x, line->startPoint().y),
                     m.apply(line->endPoint().x, line->endPoint().y)},
                    false, colour);
    } else if (auto* arc = OdDbArc::cast(entity)) {
      double sweep = arc->endAngle() - arc->startAngle();
      while (sweep <= 0) sweep += 2 * kPi;
      std::vector<Point> path;
      ArcPoints(path, m, arc->center().x, arc->center().y, arc->radius(), arc->startAngle(), sweep,
                false);
      m_content.add(std::move(path), false, colour);
    } else if (auto* circle = OdDbCircle::cast(entity)) {
      std::vector<Point> path;
      ArcPoints(path, m, circle->center().x, circle->center().y, circle->radius(), 0, 2 * kPi,
                false);
      m_content.add(std::move(path), true, colour);
    } else if (auto* ellipse = OdDbEllipse::cast(entity)) {
      const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
      double start = ellipse->startParam(), end = ellipse->endParam();
      if (end <= start) end += 2 * kPi;
      const int n = Segments(end - start);
      std::vector<Point> path;
      for (int i = 0; i <= n; ++i) {
        const double t = start + (end - start) * i / n;
        path.push_back(
            m.apply(ellipse->center().x + major.x * std::cos(t) + minor.x * std::sin(t),
                    ellipse->center().y + major.y * std::cos(t) + minor.y * std::sin(t)));
      }
      m_content.add(std::move(path), false, colour);
    } else if (auto* polyline = OdDbPolyline::cast(entity)) {
      const unsigned count = polyline->numVerts();
      if (count == 0) return;
      std::vector<Point> path;
      OdGePoint2d first;
      polyline->getPointAt(0, first);
      path.push_back(m.apply(first.x, first.y));
      const unsigned segments = polyline->isClosed() ? count : count - 1;
      for (unsigned i = 0; i < segments; ++i) {
        OdGePoint2d p, q;
        polyline->getPointAt(i, p);
        polyline->getPointAt((i + 1) % count, q);
        BulgePoints(path, m, p, q, polyline->getBulgeAt(i));
      }
      m_content.add(std::move(path), false, colour);
    } else if (auto* spline = OdDbSpline::cast(entity)) {
      drawSpline(*spline, m, colour);
    } else if (OdDb2dPolyline::cast(entity) != nullptr || OdDb3dPolyline::cast(entity) != nullptr) {
      auto* complex = static_cast<OdDbComplexEntity*>(entity);
      std::vector<Point> path;
      for (OdDbObjectIteratorPtr it = complex->vertexIterator(); !it->done(); it->step()) {
        OdDbEntityPtr vertex = it->entity();
        if (auto* v2 = OdDb2dVertex::cast(vertex.get())) {
          path.push_back(m.apply(v2->position().x, v2->position().y));
        } else if (auto* v3 = OdDb3dPolylineVertex::cast(vertex.get())) {
          path.push_back(m.apply(v3->position().x, v3->position().y));
        }
      }
      const bool isClosed = OdDb2dPolyline::cast(entity) != nullptr
                                ? OdDb2dPolyline::cast(entity)->isClosed()
                                : OdDb3dPolyline::cast(entity)->isClosed();
      m_content.add(std::move(path), isClosed, colour);
    } else if (auto* point = OdDbPoint::cast(entity)) {
      // A point is a dot of the pen's width, and the extents a page is fitted to hold it: a
      // caller may place points to make the page span a window wider than the curves.
      const Point at = m.apply(point->position().x, point->position().y);
      m_content.add({at, at}, false, colour);
    } else if (auto* solid = OdDbSolid::cast(entity)) {
      // A solid is filled (a dimension's arrowheads are solids); the four corners come in the
      // order 0, 1, 3, 2 around the outline.
      Area area;
      area.colour = colour;
      area.outlines.push_back({m.apply(solid->point0().x, solid->point0().y),
                               m.apply(solid->point1().x, solid->point1().y),
                               m.apply(solid->point3().x, solid->point3().y),
                               m.apply(solid->point2().x, solid->point2().y)});
      m_content.add(std::move(area));
    } else if (auto* text = OdDbText::cast(entity)) {
      if (auto* definition = OdDbAttributeDefinition::cast(entity)) {
        // Definitions show in their own block only as the tag.
        if (m_path.size() > 1) return;
        (void)definition;
      }
      drawText(*text, m, colour);
    } else if (auto* reference = OdDbBlockReference::cast(entity)) {
      drawReference(*reference, m, colour);
    } else if (auto* hatch = OdDbHatch::cast(entity)) {
      drawHatch(*hatch, m, colour);
    } else if (auto* dimension = OdDbDimension::cast(entity)) {
      drawDimension(*dimension, m, colour);
    }
  }

  // A hatch draws as the boundary loops it holds, in its colour; its fill and pattern are
  // not drawn.
  void drawHatch(const OdDbHatch& hatch, const Affine& m, Rgb colour) {
    for (const OdPdfHatch::Outline& loop : OdPdfHatch::loops(hatch)) {
      std::vector<Point> outline;
      outline.reserve(loop.size());
      for (const OdGePoint2d& p : loop) outline.push_back(m.apply(p.x, p.y));
      m_content.add(std::move(outline), true, colour);
    }
  }

  // A dimension draws as its block placed where the dimension puts it; the block's entities of
  // colour by block take the dimension's colour.
  void drawDimension(const OdDbDimension& dimension, const Affine& m, Rgb colour) {
    OdSmartPtr<OdDbBlockTableRecord> record =
        OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject().get());
    if (!record) return;
    const OdGePoint3d base = record->origin(), at = dimension.dimBlockPosition();
    const OdGeScale3d scale = dimension.dimBlockScale();
    const double ca = std::cos(dimension.dimBlockRotation());
    const double sa = std::sin(dimension.dimBlockRotation());
    Affine local;
    local.a = ca * scale.sx;
    local.b = sa * scale.sx;
    local.c = -sa * scale.sy;
    local.d = ca * scale.sy;
    local.e = at.x - (local.a * base.x + local.c * base.y);
    local.f = at.y - (local.b * base.x + local.d * base.y);
    block(dimension.dimBlockId(), m.after(local), colour);
  }

  void drawSpline(const OdDbSpline& spline, const Affine& m, Rgb colour) {
    int degree = 0;
    bool rational = false, isClosed = false, periodic = false;
    OdGePoint3dArray cps;
    OdGeKnotVector knots;
    OdGeDoubleArray weights;
    double tolerance = 0;
    spline.getNurbsData(degree, rational, isClosed, periodic, cps, knots, weights, tolerance);
    std::vector<double> k;
    for (int i = 0; i < knots.length(); ++i) k.push_back(knots[i]);
    std::vector<double> w(weights.begin(), weights.end());
    if (!rational) w.clear();
    std::vector<Point> path;
    if (degree >= 1 && degree <= kMaxSplineDegree &&
        cps.size() > static_cast<std::size_t>(degree) && k.size() == cps.size() + degree + 1 &&
        (w.empty() || w.size() == cps.size())) {
      const double t0 = k[degree], t1 = k[cps.size()];
      const int n = std::max(16, static_cast<int>(cps.size()) * 16);
      for (int i = 0; i <= n; ++i) {
        const OdGePoint3d p = SplinePoint(cps, k, w, degree, t0 + (t1 - t0) * i / n);
        path.push_back(m.apply(p.x, p.y));
      }
    } else if (!spline.hasFitData()) {
      for (const OdGePoint3d& p : cps) path.push_back(m.apply(p.x, p.y));
    } else {
      OdGePoint3dArray fit;
      int fitDegree = 0;
      double fitTolerance = 0;
      bool tangents = false;
      OdGeVector3d startTangent, endTangent;
      spline.getFitData(fit, fitDegree, fitTolerance, tangents, startTangent, endTangent);
      for (const OdGePoint3d& p : fit) path.push_back(m.apply(p.x, p.y));
    }
    m_content.add(std::move(path), false, colour);
  }

  void drawText(const OdDbText& text, const Affine& m, Rgb colour) {
    const std::string string = text.textString().utf8();
    if (string.empty()) return;
    // Aligned texts are placed at their alignment point, the others at their position.
    const OdGePoint3d at = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
    Label label;
    label.at = m.apply(at.x, at.y);
    label.height = text.height() * m.scale();
    const Point axis = m.apply(at.x + std::cos(text.rotation()), at.y + std::sin(text.rotation()));
    label.angle = std::atan2(axis.y - label.at.y, axis.x - label.at.x);
    label.widthFactor = text.widthFactor() > 0 ? text.widthFactor() : 1.0;
    // A centred text (such as a dimension's measurement) is centred on its alignment point, a
    // right-aligned one ends there.
    const OdDb::TextHorzMode mode = text.horizontalMode();
    if (!text.isDefaultAlignment())
      label.alignX = mode == OdDb::kTextCenter || mode == OdDb::kTextMid ? 0.5
                     : mode == OdDb::kTextRight                          ? 1.0
                                                                         : 0.0;
    label.text = string;
    label.colour = colour;
    addLabel(std::move(label));
  }

  void addLabel(Label label) {
    if (!std::isfinite(label.at.x) || !std::isfinite(label.at.y) || !std::isfinite(label.angle) ||
        !std::isfinite(label.height))
      return;
    // The box the text takes, near enough for the extents.
    const double width =
        0.6 * label.height * label.widthFactor * static_cast<double>(label.text.size());
    const double ca = std::cos(label.angle), sa = std::sin(label.angle);
    const Point left{label.at.x - label.alignX * width * ca,
                     label.at.y - label.alignX * width * sa};
    m_content.extend(left);
    m_content.extend({left.x + width * ca, left.y + width * sa});
    m_content.extend({left.x - label.height * sa, left.y + label.height * ca});
    m_content.labels.push_back(std::move(label));
  }

  // `colour` is the reference's own: its block's entities and its attributes of colour by block
  // take it.
  void drawReference(const OdDbBlockReference& reference, const Affine& m, Rgb colour) {
    OdSmartPtr<OdDbBlockTableRecord> record =
        OdDbBlockTableRecord::cast(reference.blockTableRecord().openObject().get());
    if (!record) return;
    const OdGePoint3d base = record->origin();
    const double sx = reference.xScale(), sy = reference.yScale();
    const double ca = std::cos(reference.rotation()), sa = std::sin(reference.rotation());
    const auto place = [&](double dx, double dy) {
      // Block coordinates: less the base point, scaled, turned, then moved to the position.
      Affine local;
      local.a = ca * sx;
      local.b = sa * sx;
      local.c = -sa * sy;
      local.d = ca * sy;
      const OdGePoint3d at = reference.position();
      local.e = at.x + ca * dx - sa * dy - (local.a * base.x + local.c * base.y);
      local.f = at.y + sa * dx + ca * dy - (local.b * base.x + local.d * base.y);
      block(reference.blockTableRecord(), m.after(local), colour);
    };
    if (auto* grid = OdDbMInsertBlock::cast(&reference)) {
      const int rows = std::clamp<int>(grid->rows(), 1, 1000);
      const int columns = std::clamp<int>(grid->columns(), 1, 1000);
      for (int r = 0; r < rows && m_draws < m_maxDraws; ++r)
        for (int c = 0; c < columns && m_draws < m_maxDraws; ++c)
          place(c * grid->columnSpacing(), r * grid->rowSpacing());
    } else {
      place(0, 0);
    }
    for (const OdDbObjectId& id : reference.attributeIds()) {
      OdSmartPtr<OdDbAttribute> attribute = OdDbAttribute::cast(id.openObject().get());
      if (attribute && !attribute->isInvisible() && Shown(attribute.get()))
        drawText(*attribute, m, ColourOf(*attribute, colour));
    }
  }

  Content& m_content;
  std::vector<OdDbObjectId> m_path;
  long m_maxDraws;
  long m_draws = 0;
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<OdStreamBuf*>(closure)->putBytes(data, length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    // Cairo, a C library, calls this: no exception may unwind through its frames, so every
    // failure of the stream becomes cairo's write error, which ends the export.
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

void SetMetadata(cairo_surface_t* surface, cairo_pdf_metadata_t key, const OdString& text) {
  const std::string value = text.utf8();
  if (!value.empty()) cairo_pdf_surface_set_metadata(surface, key, value.c_str());
}

// cairo keeps the faces it asked fontconfig for, and fontconfig its configuration, for the life
// of the process; both are given back at its end so that leak checks see only real leaks.
void ReleaseFontsAtExit() {
  static const bool registered = std::atexit([] {
                                   cairo_debug_reset_static_data();
                                   FcFini();
                                 }) == 0;
  (void)registered;
}

void SetColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       (colour & 0xFF) / 255.0);
}

// The drawing's content mapped onto a page of width and height in points.
void DrawPage(cairo_t* cr, const Content& content, const OdGsPageParams& page, double width,
              double height, bool fit) {
  const double left = page.leftMargin * kPointsPerMillimetre;
  const double right = page.rightMargin * kPointsPerMillimetre;
  const double top = page.topMargin * kPointsPerMillimetre;
  const double bottom = page.bottomMargin * kPointsPerMillimetre;
  const double areaWidth = std::max(1.0, width - left - right);
  const double areaHeight = std::max(1.0, height - top - bottom);
  double scale = kPointsPerMillimetre, offsetX = left, offsetY = bottom;
  if (fit && !content.empty()) {
    const double spanX = content.maxX - content.minX, spanY = content.maxY - content.minY;
    const double sx = spanX > 1e-12 ? areaWidth / spanX : 1e300;
    const double sy = spanY > 1e-12 ? areaHeight / spanY : 1e300;
    scale = std::min(sx, sy);
    if (scale >= 1e300) scale = 1.0;
    offsetX = left + (areaWidth - spanX * scale) / 2 - content.minX * scale;
    offsetY = bottom + (areaHeight - spanY * scale) / 2 - content.minY * scale;
  }
  const auto toPage = [&](const Point& p) {
    return Point{offsetX + p.x * scale, height - (offsetY + p.y * scale)};
  };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Area& area : content.areas) {
    SetColour(cr, area.colour);
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& outline : area.outlines) {
      const Point first = toPage(outline[0]);
      cairo_move_to(cr, first.x, first.y);
      for (std::size_t j = 1; j < outline.size(); ++j) {
        const Point p = toPage(outline[j]);
        cairo_line_to(cr, p.x, p.y);
      }
      cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (std::size_t i = 0; i < content.paths.size(); ++i) {
    const auto& path = content.paths[i];
    SetColour(cr, content.colours[i]);
    const Point first = toPage(path[0]);
    cairo_move_to(cr, first.x, first.y);
    for (std::size_t j = 1; j < path.size(); ++j) {
      const Point p = toPage(path[j]);
      cairo_line_to(cr, p.x, p.y);
    }
    if (content.closed[i]) cairo_close_path(cr);
    cairo_stroke(cr);
  }
  if (!content.labels.empty()) ReleaseFontsAtExit();
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const Label& label : content.labels) {
    const double size = label.height * scale;
    if (!(size > 0.01) || size > 1e5) continue;
    const Point at = toPage(label.at);
    SetColour(cr, label.colour);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, -label.angle);
    cairo_scale(cr, label.widthFactor, 1.0);
    cairo_set_font_size(cr, size);
    double shift = 0;
    if (label.alignX > 0) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, label.text.c_str(), &extents);
      shift = -label.alignX * extents.x_advance;
    }
    cairo_move_to(cr, shift, 0);
    cairo_show_text(cr, label.text.c_str());
    cairo_restore(cr);
  }
}

}  // namespace

uint32_t OdPdfExport::exportPdf(PDFExportParams& params) {
  OdDbDatabase* database = params.database;
  if (database == nullptr || params.output.isNull()) return kBadParameters;
  // Each page's block and whether it is the model space; an empty list exports the current
  // layout.
  struct Sheet {
    OdDbObjectId block;
    bool model = false;
    OdGsPageParams page;
  };
  std::vector<Sheet> sheets;
  if (params.layouts.empty()) {
    const OdDbObjectId active = database->getActiveLayoutBTRId();
    sheets.push_back({active, active == database->getModelSpaceId(),
                      params.pageParams.empty() ? OdGsPageParams() : params.pageParams[0]});
  }
  for (std::size_t i = 0; i < params.layouts.size(); ++i) {
    const OdDbObjectId layoutId = database->findLayoutNamed(params.layouts[i]);
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(layoutId.openObject().get());
    if (!layout) return kLayoutNotFound;
    if (i >= params.pageParams.size()) return kInvalidPageParams;
    const OdDbObjectId block = layout->getBlockTableRecordId();
    sheets.push_back({block, block == database->getModelSpaceId(), params.pageParams[i]});
  }
  for (const Sheet& sheet : sheets) {
    if (!(sheet.page.paperWidth > 0) || !(sheet.page.paperHeight > 0)) return kInvalidPageParams;
  }
  const double firstWidth = sheets[0].page.paperWidth * kPointsPerMillimetre;
  const double firstHeight = sheets[0].page.paperHeight * kPointsPerMillimetre;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      &WriteToStream, params.output.get(), firstWidth, firstHeight);
  cairo_pdf_surface_restrict_to_version(
      surface, params.version >= 15 ? CAIRO_PDF_VERSION_1_5 : CAIRO_PDF_VERSION_1_4);
  SetMetadata(surface, CAIRO_PDF_METADATA_TITLE, params.title);
  SetMetadata(surface, CAIRO_PDF_METADATA_AUTHOR, params.author);
  SetMetadata(surface, CAIRO_PDF_METADATA_SUBJECT, params.subject);
  SetMetadata(surface, CAIRO_PDF_METADATA_KEYWORDS, params.keywords);
  SetMetadata(surface, CAIRO_PDF_METADATA_CREATOR, params.creator);
  cairo_t* cr = cairo_create(surface);
  const bool zoom = (params.flags & PDFExportParams::kZoomToExtentsMode) != 0;
  for (const Sheet& sheet : sheets) {
    const double width = sheet.page.paperWidth * kPointsPerMillimetre;
    const double height = sheet.page.paperHeight * kPointsPerMillimetre;
    cairo_pdf_surface_set_size(surface, width, height);
    Content content;
    Collector(content, params.maxEntityDraws).block(sheet.block, Affine());
    DrawPage(cr, content, sheet.page, width, height, zoom || sheet.model);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? kOk : kSurfaceFailed;
}

OdString OdPdfExport::exportPdfErrorCode(uint32_t result) const {
  switch (result) {
    case kOk:
      return OdString("No error");
    case kBadParameters:
      return OdString("The database or the output stream is missing");
    case kLayoutNotFound:
      return OdString("A layout to export is not in the drawing");
    case kSurfaceFailed:
      return OdString("The PDF document could not be written");
    case kInvalidPageParams:
      return OdString("The page parameters of a layout are missing or of no size");
    default:
      return OdString("Unknown error");
  }
}
