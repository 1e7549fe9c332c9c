/*
 * Implements the hatch entity: its boundary loops, pattern and gradient values, extents,
 * transformation and stored form. The entity checks read or write access and keeps its data in a
 * QyDbHatchImp that it owns, which in turn owns the loop records and, through them, the edge
 * curves. Edges are untyped pointers beside a parallel array of type numbers, so each helper that
 * touches a curve first switches on its type. Filing and reading mirror each other field by field,
 * and edges that could not be read back are left out when filing.
 */
#include "cadapi/hatch/QyDbHatch.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include <string>
#include <vector>

#include "base/core/KvDebug.h"
#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/hatch/CHpCreate.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeTol.h"
#include "platform/win/Debug.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

// Handed to the class definition macro below as the function that makes a new hatch.
QyRxObject* NewHatch() { return new QyDbHatch(); }

// 2: no loop at the index, or a loop of the other kind.
constexpr ErrorStatus kNoSuchLoop = Qycore::eOutOfMemory;
// The most edges, vertices, dashes or definition lines one filed item list may claim.
constexpr int kMaxFiledCount = 1 << 24;

template <class Box>
void Corners(const Box& box, QyGePoint2d& lo, QyGePoint2d& hi) {
  // A template, so that it accepts whatever block type orthoBoundBlock returns, as long as that
  // has getMinMaxPoints.
  box.getMinMaxPoints(lo, hi);
}

// The box of an edge of a known type; false for any other type.
bool EdgeBox(const void* edge, int type, QyGePoint2d& lo, QyGePoint2d& hi) {
  // The type number is the only record of what the pointer refers to. A number that does not
  // belong to the curve makes the cast below undefined behaviour, so edges and edgeTypes must stay
  // in step.
  switch (type) {
    case KvHatchEdge::kLine:
      Corners(static_cast<const KvHatchEdge::LineSeg*>(edge)->orthoBoundBlock(), lo, hi);
      return true;
    case KvHatchEdge::kCircArc:
      Corners(static_cast<const KvHatchEdge::CircArc*>(edge)->orthoBoundBlock(), lo, hi);
      return true;
    case KvHatchEdge::kEllipArc:
      Corners(static_cast<const KvHatchEdge::EllipArc*>(edge)->orthoBoundBlock(), lo, hi);
      return true;
    case KvHatchEdge::kNurbs:
      Corners(static_cast<const KvHatchEdge::NurbCurve*>(edge)->orthoBoundBlock(), lo, hi);
      return true;
    default:
      return false;
  }
}

void TransformEdge(void* edge, int type, const QyGeMatrix2d& m) {
  // The curve is changed in place, so the pointer stored in the loop stays the same. A type
  // without a case here is passed over.
  switch (type) {
    case KvHatchEdge::kLine:
      static_cast<KvHatchEdge::LineSeg*>(edge)->transformBy(m);
      break;
    case KvHatchEdge::kCircArc:
      static_cast<KvHatchEdge::CircArc*>(edge)->transformBy(m);
      break;
    case KvHatchEdge::kEllipArc:
      static_cast<KvHatchEdge::EllipArc*>(edge)->transformBy(m);
      break;
    case KvHatchEdge::kNurbs:
      static_cast<KvHatchEdge::NurbCurve*>(edge)->transformBy(m);
      break;
    default:
      break;
  }
}

// The polyline-loop copy of the vertices and bulges: bulge i is the given one while there is
// one, 0 beyond the end of the given array; extra bulges are dropped.
QyDbHatchLoopRecord* NewPolylineLoop(int32_t loopType, const QyArray<QyGePoint2d>& vertices,
                                     const QyArray<double>& bulges) {
  auto* loop = new QyDbHatchLoopRecord();
  loop->kind = KvHatchLoop::kPolylineKind;
  // The polyline flag is set whatever the caller passed, so kind and type agree in loops made
  // here; NewEdgeLoop clears the same flag.
  loop->type = loopType | KvHatchLoop::kPolyline;
  for (int i = 0; i < vertices.length(); ++i) {
    loop->vertices.append(vertices[i]);
    loop->bulges.append(i < bulges.length() ? bulges[i] : 0.0);
  }
  return loop;
}

QyDbHatchLoopRecord* NewEdgeLoop(int32_t loopType, const QyArray<void*>& edges,
                                 const QyArray<int>& edgeTypes) {
  auto* loop = new QyDbHatchLoopRecord();
  loop->kind = KvHatchLoop::kEdgeKind;
  loop->type = loopType & ~KvHatchLoop::kPolyline;
  // The pointers are copied, not the curves: from here on the record owns them, and its destructor
  // deletes them. The caller must not delete them or give them to a second loop.
  loop->edges = edges;
  loop->edgeTypes = edgeTypes;
  return loop;
}

// The bulge of the circular arc from start through middle to end: the sagitta over half the
// chord, negative for a clockwise arc; 0 and false when two points coincide or lie on a line.
bool ArcBulge(const QyGePoint2d& s, const QyGePoint2d& m, const QyGePoint2d& e, double& bulge) {
  bulge = 0.0;
  const double ax = m.x - s.x, ay = m.y - s.y, bx = e.x - s.x, by = e.y - s.y;
  // Positive when the end lies to the left of start -> middle, which is a counter-clockwise arc.
  // From (0, 0) through (1, 1) to (2, 0) the cross is 1 * 0 - 1 * 2 = -2, the centre comes out at
  // (1, 0) with radius 1, and the bulge is -1: a clockwise half circle.
  const double cross = ax * by - ay * bx;
  // Without this test d could be 0 and the centre infinite. The points (0, 0), (1, 0), (2, 0) give
  // cross 0 and stop here, with the bulge left at 0, a straight segment.
  if (s.isEqualTo(m) || m.isEqualTo(e) || s.isEqualTo(e) || std::fabs(cross) <= 1e-12) return false;
  // The centre from the two perpendicular bisectors.
  const double d = 2.0 * cross;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const double cx = s.x + (by * a2 - ay * b2) / d;
  const double cy = s.y + (ax * b2 - bx * a2) / d;
  const double radius = std::hypot(s.x - cx, s.y - cy);
  const double half = std::hypot(bx, by) / 2.0;
  const double mx = (s.x + e.x) / 2.0, my = (s.y + e.y) / 2.0;
  const double toCentre = std::hypot(cx - mx, cy - my);
  // The middle point and the centre on the same side of the chord: the arc is the long one.
  const double sideMiddle = bx * (m.y - s.y) - by * (m.x - s.x);
  const double sideCentre = bx * (cy - s.y) - by * (cx - s.x);
  // With radius 1, a chord from (-0.8, 0) to (0.8, 0) and the centre at (0, 0.6), a middle point
  // at (0, 1.6) is on the centre's side: sagitta 1 + 0.6 = 1.6 and bulge size 1.6 / 0.8 = 2. A
  // middle point at (0, -0.4) gives 1 - 0.6 = 0.4 and 0.5. For a half circle the centre lies on
  // the chord, the product is 0 and both formulas agree.
  const bool major = sideMiddle * sideCentre > 0.0;
  const double sagitta = major ? radius + toCentre : radius - toCentre;
  bulge = sagitta / half;
  // Counter-clockwise when the middle point lies to the left of start -> end.
  if (cross < 0.0) bulge = -bulge;
  return true;
}

// Filed curve values a curve can be built from: finite, and angles within a million radians
// (the curve library walks a parameter by whole periods, so an unbounded angle would keep it
// busy for ever).
constexpr double kMaxFiledAngle = 1e6;
bool Finite(std::initializer_list<double> values) {
  // One NaN or infinity among the values is enough for false.
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
bool AnglesFit(double start, double end) {
  // The limit itself still passes, in both directions: 1e6 and -1e6 fit.
  return Finite({start, end}) && std::fabs(start) <= kMaxFiledAngle &&
         std::fabs(end) <= kMaxFiledAngle;
}

bool MoreToRead(QyDbDwgFiler* filer) {
  // Asked before each element of a counted list, so that a count larger than the data ends the
  // reading at the end of the stream instead of filling the list with default values.
  return filer->filerStatus() == Qycore::eOk && !filer->isEnd();
}

// A count read from the filer that still fits what it holds.
bool ReadCount(QyDbDwgFiler* filer, int& count) {
  // Set first, so that a read that delivers nothing leaves 0 and not the count of an earlier list.
  count = 0;
  filer->readInt(&count);
  // The status comes first: the count means nothing after a failed read. A count above
  // kMaxFiledCount, or one the filer cannot hold, is refused before anything is appended for it.
  return filer->filerStatus() == Qycore::eOk && KvFiled::CountFits(filer, count, kMaxFiledCount);
}

// One edge of the type, or false (nothing made) when the stream cannot give it.
bool ReadEdge(QyDbDwgFiler* filer, int type, void*& edge) {
  // Null until a curve is made, so the caller can pass it to KvHatchEdge::Delete after any
  // failure.
  edge = nullptr;
  switch (type) {
    case KvHatchEdge::kLine: {
      QyGePoint2d start, end;
      filer->readPoint2d(&start);
      filer->readPoint2d(&end);
      // The line is made before the filer's status is known, so a failing stream can return false
      // with this edge set; ReadLoop deletes it then.
      edge = new KvHatchEdge::LineSeg(start, end);
      break;
    }
    case KvHatchEdge::kCircArc: {
      QyGePoint2d centre;
      double radius = 0, startAngle = 0, endAngle = 0;
      int clockwise = 0;
      filer->readPoint2d(&centre);
      filer->readDouble(&radius);
      filer->readDouble(&startAngle);
      filer->readDouble(&endAngle);
      filer->readInt(&clockwise);
      // Tested before construction, with the same conditions as EdgeReadsBack. The two must change
      // together, or the writer would file arcs that the reader refuses.
      if (!Finite({centre.x, centre.y, radius}) || !AnglesFit(startAngle, endAngle)) return false;
      try {
        // No reference direction is filed for the arc, so the x axis is supplied here; only the
        // value 1 counts as clockwise.
        edge = new KvHatchEdge::CircArc(centre, radius, startAngle, endAngle, QyGeVector2d(1, 0),
                                        clockwise == 1);
      } catch (const std::exception&) {
        return false;
      }
      break;
    }
    case KvHatchEdge::kEllipArc: {
      QyGePoint2d centre;
      QyGeVector2d major, minor;
      double majorRadius = 0, minorRadius = 0, startAngle = 0, endAngle = 0;
      filer->readPoint2d(&centre);
      filer->readVector2d(&major);
      filer->readVector2d(&minor);
      filer->readDouble(&majorRadius);
      filer->readDouble(&minorRadius);
      filer->readDouble(&startAngle);
      filer->readDouble(&endAngle);
      if (!Finite(
              {centre.x, centre.y, major.x, major.y, minor.x, minor.y, majorRadius, minorRadius}) ||
          !AnglesFit(startAngle, endAngle))
        return false;
      // The curve's constructor may throw for values that are finite but make no ellipse; the
      // exception becomes a failed read and edge stays null.
      try {
        edge = new KvHatchEdge::EllipArc(centre, major, minor, majorRadius, minorRadius, startAngle,
                                         endAngle);
      } catch (const std::exception&) {
        return false;
      }
      break;
    }
    case KvHatchEdge::kNurbs: {
      // Held by the unique_ptr until the record is read whole, so that a failed read frees the
      // half-filled curve.
      auto curve = std::make_unique<KvHatchEdge::NurbCurve>();
      if (!KvSplineRecord::Read(filer, *curve)) return false;
      edge = curve.release();
      break;
    }
    default:
      // Nothing is filed for an edge of another type: it is kept without a curve.
      break;
  }
  // The single reads above are not checked one by one; a failure in any of them shows up in the
  // status here.
  return filer->filerStatus() == Qycore::eOk;
}

void WriteEdge(QyDbDwgFiler* filer, const void* edge, int type) {
  // The order and the number of values per type must match ReadEdge exactly: nothing in the stream
  // marks where an edge ends, so one value more or less shifts all that follows.
  switch (type) {
    case KvHatchEdge::kLine: {
      const auto* line = static_cast<const KvHatchEdge::LineSeg*>(edge);
      filer->writePoint2d(line->startPoint());
      filer->writePoint2d(line->endPoint());
      break;
    }
    case KvHatchEdge::kCircArc: {
      const auto* arc = static_cast<const KvHatchEdge::CircArc*>(edge);
      filer->writePoint2d(arc->center());
      filer->writeDouble(arc->radius());
      filer->writeDouble(arc->startAng());
      filer->writeDouble(arc->endAng());
      filer->writeInt(arc->isClockWise() ? 1 : 0);
      break;
    }
    case KvHatchEdge::kEllipArc: {
      const auto* arc = static_cast<const KvHatchEdge::EllipArc*>(edge);
      filer->writePoint2d(arc->center());
      filer->writeVector2d(arc->majorAxis());
      filer->writeVector2d(arc->minorAxis());
      filer->writeDouble(arc->majorRadius());
      filer->writeDouble(arc->minorRadius());
      filer->writeDouble(arc->startAng());
      filer->writeDouble(arc->endAng());
      break;
    }
    case KvHatchEdge::kNurbs:
      KvSplineRecord::Write(filer, *static_cast<const KvHatchEdge::NurbCurve*>(edge));
      break;
    default:
      break;
  }
}

// Whether ReadEdge takes back what WriteEdge files of the edge. An edge of a known type without
// a curve files nothing, which its reader would take for the next edge's data.
bool EdgeReadsBack(const void* edge, int type) {
  // Null is tested before the curve is used in each case, since a loop may hold a type without a
  // curve.
  switch (type) {
    case KvHatchEdge::kLine:
      return edge != nullptr;
    case KvHatchEdge::kCircArc: {
      const auto* arc = static_cast<const KvHatchEdge::CircArc*>(edge);
      return arc != nullptr && Finite({arc->center().x, arc->center().y, arc->radius()}) &&
             AnglesFit(arc->startAng(), arc->endAng());
    }
    case KvHatchEdge::kEllipArc: {
      const auto* arc = static_cast<const KvHatchEdge::EllipArc*>(edge);
      return arc != nullptr &&
             Finite({arc->center().x, arc->center().y, arc->majorAxis().x, arc->majorAxis().y,
                     arc->minorAxis().x, arc->minorAxis().y, arc->majorRadius(),
                     arc->minorRadius()}) &&
             AnglesFit(arc->startAng(), arc->endAng());
    }
    case KvHatchEdge::kNurbs:
      return edge != nullptr &&
             KvSplineRecord::Readable(*static_cast<const KvHatchEdge::NurbCurve*>(edge));
    // Other types file their type number and no data, and ReadEdge takes nothing for them, so they
    // read back even with a null pointer.
    default:
      return true;
  }
}

// The edges of an edge loop that are filed: an edge whose curve could not be read back is left
// out, with a debug line, so that one such edge never makes the whole drawing unreadable.
std::vector<int> FiledEdges(const QyDbHatchLoopRecord& loop) {
  std::vector<int> filed;
  // The type array decides how many edges there are. The result holds indexes into the loop, in
  // the loop's order, so the caller can write the right count before the first edge.
  for (int i = 0; i < loop.edgeTypes.length(); ++i) {
    // A type beyond the end of the pointer array counts as an edge without a curve: left out for
    // the four known types, kept for others.
    const void* edge = i < loop.edges.length() ? loop.edges[i] : nullptr;
    if (EdgeReadsBack(edge, loop.edgeTypes[i])) {
      filed.push_back(i);
    } else {
      OutputDebugStringA(("QyDbHatch: an edge of type " + std::to_string(loop.edgeTypes[i]) +
                          " that makes no curve is not filed")
                             .c_str());
    }
  }
  return filed;
}

// One filed loop of the kind, or null when the stream cannot give it whole.
QyDbHatchLoopRecord* ReadLoop(QyDbDwgFiler* filer, int32_t kind, int32_t loopType) {
  // The unique_ptr deletes the record on the early returns below, and with it the curves already
  // appended.
  auto loop = std::make_unique<QyDbHatchLoopRecord>();
  loop->kind = kind;
  loop->type = loopType;
  int count = 0;
  if (!ReadCount(filer, count)) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (!MoreToRead(filer)) return nullptr;
    if (kind == KvHatchLoop::kPolylineKind) {
      QyGePoint2d vertex;
      double bulge = 0;
      filer->readPoint2d(&vertex);
      filer->readDouble(&bulge);
      loop->vertices.append(vertex);
      loop->bulges.append(bulge);
    } else {
      int type = 0;
      void* edge = nullptr;
      filer->readInt(&type);
      // On failure the edge is not yet in the loop, so the loop's destructor would not reach it;
      // it is deleted here by its type.
      if (!ReadEdge(filer, type, edge)) {
        KvHatchEdge::Delete(edge, type);
        return nullptr;
      }
      // A null edge of another type is appended too, which keeps edges and edgeTypes the same
      // length.
      loop->edges.append(edge);
      loop->edgeTypes.append(type);
    }
  }
  // Catches a failure in the last element, after which no MoreToRead is asked.
  if (filer->filerStatus() != Qycore::eOk) return nullptr;
  return loop.release();
}

namespace F = KvFields;
using H = QyDbHatchImp;
using L = KvHatchPatternLine;
// The pattern and gradient values that open the filed hatch, in filing order; one line of the
// pattern definition after its count.
using HatchFields =
    F::Table<F::Field<F::Real, &H::m_elevation>, F::Field<F::Int, &H::m_patternType>,
             F::Field<F::TextOrEmpty, &H::m_patternName>, F::Field<F::Real, &H::m_patternAngle>,
             F::Field<F::Real, &H::m_patternScale>, F::Field<F::Int, &H::m_hatchStyle>,
             F::Field<F::Real, &H::m_patternSpace>, F::Field<F::IntFlag, &H::m_patternDouble>,
             F::Field<F::Int, &H::m_hatchObjectType>, F::Field<F::Int, &H::m_gradientType>,
             F::Field<F::TextOrEmpty, &H::m_gradientName>, F::Field<F::Real, &H::m_gradientAngle>,
             F::Field<F::IntFlag, &H::m_gradientOneColorMode>,
             F::Field<F::RealAsFloat, &H::m_shadeTintValue>,
             F::Field<F::RealAsFloat, &H::m_gradientShift>>;
using PatternLineFields = F::Table<F::Field<F::Real, &L::angle>, F::Field<F::Real, &L::baseX>,
                                   F::Field<F::Real, &L::baseY>, F::Field<F::Real, &L::offsetX>,
                                   F::Field<F::Real, &L::offsetY>>;

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbHatch, QyDbEntity, &NewHatch)

// --- Edges, loops and polygons ---

void KvHatchEdge::Delete(void* edge, int type) {
  // Deleting through a void pointer is undefined, so the real type has to be restored first. Null
  // is fine for the known types, and a type without a case has nothing deleted.
  switch (type) {
    case kLine:
      delete static_cast<LineSeg*>(edge);
      break;
    case kCircArc:
      delete static_cast<CircArc*>(edge);
      break;
    case kEllipArc:
      delete static_cast<EllipArc*>(edge);
      break;
    case kNurbs:
      delete static_cast<NurbCurve*>(edge);
      break;
    default:
      break;
  }
}

QyDbHatchLoopRecord::~QyDbHatchLoopRecord() {
  // Pairs are freed up to the shorter array, since a pointer without a type cannot be deleted and
  // a type without a pointer has nothing to free.
  const int n = std::min(edges.length(), edgeTypes.length());
  for (int i = 0; i < n; ++i) KvHatchEdge::Delete(edges[i], edgeTypes[i]);
}

void KvHatchPolygons::Extend(double x, double y) {
  // The first point sets both corners, so the initial values of the box never mix into it. After
  // (3, 4) the box is that single point; adding (1, 6) gives x from 1 to 3 and y from 4 to 6.
  if (!hasExtents) {
    hasExtents = true;
    minX = maxX = x;
    minY = maxY = y;
    return;
  }
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

// --- Implementation object ---

QyDbHatchImp::QyDbHatchImp() : m_patternName(_T("SOLID")) {}

QyDbHatchImp::~QyDbHatchImp() { FreeLoops(); }

void QyDbHatchImp::FreeLoops() {
  // The vector holds plain pointers, so clearing it alone would not free the records. Clearing
  // after the deletes leaves an empty hatch that can take new loops, as removeAllLoop and
  // dwgInFields need.
  for (QyDbHatchLoopRecord* loop : m_loops) delete loop;
  m_loops.clear();
}

QyDbHatchLoopRecord* QyDbHatchImp::LoopAt(int index) const {
  // The bounds test shared by the loop methods: a null result is their sign of a bad index,
  // negative ones included.
  if (index < 0 || index >= static_cast<int>(m_loops.size())) return nullptr;
  return m_loops[static_cast<size_t>(index)];
}

bool QyDbHatchImp::FillsSolid() const {
  // The first five characters decide, without regard to case: "Solid2" fills solid, "SOL" does
  // not. Object type 1 fills solid whatever the pattern name is.
  CString head = m_patternName.GetLength() > 5 ? m_patternName.Left(5) : m_patternName;
  return head.CompareNoCase(_T("SOLID")) == 0 || m_hatchObjectType == 1;
}

bool QyDbHatchImp::Participates(int32_t loopType) const {
  // Style 1 lets a loop through when it has kExternal or kOutermost, style 2 only with kExternal;
  // with any other style the flags do not exclude it here.
  if (m_hatchStyle == 1 && (loopType & (KvHatchLoop::kExternal | KvHatchLoop::kOutermost)) == 0)
    return false;
  if (m_hatchStyle == 2 && (loopType & KvHatchLoop::kExternal) == 0) return false;
  // The last filter holds for solid fills alone: a kNotInSolid loop takes part in a line pattern
  // but not in a solid or gradient fill.
  return !FillsSolid() || (loopType & KvHatchLoop::kNotInSolid) == 0;
}

// --- Construction ---

QyDbHatch::QyDbHatch() : m_imp(new QyDbHatchImp()) {}

// Ends the ownership chain: the implementation object frees the loops, and each loop frees its
// curves.
QyDbHatch::~QyDbHatch() { delete m_imp; }

// --- Loops ---

ErrorStatus QyDbHatch::appendLoop(int32_t loopType, const QyArray<QyGePoint2d>& vertices,
                                  const QyArray<double>& bulges) {
  AssertWrite(ChangeKind::kGraphics);
  // Refuses an empty loop before a record is made. The bulges need no test: NewPolylineLoop fills
  // missing ones with 0.
  if (vertices.isEmpty()) return Qycore::eInvalidInput;
  m_imp->m_loops.push_back(NewPolylineLoop(loopType, vertices, bulges));
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::appendLoop(int32_t loopType, const QyArray<void*>& edges,
                                  const QyArray<int>& edgeTypes) {
  AssertWrite(ChangeKind::kGraphics);
  // Ownership of the curves passes over only on success. After eInvalidInput they still belong to
  // the caller, who has to free them.
  if (edges.isEmpty() || edges.length() != edgeTypes.length()) return Qycore::eInvalidInput;
  m_imp->m_loops.push_back(NewEdgeLoop(loopType, edges, edgeTypes));
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::appendLoop(int32_t loopType, const QyArray<QyDbObjectId>& ids) {
  AssertWrite(ChangeKind::kGraphics);
  // A lone circle is turned into two half arcs here. When the single object does not open as a
  // circle, it goes on to the joining below like a longer list.
  if (ids.length() == 1) {
    QyDbObjectPointer<QyDbCircle> circle(ids[0], QyDb::kForRead);
    if (circle.openStatus() == Qycore::eOk) {
      const QyGePoint3d c = circle->center();
      const double r = circle->radius();
      // Centre and radius were copied out above, since the object must not be used once it is
      // closed.
      circle.close();
      const QyGePoint2d left(c.x - r, c.y), right(c.x + r, c.y);
      QyArray<QyGePoint2d> vertices;
      // The start point is repeated at the end, so the circle has three vertices. Centre (5, 5)
      // and radius 2 give (3, 5), (7, 5), (3, 5).
      vertices.append(left).append(right).append(left);
      double upper = 0, lower = 0;
      // From left over the top to right is a clockwise half circle, bulge -1; the lower half, from
      // right back to left, gives -1 as well, so the two arcs turn the same way.
      ArcBulge(left, QyGePoint2d(c.x, c.y + r), right, upper);
      ArcBulge(right, QyGePoint2d(c.x, c.y - r), left, lower);
      QyArray<double> bulges;
      // The third bulge belongs to the closing segment from left to left, which has no length.
      bulges.append(upper).append(lower).append(0.0);
      m_imp->m_loops.push_back(NewPolylineLoop(loopType, vertices, bulges));
      return Qycore::eOk;
    }
  }
  QyDbPolyline* joined = nullptr;
  const int status = KvServices::CurvesComposite().JoinCurves(ids, 1e-5, joined);
  // Takes the polyline over before the status is looked at, so it is freed on each return below,
  // also when joining reports an error.
  std::unique_ptr<QyDbPolyline> polyline(joined);
  if (status != Qycore::eOk || polyline == nullptr) return Qycore::eInvalidInput;
  const unsigned int n = polyline->numVerts();
  // Two vertices or fewer are refused as a boundary.
  if (n < 3) return Qycore::eInvalidInput;
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  for (unsigned int i = 0; i < n; ++i) {
    QyGePoint2d p;
    double bulge = 0;
    polyline->getPointAt(i, p);
    // A vertex whose bulge cannot be read starts a straight segment; the loop is not given up for
    // it.
    if (polyline->getBulgeAt(i, bulge) != Qycore::eOk) bulge = 0;
    vertices.append(p);
    bulges.append(bulge);
  }
  m_imp->m_loops.push_back(NewPolylineLoop(loopType, vertices, bulges));
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::setLoopAt(int index, int32_t loopType, const QyArray<void*>& edges,
                                 const QyArray<int>& edgeTypes) {
  AssertWrite(ChangeKind::kGraphics);
  if (edges.isEmpty() || edges.length() != edgeTypes.length()) return Qycore::eInvalidInput;
  // The input and the index are checked before anything is deleted, so a refused call leaves the
  // old loop in place.
  if (m_imp->LoopAt(index) == nullptr) return kNoSuchLoop;
  // Deletes the old loop's curves too. The new edges must therefore be other curves, not pointers
  // that getLoopAt returned for this index.
  delete m_imp->m_loops[static_cast<size_t>(index)];
  m_imp->m_loops[static_cast<size_t>(index)] = NewEdgeLoop(loopType, edges, edgeTypes);
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::setLoopAt(int index, int32_t loopType, const QyArray<QyGePoint2d>& vertices,
                                 const QyArray<double>& bulges) {
  AssertWrite(ChangeKind::kGraphics);
  if (vertices.isEmpty()) return Qycore::eInvalidInput;
  if (m_imp->LoopAt(index) == nullptr) return kNoSuchLoop;
  delete m_imp->m_loops[static_cast<size_t>(index)];
  // The new loop may be of the other kind: an edge loop can be replaced by a polyline loop,
  // because the whole record is exchanged.
  m_imp->m_loops[static_cast<size_t>(index)] = NewPolylineLoop(loopType, vertices, bulges);
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::removeLoopAt(int index) {
  AssertWrite(ChangeKind::kGraphics);
  if (m_imp->LoopAt(index) == nullptr) return kNoSuchLoop;
  delete m_imp->m_loops[static_cast<size_t>(index)];
  // The loops behind it move down by one, so a caller that removes several should go from the
  // highest index to the lowest.
  m_imp->m_loops.erase(m_imp->m_loops.begin() + index);
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::removeAllLoop() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->FreeLoops();
  return Qycore::eOk;
}

int QyDbHatch::numLoops() const {
  assertReadEnabled();
  return static_cast<int>(m_imp->m_loops.size());
}

int32_t QyDbHatch::loopTypeAt(int index) const {
  assertReadEnabled();
  const QyDbHatchLoopRecord* loop = m_imp->LoopAt(index);
  // 0 stands for a bad index, but a stored type may be 0 as well; numLoops tells the two apart.
  return loop == nullptr ? 0 : loop->type;
}

ErrorStatus QyDbHatch::getLoopAt(int index, int32_t& loopType, QyArray<void*>& edges,
                                 QyArray<int>& edgeTypes) const {
  assertReadEnabled();
  const QyDbHatchLoopRecord* loop = m_imp->LoopAt(index);
  // The record's kind decides, not the type flags. On a mismatch the output arguments keep their
  // values.
  if (loop == nullptr || loop->kind != KvHatchLoop::kEdgeKind) return kNoSuchLoop;
  loopType = loop->type;
  // The array receives the hatch's own curve pointers. They stay owned by the loop, must not be
  // deleted, and are dangling once the loop is replaced or removed.
  edges = loop->edges;
  edgeTypes = loop->edgeTypes;
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::getLoopAt(int index, int32_t& loopType, QyArray<QyGePoint2d>& vertices,
                                 QyArray<double>& bulges) const {
  assertReadEnabled();
  const QyDbHatchLoopRecord* loop = m_imp->LoopAt(index);
  if (loop == nullptr || loop->kind != KvHatchLoop::kPolylineKind) return kNoSuchLoop;
  loopType = loop->type;
  // Unlike the edge overload, this hands out points and numbers, so the result does not depend on
  // the loop's lifetime.
  vertices = loop->vertices;
  bulges = loop->bulges;
  return Qycore::eOk;
}

// --- Pattern ---

QyDbHatch::HatchPatternType QyDbHatch::patternType() const {
  assertReadEnabled();
  return static_cast<HatchPatternType>(m_imp->m_patternType);
}

const TCHAR* QyDbHatch::patternName() const {
  assertReadEnabled();
  // Points into the stored string: it holds until the name is changed or the hatch is deleted, so
  // a caller that keeps it longer has to copy it.
  return m_imp->m_patternName.GetString();
}

ErrorStatus QyDbHatch::setPattern(HatchPatternType type, const TCHAR* name) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_patternType = type;
  // Null becomes an empty name, which does not count as solid. The definition lines stay as they
  // are; they are changed by their own methods.
  m_imp->m_patternName = name != nullptr ? name : _T("");
  return Qycore::eOk;
}

double QyDbHatch::patternAngle() const {
  assertReadEnabled();
  return m_imp->m_patternAngle;
}
ErrorStatus QyDbHatch::setPatternAngle(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_patternAngle = angle;
  return Qycore::eOk;
}
double QyDbHatch::patternScale() const {
  assertReadEnabled();
  return m_imp->m_patternScale;
}
ErrorStatus QyDbHatch::setPatternScale(double scale) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_patternScale = scale;
  return Qycore::eOk;
}
double QyDbHatch::patternSpace() const {
  assertReadEnabled();
  return m_imp->m_patternSpace;
}
ErrorStatus QyDbHatch::setPatternSpace(double space) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_patternSpace = space;
  return Qycore::eOk;
}
bool QyDbHatch::patternDouble() const {
  assertReadEnabled();
  return m_imp->m_patternDouble;
}
ErrorStatus QyDbHatch::setPatternDouble(bool isDouble) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_patternDouble = isDouble;
  return Qycore::eOk;
}
QyDbHatch::HatchStyle QyDbHatch::hatchStyle() const {
  assertReadEnabled();
  return static_cast<HatchStyle>(m_imp->m_hatchStyle);
}
ErrorStatus QyDbHatch::setHatchStyle(HatchStyle style) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_hatchStyle = style;
  return Qycore::eOk;
}

double QyDbHatch::pixelSize() const {
  assertReadEnabled();
  return m_imp->m_pixelSize;
}
void QyDbHatch::setPixelSize(double size) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_pixelSize = size;
}

int QyDbHatch::numPatternDefinitions() const {
  assertReadEnabled();
  return static_cast<int>(m_imp->m_definitions.size());
}

ErrorStatus QyDbHatch::addPatternDefinition(double angle, double baseX, double baseY,
                                            double offsetX, double offsetY,
                                            const QyArray<double>& dashes) {
  AssertWrite(ChangeKind::kGraphics);
  KvHatchPatternLine line;
  line.angle = angle;
  line.baseX = baseX;
  line.baseY = baseY;
  line.offsetX = offsetX;
  line.offsetY = offsetY;
  // Signs and order are kept, since they tell drawn lengths, gaps and dots apart.
  for (double d : dashes) line.dashes.append(d);
  m_imp->m_definitions.push_back(line);
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX,
                                              double& baseY, double& offsetX, double& offsetY,
                                              QyArray<double>& dashes) const {
  assertReadEnabled();
  // Checked before the outputs are touched, so they keep their values for a bad index.
  if (index < 0 || index >= static_cast<int>(m_imp->m_definitions.size()))
    return Qycore::eInvalidInput;
  const KvHatchPatternLine& line = m_imp->m_definitions[static_cast<size_t>(index)];
  angle = line.angle;
  baseX = line.baseX;
  baseY = line.baseY;
  offsetX = line.offsetX;
  offsetY = line.offsetY;
  dashes = line.dashes;
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::clearPatternDefinition() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_definitions.clear();
  return Qycore::eOk;
}

void QyDbHatch::ScalePattern(double factor) {
  AssertWrite(ChangeKind::kGraphics);
  // Scales the lengths: base point, offset and dashes. The line's angle and the stored pattern
  // scale keep their values. With factor 2, dashes 5 and -3 become 10 and -6: a negative length
  // stays a gap. transformBy does not change the definitions, so a caller that wants the pattern
  // to grow with the boundary calls this as well.
  for (KvHatchPatternLine& line : m_imp->m_definitions) {
    line.baseX *= factor;
    line.baseY *= factor;
    line.offsetX *= factor;
    line.offsetY *= factor;
    for (int i = 0; i < line.dashes.length(); ++i) line.dashes[i] *= factor;
  }
}

bool QyDbHatch::isSolid() const {
  assertReadEnabled();
  const CString& name = m_imp->m_patternName;
  // Looks at the name alone, unlike FillsSolid: with the name "ANSI31" and object type 1 this is
  // false while FillsSolid is true.
  const CString head = name.GetLength() > 5 ? name.Left(5) : name;
  return head.CompareNoCase(_T("SOLID")) == 0;
}

ErrorStatus QyDbHatch::evaluateHatch(bool) { return Qycore::eNotApplicable; }

// --- Gradient ---

QyDbHatch::HatchObjectType QyDbHatch::hatchObjectType() const {
  assertReadEnabled();
  return static_cast<HatchObjectType>(m_imp->m_hatchObjectType);
}
ErrorStatus QyDbHatch::setHatchObjectType(HatchObjectType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_hatchObjectType = type;
  return Qycore::eOk;
}
bool QyDbHatch::isGradient() const { return hatchObjectType() == kGradientObject; }
bool QyDbHatch::isHatch() const { return hatchObjectType() == kHatchObject; }
QyDbHatch::GradientPatternType QyDbHatch::gradientType() const {
  assertReadEnabled();
  return static_cast<GradientPatternType>(m_imp->m_gradientType);
}
const TCHAR* QyDbHatch::gradientName() const {
  assertReadEnabled();
  return m_imp->m_gradientName.GetString();
}
ErrorStatus QyDbHatch::setGradient(GradientPatternType type, const TCHAR* name) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_gradientType = type;
  m_imp->m_gradientName = name != nullptr ? name : _T("");
  return Qycore::eOk;
}
double QyDbHatch::gradientAngle() const {
  assertReadEnabled();
  return m_imp->m_gradientAngle;
}
ErrorStatus QyDbHatch::setGradientAngle(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_gradientAngle = angle;
  return Qycore::eOk;
}
bool QyDbHatch::getGradientOneColorMode() const {
  assertReadEnabled();
  return m_imp->m_gradientOneColorMode;
}
ErrorStatus QyDbHatch::setGradientOneColorMode(bool oneColor) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_gradientOneColorMode = oneColor;
  return Qycore::eOk;
}
float QyDbHatch::getShadeTintValue() const {
  assertReadEnabled();
  return m_imp->m_shadeTintValue;
}
ErrorStatus QyDbHatch::setShadeTintValue(float value) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_shadeTintValue = value;
  return Qycore::eOk;
}
float QyDbHatch::gradientShift() const {
  assertReadEnabled();
  return m_imp->m_gradientShift;
}
ErrorStatus QyDbHatch::setGradientShift(float shift) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_gradientShift = shift;
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::getGradientColors(QyArray<QyCmColor>& colors,
                                         QyArray<double>& values) const {
  assertReadEnabled();
  // Colours and values are two separate arrays that are stored and returned as given; nothing here
  // makes their lengths equal.
  colors = m_imp->m_gradientColors;
  values = m_imp->m_gradientValues;
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::setGradientColors(const QyArray<QyCmColor>& colors,
                                         const QyArray<double>& values) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_gradientColors = colors;
  m_imp->m_gradientValues = values;
  return Qycore::eOk;
}

namespace {
void GradientNotSupported(int line) {
  // Both branches have to compile in both families: outside a template, if constexpr drops the
  // code of the unused branch but still checks it.
  if constexpr (kv::kServerFamily) {
    std::string file = __FILE__;
    // Both separators are searched, so that a path such as a/b\c.cpp is cut to c.cpp; without a
    // separator the whole text is used.
    const size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) file = file.substr(slash + 1);
    OutputDebugStringA(("File:" + file + ",Line:" + std::to_string(line)).c_str());
    OutputDebugStringW(L"hatch还不支持渐变色填充");
  } else {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                              line);
    Kv::BugObj().OutInfoEndNoFormat(L"hatch还不支持渐变色填充");
  }
}
}  // namespace

ErrorStatus QyDbHatch::getGradientColors(unsigned int&, QyCmColor*&, float*&) const {
  assertReadEnabled();
  // The line is taken here and passed on, so the message names the method that was called and not
  // the helper. The three output arguments are left unset, so a caller must test the status before
  // using them.
  GradientNotSupported(__LINE__);
  return Qycore::eInvalidExtents;
}

ErrorStatus QyDbHatch::setGradientColors(unsigned int, QyCmColor*, float*) {
  AssertWrite(ChangeKind::kGraphics);
  // Nothing is stored from the raw arrays; the overload taking QyArray is the one that sets the
  // gradient.
  GradientNotSupported(__LINE__);
  return Qycore::eInvalidExtents;
}

ErrorStatus QyDbHatch::evaluateGradientColorAt(float, QyCmColor&) const {
  assertReadEnabled();
  return Qycore::eInvalidExtents;
}

// --- Entity operations ---

ErrorStatus QyDbHatch::getGripPoints(QyArray<QyGePoint3d>&, QyArray<int>&, QyArray<int>&) const {
  // A hatch offers no grips: the arrays stay as they were and the status is not eOk.
  assertReadEnabled();
  return Qycore::eInvalidExtents;
}

ErrorStatus QyDbHatch::moveGripPointsAt(const QyArray<int>&, const QyGeVector3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eInvalidExtents;
}

ErrorStatus QyDbHatch::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbIdRecord* record = objectId().record();
  // Replaces x and y of the caller's box, whatever it held, and keeps its z values; the hatch
  // itself has only a plane box.
  auto store = [&extents](double x0, double y0, double x1, double y1) {
    QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    lo.x = x0;
    lo.y = y0;
    hi.x = x1;
    hi.y = y1;
    extents.set(lo, hi);
  };
  // The box computed earlier is used again while the record's flag is set. It depends on the loops
  // and on the style, pattern name and object type that Participates looks at, so the flag must
  // not outlive a change to any of these. A hatch without a record is computed at each call.
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    store(m_imp->m_minX, m_imp->m_minY, m_imp->m_maxX, m_imp->m_maxY);
    return Qycore::eOk;
  }
  KvHatchPolygons box;
  auto add = [&box](const QyGePoint2d& p) { box.Extend(p.x, p.y); };
  for (const QyDbHatchLoopRecord* loop : m_imp->m_loops) {
    // Loops that the style or the solid fill leaves out do not widen the box either.
    if (!m_imp->Participates(loop->type)) continue;
    if (loop->kind == KvHatchLoop::kPolylineKind) {
      const int n = loop->vertices.length();
      for (int i = 0; i < n; ++i) {
        const QyGePoint2d& p = loop->vertices[i];
        // The modulo joins the last vertex to the first, so the closing segment counts even when
        // the start point is not repeated.
        const QyGePoint2d& q = loop->vertices[(i + 1) % n];
        const double bulge = i < loop->bulges.length() ? loop->bulges[i] : 0.0;
        // An arc can reach beyond its end points: from (-1, 0) to (1, 0) with bulge 1 the vertices
        // give height 0, the half circle height 1. Equal points have no chord to build an arc on,
        // so they count as a plain vertex.
        if (std::fabs(bulge) > KvBase::kDblEpsilon && !p.isEqualTo(q)) {
          try {
            QyGePoint2d lo, hi;
            KvHatchEdge::CircArc(p, q, bulge, false).orthoBoundBlock().getMinMaxPoints(lo, hi);
            add(lo);
            add(hi);
            // The arc's box already holds both end points, so the vertex need not be added again.
            continue;
          } catch (const std::exception&) {
            // An arc the kit refuses counts by its vertex.
          }
        }
        add(p);
      }
    } else if (loop->kind == KvHatchLoop::kEdgeKind) {
      const int n = std::min(loop->edges.length(), loop->edgeTypes.length());
      for (int i = 0; i < n; ++i) {
        QyGePoint2d lo, hi;
        // An edge without a curve or of an unknown type adds nothing; a loop made up of such edges
        // leaves the box as it was.
        if (loop->edges[i] == nullptr || !EdgeBox(loop->edges[i], loop->edgeTypes[i], lo, hi))
          continue;
        add(lo);
        add(hi);
      }
    }
  }
  // No box, or one at most 1e-6 wide or high, is not accepted: a boundary 10 long and 0 high gives
  // eNotApplicable. The caller's extents and the stored box are then untouched and the flag stays
  // clear, so the next call computes again.
  if (!box.hasExtents || std::fabs(box.maxX - box.minX) <= 1e-6 ||
      std::fabs(box.maxY - box.minY) <= 1e-6)
    return Qycore::eNotApplicable;
  store(box.minX, box.minY, box.maxX, box.maxY);
  m_imp->m_minX = box.minX;
  m_imp->m_minY = box.minY;
  m_imp->m_maxX = box.maxX;
  m_imp->m_maxY = box.maxY;
  // Set last, after the four values are stored, since the flag promises that they can be used.
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  return Qycore::eOk;
}

ErrorStatus QyDbHatch::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  // The 3d transform is reduced to a 2d matrix once, and the same matrix is applied to each loop.
  const QyGeMatrix2d planar = transform.convertToLocal(normal, elevation);
  // A reflection reverses the turning sense of the plane: a bulge keeps its arc on the same
  // side only with its sign turned over.
  const bool mirrored = planar(0, 0) * planar(1, 1) - planar(0, 1) * planar(1, 0) < 0.0;
  for (QyDbHatchLoopRecord* loop : m_imp->m_loops) {
    if (loop->kind == KvHatchLoop::kPolylineKind) {
      // Only the points are transformed; a bulge is a ratio and keeps its size when the loop is
      // moved, turned or scaled evenly. Mirroring x to -x gives the determinant -1, and then the
      // signs change.
      for (int i = 0; i < loop->vertices.length(); ++i) loop->vertices[i].transformBy(planar);
      if (mirrored)
        for (int i = 0; i < loop->bulges.length(); ++i) loop->bulges[i] = -loop->bulges[i];
    } else {
      const int n = std::min(loop->edges.length(), loop->edgeTypes.length());
      for (int i = 0; i < n; ++i) {
        // Curves take the whole matrix themselves, reflection included, so edge loops need no sign
        // step.
        if (loop->edges[i] != nullptr) TransformEdge(loop->edges[i], loop->edgeTypes[i], planar);
      }
    }
  }
  return Qycore::eOk;
}

// --- Stored form ---
//
// After the object and entity parts: elevation, pattern type, pattern name, pattern angle,
// pattern scale, hatch style, pattern space, pattern double (int 1/0), hatch object type,
// gradient type, gradient name, gradient angle, one-colour mode (int 1/0), shade tint and
// gradient shift (as doubles), the definition lines (count; each angle, base x, base y,
// offset x, offset y, dash count and dashes), the loops (each kind 1 or 2, loop type, body)
// ended by the kind 3, pixel size, gradient colours (count and colours), gradient values
// (count and values); from entity version 6 on the transparency word.
// Body of a polyline loop: count, then (vertex, bulge) pairs. Body of an edge loop: count, then
// per edge its type and its data (line: two points; circular arc: centre, radius, start and
// end angle, clockwise int; elliptic arc: centre, major and minor axis, major and minor
// radius, start and end angle; NURBS: the shared 2d NURBS record; other types: nothing).

ErrorStatus QyDbHatch::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbHatchImp& d = *m_imp;
  // The field table is the one dwgInFields reads with, so the order of its rows is the stored
  // order: moving, adding or removing a row changes what existing data means.
  HatchFields::Write(filer, d);
  filer->writeInt(static_cast<int>(d.m_definitions.size()));
  for (const KvHatchPatternLine& line : d.m_definitions) {
    PatternLineFields::Write(filer, line);
    // Each line carries its own dash count; 0 is filed for a continuous line, and the reader then
    // takes no dashes.
    filer->writeInt(line.dashes.length());
    for (double dash : line.dashes) filer->writeDouble(dash);
  }
  for (const QyDbHatchLoopRecord* loop : d.m_loops) {
    filer->writeInt(loop->kind);
    filer->writeInt(loop->type);
    if (loop->kind == KvHatchLoop::kPolylineKind) {
      filer->writeInt(loop->bulges.length());
      for (int i = 0; i < loop->vertices.length(); ++i) {
        filer->writePoint2d(loop->vertices[i]);
        filer->writeDouble(i < loop->bulges.length() ? loop->bulges[i] : 0.0);
      }
    } else {
      // Chosen before the count is written, so that the count tells how many edges really follow.
      const std::vector<int> filed = FiledEdges(*loop);
      filer->writeInt(static_cast<int>(filed.size()));
      for (int i : filed) {
        filer->writeInt(loop->edgeTypes[i]);
        // An edge of another type may have no curve; its type number alone is filed.
        if (i < loop->edges.length() && loop->edges[i] != nullptr)
          WriteEdge(filer, loop->edges[i], loop->edgeTypes[i]);
      }
    }
  }
  // The loops have no count in front. This mark ends them and must differ from both loop kinds,
  // because the reader finds it where the next kind would stand.
  filer->writeInt(3);
  filer->writeDouble(d.m_pixelSize);
  filer->writeInt(d.m_gradientColors.length());
  for (const QyCmColor& color : d.m_gradientColors) filer->writeColor(color);
  filer->writeInt(d.m_gradientValues.length());
  for (double value : d.m_gradientValues) filer->writeDouble(value);
  // Must be the same test as in dwgInFields, or the reader would look for a word that was not
  // written or leave one behind.
  if (static_cast<int>(filer->getEntityVersion()) > 5)
    filer->writeUInt32(transparency().serializeOut());
  return filer->filerStatus();
}

ErrorStatus QyDbHatch::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbHatchImp& d = *m_imp;
  // The object may already hold data, and the loops and definitions below are appended, so the old
  // ones have to go first. The loops go through FreeLoops, which also frees their curves.
  d.FreeLoops();
  d.m_definitions.clear();
  HatchFields::Read(filer, d);

  int count = 0;
  if (!ReadCount(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (!MoreToRead(filer)) return Qycore::eInvalidInput;
    // A fresh line for each pass, so the dashes of the one before do not carry over.
    KvHatchPatternLine line;
    PatternLineFields::Read(filer, line);
    int dashes = 0;
    if (!ReadCount(filer, dashes)) return Qycore::eInvalidInput;
    for (int k = 0; k < dashes; ++k) {
      if (!MoreToRead(filer)) return Qycore::eInvalidInput;
      double dash = 0;
      filer->readDouble(&dash);
      line.dashes.append(dash);
    }
    // Stored once its dashes are complete; an early return drops the half-read line but keeps
    // those before it in the hatch.
    d.m_definitions.push_back(line);
  }

  // Loops until the end mark. A kind of no loop, a loop the stream cannot give whole, a filer
  // error or the end of the data ends the reading: what follows cannot be trusted.
  for (;;) {
    // Tested on each pass, so data without an end mark ends in eInvalidInput and not in an endless
    // loop.
    if (!MoreToRead(filer)) return Qycore::eInvalidInput;
    int kind = 0;
    filer->readInt(&kind);
    if (kind == 3) break;
    // Refuses a wrong kind before ReadLoop, which would take anything but the polyline kind for an
    // edge loop.
    if (kind != KvHatchLoop::kPolylineKind && kind != KvHatchLoop::kEdgeKind)
      return Qycore::eInvalidInput;
    int loopType = 0;
    filer->readInt(&loopType);
    QyDbHatchLoopRecord* loop = ReadLoop(filer, kind, loopType);
    if (loop == nullptr) return Qycore::eInvalidInput;
    // The hatch owns the loop from here on. If a later read fails, the loops already stored stay
    // in the hatch and are freed with it or by the next reading.
    d.m_loops.push_back(loop);
  }

  filer->readDouble(&d.m_pixelSize);
  // Emptied at this point and not with the loops above, so after an earlier failure the old
  // gradient colours and values are still there.
  d.m_gradientColors.removeAll();
  if (!ReadCount(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (!MoreToRead(filer)) return Qycore::eInvalidInput;
    QyCmColor color;
    filer->readColor(color);
    d.m_gradientColors.append(color);
  }
  d.m_gradientValues.removeAll();
  if (!ReadCount(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    // Asked before each value and not after it, so a list that ends exactly with the data is
    // accepted.
    if (!MoreToRead(filer)) return Qycore::eInvalidInput;
    double v = 0;
    filer->readDouble(&v);
    d.m_gradientValues.append(v);
  }
  // Data of version 5 or less has no transparency word, and the entity's transparency is then left
  // as it is.
  if (static_cast<int>(filer->getEntityVersion()) > 5) {
    uint32_t word = 0;
    filer->readUInt32(&word);
    QyCmTransparency transparency;
    transparency.serializeIn(word);
    setTransparency(transparency);
  }
  // Reports a failure of the last reads too, which no check above has seen.
  return filer->filerStatus();
}
