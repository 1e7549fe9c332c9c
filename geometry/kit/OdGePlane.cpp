/*
 * Defines the kit's default tolerance and the three coordinate planes, and derives a plane's unit
 * normal and the test for two planes being one. isEqualTo builds on normal and turns its exception
 * into false.
 */
#include "geometry/kit/OdGePlane.h"

#include <cmath>

#include "geometry/kit/OdError.h"

OdGeTol OdGeContext::gTol;

const OdGePlane OdGePlane::kXYPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0),
                                    OdGeVector3d(0, 1, 0));
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0),
                                    OdGeVector3d(0, 0, 1));
// z comes before x so that u x v points along +y: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1),
                                    OdGeVector3d(1, 0, 0));

OdGeVector3d OdGePlane::normal() const {
  const OdGeVector3d n = m_uAxis.crossProduct(m_vAxis);
  const double len = n.length();
  // The negated comparison also catches NaN.
  if (!(len > 1e-300) || !std::isfinite(len)) throw OdError(eDegenerateGeometry);
  return n * (1.0 / len);
}

bool OdGePlane::isEqualTo(const OdGePlane& other, const OdGeTol& tol) const {
  OdGeVector3d n1, n2;
  try {
    n1 = normal();
    n2 = other.normal();
  } catch (const OdError&) {
    return false;
  }
  const double t = tol.equalVector();
  const bool same =
      std::fabs(n1.x - n2.x) <= t && std::fabs(n1.y - n2.y) <= t && std::fabs(n1.z - n2.z) <= t;
  const bool opposite =
      std::fabs(n1.x + n2.x) <= t && std::fabs(n1.y + n2.y) <= t && std::fabs(n1.z + n2.z) <= t;
  if (!same && !opposite) return false;
  // Distance of each origin from the other plane.
  const double d1 = std::fabs(n1.dotProduct(other.m_origin - m_origin));
  // Both distances are needed: normals that differ by 1e-10 can give distances about 1e-4 apart
  // when the origins lie 1e6 apart.
  const double d2 = std::fabs(n2.dotProduct(m_origin - other.m_origin));
  return d1 <= tol.equalPoint() && d2 <= tol.equalPoint();
}
