/*
 * Turns the primitives an entity draws into units of a GraphUnitOpt writer. Methods that write a
 * unit first run Prologue, which refreshes the traits' display parameters and hands them to the
 * writer, so a unit gets the state current at that moment. SetWordDraw must have linked the sink
 * to its world draw before that; without a writer or traits Prologue fails and the primitive is
 * given up. Richer forms reduce to simpler ones: point figures to lines and circles, ellipses to
 * chords, styled text to one TextImp call. Pictures, displays and owner records are released here
 * when their unit cannot be written.
 */
#include "cadapi/draw/QyGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/draw/KvGlyphStrokeWriter.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeVector2d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/KvFamily.h"

QYRX_DEFINE_MEMBERS(QyGiGeometry, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyGiWorldGeometry, QyGiGeometry, nullptr)
QYRX_DEFINE_MEMBERS(QyGiWorldGeometryImp, QyGiWorldGeometry, nullptr)

namespace {

constexpr double kTwoPi = KvBase::k2PI;

// Drops z without projecting along a normal, so whatever passes through here is written in plan
// coordinates, whatever its elevation.
QyGePoint2d Flat(const QyGePoint3d& p) { return QyGePoint2d(p.x, p.y); }

// A null or empty name, or a missing font manager, gives kInvalidShxId, so a style without a big
// font needs no special case in the callers.
int64_t FontId(LPCTSTR name) {
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  if (manager == nullptr || name == nullptr || *name == 0) return kInvalidShxId;
  return manager->GetIdForShxFileName(KvStringA(CStringA(name).GetString()));
}

// An angle brought into [0, 2 pi).
double Wrap(double angle) {
  // For example 5 pi becomes pi and -pi/2 becomes 3 pi/2. The test is strict, so exactly 2 pi
  // passes unchanged and a sweep from 0 to 2 pi does not collapse to 0 to 0.
  if (angle > kTwoPi) return std::fmod(angle, kTwoPi);
  if (angle < 0.0) return std::fmod(angle, kTwoPi) + kTwoPi;
  return angle;
}

// Copies the points in their order and gathers their bounding box for the fill unit. The box
// starts from points[0], so the list must not be empty: Solid passes four points and Wiepout at
// least three.
GraphUnitOpt::stuLoop LoopOf(const std::vector<QyGePoint2d>& points) {
  GraphUnitOpt::stuLoop loop;
  double minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (const QyGePoint2d& p : points) {
    loop.points.append(p);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  loop.minPoint = QyGePoint2d(minX, minY);
  loop.maxPoint = QyGePoint2d(maxX, maxY);
  return loop;
}

// The order is the figure number itself: LookOf casts 0 to 4 straight to this type, so entries
// must not be moved or inserted.
enum class PointFigure { kDot, kNothing, kPlus, kCross, kTick };

// The figure of a point display mode and whether a circle and a square go round it.
struct PointLook {
  PointFigure figure = PointFigure::kDot;
  bool circle = false;
  bool square = false;
};

// Splits the mode into a figure (remainder by 32) and frame bits (quotient). Mode 34 gives figure
// 2 and frame 1, a plus in a circle; mode 99 gives figure 3 and frame 3, a cross in both a circle
// and a square. Mode 5 or 128 falls back to the dot.
PointLook LookOf(int mode) {
  PointLook look;
  const int figure = mode % 32;
  const int frame = mode / 32;
  // Only 0-4 with the frame bits 32 and 64 are modes; anything else is a plain dot.
  if (mode < 0 || figure > 4 || frame > 3) return look;
  look.figure = static_cast<PointFigure>(figure);
  look.circle = (frame & 1) != 0;
  look.square = (frame & 2) != 0;
  return look;
}

// Whether the traits hold the layer whose points are always dots.
bool OnDefpointsLayer(QyGiWorldDraw* worldDraw) {
  // Traits of another class, a missing layer or a name that cannot be read all count as an
  // ordinary layer, so the point keeps its own mode.
  auto* traits = dynamic_cast<QyGiSubEntityTraitsImp*>(&worldDraw->subEntityTraits());
  if (traits == nullptr || traits->Layer() == nullptr) return false;
  const TCHAR* name = nullptr;
  if (traits->Layer()->getName(name) != Qycore::eOk || name == nullptr) return false;
  return CString(name) == CString(_T("Defpoints"));
}

}  // namespace

// --- The direction form of text ---

bool QyGiGeometry::text(const QyGePoint3d& position, const QyGeVector3d& normal,
                        const QyGeVector3d& direction, double height, double /*width*/,
                        double obliquingAngle, LPCTSTR string) {
  // From the direction back to X about -Z: the direction's own angle from X about +Z.
  const double rotation = direction.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis);
  // The given width is not passed on; the width factor is fixed at 1.0. A direction along +Y
  // arrives here as a rotation of pi/2.
  return text(position, normal, rotation, height, 1.0, obliquingAngle, string, QyDb::kTextLeft,
              QyDb::kTextBottom);
}

bool QyGiGeometry::DrawImageEx(const QyGePoint3d& centre, double rotation, double scale,
                               LPCTSTR fileName, const std::vector<QyGePoint2d>& clip,
                               bool showNameWhenMissing, double textHeight, bool outlineOnly) {
  // Guards the static_cast to the sink further down. Another kind of geometry draws nothing and
  // still reports success.
  if (!isKindOf(QyGiWorldGeometryImp::desc())) return true;
  const CString name(fileName != nullptr ? fileName : _T(""));
  std::unique_ptr<Gdiplus::Image> image;
  // The server family draws no pictures: a file stands as its name there.
  if constexpr (!kv::kServerFamily) {
    // A file that does not exist fails to load just as an unreadable one does.
    if (!name.IsEmpty() && name.Right(4).CompareNoCase(_T(".tif")) != 0) {
      // The name is widened because GDI+ takes wide paths. Names ending in .tif, in either case,
      // never get this far and are shown as text instead.
      image.reset(Gdiplus::Image::FromFile(CStringW(name).GetString()));
      // FromFile can hand back an object even when loading failed, so the status decides; dropping
      // the object leads to the file name fallback below.
      if (image != nullptr && image->GetLastStatus() != Gdiplus::Ok) image.reset();
      // A picture without width or height has no corners to span, so it ends here without showing
      // its name.
      if (image != nullptr && (image->GetWidth() == 0 || image->GetHeight() == 0)) return true;
    }
  }
  // Reached for an empty name, a skipped or failed load, and every call on the server family.
  // Showing the name is optional, and the call counts as done either way.
  if (image == nullptr) {
    if (showNameWhenMissing)
      text(centre, QyGeVector3d::kZAxis, rotation, textHeight, 1.0, 0.0,
           name.IsEmpty() ? _T("Empty FileName") : name.GetString(), QyDb::kTextCenter,
           QyDb::kTextVertMid);
    return true;
  }
  // u runs along the picture's width and v is u turned left by a right angle. A 200 by 100 picture
  // at scale 0.5, rotation 0 and centre (0,0) has halfU (50,0) and halfV (0,25), so its corners
  // run from (-50,-25) to (50,25).
  const QyGeVector2d u(std::cos(rotation), std::sin(rotation));
  const QyGeVector2d v(-u.y, u.x);
  const QyGeVector2d halfU = u * (image->GetWidth() * scale * 0.5);
  const QyGeVector2d halfV = v * (image->GetHeight() * scale * 0.5);
  const QyGePoint2d c = Flat(centre);
  const QyGePoint2d lowerLeft = c - halfU - halfV;
  const QyGePoint2d upperLeft = c - halfU + halfV;
  const QyGePoint2d upperRight = c + halfU + halfV;
  const QyGePoint2d lowerRight = c + halfU - halfV;
  // The picture was loaded only for its size here; the unique_ptr frees it on return.
  if (outlineOnly) {
    line(lowerLeft, upperLeft);
    line(upperLeft, upperRight);
    line(upperRight, lowerRight);
    line(lowerRight, lowerLeft);
    return true;
  }
  auto* sink = static_cast<QyGiWorldGeometryImp*>(this);
  sink->SelectLine(lowerLeft, upperRight);
  sink->SelectLine(upperLeft, lowerRight);
  // release() hands the picture over for good: DrawImage either passes it to the writer with a
  // free function or deletes it itself, so nothing here may touch it afterwards.
  sink->DrawImage(lowerLeft, upperLeft, upperRight, lowerRight, image.release(), clip);
  return true;
}

// --- The sink ---

QyGiWorldGeometryImp::QyGiWorldGeometryImp(GraphUnitOpt* writer) : m_writer(writer) {}

// Sets the draw and its traits together, so traits that are not null imply a draw that is not
// null; point relies on this when it passes m_draw on. A null draw unlinks the sink, and Prologue
// then fails.
void QyGiWorldGeometryImp::SetWordDraw(QyGiWorldDrawImp* draw) {
  m_draw = draw;
  m_traits = draw != nullptr ? draw->subEntityTraitsImp() : nullptr;
}

// Must run before each unit, not once per entity, because the entity may change its traits between
// two primitives. The writer is given the address of the traits' own parameters, so the traits
// must stay alive while it draws.
bool QyGiWorldGeometryImp::Prologue() {
  if (m_writer == nullptr || m_traits == nullptr) return false;
  m_traits->UpdateLineGraphProperty();
  m_writer->SetDisplayParam(&m_traits->GetDisplayParam());
  return true;
}

bool QyGiWorldGeometryImp::BlockReference(const QyGeMatrix3d& transform, uint64_t referenceHandle,
                                          uint64_t blockHandle, bool fromExternalReference,
                                          double minX, double minY, double minZ, double maxX,
                                          double maxY, double maxZ,
                                          const QyArray<QyGePoint3d>* clipPoints,
                                          bool clipInverted) {
  if (!Prologue()) return false;
  m_writer->BlockReference(transform, referenceHandle, blockHandle, fromExternalReference, minX,
                           minY, minZ, maxX, maxY, maxZ, clipPoints, clipInverted);
  return true;
}

bool QyGiWorldGeometryImp::point(const QyGePoint3d& position) {
  if (!Prologue()) return false;
  return DrawPointFigure(m_draw, m_writer, position);
}

// Builds the figure from lines and circles sent through the world draw's geometry rather than
// straight to the writer, so a sink put in front by SetGeometry sees them too. The writer serves
// only to look up the view's point size.
bool QyGiWorldGeometryImp::DrawPointFigure(QyGiWorldDraw* worldDraw, GraphUnitOpt* writer,
                                           const QyGePoint3d& position) {
  const QyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  int mode = traits.pointDisplayMode();
  double size = std::fabs(traits.pointSize());
  // Mode 0 is the plain dot, which ignores the size; setting 1.0 just keeps the view lookup below
  // from running.
  if (OnDefpointsLayer(worldDraw)) {
    size = 1.0;
    mode = 0;
  }
  // The sign of the size was dropped above, so only a size of practically zero asks for the view's
  // own point size, or 1.0 when there is no view.
  if (size <= KvBase::kDblEpsilon) {
    const KvViewData* view = writer != nullptr ? writer->GetViewData() : nullptr;
    size = view != nullptr ? 27.0 * view->getPointSize() : 1.0;
  }
  const PointLook look = LookOf(mode);
  // The offset that puts a diagonal end at distance size from the centre. With size 10, c is about
  // 7.07: the cross's arms are 10 long like the plus's, while the circle's radius and the square's
  // half side are 7.07.
  const double c = std::sin(KvBase::kPI / 4) * size;
  const QyGePoint3d& p = position;
  QyGiWorldGeometry& geometry = worldDraw->geometry();
  const auto at = [&p](double dx, double dy) { return QyGePoint3d(p.x + dx, p.y + dy, p.z); };

  switch (look.figure) {
    case PointFigure::kDot:
      // A dot is a line of zero length, the same form circle and Arc use for a zero radius.
      geometry.line(p, p);
      break;
    case PointFigure::kNothing:
      break;
    case PointFigure::kPlus:
      geometry.line(at(size, 0), at(-size, 0));
      geometry.line(at(0, size), at(0, -size));
      break;
    case PointFigure::kCross:
      // The plus turned by a quarter of a right angle.
      geometry.line(at(c, c), at(-c, -c));
      geometry.line(at(-c, c), at(c, -c));
      break;
    case PointFigure::kTick:
      geometry.line(at(0, c), p);
      break;
  }
  if (look.square) {
    geometry.line(at(-c, -c), at(-c, c));
    geometry.line(at(-c, c), at(c, c));
    geometry.line(at(c, c), at(c, -c));
    geometry.line(at(c, -c), at(-c, -c));
  }
  // With radius c the circle touches the sides of the square when both are asked for, and the arms
  // of a plus or cross reach beyond it.
  if (look.circle) geometry.circle(p, c, QyGeVector3d::kZAxis);
  return true;
}

bool QyGiWorldGeometryImp::line(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  if (!Prologue()) return false;
  m_writer->Line(p1, p2);
  return true;
}

bool QyGiWorldGeometryImp::line(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  if (!Prologue()) return false;
  m_writer->Line(p1, p2);
  return true;
}

bool QyGiWorldGeometryImp::lines(const std::vector<QyGePoint2d>& points,
                                 const std::vector<double>* dashes) {
  // Too few points count as drawn, not as a failure. This also covers polyline, which sends an
  // empty list when its points are null.
  if (points.size() < 2) return true;
  if (!Prologue()) return false;
  if (dashes == nullptr) {
    m_writer->Lines(points, true, false);
    return true;
  }
  // Works on a copy so that the dashes of this one call do not stay in the traits and affect later
  // primitives.
  Kv::stuDisplayParam copy = m_traits->GetDisplayParam();
  copy.dashes = *dashes;
  copy.complexDashes.clear();
  // Gaps are the negative entries, and the longest one becomes the line type space: dashes 5, -2,
  // 0, -3 give 3. A pattern without a gap gives 0.
  double mostNegative = 0.0;
  for (double d : *dashes) mostNegative = std::min(mostNegative, d);
  copy.lineTypeSpace = std::fabs(mostNegative);
  m_writer->SetDisplayParam(&copy);
  m_writer->Lines(points, true, false);
  // Puts the traits' own parameters back before the local copy goes out of scope, so the writer is
  // not left pointing at it.
  m_writer->SetDisplayParam(&m_traits->GetDisplayParam());
  return true;
}

bool QyGiWorldGeometryImp::polyline(uint32_t count, const QyGePoint3d* points,
                                    const QyGeVector3d* /*normal*/, int64_t /*marker*/) {
  // Only x and y are kept. The normal and the marker play no part, and the result is written as a
  // solid run without dashes of its own.
  std::vector<QyGePoint2d> flat;
  if (points != nullptr) {
    flat.reserve(count);
    for (uint32_t i = 0; i < count; ++i) flat.push_back(Flat(points[i]));
  }
  return lines(flat, nullptr);
}

bool QyGiWorldGeometryImp::circle(const QyGePoint3d& centre, double radius,
                                  const QyGeVector3d& /*normal*/) {
  if (!Prologue()) return false;
  // A circle without a radius would show nothing as a curve, so it is written as a zero-length
  // line at its centre.
  if (std::fabs(radius) <= KvBase::kDblEpsilon)
    m_writer->Line(centre, centre);
  else
    m_writer->circle(centre, radius);
  return true;
}

bool QyGiWorldGeometryImp::Arc(const QyGePoint2d& centre, double radius, double startAngle,
                               double endAngle) {
  if (!Prologue()) return false;
  if (std::fabs(radius) <= KvBase::kDblEpsilon)
    m_writer->Line(centre, centre);
  else
    m_writer->Arc(centre, radius, startAngle, endAngle);
  return true;
}

void QyGiWorldGeometryImp::Ellipse(const QyGePoint3d& centre, double majorRadius,
                                   double minorRadius, double rotation, double startAngle,
                                   double endAngle) {
  if (!Prologue()) return;
  // Only an ellipse with both radii zero shrinks to a dot; one with a single zero radius goes on
  // to the chord path.
  if (majorRadius == 0.0 && minorRadius == 0.0) {
    m_writer->Line(centre, centre);
    return;
  }
  const double end = Wrap(endAngle);
  const double start = Wrap(startAngle);
  // Two ways to be full: 0 to 2 pi as given, or two ends that meet after wrapping. A sweep from 1
  // to 1 + 2 pi wraps to 1 and 1, which the second test catches; both are then drawn as 0 to 2 pi.
  const bool full = (std::fabs(start) <= KvBase::kDblEpsilon && std::fabs(end - kTwoPi) <= 1e-4) ||
                    std::fabs(start - end) <= 1e-5;
  // This kernel has no ellipse unit: a full ellipse is written as its chords too.
  if (full)
    ImpEllipseArc(centre, majorRadius, minorRadius, rotation, 0.0, kTwoPi, m_writer, nullptr, 1.0);
  else
    ImpEllipseArc(centre, majorRadius, minorRadius, rotation, start, end, m_writer, nullptr, 1.0);
}

// Writes the arc as a run of chords. It does not call Prologue, so the caller must have set the
// writer's display parameters first, as Ellipse does.
bool QyGiWorldGeometryImp::ImpEllipseArc(const QyGePoint3d& centre, double a, double b,
                                         double rotation, double startAngle, double endAngle,
                                         GraphUnitOpt* writer, const QyGeMatrix2d* matrix,
                                         double scale) {
  QyGeVector2d major = QyGeVector2d::kXAxis;
  major.rotateBy(rotation);
  QyGeVector2d minor = QyGeVector2d::kXAxis;
  minor.rotateBy(rotation + kTwoPi / 4.0);
  double p1 = 0.0;
  double p2 = 0.0;
  // The arc is built on p1 and p2, derived from each angle together with both radii, because on an
  // ellipse with unequal radii the geometric angle and the curve parameter differ.
  KvT::ComputerEllipseArcAng(startAngle, &p1, a, b, 0);
  KvT::ComputerEllipseArcAng(endAngle, &p2, a, b, 0);
  KvT::NormalizerAng(&p1, &p2);
  // Ends that coincide stand for the whole ellipse, so a full sweep that was folded onto one value
  // is not lost as an empty arc.
  if (std::fabs(p1 - p2) <= KvBase::kDblEpsilon) {
    p1 = 0.0;
    p2 = kTwoPi;
  }
  const QyOdEllipArc2d arc(Flat(centre), major, minor, a, b, p1, p2);
  QyArray<QyGePoint2d> points;
  QyGePoint2d lo, hi;
  // The chords are made before the matrix is applied, so the radius that guides them is scaled in
  // advance to the final size. Radii 10 and 4 with a scale of 3 give 30; without a matrix the
  // scale is ignored and they give 10.
  const double radius = std::max(a, b) * (matrix != nullptr ? scale : 1.0);
  writer->ToolDisperseEllipArc(arc, points, lo, hi, radius);
  std::vector<QyGePoint2d> out;
  out.reserve(static_cast<size_t>(points.length()));
  for (int32_t i = 0; i < points.length(); ++i) {
    QyGePoint2d p = points[i];
    if (matrix != nullptr) p.transformBy(*matrix);
    out.push_back(p);
  }
  writer->Lines(out, false, true);
  return true;
}

// Width plus height of the document's range in device terms. This sum is never less than the
// diagonal (300 and 400 give 700 against 500), so a line of this length from a point inside the
// range reaches its edge in any direction. Without a view it is 0.
double QyGiWorldGeometryImp::DocumentReach() const {
  KvViewData* view = m_writer != nullptr ? m_writer->GetViewData() : nullptr;
  if (view == nullptr) return 0.0;
  const QyGePoint2d lo = view->LToD(QyGePoint2d(KvViewData::c_uiLxy1, KvViewData::c_uiLxy1));
  const QyGePoint2d hi = view->LToD(QyGePoint2d(KvViewData::c_uiLxy2, KvViewData::c_uiLxy2));
  return std::fabs(hi.y - lo.y) + std::fabs(hi.x - lo.x);
}

bool QyGiWorldGeometryImp::ray(const QyGePoint3d& base, const QyGeVector3d& direction) {
  // A zero direction has no unit vector, so it is refused before normal() is called.
  if (direction.length() <= KvBase::kDblEpsilon) return false;
  const QyGeVector3d unit = direction.normal();
  const double reach = DocumentReach();
  if (!Prologue()) return false;
  m_writer->Line(base, base + unit * reach);
  return true;
}

// p2 gives only the direction: the line is centred on p1 and runs the full reach both ways, so its
// length is twice the reach. Equal points give no direction and are refused.
bool QyGiWorldGeometryImp::xline(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  if (p1.isEqualTo(p2)) return false;
  const QyGeVector3d unit = (p2 - p1).normal();
  const double reach = DocumentReach();
  if (!Prologue()) return false;
  m_writer->Line(p1 - unit * reach, p1 + unit * reach);
  return true;
}

bool QyGiWorldGeometryImp::pline(const QyDbPolyline& polyline, uint32_t /*fromIndex*/,
                                 uint32_t /*numSegs*/, bool continuous) {
  if (!Prologue()) return false;
  // The shared curve service writes the units itself, so its result is returned as this method's
  // own. Prologue has to run first to give the writer the current display parameters.
  return KvServices::CurveDraw().DrawWidePolyline(polyline, m_writer, continuous, nullptr, true,
                                                  1.0);
}

bool QyGiWorldGeometryImp::Spline(const QyDbSplineImp* spline) {
  // The null test comes first, so a missing spline leaves the writer's parameters untouched.
  if (spline == nullptr || !Prologue()) return false;
  return KvServices::CurveDraw().DrawSpline(*spline, m_writer, nullptr);
}

// Scales by what one view unit measures in the document, so the conversion is taken as linear. If
// 1.0 converts to 0.5, a length of 40 becomes 20; without a view the length comes back unchanged.
double QyGiWorldGeometryImp::ViewLongToDocLong(double length) {
  KvViewData* view = m_writer != nullptr ? m_writer->GetViewData() : nullptr;
  if (view == nullptr) return length;
  return length * view->VlongToDlong(1.0);
}

// --- Texts ---

bool QyGiWorldGeometryImp::text(const QyGePoint3d& position, const QyGeVector3d& normal,
                                double rotation, LPCTSTR string, int32_t /*length*/, bool /*raw*/,
                                const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                QyDb::TextVertMode vert, double extra) {
  return TextUseStyleImp(position, normal, rotation, string, style, horz, vert, nullptr, this,
                         extra);
}

bool QyGiWorldGeometryImp::text(const QyGePoint3d& position, const QyGeVector3d& normal,
                                double rotation, double height, double widthFactor,
                                double obliquingAngle, LPCTSTR string, QyDb::TextHorzMode horz,
                                QyDb::TextVertMode vert) {
  // Text without a style: neither font id nor face is given, and the upside down, backward and
  // vertical flags are all off.
  return TextImp(position, normal, rotation, height, widthFactor, obliquingAngle, string, false,
                 false, false, horz, vert, kInvalidShxId, kInvalidShxId, nullptr, nullptr, false,
                 false, 0, 0, 0.0);
}

bool QyGiWorldGeometryImp::MText(const QyGePoint3d& position, const QyGeVector3d& normal,
                                 double rotation, LPCTSTR string, int32_t /*length*/, bool /*raw*/,
                                 const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                 QyDb::TextVertMode vert, const QyGeMatrix2d* placement) {
  // Differs from the styled text form in passing a placement matrix on to the writer and fixing
  // the extra value at 0.
  return TextUseStyleImp(position, normal, rotation, string, style, horz, vert, placement, this,
                         0.0);
}

bool QyGiWorldGeometryImp::TextUseStyleImp(const QyGePoint3d& position, const QyGeVector3d& normal,
                                           double rotation, LPCTSTR string,
                                           const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                           QyDb::TextVertMode vert, const QyGeMatrix2d* placement,
                                           QyGiWorldGeometryImp* target, double extra) {
  // Reads the style once and hands plain values to the target's TextImp. The target may be another
  // sink, and then its writer and traits are the ones used; a null target means this one.
  const int64_t fontId = FontId(style.fileName());
  const int64_t bigFontId = FontId(style.bigFontFileName());
  LPCTSTR face = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(face, bold, italic, charset, pitch);
  if (target == nullptr) target = this;
  return target->TextImp(position, normal, rotation, style.textSize(), style.xScale(),
                         style.obliquingAngle(), string, style.isUpsideDown(), style.isBackward(),
                         style.isVertical(), horz, vert, fontId, bigFontId, placement, face, bold,
                         italic, charset, pitch, extra);
}

bool QyGiWorldGeometryImp::TextImp(const QyGePoint3d& position, const QyGeVector3d& /*normal*/,
                                   double rotation, double height, double widthFactor,
                                   double obliquingAngle, LPCTSTR string, bool upsideDown,
                                   bool backward, bool vertical, QyDb::TextHorzMode horz,
                                   QyDb::TextVertMode vert, int64_t fontId, int64_t bigFontId,
                                   const QyGeMatrix2d* placement, LPCTSTR trueTypeFace,
                                   bool /*bold*/, bool /*italic*/, int /*charset*/,
                                   int /*pitchAndFamily*/, double /*extra*/) {
  // Without a font manager (the kernel not started) no text can be laid out.
  if (KernelData::Instance().m_shxFilesManager == nullptr || !Prologue()) return false;
  // A TrueType face wins over the shape fonts: both ids are replaced by kInvalidShxId even if the
  // style also names font files.
  const bool trueType = trueTypeFace != nullptr && *trueTypeFace != 0;
  const KvStringA narrow(CStringA(string != nullptr ? string : _T("")).GetString());
  // The casts carry the alignment modes over by number, so the database enums and the writer's
  // enums must keep equal values. A null string arrives as an empty one.
  m_writer->ShxText(Flat(position), narrow, static_cast<GraphUnitOpt::TextHorzMode>(horz),
                    static_cast<GraphUnitOpt::TextVertMode>(vert),
                    trueType ? kInvalidShxId : fontId, trueType ? kInvalidShxId : bigFontId, height,
                    rotation, widthFactor, obliquingAngle, upsideDown, backward, vertical,
                    placement);
  return true;
}

// --- Shapes ---

bool QyGiWorldGeometryImp::shape(const QyGePoint3d& position, const QyGeVector3d& /*normal*/,
                                 double rotation, double height, double widthFactor,
                                 double obliquingAngle, short shapeNumber,
                                 const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                 QyDb::TextVertMode vert) {
  return ShapeImp(position, rotation, height, widthFactor, obliquingAngle, shapeNumber, style, horz,
                  vert, nullptr);
}

bool QyGiWorldGeometryImp::ShapeImp(const QyGePoint3d& position, double rotation, double height,
                                    double widthFactor, double obliquingAngle, short shapeNumber,
                                    const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                                    QyDb::TextVertMode vert, const QyGeMatrix2d* outer) {
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  // Numbers of zero or below must be refused here, because the cast to unsigned short further down
  // would turn -1 into 65535 and look up an unrelated glyph.
  if (fonts == nullptr || shapeNumber <= 0 || !Prologue()) return false;
  const int64_t fontId = FontId(style.fileName());
  const int64_t bigFontId = FontId(style.bigFontFileName());
  double width = 0.0, glyphHeight = 0.0, extent = 0.0;
  KvShxFilesManage::CharType type = KvShxFilesManage::kSingleByteChar;
  const stuShxPline* plines = nullptr;
  // A glyph height of zero is refused together with a failed lookup, since it is the divisor of
  // the scale below.
  if (!fonts->GetData(fontId, bigFontId, static_cast<unsigned short>(shapeNumber), width,
                      glyphHeight, type, plines, extent, false) ||
      glyphHeight == 0.0)
    return false;
  // Scales the glyph to the wanted height: height 5 over a glyph height of 10 gives 0.5. With a
  // width factor of 2, x is then scaled by 1.0 and y by 0.5, and a glyph 8 wide is aligned as 8
  // wide.
  const double s = height / glyphHeight;
  QyGePoint2d start;
  QyGeMatrix2d place;
  GraphUnitOpt::ComputeText(QyGePoint2d(position.x, position.y), width * s * widthFactor,
                            static_cast<GraphUnitOpt::TextHorzMode>(horz),
                            static_cast<GraphUnitOpt::TextVertMode>(vert), height, rotation,
                            obliquingAngle, false, false, false, outer, start, place);
  KvGlyphStrokeWriter strokes(m_writer, &m_traits->GetDisplayParam());
  // The frame scales the glyph and moves it to the start point that ComputeText worked out; the
  // placement from the same call is then composed with it. Using one without the other would lose
  // the alignment or the rotation.
  strokes.Strokes(plines, KvText::AffineOf(place).After(
                              KvText::Frame(start.x, start.y, s * widthFactor, 0.0, 0.0, s)));
  return true;
}

// --- Fills ---

bool QyGiWorldGeometryImp::Solid(const QyGePoint2d& p1, const QyGePoint2d& p2,
                                 const QyGePoint2d& p3, const QyGePoint2d& p4) {
  if (!Prologue()) return false;
  // The corners form the loop in the order given, so they must go round the outline; swapping two
  // neighbours would make its sides cross.
  const std::vector<GraphUnitOpt::stuLoop> loops{LoopOf({p1, p2, p3, p4})};
  m_writer->SolidFill(loops, loops[0].minPoint.x, loops[0].minPoint.y, loops[0].maxPoint.x,
                      loops[0].maxPoint.y, false);
  return true;
}

bool QyGiWorldGeometryImp::ViewProt(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                                    const std::vector<QyGePoint3d>& clip, void* display,
                                    double scale) {
  // When the unit cannot be written the display is released here, so after a false return the
  // caller must neither use it nor release it again.
  if (!Prologue()) {
    if (display != nullptr) KvDisplay::Release(display);
    return false;
  }
  m_writer->ViewPort(lowerLeft, upperRight, clip, display, scale);
  return true;
}

namespace {

// How the kernel's picture unit lets its picture go.
bool FreePicture(void* picture) {
  // The cast back to the image type is needed because deleting through a void pointer would not
  // run the destructor. DrawImage must therefore register this function only for GDI+ images.
  delete static_cast<Gdiplus::Image*>(picture);
  return true;
}

}  // namespace

// Takes ownership of the picture whatever the outcome: it is deleted here if Prologue fails, or
// else passed on with FreePicture. It must come from new and must not be shared with the caller.
bool QyGiWorldGeometryImp::DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1,
                                     const QyGePoint2d& p2, const QyGePoint2d& p3,
                                     Gdiplus::Image* image, const std::vector<QyGePoint2d>& clip) {
  if (image == nullptr) return false;
  if (!Prologue()) {
    delete image;
    return false;
  }
  m_writer->Image(p0, p1, p2, p3, image, clip, &FreePicture);
  return true;
}

bool QyGiWorldGeometryImp::OleDraw(const QyGePoint2d& p0, const QyGePoint2d& p1,
                                   const QyGePoint2d& p2, const QyGePoint2d& p3,
                                   COleDocument* document, COleClientItem* item) {
  // Unlike a picture or an owner record, the document and item are not released on failure; they
  // stay with the caller.
  if (!Prologue()) return false;
  m_writer->Ole(p0, p1, p2, p3, document, item);
  return true;
}

bool QyGiWorldGeometryImp::OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight,
                                     void* record, KvOwnerDrawProc draw, KvOwnerFreeProc free,
                                     bool cdcDraw, bool drawFlag) {
  if (!Prologue()) {
    // Same rule as for pictures, but only when a free function is given; a record without one
    // remains the caller's to release.
    if (record != nullptr && free != nullptr) free(record);
    return false;
  }
  m_writer->OwnerDraw(lowerLeft, upperRight, record, draw, free, cdcDraw, drawFlag);
  return true;
}

bool QyGiWorldGeometryImp::SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  if (!Prologue()) return false;
  m_writer->SelectLine(p1, p2);
  return true;
}

bool QyGiWorldGeometryImp::PermanentGrid(const QyGePoint3d& point, unsigned long color, int size) {
  if (!Prologue()) return false;
  // The writer takes size before colour, the reverse of this method's order. Both are integers, so
  // a swap would compile without complaint.
  m_writer->PermanentGrid(point, size, color);
  return true;
}

bool QyGiWorldGeometryImp::Wiepout(const std::vector<QyGePoint3d>& points, bool flag) {
  // Fewer than three points enclose no area, so there is nothing to mask and the call counts as
  // done.
  if (points.size() < 3) return true;
  if (!Prologue()) return false;
  std::vector<QyGePoint2d> flat;
  flat.reserve(points.size());
  for (const QyGePoint3d& p : points) flat.push_back(Flat(p));
  // The loop is built before the frame repeats the first point at the end of flat, so the mask
  // holds each given point once.
  const std::vector<GraphUnitOpt::stuLoop> loops{LoopOf(flat)};
  // The mask covers what lies behind it in the view's background colour; the frame keeps the
  // entity's own colour.
  const QyCmColor own = m_traits->trueColor();
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  QyCmColor background;
  background.setRGB(red, green, blue);
  m_traits->setTrueColor(background);
  // Run again so that the writer receives the background colour; the call at the top gave it the
  // entity's own.
  Prologue();
  m_writer->SolidFill(loops, loops[0].minPoint.x, loops[0].minPoint.y, loops[0].maxPoint.x,
                      loops[0].maxPoint.y, true);
  // Put back even when no frame follows, because the traits are shared with whatever the entity
  // draws next.
  m_traits->setTrueColor(own);
  // A third run gives the writer the entity's own colour for the frame. The outline must come
  // after the mask, which would otherwise cover it.
  if (flag && Prologue()) {
    // The frame: the closed outline over the mask.
    flat.push_back(flat.front());
    m_writer->Lines(flat, true, false);
  }
  return true;
}
