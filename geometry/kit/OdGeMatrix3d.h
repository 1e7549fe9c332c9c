#pragma once
// 4 by 4 matrix of the geometry kit, row by row; points are columns multiplied from the right.
#include "geometry/kit/OdGePlane.h"
#include "geometry/kit/OdGePoint3d.h"
#include "geometry/kit/OdGeTol.h"

class OdGeMatrix3d {
 public:
  // The identity.
  constexpr OdGeMatrix3d() = default;
  static const OdGeMatrix3d kIdentity;

  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

  OdGeMatrix3d& setToIdentity();
  // Inverts in place by Gauss elimination with partial pivoting; raises eNotInvertible (and
  // leaves the matrix as it was) when a pivot is not above 1e-300 in magnitude.
  OdGeMatrix3d& invert();
  // The same with a pivot threshold of the caller's; false (and no change) when singular.
  bool inverse(OdGeMatrix3d& result, double pivotTol) const;
  // The largest length of the first three columns of the upper-left 3 by 3 block; raises
  // eInvalidInput when it is not finite.
  double scale() const;
  bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;

  // The rotation by angle about the axis through center (right-hand rule). Raises
  // eInvalidInput for an angle beyond 1e10 in magnitude, a null axis or a non-finite input.
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d());
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d());
  // The scaling by s about center.
  static OdGeMatrix3d scaling(double s, const OdGePoint3d& center = OdGePoint3d());
  OdGeMatrix3d& setToScaling(double s, const OdGePoint3d& center = OdGePoint3d());
  // The reflection in the plane; raises eDegenerateGeometry for a plane without a normal.
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);

  double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};
