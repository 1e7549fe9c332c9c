/*
 * Builds, combines, inverts and tests the 4 by 4 matrices of space, with the axis images in the
 * first three columns and the translation in column 3. Products go through setToProduct, where the
 * right factor acts first. The inverses all run through inverse(result, tol), which eliminates on
 * a copy and writes its result on success. Rotations and reflections take their linear part from
 * helpers or direct entries and add the translation that belongs to the chosen centre or plane.
 */
#include "geometry/api/QyGeMatrix3d.h"

#include <cmath>
#include <utility>

#include "geometry/curves/Affine.h"
#include "server/geometry/values/KvMirrorPlane.h"
#include "server/geometry/values/QyGePlane.h"

const QyGeMatrix3d QyGeMatrix3d::kIdentity;

#include "geometry/api/QyGeMatrix3dShared.h"

namespace {

void Multiply(const double (&a)[4][4], const double (&b)[4][4], double (&out)[4][4]) {
  // The local r lets out be the same array as a or b, which happens when a matrix is multiplied in
  // place.
  double r[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = r[i][j];
}

// Inverts a in place by Gauss-Jordan elimination with full pivoting. False, with a in an
// undefined state, when a pivot is not greater than minPivot in magnitude (or not a number).
bool GaussJordan(double (&a)[4][4], double minPivot) {
  int indxc[4], indxr[4];
  int ipiv[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // Starting below zero lets even a zero entry be chosen, while a NaN fails the comparison and
    // is passed over. If the remaining candidates are all NaN, irow stays -1 and the test below
    // rejects the matrix.
    double big = -1.0;
    int irow = -1, icol = -1;
    for (int j = 0; j < 4; ++j) {
      // After the swap below the pivot sits on the diagonal, so one mark in ipiv retires both the
      // row and the column of that number.
      if (ipiv[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (ipiv[k] != 0) continue;
        const double v = std::fabs(a[j][k]);
        if (v >= big) {
          big = v;
          irow = j;
          icol = k;
        }
      }
    }
    if (irow < 0 || !(big > minPivot)) return false;
    ++ipiv[icol];
    if (irow != icol)
      for (int l = 0; l < 4; ++l) std::swap(a[irow][l], a[icol][l]);
    indxr[i] = irow;
    indxc[i] = icol;
    const double pivinv = 1.0 / a[icol][icol];
    // The inverse is built in the same storage: with 1 put here before the row is scaled, the
    // pivot's place ends up holding its reciprocal. A diagonal of 2, 4, 1, 1 takes the pivot 4
    // first and leaves 0.25.
    a[icol][icol] = 1.0;
    for (int l = 0; l < 4; ++l) a[icol][l] *= pivinv;
    for (int ll = 0; ll < 4; ++ll) {
      if (ll == icol) continue;
      // The factor must be saved before its place is cleared; the cleared place then receives the
      // inverse's entry, -dum times the reciprocal of the pivot.
      const double dum = a[ll][icol];
      a[ll][icol] = 0.0;
      for (int l = 0; l < 4; ++l) a[ll][l] -= a[icol][l] * dum;
    }
  }
  // Each row swap made on the way down needs the matching column swap in the inverse, undone from
  // last to first because the swaps build on one another.
  for (int l = 3; l >= 0; --l) {
    if (indxr[l] == indxc[l]) continue;
    for (int k = 0; k < 4; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
  }
  return true;
}

// The planar rotation about the z axis through c.
QyGeMatrix3d ZRotation(double angle, const QyGePoint3d& c) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  QyGeMatrix3d m;
  m.entry[0][0] = cs;
  m.entry[0][1] = -sn;
  // The centre minus its rotated image, so that c stays fixed; z is left untouched.
  m.entry[0][3] = (1.0 - cs) * c.x + sn * c.y;
  m.entry[1][0] = sn;
  m.entry[1][1] = cs;
  m.entry[1][3] = (1.0 - cs) * c.y - sn * c.x;
  return m;
}

}  // namespace

QyGeMatrix3d& QyGeMatrix3d::setToIdentity() {
  *this = QyGeMatrix3d();
  return *this;
}

QyGeMatrix3d& QyGeMatrix3d::setToProduct(const QyGeMatrix3d& a, const QyGeMatrix3d& b) {
  // A factor within gTol of the identity is skipped, and the other is copied without rounding.
  if (b.isEqualTo(kIdentity, QyGeContext::gTol))
    *this = a;
  else if (a.isEqualTo(kIdentity, QyGeContext::gTol))
    *this = b;
  else
    Multiply(a.entry, b.entry, entry);
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::operator*(const QyGeMatrix3d& m) const {
  QyGeMatrix3d r;
  return r.setToProduct(*this, m);
}

QyGeMatrix3d& QyGeMatrix3d::operator*=(const QyGeMatrix3d& m) { return setToProduct(*this, m); }
QyGeMatrix3d& QyGeMatrix3d::postMultBy(const QyGeMatrix3d& m) { return setToProduct(*this, m); }
QyGeMatrix3d& QyGeMatrix3d::preMultBy(const QyGeMatrix3d& m) { return setToProduct(m, *this); }

QyGeMatrix3d& QyGeMatrix3d::invert() {
  QyGeMatrix3d r;
  // With tolerance 0 the floor inside inverse decides. If the elimination fails, this matrix keeps
  // its values, and so inverse() returns an unchanged copy.
  if (inverse(r, 0.0)) *this = r;
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::inverse() const {
  QyGeMatrix3d r(*this);
  return r.invert();
}

bool QyGeMatrix3d::inverse(QyGeMatrix3d& result, double tol) const {
  double a[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = entry[i][j];
  // The floor also covers a zero, negative or NaN tolerance and keeps the reciprocal of a pivot
  // finite. The tolerance is compared with each pivot, not with the determinant.
  if (!GaussJordan(a, tol > 1e-300 ? tol : 1e-300)) return false;
  // Writing after success leaves result untouched on failure and allows it to be this very matrix.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) result.entry[i][j] = a[i][j];
  return true;
}

bool QyGeMatrix3d::isEqualTo(const QyGeMatrix3d& m, const QyGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!KvT::IsEqual(entry[i][j], m.entry[i][j], tol.equalVector())) return false;
  return true;
}

QyGeMatrix3d QyGeMatrix3d::scaling(double s, const QyGePoint3d& c) {
  QyGeMatrix3d m;
  m.entry[0][0] = s;
  m.entry[1][1] = s;
  m.entry[2][2] = s;
  // As in the plane, c - s c holds the centre in place.
  m.entry[0][3] = -(s - 1.0) * c.x;
  m.entry[1][3] = -(s - 1.0) * c.y;
  m.entry[2][3] = -(s - 1.0) * c.z;
  return m;
}

QyGeMatrix3d& QyGeMatrix3d::setToScaling(double s, const QyGePoint3d& center) {
  *this = scaling(s, center);
  return *this;
}

double QyGeMatrix3d::scale() const {
  const Axes3 a = AxesOf(entry);
  // For unequal axis scales the largest counts: lengths 1, 2 and 3 give 3.
  return std::fmax(a.len[0], std::fmax(a.len[1], a.len[2]));
}

QyGeMatrix3d QyGeMatrix3d::rotation(double angle, const QyGeVector3d& axis, const QyGePoint3d& c) {
  // The z axis gets a direct form that leaves the z row and column exactly those of the identity.
  // A turn about -z is the same as the opposite turn about +z.
  if (axis.isEqualTo(QyGeVector3d::kZAxis, QyGeContext::gTol)) return ZRotation(angle, c);
  if (axis.isEqualTo(-QyGeVector3d::kZAxis, QyGeContext::gTol)) return ZRotation(-angle, c);
  // The axis-angle rotation of the axis as given, moved to the centre: T(c) R T(-c).
  const CAffine r(angle, C3Point(axis.x, axis.y, axis.z));
  QyGeMatrix3d m = r.ToMatrix<QyGeMatrix3d>();
  C3Point rc;
  r.MapPoint(C3Point(c.x, c.y, c.z), rc);
  // rc is the centre after the bare rotation; adding c - rc brings it back, so the centre does not
  // move.
  m.entry[0][3] = c.x - rc.x;
  m.entry[1][3] = c.y - rc.y;
  m.entry[2][3] = c.z - rc.z;
  return m;
}

QyGeMatrix3d& QyGeMatrix3d::setToRotation(double angle, const QyGeVector3d& axis,
                                          const QyGePoint3d& center) {
  *this = rotation(angle, axis, center);
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGePlane& plane) {
  // Set directly because the two-point form takes points at z = 0, and the normal of this plane
  // runs along z. The normals of the other two planes, x and y, fit that form.
  if (plane == QyGePlane::kXYPlane) {
    QyGeMatrix3d m;
    m.entry[2][2] = -1.0;
    return m;
  }
  if (plane == QyGePlane::kYZPlane)
    return mirroring(QyGePoint3d::kOrigin, QyGePoint3d(1.0, 0.0, 0.0));
  if (plane == QyGePlane::kZXPlane)
    return mirroring(QyGePoint3d::kOrigin, QyGePoint3d(0.0, 1.0, 0.0));
  return QyGeMatrix3d();
}

QyGeMatrix3d QyGeMatrix3d::mirroring(QyGePoint3d p, QyGePoint3d q) {
  QyGeMatrix3d m;
  // p lies on the mirror plane and q - p is its normal. If either point is off z = 0 by more than
  // 1e-11 the identity is returned.
  if (std::fabs(p.z) > 1e-11 || std::fabs(q.z) > 1e-11) return m;
  const KvMirrorPlane mirror(C3Point(p.x, p.y, p.z), C3Point(q.x - p.x, q.y - p.y, 0.0));
  // The images of the origin and of the three unit axes give the affine map.
  C3Point origin;
  mirror.MapPoint(C3Point(0.0, 0.0, 0.0), origin);
  const C3Point units[3] = {C3Point(1.0, 0.0, 0.0), C3Point(0.0, 1.0, 0.0), C3Point(0.0, 0.0, 1.0)};
  for (int j = 0; j < 3; ++j) {
    C3Point axis;
    // Directions are mapped without the translation, which goes into the last column from the
    // origin's image. For the mirror y = 1 the y axis becomes (0, -1, 0) and the origin (0, 2, 0),
    // so (3, 4, 0) goes to (3, -2, 0).
    mirror.MapVector(units[j], axis);
    m.entry[0][j] = axis.x;
    m.entry[1][j] = axis.y;
    m.entry[2][j] = axis.z;
  }
  m.entry[0][3] = origin.x;
  m.entry[1][3] = origin.y;
  m.entry[2][3] = origin.z;
  return m;
}

QyGeMatrix2d QyGeMatrix3d::convertToLocal(QyGeVector3d&, double&) const {
  return convertToLocalXYPlane();
}

QyGeMatrix2d QyGeMatrix3d::convertToLocalXYPlane() const {
  QyGeMatrix2d m;
  m.entry[0][0] = entry[0][0];
  m.entry[0][1] = entry[0][1];
  // Column 3 moves to column 2; the z row and column are left out, and the bottom row stays that
  // of the identity.
  m.entry[0][2] = entry[0][3];
  m.entry[1][0] = entry[1][0];
  m.entry[1][1] = entry[1][1];
  m.entry[1][2] = entry[1][3];
  return m;
}

double QyGeMatrix3d::norm() const {
  // This is the largest entry by magnitude, translation and bottom row included, so the identity
  // gives 1.
  double r = 0.0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r = std::fmax(r, std::fabs(entry[i][j]));
  return r;
}

bool QyGeMatrix3d::isSingular(const QyGeTol& tol) const {
  // |det| is at most the product of the column lengths; relative to that product it measures
  // how far the columns are from a common hyperplane, whatever their scale. For an affine
  // matrix the 3 by 3 block decides.
  const double(&e)[4][4] = entry;
  // The comparison is exact. Leaving the translation out matters: a unit block moved by 1e6 has
  // determinant 1, but its fourth column would raise size to about 1e6 and the ratio would drop to
  // 1e-6.
  const bool affine = e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0;
  double size = 1.0;
  double d = 0.0;
  if (affine) {
    const Axes3 a = AxesOf(e);
    size = a.len[0] * a.len[1] * a.len[2];
    d = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
        e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
        e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
  } else {
    for (int j = 0; j < 4; ++j)
      size *=
          std::sqrt(e[0][j] * e[0][j] + e[1][j] * e[1][j] + e[2][j] * e[2][j] + e[3][j] * e[3][j]);
    d = det();
  }
  // An overflowed or NaN determinant counts as singular, and so does a zero column.
  return !(size > 0.0) || !std::isfinite(d) || !(std::fabs(d) > tol.equalVector() * size);
}

bool QyGeMatrix3d::isUniScaledOrtho(const QyGeTol& tol) const {
  const Axes3 a = AxesOf(entry);
  if (!Orthogonal(a, tol.equalVector())) return false;
  // The allowed difference scales with the longest axis, so the answer does not depend on the
  // units.
  const double t = tol.equalVector() * std::fmax(a.len[0], std::fmax(a.len[1], a.len[2]));
  // All three pairs are needed, because two small differences can add up. With a tolerance of 0.01
  // and lengths 10, 9.9 and 10.1 the limit is 0.101; the first two differences are 0.1 and pass,
  // the last is 0.2 and fails.
  return std::fabs(a.len[0] - a.len[1]) <= t && std::fabs(a.len[0] - a.len[2]) <= t &&
         std::fabs(a.len[1] - a.len[2]) <= t;
}
