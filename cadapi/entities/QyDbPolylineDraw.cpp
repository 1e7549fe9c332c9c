// The polyline's drawing: runs of thin segments as lines, thin arcs as arcs, wide segments as
// filled outlines whose corners join their neighbours, and wide segments under a dashed
// linetype cut into one filled quadrilateral per dash.
#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/builder/KvComplexDashedLine.h"
#include "kernel/builder/KvDashedLine.h"
#include "kernel/desktop/KvTmpGraphUnitCount.h"
#include "platform/win/KvFamily.h"

namespace {
constexpr double kTwoPi = KvBase::k2PI;
// Joins: below this angle between two segments the second folds back on the first; within
// kStraight of pi it continues almost straight. Either way the segments share butt corners.
constexpr double kFoldBack = 0.262;
// In degrees, 0.262 is about 15 and 0.052 about 3.
constexpr double kStraight = 0.052;
// Directions within this angle count as parallel for the joins of a wide arc.
constexpr double kParallel = 0.262;
// The most chords one wide arc is cut into.
constexpr int kMaxChords = 4096;

using Units = std::vector<GraphUnitOpt::stuPlDashedFillUnit>;
using TextUnit = SpaceData::stuShxTextProperyUnit;

// The result lies in [0, 2pi] with both ends included: exactly 2pi is returned unchanged, so a
// full circle starting at 0 keeps distinct start and end angles.
double NormalizeAngle(double angle) {
  if (angle > kTwoPi) return std::fmod(angle, kTwoPi);
  if (angle < 0) return std::fmod(angle, kTwoPi) + kTwoPi;
  return angle;
}

bool SameXY(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= KvBase::kDblEpsilon && std::fabs(y1 - y2) <= KvBase::kDblEpsilon;
}

// This compares under the library's default tolerance, whereas SameXY uses the machine-level
// epsilon on each axis; the two are not interchangeable.
bool Coincide(const QyGePoint2d& a, const QyGePoint2d& b) { return a.isEqualTo(b, QyGeTol()); }

// A zero vector comes back as zero instead of dividing by zero, so offsets built on it collapse
// onto the centre line.
QyGeVector2d Unit(const QyGeVector2d& v) {
  const double length = v.length();
  return length > 0 ? QyGeVector2d(v.x / length, v.y / length) : QyGeVector2d(0, 0);
}

// A quarter turn counter-clockwise, length kept: (1,0) becomes (0,1). All "left" sides below
// follow from this.
QyGeVector2d Left(const QyGeVector2d& v) { return QyGeVector2d(-v.y, v.x); }

// The unsigned angle between two directions, in [0, pi].
double Between(const QyGeVector2d& a, const QyGeVector2d& b) {
  // Neither vector needs unit length, since atan2 depends only on the ratio of cross to dot
  // product.
  return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

bool Parallel(const QyGeVector2d& a, const QyGeVector2d& b) {
  const double la = a.length(), lb = b.length();
  // A direction without length counts as parallel, which makes the joins keep their butt corners.
  // The absolute dot product below makes opposite directions parallel as well.
  if (!(la > 0) || !(lb > 0)) return true;
  const double cross = std::fabs(a.x * b.y - a.y * b.x) / (la * lb);
  const double dot = std::fabs(a.x * b.x + a.y * b.y) / (la * lb);
  return std::atan2(cross, dot) <= kParallel;
}

// A half line from `from` through a second point, or (with `unbounded`) the whole line.
struct Ray {
  QyGePoint2d from;
  // The direction keeps the length of the step between the two points, so a parameter of 1 along
  // the ray is the second point.
  QyGeVector2d dir;
  bool unbounded = false;
  static Ray Through(const QyGePoint2d& a, const QyGePoint2d& b) { return {a, b - a, false}; }
  static Ray Line(const QyGePoint2d& a, const QyGePoint2d& b) { return {a, b - a, true}; }
};

// Where two rays (or lines) meet, under the default tolerance: false for parallel ones and for
// a point behind the start of a bounded one.
bool Meet(const Ray& a, const Ray& b, QyGePoint2d& point) {
  // Solves a.from + t * a.dir = b.from + s * b.dir with cross products. For a from (0,0) along
  // (2,0) and b from (1,-1) along (0,1), den is 2, t is 0.5 and s is 1, so they meet at (1,0).
  const double den = a.dir.x * b.dir.y - a.dir.y * b.dir.x;
  const double la = a.dir.length(), lb = b.dir.length();
  // The limit is scaled by both lengths, which makes it a test on the sine of the angle,
  // independent of how long the rays were given.
  if (!(la > 0) || !(lb > 0) || std::fabs(den) <= 1e-12 * la * lb) return false;
  const QyGeVector2d w = b.from - a.from;
  const double t = (w.x * b.dir.y - w.y * b.dir.x) / den;
  const double s = (w.x * a.dir.y - w.y * a.dir.x) / den;
  // t and s count in multiples of the ray's length, so the distance tolerance is divided by that
  // length before it is compared with them.
  const double tolA = QyGeTol().equalPoint() / la, tolB = QyGeTol().equalPoint() / lb;
  if ((!a.unbounded && t < -tolA) || (!b.unbounded && s < -tolB)) return false;
  point = a.from + a.dir * t;
  return true;
}

// A null matrix means no transform, and the point passes through unchanged.
QyGePoint2d Map(const QyGeMatrix2d* m, const QyGePoint2d& p) { return m != nullptr ? *m * p : p; }

QyGeMatrix2d PlanarPart(const QyGeMatrix3d& m) {
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  return m.convertToLocal(normal, elevation);
}

// The length factor of a planar matrix, and whether it mirrors.
double LengthFactor(const QyGeMatrix2d& m) {
  // The factor is measured on a unit step along x only, so it holds for matrices that scale alike
  // in all directions.
  const QyGePoint2d o = m * QyGePoint2d(0, 0), x = m * QyGePoint2d(1, 0);
  return o.distanceTo(x);
}
bool Mirrors(const QyGeMatrix2d& m) {
  // The images of the two axes give the determinant of the linear part; a negative one means the
  // orientation is reversed.
  const QyGeVector2d x = (m * QyGePoint2d(1, 0)) - (m * QyGePoint2d(0, 0));
  const QyGeVector2d y = (m * QyGePoint2d(0, 1)) - (m * QyGePoint2d(0, 0));
  return x.x * y.y - x.y * y.x < 0;
}

// The arc as the transform shows it.
QyDbPolylineImp::SegmentArc Mapped(const QyDbPolylineImp::SegmentArc& arc, const QyGeMatrix2d* m) {
  if (m == nullptr) return arc;
  QyDbPolylineImp::SegmentArc out = arc;
  const QyGePoint2d c = *m * QyGePoint2d(arc.cx, arc.cy);
  // The start angle is taken from the mapped start point, so rotation and mirroring are both in
  // it. The sweep keeps its size and only changes sign under a mirror, since the arc is then run
  // the other way.
  const QyGePoint2d s = *m * arc.PointAt(arc.startAngle);
  out.cx = c.x;
  out.cy = c.y;
  out.radius = arc.radius * LengthFactor(*m);
  out.startAngle = std::atan2(s.y - c.y, s.x - c.x);
  if (Mirrors(*m)) out.sweep = -arc.sweep;
  return out;
}

// The arc's sample angles from its start to its end, chords within approxEps of the arc.
std::vector<double> SampleAngles(const QyDbPolylineImp::SegmentArc& arc, double approxEps) {
  // A chord over the angle step leaves the arc by radius * (1 - cos(step / 2)), solved here for
  // the step and capped at pi/4. With radius 10 and approxEps 0.1 the step is about 0.283, so a
  // half circle gets 12 chords. A tolerance that is not positive, or not below the radius, leaves
  // the cap alone.
  double step = KvBase::kPI / 4;
  if (approxEps > 0 && approxEps < arc.radius)
    step = std::min(step, 2 * std::acos(1 - approxEps / arc.radius));
  int chords = static_cast<int>(std::ceil(std::fabs(arc.sweep) / step));
  // At least one chord is kept even for a tiny sweep, so callers always get two angles or more and
  // may divide by their number less one.
  chords = std::clamp(chords, 1, kMaxChords);
  std::vector<double> angles(static_cast<size_t>(chords) + 1);
  for (int i = 0; i <= chords; ++i) angles[i] = arc.startAngle + arc.sweep * i / chords;
  return angles;
}

// The corners of one side of a wide segment: at most one at its start and one at its end.
struct Side {
  // The room is fixed at two and push_back does not check it. WideLineOutline stays within it by
  // cutting back to the start corner with resize before it adds another end corner.
  QyGePoint2d points[2];
  size_t count = 0;
  // The size argument has no effect: the side holds exactly one point afterwards.
  void assign(size_t, const QyGePoint2d& p) {
    points[0] = p;
    count = 1;
  }
  void clear() { count = 0; }
  void resize(size_t n) { count = n; }
  void push_back(const QyGePoint2d& p) { points[count++] = p; }
  size_t size() const { return count; }
};

// Half widths of a wide arc, clamped to the radius, and whether the band reaches the centre.
struct Band {
  // hs and he are the true half widths used outwards, cs and ce the ones used inwards, clamped so
  // the inner edge never crosses the centre. The members are initialised in the order declared
  // here, and pie depends on cs and ce, so the order matters.
  double hs, he, cs, ce;
  // True only if both ends reach the centre. The exact comparison works because std::min hands
  // back the radius itself when it clamps.
  bool pie;
  Band(double radius, double startWidth, double endWidth)
      : hs(startWidth * 0.5),
        he(endWidth * 0.5),
        cs(std::min(radius, hs)),
        ce(std::min(radius, he)),
        pie(cs == radius && ce == radius) {}
  // f is 1 at the start and 0 at the end.
  double Outer(double f) const { return he - f * (he - hs); }
  // For clamped half widths 1 and 3, f = 1 gives 1, f = 0.5 gives 2 and f = 0 gives 3.
  double Inner(double f) const { return ce - f * (ce - cs); }
};

// Either kind of pattern counts. The dash functions use the plain dashes when there are some and
// turn to the complex ones otherwise, so one of the two must be filled.
bool HasPattern(const GraphUnitOpt& builder) {
  const Kv::stuDisplayParam* param = builder.GetDisplayParam();
  return param != nullptr && (!param->dashes.empty() || !param->complexDashes.empty());
}

GraphUnitOpt::stuPlDashedFillUnit MakeUnit(const QyGePoint2d corners[4], const QyGePoint2d& a,
                                           const QyGePoint2d& b, const QyGeMatrix2d* m) {
  // The corners are mapped first and the box is taken from the mapped ones, since a box mapped as
  // a whole would not fit after a rotation. The line ends kept with the unit are those of the dash
  // on the centre line.
  GraphUnitOpt::stuPlDashedFillUnit unit;
  KvExtents box;
  for (int i = 0; i < 4; ++i) {
    unit.corners[i] = Map(m, corners[i]);
    box.addPoint(unit.corners[i]);
  }
  unit.minPoint = box.minPoint();
  unit.maxPoint = box.maxPoint();
  unit.lineStart = Map(m, a);
  unit.lineEnd = Map(m, b);
  return unit;
}

// The nodes are linked in, not copied, so the caller's list owns them from here on. An empty head
// changes nothing.
void AppendTexts(TextUnit* head, TextUnit*& texts) {
  if (head == nullptr) return;
  if (texts == nullptr) {
    texts = head;
    return;
  }
  TextUnit* last = texts;
  while (last->next != nullptr) last = last->next;
  last->next = head;
}

bool BudgetHasRoom() {
  // The server family has no limit on dash units. In the other builds, once there is no room, the
  // walk fills wide segments with their solid outline instead.
  if constexpr (kv::kServerFamily) {
    return true;
  } else {
    return KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum();
  }
}

void SpendBudget(size_t units) {
  if constexpr (!kv::kServerFamily) KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(units);
}
}  // namespace

// --- Segment arcs ---

bool QyDbPolylineImp::SegmentArc::From(const QyGePoint2d& start, const QyGePoint2d& end,
                                       double bulge, SegmentArc& arc) {
  KvPolylineArc circle;
  if (!KvPolylineArc::From(start.x, start.y, end.x, end.y, bulge, circle)) return false;
  arc.cx = circle.cx;
  arc.cy = circle.cy;
  arc.radius = circle.radius;
  // The start angle is measured from the real start point, because the sweep is signed: a bulge of
  // 1 gives +pi, a half circle counter-clockwise, and -1 gives -pi.
  arc.startAngle = std::atan2(start.y - circle.cy, start.x - circle.cx);
  arc.sweep = 4 * std::atan(bulge);
  return true;
}

QyGePoint2d QyDbPolylineImp::SegmentArc::PointAt(double angle) const {
  return QyGePoint2d(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
}

void QyDbPolylineImp::SegmentArc::CounterClockwise(double& start, double& end) const {
  // A clockwise arc is turned round by swapping its ends. Both are normalised separately, so the
  // end can come out smaller than the start: start 0 with sweep -pi/2 gives 3pi/2 and 0. Callers
  // that step from one to the other must add a full turn then.
  start = NormalizeAngle(sweep >= 0 ? startAngle : startAngle + sweep);
  end = NormalizeAngle(sweep >= 0 ? startAngle + sweep : startAngle);
}

// --- Outlines ---

bool QyDbPolylineImp::WideLineOutline(const PolylineVertexNode& start,
                                      const PolylineVertexNode& end,
                                      const PolylineVertexNode* before,
                                      const PolylineVertexNode* after,
                                      const QyGeMatrix2d* transform, double widthScale,
                                      std::vector<QyGePoint2d>& outline, KvExtents& extents,
                                      double& width, QyGePoint2d& p1Out, QyGePoint2d& p2Out) {
  // Each side starts with butt corners, square to the segment at its width, and a join with a
  // neighbour replaces them only if the needed edges really meet. The outline then runs along the
  // left side and back along the right one.
  outline.clear();
  const QyGePoint2d p1(start.x, start.y), p2(end.x, end.y);
  if (Coincide(p1, p2)) return false;
  const double w0 = start.hasWidths() ? start.startWidth : 0;
  const double w1 = start.hasWidths() ? start.endWidth : 0;
  const QyGeVector2d d = Unit(p2 - p1), n = Left(d);
  // For p1 (0,0), p2 (10,0) and widths 2 and 4, the left corners are (0,1) and (10,2), the right
  // ones (0,-1) and (10,-2).
  const QyGePoint2d l1 = p1 + n * (w0 * 0.5), l2 = p2 + n * (w1 * 0.5);
  const QyGePoint2d r1 = p1 - n * (w0 * 0.5), r2 = p2 - n * (w1 * 0.5);
  const Ray leftForward = Ray::Through(l1, l2), rightForward = Ray::Through(r1, r2);
  // The backward rays start at the far end and run out past p1, the forward ones past p2. As
  // bounded rays they refuse a crossing that lies behind the opposite end of the segment.
  const Ray leftBackward = Ray::Through(l2, l1), rightBackward = Ray::Through(r2, r1);
  Side left, right;

  // Start corners.
  auto buttStart = [&] {
    // At zero width both corners would be the same point, so only the left one is kept and the
    // outline narrows to a tip there.
    left.assign(1, l1);
    if (w0 != 0)
      right.assign(1, r1);
    else
      right.clear();
  };
  buttStart();
  const QyGePoint2d prev = before != nullptr ? QyGePoint2d(before->x, before->y) : p1;
  if (before != nullptr && !Coincide(prev, p1)) {
    if (before->kind == 2 && before->endWidth != 0) {
      const QyGeVector2d e = Left(Unit(p1 - prev));
      const double a = Between(prev - p1, d);
      // The cut is made along the normal of the segment before, not of this one: that segment
      // keeps its own square end in the matching case at the end corners, so both use the same cut
      // line.
      if (a < kFoldBack || std::fabs(a - KvBase::kPI) < kStraight) {
        left.assign(1, p1 + e * (w0 * 0.5));
        if (w0 != 0)
          right.assign(1, p1 - e * (w0 * 0.5));
        else
          right.clear();
      } else {
        // The edges of both segments are extended until they cross. Going (0,0), (10,0), (10,10)
        // at width 2, the left edges y = 1 and x = 9 meet at (9,1), the right edges y = -1 and x =
        // 11 at (11,-1).
        const Ray prevLeft =
            Ray::Through(prev + e * (before->startWidth * 0.5), p1 + e * (before->endWidth * 0.5));
        const Ray prevRight =
            Ray::Through(prev - e * (before->startWidth * 0.5), p1 - e * (before->endWidth * 0.5));
        QyGePoint2d cl, cr;
        const bool hasLeft = Meet(prevLeft, leftBackward, cl);
        const bool hasRight = Meet(prevRight, rightBackward, cr);
        if (hasLeft || hasRight) {
          // If only one side meets, the other keeps its butt corner; if neither does, nothing is
          // replaced.
          left.assign(1, hasLeft ? cl : l1);
          right.assign(1, hasRight ? cr : r1);
        }
      }
    } else if (before->kind == 4) {
      SegmentArc arc;
      if (SegmentArc::From(prev, p1, before->bulge, arc) && arc.radius > KvBase::kDblEpsilon) {
        // A wide arc ends along its radius, so this segment is cut on the line through the centre
        // and p1. The line is unbounded because with a half width above the radius one corner lies
        // beyond the centre.
        const Ray radial = Ray::Line(QyGePoint2d(arc.cx, arc.cy), p1);
        QyGePoint2d cl, cr;
        // Edges running nearly along the radius would meet it far away from p1, so they are
        // refused. Unlike the join of two straight segments, this one needs both corners or
        // changes nothing.
        if (!Parallel(radial.dir, leftBackward.dir) && !Parallel(radial.dir, rightBackward.dir) &&
            Meet(radial, leftBackward, cl) && Meet(radial, rightBackward, cr)) {
          left.assign(1, cl);
          right.assign(1, cr);
        }
      }
    }
  }

  // End corners.
  const size_t leftStart = left.size(), rightStart = right.size();
  // The counts taken just before mark the start corners, so setting or replacing the end corners
  // leaves those untouched.
  auto buttEnd = [&] {
    left.resize(leftStart);
    right.resize(rightStart);
    left.push_back(l2);
    if (w1 != 0) right.push_back(r2);
  };
  buttEnd();
  const QyGePoint2d next = after != nullptr ? QyGePoint2d(after->x, after->y) : p2;
  if (after != nullptr && !Coincide(next, p2)) {
    if (end.kind == 2 && end.startWidth != 0) {
      const double a = Between(next - p2, -d);
      // In the folded or almost straight case the butt corners already in place are the join, and
      // the next segment adapts its start to them.
      if (!(a < kFoldBack || std::fabs(a - KvBase::kPI) < kStraight)) {
        const QyGeVector2d m = Left(Unit(next - p2));
        // These are the same edges that the next segment builds for itself as its backward rays,
        // and this segment's forward rays are its view of the edges before it. Both therefore
        // compute the same crossing, and the two fills share the corner.
        const Ray nextLeft =
            Ray::Through(next + m * (end.endWidth * 0.5), p2 + m * (end.startWidth * 0.5));
        const Ray nextRight =
            Ray::Through(next - m * (end.endWidth * 0.5), p2 - m * (end.startWidth * 0.5));
        QyGePoint2d cl, cr;
        const bool hasLeft = Meet(nextLeft, leftForward, cl);
        const bool hasRight = Meet(nextRight, rightForward, cr);
        if (hasLeft || hasRight) {
          left.resize(leftStart);
          right.resize(rightStart);
          left.push_back(hasLeft ? cl : l2);
          right.push_back(hasRight ? cr : r2);
        }
      }
    } else if (end.kind == 4) {
      SegmentArc arc;
      if (SegmentArc::From(p2, next, end.bulge, arc) && arc.radius > KvBase::kDblEpsilon) {
        // Here the arc comes after the segment, so its radius through p2 is the cut, crossed with
        // the forward edges.
        const Ray radial = Ray::Line(QyGePoint2d(arc.cx, arc.cy), p2);
        QyGePoint2d cl, cr;
        if (!Parallel(radial.dir, leftForward.dir) && !Parallel(radial.dir, rightForward.dir) &&
            Meet(radial, leftForward, cl) && Meet(radial, rightForward, cr)) {
          left.resize(leftStart);
          right.resize(rightStart);
          left.push_back(cl);
          right.push_back(cr);
        }
      }
    }
  }

  for (size_t i = 0; i < left.size(); ++i) outline.push_back(Map(transform, left.points[i]));
  // The right side is walked from end to start so that the points go round the shape; in the same
  // order as the left side the outline would cross itself.
  for (size_t i = right.size(); i-- > 0;) outline.push_back(Map(transform, right.points[i]));
  extents = KvExtents();
  for (const QyGePoint2d& p : outline) extents.addPoint(p);
  // The larger of the two end widths is reported. The scale counts only together with a transform,
  // as the walk does for its other widths.
  width = std::max(w0, w1) * (transform != nullptr ? widthScale : 1.0);
  p1Out = Map(transform, p1);
  p2Out = Map(transform, p2);
  // A segment with both widths zero gives two points only and is not an area.
  return outline.size() >= 3;
}

bool QyDbPolylineImp::WideArcOutline(const SegmentArc& arc, double startWidth, double endWidth,
                                     double approxEps, const QyGeMatrix2d* transform,
                                     std::vector<QyGePoint2d>& outline, KvExtents& extents) {
  outline.clear();
  extents = KvExtents();
  // A radius of practically zero leaves no band to fill, and the outline and box stay empty.
  if (std::fabs(arc.radius) <= KvBase::kDblEpsilon) return false;
  const Band band(arc.radius, startWidth, endWidth);
  const std::vector<double> angles = SampleAngles(arc, approxEps);
  const QyGePoint2d centre(arc.cx, arc.cy);
  std::vector<QyGePoint2d> inner;
  // When the band reaches the centre there is no inner edge, so the outline is the centre followed
  // by the outer points. Otherwise n chords give n + 1 points on each edge.
  if (band.pie) outline.push_back(centre);
  const double last = static_cast<double>(angles.size() - 1);
  for (size_t i = 0; i < angles.size(); ++i) {
    // f falls evenly from 1 at the first sample to 0 at the last, so the width changes in step
    // with the angle: three samples use 1, 0.5 and 0.
    const double f = (last - static_cast<double>(i)) / last;
    const QyGeVector2d u(std::cos(angles[i]), std::sin(angles[i]));
    const QyGePoint2d s = centre + u * arc.radius;
    outline.push_back(s + u * band.Outer(f));
    if (!band.pie) inner.push_back(s - u * band.Inner(f));
  }
  // The inner edge is added backwards to close the band from the arc's end to its start.
  outline.insert(outline.end(), inner.rbegin(), inner.rend());
  for (QyGePoint2d& p : outline) {
    p = Map(transform, p);
    extents.addPoint(p);
  }
  return outline.size() >= 3;
}

// --- Dashes ---

bool QyDbPolylineImp::DashWideLineSegment(const QyGePoint2d& p1In, const QyGePoint2d& p2In,
                                          const GraphUnitOpt& builder, double startWidth,
                                          double endWidth, const QyGeMatrix2d* transform,
                                          Units& units, TextUnit*& texts, KvExtents& extents) {
  QyGePoint2d p1 = p1In, p2 = p2In;
  if (Coincide(p1, p2) || !HasPattern(builder)) return false;
  const Kv::stuDisplayParam& param = *builder.GetDisplayParam();
  double w0 = startWidth, w1 = endWidth;
  // The matrix still to be applied to the finished dashes. It becomes null once the segment itself
  // has been mapped, so that nothing is mapped twice.
  const QyGeMatrix2d* remaining = transform;
  std::vector<Kv::stuLineSeg> dashes;
  TextUnit* head = nullptr;
  TextUnit* tail = nullptr;
  if (!param.dashes.empty()) {
    if (w0 == w1 && transform != nullptr) {
      // The dashes are laid where the polyline is seen, so the pattern keeps its length.
      const QyGeVector2d n = Left(Unit(p2 - p1));
      const QyGePoint2d a = *transform * p1, b = *transform * p2;
      // The width is mapped as a real offset across the segment and measured again, so it follows
      // the matrix. A tapering segment skips this step: its dashes are laid in its own plane and
      // mapped afterwards.
      w0 = a.distanceTo(*transform * (p1 + n * w0));
      w1 = a.distanceTo(*transform * (p1 + n * w1));
      p1 = a;
      p2 = b;
      remaining = nullptr;
      if (Coincide(p1, p2)) return false;
    }
    KvT::CalcDashedLine(p1.x, p1.y, p2.x, p2.y, param.dashes, dashes, false);
  } else {
    KvT::CalcComplexDashedLine(p1.x, p1.y, p2.x, p2.y, param.complexDashes, &builder, dashes, tail,
                               head, false, remaining);
  }
  const QyGeVector2d d = Unit(p2 - p1), n = Left(d);
  const double length = p1.distanceTo(p2);
  const size_t before = units.size();
  for (const Kv::stuLineSeg& dash : dashes) {
    const QyGePoint2d a(dash.x1, dash.y1), b(dash.x2, dash.y2);
    QyGePoint2d corners[4];
    if (w0 == w1) {
      const QyGeVector2d h = n * (w0 * 0.5);
      corners[0] = a + h;
      corners[1] = b + h;
      corners[2] = b - h;
      corners[3] = a - h;
    } else {
      // A dash without length is skipped on a tapering segment, while the equal-width branch above
      // still gives it a unit.
      if (a.isEqualTo(b)) continue;
      // The edges run straight from one width to the other; a perpendicular through a point of
      // the centre line meets them at the half width there.
      auto half = [&](const QyGePoint2d& p) {
        // t is the share of the segment covered at the point. With widths 1 and 3 over a length of
        // 10, the point at 5 has t = 0.5 and a half width of 1.
        const double t = length > 0 ? (p - p1).dotProduct(d) / length : 0;
        return (w0 + (w1 - w0) * t) * 0.5;
      };
      const double ha = half(a), hb = half(b);
      corners[0] = a + n * ha;
      corners[1] = b + n * hb;
      corners[2] = b - n * hb;
      corners[3] = a - n * ha;
    }
    units.push_back(MakeUnit(corners, a, b, remaining));
    for (const QyGePoint2d& c : units.back().corners) extents.addPoint(c);
  }
  // The segment's ends are added as well, so the box covers the whole segment even where the
  // pattern begins or ends with a gap.
  extents.addPoint(Map(remaining, p1));
  extents.addPoint(Map(remaining, p2));
  AppendTexts(head, texts);
  // Text alone also counts as something to draw, even if no dash was cut.
  return units.size() > before || head != nullptr;
}

bool QyDbPolylineImp::DashWideArcSegment(const SegmentArc& arc, double startWidth, double endWidth,
                                         double approxEps, const GraphUnitOpt& builder,
                                         const QyGeMatrix2d* transform, Units& units,
                                         TextUnit*& texts, KvExtents& extents) {
  if (!HasPattern(builder) || std::fabs(arc.radius) <= KvBase::kDblEpsilon ||
      std::fabs(arc.sweep) <= KvBase::kDblEpsilon)
    return false;
  const Kv::stuDisplayParam& param = *builder.GetDisplayParam();
  // The overall box starts with the arc's own box.
  {
    // Besides its ends, an arc can only reach furthest where it crosses a multiple of pi/2. From
    // 1.0 to 4.0 these are pi/2 and pi; 3pi/2 is already past the end.
    const QyGePoint2d start = arc.PointAt(arc.startAngle);
    const QyGePoint2d end = arc.PointAt(arc.startAngle + arc.sweep);
    extents.addPoint(Map(transform, start));
    extents.addPoint(Map(transform, end));
    double from = 0, to = 0;
    arc.CounterClockwise(from, to);
    // The end angle may have wrapped below the start; without the added turn the loop would find
    // no quadrant points.
    if (to < from) to += kTwoPi;
    for (int k = static_cast<int>(std::ceil(from / (KvBase::kPI / 2))); k * KvBase::kPI / 2 <= to;
         ++k)
      extents.addPoint(Map(transform, arc.PointAt(k * KvBase::kPI / 2)));
  }
  const Band band(arc.radius, startWidth, endWidth);
  const std::vector<double> angles = SampleAngles(arc, approxEps);
  const QyGePoint2d centre(arc.cx, arc.cy);
  const double last = static_cast<double>(angles.size() - 1);
  // Gives the centre-line point and both edge points at one sample. For a pie the inner point is
  // the centre itself.
  auto sample = [&](size_t i, QyGePoint2d& s, QyGePoint2d& outer, QyGePoint2d& inner) {
    const double f = (last - static_cast<double>(i)) / last;
    const QyGeVector2d u(std::cos(angles[i]), std::sin(angles[i]));
    s = centre + u * arc.radius;
    outer = s + u * band.Outer(f);
    inner = band.pie ? centre : s - u * band.Inner(f);
  };
  QyGePoint2d s0, outer0, inner0;
  sample(0, s0, outer0, inner0);
  // The samples are evenly spaced in angle, so all chords are equally long and the first one
  // stands for the total below.
  const double chord = angles.size() > 1 ? s0.distanceTo(arc.PointAt(angles[1])) : 0;
  double remainingLength = chord * last;
  // These four carry the place in the pattern from chord to chord. Declared inside the loop they
  // would restart the pattern at every chord.
  int phaseIndex = 0;
  double phaseLength = 0;
  int32_t complexIndex = 0;
  double complexUsed = 0;
  TextUnit* head = nullptr;
  TextUnit* tail = nullptr;
  const size_t before = units.size();
  std::vector<Kv::stuLineSeg> dashes;
  for (size_t i = 1; i < angles.size(); ++i) {
    QyGePoint2d s1, outer1, inner1;
    sample(i, s1, outer1, inner1);
    const bool lastChord = i + 1 == angles.size();
    // Taken off before the call, so the complex pattern is told the length that follows this
    // chord, not the length including it. Rounding may push the last value slightly below zero,
    // hence the clamp there.
    remainingLength -= chord;
    dashes.clear();
    if (!param.dashes.empty())
      KvT::CalcDashedLine2(s0.x, s0.y, s1.x, s1.y, param.dashes, dashes, phaseIndex, phaseLength,
                           lastChord);
    else
      KvT::CalcComplexDashedLine2(s0.x, s0.y, s1.x, s1.y, param.complexDashes, &builder, dashes,
                                  tail, head, complexIndex, complexUsed,
                                  std::max(remainingLength, 0.0), lastChord, transform, false);
    // The dash ends lie on the chord of the centre line. Lines from the centre through them cut
    // the edge chords of the same step, so neighbouring dashes fit the band's shape. The lines are
    // unbounded, so an end may lie anywhere along them.
    const Ray outerEdge = Ray::Line(outer0, outer1), innerEdge = Ray::Line(inner0, inner1);
    for (const Kv::stuLineSeg& dash : dashes) {
      const QyGePoint2d a(dash.x1, dash.y1), b(dash.x2, dash.y2);
      const Ray radialA = Ray::Line(centre, a), radialB = Ray::Line(centre, b);
      QyGePoint2d corners[4];
      bool ok = false;
      if (band.pie) {
        ok = Meet(radialA, outerEdge, corners[0]) && Meet(radialB, outerEdge, corners[1]);
        // A pie dash is a triangle stored as a quadrilateral with two corners at the centre.
        corners[2] = corners[3] = centre;
      } else {
        ok = Meet(radialA, outerEdge, corners[0]) && Meet(radialA, innerEdge, corners[1]) &&
             Meet(radialB, innerEdge, corners[2]) && Meet(radialB, outerEdge, corners[3]);
      }
      // A dash whose radial lines miss an edge, for instance through an edge of no length, is
      // dropped alone and the rest continue.
      if (!ok) continue;
      units.push_back(MakeUnit(corners, a, b, transform));
      for (const QyGePoint2d& c : units.back().corners) extents.addPoint(c);
    }
    // The end samples become the next chord's start, so they must be moved on even if this chord
    // gave no dash.
    s0 = s1;
    outer0 = outer1;
    inner0 = inner1;
  }
  AppendTexts(head, texts);
  return units.size() > before || head != nullptr;
}

// --- The walk ---

namespace {
// The scratch run keeps its room from one polyline to the next. Handed out by a function the
// compiler does not look into: a thread-local of a shared library seen directly is looked up
// again, through a call, at every use in the walk.
[[gnu::noinline]] std::vector<QyGePoint2d>& RunScratch() {
  static thread_local std::vector<QyGePoint2d> scratch;
  return scratch;
}
}  // namespace

bool QyDbPolylineImp::DrawWidePolyline(GraphUnitOpt* builder, bool continuous,
                                       const QyGeMatrix3d* transform, bool arcsAsArcs,
                                       double widthScale) const {
  // The result is false whether or not anything was drawn, so it does not tell a caller about
  // success.
  if (builder == nullptr || first == nullptr || first->next == nullptr) return false;
  const QyGeMatrix2d planar = transform != nullptr ? PlanarPart(*transform) : QyGeMatrix2d();
  // Without a transform the helpers get a null pointer and skip the mapping altogether.
  const QyGeMatrix2d* planarPtr = transform != nullptr ? &planar : nullptr;
  const double scale = transform != nullptr ? widthScale : 1.0;
  // A vertex goes where its plan goes, as the arcs' points do: a matrix out of the XY plane
  // carries the polyline's plane (its elevation included) itself.
  auto placed = [&](const PolylineVertexNode* v) {
    QyGePoint3d p(v->x, v->y, v->z);
    if (transform == nullptr) return p;
    const QyGePoint2d plan = planar * QyGePoint2d(v->x, v->y);
    // x and y come from the planar matrix, but z comes from the full one, which sees the vertex's
    // own z.
    return QyGePoint3d(plan.x, plan.y, (*transform * p).z);
  };
  std::vector<QyGePoint2d>& run = RunScratch();
  run.clear();
  // The run's box is gathered as it is made, so that the builder need not walk it again.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  auto put = [&](const PolylineVertexNode* v) {
    const QyGePoint3d p = placed(v);
    // The first point sets the box; starting from the zeros above would stretch it to the origin.
    if (run.empty()) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    } else {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    run.emplace_back(p.x, p.y);
  };
  // A run of one point is thrown away without drawing. That is the normal case between two
  // neighbouring segments that are not thin lines, each of which puts its start point and flushes.
  auto flush = [&] {
    if (run.size() == 2)
      builder->Line(run[0], run[1]);
    else if (run.size() > 2)
      builder->Lines(run, minX, minY, maxX, maxY, !continuous, continuous);
    run.clear();
  };
  auto dot = [&](const PolylineVertexNode* v) {
    const QyGePoint3d p = placed(v);
    builder->Line(p, p);
  };
  auto dashedFill = [&](Units& units, TextUnit* texts, const KvExtents& box, double width) {
    builder->PlDashedLineFill(units, box.minPoint(), box.maxPoint(), width, texts);
    SpendBudget(units.size());
  };

  std::vector<QyGePoint2d> outline;
  Units units;
  const PolylineVertexNode* end = nullptr;
  const PolylineVertexNode* before = nullptr;
  for (const PolylineVertexNode* p = first; p != nullptr; before = p, p = p->next) {
    const PolylineVertexNode* q = p->next != nullptr ? p->next : (closed ? first : nullptr);
    if (q == nullptr) break;
    end = q;
    // The start point goes in before the kind is looked at, because it also ends the run of thin
    // lines before it. With segments A-B and B-C thin, C-D wide and D-E thin, reaching C flushes
    // A, B, C, then C-D is filled, and D and E form a new run.
    put(p);
    if (p->kind == 1) continue;
    flush();
    const QyGePoint2d ps(p->x, p->y), qs(q->x, q->y);
    if (p->hasBulge()) {
      SegmentArc arc;
      // A bulge between coinciding ends defines no circle, so the segment is shown as a dot.
      if (SameXY(p->x, p->y, q->x, q->y) || !SegmentArc::From(ps, qs, p->bulge, arc)) {
        dot(p);
        continue;
      }
      double from = 0, to = 0;
      arc.CounterClockwise(from, to);
      if (p->kind == 3) {
        QyGiWorldGeometryImpWithEcs::ImpArc(QyGePoint2d(arc.cx, arc.cy), arc.radius, from, to,
                                            builder, transform, arcsAsArcs, 1.0);
        continue;
      }
      // A band wider than the whole circle is capped at its diameter.
      const double w0 = std::min(p->startWidth, 2 * arc.radius);
      const double w1 = std::min(p->endWidth, 2 * arc.radius);
      // The tolerance is asked for per radius and shared by the dashed and the solid form.
      const double eps = builder->ToolCalcDisperseApproxEps(arc.radius);
      KvExtents box;
      if (builder->TestCurrentIsDrawDashedLine() && BudgetHasRoom()) {
        units.clear();
        TextUnit* texts = nullptr;
        if (DashWideArcSegment(arc, w0, w1, eps, *builder, planarPtr, units, texts, box))
          dashedFill(units, texts, box, std::max(w0, w1) * scale);
        continue;
      }
      if (WideArcOutline(arc, w0, w1, eps, planarPtr, outline, box)) {
        // The outline points are already mapped, so the centre, radius and angles passed with them
        // must be those of the mapped arc too. A mirror swaps its direction, which
        // CounterClockwise settles.
        const SegmentArc seen = Mapped(arc, planarPtr);
        double seenFrom = 0, seenTo = 0;
        seen.CounterClockwise(seenFrom, seenTo);
        builder->PlArcFill(QyGePoint2d(seen.cx, seen.cy), seen.radius, seenFrom, seenTo, outline,
                           std::max(w0, w1) * scale, box.minPoint(), box.maxPoint());
      }
      continue;
    }
    // A straight segment with widths.
    const PolylineVertexNode* prev = before != nullptr ? before : (closed ? last : nullptr);
    // On a closed polyline the neighbours wrap round, so the first and last segments are joined
    // like the others; on an open one they are null and the ends stay butt.
    const PolylineVertexNode* after = q->next != nullptr ? q->next : (closed ? first : nullptr);
    bool drawn = false;
    if (builder->TestCurrentIsDrawDashedLine() && BudgetHasRoom()) {
      units.clear();
      TextUnit* texts = nullptr;
      KvExtents box;
      if (DashWideLineSegment(ps, qs, *builder, p->startWidth, p->endWidth, planarPtr, units, texts,
                              box)) {
        dashedFill(units, texts, box, std::max(p->startWidth, p->endWidth) * scale);
        drawn = true;
      }
    } else {
      KvExtents box;
      double width = 0;
      QyGePoint2d a, b;
      if (WideLineOutline(*p, *q, prev, after, planarPtr, widthScale, outline, box, width, a, b)) {
        builder->PlLineFill(outline, width, a, b, box.minPoint(), box.maxPoint());
        drawn = true;
      }
    }
    // A segment between coinciding points has no outline and would vanish, so it leaves a dot.
    if (!drawn && Coincide(ps, qs)) dot(p);
  }
  // The loop only puts start points, so the end of the last segment is added here: the last
  // vertex, or the first one again if closed. After a wide last segment it stands alone and flush
  // drops it.
  if (end != nullptr) put(end);
  flush();
  return false;
}

// --- The entity ---

bool QyDbPolyline::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // Only the kernel's own draw object lets its geometry be swapped. For another one saved stays
  // null, and the call goes straight to its geometry at the end.
  auto* kernelDraw = dynamic_cast<QyGiWorldDrawImp*>(worldDraw);
  QyGiWorldGeometryImp* saved = kernelDraw != nullptr ? kernelDraw->GetGeometry() : nullptr;
  const PolylineVertexNode* head = m_imp->first;
  bool continuous = false;
  if constexpr (!kv::kServerFamily) continuous = IsCreateCountLine();
  if (saved != nullptr && head != nullptr && std::fabs(normal().z + 1) <= KvBase::kDblEpsilon) {
    // Seen from +Z the polyline is its mirror image.
    QyGeMatrix3d mirror;
    if (!kv::kServerFamily && head->next != nullptr && head->next->next == nullptr) {
      // Mirroring in the polyline's own line leaves both of its vertices where they are, whereas
      // the other branch negates x.
      mirror = QyGeMatrix3d::mirroring(QyGePoint3d(head->x, head->y, head->z),
                                       QyGePoint3d(head->next->x, head->next->y, head->next->z));
    } else {
      mirror(0, 0) = -1;
    }
    QyGiWorldGeometryImpWithEcs mirrored(saved, mirror, true, 1.0);
    // The wrapper lives on this stack frame, so the saved geometry must be put back before it goes
    // out of scope; otherwise the draw object would keep a dangling pointer.
    kernelDraw->SetGeometry(&mirrored);
    const bool result = mirrored.pline(*this, 0, 0, continuous);
    kernelDraw->SetGeometry(saved);
    return result;
  }
  if (saved != nullptr && head != nullptr && !KvOcs::IsUpright(normal())) {
    // A tilted plane at the polyline's elevation, seen from +Z: its arcs go as chords.
    const double elevation = kv::kServerFamily ? head->z : m_imp->elevation;
    // The right-hand factor acts first: the points are raised by the elevation along the plane's
    // own z, and only then turned into world space. The other order would raise them along the
    // world's z.
    const QyGeMatrix3d plane =
        KvOcs::ToWorld(normal()) * QyGeMatrix3d::translation(QyGeVector3d(0, 0, elevation));
    QyGiWorldGeometryImpWithEcs placed(saved, plane, false, 1.0);
    kernelDraw->SetGeometry(&placed);
    const bool result = placed.pline(*this, 0, 0, continuous);
    kernelDraw->SetGeometry(saved);
    return result;
  }
  return worldDraw->geometry().pline(*this, 0, 0, continuous);
}
