#include "geometry/api/QyGeMatrix3d.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "geometry/api/QyGePlane.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/api/KvMirrorPlane.h"
#include "geometry/curves/Affine.h"
#else
#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeMatrix3d.h"
#include "platform/win/Debug.h"
#endif

const QyGeMatrix3d QyGeMatrix3d::kIdentity;

namespace {

// The columns of the 3 by 3 block: their lengths and their pairwise dot products.
struct Axes3 {
  double len[3];
  double dot01, dot02, dot12;
};

Axes3 AxesOf(const double (&e)[4][4]) {
  Axes3 a;
  for (int j = 0; j < 3; ++j)
    a.len[j] = std::sqrt(e[0][j] * e[0][j] + e[1][j] * e[1][j] + e[2][j] * e[2][j]);
  auto dot = [&](int i, int j) {
    return e[0][i] * e[0][j] + e[1][i] * e[1][j] + e[2][i] * e[2][j];
  };
  a.dot01 = dot(0, 1);
  a.dot02 = dot(0, 2);
  a.dot12 = dot(1, 2);
  return a;
}

bool Orthogonal(const Axes3& a, double tol) {
  if (!(a.len[0] > 0.0 && a.len[1] > 0.0 && a.len[2] > 0.0)) return false;
  return std::fabs(a.dot01) <= tol * a.len[0] * a.len[1] &&
         std::fabs(a.dot02) <= tol * a.len[0] * a.len[2] &&
         std::fabs(a.dot12) <= tol * a.len[1] * a.len[2];
}

void Multiply(const double (&a)[4][4], const double (&b)[4][4], double (&out)[4][4]) {
  double r[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  std::memcpy(out, r, sizeof r);
}

#ifdef KV_SERVER_FAMILY
// Inverts a in place by Gauss-Jordan elimination with full pivoting. False, with a in an
// undefined state, when a pivot is not greater than minPivot in magnitude (or not a number).
bool GaussJordan(double (&a)[4][4], double minPivot) {
  int indxc[4], indxr[4];
  int ipiv[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    double big = -1.0;
    int irow = -1, icol = -1;
    for (int j = 0; j < 4; ++j) {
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
    a[icol][icol] = 1.0;
    for (int l = 0; l < 4; ++l) a[icol][l] *= pivinv;
    for (int ll = 0; ll < 4; ++ll) {
      if (ll == icol) continue;
      const double dum = a[ll][icol];
      a[ll][icol] = 0.0;
      for (int l = 0; l < 4; ++l) a[ll][l] -= a[icol][l] * dum;
    }
  }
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
  m.entry[0][3] = (1.0 - cs) * c.x + sn * c.y;
  m.entry[1][0] = sn;
  m.entry[1][1] = cs;
  m.entry[1][3] = (1.0 - cs) * c.y - sn * c.x;
  return m;
}
#else
OdGeMatrix3d ToKit(const QyGeMatrix3d& m) {
  OdGeMatrix3d k;
  std::memcpy(k.entry, m.entry, sizeof k.entry);
  return k;
}

QyGeMatrix3d FromKit(const OdGeMatrix3d& k) {
  QyGeMatrix3d m;
  std::memcpy(m.entry, k.entry, sizeof m.entry);
  return m;
}
#endif

}  // namespace

QyGeMatrix3d& QyGeMatrix3d::setToIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

QyGeMatrix3d& QyGeMatrix3d::setToProduct(const QyGeMatrix3d& a, const QyGeMatrix3d& b) {
  if (b.isEqualTo(kIdentity, QyGeContext::gTol)) {
    *this = a;
  } else if (a.isEqualTo(kIdentity, QyGeContext::gTol)) {
    *this = b;
  } else {
    Multiply(a.entry, b.entry, entry);
  }
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::operator*(const QyGeMatrix3d& a) const {
  QyGeMatrix3d r;
  r.setToProduct(*this, a);
  return r;
}

QyGeMatrix3d& QyGeMatrix3d::operator*=(const QyGeMatrix3d& a) { return setToProduct(*this, a); }
QyGeMatrix3d& QyGeMatrix3d::postMultBy(const QyGeMatrix3d& a) { return setToProduct(*this, a); }
QyGeMatrix3d& QyGeMatrix3d::preMultBy(const QyGeMatrix3d& a) { return setToProduct(a, *this); }

#ifdef KV_SERVER_FAMILY
QyGeMatrix3d& QyGeMatrix3d::invert() {
  QyGeMatrix3d r;
  if (inverse(r, 0.0)) *this = r;
  return *this;
}
#else
QyGeMatrix3d& QyGeMatrix3d::invert() {
  OdGeMatrix3d k = ToKit(*this);
  try {
    k.invert();
  } catch (const OdError&) {
    OutputDebugStringA("QyGeMatrix3d::invert error");
    return *this;
  }
  *this = FromKit(k);
  return *this;
}
#endif

QyGeMatrix3d QyGeMatrix3d::inverse() const {
  QyGeMatrix3d r(*this);
  return r.invert();
}

#ifdef KV_SERVER_FAMILY
bool QyGeMatrix3d::inverse(QyGeMatrix3d& result, double tol) const {
  double a[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = entry[i][j];
  if (!GaussJordan(a, tol > 1e-300 ? tol : 1e-300)) return false;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) result.entry[i][j] = a[i][j];
  return true;
}
#else
bool QyGeMatrix3d::inverse(QyGeMatrix3d& result, double tol) const {
  OdGeMatrix3d out;
  if (!ToKit(*this).inverse(out, tol > 1e-300 ? tol : 1e-300)) return false;
  result = FromKit(out);
  return true;
}
#endif

bool QyGeMatrix3d::isEqualTo(const QyGeMatrix3d& a, const QyGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!KvT::IsEqual(entry[i][j], a.entry[i][j], tol.equalVector())) return false;
  return true;
}

#ifdef KV_SERVER_FAMILY
QyGeMatrix3d QyGeMatrix3d::scaling(double s, const QyGePoint3d& c) {
  QyGeMatrix3d m;
  m.entry[0][0] = s;
  m.entry[1][1] = s;
  m.entry[2][2] = s;
  m.entry[0][3] = -(s - 1.0) * c.x;
  m.entry[1][3] = -(s - 1.0) * c.y;
  m.entry[2][3] = -(s - 1.0) * c.z;
  return m;
}
#else
QyGeMatrix3d QyGeMatrix3d::scaling(double s, const QyGePoint3d& p) {
  return FromKit(OdGeMatrix3d::scaling(s, OdGePoint3d(p.x, p.y, p.z)));
}
#endif

QyGeMatrix3d& QyGeMatrix3d::setToScaling(double s, const QyGePoint3d& p) {
  *this = scaling(s, p);
  return *this;
}

#ifdef KV_SERVER_FAMILY
double QyGeMatrix3d::scale() const {
  const Axes3 a = AxesOf(entry);
  return std::fmax(a.len[0], std::fmax(a.len[1], a.len[2]));
}
#else
double QyGeMatrix3d::scale() const {
  try {
    return ToKit(*this).scale();
  } catch (const OdError&) {
    OutputDebugStringA("QyGeMatrix3d::scale error");
    return 1.0;
  }
}
#endif

#ifdef KV_SERVER_FAMILY
QyGeMatrix3d QyGeMatrix3d::rotation(double angle, const QyGeVector3d& axis, const QyGePoint3d& c) {
  if (axis.isEqualTo(QyGeVector3d::kZAxis, QyGeContext::gTol)) return ZRotation(angle, c);
  if (axis.isEqualTo(-QyGeVector3d::kZAxis, QyGeContext::gTol)) return ZRotation(-angle, c);
  // The axis-angle rotation of the axis as given, moved to the centre: T(c) R T(-c).
  const CAffine r(angle, C3Point(axis.x, axis.y, axis.z));
  QyGeMatrix3d m = r.ToMatrix<QyGeMatrix3d>();
  C3Point rc;
  r.MapPoint(C3Point(c.x, c.y, c.z), rc);
  m.entry[0][3] = c.x - rc.x;
  m.entry[1][3] = c.y - rc.y;
  m.entry[2][3] = c.z - rc.z;
  return m;
}
#else
QyGeMatrix3d QyGeMatrix3d::rotation(double angle, const QyGeVector3d& axis, const QyGePoint3d& p) {
  if (std::fabs(angle) < 1e-10) return QyGeMatrix3d();
  try {
    return FromKit(OdGeMatrix3d::rotation(angle, OdGeVector3d(axis.x, axis.y, axis.z),
                                          OdGePoint3d(p.x, p.y, p.z)));
  } catch (const OdError&) {
    OutputDebugStringA("QyGeMatrix3d::rotation error");
    return QyGeMatrix3d();
  }
}
#endif

QyGeMatrix3d& QyGeMatrix3d::setToRotation(double angle, const QyGeVector3d& axis,
                                          const QyGePoint3d& p) {
  *this = rotation(angle, axis, p);
  return *this;
}

#ifdef KV_SERVER_FAMILY
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGePlane& plane) {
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
  if (std::fabs(p.z) > 1e-11 || std::fabs(q.z) > 1e-11) return m;
  const KvMirrorPlane mirror(C3Point(p.x, p.y, p.z), C3Point(q.x - p.x, q.y - p.y, 0.0));
  // The images of the origin and of the three unit axes give the affine map.
  C3Point origin;
  mirror.MapPoint(C3Point(0.0, 0.0, 0.0), origin);
  const C3Point units[3] = {C3Point(1.0, 0.0, 0.0), C3Point(0.0, 1.0, 0.0), C3Point(0.0, 0.0, 1.0)};
  for (int j = 0; j < 3; ++j) {
    C3Point axis;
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
#else
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGePlane& plane) {
  const QyGeEntity3dImp* imp = plane.imp();
  try {
    if (imp == nullptr || imp->GetOdGePlane() == nullptr) throw OdError(eInvalidInput);
    return FromKit(OdGeMatrix3d::mirroring(*imp->GetOdGePlane()));
  } catch (const OdError&) {
    OutputDebugStringA("Error OdGeMatrix3d::mirroring");
    return QyGeMatrix3d();
  }
}

QyGeMatrix3d QyGeMatrix3d::mirroring(QyGePoint3d p1, QyGePoint3d p2) {
  const double d = p1.distanceTo(p2);
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= 1e-6) return QyGeMatrix3d();
  const double u[3] = {(p2.x - p1.x) / d, (p2.y - p1.y) / d, (p2.z - p1.z) / d};
  const double o[3] = {p1.x, p1.y, p1.z};
  // R = 2 u u^T - I keeps the direction and negates the two perpendicular to it; the line
  // through p1 stays in place.
  QyGeMatrix3d m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.entry[i][j] = 2.0 * u[i] * u[j] - (i == j ? 1.0 : 0.0);
  for (int i = 0; i < 3; ++i)
    m.entry[i][3] = o[i] - (m.entry[i][0] * o[0] + m.entry[i][1] * o[1] + m.entry[i][2] * o[2]);
  return m;
}
#endif

QyGeMatrix2d QyGeMatrix3d::convertToLocal(QyGeVector3d&, double&) const {
  QyGeMatrix2d m;
  m.entry[0][0] = entry[0][0];
  m.entry[0][1] = entry[0][1];
  m.entry[0][2] = entry[0][3];
  m.entry[1][0] = entry[1][0];
  m.entry[1][1] = entry[1][1];
  m.entry[1][2] = entry[1][3];
  m.entry[2][0] = 0.0;
  m.entry[2][1] = 0.0;
  m.entry[2][2] = 1.0;
  return m;
}

#ifdef KV_SERVER_FAMILY
QyGeMatrix2d QyGeMatrix3d::convertToLocalXYPlane() const {
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  return convertToLocal(normal, elevation);
}
#endif

#ifdef KV_SERVER_FAMILY
double QyGeMatrix3d::norm() const {
  double r = 0.0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r = std::fmax(r, std::fabs(entry[i][j]));
  return r;
}
#else
double QyGeMatrix3d::norm() const { return 0.0; }
#endif

bool QyGeMatrix3d::isSingular(const QyGeTol& tol) const {
  // |det| is at most the product of the column lengths (Hadamard); relative to that product it
  // measures how far the columns are from lying in a common hyperplane, whatever their scale.
  // For an affine matrix the bottom row is (0, 0, 0, 1) and the 3 by 3 block decides.
  const double(&e)[4][4] = entry;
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
  return !(size > 0.0) || !std::isfinite(d) || !(std::fabs(d) > tol.equalVector() * size);
}

bool QyGeMatrix3d::isUniScaledOrtho(const QyGeTol& tol) const {
  const Axes3 a = AxesOf(entry);
  if (!Orthogonal(a, tol.equalVector())) return false;
  const double largest = std::fmax(a.len[0], std::fmax(a.len[1], a.len[2]));
  const double t = tol.equalVector() * largest;
  return std::fabs(a.len[0] - a.len[1]) <= t && std::fabs(a.len[0] - a.len[2]) <= t &&
         std::fabs(a.len[1] - a.len[2]) <= t;
}

QyGeMatrix3d& QyGeMatrix3d::transposeIt() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::transpose() const {
  QyGeMatrix3d r(*this);
  return r.transposeIt();
}

QyGeMatrix3d& QyGeMatrix3d::setToTranslation(const QyGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::translation(const QyGeVector3d& v) {
  QyGeMatrix3d m;
  return m.setToTranslation(v);
}

QyGeMatrix3d& QyGeMatrix3d::setTranslation(const QyGeVector3d& v) { return setToTranslation(v); }

QyGeVector3d QyGeMatrix3d::translation() const {
  return QyGeVector3d(entry[0][3], entry[1][3], entry[2][3]);
}

QyGeMatrix3d& QyGeMatrix3d::setCoordSystem(const QyGePoint3d& origin, const QyGeVector3d& xAxis,
                                           const QyGeVector3d& yAxis, const QyGeVector3d& zAxis) {
  const QyGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int j = 0; j < 3; ++j) {
    entry[0][j] = axes[j]->x;
    entry[1][j] = axes[j]->y;
    entry[2][j] = axes[j]->z;
    entry[3][j] = 0.0;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  entry[3][3] = 1.0;
  return *this;
}

void QyGeMatrix3d::getCoordSystem(QyGePoint3d& origin, QyGeVector3d& xAxis, QyGeVector3d& yAxis,
                                  QyGeVector3d& zAxis) const {
  xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
  yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
  zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
}

QyGeMatrix3d& QyGeMatrix3d::copyFrom(const QyGeMatrix2d& m) {
  setToIdentity();
  entry[0][0] = m.entry[0][0];
  entry[0][1] = m.entry[0][1];
  entry[0][3] = m.entry[0][2];
  entry[1][0] = m.entry[1][0];
  entry[1][1] = m.entry[1][1];
  entry[1][3] = m.entry[1][2];
  entry[2][2] = m.entry[0][0];
  return *this;
}

double QyGeMatrix3d::det() const {
  // Laplace expansion by the 2 by 2 minors of the first two rows and the last two rows.
  const double(&m)[4][4] = entry;
  const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool QyGeMatrix3d::isScaledOrtho(const QyGeTol& tol) const {
  return Orthogonal(AxesOf(entry), tol.equalVector());
}

QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGePoint3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGeLine3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToProjection(const QyGePlane&, const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToPlaneToWorld(const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToPlaneToWorld(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToWorldToPlane(const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToWorldToPlane(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToAlignCoordSys(const QyGePoint3d&, const QyGeVector3d&,
                                               const QyGeVector3d&, const QyGeVector3d&,
                                               const QyGePoint3d&, const QyGeVector3d&,
                                               const QyGeVector3d&, const QyGeVector3d&) {
  return *this;
}
QyGeMatrix3d QyGeMatrix3d::alignCoordSys(const QyGePoint3d&, const QyGeVector3d&,
                                         const QyGeVector3d&, const QyGeVector3d&,
                                         const QyGePoint3d&, const QyGeVector3d&,
                                         const QyGeVector3d&, const QyGeVector3d&) {
  return QyGeMatrix3d();
}
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGeLine3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGePoint3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::projection(const QyGePlane&, const QyGeVector3d&) {
  return QyGeMatrix3d();
}
QyGeMatrix3d QyGeMatrix3d::planeToWorld(const QyGeVector3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::planeToWorld(const QyGePlane&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::worldToPlane(const QyGeVector3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::worldToPlane(const QyGePlane&) { return QyGeMatrix3d(); }
