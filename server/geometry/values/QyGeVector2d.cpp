/*
 * Implements planar vector arithmetic: matrix products, angles in radians, rotation and scaling to
 * unit length. transformBy and operator* both end in setToProduct, and both normalize overloads
 * end in normal.
 */
#include "server/geometry/values/QyGeVector2d.h"

#include <cmath>

#include "server/geometry/values/QyGeMatrix2d.h"

// The identity of addition, that is the zero vector.
const QyGeVector2d QyGeVector2d::kIdentity(0.0, 0.0);
const QyGeVector2d QyGeVector2d::kXAxis(1.0, 0.0);
const QyGeVector2d QyGeVector2d::kYAxis(0.0, 1.0);

// Uses only the upper left 2x2 block, so a translation leaves a vector unchanged. The operand is
// copied first because transformBy passes *this.
QyGeVector2d& QyGeVector2d::setToProduct(const QyGeMatrix2d& m, const QyGeVector2d& w) {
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

// Gives the direction from the x axis, counter-clockwise, from 0 up to 2 pi. Each quadrant takes
// an arctangent of a positive quotient and adds the quadrant's start: (-1, 1) gives pi/4 + pi/2 =
// 3 pi/4.
double QyGeVector2d::angle() const {
    const double eps = KvBase::kDblEpsilon;
    if (x > 0 && y > 0) return std::atan(y / x);
    if (x < 0 && y > 0) return std::atan(-x / y) + KvBase::kPIDiv2;
    if (x < 0 && y < 0) return std::atan(y / x) + KvBase::kPI;
    if (x > 0 && y < 0) return std::atan(-x / y) + KvBase::k270PI;
    // With ordinary numbers this is reached only when a component is exactly zero, since the
    // strict tests above took the rest. The positive x axis and the zero vector fall through to 0.
    const bool xZero = KvT::IsEqual(x, 0.0, eps);
    const bool yZero = KvT::IsEqual(y, 0.0, eps);
    if (xZero && y > 0) return KvBase::kPIDiv2;
    if (x < 0 && yZero) return KvBase::kPI;
    if (xZero && y < 0) return KvBase::k270PI;
    return 0.0;
}

double QyGeVector2d::angleTo(const QyGeVector2d& w) const {
    // The smallest normal single-precision value keeps the quotient finite.
    const double kFloatMin = 1.1754943508222875e-38;
    double p = length() * w.length();
    // With a zero vector the quotient becomes 0 / kFloatMin = 0, so the angle returned is pi/2.
    if (p >= 0.0 && p < kFloatMin) p = kFloatMin;
    double k = dotProduct(w) / p;
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    if (k > 1.0) k = 1.0;
    if (k < -1.0) k = -1.0;
    return std::acos(k);
}

QyGeVector2d& QyGeVector2d::rotateBy(double a) {
    const double c = std::cos(a), s = std::sin(a);
    // Both results are computed before x is stored, since ny still needs the old x.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
    return *this;
}

QyGeVector2d QyGeVector2d::normal(const QyGeTol&) const {
    const double len = length();
    // The tolerance argument is not used; a length up to kDblEpsilon gives the zero vector, so
    // callers can't count on unit length.
    if (len <= KvBase::kDblEpsilon) return QyGeVector2d(0.0, 0.0);
    const double f = 1.0 / len;
    return QyGeVector2d(x * f, y * f);
}

QyGeVector2d& QyGeVector2d::normalize(const QyGeTol& tol) {
    *this = normal(tol);
    return *this;
}

QyGeVector2d& QyGeVector2d::normalize(const QyGeTol& tol, QyGe::ErrorCondition&) {
    return normalize(tol);
}
