#include "geometry/kit/OdGeMatrix2d.h"

#include <cmath>

#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLine2d.h"

const OdGeMatrix2d OdGeMatrix2d::kIdentity;
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() {
  *this = OdGeMatrix2d();
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const {
  OdGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

double OdGeMatrix2d::det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }

double OdGeMatrix2d::scale() const { return std::hypot(entry[0][0], entry[1][0]); }

bool OdGeMatrix2d::isUniScaledOrtho(const OdGeTol& tol) const {
  const double l0 = std::hypot(entry[0][0], entry[1][0]);
  const double l1 = std::hypot(entry[0][1], entry[1][1]);
  if (!(l0 > 0.0) || !(l1 > 0.0) || !std::isfinite(l0) || !std::isfinite(l1)) return false;
  const double dot = entry[0][0] * entry[0][1] + entry[1][0] * entry[1][1];
  const double t = tol.equalVector();
  return std::fabs(dot) <= t * l0 * l1 && std::fabs(l0 - l1) <= t * std::fmax(l0, l1);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line) {
  OdGeMatrix2d m;
  m.setToMirroring(line);
  return m;
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLine2d& line) {
  const OdGeVector2d d = line.direction();
  const double len = d.length();
  if (!(len > 1e-300) || !std::isfinite(len)) throw OdError(eDegenerateGeometry);
  const double ux = d.x / len, uy = d.y / len;
  const OdGePoint2d p = line.pointOnLine();
  // x' = p + R (x - p) with R = 2 u u^T - I, the reflection that keeps u and negates its normal.
  setToIdentity();
  entry[0][0] = 2.0 * ux * ux - 1.0;
  entry[0][1] = 2.0 * ux * uy;
  entry[1][0] = 2.0 * ux * uy;
  entry[1][1] = 2.0 * uy * uy - 1.0;
  entry[0][2] = p.x - (entry[0][0] * p.x + entry[0][1] * p.y);
  entry[1][2] = p.y - (entry[1][0] * p.x + entry[1][1] * p.y);
  return *this;
}
