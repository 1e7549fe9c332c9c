#pragma once
// 3 by 3 matrix of the geometry kit for the plane, row by row; points are columns (x, y, 1)
// multiplied from the right, the translation is the last column.
#include "geometry/kit/OdGePoint2d.h"
#include "geometry/kit/OdGeTol.h"

class OdGeLine2d;

class OdGeMatrix2d {
 public:
  // The identity.
  constexpr OdGeMatrix2d() = default;
  static const OdGeMatrix2d kIdentity;

  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

  OdGeMatrix2d& setToIdentity();
  // this * m: m applies first.
  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const;
  // The determinant of the linear part.
  double det() const;
  // Orthogonal columns of one common, non-zero length: the map keeps circles circles.
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // The length of the first column (the scale of a uniformly scaling matrix).
  double scale() const;

  OdGePoint2d apply(const OdGePoint2d& p) const {
    return OdGePoint2d(entry[0][0] * p.x + entry[0][1] * p.y + entry[0][2],
                       entry[1][0] * p.x + entry[1][1] * p.y + entry[1][2]);
  }
  // The linear part only.
  OdGeVector2d apply(const OdGeVector2d& v) const {
    return OdGeVector2d(entry[0][0] * v.x + entry[0][1] * v.y,
                        entry[1][0] * v.x + entry[1][1] * v.y);
  }

  // The reflection of the plane in the line; raises eDegenerateGeometry for a line without a
  // direction.
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);
  OdGeMatrix2d& setToMirroring(const OdGeLine2d& line);

  double entry[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
