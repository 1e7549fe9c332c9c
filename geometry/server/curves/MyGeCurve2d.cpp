/*
 * Forwards each 2d query to the 3d curve library by lifting points to z = 0 and dropping z from
 * the answers. Queries about a point first project it and then work from the parameter found. No
 * state is kept beyond the curve pointer, and each method tests it for null before use.
 */
#include "geometry/server/curves/MyGeCurve2d.h"

#include <cfloat>

#include "geometry/curves/Affine.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/KvCache.h"
#include "geometry/server/curves/KvCurveProjection.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/api/QyGePoint3d.h"

MyGeCurve2d::~MyGeCurve2d() = default;

void MyGeCurve2d::GetInterval(QyGeInterval& interval) const {
  if (m_curve == nullptr)
    interval.set(0.0, 1.0);
  else
    interval.set(m_curve->StartParam(), m_curve->EndParam());
}

bool MyGeCurve2d::EvalPoint(double param, QyGePoint2d& point) const {
  if (m_curve == nullptr) return false;
  C3Point p;
  if (m_curve->EvalPoint(param, p) != kGeoOk) return false;
  point.set(p.x, p.y);
  return true;
}

bool MyGeCurve2d::GetFirstDeriv(double param, QyGeVector2d& derivative) const {
  if (m_curve == nullptr) return false;
  // The library evaluates the point together with the tangent; only the tangent is passed on.
  C3Point p, d;
  if (m_curve->EvalTangent(param, p, d) != kGeoOk) return false;
  derivative.set(d.x, d.y);
  return true;
}

bool MyGeCurve2d::ParamOf(const QyGePoint2d& point, double& param) const {
  if (m_curve == nullptr) return false;
  C3Point foot;
  double distance;
  return KvCurveProjection::Project(*m_curve, C3Point(point.x, point.y, 0.0), foot, param,
                                    distance);
}

// Works in two steps: the projection yields the parameter t, then the library measures the length
// up to t. The distance from the point to the curve is discarded.
bool MyGeCurve2d::DistanceTo(const QyGePoint2d& point, double& length) const {
  if (m_curve == nullptr) return false;
  C3Point foot;
  double t, distance;
  if (!KvCurveProjection::Project(*m_curve, C3Point(point.x, point.y, 0.0), foot, t, distance))
    return false;
  return m_curve->LengthAtParam(t, &length) == kGeoOk;
}

bool MyGeCurve2d::ClosestPointTo(const QyGePoint2d& point, QyGePoint2d& closest) const {
  if (m_curve == nullptr) return false;
  C3Point foot;
  double t, distance;
  // Uses the search that also considers the ends: on a segment from (0, 0) to (10, 0), the point
  // (13, 4) gets the end (10, 0).
  if (!KvCurveProjection::Nearest(*m_curve, C3Point(point.x, point.y, 0.0), foot, t, distance))
    return false;
  closest.set(foot.x, foot.y);
  return true;
}

bool MyGeCurve2d::ParamOfDis(double length, double& param) const {
  if (m_curve == nullptr) return false;
  return m_curve->ParamAtLength(length, &param) == kGeoOk;
}

bool MyGeCurve2d::DistanceOfParam(double param, double& length) const {
  if (m_curve == nullptr) return false;
  return m_curve->LengthAtParam(param, &length) == kGeoOk;
}

// Const because only the curve pointed to changes, not the pointer held here.
void MyGeCurve2d::TransformBy(const QyGeMatrix2d& m) const {
  if (m_curve == nullptr) return;
  // The 2x2 part fills the upper left corner and the 1 at the end carries z through. The
  // translation comes from the third column of the 2d matrix: a shift by (5, 7) has 5 in
  // entry[0][2] and 7 in entry[1][2].
  const double linear[9] = {m.entry[0][0], m.entry[0][1], 0.0, m.entry[1][0], m.entry[1][1], 0.0,
                            0.0,           0.0,           1.0};
  const double translation[3] = {m.entry[0][2], m.entry[1][2], 0.0};
  CAffine affine;
  affine.Set(linear, translation);
  m_curve->TransformBy(&affine);
}

void MyGeCurve2d::GetSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                                  QyArray<double>& params) const {
  if (m_curve == nullptr) return;
  // Both arrays start empty, so that every point keeps its parameter at the same index.
  points.setLogicalLength(0);
  params.setLogicalLength(0);
  QyArray<QyGePoint3d> samples;
  // Parameters go straight into the caller's array, while the points need a detour through 3d
  // samples.
  CKvCache<QyArray<QyGePoint3d>, QyArray<double>> cache(&samples, &params);
  m_curve->TessellateAll(tol, nullptr, &cache);
  // One point is appended per sample, in order, which keeps the two arrays paired.
  for (const QyGePoint3d& p : samples) points.append(p.convert2d(QyGePlane::kXYPlane));
}
