/*
 * Answers the generic queries of a 2d curve by wrapping the object from getData in a temporary
 * MyGeCurve2d and forwarding the call. Straight curves take another path: intersectWith and
 * isParallelTo pick them by type id and work on their two defining points.
 */
#include "geometry/server/curves/QyGeCurve2d.h"

#include <utility>

#include "geometry/server/curves/MyGeCurve2d.h"
#include "geometry/server/curves/QyGeLine2d.h"
#include "geometry/server/curves/QyGeLineSeg2d.h"
#include "geometry/server/curves/QyGeRay2d.h"
#include "geometry/server/values/CKvGeometry.h"

namespace {

void SetOk(bool* ok, bool value) {
  if (ok != nullptr) *ok = value;
}

}  // namespace

QyGeCurve2d::~QyGeCurve2d() = default;

QyGeBoundBlock2d QyGeCurve2d::orthoBoundBlock() const { return QyGeBoundBlock2d(); }

void QyGeCurve2d::getSamplePoints(double, QyArray<QyGePoint2d>&, QyArray<double>&) const {}

void QyGeCurve2d::getSamplePoints(double, double, double, QyArray<QyGePoint2d>&,
                                  QyArray<double>&) const {}

void QyGeCurve2d::getInterval(QyGeInterval& interval) const {
  MyGeCurve2d(getData()).GetInterval(interval);
}

QyGePoint2d QyGeCurve2d::evalPoint(double param, bool* ok) const {
  // Cleared before the evaluation so that the early return needs no second call. The flag is the
  // only sure sign of failure, since a curve may pass through the origin.
  SetOk(ok, false);
  QyGePoint2d p;
  if (!MyGeCurve2d(getData()).EvalPoint(param, p)) return QyGePoint2d::kOrigin;
  SetOk(ok, true);
  return p;
}

QyGeVector2d QyGeCurve2d::getFirstDeriv(double param, bool* ok) const {
  SetOk(ok, false);
  QyGeVector2d d;
  if (!MyGeCurve2d(getData()).GetFirstDeriv(param, d)) return QyGeVector2d::kIdentity;
  SetOk(ok, true);
  return d;
}

double QyGeCurve2d::paramOf(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  double t = 0.0;
  if (!MyGeCurve2d(getData()).ParamOf(point, t)) return 0.0;
  SetOk(ok, true);
  return t;
}

// For an arc of radius 2 about the origin, counter-clockwise from parameter 0 through a half turn,
// the point (0, 5) gives the quarter length, about 3.14, although it lies 3 away from the curve.
// For that gap, measure to closestPointTo.
double QyGeCurve2d::distanceTo(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  double length = 0.0;
  if (!MyGeCurve2d(getData()).DistanceTo(point, length)) return 0.0;
  SetOk(ok, true);
  return length;
}

QyGePoint2d QyGeCurve2d::closestPointTo(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  QyGePoint2d p;
  if (!MyGeCurve2d(getData()).ClosestPointTo(point, p)) return QyGePoint2d::kOrigin;
  SetOk(ok, true);
  return p;
}

// The inverse of distanceOfParam: on a circular arc of radius 2 starting at parameter 0, length 3
// gives 1.5, and parameter 1.5 gives length 3.
double QyGeCurve2d::paramOfDis(double length, bool* ok) const {
  SetOk(ok, false);
  double t = 0.0;
  if (!MyGeCurve2d(getData()).ParamOfDis(length, t)) return 0.0;
  SetOk(ok, true);
  return t;
}

double QyGeCurve2d::distanceOfParam(double param, bool* ok) const {
  SetOk(ok, false);
  double length = 0.0;
  if (!MyGeCurve2d(getData()).DistanceOfParam(param, length)) return 0.0;
  SetOk(ok, true);
  return length;
}

bool QyGeCurve2d::getStraightPoints(QyGePoint2d& first, QyGePoint2d& second) const {
  // The casts are unchecked and rely on the type id matching the object's real class.
  switch (Type()) {
    case QyGe::kLine2d: {
      const QyGeLine2d& line = static_cast<const QyGeLine2d&>(*this);
      first = line.m_first;
      second = line.m_second;
      return true;
    }
    case QyGe::kRay2d: {
      const QyGeRay2d& ray = static_cast<const QyGeRay2d&>(*this);
      first = ray.m_first;
      second = ray.m_second;
      return true;
    }
    case QyGe::kLineSeg2d: {
      const QyGeLineSeg2d& segment = static_cast<const QyGeLineSeg2d&>(*this);
      first = segment.startPoint();
      second = segment.endPoint();
      return true;
    }
    default:
      return false;
  }
}

bool QyGeCurve2d::intersectWith(const QyGeCurve2d& other, QyGePoint2d& point,
                                const QyGeTol&) const {
  const QyGe::EntityId a = Type(), b = other.Type();
  const bool aStraight = a == QyGe::kLine2d || a == QyGe::kRay2d;
  const bool bStraight = b == QyGe::kLine2d || b == QyGe::kRay2d;
  // Segments are turned away here, although getStraightPoints and isParallelTo accept them.
  if (!aStraight || !bStraight) return false;
  // A line goes first; a line may be extended both ways, a ray beyond its second point.
  const QyGeCurve2d* first = this;
  const QyGeCurve2d* second = &other;
  if (a == QyGe::kRay2d && b == QyGe::kLine2d) std::swap(first, second);
  // Two bits for each curve, the first curve in the low pair: a line counts 3, a ray 2. Line and
  // line give 3 + 4 * 3 = 15, line and ray 3 + 4 * 2 = 11, ray and ray 2 + 4 * 2 = 10. The swap
  // above spares a case for ray and line.
  int flags = 15;
  if (first->Type() == QyGe::kLine2d && second->Type() == QyGe::kRay2d)
    flags = 11;
  else if (first->Type() == QyGe::kRay2d)
    flags = 10;
  QyGePoint2d p1, p2, p3, p4;
  // The results need no test, because both types were checked above.
  first->getStraightPoints(p1, p2);
  second->getStraightPoints(p3, p4);
  return CKvGeometry::intersecLineAndLine(p1, p2, p3, p4, CKvGeometry::kExtendBoth, point, flags);
}

bool QyGeCurve2d::isParallelTo(const QyGeCurve2d& other, const QyGeTol& tol) const {
  QyGePoint2d p1, p2, p3, p4;
  if (!getStraightPoints(p1, p2) || !other.getStraightPoints(p3, p4)) return false;
  return KvT::IsZero((p2 - p1).angleTo(p4 - p3), tol.equalVector());
}
