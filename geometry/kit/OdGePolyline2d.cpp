/*
 * Compares and maps a polyline point by point, and turns it into a library spline of degree 1 for
 * curve queries.
 */
#include "geometry/kit/OdGePolyline2d.h"

#include <cmath>

#include "geometry/curves/NURBS.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeMatrix2d.h"

// Order and count matter: the same shape listed backwards, or with an extra point on a segment, is
// unequal.
bool OdGePolyline2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& line = static_cast<const OdGePolyline2d&>(other);
  if (line.m_points.size() != m_points.size()) return false;
  for (size_t i = 0; i < m_points.size(); ++i)
    if (!m_points[i].isEqualTo(line.m_points[i], tol.equalPoint())) return false;
  return true;
}

OdGeEntity2d& OdGePolyline2d::transformBy(const OdGeMatrix2d& m) {
  OdGePoint2dArray mapped;
  mapped.reserve(m_points.size());
  for (const OdGePoint2d& p : m_points) {
    const OdGePoint2d q = m.apply(p);
    // Throws before the swap, so a refused matrix leaves the points unchanged.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) throw OdError(eInvalidInput);
    mapped.push_back(q);
  }
  m_points.swap(mapped);
  return *this;
}

// The new curve belongs to the caller; nothing is cached here.
CCurve* OdGePolyline2d::newLibraryCurve() const {
  const int32_t n = static_cast<int32_t>(m_points.size());
  if (n < 2) return nullptr;
  // Clamped knots 0, 0, 1, ..., n - 2, n - 1, n - 1: point i at parameter i.
  CRealArray knots;
  CPointArray points;
  knots.Append(0.0);
  // Three points give the knots 0, 0, 1, 2, 2, which is n + degree + 1 = 5; the doubled end knots
  // make the spline start and stop on the end points.
  for (int32_t i = 0; i < n; ++i) {
    knots.Append(static_cast<double>(i));
    points.Append(
        C3Point(m_points[static_cast<size_t>(i)].x, m_points[static_cast<size_t>(i)].y, 0.0));
  }
  knots.Append(static_cast<double>(n - 1));
  CNURBS* curve = nullptr;
  if (CNURBS::FromDefinition(1, knots, points, nullptr, &curve) != kGeoOk) {
    delete curve;
    return nullptr;
  }
  return curve;
}
