/*
 * Maps spatial points to and from the coordinate planes and moves them by matrices. Matrix work
 * goes through setToProduct: transformBy passes the point itself as the operand, rotateBy builds a
 * rotation and calls transformBy, and the free operator* fills a fresh point. Scaling works
 * directly on the coordinates.
 */
#include "server/geometry/values/QyGePoint3d.h"

#include "server/geometry/values/QyGeMatrix3d.h"
#include "server/geometry/values/QyGePlane.h"

const QyGePoint3d QyGePoint3d::kOrigin(0.0, 0.0, 0.0);

// The ZX plane takes its first axis from z, so p = (2, 3) becomes (3, 0, 2). A plane equal to none
// of the three constants is treated as XY.
QyGePoint3d::QyGePoint3d(const QyGePlane& plane, const QyGePoint2d& p) {
    if (plane == QyGePlane::kXYPlane)
        set(p.x, p.y, 0.0);
    else if (plane == QyGePlane::kYZPlane)
        set(0.0, p.x, p.y);
    else if (plane == QyGePlane::kZXPlane)
        set(p.y, 0.0, p.x);
    else
        set(p.x, p.y, 0.0);
}

// Undoes the constructor's mapping: on ZX, (3, 0, 2) gives (2, 3) again. The coordinate off the
// plane is dropped.
QyGePoint2d QyGePoint3d::convert2d(const QyGePlane& plane) const {
    if (plane == QyGePlane::kXYPlane) return QyGePoint2d(x, y);
    if (plane == QyGePlane::kYZPlane) return QyGePoint2d(y, z);
    if (plane == QyGePlane::kZXPlane) return QyGePoint2d(z, x);
    return QyGePoint2d(x, y);
}

QyGePoint3d& QyGePoint3d::setToProduct(const QyGeMatrix3d& m, const QyGePoint3d& p) {
    // transformBy passes *this as p, so the coordinates are copied before x is overwritten.
    const double px = p.x, py = p.y, pz = p.z;
    const double (&e)[4][4] = m.entry;
    // The fourth column is added, so points take the translation; the bottom row is not used.
    x = e[0][0] * px + e[0][1] * py + e[0][2] * pz + e[0][3];
    y = e[1][0] * px + e[1][1] * py + e[1][2] * pz + e[1][3];
    z = e[2][0] * px + e[2][1] * py + e[2][2] * pz + e[2][3];
    return *this;
}

QyGePoint3d& QyGePoint3d::transformBy(const QyGeMatrix3d& m) { return setToProduct(m, *this); }

QyGePoint3d operator*(const QyGeMatrix3d& m, const QyGePoint3d& p) {
    QyGePoint3d r;
    return r.setToProduct(m, p);
}

QyGePoint3d& QyGePoint3d::rotateBy(double angle, const QyGeVector3d& axis,
                                   const QyGePoint3d& center) {
    return transformBy(QyGeMatrix3d::rotation(angle, axis, center));
}

QyGePoint3d& QyGePoint3d::scaleBy(double factor, const QyGePoint3d& center) {
    // Equals center + factor * (x - center): x = 5, center 1 and factor 3 give 15 - 2 = 13.
    x = factor * x - (factor - 1.0) * center.x;
    y = factor * y - (factor - 1.0) * center.y;
    z = factor * z - (factor - 1.0) * center.z;
    return *this;
}

QyGePoint3d& QyGePoint3d::mirror(const QyGePlane&) { return *this; }

QyGePoint3d QyGePoint3d::orthoProject(const QyGePlane&) const { return QyGePoint3d(); }

QyGePoint3d QyGePoint3d::project(const QyGePlane&, const QyGeVector3d&) const {
    return QyGePoint3d();
}
