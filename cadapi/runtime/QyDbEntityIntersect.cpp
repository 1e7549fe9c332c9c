// The intersection table of the entity base: lines, arcs, circles and lightweight polylines,
// computed in the xy plane. The curve classes describe themselves through the curve shape service.
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/server/values/CKvGeometry.h"

using Qycore::ErrorStatus;

namespace {
constexpr double kTwoPi = KvBase::k2PI;
// Widens arcs and lengthens segments where an operand is not extended, so that points at
// the very ends are not lost to rounding.
constexpr double kSlack = 1000 * KvBase::kDblEpsilon;

struct Point2 {
  double x, y;
};

double Tolerance() { return std::fmax(QyGeContext::gTol.equalPoint(), KvBase::kDblEpsilon); }

// Up to two points where the line through a and b meets the circle, as parameters along a-b
// (0 at a, 1 at b). False when they do not meet or the line has no length.
bool LineCircle(Point2 a, Point2 b, Point2 c, double r, double t[2], int& count) {
  count = 0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0.0) return false;
  const double length = std::sqrt(length2);
  // The foot of the perpendicular from the centre and its distance.
  const double foot = ((c.x - a.x) * dx + (c.y - a.y) * dy) / length2;
  const double distance = std::fabs((c.x - a.x) * dy - (c.y - a.y) * dx) / length;
  if (distance > r + Tolerance()) return false;
  if (std::fabs(distance - r) <= Tolerance()) {
    t[count++] = foot;
    return true;
  }
  const double half = std::sqrt(r * r - distance * distance) / length;
  t[count++] = foot - half;
  t[count++] = foot + half;
  return true;
}

// Up to two points where two circles meet. False for none or for concentric circles.
bool CircleCircle(Point2 c1, double r1, Point2 c2, double r2, Point2 out[2], int& count) {
  count = 0;
  const double dx = c2.x - c1.x, dy = c2.y - c1.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= Tolerance()) return false;
  if (d > r1 + r2 + Tolerance() || d < std::fabs(r1 - r2) - Tolerance()) return false;
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h2 = r1 * r1 - a * a;
  const Point2 m{c1.x + a * dx / d, c1.y + a * dy / d};
  if (h2 <= Tolerance() * Tolerance()) {
    out[count++] = m;
    return true;
  }
  const double h = std::sqrt(h2);
  out[count++] = {m.x - h * dy / d, m.y + h * dx / d};
  out[count++] = {m.x + h * dy / d, m.y - h * dx / d};
  return true;
}

// A circle or an arc (angles counter-clockwise, widened by the slack for an arc).
struct Circular {
  Point2 center;
  double radius;
  bool full;
  double start, end;

  bool Holds(Point2 p) const {
    if (full) return true;
    double span = std::fmod(end - start, kTwoPi);
    if (span < 0) span += kTwoPi;
    double from = std::fmod(std::atan2(p.y - center.y, p.x - center.x) - (start - kSlack), kTwoPi);
    if (from < 0) from += kTwoPi;
    return from <= span + 2 * kSlack;
  }
};

Point2 Flat(const QyGePoint3d& p) { return {p.x, p.y}; }

Circular FullCircle(const KvCurveShape& s) { return {Flat(s.center), s.radius, true, 0.0, 0.0}; }
Circular Arc(const KvCurveShape& s) {
  return {Flat(s.center), s.radius, false, s.startAngle, s.endAngle};
}

void Append(QyArray<QyGePoint3d>& points, Point2 p) { points.append(QyGePoint3d(p.x, p.y, 0.0)); }

// The points of the segment (lengthened by the slack at both ends) or the infinite line on
// the circle or arc; with `filter`, only those CKvGeometry::IsAddIntersectPoint keeps.
int LineWithCircular(const KvCurveShape& line, const Circular& curve, bool infinite, bool filter,
                     int flags, QyArray<QyGePoint3d>& points) {
  const Point2 a = Flat(line.start), b = Flat(line.end);
  double t[2];
  int count = 0;
  if (!LineCircle(a, b, curve.center, curve.radius, t, count)) return 0;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double reach = kSlack / length;
  int appended = 0;
  for (int i = 0; i < count; ++i) {
    if (!infinite && (t[i] < -reach || t[i] > 1 + reach)) continue;
    const Point2 p{a.x + t[i] * (b.x - a.x), a.y + t[i] * (b.y - a.y)};
    if (!curve.Holds(p)) continue;
    if (filter &&
        !CKvGeometry::IsAddIntersectPoint(line.start, line.end, QyGePoint3d(p.x, p.y, 0.0), flags))
      continue;
    Append(points, p);
    ++appended;
  }
  return appended;
}

int CircularWithCircular(const Circular& one, const Circular& two, QyArray<QyGePoint3d>& points) {
  Point2 found[2];
  int count = 0;
  if (!CircleCircle(one.center, one.radius, two.center, two.radius, found, count)) return 0;
  int appended = 0;
  for (int i = 0; i < count; ++i) {
    if (!one.Holds(found[i]) || !two.Holds(found[i])) continue;
    Append(points, found[i]);
    ++appended;
  }
  return appended;
}

ErrorStatus Found(int count) { return count > 0 ? Qycore::eOk : Qycore::eInvalidInput; }

// The line-circle routine: this is the line.
ErrorStatus LineCircleRoutine(const KvCurveShape& line, const KvCurveShape& circle,
                              QyDb::Intersect mode, int flags, QyArray<QyGePoint3d>& points) {
  const bool extended = mode == QyDb::kExtendThis || mode == QyDb::kExtendBoth;
  return Found(LineWithCircular(line, FullCircle(circle), extended, extended, flags, points));
}

// The line-arc routine: this is the line.
ErrorStatus LineArcRoutine(const KvCurveShape& line, const KvCurveShape& arc, QyDb::Intersect mode,
                           int flags, QyArray<QyGePoint3d>& points) {
  switch (mode) {
    case QyDb::kOnBothOperands:
      return Found(LineWithCircular(line, Arc(arc), false, false, flags, points));
    case QyDb::kExtendThis:
      return Found(LineWithCircular(line, Arc(arc), true, true, flags, points));
    // The arc's full circle meets the line, as a circle handing the line on: mode reversed,
    // flags swapped.
    case QyDb::kExtendArg:
      return LineCircleRoutine(line, arc, QyDb::kOnBothOperands, Kv::ReverseExtendDirection(flags),
                               points);
    case QyDb::kExtendBoth:
      return LineCircleRoutine(line, arc, Kv::ReverseIntersectType(QyDb::kExtendArg),
                               Kv::ReverseExtendDirection(flags), points);
  }
  return Qycore::eInvalidInput;
}

bool IsCurve(KvCurveShape::Kind kind) {
  return kind == KvCurveShape::kLine || kind == KvCurveShape::kArc ||
         kind == KvCurveShape::kCircle || kind == KvCurveShape::kPolyline;
}
}  // namespace

ErrorStatus QyDbEntity::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                      QyArray<QyGePoint3d>& points, int thisGsMarker,
                                      int otherGsMarker, int flags) const {
  assertReadEnabled();
  if (other == nullptr) return Qycore::eInvalidInput;
  KvCurveShapeService& shapes = KvServices::CurveShape();
  KvCurveShape mine, theirs;
  const KvCurveShape::Kind kind = shapes.ShapeOf(this, mine);
  const KvCurveShape::Kind otherKind = shapes.ShapeOf(other, theirs);
  const QyDb::Intersect reversed = Kv::ReverseIntersectType(mode);
  const int swapped = Kv::ReverseExtendDirection(flags);
  // Hands the pair to the argument, operands exchanged.
  auto forward = [&](int handedFlags) {
    return other->intersectWith(this, reversed, points, thisGsMarker, otherGsMarker, handedFlags);
  };
  switch (kind) {
    case KvCurveShape::kLine:
      if (otherKind == KvCurveShape::kLine) {
        QyGePoint3d point;
        if (!CKvGeometry::intersecLineAndLine(mine.start, mine.end, theirs.start, theirs.end,
                                              static_cast<CKvGeometry::Intersect>(mode), point,
                                              flags))
          return Qycore::eInvalidInput;
        points.append(QyGePoint3d(point.x, point.y, 0.0));
        return Qycore::eOk;
      }
      // The argument answers with the same three ints.
      return forward(flags);
    case KvCurveShape::kArc:
      if (otherKind == KvCurveShape::kLine)
        return LineArcRoutine(theirs, mine, reversed, swapped, points);
      if (otherKind == KvCurveShape::kArc) {
        const Circular self =
            mode == QyDb::kExtendThis || mode == QyDb::kExtendBoth ? FullCircle(mine) : Arc(mine);
        const Circular arg = mode == QyDb::kExtendArg || mode == QyDb::kExtendBoth
                                 ? FullCircle(theirs)
                                 : Arc(theirs);
        return Found(CircularWithCircular(self, arg, points));
      }
      return forward(swapped);
    case KvCurveShape::kCircle:
      if (otherKind == KvCurveShape::kCircle)
        return Found(CircularWithCircular(FullCircle(mine), FullCircle(theirs), points));
      if (otherKind == KvCurveShape::kLine)
        return LineCircleRoutine(theirs, mine, reversed, swapped, points);
      if (otherKind == KvCurveShape::kArc) {
        const bool full = mode == QyDb::kExtendArg || mode == QyDb::kExtendBoth;
        return Found(CircularWithCircular(FullCircle(mine), full ? FullCircle(theirs) : Arc(theirs),
                                          points));
      }
      return forward(swapped);
    case KvCurveShape::kPolyline:
      if (IsCurve(otherKind)) return shapes.PolylineWith(this, other, theirs, mode, points, flags);
      return forward(swapped);
    case KvCurveShape::kNone:
      break;
  }
  return Qycore::eInvalidInput;
}
