/*
 * Registers the drawing's basic entities with the runtime class system and ties each one that has
 * data of its own to a table of DXF groups. Plain values go through those tables; splines,
 * lightweight polylines and the "entities follow" flag use read and write hooks, because they
 * involve lists or depend on other objects. The remaining code is the geometry and editing behind
 * the classes: ellipse angles, spline data, polyline vertices and extents, flag bits and child
 * objects. Methods that validate their input do so before they change the entity, and report bad
 * input by throwing OdError. Vertices and attributes join the database at once when their owner is
 * in one, else they wait in a pending list.
 */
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
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbFaceRecord.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyFaceMeshVertex.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbRay.h"
#include "dwgbridge/sdk/OdDbSequenceEnd.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdDbTrace.h"
#include "dwgbridge/sdk/OdDbVertex.h"
#include "dwgbridge/sdk/OdDbXline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A count the file gives, checked against the groups left before anything is reserved.
std::size_t CheckedCount(const OdDxfTag& tag, OdDxfIn& in) {
  // The count serves as a reserve hint, so an absurd value in a damaged file must not turn into a
  // huge allocation. Each announced item needs at least one group, which makes the number of
  // groups left an upper bound.
  const int32_t count = in.toInt32(tag);
  // The negative test comes first: cast to std::size_t, -1 would become the largest possible size.
  if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag))
    in.fail(tag, "a count beyond the data left");
  return static_cast<std::size_t>(count);
}

// The comparison is exact on purpose: a normal that is tilted even slightly has to be written, or
// it would be read back as the default (0, 0, 1).
bool IsDefaultNormal(const OdGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 1.0; }

// Hooks of the polylines with vertex objects and of block references: the "entities follow"
// flag.
bool ReadFollowFlag(OdDbObject*, const OdDxfTag& tag, OdDxfIn&) { return tag.code == 66; }
// Group 66 is written with 1 whatever the vertex list holds; on reading, ReadFollowFlag accepts
// the group and drops its value, so nothing in the entity mirrors it.
void WritePolylineFollowFlag(const OdDbObject*, OdDxfOut& out) { out.writeInt(66, 1); }
// Unlike the polylines, an insert announces followers only if at least one of its attributes is
// marked as written in this output. With no such attribute group 66 is left out altogether.
void WriteInsertFollowFlag(const OdDbObject* obj, OdDxfOut& out) {
  const auto* ref = static_cast<const OdDbBlockReference*>(obj);
  for (const OdDbObjectId& id : ref->attributeIds())
    if (out.isWritten(id)) {
      // One written attribute settles the question, and returning here keeps the group from being
      // repeated for the next one.
      out.writeInt(66, 1);
      return;
    }
}

}  // namespace

// The first three classes are bases with an empty entity name and no field table. The sequence end
// has a name but carries no fields of its own either.
ODRX_DEFINE_MEMBERS(OdDbCurve, OdDbEntity, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbComplexEntity, OdDbCurve, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbVertex, OdDbEntity, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbSequenceEnd, OdDbEntity, 6, "SEQEND", nullptr)

#define ODDB_CURRENT_CLASS OdDbLine
ODDB_DEFINE_FIELDS(OdDbLine, ODDB_LINE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbLine, OdDbCurve, 19, "LINE", OdDbLine::fieldTable())

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const {
  // Starting from fresh extents keeps whatever the caller's box held before from widening the
  // result.
  extents = OdGeExtents3d();
  extents.addPoint(m_startPoint).addPoint(m_endPoint);
  return eOk;
}

// The macro is set for one class at a time. The #undef after the table is needed because defining
// it again with another class name would otherwise be an ill-formed redefinition.
#define ODDB_CURRENT_CLASS OdDbPoint
// The two null arguments are the places of the read and write hooks: a point is fully described by
// its field list.
ODDB_DEFINE_FIELDS(OdDbPoint, ODDB_POINT_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, 27, "POINT", OdDbPoint::fieldTable())

#define ODDB_CURRENT_CLASS OdDbCircle
ODDB_DEFINE_FIELDS(OdDbCircle, ODDB_CIRCLE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, 18, "CIRCLE", OdDbCircle::fieldTable())

#define ODDB_CURRENT_CLASS OdDbArc
ODDB_DEFINE_FIELDS(OdDbArc, ODDB_ARC_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbArc, OdDbCurve, 17, "ARC", OdDbArc::fieldTable())

// ---- ellipse ----

#define ODDB_CURRENT_CLASS OdDbEllipse
ODDB_DEFINE_FIELDS(OdDbEllipse, ODDB_ELLIPSE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, 35, "ELLIPSE", OdDbEllipse::fieldTable())

// The point at parameter p is (cos p, ratio sin p) in the axes, so its angle θ has
// tan θ = ratio tan p; both lie in the same quadrant, so the turn of the input is kept.
double OdDbEllipse::angleAtParam(double param, double ratio) {
  // atan2 of the scaled sine and the cosine keeps the quadrant, which a plain atan of the ratio
  // would lose. With ratio 0.5 and param π/4 it gives atan2(0.354, 0.707), about 0.464.
  const double base = std::atan2(ratio * std::sin(param), std::cos(param));
  // atan2 answers within one turn around zero, so the whole turns of the input are added back. For
  // param 2π the base is about 0, the rounded quotient is 1 and the angle becomes 2π again;
  // without this a full ellipse would shrink to nothing.
  const double angle = base + kTwoPi * std::round((param - base) / kTwoPi);
  // Where angle and parameter agree up to rounding, as on the axes or for a circle, the input
  // itself is returned, so repeated conversions do not drift.
  return std::fabs(angle - param) < 1e-12 ? param : angle;
}

// The inverse of angleAtParam: tan p = tan θ / ratio, with the ratio moved to the cosine side so
// that nothing is divided. With ratio 0.5 the angle 0.464 leads back to about π/4.
double OdDbEllipse::paramAtAngle(double angle, double ratio) {
  const double base = std::atan2(std::sin(angle), ratio * std::cos(angle));
  const double param = base + kTwoPi * std::round((angle - base) / kTwoPi);
  return std::fabs(param - angle) < 1e-12 ? angle : param;
}

OdGeVector3d OdDbEllipse::minorAxis() const {
  return m_normal.crossProduct(m_majorAxis) * (m_radiusRatio / std::max(m_normal.length(), 1e-300));
}

// The angles are derived on each call from the stored parameters, so they follow a later change of
// the ratio while the parameters stay put.
double OdDbEllipse::startAngle() const { return angleAtParam(m_startParam, m_radiusRatio); }
double OdDbEllipse::endAngle() const { return angleAtParam(m_endParam, m_radiusRatio); }

// Closed means the parameters span exactly one turn in either direction, wherever they start: 1 to
// 1 + 2π counts, while equal parameters or two full turns do not.
bool OdDbEllipse::isClosed() const {
  return std::fabs(std::fabs(m_endParam - m_startParam) - kTwoPi) < 1e-10;
}

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                      const OdGeVector3d& majorAxis, double radiusRatio, double startAngle,
                      double endAngle) {
  const double nl = normal.length(), ml = majorAxis.length();
  // Finiteness has to be settled first, since comparisons with NaN are false and a NaN ratio would
  // slip through the range tests below. Checking the two lengths covers the components of both
  // vectors.
  const bool finite = std::isfinite(radiusRatio) && std::isfinite(startAngle) &&
                      std::isfinite(endAngle) && std::isfinite(nl) && std::isfinite(ml) &&
                      std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
  // The dot product is measured against both lengths, so the limit applies to the cosine of the
  // angle between the vectors and works the same for tiny and huge ellipses. The ratio gets a
  // little slack above 1 for rounding.
  if (!finite || nl < 1e-12 || ml < 1e-12 ||
      std::fabs(normal.dotProduct(majorAxis)) > 1e-9 * nl * ml || radiusRatio < 1e-6 ||
      radiusRatio > 1.0 + 1e-12)
    throw OdError(eInvalidInput, "ellipse");
  assertWriteEnabled();
  m_center = center;
  // The normal is stored with unit length, but the major axis keeps its length because that is the
  // size of the ellipse.
  m_normal = normal * (1.0 / nl);
  m_majorAxis = majorAxis;
  // The slack accepted above is cut off here. The ratio must be stored before the next two lines,
  // which convert the angles with the final value.
  m_radiusRatio = std::min(radiusRatio, 1.0);
  m_startParam = paramAtAngle(startAngle, m_radiusRatio);
  m_endParam = paramAtAngle(endAngle, m_radiusRatio);
}

// ---- spline ----

struct OdDbSplineCodec {
  // Takes the groups that hold lists, tolerances and tangents, and returns false for a code it
  // does not handle. List items are appended in file order and nothing is cleared, so the spline
  // should arrive with empty lists.
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* s = static_cast<OdDbSpline*>(obj);
    switch (tag.code) {
      // The three counts merely reserve space. The real sizes come from the groups that follow, so
      // a count that is too small or too large does not change the data.
      case 72:
        s->m_knots.reserve(CheckedCount(tag, in));
        return true;
      case 73:
        s->m_controlPoints.reserve(CheckedCount(tag, in));
        return true;
      case 74:
        s->m_fitPoints.reserve(CheckedCount(tag, in));
        return true;
      case 42:
        s->m_knotTol = in.toDouble(tag);
        return true;
      case 43:
        s->m_controlTol = in.toDouble(tag);
        return true;
      case 44:
        s->m_fitTol = in.toDouble(tag);
        return true;
      // The presence of the group sets the flag, whatever the vector's length, so even a zero
      // tangent from the file is written out again.
      case 12:
        s->m_startTangent = tag.point.asVector();
        s->m_hasStartTangent = true;
        return true;
      case 13:
        s->m_endTangent = tag.point.asVector();
        s->m_hasEndTangent = true;
        return true;
      case 40:
        s->m_knots.push_back(in.toDouble(tag));
        return true;
      case 41:
        s->m_weights.push_back(in.toDouble(tag));
        return true;
      case 10:
        s->m_controlPoints.push_back(tag.point);
        return true;
      case 11:
        s->m_fitPoints.push_back(tag.point);
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* s = static_cast<const OdDbSpline*>(obj);
    // The counts are taken from the lists themselves and precede them, so a reader can reserve
    // space before the items arrive.
    out.writeInt(72, static_cast<long long>(s->m_knots.size()));
    out.writeInt(73, static_cast<long long>(s->m_controlPoints.size()));
    out.writeInt(74, static_cast<long long>(s->m_fitPoints.size()));
    out.writeDouble(42, s->m_knotTol);
    out.writeDouble(43, s->m_controlTol);
    // The fit tolerance has a meaning only together with fit points, so it is left out when there
    // are none.
    if (!s->m_fitPoints.empty()) out.writeDouble(44, s->m_fitTol);
    if (s->m_hasStartTangent)
      out.writePoint(12,
                     OdGePoint3d(s->m_startTangent.x, s->m_startTangent.y, s->m_startTangent.z));
    if (s->m_hasEndTangent)
      out.writePoint(13, OdGePoint3d(s->m_endTangent.x, s->m_endTangent.y, s->m_endTangent.z));
    for (double k : s->m_knots) out.writeDouble(40, k);
    // Weights go out only when there is exactly one per control point; a partial list could not be
    // matched to the points by a reader.
    if (s->m_weights.size() == s->m_controlPoints.size())
      for (double w : s->m_weights) out.writeDouble(41, w);
    for (const auto& p : s->m_controlPoints) out.writePoint(10, p);
    for (const auto& p : s->m_fitPoints) out.writePoint(11, p);
  }
};

#define ODDB_CURRENT_CLASS OdDbSpline
ODDB_DEFINE_FIELDS(OdDbSpline, ODDB_SPLINE_FIELDS, &OdDbSplineCodec::read, &OdDbSplineCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, 36, "SPLINE", OdDbSpline::fieldTable())

OdGePoint3d OdDbSpline::controlPointAt(int index) const {
  // The test is made on the signed index, before the cast could turn a negative value into a large
  // one.
  if (index < 0 || index >= numControlPoints()) throw OdError(eInvalidIndex, "control point");
  return m_controlPoints[static_cast<std::size_t>(index)];
}

OdGePoint3d OdDbSpline::fitPointAt(int index) const {
  if (index < 0 || index >= numFitPoints()) throw OdError(eInvalidIndex, "fit point");
  return m_fitPoints[static_cast<std::size_t>(index)];
}

// The index is checked against the control points, not the weights. A control point without a
// stored weight counts as 1.0, the neutral weight of a non-rational spline.
double OdDbSpline::weightAt(int index) const {
  if (index < 0 || index >= numControlPoints()) throw OdError(eInvalidIndex, "weight");
  return static_cast<std::size_t>(index) < m_weights.size()
             ? m_weights[static_cast<std::size_t>(index)]
             : 1.0;
}

void OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                            bool& tangentsExist, OdGeVector3d& startTangent,
                            OdGeVector3d& endTangent) const {
  // Throwing before the first assignment leaves the caller's output arguments as they were.
  if (m_fitPoints.empty()) throw OdError(eNotApplicable, "spline without fit data");
  fitPoints = m_fitPoints;
  degree = m_degree;
  fitTolerance = m_fitTol;
  // One flag stands for both ends: it is true even when just one tangent is set, so a caller has
  // to look at the vectors too.
  tangentsExist = m_hasStartTangent || m_hasEndTangent;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
}

void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  // Writing the tolerance test as a negated comparison also turns away NaN, for which a plain
  // "less than zero" would be false.
  if (fitPoints.size() < 2 || degree < 1 || degree > 25 || !(fitTolerance >= 0.0))
    throw OdError(eInvalidInput, "fit data");
  // This replaces the fit data and the degree; control points, knots and weights are not touched.
  m_fitPoints = fitPoints;
  m_degree = static_cast<int16_t>(degree);
  m_fitTol = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  // A null vector is the caller's way of saying that this end has no tangent, and the flag then
  // keeps the writer from putting one out.
  m_hasStartTangent = startTangent.length() > 0.0;
  m_hasEndTangent = endTangent.length() > 0.0;
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeKnotVector& knots,
                              OdGeDoubleArray& weights, double& controlPtTol) const {
  degree = m_degree;
  rational = isRational();
  closed = isClosed();
  periodic = isPeriodic();
  controlPoints = m_controlPoints;
  // The knots travel together with their tolerance, and setNurbsData takes both apart again.
  knots = OdGeKnotVector(m_knots, m_knotTol);
  // A non-rational spline hands out an empty weight list, so the caller can rely on the rational
  // flag alone.
  weights = rational ? m_weights : OdGeDoubleArray();
  controlPtTol = m_controlTol;
}

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeKnotVector& knots,
                              const OdGeDoubleArray& weights, double controlPtTol) {
  const std::size_t n = controlPoints.size();
  // A spline needs at least degree + 1 control points and exactly points + degree + 1 knots:
  // degree 3 with 4 points takes 8 knots. The degree is tested before it is cast, and the sizes
  // before the loops below index into the lists.
  bool ok = degree >= 1 && degree <= 25 && n >= static_cast<std::size_t>(degree) + 1 &&
            static_cast<std::size_t>(knots.length()) == n + static_cast<std::size_t>(degree) + 1 &&
            (!rational || weights.size() == n);
  // Knots may repeat but never decrease. A NaN among them fails the comparison and is rejected as
  // well.
  for (int i = 1; ok && i < knots.length(); ++i) ok = knots[i] >= knots[i - 1];
  for (std::size_t i = 0; ok && rational && i < n; ++i) ok = weights[i] > 0.0;
  if (!ok) throw OdError(eInvalidInput, "NURBS data");
  m_degree = static_cast<int16_t>(degree);
  // Just the three low bits are rebuilt; the others survive. Flags 12 set to closed and rational
  // become 8, then 9, then 13.
  int16_t flags = static_cast<int16_t>(m_splineFlags & ~7);
  if (closed) flags |= 1;
  if (periodic) flags |= 2;
  if (rational) flags |= 4;
  m_splineFlags = flags;
  m_controlPoints = controlPoints;
  m_knots = knots.values();
  // Weights passed along with rational false are dropped, which keeps the list in step with the
  // flag.
  m_weights = rational ? weights : std::vector<double>();
  m_controlTol = controlPtTol;
  m_knotTol = knots.tolerance();
}

// ---- lightweight polyline ----

struct OdDbPolylineCodec {
  // Vertices are built up as the groups arrive: a point opens a new vertex, and the widths and
  // bulge that follow belong to it. The order of the groups in the file therefore matters.
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* p = static_cast<OdDbPolyline*>(obj);
    switch (tag.code) {
      case 90:
        p->m_vertices.reserve(CheckedCount(tag, in));
        return true;
      case 70:
        p->m_flags = in.toInt16(tag);
        return true;
      case 43:
        p->m_constantWidth = in.toDouble(tag);
        return true;
      case 38:
        p->m_elevation = in.toDouble(tag);
        return true;
      case 39:
        p->m_thickness = in.toDouble(tag);
        return true;
      case 210:
        p->m_normal = tag.point.asVector();
        return true;
      // Only x and y are kept per vertex; the height common to all vertices is the elevation from
      // group 38.
      case 10:
        p->m_vertices.push_back({OdGePoint2d(tag.point.x, tag.point.y)});
        return true;
      // The group is accepted so that it does not count as unknown, but its value is not kept and
      // so is not written back.
      case 91:
        return true;
      case 40:
      case 41:
      case 42: {
        // Calling back() on an empty vector is undefined, so a width or bulge ahead of the first
        // point is reported as an error in the data.
        if (p->m_vertices.empty()) in.fail(tag, "a vertex value before any vertex");
        auto& v = p->m_vertices.back();
        (tag.code == 40 ? v.startWidth : tag.code == 41 ? v.endWidth : v.bulge) = in.toDouble(tag);
        return true;
      }
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* p = static_cast<const OdDbPolyline*>(obj);
    out.writeInt(90, static_cast<long long>(p->m_vertices.size()));
    out.writeInt(70, p->m_flags);
    // Zero width, elevation and thickness are left out, as are a zero bulge and the default normal
    // further down.
    if (p->m_constantWidth != 0.0) out.writeDouble(43, p->m_constantWidth);
    if (p->m_elevation != 0.0) out.writeDouble(38, p->m_elevation);
    if (p->m_thickness != 0.0) out.writeDouble(39, p->m_thickness);
    // Widths are written for every vertex or for none: a single vertex with a width makes the
    // others put out their zeros too.
    const bool widths = p->hasWidth();
    for (const auto& v : p->m_vertices) {
      // The point must come before its widths and bulge, since read assigns those to the vertex
      // opened last.
      out.writePoint(10, OdGePoint3d(v.point.x, v.point.y, 0.0), 2);
      if (widths) {
        out.writeDouble(40, v.startWidth);
        out.writeDouble(41, v.endWidth);
      }
      if (v.bulge != 0.0) out.writeDouble(42, v.bulge);
    }
    if (!IsDefaultNormal(p->m_normal))
      out.writePoint(210, OdGePoint3d(p->m_normal.x, p->m_normal.y, p->m_normal.z));
  }
};

#define ODDB_CURRENT_CLASS OdDbPolyline
ODDB_DEFINE_FIELDS(OdDbPolyline, ODDB_POLYLINE_FIELDS, &OdDbPolylineCodec::read,
                   &OdDbPolylineCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, 77, "LWPOLYLINE", OdDbPolyline::fieldTable())

void OdDbPolyline::setClosed(bool closed) {
  // Bit 1 alone is changed; the other polyline flags stay as they were read.
  m_flags = static_cast<int16_t>(closed ? m_flags | 1 : m_flags & ~1);
}

bool OdDbPolyline::hasWidth() const {
  // Only the vertices' own widths are examined, not the constant width.
  for (const auto& v : m_vertices)
    if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
  return false;
}

bool OdDbPolyline::hasBulges() const {
  for (const auto& v : m_vertices)
    if (v.bulge != 0.0) return true;
  return false;
}

void OdDbPolyline::setConstantWidth(double width) {
  // The value is kept as well as spread over the existing vertices, because addVertexAt uses it
  // for vertices added later.
  m_constantWidth = width;
  for (auto& v : m_vertices) v.startWidth = v.endWidth = width;
}

static void CheckIndex(unsigned index, std::size_t size) {
  // The index is unsigned, so a negative number passed by a caller arrives as a very large one and
  // fails this single test.
  if (index >= size) throw OdError(eInvalidIndex, "vertex " + std::to_string(index));
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint2d& point) const {
  CheckIndex(index, m_vertices.size());
  point = m_vertices[index].point;
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint3d& point) const {
  CheckIndex(index, m_vertices.size());
  // The result lies in the polyline's own plane with the elevation as z; the normal is not
  // applied.
  point = OdGePoint3d(m_vertices[index].point.x, m_vertices[index].point.y, m_elevation);
}

double OdDbPolyline::getBulgeAt(unsigned index) const {
  CheckIndex(index, m_vertices.size());
  return m_vertices[index].bulge;
}

void OdDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  CheckIndex(index, m_vertices.size());
  startWidth = m_vertices[index].startWidth;
  endWidth = m_vertices[index].endWidth;
}

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge,
                               double startWidth, double endWidth) {
  // An index equal to the size is allowed here and appends, which is why CheckIndex is not used.
  // Any negative width takes the constant one, separately for each end: with a constant width of
  // 2, a start of -1 and an end of 0.5 give 2 and 0.5.
  if (index > m_vertices.size()) throw OdError(eInvalidIndex, "vertex " + std::to_string(index));
  // A width of -1 means the vertex takes the constant width.
  Vertex v{point, bulge, startWidth < 0.0 ? m_constantWidth : startWidth,
           endWidth < 0.0 ? m_constantWidth : endWidth};
  m_vertices.insert(m_vertices.begin() + index, v);
}

void OdDbPolyline::setPointAt(unsigned index, const OdGePoint2d& point) {
  CheckIndex(index, m_vertices.size());
  m_vertices[index].point = point;
}

void OdDbPolyline::setBulgeAt(unsigned index, double bulge) {
  CheckIndex(index, m_vertices.size());
  m_vertices[index].bulge = bulge;
}

void OdDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth) {
  CheckIndex(index, m_vertices.size());
  m_vertices[index].startWidth = startWidth;
  m_vertices[index].endWidth = endWidth;
}

void OdDbPolyline::removeVertexAt(unsigned index) {
  CheckIndex(index, m_vertices.size());
  // Later vertices move down by one, so a loop that removes several should run from the end.
  m_vertices.erase(m_vertices.begin() + index);
}

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  // An empty polyline has no box: the caller gets an error code together with the extents already
  // reset.
  if (m_vertices.empty()) return eInvalidInput;
  const std::size_t n = m_vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const OdGePoint2d a = m_vertices[i].point;
    extents.addPoint(OdGePoint3d(a.x, a.y, m_elevation));
    const double bulge = m_vertices[i].bulge;
    // A bulge describes the segment to the next vertex, so the last one counts only when the
    // polyline is closed. Straight segments are covered by their end points.
    if (bulge == 0.0 || (i + 1 == n && !isClosed())) continue;
    // The remainder leads from the last vertex back to the first for the closing segment.
    const OdGePoint2d b = m_vertices[(i + 1) % n].point;
    const double chord = a.distanceTo(b);
    // Coinciding points define no arc, and the direction below would divide by zero.
    if (chord == 0.0) continue;
    // The arc from a to b turning by 4 atan(bulge); its points at the axis directions it
    // passes widen the box.
    const double sweep = 4.0 * std::atan(bulge);
    // This follows from chord = 2 r sin(sweep / 2). A bulge of 1 is a half turn, so a chord of 2
    // gives a radius of 1.
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const OdGePoint2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    const double d = radius * std::cos(std::fabs(sweep) / 2.0);
    const OdGeVector2d along((b.x - a.x) / chord, (b.y - a.y) / chord);
    const OdGeVector2d left = along.perpVector();
    const double side = (bulge > 0) == (std::fabs(sweep) < std::numbers::pi) ? 1.0 : -1.0;
    const OdGePoint2d c = mid + left * (d * side);
    const double start = std::atan2(a.y - c.y, a.x - c.x);
    for (int k = 0; k < 4; ++k) {
      const double axis = k * std::numbers::pi / 2.0;
      // t is how far the arc has turned when it reaches the axis direction, counted in the arc's
      // own sense. From (0, 0) to (2, 0) with bulge 1 the start angle is π, so the direction 3π/2
      // is reached after π/2, within the sweep of π, and adds (1, -1).
      double t = sweep > 0 ? axis - start : start - axis;
      // fmod keeps the sign of its argument, so a turn is added and the remainder taken again:
      // -π/2 becomes 3π/2 and does not pass for a point on the arc.
      t = std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
      if (t <= std::fabs(sweep))
        extents.addPoint(
            OdGePoint3d(c.x + radius * std::cos(axis), c.y + radius * std::sin(axis), m_elevation));
    }
  }
  return eOk;
}

void OdDbPolyline::convertFrom(OdDbEntity*, bool) {
  // Conversion is not supported: the call throws whatever its arguments are.
  throw OdError(eNotImplemented, "polyline conversion");
}

// ---- polylines with vertex objects ----

OdDbObjectIteratorPtr OdDbComplexEntity::vertexIterator() const {
  // The iterator runs over the ids of vertices that are in the database; those still pending have
  // no id here and are not visited.
  return OdDbObjectIteratorPtr(new OdDbObjectIterator(m_vertexIds));
}

OdDbObjectId OdDbComplexEntity::appendVertex(OdDbEntity* vertex) {
  if (!vertex) throw OdError(eInvalidInput, "null vertex");
  // The vertex is added with this entity's id as its owner, and its id is recorded only after the
  // database has returned it.
  if (OdDbDatabase* db = database()) {
    OdDbObjectId id = db->addOdDbObject(vertex, objectId());
    m_vertexIds.push_back(id);
    return id;
  }
  // Without a database there is no id to give, so the vertex waits in the pending list and the
  // caller gets a default id, not a usable reference.
  m_pendingVertices.emplace_back(vertex);
  return OdDbObjectId();
}

#define ODDB_CURRENT_CLASS OdDb2dPolyline
// The field table cannot supply group 66, as no member holds it, so the polylines with vertex
// objects share this pair of hooks.
ODDB_DEFINE_FIELDS(OdDb2dPolyline, ODDB_2DPOLYLINE_FIELDS, &ReadFollowFlag,
                   &WritePolylineFollowFlag)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDb2dPolyline, OdDbComplexEntity, 15, "POLYLINE", OdDb2dPolyline::fieldTable())

OdDb::Poly2dType OdDb2dPolyline::polyType() const {
  // The spline bit is tested before the curve-fit bit, so flags 6 report a spline. Curve type 5 is
  // quadratic, and any other value counts as cubic.
  if (m_polylineFlags & 4)
    return m_curveType == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly;
  if (m_polylineFlags & 2) return OdDb::k2dFitCurvePoly;
  return OdDb::k2dSimplePoly;
}

#define ODDB_CURRENT_CLASS OdDb3dPolyline
ODDB_DEFINE_FIELDS(OdDb3dPolyline, ODDB_3DPOLYLINE_FIELDS, &ReadFollowFlag,
                   &WritePolylineFollowFlag)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDb3dPolyline, OdDbComplexEntity, 16, "POLYLINE", OdDb3dPolyline::fieldTable())

#define ODDB_CURRENT_CLASS OdDbPolyFaceMesh
ODDB_DEFINE_FIELDS(OdDbPolyFaceMesh, ODDB_POLYFACEMESH_FIELDS, &ReadFollowFlag,
                   &WritePolylineFollowFlag)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbComplexEntity, 29, "POLYLINE",
                    OdDbPolyFaceMesh::fieldTable())

#define ODDB_CURRENT_CLASS OdDb2dVertex
ODDB_DEFINE_FIELDS(OdDb2dVertex, ODDB_2DVERTEX_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, 10, "VERTEX", OdDb2dVertex::fieldTable())

OdDb::Vertex2dType OdDb2dVertex::vertexType() const {
  // The order of the tests decides when several bits are set: flags 17 report a spline control
  // vertex, not a curve-fit one.
  if (m_vertexFlags & 16) return OdDb::k2dSplineCtlVertex;
  if (m_vertexFlags & 8) return OdDb::k2dSplineFitVertex;
  if (m_vertexFlags & 1) return OdDb::k2dCurveFitVertex;
  return OdDb::k2dVertex;
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  // The three type bits are cleared together, so the old type cannot remain beside the new one. A
  // plain vertex sets none of them, and unrelated flags are kept.
  int16_t flags = static_cast<int16_t>(m_vertexFlags & ~(16 | 8 | 1));
  if (type == OdDb::k2dSplineCtlVertex) flags |= 16;
  if (type == OdDb::k2dSplineFitVertex) flags |= 8;
  if (type == OdDb::k2dCurveFitVertex) flags |= 1;
  m_vertexFlags = flags;
}

#define ODDB_CURRENT_CLASS OdDb3dPolylineVertex
ODDB_DEFINE_FIELDS(OdDb3dPolylineVertex, ODDB_3DVERTEX_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, 11, "VERTEX",
                    OdDb3dPolylineVertex::fieldTable())

OdDb::Vertex3dType OdDb3dPolylineVertex::vertexType() const {
  // The bits are tested in the same order as for 2D vertices, but there is no curve-fit kind: bit
  // 1 alone reports a simple vertex.
  if (m_vertexFlags & 16) return OdDb::k3dControlVertex;
  if (m_vertexFlags & 8) return OdDb::k3dFitVertex;
  return OdDb::k3dSimpleVertex;
}

#define ODDB_CURRENT_CLASS OdDbPolyFaceMeshVertex
ODDB_DEFINE_FIELDS(OdDbPolyFaceMeshVertex, ODDB_MESHVERTEX_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, 13, "VERTEX",
                    OdDbPolyFaceMeshVertex::fieldTable())

#define ODDB_CURRENT_CLASS OdDbFaceRecord
ODDB_DEFINE_FIELDS(OdDbFaceRecord, ODDB_FACERECORD_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbFaceRecord, OdDbVertex, 14, "VERTEX", OdDbFaceRecord::fieldTable())

// ---- solid, trace, ray, construction line ----

#define ODDB_CORNERS(Class)                                                                      \
  void Class::getPointAt(int index, OdGePoint3d& point) const {                                  \
    const OdGePoint3d* corners[] = {&m_point0, &m_point1, &m_point2, &m_point3};                 \
    if (index < 0 || index > 3) throw OdError(eInvalidIndex, "corner " + std::to_string(index)); \
    point = *corners[index];                                                                     \
  }                                                                                              \
  void Class::setPointAt(int index, const OdGePoint3d& point) {                                  \
    OdGePoint3d* corners[] = {&m_point0, &m_point1, &m_point2, &m_point3};                       \
    if (index < 0 || index > 3) throw OdError(eInvalidIndex, "corner " + std::to_string(index)); \
    *corners[index] = point;                                                                     \
  }

#define ODDB_CURRENT_CLASS OdDbSolid
ODDB_DEFINE_FIELDS(OdDbSolid, ODDB_TRACE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, 31, "SOLID", OdDbSolid::fieldTable())
ODDB_CORNERS(OdDbSolid)

#define ODDB_CURRENT_CLASS OdDbTrace
ODDB_DEFINE_FIELDS(OdDbTrace, ODDB_TRACE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, 32, "TRACE", OdDbTrace::fieldTable())
ODDB_CORNERS(OdDbTrace)

#define ODDB_CURRENT_CLASS OdDbRay
ODDB_DEFINE_FIELDS(OdDbRay, ODDB_RAY_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbRay, OdDbCurve, 40, "RAY", OdDbRay::fieldTable())

#define ODDB_CURRENT_CLASS OdDbXline
ODDB_DEFINE_FIELDS(OdDbXline, ODDB_XLINE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbXline, OdDbCurve, 41, "XLINE", OdDbXline::fieldTable())

// ---- texts and attributes ----

#define ODDB_CURRENT_CLASS OdDbText
ODDB_DEFINE_FIELDS(OdDbText, ODDB_TEXT_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbText, OdDbEntity, 1, "TEXT", OdDbText::fieldTable())

void OdDbText::mirrorInX(bool mirror) {
  // Mirroring in X is bit 2 and in Y bit 4, so the two can be switched independently.
  m_generationFlags = static_cast<int16_t>(mirror ? m_generationFlags | 2 : m_generationFlags & ~2);
}
void OdDbText::mirrorInY(bool mirror) {
  m_generationFlags = static_cast<int16_t>(mirror ? m_generationFlags | 4 : m_generationFlags & ~4);
}

static int16_t SetBit(int16_t flags, int bit, bool on) {
  // The operators work on int, so the result is cast back to the 16-bit type of the flags.
  return static_cast<int16_t>(on ? flags | bit : flags & ~bit);
}

#define ODDB_CURRENT_CLASS OdDbAttributeDefinition
ODDB_DEFINE_FIELDS(OdDbAttributeDefinition, ODDB_ATTDEF_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, 3, "ATTDEF",
                    OdDbAttributeDefinition::fieldTable())

void OdDbAttributeDefinition::setInvisible(bool on) {
  // The four attribute properties are separate bits: 1, 2, 4 and 8. Flags 9 mean invisible and
  // preset; switching invisible off leaves 8.
  m_attributeFlags = SetBit(m_attributeFlags, 1, on);
}
void OdDbAttributeDefinition::setConstant(bool on) {
  m_attributeFlags = SetBit(m_attributeFlags, 2, on);
}
void OdDbAttributeDefinition::setVerifiable(bool on) {
  m_attributeFlags = SetBit(m_attributeFlags, 4, on);
}
void OdDbAttributeDefinition::setPreset(bool on) {
  m_attributeFlags = SetBit(m_attributeFlags, 8, on);
}

#define ODDB_CURRENT_CLASS OdDbAttribute
ODDB_DEFINE_FIELDS(OdDbAttribute, ODDB_ATTRIB_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbAttribute, OdDbText, 2, "ATTRIB", OdDbAttribute::fieldTable())

void OdDbAttribute::setInvisible(bool on) { m_attributeFlags = SetBit(m_attributeFlags, 1, on); }

// ---- block references ----

#define ODDB_CURRENT_CLASS OdDbBlockReference
// Reading shares the polylines' hook, but writing has its own, because an insert may have no
// attributes to announce.
ODDB_DEFINE_FIELDS(OdDbBlockReference, ODDB_INSERT_FIELDS, &ReadFollowFlag, &WriteInsertFollowFlag)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, 7, "INSERT", OdDbBlockReference::fieldTable())

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale) {
  // All three factors are checked before any is stored, so a bad one leaves the old scale whole.
  // Negative factors pass, as they mirror the block; values near zero would flatten it and make
  // its transformation impossible to invert.
  for (double f : {scale.sx, scale.sy, scale.sz})
    if (!std::isfinite(f) || std::fabs(f) < 1e-10) throw OdError(eInvalidInput, "scale factor");
  m_xScale = scale.sx;
  m_yScale = scale.sy;
  m_zScale = scale.sz;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const {
  return OdDbObjectIteratorPtr(new OdDbObjectIterator(m_attributeIds));
}

// Works like OdDbComplexEntity::appendVertex: with a database the attribute gets its id at once,
// otherwise it is held as pending and a default id is returned.
OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  if (!attribute) throw OdError(eInvalidInput, "null attribute");
  if (OdDbDatabase* db = database()) {
    OdDbObjectId id = db->addOdDbObject(attribute, objectId());
    m_attributeIds.push_back(id);
    return id;
  }
  m_pendingAttributes.emplace_back(attribute);
  return OdDbObjectId();
}

#define ODDB_CURRENT_CLASS OdDbMInsertBlock
// The insert hooks fit here because this class derives from OdDbBlockReference, which the write
// hook's static_cast relies on. Both classes are registered under the name INSERT.
ODDB_DEFINE_FIELDS(OdDbMInsertBlock, ODDB_MINSERT_FIELDS, &ReadFollowFlag, &WriteInsertFollowFlag)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference, 8, "INSERT",
                    OdDbMInsertBlock::fieldTable())
