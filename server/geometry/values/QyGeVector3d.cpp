/*
 * Implements spatial vector arithmetic: plane mapping, matrix products, angles, rotation,
 * normalizing and direction tests. The parallel tests rest on angleTo, which reads the shared
 * tolerance QyGeContext::gTol to recognise zero lengths, while the caller's tolerance judges the
 * resulting angle. Overloads with an error condition forward to the plain ones and leave that
 * argument untouched.
 */
#include "server/geometry/values/QyGeVector3d.h"

#include <cmath>

#include "geometry/curves/Affine.h"
#include "server/geometry/values/QyGeMatrix3d.h"
#include "server/geometry/values/QyGePlane.h"
#include "server/geometry/values/QyGePoint3d.h"

const QyGeVector3d QyGeVector3d::kIdentity(0.0, 0.0, 0.0);
const QyGeVector3d QyGeVector3d::kXAxis(1.0, 0.0, 0.0);
const QyGeVector3d QyGeVector3d::kYAxis(0.0, 1.0, 0.0);
const QyGeVector3d QyGeVector3d::kZAxis(0.0, 0.0, 1.0);

// Places v in the plane with the same axis order as the point constructor: on ZX, (2, 3) becomes
// (3, 0, 2). Any other plane counts as XY.
QyGeVector3d::QyGeVector3d(const QyGePlane& plane, const QyGeVector2d& v) {
    if (plane == QyGePlane::kXYPlane)
        set(v.x, v.y, 0.0);
    else if (plane == QyGePlane::kYZPlane)
        set(0.0, v.x, v.y);
    else if (plane == QyGePlane::kZXPlane)
        set(v.y, 0.0, v.x);
    else
        set(v.x, v.y, 0.0);
}

// Leaves out the fourth column, unlike the point version, so directions are not translated.
// Copying w first lets transformBy pass *this.
QyGeVector3d& QyGeVector3d::setToProduct(const QyGeMatrix3d& m, const QyGeVector3d& w) {
    const double wx = w.x, wy = w.y, wz = w.z;
    x = m.entry[0][0] * wx + m.entry[0][1] * wy + m.entry[0][2] * wz;
    y = m.entry[1][0] * wx + m.entry[1][1] * wy + m.entry[1][2] * wz;
    z = m.entry[2][0] * wx + m.entry[2][1] * wy + m.entry[2][2] * wz;
    return *this;
}

QyGeVector3d& QyGeVector3d::transformBy(const QyGeMatrix3d& m) { return setToProduct(m, *this); }

QyGeVector3d operator*(const QyGeMatrix3d& m, const QyGeVector3d& v) {
    QyGeVector3d r;
    return r.setToProduct(m, v);
}

// Returns the cross product of a fixed axis with this vector: the y axis when the vector lies
// close to z, otherwise the z axis. Switching axes avoids a near-zero product, so (0, 0, 1) gives
// (1, 0, 0). The result is not normalized, and the 1/64 limit is absolute, so it means closeness
// to z only for vectors of about unit length.
QyGeVector3d QyGeVector3d::perpVector() const {
    const double k = 0.015625; // 1/64
    if (std::fabs(x) < k && std::fabs(y) < k) return QyGeVector3d(z, 0.0, -x);
    return QyGeVector3d(-y, x, 0.0);
}

double QyGeVector3d::angleTo(const QyGeVector3d& w) const {
    const double t = QyGeContext::gTol.equalVector();
    const double l1 = length(), l2 = w.length();
    // A zero length would make the division below undefined; such a vector gets angle 0, which
    // isParallelTo then accepts.
    if (KvT::IsEqual(l1, 0.0, t) || KvT::IsEqual(l2, 0.0, t)) return 0.0;
    double k = dotProduct(w) / (l1 * l2);
    // Keeps rounding errors inside the domain of acos.
    if (k > 1.0) k = 1.0;
    if (k < -1.0) k = -1.0;
    return std::acos(k);
}

// Extends the angle beyond pi by using reference as the viewing side. With reference z, going from
// x to y gives pi/2, and from y to x gives 2 pi - pi/2 = 3 pi/2.
double QyGeVector3d::angleTo(const QyGeVector3d& w, const QyGeVector3d& reference) const {
    const double t = QyGeContext::gTol.equalVector();
    const double l1 = length(), l2 = w.length();
    if (KvT::IsEqual(l1, 0.0, t) || KvT::IsEqual(l2, 0.0, t)) return 0.0;
    const double k = dotProduct(w) / (l1 * l2);
    double a;
    if (k > 1.0)
        a = 0.0;
    else if (k < -1.0)
        a = KvBase::kPI;
    else
        a = std::acos(k);
    if (crossProduct(w).dotProduct(reference) < 0.0) return KvBase::k2PI - a;
    return a;
}

double QyGeVector3d::angleOnPlane(const QyGePlane& plane) const {
    if (!(plane == QyGePlane::kXYPlane)) return 0.0;
    // The negated z axis is needed because the angle is measured from this vector to x, not from x
    // to it. For (0, 1, 0) the cross product points along -z, so the result is pi/2; (0, -1, 0)
    // gives 3 pi/2.
    return angleTo(kXAxis, -kZAxis);
}

QyGeVector3d& QyGeVector3d::rotateBy(double angle, const QyGeVector3d& axis) {
    C3Point out;
    // The result goes to a separate point, and the members change only once the mapping is done.
    CAffine(angle, C3Point(axis.x, axis.y, axis.z)).MapVector(C3Point(x, y, z), out);
    return set(out.x, out.y, out.z);
}

QyGeVector3d QyGeVector3d::normal(const QyGeTol&) const {
    const double len = length();
    // Avoids dividing by a vanishing length; the caller's tolerance plays no part in this limit.
    if (len <= KvBase::kDblEpsilon) return QyGeVector3d(0.0, 0.0, 0.0);
    const double f = 1.0 / len;
    return QyGeVector3d(x * f, y * f, z * f);
}

QyGeVector3d& QyGeVector3d::normalize(const QyGeTol& tol) {
    *this = normal(tol);
    return *this;
}

QyGeVector3d& QyGeVector3d::normalize(const QyGeTol& tol, QyGe::ErrorCondition&) {
    return normalize(tol);
}

// Compares the angle with zero only, so opposite vectors, at pi, do not pass.
bool QyGeVector3d::isParallelTo(const QyGeVector3d& w, const QyGeTol& tol) const {
    return KvT::IsZero(angleTo(w), tol.equalVector());
}

bool QyGeVector3d::isParallelTo(const QyGeVector3d& w, const QyGeTol& tol,
                                QyGe::ErrorCondition&) const {
    return isParallelTo(w, tol);
}

bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol) const {
    // The parallel test already demands the same direction, so it serves here as well.
    return isParallelTo(w, tol);
}

bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol,
                                     QyGe::ErrorCondition&) const {
    return isParallelTo(w, tol);
}

bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol) const {
    // The dot product is not divided by the lengths, so the tolerance acts more strictly on long
    // vectors than on short ones.
    return KvT::IsZero(dotProduct(w), tol.equalVector());
}

bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol,
                                     QyGe::ErrorCondition&) const {
    return isPerpendicularTo(w, tol);
}

// Inverse of the plane constructor: on ZX, (3, 0, 2) gives (2, 3).
QyGeVector2d QyGeVector3d::convert2d(const QyGePlane& plane) const {
    if (plane == QyGePlane::kXYPlane) return QyGeVector2d(x, y);
    if (plane == QyGePlane::kYZPlane) return QyGeVector2d(y, z);
    if (plane == QyGePlane::kZXPlane) return QyGeVector2d(z, x);
    return QyGeVector2d(x, y);
}

QyGeVector3d& QyGeVector3d::mirror(const QyGeVector3d&) { return *this; }

QyGeMatrix3d QyGeVector3d::rotateTo(const QyGeVector3d&, const QyGeVector3d&) const {
    return QyGeMatrix3d();
}

QyGeVector3d QyGeVector3d::orthoProject(const QyGeVector3d&) const { return QyGeVector3d(); }

QyGeVector3d QyGeVector3d::orthoProject(const QyGeVector3d&, const QyGeTol&, bool&) const {
    return QyGeVector3d();
}

QyGeVector3d QyGeVector3d::project(const QyGeVector3d&, const QyGeVector3d&) const {
    return QyGeVector3d();
}

QyGeVector3d QyGeVector3d::project(const QyGeVector3d&, const QyGeVector3d&, const QyGeTol&,
                                   bool&) const {
    return QyGeVector3d();
}
