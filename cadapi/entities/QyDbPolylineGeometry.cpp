// The polyline as planar geometry: the collected points and bulges, area, transformation and
// explode.
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeTol.h"
#include "kernel/builder/KvArcBulge.h"

using Qycore::ErrorStatus;

namespace {
// Reduces the linked vertex list to points and bulges, measures the enclosed area from them, finds
// the circle of a bulged segment and moves the vertices through a matrix. The area works on
// collected copies, so merged points and the repeated first point of a closed outline are settled
// before it sums. The transformation instead rewrites the records in place.
bool IsZero(double value) { return std::fabs(value) <= KvBase::kDblEpsilon; }

bool SameXY(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= KvBase::kDblEpsilon && std::fabs(y1 - y2) <= KvBase::kDblEpsilon;
}

// fmod keeps the sign of its argument, so a negative angle gets a full turn added: -pi/2 becomes 3
// pi/2.
double NormalizeAngle(double angle) {
  if (angle > KvBase::k2PI) return std::fmod(angle, KvBase::k2PI);
  if (angle < 0) return std::fmod(angle, KvBase::k2PI) + KvBase::k2PI;
  return angle;
}
}  // namespace

bool KvPolylineArc::From(double px, double py, double qx, double qy, double bulge,
                         KvPolylineArc& arc) {
  const double dx = qx - px, dy = qy - py;
  const double chord = std::hypot(dx, dy);
  // Must come before the divisions by the bulge; on false the caller's arc is left untouched.
  if (IsZero(bulge) || chord <= KvBase::kDblEpsilon) return false;
  // The centre lies off the chord's middle, to the left for a counter-clockwise arc.
  const double off = (1 - bulge * bulge) / (4 * bulge);
  // From (0,0) to (2,0) with bulge 0.5, off is 0.375, the centre (1, 0.75) and the radius 1.25.
  arc.cx = px + dx / 2 - dy * off;
  arc.cy = py + dy / 2 + dx * off;
  arc.radius = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  const double a1 = std::atan2(py - arc.cy, px - arc.cx);
  const double a2 = std::atan2(qy - arc.cy, qx - arc.cx);
  // Counter-clockwise from start to end either way round.
  arc.startAngle = NormalizeAngle(bulge > 0 ? a1 : a2);
  arc.endAngle = NormalizeAngle(bulge > 0 ? a2 : a1);
  return true;
}

bool QyDbPolylineImp::CollectVertices(QyArray<QyGePoint2d>& points, QyArray<double>& bulges,
                                      double minSweep, double mergeTol) const {
  // Emptied before the early return, so a failed call leaves no points from an earlier one.
  points.setLogicalLength(0);
  bulges.setLogicalLength(0);
  if (first == nullptr || first->next == nullptr) return false;
  const QyGeTol tol = mergeTol > 1e-8 ? QyGeTol(mergeTol) : QyGeTol();
  auto propose = [&](const PolylineVertexNode* p, const PolylineVertexNode* q) {
    double bulge = 0;
    if (p->hasBulge() && q != nullptr && !SameXY(p->x, p->y, q->x, q->y)) bulge = p->bulge;
    const QyGePoint2d point(p->x, p->y);
    // A coinciding point keeps the earlier position but takes the later record's bulge, since that
    // record starts the segment that leaves here.
    if (!points.isEmpty() && point.isEqualTo(points.last(), tol)) {
      bulges[bulges.length() - 1] = bulge;
    } else {
      points.append(point);
      bulges.append(bulge);
    }
  };
  for (const PolylineVertexNode* p = first; p != nullptr; p = p->next)
    propose(p, p->next != nullptr ? p->next : (closed ? first : nullptr));
  // When the last vertex already lies on the first, this merges with it instead of adding a
  // duplicate.
  if (closed) propose(first, nullptr);
  if (points.length() > 0) bulges[bulges.length() - 1] = 0;
  // Arcs of a sweep below minSweep become straight; the sweep of a bulge is 4 atan |bulge|, so
  // an arc of almost a full turn stays an arc.
  if (minSweep > 1e-7) {
    for (int i = 0; i + 1 < points.length(); ++i)
      if (!IsZero(bulges[i]) && 4 * std::atan(std::fabs(bulges[i])) < minSweep) bulges[i] = 0;
  }
  return points.length() >= 2;
}

ErrorStatus QyDbPolylineImp::Area(double& area) const {
  area = 0;
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  if (!CollectVertices(points, bulges, 0, 0)) return Qycore::eNotApplicable;
  // Heights are taken relative to the first point, which limits rounding loss for outlines far
  // from the origin.
  const double yRef = points[0].y;
  double sum = 0;
  auto add = [&](const QyGePoint2d& p, const QyGePoint2d& q, double b) {
    // Signed trapezoids: a counter-clockwise unit square sums to -1, hence the fabs at the end.
    sum += ((p.y - yRef) + (q.y - yRef)) * (q.x - p.x) * 0.5;
    if (std::fabs(b) > 1e-10) {
      const double c = std::hypot(q.x - p.x, q.y - p.y);
      const double theta = 4 * std::atan(b);
      const double r = (1 / b + b) * c * 0.25;
      // The sign comes from theta alone, as r is squared. Bulge 1 on a chord of 2 gives theta pi
      // and r 1, so the half disc pi/2 is subtracted, which enlarges a counter-clockwise outline.
      sum -= (theta - std::sin(theta)) * r * r * 0.5;
    }
  };
  for (int i = 1; i < points.length(); ++i) add(points[i - 1], points[i], bulges[i - 1]);
  // A closed outline already ends with its first point, so only an open one needs the chord.
  if (!closed) add(points.last(), points[0], 0);
  area = std::fabs(sum);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  return m_imp->Area(area);
}

ErrorStatus QyDbPolyline::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  if (m_imp->first == nullptr) return Qycore::eOk;
  auto moved = [&transform](double x, double y) {
    QyGePoint3d p(x, y, 0);
    p.transformBy(transform);
    return QyGePoint2d(p.x, p.y);
  };
  // Copied before the loop, because the first record already holds its moved position when the
  // last vertex needs the original one.
  const QyGePoint2d firstPoint(m_imp->first->x, m_imp->first->y);
  for (PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
    const QyGePoint2d own(v->x, v->y);
    const QyGePoint2d next = v->next != nullptr ? QyGePoint2d(v->next->x, v->next->y) : firstPoint;
    const QyGePoint2d ownMoved = moved(own.x, own.y);
    QyGePoint2d middle;
    if (v->hasBulge() && !SameXY(own.x, own.y, next.x, next.y) &&
        KvT::GetAtArcCenPt(own, next, v->bulge, middle)) {
      // A mirroring transformation turns the arc the other way round: only then does the
      // bulge change, so moves, turns and uniform scalings keep it to the bit.
      double bulge = 0;
      if (KvT::GetArcBulge(ownMoved, moved(middle.x, middle.y), moved(next.x, next.y), bulge) &&
          ((bulge > 0 && v->bulge < 0) || (bulge < 0 && v->bulge > 0)))
        v->bulge = bulge;
    }
    v->x = ownMoved.x;
    v->y = ownMoved.y;
  }
  return Qycore::eOk;
}
