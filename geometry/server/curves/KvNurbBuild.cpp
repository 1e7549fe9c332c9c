/*
 * Turns plain arrays into curve-library NURBS curves and back. One builder assembles the knots,
 * control points and weights itself, while the other two fill library arrays and leave the
 * construction to the library. Each builder hands the caller a curve to own, or null after
 * releasing what it had made.
 */
#include "geometry/server/curves/KvNurbBuild.h"

#include <new>

namespace KvNurbBuild {

// Until the curve's constructor runs, the parts belong to this function and every early return
// must delete them; afterwards they belong to the curve, even when it reports a failure.
CNURBS* FromDefinition(int degree, const QyArray<double>& knotValues,
                       const std::vector<C3Point>& pointList, const QyArray<double>& weightList,
                       double span) {
  const int32_t nk = knotValues.length();
  const int32_t np = static_cast<int32_t>(pointList.size());
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(degree, nk, &st);
  if (knots == nullptr) return nullptr;
  if (st != kGeoOk) {
    delete knots;
    return nullptr;
  }
  for (int32_t i = 0; i < nk; ++i) (*knots)[i] = knotValues[i];
  // The knot one past the stored ones closes the parameter range: a first knot of 0 and a span of
  // 5 put it at 5. The test on nk protects the read of knotValues[0].
  if (nk > 0) knots->SetKnot(nk, knotValues[0] + span);
  CControlPoints* points = new (std::nothrow) CControlPoints(np, &st);
  if (points == nullptr || st != kGeoOk) {
    delete knots;
    delete points;
    return nullptr;
  }
  const bool weighted = !weightList.isEmpty();
  CRealArray* weights = nullptr;
  if (weighted) {
    weights = new (std::nothrow) CRealArray(weightList.length(), &st);
    if (weights == nullptr || st != kGeoOk) {
      delete knots;
      delete points;
      delete weights;
      return nullptr;
    }
    for (int32_t i = 0; i < weightList.length(); ++i) (*weights)[i] = weightList[i];
  }
  // A rational curve keeps its control points multiplied by their weights.
  for (int32_t i = 0; i < np; ++i) {
    // Works on a copy, so the caller's points stay Cartesian. The point (2, 3, 0) with weight 0.5
    // is stored as (1, 1.5, 0).
    C3Point p = pointList[static_cast<size_t>(i)];
    if (weighted && i < weightList.length()) p *= weightList[i];
    points->SetPoint(i, p);
  }
  CNURBS* curve = weighted ? new (std::nothrow) CNURBS(knots, points, weights, &st)
                           : new (std::nothrow) CNURBS(knots, points, &st);
  // A null curve means the allocation failed and no constructor ran, so the parts are still ours
  // to delete.
  if (curve == nullptr) {
    delete knots;
    delete points;
    delete weights;
    return nullptr;
  }
  if (st != kGeoOk) {
    delete curve;  // it released the parts it took over
    return nullptr;
  }
  return curve;
}

CNURBS* FromKnotVector(int degree, const QyArray<double>& knotValues,
                       const std::vector<C3Point>& pointList, const QyArray<double>& weightList) {
  const int32_t n = static_cast<int32_t>(pointList.size());
  // The smaller of the two counts: 5 points need 8 knots at degree 2, but 9 at degree 3 and at any
  // higher degree.
  const int32_t needed = n + 4 < n + degree + 1 ? n + 4 : n + degree + 1;
  if (degree < 1 || n < 2 || knotValues.length() < needed) return nullptr;
  CRealArray knots;
  for (int32_t i = 0; i < knotValues.length(); ++i)
    if (knots.Append(knotValues[i]) != kGeoOk) return nullptr;
  CPointArray points;
  for (const C3Point& p : pointList)
    if (points.Append(p) != kGeoOk) return nullptr;
  CRealArray weights;
  for (int32_t i = 0; i < weightList.length(); ++i)
    if (weights.Append(weightList[i]) != kGeoOk) return nullptr;
  CNURBS* curve = nullptr;
  if (CNURBS::FromDefinition(degree, knots, points, weightList.isEmpty() ? nullptr : &weights,
                             &curve) != kGeoOk) {
    // Covers a call that failed after setting the pointer; it is null otherwise, and deleting null
    // does nothing.
    delete curve;
    return nullptr;
  }
  return curve;
}

CNURBS* FitCubic(const std::vector<C3Point>& fitPoints, double tol, const C3Point& startTangent,
                 const C3Point& endTangent, bool useTangents) {
  CPointArray points;
  for (const C3Point& p : fitPoints)
    if (points.Append(p) != kGeoOk) return nullptr;
  // A zero vector tells the fit that no tangent is given.
  const C3Point none(0, 0, 0);
  CNURBS* curve = nullptr;
  if (CNURBS::FitSpline(points, tol, useTangents ? startTangent : none,
                        useTangents ? endTangent : none, false, &curve) != kGeoOk) {
    delete curve;
    return nullptr;
  }
  return curve;
}

void ReadDefinition(const CNURBS& curve, int& degree, QyArray<double>& knots,
                    std::vector<C3Point>& points, QyArray<double>& weights, double& span) {
  int32_t p = 0;
  const CKnots* k = nullptr;
  const CControlPoints* cp = nullptr;
  const CRealArray* w = nullptr;
  curve.GetDefinition(&p, &k, &cp, &w);
  degree = p;
  span = k != nullptr ? k->SpanLength() : 0.0;
  if (k != nullptr)
    for (int32_t i = 0; i < k->Count(); ++i) knots.append((*k)[i]);
  // The points are read through the curve rather than from cp, whose entries are multiplied by
  // their weights on a rational curve.
  if (cp != nullptr)
    for (int32_t i = 0; i < cp->Count(); ++i) points.push_back(curve.GetControlPoint(i));
  if (w != nullptr && curve.IsRational())
    for (int32_t i = 0; i < w->Count(); ++i) weights.append((*w)[i]);
}

}  // namespace KvNurbBuild
