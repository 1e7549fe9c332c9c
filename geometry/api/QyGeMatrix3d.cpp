#include "geometry/api/QyGeMatrix3d.h"

#include <cmath>
#include <cstring>

#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGePlane.h"
#include "platform/kit/OdError.h"
#include "platform/kit/OdGeMatrix3d.h"
#include "platform/win/Debug.h"

const QyGeMatrix3d QyGeMatrix3d::kIdentity;

#include "geometry/api/QyGeMatrix3dShared.h"

namespace {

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

QyGeMatrix3d QyGeMatrix3d::inverse() const {
  QyGeMatrix3d r(*this);
  return r.invert();
}

bool QyGeMatrix3d::inverse(QyGeMatrix3d& result, double tol) const {
  OdGeMatrix3d out;
  if (!ToKit(*this).inverse(out, tol > 1e-300 ? tol : 1e-300)) return false;
  result = FromKit(out);
  return true;
}

bool QyGeMatrix3d::isEqualTo(const QyGeMatrix3d& a, const QyGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!KvT::IsEqual(entry[i][j], a.entry[i][j], tol.equalVector())) return false;
  return true;
}

QyGeMatrix3d QyGeMatrix3d::scaling(double s, const QyGePoint3d& p) {
  return FromKit(OdGeMatrix3d::scaling(s, OdGePoint3d(p.x, p.y, p.z)));
}

QyGeMatrix3d& QyGeMatrix3d::setToScaling(double s, const QyGePoint3d& p) {
  *this = scaling(s, p);
  return *this;
}

double QyGeMatrix3d::scale() const {
  try {
    return ToKit(*this).scale();
  } catch (const OdError&) {
    OutputDebugStringA("QyGeMatrix3d::scale error");
    return 1.0;
  }
}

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

QyGeMatrix3d& QyGeMatrix3d::setToRotation(double angle, const QyGeVector3d& axis,
                                          const QyGePoint3d& p) {
  *this = rotation(angle, axis, p);
  return *this;
}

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

double QyGeMatrix3d::norm() const { return 0.0; }
