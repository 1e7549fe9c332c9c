#pragma once
// The straight curves of the kit: a point and a vector. The line runs through the point along
// the vector both ways, the ray from the point along it, the segment from the point to the
// point plus the vector (parameter 0 to 1).
#include "geometry/kit/OdGeCurve2d.h"

class OdGeLinearEnt2d : public OdGeCurve2d {
 public:
  // The one point where the two cross within their extents; false for parallel or disjoint
  // ones.
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The directions are parallel (either way round) within tol.equalVector, as an angle. Raises
  // eDegenerateGeometry when either direction is null.
  bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint2d pointOnLine() const { return m_point; }
  // The unit direction ((0, 0) for a null vector).
  OdGeVector2d direction() const;

  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

 protected:
  OdGeLinearEnt2d(const OdGePoint2d& point, const OdGeVector2d& vector)
      : m_point(point), m_vector(vector) {}
  OdGeLinearEnt2d(const OdGeLinearEnt2d&) = default;
  OdGeLinearEnt2d& operator=(const OdGeLinearEnt2d&) = default;

  OdGePoint2d m_point;
  OdGeVector2d m_vector;
};
