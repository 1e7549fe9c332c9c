#include "geometry/api/QyGeNurbCurve2d.h"

#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeKitValues.h"
#include "geometry/api/QyGeNurbCurve2dImp.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/PointArray.h"
#include "geometry/kit/OdGeNurbCurve2d.h"

KV_KIT2D_BEGIN

using QyGeKitValues::Kit;

namespace {

// The library curve's control points and its knots knot(0) .. knot(n + 3).
void ReadDefinition(const CNURBS& curve, QyArray<QyGePoint3d>& controlPoints,
                    QyArray<double>& knots) {
  const int32_t n = curve.ControlPointCount();
  for (int32_t i = 0; i < n; ++i) {
    const C3Point p = curve.GetControlPoint(i);
    controlPoints.append(QyGePoint3d(p.x, p.y, p.z));
  }
  for (int32_t i = 0; i < n + 4; ++i) knots.append(curve.Knots()->GetKnot(i));
}

void SetKit(OdGeNurbCurve2d& kit, int degree, const QyArray<double>& knots,
            const QyArray<QyGePoint3d>& controlPoints, bool periodic) {
  OdGeKnotVector kitKnots(1e-9);
  for (double k : knots) kitKnots.append(k);
  OdGePoint2dArray points;
  for (const QyGePoint3d& p : controlPoints) points.emplace_back(p.x, p.y);
  kit.set(degree, kitKnots, points, OdGeDoubleArray(), periodic);
}

}  // namespace

QyGeNurbCurve2d::QyGeNurbCurve2d()
    : QyGeSplineEnt2d(new QyGeEntity2dImp(QyGe::kNurbCurve2d, nullptr)),
      m_fitData(new QyGeNurbCurve2dImp()) {}

QyGeNurbCurve2d::QyGeNurbCurve2d(void* kitCurve)
    : QyGeSplineEnt2d(
          new QyGeEntity2dImp(QyGe::kNurbCurve2d, static_cast<OdGeNurbCurve2d*>(kitCurve))),
      m_fitData(new QyGeNurbCurve2dImp()) {}

QyGeNurbCurve2d::QyGeNurbCurve2d(const QyGeNurbCurve2d& other)
    : QyGeSplineEnt2d(other), m_fitData(new QyGeNurbCurve2dImp(*other.m_fitData)) {}

QyGeNurbCurve2d& QyGeNurbCurve2d::operator=(const QyGeNurbCurve2d& other) {
  if (this != &other) {
    QyGeEntity2d::operator=(other);
    *m_fitData = *other.m_fitData;
  }
  return *this;
}

QyGeNurbCurve2d::~QyGeNurbCurve2d() {
  delete m_fitData;
  m_fitData = nullptr;
}

QyGeEntity2d& QyGeNurbCurve2d::transformBy(const QyGeMatrix2d& m) {
  if (m_imp != nullptr && m_imp->Object() != nullptr)
    m_imp->GetOdGeNurbCurve2d().transformBy(Kit(m));
  for (QyGePoint2d& p : m_fitData->m_fitPoints) p.transformBy(m);
  // The tangents move with the linear part only: m t - m (0, 0).
  const QyGePoint2d origin = m * QyGePoint2d(0.0, 0.0);
  for (QyGeVector2d* t : {&m_fitData->m_startTangent, &m_fitData->m_endTangent}) {
    const QyGePoint2d image = m * QyGePoint2d(t->x, t->y);
    *t = image - origin;
  }
  return *this;
}

void QyGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                        QyArray<double>& knots, QyArray<QyGePoint2d>& controlPoints,
                                        QyArray<double>& weights, double& knotTol) const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return;
  OdGeKnotVector kitKnots;
  OdGePoint2dArray kitPoints;
  OdGeDoubleArray kitWeights;
  m_imp->GetOdGeNurbCurve2d().getDefinitionData(degree, rational, periodic, kitKnots, kitPoints,
                                                kitWeights);
  for (int i = 0; i < kitKnots.length(); ++i) knots.append(kitKnots[i]);
  for (const OdGePoint2d& p : kitPoints) controlPoints.append(QyGePoint2d(p.x, p.y));
  for (double w : kitWeights) weights.append(w);
  knotTol = kitKnots.tolerance();
}

void QyGeNurbCurve2d::set(int degree, const QyArray<double>& knots,
                          const QyArray<QyGePoint2d>& controlPoints, const QyArray<double>& weights,
                          bool periodic) {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return;
  OdGeKnotVector kitKnots(1e-9);
  for (double k : knots) kitKnots.append(k);
  OdGePoint2dArray points;
  for (const QyGePoint2d& p : controlPoints) points.emplace_back(p.x, p.y);
  OdGeDoubleArray kitWeights(weights.begin(), weights.end());
  m_imp->GetOdGeNurbCurve2d().set(degree, kitKnots, points, kitWeights, periodic);
}

bool QyGeNurbCurve2d::set(const QyArray<QyGePoint2d>& points) {
  const int count = points.length();
  if (count < 3 || m_imp == nullptr || m_imp->Object() == nullptr) return false;
  QyArray<QyGePoint3d> controlPoints;
  QyArray<double> knots;
  int degree = 0;
  if (!PointsToSpline(points, controlPoints, knots, &degree)) return false;
  // The library's definition as it is: a list whose last point repeats the first loses that
  // point, so four points that close make a periodic quadratic over three control points, and
  // the curve is periodic exactly when the library made periodic knots.
  const bool periodic = knots.length() > degree && knots[degree] != knots[0];
  SetKit(m_imp->GetOdGeNurbCurve2d(), degree, knots, controlPoints, periodic);
  return true;
}

QyGeNurbCurve2d& QyGeNurbCurve2d::setFitData(const QyArray<QyGePoint2d>& fitPoints,
                                             const QyGeVector2d& startTangent,
                                             const QyGeVector2d& endTangent, const QyGeTol& fitTol,
                                             bool periodic, bool rebuild) {
  if (rebuild) {
    QyArray<QyGePoint3d> points3d;
    for (const QyGePoint2d& p : fitPoints) points3d.append(QyGePoint3d(p.x, p.y, 0.0));
    QyArray<QyGePoint3d> controlPoints;
    QyArray<double> knots;
    if (!FitSpline(points3d, fitTol.equalPoint(), QyGeVector3d(startTangent.x, startTangent.y, 0.0),
                   QyGeVector3d(endTangent.x, endTangent.y, 0.0), periodic, controlPoints, knots))
      return *this;
    if (m_imp != nullptr && m_imp->Object() != nullptr)
      SetKit(m_imp->GetOdGeNurbCurve2d(), 3, knots, controlPoints, periodic);
  }
  m_fitData->m_fitPoints = fitPoints;
  m_fitData->m_startTangent = startTangent;
  m_fitData->m_endTangent = endTangent;
  m_fitData->m_fitTol = fitTol.equalPoint();
  m_fitData->m_periodic = periodic ? 1 : 0;
  return *this;
}

bool QyGeNurbCurve2d::getFitData(QyArray<QyGePoint2d>& fitPoints, QyGeTol& fitTol,
                                 bool& tangentsExist, QyGeVector2d& startTangent,
                                 QyGeVector2d& endTangent) const {
  fitPoints = m_fitData->m_fitPoints;
  fitTol.setEqualPoint(m_fitData->m_fitTol);
  fitTol.setEqualVector(m_fitData->m_fitTol);
  const double e = QyGeContext::gTol.equalVector();
  tangentsExist = !KvT::IsZero(m_fitData->m_startTangent.length(), e) &&
                  !KvT::IsZero(m_fitData->m_endTangent.length(), e);
  startTangent = m_fitData->m_startTangent;
  endTangent = m_fitData->m_endTangent;
  return m_fitData->m_fitPoints.length() > 1;
}

bool QyGeNurbCurve2d::PointsToSpline(const QyArray<QyGePoint2d>& points,
                                     QyArray<QyGePoint3d>& controlPoints, QyArray<double>& knots,
                                     int* degree) {
  std::unique_ptr<C3Point[]> lifted(
      new C3Point[static_cast<size_t>(points.length() > 0 ? points.length() : 1)]);
  for (int i = 0; i < points.length(); ++i)
    lifted[static_cast<size_t>(i)] = C3Point(points[i].x, points[i].y, 0.0);
  CNURBS* curve = nullptr;
  if (CNURBS::FromPoints(points.length(), lifted.get(), &curve) != kGeoOk || curve == nullptr) {
    delete curve;
    return false;
  }
  const std::unique_ptr<CNURBS> owned(curve);
  ReadDefinition(*curve, controlPoints, knots);
  if (degree != nullptr) *degree = curve->Degree();
  return true;
}

bool QyGeNurbCurve2d::FitSpline(const QyArray<QyGePoint3d>& fitPoints, double tol,
                                const QyGeVector3d& startTangent, const QyGeVector3d& endTangent,
                                bool closed, QyArray<QyGePoint3d>& controlPoints,
                                QyArray<double>& knots) {
  controlPoints.removeAll();
  knots.removeAll();
  if (fitPoints.length() < 2) return false;
  CPointArray points;
  for (const QyGePoint3d& p : fitPoints)
    if (points.Append(C3Point(p.x, p.y, p.z)) != kGeoOk) return false;
  CNURBS* curve = nullptr;
  const GeoStatus st =
      CNURBS::FitSpline(points, tol, C3Point(startTangent.x, startTangent.y, startTangent.z),
                        C3Point(endTangent.x, endTangent.y, endTangent.z), closed, &curve);
  const std::unique_ptr<CNURBS> owned(curve);
  if (st != kGeoOk || curve == nullptr) return false;
  ReadDefinition(*curve, controlPoints, knots);
  return true;
}

KV_KIT2D_END
