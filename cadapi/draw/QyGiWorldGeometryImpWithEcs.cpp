/*
 * Geometry given in a local coordinate system is mapped through a matrix and then written with the
 * wrapped sink's writer, world draw and traits. Points are mapped first and handed to the base
 * class's primitives, not to the wrapped sink's, so the constructor has to merge the matrix of a
 * wrapped sink of this same kind. Curves either stay true arcs with mapped centre, radius and
 * angles, or are broken into chords whose points are mapped. Texts and shapes keep their local
 * position and carry the planar matrix along as a placement.
 */
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeVector2d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/fonts/KvShxFilesManage.h"

QYRX_DEFINE_MEMBERS(QyGiWorldGeometryImpWithEcs, QyGiWorldGeometryImp, nullptr)

namespace {

constexpr double kTwoPi = KvBase::k2PI;

// Reduces the 3D matrix to its 2D mapping in the plane; the normal and elevation that
// convertToLocal also fills in are dropped.
QyGeMatrix2d PlanarPart(const QyGeMatrix3d& m) {
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  return m.convertToLocal(normal, elevation);
}

QyGePoint2d Flat(const QyGePoint3d& p) { return QyGePoint2d(p.x, p.y); }

std::vector<QyGePoint2d> Mapped(const QyArray<QyGePoint2d>& points, const QyGeMatrix2d& m) {
  std::vector<QyGePoint2d> out;
  out.reserve(static_cast<size_t>(points.length()));
  for (int32_t i = 0; i < points.length(); ++i) out.push_back(m * points[i]);
  return out;
}

}  // namespace

// The wrapped sink is not owned and must outlive this one, because text calls go back to it. With
// a null sink there is no writer and no traits, so Prologue answers false.
QyGiWorldGeometryImpWithEcs::QyGiWorldGeometryImpWithEcs(QyGiWorldGeometryImp* wrapped,
                                                         const QyGeMatrix3d& matrix,
                                                         bool transformCurves, double scale)
    : QyGiWorldGeometryImp(wrapped != nullptr ? wrapped->GetWriter() : nullptr),
      m_matrix(matrix),
      m_transformCurves(transformCurves),
      m_scale(std::fabs(scale)),
      m_wrapped(wrapped) {
  if (wrapped != nullptr) {
    m_draw = wrapped->GetWorldDraw();
    m_traits = wrapped->GetTraits();
  }
  if (auto* outer = dynamic_cast<QyGiWorldGeometryImpWithEcs*>(wrapped)) {
    // The inner matrix acts first, then the outer one. If the inner doubles and the outer moves by
    // (10, 0), the point (1, 1) goes to (2, 2) and then to (12, 2).
    m_matrix = outer->m_matrix * matrix;
    // Arcs may stay true arcs only if both levels allow it; one level that asks for chords decides
    // for the pair.
    m_transformCurves = outer->m_transformCurves && transformCurves;
    m_scale = outer->m_scale * scale;
  }
  // Has to follow the merge above, or the 2D primitives would miss the outer mapping that the 3D
  // ones get.
  m_planar = PlanarPart(m_matrix);
}

bool QyGiWorldGeometryImpWithEcs::line(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  return QyGiWorldGeometryImp::line(m_matrix * p1, m_matrix * p2);
}

bool QyGiWorldGeometryImpWithEcs::line(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  // Lifted to z = 0 so that the full 3D matrix applies, as it does for the 3D form.
  return QyGiWorldGeometryImp::line(m_matrix * QyGePoint3d(p1.x, p1.y, 0.0),
                                    m_matrix * QyGePoint3d(p2.x, p2.y, 0.0));
}

bool QyGiWorldGeometryImpWithEcs::xline(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  return QyGiWorldGeometryImp::xline(m_matrix * p1, m_matrix * p2);
}

// The base is mapped as a point, the direction as a vector.
bool QyGiWorldGeometryImpWithEcs::ray(const QyGePoint3d& base, const QyGeVector3d& direction) {
  QyGeVector3d mapped = direction;
  mapped.transformBy(m_matrix);
  return QyGiWorldGeometryImp::ray(m_matrix * base, mapped);
}

bool QyGiWorldGeometryImpWithEcs::lines(const std::vector<QyGePoint2d>& points,
                                        const std::vector<double>* dashes) {
  std::vector<QyGePoint2d> mapped;
  mapped.reserve(points.size());
  for (const QyGePoint2d& p : points) mapped.push_back(m_planar * p);
  return QyGiWorldGeometryImp::lines(mapped, dashes);
}

// The vertices are not mapped here: the drawing hook receives the matrix, the curve choice and the
// scale, and applies them while the polyline draws itself. The base method is bypassed because it
// draws without a transform.
bool QyGiWorldGeometryImpWithEcs::pline(const QyDbPolyline& polyline, uint32_t /*fromIndex*/,
                                        uint32_t /*numSegs*/, bool continuous) {
  if (!Prologue()) return false;
  return KvServices::CurveDraw().DrawWidePolyline(polyline, m_writer, continuous, &m_matrix,
                                                  m_transformCurves, m_scale);
}

bool QyGiWorldGeometryImpWithEcs::Spline(const QyDbSplineImp* spline) {
  if (spline == nullptr || !Prologue()) return false;
  return KvServices::CurveDraw().DrawSpline(*spline, m_writer, &m_matrix);
}

bool QyGiWorldGeometryImpWithEcs::Solid(const QyGePoint2d& p1, const QyGePoint2d& p2,
                                        const QyGePoint2d& p3, const QyGePoint2d& p4) {
  return QyGiWorldGeometryImp::Solid(m_planar * p1, m_planar * p2, m_planar * p3, m_planar * p4);
}

bool QyGiWorldGeometryImpWithEcs::Wiepout(const std::vector<QyGePoint3d>& points, bool flag) {
  std::vector<QyGePoint3d> mapped;
  mapped.reserve(points.size());
  for (const QyGePoint3d& p : points) mapped.push_back(m_matrix * p);
  return QyGiWorldGeometryImp::Wiepout(mapped, flag);
}

// The clip polygon goes through the same mapping as the corners, so it stays in place on the
// picture; an empty one stays empty. The picture is handed over in every case and the base call is
// what takes it, so no early return may come before that call.
bool QyGiWorldGeometryImpWithEcs::DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1,
                                            const QyGePoint2d& p2, const QyGePoint2d& p3,
                                            Gdiplus::Image* image,
                                            const std::vector<QyGePoint2d>& clip) {
  std::vector<QyGePoint2d> mapped;
  mapped.reserve(clip.size());
  for (const QyGePoint2d& p : clip) mapped.push_back(m_planar * p);
  return QyGiWorldGeometryImp::DrawImage(m_planar * p0, m_planar * p1, m_planar * p2, m_planar * p3,
                                         image, mapped);
}

bool QyGiWorldGeometryImpWithEcs::OleDraw(const QyGePoint2d& p0, const QyGePoint2d& p1,
                                          const QyGePoint2d& p2, const QyGePoint2d& p3,
                                          COleDocument* document, COleClientItem* item) {
  return QyGiWorldGeometryImp::OleDraw(m_planar * p0, m_planar * p1, m_planar * p2, m_planar * p3,
                                       document, item);
}

// The record changes hands in the base call, even on failure, so nothing may return ahead of it.
bool QyGiWorldGeometryImpWithEcs::OwnerDraw(const QyGePoint2d& lowerLeft,
                                            const QyGePoint2d& upperRight, void* record,
                                            KvOwnerDrawProc draw, KvOwnerFreeProc free,
                                            bool cdcDraw, bool drawFlag) {
  return QyGiWorldGeometryImp::OwnerDraw(m_planar * lowerLeft, m_planar * upperRight, record, draw,
                                         free, cdcDraw, drawFlag);
}

bool QyGiWorldGeometryImpWithEcs::SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  return QyGiWorldGeometryImp::SelectLine(m_planar * p1, m_planar * p2);
}

// Only the point is mapped. The size is in pixels and therefore does not follow the matrix.
bool QyGiWorldGeometryImpWithEcs::PermanentGrid(const QyGePoint3d& point, unsigned long color,
                                                int size) {
  return QyGiWorldGeometryImp::PermanentGrid(m_matrix * point, color, size);
}

// When curves are transformed the circle stays a circle and only its radius is scaled: radius 2 at
// scale 3 gives 6. Otherwise it is written as chords, which can also follow a matrix that
// stretches one axis more than the other.
bool QyGiWorldGeometryImpWithEcs::circle(const QyGePoint3d& centre, double radius,
                                         const QyGeVector3d& normal) {
  if (m_transformCurves)
    return QyGiWorldGeometryImp::circle(m_matrix * centre, radius * m_scale, normal);
  if (!Prologue()) return false;
  if (std::fabs(radius) <= KvBase::kDblEpsilon) {
    // A circle with practically no radius becomes a line of no length, which marks its centre as a
    // dot.
    m_writer->Line(m_matrix * centre, m_matrix * centre);
    return true;
  }
  // Chords of the circle in its own plane, then every point through the planar part.
  const QyOdCircArc2d full(Flat(centre), std::fabs(radius));
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  m_writer->ToolDisperseArc(full, points, lo, hi, m_scale);
  m_writer->Lines(Mapped(points, m_planar), false, false);
  return true;
}

bool QyGiWorldGeometryImpWithEcs::Arc(const QyGePoint2d& centre, double radius, double startAngle,
                                      double endAngle) {
  if (!Prologue()) return false;
  return ImpArc(centre, radius, startAngle, endAngle, m_writer, &m_matrix, m_transformCurves,
                m_scale);
}

// Static, with all it needs passed in, so Prologue is left to the caller. The scale counts only
// together with a matrix; with a null matrix the arc is written exactly as given.
bool QyGiWorldGeometryImpWithEcs::ImpArc(const QyGePoint2d& centre, double radius,
                                         double startAngle, double endAngle, GraphUnitOpt* writer,
                                         const QyGeMatrix3d* matrix, bool transform, double scale) {
  if (writer == nullptr) return false;
  // The test for a dot uses the scaled radius, so an arc that the scale shrinks to nothing is also
  // written as a point.
  const double effective = matrix != nullptr ? radius * scale : radius;
  if (std::fabs(effective) <= KvBase::kDblEpsilon) {
    QyGePoint3d c(centre.x, centre.y, 0.0);
    if (matrix != nullptr) c = *matrix * c;
    writer->Line(c, c);
    return true;
  }
  if (matrix == nullptr) {
    writer->Arc(centre, radius, startAngle, endAngle);
    return true;
  }
  const QyGeMatrix2d planar = PlanarPart(*matrix);
  // Keeps a true arc, which holds only for a matrix that scales both axes alike: the new radius is
  // taken from the mapped X axis alone. The direction of that axis gives the turn to add to the
  // angles.
  if (transform) {
    QyGeVector2d reference = QyGeVector2d::kXAxis;
    reference.transformBy(planar);
    QyGeVector2d across = QyGeVector2d::kYAxis;
    across.transformBy(planar);
    const double referenceAngle = std::atan2(reference.y, reference.x);
    // A mirroring matrix turns the arc clockwise: its ends swap.
    const bool clockwise = reference.x * across.y - reference.y * across.x < 0.0;
    // Under a plain quarter turn an arc from 0 to 90 degrees becomes 90 to 180. Mirrored left to
    // right, the X axis points to 180 degrees and the sense is reversed, so the same arc runs from
    // 180 - 90 = 90 to 180 - 0 = 180.
    double start = clockwise ? referenceAngle - endAngle : startAngle + referenceAngle;
    double end = clockwise ? referenceAngle - startAngle : endAngle + referenceAngle;
    start = std::fmod(start, kTwoPi);
    end = std::fmod(end, kTwoPi);
    // std::fmod keeps the sign of its argument, so negative angles are lifted by one turn. The end
    // may then be smaller than the start: 270 to 390 degrees becomes 270 to 30, an arc that
    // crosses the X axis.
    if (start < 0.0) start += kTwoPi;
    if (end < 0.0) end += kTwoPi;
    writer->Arc(planar * centre, radius * reference.length(), start, end);
    return true;
  }
  // The arc is broken up in its own plane, where it is still circular, and the points are mapped
  // afterwards. If no points can be made nothing is written, and the answer is still true.
  const QyOdCircArc2d arc(centre, radius, startAngle, endAngle, QyGeVector2d::kXAxis, false);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  if (writer->ToolDisperseArc(arc, points, lo, hi, scale))
    writer->Lines(Mapped(points, planar), false, false);
  return true;
}

// m_transformCurves plays no part, since the ellipse is written as chord points either way. Centre
// and rotation stay local because the planar matrix is passed along. Only when both radii are 0 is
// a dot drawn.
void QyGiWorldGeometryImpWithEcs::Ellipse(const QyGePoint3d& centre, double majorRadius,
                                          double minorRadius, double rotation, double startAngle,
                                          double endAngle) {
  if (!Prologue()) return;
  if (majorRadius == 0.0 && minorRadius == 0.0) {
    m_writer->Line(m_matrix * centre, m_matrix * centre);
    return;
  }
  ImpEllipseArc(centre, majorRadius, minorRadius, rotation, startAngle, endAngle, m_writer,
                &m_planar, m_scale);
}

// The position must not be mapped here: the planar matrix travels as the placement, and mapping
// both would apply it twice. The wrapped sink is the target so that its own TextImp is used, for
// instance one that writes text as curves.
bool QyGiWorldGeometryImpWithEcs::text(const QyGePoint3d& position, const QyGeVector3d& normal,
                                       double rotation, LPCTSTR string, int32_t /*length*/,
                                       bool /*raw*/, const QyGiTextStyle& style,
                                       QyDb::TextHorzMode horz, QyDb::TextVertMode vert,
                                       double extra) {
  return TextUseStyleImp(position, normal, rotation, string, style, horz, vert, &m_planar,
                         m_wrapped, extra);
}

bool QyGiWorldGeometryImpWithEcs::text(const QyGePoint3d& position, const QyGeVector3d& normal,
                                       double rotation, double height, double widthFactor,
                                       double obliquingAngle, LPCTSTR string,
                                       QyDb::TextHorzMode horz, QyDb::TextVertMode vert) {
  // Without a wrapped sink the text goes to this object's own TextImp. There is no style to read,
  // so the mirroring and vertical flags are false and both font ids are invalid.
  QyGiWorldGeometryImp* target = m_wrapped != nullptr ? m_wrapped : this;
  return target->TextImp(position, normal, rotation, height, widthFactor, obliquingAngle, string,
                         false, false, false, horz, vert, kInvalidShxId, kInvalidShxId, &m_planar,
                         nullptr, false, false, 0, 0, 0.0);
}

bool QyGiWorldGeometryImpWithEcs::MText(const QyGePoint3d& position, const QyGeVector3d& normal,
                                        double rotation, LPCTSTR string, int32_t /*length*/,
                                        bool /*raw*/, const QyGiTextStyle& style,
                                        QyDb::TextHorzMode horz, QyDb::TextVertMode vert,
                                        const QyGeMatrix2d* placement) {
  // The text's own placement acts first and the planar matrix second; without a placement the
  // planar matrix stands alone.
  const QyGeMatrix2d combined = placement != nullptr ? m_planar * *placement : m_planar;
  return TextUseStyleImp(position, normal, rotation, string, style, horz, vert, &combined, this,
                         0.0);
}

bool QyGiWorldGeometryImpWithEcs::shape(const QyGePoint3d& position, const QyGeVector3d& /*normal*/,
                                        double rotation, double height, double widthFactor,
                                        double obliquingAngle, short shapeNumber,
                                        const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                        QyDb::TextVertMode vert) {
  // As with text, the position stays local and the planar matrix is applied as the outer one when
  // the strokes are placed.
  return ShapeImp(position, rotation, height, widthFactor, obliquingAngle, shapeNumber, style, horz,
                  vert, &m_planar);
}
