/*
 * Grows a box from tessellated points and compares each x and y step with the one before it. A
 * change of sign starts a root search on the curve from the current parameter, and the extremum
 * found goes into the same box. Points must arrive in curve order, because the last position and
 * step are kept between calls.
 */
#include "geometry/curves/NURBSExtentsCache.h"

#include "geometry/curves/Affine.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/NURBSExtentDerivative.h"

CNURBSExtentsCache::CNURBSExtentsCache(const CNURBS* curve, const CTransform* transform,
                                       CExtents* extents)
    : m_curve(curve), m_transform(transform), m_extents(extents) {
  if (transform != nullptr && transform->IsAffine()) {
    // The x and y axes of the transformed space, expressed in the curve's own space.
    CAffine inverse;
    if (CAffine::Invert(inverse, *static_cast<const CAffine*>(transform)) == kGeoOk) {
      inverse.MapVector(C3Point(1.0, 0.0, 0.0), m_directionA);
      inverse.MapVector(C3Point(0.0, 1.0, 0.0), m_directionB);
    }
  }
}

GeoStatus CNURBSExtentsCache::AddPoint(const C3Point& point, double t) {
  m_extents->AddPoint(point);
  const double dx = point.x - m_lastX;
  // Positions x = 1, 3, 2 give steps 2 and -1, whose negative product marks a turn. The stored
  // step starts at 0, so the first point can't trigger a search.
  if (dx * m_lastDx < 0.0) Refine(m_directionA, t);
  m_lastX = point.x;
  m_lastDx = dx;
  const double dy = point.y - m_lastY;
  if (dy * m_lastDy < 0.0) Refine(m_directionB, t);
  m_lastY = point.y;
  m_lastDy = dy;
  return kGeoOk;
}

void CNURBSExtentsCache::Refine(const C3Point& direction, double t) {
  CNURBSExtentDerivative f(m_curve, direction);
  double root = t;
  // Each failure here just drops the refinement; the box still holds the tessellated points.
  if (f.Solve(&root) != kGeoOk) return;
  if (!m_curve->ClampParam(&root)) return;
  C3Point p;
  if (m_curve->EvalPoint(root, p) != kGeoOk) return;
  // The root's point is in the curve's own space, unlike the points received by AddPoint, so it is
  // mapped here.
  m_extents->AddTransformedPoint(p, m_transform);
}
