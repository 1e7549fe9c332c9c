#include "geometry/kit/OdGeMatrix3d.h"

#include <cmath>
#include <cstring>

#include "geometry/kit/OdError.h"

const OdGeMatrix3d OdGeMatrix3d::kIdentity;

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

namespace {

// Gauss-Jordan elimination with partial pivoting of a into the identity; false when a pivot
// is not above tol in magnitude.
bool Invert4(const double (&in)[4][4], double (&out)[4][4], double tol) {
  double a[4][4];
  std::memcpy(a, in, sizeof a);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = i == j ? 1.0 : 0.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (!(std::fabs(a[pivot][col]) > tol)) return false;
    if (pivot != col) {
      for (int j = 0; j < 4; ++j) {
        std::swap(a[pivot][j], a[col][j]);
        std::swap(out[pivot][j], out[col][j]);
      }
    }
    const double inv = 1.0 / a[col][col];
    for (int j = 0; j < 4; ++j) {
      a[col][j] *= inv;
      out[col][j] *= inv;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      if (f == 0.0) continue;
      for (int j = 0; j < 4; ++j) {
        a[r][j] -= f * a[col][j];
        out[r][j] -= f * out[col][j];
      }
    }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!std::isfinite(out[i][j])) return false;
  return true;
}

}  // namespace

OdGeMatrix3d& OdGeMatrix3d::invert() {
  double result[4][4];
  if (!Invert4(entry, result, 1e-300)) throw OdError(eNotInvertible);
  std::memcpy(entry, result, sizeof entry);
  return *this;
}

bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double pivotTol) const {
  double out[4][4];
  if (!Invert4(entry, out, pivotTol)) return false;
  std::memcpy(result.entry, out, sizeof out);
  return true;
}

double OdGeMatrix3d::scale() const {
  double largest = 0.0;
  for (int j = 0; j < 3; ++j) {
    const double len = std::sqrt(entry[0][j] * entry[0][j] + entry[1][j] * entry[1][j] +
                                 entry[2][j] * entry[2][j]);
    if (!std::isfinite(len)) throw OdError(eInvalidInput);
    if (len > largest) largest = len;
  }
  return largest;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const {
  const double t = tol.equalVector();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double d = entry[i][j] - other.entry[i][j];
      if (!(d >= -t && d <= t)) return false;
    }
  return true;
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis,
                                    const OdGePoint3d& center) {
  OdGeMatrix3d m;
  m.setToRotation(angle, axis, center);
  return m;
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis,
                                          const OdGePoint3d& center) {
  if (!(std::fabs(angle) <= 1e10)) throw OdError(eInvalidInput);
  const double len = axis.length();
  if (!(len > 1e-300) || !std::isfinite(len) || !std::isfinite(center.x) ||
      !std::isfinite(center.y) || !std::isfinite(center.z))
    throw OdError(eInvalidInput);
  const double x = axis.x / len, y = axis.y / len, z = axis.z / len;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  setToIdentity();
  // Rodrigues: R = c I + s [n]x + (1 - c) n n^T.
  entry[0][0] = t * x * x + c;
  entry[0][1] = t * x * y - s * z;
  entry[0][2] = t * x * z + s * y;
  entry[1][0] = t * x * y + s * z;
  entry[1][1] = t * y * y + c;
  entry[1][2] = t * y * z - s * x;
  entry[2][0] = t * x * z - s * y;
  entry[2][1] = t * y * z + s * x;
  entry[2][2] = t * z * z + c;
  // The centre stays where it is: translation = center - R center.
  for (int i = 0; i < 3; ++i)
    entry[i][3] = (i == 0   ? center.x
                   : i == 1 ? center.y
                            : center.z) -
                  (entry[i][0] * center.x + entry[i][1] * center.y + entry[i][2] * center.z);
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::scaling(double s, const OdGePoint3d& center) {
  OdGeMatrix3d m;
  m.setToScaling(s, center);
  return m;
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double s, const OdGePoint3d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = s;
  entry[0][3] = center.x - s * center.x;
  entry[1][3] = center.y - s * center.y;
  entry[2][3] = center.z - s * center.z;
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) {
  OdGeMatrix3d m;
  m.setToMirroring(plane);
  return m;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
  const OdGeVector3d n = plane.normal();  // raises for a degenerate plane
  const double nv[3] = {n.x, n.y, n.z};
  const double d = n.dotProduct(plane.origin().asVector());
  setToIdentity();
  // x' = x - 2 ((x - o) . n) n
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * nv[i] * nv[j];
    entry[i][3] = 2.0 * d * nv[i];
  }
  return *this;
}
