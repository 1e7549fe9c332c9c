/*
 * Implements the spatial vector, with separate desktop and server versions of the plane
 * conversions, angles, rotations and parallel tests. The server recognises its planes by comparing
 * them with the three coordinate plane constants; the desktop goes through the kit plane behind
 * the entity, using the helpers in QyGePlaneMatch. The directional tests also rest on different
 * ground: the server derives them from angleTo, while the desktop compares unit vectors. Matrix
 * products and normalize are shared, normalize relying on the normal of the family being built.
 */
#include "geometry/api/QyGeVector3d.h"

#include <cmath>

#ifdef KV_SERVER_FAMILY
#include "geometry/curves/Affine.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/api/QyGePoint3d.h"
#else
#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/kit/OdGePlane.h"
#endif

const QyGeVector3d QyGeVector3d::kIdentity(0.0, 0.0, 0.0);
const QyGeVector3d QyGeVector3d::kXAxis(1.0, 0.0, 0.0);
const QyGeVector3d QyGeVector3d::kYAxis(0.0, 1.0, 0.0);
const QyGeVector3d QyGeVector3d::kZAxis(0.0, 0.0, 1.0);

#ifdef KV_SERVER_FAMILY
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
#else
namespace QyGePlaneMatch {

// Returns null for an entity without an implementation or of a kind other than a plane, so callers
// test the result before using it.
const OdGePlane* KitPlane(const QyGePlanarEnt& plane) {
  const QyGeEntity3dImp* imp = plane.imp();
  if (imp == nullptr || imp->Type() != QyGe::kPlane) return nullptr;
  return imp->GetOdGePlane();
}

// The plane is the constant itself, or both are planes and the kit finds them equal.
bool Matches(const QyGePlanarEnt& plane, const QyGePlane& constant) {
  // The address test settles the common case of passing the constant itself, without asking the
  // kit.
  if (&plane == &constant) return true;
  const OdGePlane* a = KitPlane(plane);
  const OdGePlane* b = KitPlane(constant);
  return a && b && a->isEqualTo(*b);
}

// 0: (x, y), 1: (y, z), 2: (z, x).
int CoordinateChoice(const QyGePlanarEnt& plane) {
  // The numbers are the cases of convert2d. An unmatched plane shares 0 with the xy plane, so 0
  // alone does not prove a match.
  if (Matches(plane, QyGePlane::kXYPlane)) return 0;
  if (Matches(plane, QyGePlane::kYZPlane)) return 1;
  if (Matches(plane, QyGePlane::kZXPlane)) return 2;
  return 0;
}

}  // namespace QyGePlaneMatch

// Only the plane's axes enter, not its origin, because the result is a direction. With axes (0, 1,
// 0) and (0, 0, 1), the coordinates (2, 3) give (0, 2, 3). An entity that is not a plane leaves
// the zero vector.
QyGeVector3d::QyGeVector3d(const QyGePlanarEnt& plane, const QyGeVector2d& v) : x(0), y(0), z(0) {
  const OdGePlane* p = QyGePlaneMatch::KitPlane(plane);
  if (p == nullptr) return;
  x = v.x * p->uAxis().x + v.y * p->vAxis().x;
  y = v.x * p->uAxis().y + v.y * p->vAxis().y;
  z = v.x * p->uAxis().z + v.y * p->vAxis().z;
}
#endif

QyGeVector3d& QyGeVector3d::setToProduct(const QyGeMatrix3d& m, const QyGeVector3d& w) {
  // The copies let transformBy pass this vector as w: x and y are overwritten before the last row
  // is computed.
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

#ifdef KV_SERVER_FAMILY
QyGeVector3d QyGeVector3d::perpVector() const {
  const double k = 0.015625;  // 1/64
  // Close to the z axis (-y, x, 0) would shrink towards nothing: for (0, 0, 1) it is the zero
  // vector, while this form gives (1, 0, 0). Either form has a zero dot product with the original.
  if (std::fabs(x) < k && std::fabs(y) < k) return QyGeVector3d(z, 0.0, -x);
  return QyGeVector3d(-y, x, 0.0);
}

double QyGeVector3d::angleTo(const QyGeVector3d& w) const {
  // The limit comes from the process-wide default, even when isParallelTo was called with its own
  // tolerance. The test also keeps a zero length out of the division below.
  const double t = QyGeContext::gTol.equalVector();
  const double l1 = length(), l2 = w.length();
  if (KvT::IsEqual(l1, 0.0, t) || KvT::IsEqual(l2, 0.0, t)) return 0.0;
  double k = dotProduct(w) / (l1 * l2);
  // Rounding may carry the cosine slightly outside [-1, 1], where acos yields NaN.
  if (k > 1.0) k = 1.0;
  if (k < -1.0) k = -1.0;
  return std::acos(k);
}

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
  // A cross product pointing against reference means the turn is longer than pi. From the x axis
  // to (0, -1, 0) about z, a is pi/2 and the product is -1, so the result is 3 pi/2. Exactly
  // opposite vectors have a zero cross product and keep pi.
  if (crossProduct(w).dotProduct(reference) < 0.0) return KvBase::k2PI - a;
  return a;
}

double QyGeVector3d::angleOnPlane(const QyGePlane& plane) const {
  if (!(plane == QyGePlane::kXYPlane)) return 0.0;
  // Measuring from this vector to the x axis about -z equals measuring from the x axis to this
  // vector about +z: (0, 1, 0) gives pi/2.
  return angleTo(kXAxis, -kZAxis);
}

QyGeVector3d& QyGeVector3d::rotateBy(double angle, const QyGeVector3d& axis) {
  C3Point out;
  // The mapped vector lands in a separate point, and the members change only once it is complete.
  CAffine(angle, C3Point(axis.x, axis.y, axis.z)).MapVector(C3Point(x, y, z), out);
  return set(out.x, out.y, out.z);
}

QyGeVector3d QyGeVector3d::normal(const QyGeTol&) const {
  const double len = length();
  if (len <= KvBase::kDblEpsilon) return QyGeVector3d(0.0, 0.0, 0.0);
  const double f = 1.0 / len;
  return QyGeVector3d(x * f, y * f, z * f);
}

// Since angleTo reports 0 for a zero vector, such a vector counts as parallel to any other under a
// positive tolerance; the desktop version decides this differently.
bool QyGeVector3d::isParallelTo(const QyGeVector3d& w, const QyGeTol& tol) const {
  return KvT::IsZero(angleTo(w), tol.equalVector());
}

bool QyGeVector3d::isParallelTo(const QyGeVector3d& w, const QyGeTol& tol,
                                QyGe::ErrorCondition&) const {
  return isParallelTo(w, tol);
}

bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol) const {
  return isParallelTo(w, tol);
}

bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol,
                                     QyGe::ErrorCondition&) const {
  return isParallelTo(w, tol);
}

// The lengths of both vectors scale the dot product, so the same angle can pass for short vectors
// and fail for long ones. Normalise first where a purely angular test is wanted.
bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol) const {
  return KvT::IsZero(dotProduct(w), tol.equalVector());
}

bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol,
                                     QyGe::ErrorCondition&) const {
  return isPerpendicularTo(w, tol);
}

// The coordinate along the plane's normal is dropped: (5, 6, 7) becomes (7, 5) on the zx plane.
QyGeVector2d QyGeVector3d::convert2d(const QyGePlane& plane) const {
  if (plane == QyGePlane::kXYPlane) return QyGeVector2d(x, y);
  if (plane == QyGePlane::kYZPlane) return QyGeVector2d(y, z);
  if (plane == QyGePlane::kZXPlane) return QyGeVector2d(z, x);
  return QyGeVector2d(x, y);
}
#else
double QyGeVector3d::angleTo(const QyGeVector3d& w) const {
  if (KvT::IsZero(length(), KvBase::kDblEpsilon) || KvT::IsZero(w.length(), KvBase::kDblEpsilon))
    return 0.0;
  // The two arguments are the sine and cosine of the angle, both scaled by the product of the
  // lengths, which cancels. This needs no division or clamping and stays accurate near 0 and pi,
  // where acos loses digits. The first argument is not negative, so the result stays within [0,
  // pi].
  return std::atan2(crossProduct(w).length(), dotProduct(w));
}

double QyGeVector3d::angleTo(const QyGeVector3d& w, const QyGeVector3d& ref) const {
  const double a = angleTo(w);
  // The small negative margin keeps rounding noise in the cross product of nearly parallel vectors
  // from turning an angle near 0 into one near 2 pi. It applies to the raw product, so the lengths
  // of all three vectors count.
  if (crossProduct(w).dotProduct(ref) < -1e-10) return 6.283185307179586 - a;
  return a;
}

double QyGeVector3d::angleOnPlane(const QyGePlanarEnt& plane) const {
  bool xy = &plane == &QyGePlane::kXYPlane;
  if (!xy) {
    const QyGeEntity3dImp* a = plane.imp();
    const QyGeEntity3dImp* b = QyGePlane::kXYPlane.imp();
    if (a && b && a->Type() == QyGe::kPlane) {
      // When both planes carry a non-zero id, the ids alone decide and the geometry is not
      // compared; otherwise the kit comparison does.
      if (a->PlaneId() != 0 && b->PlaneId() != 0)
        xy = a->PlaneId() == b->PlaneId();
      else
        xy = QyGePlaneMatch::Matches(plane, QyGePlane::kXYPlane);
    }
  }
  if (!xy) return 0.0;
  // Swapping the two directions and reversing the axis cancel out, so this is the angle from the x
  // axis about +z.
  return angleTo(kXAxis, -kZAxis);
}

QyGeVector3d& QyGeVector3d::rotateBy(double angle, const QyGeVector3d& axis) {
  if (std::fabs(angle) < 1e-10) return *this;
  return transformBy(QyGeMatrix3d::rotation(angle, axis, QyGePoint3d::kOrigin));
}

QyGeVector3d QyGeVector3d::normal(const QyGeTol&) const {
  const double len = length();
  if (KvT::IsZero(len, KvBase::kDblEpsilon)) return QyGeVector3d(0.0, 0.0, 0.0);
  return QyGeVector3d(x / len, y / len, z / len);
}

namespace {
// Meant for vectors already divided by their lengths; on those, a component tolerance of 1e-10
// acts as a limit on the angle.
bool UnitsAgree(const QyGeVector3d& a, const QyGeVector3d& b) {
  return KvT::IsEqual(a.x, b.x, KvBase::kDblEpsilon) &&
         KvT::IsEqual(a.y, b.y, KvBase::kDblEpsilon) && KvT::IsEqual(a.z, b.z, KvBase::kDblEpsilon);
}
}  // namespace

bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d& w, const QyGeTol&) const {
  const double l1 = length(), l2 = w.length();
  const bool zero1 = l1 <= KvBase::kDblEpsilon, zero2 = l2 <= KvBase::kDblEpsilon;
  // Two zero vectors agree, a zero and a non-zero one do not. Returning here also keeps the
  // divisions below away from zero lengths.
  if (zero1 || zero2) return zero1 && zero2;
  return UnitsAgree(*this / l1, w / l2);
}

bool QyGeVector3d::isParallelTo(const QyGeVector3d& w, const QyGeTol&) const {
  const double l1 = length(), l2 = w.length();
  const bool zero1 = l1 <= KvBase::kDblEpsilon, zero2 = l2 <= KvBase::kDblEpsilon;
  if (zero1 || zero2) return zero1 && zero2;
  const QyGeVector3d u1 = *this / l1, u2 = w / l2;
  // The second comparison accepts opposite directions, which is what separates this test from
  // isCodirectionalTo: (1, 0, 0) and (-2, 0, 0) are parallel but not codirectional.
  return UnitsAgree(u1, u2) || UnitsAgree(u1, -u2);
}

QyGeVector2d QyGeVector3d::convert2d(const QyGePlanarEnt& plane) const {
  switch (QyGePlaneMatch::CoordinateChoice(plane)) {
    case 1:
      return QyGeVector2d(y, z);
    case 2:
      return QyGeVector2d(z, x);
    default:
      return QyGeVector2d(x, y);
  }
}

bool QyGeVector3d::isParallelTo(const QyGeVector3d&, const QyGeTol&, QyGe::ErrorCondition&) const {
  return false;
}
bool QyGeVector3d::isCodirectionalTo(const QyGeVector3d&, const QyGeTol&,
                                     QyGe::ErrorCondition&) const {
  return false;
}
bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d&, const QyGeTol&) const { return false; }
bool QyGeVector3d::isPerpendicularTo(const QyGeVector3d&, const QyGeTol&,
                                     QyGe::ErrorCondition&) const {
  return false;
}
#endif

// normal returns a new vector, so the old components are read in full before the assignment
// replaces them. A vector too short to normalise becomes the zero vector.
QyGeVector3d& QyGeVector3d::normalize(const QyGeTol& tol) {
  *this = normal(tol);
  return *this;
}

QyGeVector3d& QyGeVector3d::normalize(const QyGeTol& tol, QyGe::ErrorCondition&) {
  return normalize(tol);
}

// Left without behaviour in both families.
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
