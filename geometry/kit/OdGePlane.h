#pragma once
// A plane of the geometry kit: an origin and two axis directions.
#include "geometry/kit/OdGePoint3d.h"
#include "geometry/kit/OdGeTol.h"

class OdGePlane {
 public:
  // The xy plane through the origin.
  constexpr OdGePlane() = default;
  constexpr OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                      const OdGeVector3d& vAxis)
      : m_origin(origin), m_uAxis(uAxis), m_vAxis(vAxis) {}
  OdGePlane(const OdGePlane&) = default;
  OdGePlane& operator=(const OdGePlane&) = default;

  static const OdGePlane kXYPlane;
  static const OdGePlane kYZPlane;
  static const OdGePlane kZXPlane;

  const OdGePoint3d& origin() const { return m_origin; }
  const OdGeVector3d& uAxis() const { return m_uAxis; }
  const OdGeVector3d& vAxis() const { return m_vAxis; }
  // The unit normal u x v; raises eDegenerateGeometry when the axes are parallel or null.
  OdGeVector3d normal() const;
  // The same set of points within tol: parallel normals (either way round) and the origin of
  // each plane on the other. Degenerate planes are equal to nothing.
  bool isEqualTo(const OdGePlane& other, const OdGeTol& tol = OdGeContext::gTol) const;

 private:
  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis{1.0, 0.0, 0.0};
  OdGeVector3d m_vAxis{0.0, 1.0, 0.0};
};
