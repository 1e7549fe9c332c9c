/*
 * Owns the NURBS behind the plane and space splines and turns their points into the curve
 * library's 3D points and back. Lift and Drop are overloaded by point type, so one template body
 * serves both dimensions. New curves come from KvNurbBuild or Clone and are installed through
 * Replace, which deletes the previous one. The fit data are a separate record: building from
 * definition data or a knot vector leaves them untouched, and storing them need not change the
 * curve. Allocation and building can yield null, so the queries test the curve first.
 */
#include "geometry/server/curves/QyGeNurbCurveBase.h"

#include <new>
#include <vector>

#include "geometry/curves/NURBS.h"
#include "geometry/server/curves/KvNurbBuild.h"
#include "geometry/server/curves/QyGeNurbCurve2d.h"
#include "geometry/server/curves/QyGeNurbCurve3d.h"

namespace {

// A point or vector of the plane lies at z 0 in the curve library's space.
C3Point Lift(const QyGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }
C3Point Lift(const QyGeVector2d& v) { return C3Point(v.x, v.y, 0.0); }
C3Point Lift(const QyGePoint3d& p) { return C3Point(p.x, p.y, p.z); }
C3Point Lift(const QyGeVector3d& v) { return C3Point(v.x, v.y, v.z); }

void Drop(const C3Point& p, QyGePoint2d& out) { out = QyGePoint2d(p.x, p.y); }
void Drop(const C3Point& p, QyGePoint3d& out) { out = QyGePoint3d(p.x, p.y, p.z); }

// The inner call picks the single-point overload for the element type; order and count are kept,
// and an empty array gives an empty vector.
template <class Point>
std::vector<C3Point> Lift(const QyArray<Point>& points) {
  std::vector<C3Point> out;
  out.reserve(static_cast<size_t>(points.length()));
  for (const Point& p : points) out.push_back(Lift(p));
  return out;
}

// Null stands both for no source curve and for a failed allocation, so a copy can lack a curve
// that its source has.
CNURBS* Clone(const CNURBS* curve) {
  return curve != nullptr ? new (std::nothrow) CNURBS(*curve) : nullptr;
}

}  // namespace

template <class Derived, class Curve, class Point, class Vector>
QyGeNurbCurveBase<Derived, Curve, Point, Vector>::QyGeNurbCurveBase()
    : m_fitTol(QyGeContext::gTol.equalVector()) {}

template <class Derived, class Curve, class Point, class Vector>
QyGeNurbCurveBase<Derived, Curve, Point, Vector>::QyGeNurbCurveBase(const QyGeNurbCurveBase& other)
    : Curve(),
      m_curve(Clone(other.m_curve)),
      m_fitPoints(other.m_fitPoints),
      m_startTangent(other.m_startTangent),
      m_endTangent(other.m_endTangent),
      m_fitTol(other.m_fitTol),
      m_tangentsFlag(other.m_tangentsFlag) {
  // The initialiser list default-constructs the curve base, so its state is carried over here, and
  // only for a Derived that asks for it. The test is made at compile time.
  if constexpr (Derived::kCopiesCurveBase) Curve::operator=(other);
}

template <class Derived, class Curve, class Point, class Vector>
QyGeNurbCurveBase<Derived, Curve, Point, Vector>&
QyGeNurbCurveBase<Derived, Curve, Point, Vector>::operator=(const QyGeNurbCurveBase& other) {
  if (this == &other) return *this;
  if constexpr (Derived::kCopiesCurveBase) Curve::operator=(other);
  // The argument is evaluated before Replace runs, so the clone exists before the old curve is
  // deleted.
  Replace(Clone(other.m_curve));
  m_fitPoints = other.m_fitPoints;
  m_startTangent = other.m_startTangent;
  m_endTangent = other.m_endTangent;
  m_fitTol = other.m_fitTol;
  m_tangentsFlag = other.m_tangentsFlag;
  return *this;
}

template <class Derived, class Curve, class Point, class Vector>
QyGeNurbCurveBase<Derived, Curve, Point, Vector>::~QyGeNurbCurveBase() {
  delete m_curve;
}

// Takes ownership of the given curve, which may be null. It must not be the curve already held,
// since that one is deleted first.
template <class Derived, class Curve, class Point, class Vector>
void QyGeNurbCurveBase<Derived, Curve, Point, Vector>::Replace(CNURBS* curve) {
  delete m_curve;
  m_curve = curve;
}

template <class Derived, class Curve, class Point, class Vector>
void QyGeNurbCurveBase<Derived, Curve, Point, Vector>::setDefinitionData(
    int degree, bool, bool, const QyArray<double>& knots, const QyArray<Point>& controlPoints,
    const QyArray<double>& weights, double, double span) {
  // The old curve goes before the new one is built, so a build that yields null cannot leave the
  // earlier shape in place.
  Replace(nullptr);
  Replace(KvNurbBuild::FromDefinition(degree, knots, Lift(controlPoints), weights, span));
}

template <class Derived, class Curve, class Point, class Vector>
void QyGeNurbCurveBase<Derived, Curve, Point, Vector>::getDefinitionData(
    int& degree, bool& rational, bool& periodic, QyArray<double>& knots,
    QyArray<Point>& controlPoints, QyArray<double>& weights, double& tol, double& span) const {
  // The outputs keep the caller's values here, so they need setting beforehand if the curve may be
  // missing.
  if (m_curve == nullptr) return;
  std::vector<C3Point> points;
  KvNurbBuild::ReadDefinition(*m_curve, degree, knots, points, weights, span);
  rational = m_curve->IsRational();
  periodic = false;
  tol = 0.0001;
  for (const C3Point& p : points) {
    // The control points are read in 3D into a local list first; Drop then gives each one its
    // final type, losing z for the plane.
    Point point;
    Drop(p, point);
    controlPoints.append(point);
  }
}

template <class Derived, class Curve, class Point, class Vector>
void QyGeNurbCurveBase<Derived, Curve, Point, Vector>::set(int degree, const QyArray<double>& knots,
                                                           const QyArray<Point>& controlPoints,
                                                           const QyArray<double>& weights, bool) {
  Replace(nullptr);
  Replace(KvNurbBuild::FromKnotVector(degree, knots, Lift(controlPoints), weights));
}

template <class Derived, class Curve, class Point, class Vector>
Derived& QyGeNurbCurveBase<Derived, Curve, Point, Vector>::setFitData(
    const QyArray<Point>& fitPoints, const Vector& startTangent, const Vector& endTangent,
    const QyGeTol& tol, bool tangentsFlag, bool rebuild) {
  Derived& self = static_cast<Derived&>(*this);
  if (rebuild) {
    // The fit is made aside, while the current curve is still held. Returning on null before any
    // member is written keeps the curve and the fit data in step with each other.
    CNURBS* fitted = KvNurbBuild::FitCubic(Lift(fitPoints), tol.equalPoint(), Lift(startTangent),
                                           Lift(endTangent), tangentsFlag);
    if (fitted == nullptr) return self;
    Replace(fitted);
  }
  // Without rebuild only this record changes, so the fit data can then describe another shape than
  // the curve has.
  m_fitPoints = fitPoints;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_fitTol = tol.equalPoint();
  m_tangentsFlag = tangentsFlag;
  return self;
}

template <class Derived, class Curve, class Point, class Vector>
bool QyGeNurbCurveBase<Derived, Curve, Point, Vector>::getFitData(QyArray<Point>& fitPoints,
                                                                  QyGeTol& tol,
                                                                  bool& tangentsDefined,
                                                                  Vector& startTangent,
                                                                  Vector& endTangent) const {
  fitPoints = m_fitPoints;
  // One stored number fills both tolerances: after setFitData with an equalPoint of 0.01,
  // equalPoint and equalVector both come back as 0.01.
  tol.setEqualPoint(m_fitTol);
  tol.setEqualVector(m_fitTol);
  const double t = QyGeContext::gTol.equalVector();
  // Worked out from the tangent lengths and not from the stored flag. Both must differ from zero:
  // a start tangent (1, 0) with an end tangent (0, 0) gives false.
  tangentsDefined = !KvT::IsEqual(m_startTangent.length(), 0.0, t) &&
                    !KvT::IsEqual(m_endTangent.length(), 0.0, t);
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return m_fitPoints.length() >= 2;
}

template <class Derived, class Curve, class Point, class Vector>
double QyGeNurbCurveBase<Derived, Curve, Point, Vector>::getKnot(int i) const {
  // The answer 0 may also be the value of a real knot, so it does not by itself show that the
  // curve is missing.
  if (m_curve == nullptr || m_curve->Knots() == nullptr) return 0.0;
  return m_curve->Knots()->GetKnot(i);
}

template <class Derived, class Curve, class Point, class Vector>
Point QyGeNurbCurveBase<Derived, Curve, Point, Vector>::startPoint() const {
  C3Point p;
  // The point is evaluated at the start parameter and not taken from the first control point; a
  // failed evaluation answers the origin, as a missing curve does.
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->StartParam(), p) != kGeoOk)
    return Point::kOrigin;
  Point point;
  Drop(p, point);
  return point;
}

template <class Derived, class Curve, class Point, class Vector>
Point QyGeNurbCurveBase<Derived, Curve, Point, Vector>::endPoint() const {
  C3Point p;
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->EndParam(), p) != kGeoOk)
    return Point::kOrigin;
  Point point;
  Drop(p, point);
  return point;
}

// The member bodies are in this source file and not in the header, so other sources can link only
// against the instantiations made here. A further spline type needs its own line.
template class QyGeNurbCurveBase<QyGeNurbCurve2d, QyGeCurve2d, QyGePoint2d, QyGeVector2d>;
template class QyGeNurbCurveBase<QyGeNurbCurve3d, QyGeCurve3d, QyGePoint3d, QyGeVector3d>;
