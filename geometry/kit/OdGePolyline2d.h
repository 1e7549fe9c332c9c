#pragma once
// The polyline of the kit: straight segments through its points; the parameter of point i is
// i. The default polyline has no points (and answers no curve query).
#include "geometry/kit/OdGeCurve2d.h"

class OdGePolyline2d : public OdGeCurve2d {
 public:
  OdGePolyline2d() = default;
  explicit OdGePolyline2d(const OdGePoint2dArray& points) : m_points(points) {}
  OdGePolyline2d(const OdGePolyline2d&) = default;
  OdGePolyline2d& operator=(const OdGePolyline2d&) = default;

  int numFitPoints() const { return static_cast<int>(m_points.size()); }
  OdGePoint2d fitPointAt(int i) const { return m_points[static_cast<size_t>(i)]; }
  const OdGePoint2dArray& points() const { return m_points; }
  OdGePolyline2d& set(const OdGePoint2dArray& points) {
    m_points = points;
    return *this;
  }

  OdGe::EntityId type() const override { return OdGe::kPolyline2d; }
  OdGeEntity2d* copy() const override { return new OdGePolyline2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

 protected:
  // A spline of degree 1 through the points; null with fewer than two points.
  CCurve* newLibraryCurve() const override;

 private:
  OdGePoint2dArray m_points;
};
