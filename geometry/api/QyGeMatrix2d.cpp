#include "geometry/api/QyGeMatrix2d.h"

#include <cmath>
#include <cstring>
#include <utility>

#ifndef KV_SERVER_FAMILY
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLine2d.h"
#include "geometry/kit/OdGeMatrix2d.h"
#include "platform/win/Debug.h"
#endif

const QyGeMatrix2d QyGeMatrix2d::kIdentity;

#ifndef KV_SERVER_FAMILY
const QyGeMatrix2d& QyGeMatrix2d::operator=(const QyGeMatrix2d& other) {
  std::memmove(entry, other.entry, sizeof entry);
  return *this;
}
#endif

QyGeMatrix2d& QyGeMatrix2d::setToIdentity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

namespace {
void Multiply(const double (&a)[3][3], const double (&b)[3][3], double (&out)[3][3]) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  std::memcpy(out, r, sizeof r);
}
}  // namespace

QyGeMatrix2d& QyGeMatrix2d::setToProduct(const QyGeMatrix2d& a, const QyGeMatrix2d& b) {
  if (b.isEqualTo(kIdentity, QyGeContext::gTol)) {
    *this = a;
  } else if (a.isEqualTo(kIdentity, QyGeContext::gTol)) {
    *this = b;
  } else {
    Multiply(a.entry, b.entry, entry);
  }
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::operator*(const QyGeMatrix2d& a) const {
  QyGeMatrix2d r;
  r.setToProduct(*this, a);
  return r;
}

QyGeMatrix2d& QyGeMatrix2d::operator*=(const QyGeMatrix2d& a) { return setToProduct(*this, a); }
QyGeMatrix2d& QyGeMatrix2d::postMultBy(const QyGeMatrix2d& a) { return setToProduct(*this, a); }
QyGeMatrix2d& QyGeMatrix2d::preMultBy(const QyGeMatrix2d& a) { return setToProduct(a, *this); }

QyGeMatrix2d& QyGeMatrix2d::invert() {
  const double(&m)[3][3] = entry;
  double c[3][3];  // cofactors
  c[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  c[0][1] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  c[0][2] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  c[1][0] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  c[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  c[1][2] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  c[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  c[2][1] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  c[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  const double det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
  const double f = 1.0 / det;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = c[j][i] * f;  // the adjugate is the transpose
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::inverse() const {
  QyGeMatrix2d r(*this);
  return r.invert();
}

QyGeMatrix2d& QyGeMatrix2d::transposeIt() {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::transpose() const {
  QyGeMatrix2d r(*this);
  return r.transposeIt();
}

bool QyGeMatrix2d::isEqualTo(const QyGeMatrix2d& a, const QyGeTol& tol) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!KvT::IsEqual(entry[i][j], a.entry[i][j], tol.equalVector())) return false;
  return true;
}

QyGeMatrix2d& QyGeMatrix2d::setToTranslation(const QyGeVector2d& v) {
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::translation(const QyGeVector2d& v) {
  QyGeMatrix2d m;
  return m.setToTranslation(v);
}

#ifdef KV_SERVER_FAMILY
QyGeMatrix2d& QyGeMatrix2d::setTranslation(const QyGeVector2d& v) { return setToTranslation(v); }
#else
QyGeMatrix2d& QyGeMatrix2d::setTranslation(const QyGeVector2d& v) {
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}
#endif

QyGeVector2d QyGeMatrix2d::translation() const { return QyGeVector2d(entry[0][2], entry[1][2]); }

#ifdef KV_SERVER_FAMILY
double QyGeMatrix2d::scale() const { return 1.0; }

// The server family computes the fixed point's offsets as -(s - 1) c and (1 - cos) c + sin c:
// its results differ from the desktop ones in the last bits.
QyGeMatrix2d QyGeMatrix2d::scaling(double s, const QyGePoint2d& c) {
  QyGeMatrix2d m;
  m.entry[0][0] = s;
  m.entry[1][1] = s;
  m.entry[0][2] = -(s - 1.0) * c.x;
  m.entry[1][2] = -(s - 1.0) * c.y;
  return m;
}

QyGeMatrix2d& QyGeMatrix2d::setToScaling(double s, const QyGePoint2d& center) {
  *this = scaling(s, center);
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::rotation(double angle, const QyGePoint2d& c) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  QyGeMatrix2d m;
  m.entry[0][0] = cs;
  m.entry[0][1] = -sn;
  m.entry[0][2] = (1.0 - cs) * c.x + sn * c.y;
  m.entry[1][0] = sn;
  m.entry[1][1] = cs;
  m.entry[1][2] = (1.0 - cs) * c.y - sn * c.x;
  return m;
}

QyGeMatrix2d& QyGeMatrix2d::setToRotation(double angle, const QyGePoint2d& center) {
  *this = rotation(angle, center);
  return *this;
}
#else
double QyGeMatrix2d::scale() const {
  const double a = std::sqrt(entry[0][0] * entry[0][0] + entry[1][0] * entry[1][0]);
  const double b = std::sqrt(entry[0][1] * entry[0][1] + entry[1][1] * entry[1][1]);
  return a > b ? a : b;
}

QyGeMatrix2d QyGeMatrix2d::scaling(double s, const QyGePoint2d& p) {
  QyGeMatrix2d m;
  m.entry[0][0] = s;
  m.entry[1][1] = s;
  m.entry[0][2] = p.x - s * p.x;
  m.entry[1][2] = p.y - s * p.y;
  return m;
}

QyGeMatrix2d& QyGeMatrix2d::setToRotation(double a, const QyGePoint2d& p) {
  const double c = std::cos(a), s = std::sin(a);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[0][2] = p.x - p.x * c + p.y * s;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[1][2] = p.y - p.x * s - p.y * c;
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::rotation(double a, const QyGePoint2d& p) {
  QyGeMatrix2d m;
  return m.setToRotation(a, p);
}

QyGeMatrix2d& QyGeMatrix2d::setToScaling(double, const QyGePoint2d&) { return *this; }
#endif

QyGeMatrix2d QyGeMatrix2d::shear(double a, double b, const QyGePoint2d& p) {
  QyGeMatrix2d s;
  s.entry[0][1] = a;
  s.entry[1][0] = b;
  // translation(p) * S * translation(-p), multiplied out.
  QyGeMatrix2d r = s;
  r.entry[0][2] = -a * p.y;
  r.entry[1][2] = -b * p.x;
  return r;
}

QyGeMatrix2d& QyGeMatrix2d::setCoordSystem(const QyGePoint2d& origin, const QyGeVector2d& xAxis,
                                           const QyGeVector2d& yAxis) {
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  entry[2][0] = 0.0;
  entry[2][1] = 0.0;
  entry[2][2] = 1.0;
  return *this;
}

#ifdef KV_SERVER_FAMILY
void QyGeMatrix2d::getCoordSystem(QyGePoint2d&, QyGeVector2d&, QyGeVector2d&) const {}
#else
void QyGeMatrix2d::getCoordSystem(QyGePoint2d& origin, QyGeVector2d& xAxis,
                                  QyGeVector2d& yAxis) const {
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
}
#endif

double QyGeMatrix2d::getMatrixAngle(const QyGeMatrix2d& m) {
  const QyGePoint2d image = m * QyGePoint2d(100.0, 0.0);
  return image.asVector().angle();
}

double QyGeMatrix2d::getMatrixScale(const QyGeMatrix2d& m) {
  const QyGePoint2d a = m * QyGePoint2d(0.0, 0.0);
  const QyGePoint2d b = m * QyGePoint2d(100.0, 0.0);
  return a.distanceTo(b) / 100.0;
}

namespace {
// Lengths of the two axes and their dot product.
void Axes2(const double (&e)[3][3], double* l0, double* l1, double* dot) {
  *l0 = std::sqrt(e[0][0] * e[0][0] + e[1][0] * e[1][0]);
  *l1 = std::sqrt(e[0][1] * e[0][1] + e[1][1] * e[1][1]);
  *dot = e[0][0] * e[0][1] + e[1][0] * e[1][1];
}
}  // namespace

bool QyGeMatrix2d::isSingular(const QyGeTol& tol) const {
  double l0, l1, dot;
  Axes2(entry, &l0, &l1, &dot);
  const double det = entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
  // |det| = l0 l1 sin(angle between the axes): singular when the axes are (nearly) parallel or
  // one of them vanishes.
  const double size = l0 * l1;
  return !(size > 0.0) || !(std::fabs(det) > tol.equalVector() * size);
}

bool QyGeMatrix2d::isScaledOrtho(const QyGeTol& tol) const {
  double l0, l1, dot;
  Axes2(entry, &l0, &l1, &dot);
  const double size = l0 * l1;
  return size > 0.0 && std::fabs(dot) <= tol.equalVector() * size;
}

bool QyGeMatrix2d::isUniScaledOrtho(const QyGeTol& tol) const {
  double l0, l1, dot;
  Axes2(entry, &l0, &l1, &dot);
  const double size = l0 * l1;
  if (!(size > 0.0) || !(std::fabs(dot) <= tol.equalVector() * size)) return false;
  return std::fabs(l0 - l1) <= tol.equalVector() * (l0 > l1 ? l0 : l1);
}

bool QyGeMatrix2d::isConformal(double&, double&, bool&, QyGeVector2d&) const { return false; }

QyGeMatrix2d& QyGeMatrix2d::setToMirroring(const QyGePoint2d&) { return *this; }

// The server family's mirror in a line is defined with its line (a curve of the server
// geometry, above the value types).
#ifndef KV_SERVER_FAMILY
QyGeMatrix2d& QyGeMatrix2d::setToMirroring(const QyGeLine2d& line) {
  *this = mirroring(line);
  return *this;
}

QyGeMatrix2d QyGeMatrix2d::mirroring(const QyGeLine2d& line) {
  QyGeMatrix2d m;
  const QyGeEntity2dImp* imp = line.imp();
  if (imp == nullptr || imp->Object() == nullptr) return m;
  try {
    const OdGeMatrix2d k = OdGeMatrix2d::mirroring(imp->GetOdGeLine2d());
    for (unsigned i = 0; i < 3; ++i)
      for (unsigned j = 0; j < 3; ++j) m(i, j) = k(i, j);
  } catch (const OdError&) {
    OutputDebugStringA("Error OdGeMatrix2d::mirroring");
  }
  return m;
}
#endif

QyGeMatrix2d& QyGeMatrix2d::setToAlignCoordSys(const QyGePoint2d&, const QyGeVector2d&,
                                               const QyGeVector2d&, const QyGePoint2d&,
                                               const QyGeVector2d&, const QyGeVector2d&) {
  return *this;
}
QyGeMatrix2d QyGeMatrix2d::alignCoordSys(const QyGePoint2d&, const QyGeVector2d&,
                                         const QyGeVector2d&, const QyGePoint2d&,
                                         const QyGeVector2d&, const QyGeVector2d&) {
  return QyGeMatrix2d();
}
QyGeMatrix2d QyGeMatrix2d::mirroring(const QyGePoint2d&) { return QyGeMatrix2d(); }
