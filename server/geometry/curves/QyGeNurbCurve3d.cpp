/*
 * Wraps one owned NURBS curve of the curve library as a spline of space. Definition data, a full
 * knot vector or fit points pass through Lift to KvNurbBuild, and the resulting curve is installed
 * by Replace, which deletes the one before. Queries check for a missing curve first and then ask
 * the library, turning its points back into the API's own. The fit data live beside the curve and
 * are rewritten only by setFitData and assignment, so a new definition or a transform leaves them
 * as they were.
 */
#include "server/geometry/curves/QyGeNurbCurve3d.h"

#include <new>

#include "geometry/curves/NURBS.h"
#include "server/geometry/curves/KvCurveProjection.h"
#include "server/geometry/curves/KvNurbBuild.h"
#include "server/geometry/curves/MyGeCurve3d.h"

namespace {

// Changes the point type only; order and count are kept, which matters because weights and knots
// are matched to the points by position.
std::vector<C3Point> Lift(const QyArray<QyGePoint3d>& points) {
  std::vector<C3Point> out;
  out.reserve(static_cast<size_t>(points.length()));
  for (const QyGePoint3d& p : points) out.emplace_back(p.x, p.y, p.z);
  return out;
}

}  // namespace

QyGeNurbCurve3d::QyGeNurbCurve3d() : m_fitTol(QyGeContext::gTol.equalVector()) {}

// Makes a second NURBS so that each object can delete its own. A null source curve stays null, and
// a failed nothrow allocation also gives null while the fit data are still copied.
QyGeNurbCurve3d::QyGeNurbCurve3d(const QyGeNurbCurve3d& other)
    : QyGeCurve3d(),
      m_curve(other.m_curve != nullptr ? new (std::nothrow) CNURBS(*other.m_curve) : nullptr),
      m_fitPoints(other.m_fitPoints),
      m_startTangent(other.m_startTangent),
      m_endTangent(other.m_endTangent),
      m_fitTol(other.m_fitTol),
      m_tangentsFlag(other.m_tangentsFlag) {}

QyGeNurbCurve3d& QyGeNurbCurve3d::operator=(const QyGeNurbCurve3d& other) {
  // Spares a needless duplicate of the curve when an object is assigned to itself.
  if (this == &other) return *this;
  Replace(other.m_curve != nullptr ? new (std::nothrow) CNURBS(*other.m_curve) : nullptr);
  m_fitPoints = other.m_fitPoints;
  m_startTangent = other.m_startTangent;
  m_endTangent = other.m_endTangent;
  m_fitTol = other.m_fitTol;
  m_tangentsFlag = other.m_tangentsFlag;
  return *this;
}

QyGeNurbCurve3d::~QyGeNurbCurve3d() { delete m_curve; }

// The one place that exchanges the curve after construction. It becomes the owner of the argument,
// and null empties the object. Passing the curve already held would leave a dangling pointer, as
// the delete comes first.
void QyGeNurbCurve3d::Replace(CNURBS* curve) {
  delete m_curve;
  m_curve = curve;
}

void QyGeNurbCurve3d::setDefinitionData(int degree, bool, bool, const QyArray<double>& knots,
                                        const QyArray<QyGePoint3d>& controlPoints,
                                        const QyArray<double>& weights, double, double span) {
  // Emptied first, so data that the builder refuses leave no curve at all; contrast setFitData,
  // which keeps the old one.
  Replace(nullptr);
  Replace(KvNurbBuild::FromDefinition(degree, knots, Lift(controlPoints), weights, span));
}

void QyGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                        QyArray<double>& knots, QyArray<QyGePoint3d>& controlPoints,
                                        QyArray<double>& weights, double& tol, double& span) const {
  // Leaves every output as the caller had it, degree and flags included, so a caller should
  // initialise them beforehand.
  if (m_curve == nullptr) return;
  std::vector<C3Point> points;
  KvNurbBuild::ReadDefinition(*m_curve, degree, knots, points, weights, span);
  // Asked of the curve itself, so it reflects what was built and not the flag once passed to
  // setDefinitionData, which is ignored there.
  rational = m_curve->IsRational();
  periodic = false;
  tol = 0.0001;
  for (const C3Point& p : points) controlPoints.append(QyGePoint3d(p.x, p.y, p.z));
}

void QyGeNurbCurve3d::set(int degree, const QyArray<double>& knots,
                          const QyArray<QyGePoint3d>& controlPoints, const QyArray<double>& weights,
                          bool) {
  Replace(nullptr);
  // The builder takes the knots as a full vector here, whereas setDefinitionData passes stored
  // knots together with a span; the two arrays are not interchangeable.
  Replace(KvNurbBuild::FromKnotVector(degree, knots, Lift(controlPoints), weights));
}

QyGeNurbCurve3d& QyGeNurbCurve3d::setFitData(const QyArray<QyGePoint3d>& fitPoints,
                                             const QyGeVector3d& startTangent,
                                             const QyGeVector3d& endTangent, const QyGeTol& tol,
                                             bool tangentsFlag, bool rebuild) {
  if (rebuild) {
    CNURBS* fitted = KvNurbBuild::FitCubic(
        Lift(fitPoints), tol.equalPoint(), C3Point(startTangent.x, startTangent.y, startTangent.z),
        C3Point(endTangent.x, endTangent.y, endTangent.z), tangentsFlag);
    // The only early way out: neither the curve nor any fit field has changed yet, so a failed fit
    // leaves a consistent object. The caller gets no other sign of it.
    if (fitted == nullptr) return *this;
    Replace(fitted);
  }
  m_fitPoints = fitPoints;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_fitTol = tol.equalPoint();
  m_tangentsFlag = tangentsFlag;
  return *this;
}

bool QyGeNurbCurve3d::getFitData(QyArray<QyGePoint3d>& fitPoints, QyGeTol& tol,
                                 bool& tangentsDefined, QyGeVector3d& startTangent,
                                 QyGeVector3d& endTangent) const {
  fitPoints = m_fitPoints;
  // One stored number serves as both tolerances: after a fit with equalPoint 0.01, both come back
  // as 0.01 whatever equalVector was.
  tol.setEqualPoint(m_fitTol);
  tol.setEqualVector(m_fitTol);
  const double t = QyGeContext::gTol.equalVector();
  // Both tangents must be longer than the default vector tolerance; one zero tangent is enough for
  // false, even if the fit was made with the tangents flag set.
  tangentsDefined = !KvT::IsEqual(m_startTangent.length(), 0.0, t) &&
                    !KvT::IsEqual(m_endTangent.length(), 0.0, t);
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return m_fitPoints.length() >= 2;
}

double QyGeNurbCurve3d::getKnot(int i) const {
  // The answer 0.0 can also be a real knot value, so it does not prove that the curve is missing.
  if (m_curve == nullptr || m_curve->Knots() == nullptr) return 0.0;
  return m_curve->Knots()->GetKnot(i);
}

QyGePoint3d QyGeNurbCurve3d::startPoint() const {
  C3Point p;
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->StartParam(), p) != kGeoOk)
    return QyGePoint3d::kOrigin;
  return QyGePoint3d(p.x, p.y, p.z);
}

QyGePoint3d QyGeNurbCurve3d::endPoint() const {
  C3Point p;
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->EndParam(), p) != kGeoOk)
    return QyGePoint3d::kOrigin;
  return QyGePoint3d(p.x, p.y, p.z);
}

void QyGeNurbCurve3d::getSamplePoints(double tol, QyArray<QyGePoint3d>& points,
                                      QyArray<double>& params) const {
  // Without a curve both arrays keep their contents, because samples are appended and nothing is
  // cleared here.
  if (m_curve != nullptr) m_curve->GetSamplePoints(tol, points, params);
}

void QyGeNurbCurve3d::getSamplePoints(double from, double to, double tol,
                                      QyArray<QyGePoint3d>& points, QyArray<double>& params) const {
  if (m_curve != nullptr) m_curve->GetSamplePointsInRange(tol, from, to, points, params);
}

QyGeBoundBlock3d QyGeNurbCurve3d::orthoBoundBlock() const {
  QyGeBoundBlock3d box;
  CExtents ext;
  // Extents are read only after the call reports success; otherwise the box returned is a default
  // one.
  if (m_curve == nullptr || m_curve->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY, ext.m_minZ);
  box.m_max.set(ext.m_maxX, ext.m_maxY, ext.m_maxZ);
  return box;
}

QyGeNurbCurve3d& QyGeNurbCurve3d::transformBy(const QyGeMatrix3d& m) {
  // Works on the held NURBS in place, so earlier samples, boxes and end points no longer apply.
  // Fit points and tangents keep their old coordinates.
  MyGeCurve3d(m_curve).TransformBy(m);
  return *this;
}

QyGePoint3d QyGeNurbCurve3d::closestPointTo(const QyGePoint3d& point, const QyGeTol&,
                                            bool* ok) const {
  // Cleared up front so that both early returns report failure. Since they return the origin, ok
  // is the only way to tell a failure from a nearest point that lies at the origin.
  if (ok != nullptr) *ok = false;
  if (m_curve == nullptr) return QyGePoint3d::kOrigin;
  C3Point foot;
  // Filled by the projection but not passed on; the caller receives the point alone.
  double t, distance;
  if (!KvCurveProjection::Nearest(*m_curve, C3Point(point.x, point.y, point.z), foot, t, distance))
    return QyGePoint3d(0.0, 0.0, 0.0);
  if (ok != nullptr) *ok = true;
  return QyGePoint3d(foot.x, foot.y, foot.z);
}
