/*
 * Builds, combines, inverts and tests the 3 by 3 matrices that move points and vectors of the
 * plane. Columns 0 and 1 hold the images of the axes and column 2 the translation; the static
 * factories start from the default identity, which leaves their bottom row at 0 0 1. In a product
 * the right factor acts first, and the product operators and the pre and post forms go through
 * setToProduct. The shape tests share Axes and measure relative to the axis lengths, so the
 * overall scale of a matrix does not sway them.
 */
#include "server/geometry/values/QyGeMatrix2d.h"

#include <cmath>
#include <utility>

#include "server/geometry/curves/QyGeLine2d.h"
#include "server/geometry/values/QyGeMatrix3d.h"

const QyGeMatrix2d QyGeMatrix2d::kIdentity;

namespace {

void Multiply(const double (&a)[3][3], const double (&b)[3][3], double (&out)[3][3]) {
    // The product is gathered in r first because out may be the same array as a or b, as in
    // setToProduct(*this, m). Writing straight to out would overwrite entries that later sums
    // still read.
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            r[i][j] = s;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = r[i][j];
}

// The lengths of the two axes (the first two columns of the 2 by 2 block) and their dot
// product.
void Axes(const double (&e)[3][3], double* l0, double* l1, double* dot) {
    *l0 = std::sqrt(e[0][0] * e[0][0] + e[1][0] * e[1][0]);
    *l1 = std::sqrt(e[0][1] * e[0][1] + e[1][1] * e[1][1]);
    *dot = e[0][0] * e[0][1] + e[1][0] * e[1][1];
}

} // namespace

QyGeMatrix2d& QyGeMatrix2d::setToIdentity() {
    *this = QyGeMatrix2d();
    return *this;
}

QyGeMatrix2d& QyGeMatrix2d::setToProduct(const QyGeMatrix2d& a, const QyGeMatrix2d& b) {
    // A factor that equals the identity within gTol is dropped and the other one is copied bit for
    // bit, which spares it the rounding of a full product. The copy is harmless when this matrix
    // is itself one of the factors.
    if (b.isEqualTo(kIdentity, QyGeContext::gTol))
        *this = a;
    else if (a.isEqualTo(kIdentity, QyGeContext::gTol))
        *this = b;
    else
        Multiply(a.entry, b.entry, entry);
    return *this;
}

QyGeMatrix2d QyGeMatrix2d::operator*(const QyGeMatrix2d& m) const {
    QyGeMatrix2d r;
    return r.setToProduct(*this, m);
}

QyGeMatrix2d& QyGeMatrix2d::operator*=(const QyGeMatrix2d& m) { return setToProduct(*this, m); }
QyGeMatrix2d& QyGeMatrix2d::postMultBy(const QyGeMatrix2d& m) { return setToProduct(*this, m); }
// The argument goes on the left, so it acts after the transformation already held here; postMultBy
// makes it act before.
QyGeMatrix2d& QyGeMatrix2d::preMultBy(const QyGeMatrix2d& m) { return setToProduct(m, *this); }

QyGeMatrix2d& QyGeMatrix2d::invert() {
    // m is another name for entry, not a copy, so the inverse has to be completed in r before any
    // entry is overwritten.
    const double (&m)[3][3] = entry;
    // Cofactors of the first row, then the determinant by expansion along it.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    const double f = 1.0 / det;
    double r[3][3];
    // The cofactors of the first row land in the first column, because the inverse is the
    // transposed cofactor matrix over the determinant. For scaling by 2 about (1, 1) the
    // determinant is 4, the diagonal becomes 0.5 and the translation -1 becomes (0 + 1 * 2) / 4 =
    // 0.5.
    r[0][0] = c00 * f;
    r[1][0] = c01 * f;
    r[2][0] = c02 * f;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * f;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * f;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * f;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * f;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * f;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) entry[i][j] = r[i][j];
    return *this;
}

QyGeMatrix2d QyGeMatrix2d::inverse() const {
    QyGeMatrix2d r(*this);
    return r.invert();
}

QyGeMatrix2d& QyGeMatrix2d::transposeIt() {
    // j starts above the diagonal so that each pair is swapped once; a full loop would swap it
    // back.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) std::swap(entry[i][j], entry[j][i]);
    return *this;
}

QyGeMatrix2d QyGeMatrix2d::transpose() const {
    QyGeMatrix2d r(*this);
    return r.transposeIt();
}

bool QyGeMatrix2d::isEqualTo(const QyGeMatrix2d& m, const QyGeTol& tol) const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!KvT::IsEqual(entry[i][j], m.entry[i][j], tol.equalVector())) return false;
    return true;
}

QyGeMatrix2d& QyGeMatrix2d::setToTranslation(const QyGeVector2d& v) {
    // The reset comes first so that nothing of an earlier rotation, scale or shear remains beside
    // the new translation.
    setToIdentity();
    entry[0][2] = v.x;
    entry[1][2] = v.y;
    return *this;
}

QyGeMatrix2d QyGeMatrix2d::translation(const QyGeVector2d& v) {
    QyGeMatrix2d m;
    return m.setToTranslation(v);
}

// Replaces the whole matrix, not just its translation column.
QyGeMatrix2d& QyGeMatrix2d::setTranslation(const QyGeVector2d& v) { return setToTranslation(v); }

QyGeVector2d QyGeMatrix2d::translation() const { return QyGeVector2d(entry[0][2], entry[1][2]); }

double QyGeMatrix2d::scale() const { return 1.0; }

QyGeMatrix2d QyGeMatrix2d::scaling(double s, const QyGePoint2d& c) {
    QyGeMatrix2d m;
    m.entry[0][0] = s;
    m.entry[1][1] = s;
    // The translation c - s c keeps the centre fixed. With s = 2 and c = (1, 1) it is (-1, -1),
    // and (3, 5) goes to (5, 9).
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
    // The translation is c minus the rotated c, which keeps the centre fixed. For a quarter turn
    // about (1, 1) it is (2, 0), and (2, 1) goes to (1, 2).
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

QyGeMatrix2d QyGeMatrix2d::shear(double a, double b, const QyGePoint2d& c) {
    QyGeMatrix2d m;
    m.entry[0][1] = a;
    m.entry[1][0] = b;
    // Gives x + a (y - c.y) and y + b (x - c.x), so c stays in place. With a = 2, b = 0 and c =
    // (0, 1), the point (3, 4) goes to (9, 4).
    m.entry[0][2] = -a * c.y;
    m.entry[1][2] = -b * c.x;
    return m;
}

QyGeMatrix2d QyGeMatrix2d::mirroring(const QyGeLine2d& line) {
    // The plane through the first point whose normal is the line's direction turned a quarter
    // turn contains the line: its reflection, taken on the xy plane, is the reflection in the
    // line.
    const QyGePoint2d p1 = line.m_first;
    const QyGePoint2d p2 = line.m_second;
    // Which way the normal points does not matter, since both directions describe the same mirror
    // plane.
    const QyGeVector2d n = (p2 - p1).perpVector();
    const QyGeMatrix3d r = QyGeMatrix3d::mirroring(QyGePoint3d(p1.x, p1.y, 0.0),
                                                   QyGePoint3d(p1.x + n.x, p1.y + n.y, 0.0));
    QyGeMatrix2d m;
    m.entry[0][0] = r.entry[0][0];
    m.entry[0][1] = r.entry[0][1];
    // The translation sits in column 3 of the 3d matrix and in column 2 here; the z row and column
    // drop out.
    m.entry[0][2] = r.entry[0][3];
    m.entry[1][0] = r.entry[1][0];
    m.entry[1][1] = r.entry[1][1];
    m.entry[1][2] = r.entry[1][3];
    return m;
}

QyGeMatrix2d& QyGeMatrix2d::setCoordSystem(const QyGePoint2d& origin, const QyGeVector2d& xAxis,
                                           const QyGeVector2d& yAxis) {
    // The axes become the columns exactly as given, neither normalised nor checked for a right
    // angle. A local point (u, v) then maps to origin + u xAxis + v yAxis.
    entry[0][0] = xAxis.x;
    entry[0][1] = yAxis.x;
    entry[0][2] = origin.x;
    entry[1][0] = xAxis.y;
    entry[1][1] = yAxis.y;
    entry[1][2] = origin.y;
    entry[2][0] = 0.0;
    entry[2][1] = 0.0;
    entry[2][2] = 1.0;
    return *this;
}

void QyGeMatrix2d::getCoordSystem(QyGePoint2d&, QyGeVector2d&, QyGeVector2d&) const {}

double QyGeMatrix2d::getMatrixAngle(const QyGeMatrix2d& m) {
    QyGePoint2d p(100.0, 0.0);
    p.transformBy(m);
    return p.asVector().angle();
}

double QyGeMatrix2d::getMatrixScale(const QyGeMatrix2d& m) {
    // Both points move by the same translation, so it cancels in the distance. The result is the
    // stretch along the x axis alone: 2 for a matrix that doubles x and triples y.
    QyGePoint2d a(0.0, 0.0), b(100.0, 0.0);
    a.transformBy(m);
    b.transformBy(m);
    return a.distanceTo(b) / 100.0;
}

bool QyGeMatrix2d::isSingular(const QyGeTol& tol) const {
    double l0, l1, dot;
    Axes(entry, &l0, &l1, &dot);
    // |det| = l0 l1 sin(angle between the axes): singular when the axes are (nearly) parallel
    // or one of them vanishes, whatever their scale.
    const double det = entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
    const double size = l0 * l1;
    // The negated comparisons make a NaN entry count as singular. A uniform scale of 0.001 has det
    // and size both 1e-6, a ratio of 1, and so passes as regular for a tolerance below 1.
    return !(size > 0.0) || !(std::fabs(det) > tol.equalVector() * size);
}

bool QyGeMatrix2d::isScaledOrtho(const QyGeTol& tol) const {
    double l0, l1, dot;
    Axes(entry, &l0, &l1, &dot);
    const double size = l0 * l1;
    // dot / size is the cosine between the axes, so the tolerance bounds the deviation from a
    // right angle. The axis lengths may differ, and a vanishing axis fails.
    return size > 0.0 && std::fabs(dot) <= tol.equalVector() * size;
}

bool QyGeMatrix2d::isUniScaledOrtho(const QyGeTol& tol) const {
    double l0, l1, dot;
    Axes(entry, &l0, &l1, &dot);
    const double size = l0 * l1;
    if (!(size > 0.0) || !(std::fabs(dot) <= tol.equalVector() * size)) return false;
    // The length difference is measured against the longer axis. Axes of 2 and 3 at a right angle
    // pass isScaledOrtho but fail here, as 1 exceeds a small fraction of 3. Reflections pass,
    // because neither the lengths nor dot show the sign of the determinant.
    return std::fabs(l0 - l1) <= tol.equalVector() * (l0 > l1 ? l0 : l1);
}

bool QyGeMatrix2d::isConformal(double&, double&, bool&, QyGeVector2d&) const { return false; }

QyGeMatrix2d& QyGeMatrix2d::setToMirroring(const QyGePoint2d&) { return *this; }
QyGeMatrix2d& QyGeMatrix2d::setToMirroring(const QyGeLine2d&) { return *this; }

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
