/*
 * Converts one database entity into a path of geometry-library curves lying in the XY plane.
 * Convert opens the entity for reading, picks a converter by its class, and lets it fill a new
 * path. The converters hand their curves to Add, which settles who owns them, and report failure
 * as a status. The path reaches the caller's array only after every step has succeeded; until then
 * a smart pointer frees it.
 */
#include "cadapi/hatch/XXXCDWGToGeo.h"

#include <cmath>
#include <memory>
#include <new>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyDbObject.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

namespace {

// Closes the entity however the conversion ends.
struct ReadOpen {
  QyDbObject* object = nullptr;
  ~ReadOpen() {
    if (object != nullptr) object->close();
  }
};

// Drops the z coordinate, so an entity at any elevation is converted as its projection.
C3Point Flat(const QyGePoint3d& p) { return C3Point(p.x, p.y, 0.0); }

// The end raised by whole turns until it lies beyond the start.
double After(double start, double end) {
  while (end <= start) end += kGeoTwoPi;
  return end;
}

// Takes over the curve: the path holds it on success, and it is deleted here on failure. Callers
// can pass the result of a non-throwing new directly, as null becomes a memory error.
GeoStatus Add(CPath& path, CCurve* curve) {
  if (curve == nullptr) return kGeoNoMemory;
  const GeoStatus st = path.AddCurve(curve, 1);
  if (st != kGeoOk) delete curve;
  return st;
}

GeoStatus FromLine(const QyDbLine& line, CPath& path) {
  return Add(path, new (std::nothrow) CLine(Flat(line.startPoint()), Flat(line.endPoint())));
}

GeoStatus FromArc(const QyDbArc& arc, CPath& path) {
  const double start = arc.startAngle();
  // An arc from 5.5 to 0.5 radians passes through zero: the end becomes 0.5 + 6.283 = 6.783 and
  // the sweep 1.283. Equal angles give a full turn.
  const double sweep = After(start, arc.endAngle()) - start;
  GeoStatus st = kGeoOk;
  // The constructor reports a refusal through st, so the arc stays owned here until that has been
  // checked.
  std::unique_ptr<CEllipArc> curve(
      new (std::nothrow) CEllipArc(arc.radius(), Flat(arc.center()), start, sweep, &st));
  if (!curve) return kGeoNoMemory;
  if (st != kGeoOk) return st;
  return Add(path, curve.release());
}

GeoStatus FromPolyline(const QyDbPolyline& polyline, CPath& path) {
  const unsigned int count = polyline.numVerts();
  if (count < 2) return kGeoOutOfDomain;
  // Four vertices make three segments when open and four when closed, the last running back to
  // vertex 0.
  const unsigned int segments = polyline.isClosed() ? count : count - 1;
  for (unsigned int i = 0; i < segments; ++i) {
    QyGePoint2d a2, b2;
    double bulge = 0.0;
    if (polyline.getPointAt(i, a2) != Qycore::eOk ||
        polyline.getPointAt((i + 1) % count, b2) != Qycore::eOk)
      return kGeoNotAvailable;
    if (polyline.getBulgeAt(i, bulge) != Qycore::eOk) bulge = 0.0;
    const C3Point a(a2.x, a2.y, 0.0), b(b2.x, b2.y, 0.0);
    // Coincident neighbours make no curve; if all of them coincide, the path stays empty and the
    // result is still a success.
    if (CVector::Distance(a, b) < 1e-6) continue;
    CCurve* curve = nullptr;
    if (bulge != 0.0) {
      GeoStatus st = kGeoOk;
      CEllipArc* arc = new (std::nothrow) CEllipArc(a, b, bulge, &st);
      if (arc == nullptr) return kGeoNoMemory;
      if (st == kGeoOk)
        curve = arc;
      else
        delete arc;  // a bulge the library refuses: the straight segment instead
    }
    if (curve == nullptr) curve = new (std::nothrow) CLine(a, b);
    const GeoStatus st = Add(path, curve);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}

GeoStatus FromCircle(const QyDbCircle& circle, CPath& path) {
  return Add(path, new (std::nothrow) CEllipse(Flat(circle.center()), circle.radius()));
}

GeoStatus FromEllipse(const QyDbEllipse& ellipse, CPath& path) {
  const QyGeVector3d major = ellipse.majorAxis();
  const double ratio = ellipse.radiusRatio();
  const C3Point u(major.x, major.y, 0.0);
  // The minor axis is the major one turned a quarter counterclockwise and scaled: (4, 0) with
  // ratio 0.5 gives (0, 2).
  const C3Point v(-major.y * ratio, major.x * ratio, 0.0);
  double start = 0.0, end = 0.0;
  if (ellipse.getStartParam(start) != Qycore::eOk || ellipse.getEndParam(end) != Qycore::eOk) {
    // Parameters of the ellipse equation from the geometric angles.
    auto param = [ratio](double angle) {
      // At 45 degrees with ratio 0.5 the tangent becomes 1 / 0.5 = 2, a parameter of about 63.4
      // degrees. Using atan2 keeps the quadrant.
      return std::atan2(std::sin(angle), ratio * std::cos(angle));
    };
    start = param(ellipse.startAngle());
    end = param(ellipse.endAngle());
    // atan2 returns negative values for the lower half, so they are raised by a turn.
    if (start < 0) start += kGeoTwoPi;
    if (end < 0) end += kGeoTwoPi;
  }
  // Equal parameters become a whole ellipse.
  end = After(start, end);
  return Add(path, new (std::nothrow) CEllipArc(Flat(ellipse.center()), u, v, start, end));
}

GeoStatus FromSpline(const QyDbSpline& spline, CPath& path) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  QyArray<QyGePoint3d> controlPoints;
  QyArray<double> knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                          pointTol, knotTol) != Qycore::eOk ||
      controlPoints.length() == 0)
    return kGeoNotAvailable;
  // Checked before any copying: there must be more knots than control points, and the degree must
  // lie within 1 to 9.
  if (knots.length() <= controlPoints.length() || degree < 1 || degree > 9) return kGeoOutOfDomain;
  CRealArray knotArray, weightArray;
  CPointArray pointArray;
  for (int i = 0; i < knots.length(); ++i)
    if (knotArray.Append(knots[i]) != kGeoOk) return kGeoNoMemory;
  for (int i = 0; i < controlPoints.length(); ++i)
    if (pointArray.Append(Flat(controlPoints[i])) != kGeoOk) return kGeoNoMemory;
  for (int i = 0; i < weights.length(); ++i)
    if (weightArray.Append(weights[i]) != kGeoOk) return kGeoNoMemory;
  CNURBS* curve = nullptr;
  // The presence of weights, not the rational flag, decides whether a weight array is passed.
  const GeoStatus st = CNURBS::FromDefinition(
      degree, knotArray, pointArray, weights.length() > 0 ? &weightArray : nullptr, &curve);
  if (st != kGeoOk) {
    delete curve;
    return st;
  }
  return Add(path, curve);
}

}  // namespace

XXXCDWGToGeo::~XXXCDWGToGeo() = default;

int32_t XXXCDWGToGeo::Convert(const QyDbObjectId& id, CGeoObjectArray& paths) {
  ReadOpen open;
  if (Kv::qydbOpenQyDbObject(open.object, id, QyDb::kForRead) != Qycore::eOk ||
      open.object == nullptr)
    return kGeoNotAvailable;
  const QyDbObject* object = open.object;
  // The class must match exactly for the casts below; an entity of a derived class is reported as
  // not available.
  const QyRxClass* cls = object->isA();
  std::unique_ptr<CPath> path(new (std::nothrow) CPath);
  if (!path) return kGeoNoMemory;
  GeoStatus st;
  if (cls == QyDbLine::desc())
    st = FromLine(*static_cast<const QyDbLine*>(object), *path);
  else if (cls == QyDbArc::desc())
    st = FromArc(*static_cast<const QyDbArc*>(object), *path);
  else if (cls == QyDbPolyline::desc())
    st = FromPolyline(*static_cast<const QyDbPolyline*>(object), *path);
  else if (cls == QyDbCircle::desc())
    st = FromCircle(*static_cast<const QyDbCircle*>(object), *path);
  else if (cls == QyDbEllipse::desc())
    st = FromEllipse(*static_cast<const QyDbEllipse*>(object), *path);
  else if (cls == QyDbSpline::desc())
    st = FromSpline(*static_cast<const QyDbSpline*>(object), *path);
  else
    return kGeoNotAvailable;
  if (st != kGeoOk) return st;
  // An empty path (every segment too short) still counts as converted.
  path->UpdateDomain();
  // The smart pointer lets go only after the array has accepted the path. Releasing earlier would
  // leak it on failure, and not releasing would delete a path the array still holds.
  st = paths.Add(path.get());
  if (st != kGeoOk) return st;
  path.release();
  return kGeoOk;
}
