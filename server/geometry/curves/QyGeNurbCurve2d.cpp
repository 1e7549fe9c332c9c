/*
 * Wraps one owned NURBS curve of the curve library as a spline of the plane. Plane points are
 * lifted to z = 0 on the way in, KvNurbBuild makes or reads the curve, and z is dropped again on
 * the way out. Every change of curve after construction goes through Replace, which keeps one
 * owner for the pointer. The fit data are a separate record: only setFitData and assignment
 * rewrite them, so they need not describe the curve now held.
 */
#include "server/geometry/curves/QyGeNurbCurve2d.h"

#include <new>

#include "geometry/curves/NURBS.h"
#include "server/geometry/curves/KvNurbBuild.h"
#include "server/geometry/curves/MyGeCurve2d.h"

namespace {

// The builders take space points only, so each point gets z = 0; (3, 4) becomes (3, 4, 0). An
// empty array gives an empty list.
std::vector<C3Point> Lift(const QyArray<QyGePoint2d>& points) {
  std::vector<C3Point> out;
  out.reserve(static_cast<size_t>(points.length()));
  for (const QyGePoint2d& p : points) out.emplace_back(p.x, p.y, 0.0);
  return out;
}

}  // namespace

QyGeNurbCurve2d::QyGeNurbCurve2d() : m_fitTol(QyGeContext::gTol.equalVector()) {}

// The NURBS is duplicated because each object deletes its own in the destructor; sharing the
// pointer would delete it twice. If the nothrow allocation fails, the copy has the fit data but no
// curve.
QyGeNurbCurve2d::QyGeNurbCurve2d(const QyGeNurbCurve2d& other)
    : QyGeCurve2d(other),
      m_curve(other.m_curve != nullptr ? new (std::nothrow) CNURBS(*other.m_curve) : nullptr),
      m_fitPoints(other.m_fitPoints),
      m_startTangent(other.m_startTangent),
      m_endTangent(other.m_endTangent),
      m_fitTol(other.m_fitTol),
      m_tangentsFlag(other.m_tangentsFlag) {}

QyGeNurbCurve2d& QyGeNurbCurve2d::operator=(const QyGeNurbCurve2d& other) {
  if (this == &other) return *this;
  QyGeCurve2d::operator=(other);
  // The argument is evaluated first, so the copy exists before Replace deletes the old curve.
  Replace(other.m_curve != nullptr ? new (std::nothrow) CNURBS(*other.m_curve) : nullptr);
  m_fitPoints = other.m_fitPoints;
  m_startTangent = other.m_startTangent;
  m_endTangent = other.m_endTangent;
  m_fitTol = other.m_fitTol;
  m_tangentsFlag = other.m_tangentsFlag;
  return *this;
}

QyGeNurbCurve2d::~QyGeNurbCurve2d() { delete m_curve; }

// Takes ownership of the argument, which may be null. It must not be the curve already held, since
// that one is deleted first.
void QyGeNurbCurve2d::Replace(CNURBS* curve) {
  delete m_curve;
  m_curve = curve;
}

void QyGeNurbCurve2d::setDefinitionData(int degree, bool, bool, const QyArray<double>& knots,
                                        const QyArray<QyGePoint2d>& controlPoints,
                                        const QyArray<double>& weights, double, double span) {
  // The old curve goes before the build, so when the builder returns null the object ends up empty
  // and not with an outdated curve. The fit data stay as they were.
  Replace(nullptr);
  Replace(KvNurbBuild::FromDefinition(degree, knots, Lift(controlPoints), weights, span));
}

void QyGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                        QyArray<double>& knots, QyArray<QyGePoint2d>& controlPoints,
                                        QyArray<double>& weights, double& tol, double& span) const {
  if (m_curve == nullptr) return;
  std::vector<C3Point> points;
  // Knots and weights go straight into the caller's arrays; the control points take a detour
  // through a local list because they still have to lose their z.
  KvNurbBuild::ReadDefinition(*m_curve, degree, knots, points, weights, span);
  rational = m_curve->IsRational();
  periodic = false;
  tol = 0.0001;
  for (const C3Point& p : points) controlPoints.append(QyGePoint2d(p.x, p.y));
}

void QyGeNurbCurve2d::set(int degree, const QyArray<double>& knots,
                          const QyArray<QyGePoint2d>& controlPoints, const QyArray<double>& weights,
                          bool) {
  Replace(nullptr);
  Replace(KvNurbBuild::FromKnotVector(degree, knots, Lift(controlPoints), weights));
}

QyGeNurbCurve2d& QyGeNurbCurve2d::setFitData(const QyArray<QyGePoint2d>& fitPoints,
                                             const QyGeVector2d& startTangent,
                                             const QyGeVector2d& endTangent, const QyGeTol& tol,
                                             bool tangentsFlag, bool rebuild) {
  if (rebuild) {
    // Built before anything is touched: a null result returns with the old curve and the old fit
    // data both intact.
    CNURBS* fitted = KvNurbBuild::FitCubic(Lift(fitPoints), tol.equalPoint(),
                                           C3Point(startTangent.x, startTangent.y, 0.0),
                                           C3Point(endTangent.x, endTangent.y, 0.0), tangentsFlag);
    if (fitted == nullptr) return *this;
    Replace(fitted);
  }
  // Reached without rebuild too; then the curve keeps its shape and just the record changes.
  m_fitPoints = fitPoints;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  // Only the point tolerance is kept; getFitData later answers it for both the point and the
  // vector tolerance.
  m_fitTol = tol.equalPoint();
  m_tangentsFlag = tangentsFlag;
  return *this;
}

bool QyGeNurbCurve2d::getFitData(QyArray<QyGePoint2d>& fitPoints, QyGeTol& tol,
                                 bool& tangentsDefined, QyGeVector2d& startTangent,
                                 QyGeVector2d& endTangent) const {
  fitPoints = m_fitPoints;
  tol.setEqualPoint(m_fitTol);
  tol.setEqualVector(m_fitTol);
  const double t = QyGeContext::gTol.equalVector();
  // Derived from the stored vectors and not from m_tangentsFlag: both must have a length other
  // than zero. A start tangent (1, 0) with an end tangent (0, 0) gives false.
  tangentsDefined = !KvT::IsEqual(m_startTangent.length(), 0.0, t) &&
                    !KvT::IsEqual(m_endTangent.length(), 0.0, t);
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  // The outputs are filled in either case; false merely says that fewer than two points came back.
  return m_fitPoints.length() >= 2;
}

double QyGeNurbCurve2d::getKnot(int i) const {
  if (m_curve == nullptr || m_curve->Knots() == nullptr) return 0.0;
  return m_curve->Knots()->GetKnot(i);
}

QyGePoint2d QyGeNurbCurve2d::startPoint() const {
  C3Point p;
  // A missing curve and a failed evaluation give the same origin, so the result alone does not
  // tell them from a curve that starts there.
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->StartParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeNurbCurve2d::endPoint() const {
  C3Point p;
  if (m_curve == nullptr || m_curve->EvalPoint(m_curve->EndParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

QyGeBoundBlock2d QyGeNurbCurve2d::orthoBoundBlock() const {
  QyGeBoundBlock2d box;
  CExtents ext;
  // The null test must stay first, as the calls after it use the pointer. Empty extents are
  // refused so that their bounds never reach the box.
  if (m_curve == nullptr || m_curve->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY);
  box.m_max.set(ext.m_maxX, ext.m_maxY);
  return box;
}

void QyGeNurbCurve2d::getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                                      QyArray<double>& params) const {
  // The wrapper is a temporary around the held pointer; this object goes on owning the curve.
  MyGeCurve2d(m_curve).GetSamplePoints(tol, points, params);
}

void QyGeNurbCurve2d::getSamplePoints(double, double, double tol, QyArray<QyGePoint2d>& points,
                                      QyArray<double>& params) const {
  MyGeCurve2d(m_curve).GetSamplePoints(tol, points, params);
}

QyGeNurbCurve2d& QyGeNurbCurve2d::transformBy(const QyGeMatrix2d& m) {
  // Changes the held NURBS in place. The stored fit points and tangents are not transformed, so
  // getFitData still answers them as they were given.
  MyGeCurve2d(m_curve).TransformBy(m);
  return *this;
}

CCurve* QyGeNurbCurve2d::getData() const { return m_curve; }
