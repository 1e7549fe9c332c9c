/*
 * Implements the planar vector's matrix products, angles, rotation and normalisation. The matrix
 * forms all end in setToProduct, and both normalize forms end in normal, so a change to either of
 * those reaches every caller. The two families differ here only in how normal divides by the
 * length.
 */
#include "geometry/api/QyGeVector2d.h"

#include <cmath>

#include "geometry/api/QyGeMatrix2d.h"

const QyGeVector2d QyGeVector2d::kIdentity(0.0, 0.0);
const QyGeVector2d QyGeVector2d::kXAxis(1.0, 0.0);
const QyGeVector2d QyGeVector2d::kYAxis(0.0, 1.0);

QyGeVector2d& QyGeVector2d::setToProduct(const QyGeMatrix2d& m, const QyGeVector2d& w) {
  // Both components are copied first because transformBy passes this very vector as w; otherwise
  // the new x would enter the sum for y.
  const double wx = w.x, wy = w.y;
  x = m.entry[0][0] * wx + m.entry[0][1] * wy;
  y = m.entry[1][0] * wx + m.entry[1][1] * wy;
  return *this;
}

QyGeVector2d& QyGeVector2d::transformBy(const QyGeMatrix2d& m) { return setToProduct(m, *this); }

QyGeVector2d operator*(const QyGeMatrix2d& m, const QyGeVector2d& v) {
  QyGeVector2d r;
  return r.setToProduct(m, v);
}

QyGeVector2d::operator QyGeMatrix2d() const { return QyGeMatrix2d::translation(*this); }

QyGeVector2d& QyGeVector2d::mirror(const QyGeVector2d&) { return *this; }

double QyGeVector2d::angle() const {
  // The quadrants are tested before the axes. Each branch adds an arc tangent between 0 and pi/2
  // to the start of its quadrant: (-1, 1) gives pi/2 + atan(1) = 3 pi/4, and (1, -1) gives 3 pi/2
  // + pi/4 = 7 pi/4.
  const double eps = 1e-10;
  const bool xZero = KvT::IsEqual(x, 0.0, eps);
  const bool yZero = KvT::IsEqual(y, 0.0, eps);
  if (x > 0 && y > 0) return std::atan(y / x);
  if (x < 0 && y > 0) return KvBase::kPIDiv2 + std::atan(-x / y);
  if (x < 0 && y < 0) return KvBase::kPI + std::atan(y / x);
  if (x > 0 && y < 0) return KvBase::k270PI + std::atan(-x / y);
  if (xZero && y > 0) return KvBase::kPIDiv2;
  if (x < 0 && yZero) return KvBase::kPI;
  if (xZero && y < 0) return KvBase::k270PI;
  // The positive x axis and the zero vector both end here.
  return 0.0;
}

double QyGeVector2d::angleTo(const QyGeVector2d& w) const {
  // The smallest normal single-precision value keeps the quotient finite.
  const double kFloatMin = 1.1754943508222875e-38;
  // For a zero vector d becomes the tiny floor and the dot product is 0, so r is 0 and acos gives
  // pi/2.
  double d = length() * w.length();
  if (std::fabs(d) < kFloatMin) d = std::signbit(d) ? -kFloatMin : kFloatMin;
  double r = dotProduct(w) / d;
  // Rounding can push the cosine of nearly parallel vectors just past 1 or -1, where acos would
  // return NaN.
  if (r > 1.0) r = 1.0;
  if (r < -1.0) r = -1.0;
  return std::acos(r);
}

QyGeVector2d& QyGeVector2d::rotateBy(double a) {
  const double c = std::cos(a), s = std::sin(a);
  // Both results are computed before either is stored, as each needs the old x and y.
  const double nx = x * c - y * s;
  const double ny = x * s + y * c;
  x = nx;
  y = ny;
  return *this;
}

QyGeVector2d QyGeVector2d::normal(const QyGeTol&) const {
  const double len = length();
#ifdef KV_SERVER_FAMILY
  // The server scales by the reciprocal: its results differ from a division in the last bit.
  if (len <= KvBase::kDblEpsilon) return QyGeVector2d(0.0, 0.0);
  const double f = 1.0 / len;
  return QyGeVector2d(x * f, y * f);
#else
  if (KvT::IsZero(len, KvBase::kDblEpsilon)) return QyGeVector2d(0.0, 0.0);
  return QyGeVector2d(x / len, y / len);
#endif
}

QyGeVector2d& QyGeVector2d::normalize(const QyGeTol& tol) {
  *this = normal(tol);
  return *this;
}

// The error condition is left unwritten; a vector too short to normalise shows up as the result
// (0, 0).
QyGeVector2d& QyGeVector2d::normalize(const QyGeTol& tol, QyGe::ErrorCondition&) {
  return normalize(tol);
}
