/*
 * Maps points by a 3x3 matrix, stored row by row, followed by a translation. The constructors
 * start from the identity, and those given axes or a normal pass a frame to SetFrame, which makes
 * the axes the matrix columns. Both inverse operations share one cofactor routine and return
 * kGeoZeroValue, with their output unwritten, when the determinant is too small.
 */
#include "geometry/curves/Affine.h"

#include <cmath>

#include "geometry/curves/Vector.h"

namespace {

// Unit vector by a true division; vectors of length at most 1e-6 stay as they are.
C3Point Unit(const C3Point& v) {
  const double len = std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
  if (len > 1e-6) return C3Point(v.x / len, v.y / len, v.z / len);
  return v;
}

}  // namespace

CAffine::CAffine() : m_matrix{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

CAffine::CAffine(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis,
                 const C3Point* zAxis)
    : CAffine() {
  SetFrame(origin, xAxis, yAxis, zAxis);
}

CAffine::CAffine(const C3Point& normal) : CAffine() {
  const C3Point n = Unit(normal);
  C3Point x(1, 0, 0), y(0, 1, 0);
  if (std::fabs(n.z - 1.0) > 5e-6) {
    // Close to the z axis, a cross product with z would be too short to give a direction, so y is
    // used there. The normal (0, 0, -1) gives x = (-1, 0, 0) and y = (0, 1, 0).
    if (std::fabs(n.x) <= 1.0 / 64 && std::fabs(n.y) <= 1.0 / 64)
      x = CVector::Cross(C3Point(0, 1, 0), n);
    else
      x = CVector::Cross(C3Point(0, 0, 1), n);
    const double len = std::sqrt((x.x * x.x + x.y * x.y) + x.z * x.z);
    if (len <= 1e-6) return;  // no axis can be had: the identity
    x = Unit(x);
    y = CVector::Cross(n, x);
  }
  SetFrame(C3Point(0, 0, 0), x, y, &n);
}

CAffine::~CAffine() = default;

void CAffine::SetFrame(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis,
                       const C3Point* zAxis) {
  const C3Point x = Unit(xAxis);
  const C3Point y = Unit(yAxis);
  // A given z is only scaled, not made perpendicular to x and y. The computed one is not scaled
  // again, so it is shorter than 1 when x and y are not at right angles.
  const C3Point z = zAxis != nullptr ? Unit(*zAxis) : CVector::Cross(x, y);
  const C3Point cols[3] = {x, y, z};
  for (int j = 0; j < 3; ++j) {
    m_matrix[j] = cols[j].x;
    m_matrix[3 + j] = cols[j].y;
    m_matrix[6 + j] = cols[j].z;
  }
  m_translation = origin;
}

GeoStatus CAffine::MapPoint(const C3Point& in, C3Point& out) const {
  const double* m = m_matrix;
  const C3Point p = in;  // in and out may be the same point
  out.x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m_translation.x;
  out.y = m[3] * p.x + m[4] * p.y + m[5] * p.z + m_translation.y;
  out.z = m[6] * p.x + m[7] * p.y + m[8] * p.z + m_translation.z;
  return kGeoOk;
}

// Leaves the translation out, since a direction does not depend on the origin.
GeoStatus CAffine::MapVector(const C3Point& in, C3Point& out) const {
  const double* m = m_matrix;
  const C3Point v = in;
  out.x = m[0] * v.x + m[1] * v.y + m[2] * v.z;
  out.y = m[3] * v.x + m[4] * v.y + m[5] * v.z;
  out.z = m[6] * v.x + m[7] * v.y + m[8] * v.z;
  return kGeoOk;
}

namespace {

// Inverse of a 3x3 row-major matrix through the cofactors; false when |det| < 1e-9.
bool Inverse3(const double* a, double* inv) {
  const double c00 = a[4] * a[8] - a[5] * a[7];
  const double c01 = -(a[3] * a[8] - a[5] * a[6]);
  const double c02 = a[3] * a[7] - a[4] * a[6];
  const double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  // Written as a negated comparison so that a NaN determinant is refused too. The limit is
  // absolute: a uniform scale of 1e-4 has determinant 1e-12 and counts as singular.
  if (!(std::fabs(det) >= 1e-9)) return false;
  const double c10 = -(a[1] * a[8] - a[2] * a[7]);
  const double c11 = a[0] * a[8] - a[2] * a[6];
  const double c12 = -(a[0] * a[7] - a[1] * a[6]);
  const double c20 = a[1] * a[5] - a[2] * a[4];
  const double c21 = -(a[0] * a[5] - a[2] * a[3]);
  const double c22 = a[0] * a[4] - a[1] * a[3];
  // entry (i, j) of the inverse is cofactor (j, i) / det
  inv[0] = c00 / det;
  inv[1] = c10 / det;
  inv[2] = c20 / det;
  inv[3] = c01 / det;
  inv[4] = c11 / det;
  inv[5] = c21 / det;
  inv[6] = c02 / det;
  inv[7] = c12 / det;
  inv[8] = c22 / det;
  return true;
}

}  // namespace

GeoStatus CAffine::Invert(CAffine& target, const CAffine& source) {
  double inv[9];
  if (!Inverse3(source.m_matrix, inv)) return kGeoZeroValue;
  // Copied before target is written, so target and source may be the same object.
  const C3Point t = source.m_translation;
  for (int k = 0; k < 9; ++k) target.m_matrix[k] = inv[k];
  // Solving q = M p + t for p gives inv q - inv t, so the new translation is -(inv t).
  target.m_translation.x = -(inv[0] * t.x + inv[1] * t.y + inv[2] * t.z);
  target.m_translation.y = -(inv[3] * t.x + inv[4] * t.y + inv[5] * t.z);
  target.m_translation.z = -(inv[6] * t.x + inv[7] * t.y + inv[8] * t.z);
  return kGeoOk;
}

GeoStatus CAffine::InverseMapPoint(const C3Point& in, C3Point& out) const {
  double inv[9];
  if (!Inverse3(m_matrix, inv)) return kGeoZeroValue;
  // The translation comes off before the matrix is undone, the reverse of MapPoint; the difference
  // is a separate value, so in and out may be the same point.
  const C3Point d = in - m_translation;
  out.x = inv[0] * d.x + inv[1] * d.y + inv[2] * d.z;
  out.y = inv[3] * d.x + inv[4] * d.y + inv[5] * d.z;
  out.z = inv[6] * d.x + inv[7] * d.y + inv[8] * d.z;
  return kGeoOk;
}
