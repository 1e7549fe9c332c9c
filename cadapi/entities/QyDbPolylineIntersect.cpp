// The polyline's intersections in the XY plane: its segments walked in order against an arc or
// circle, a line or another polyline (whose segments a straight one finds through an index of
// their boxes), with the extension mode and the per-end permissions; and the polyline's answer
// to the entity base's intersection table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeLineSeg2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/kit/OdError.h"
#include "geometry/server/values/CKvGeometry.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

#ifdef KV_SERVER_FAMILY
using KitLine2d = QyOd::QyGeLine2d;
using KitLineSeg2d = QyOd::QyGeLineSeg2d;
#else
using KitLine2d = QyGeLine2d;
using KitLineSeg2d = QyGeLineSeg2d;
#endif

namespace {
// Where an operand is not extended, segments are lengthened and arcs widened by this much so
// that crossings at their very ends are not lost to rounding.
constexpr double kSlack = 1000 * KvBase::kDblEpsilon;
constexpr double kTwoPi = KvBase::k2PI;

// What a segment is intersected as.
enum class Extend { kNone, kThis, kArg, kBoth };

bool SameXY(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= KvBase::kDblEpsilon && std::fabs(y1 - y2) <= KvBase::kDblEpsilon;
}

bool IsEqual(double a, double b) { return std::fabs(a - b) <= KvBase::kDblEpsilon; }

double NormalizeAngle(double angle) {
  if (angle > kTwoPi) return std::fmod(angle, kTwoPi);
  if (angle < 0) return std::fmod(angle, kTwoPi) + kTwoPi;
  return angle;
}

// The start and end angles of the arc measured from the X axis, running counter-clockwise.
void GlobalAngles(const KvPolylineKitArc& arc, double& start, double& end) {
  const QyGeVector2d ref = arc.refVec();
  const double refAngle = std::atan2(ref.y, ref.x);
  if (arc.isClockWise()) {
    start = refAngle - arc.endAng();
    end = refAngle - arc.startAng();
  } else {
    start = arc.startAng() + refAngle;
    end = arc.endAng() + refAngle;
  }
  start = NormalizeAngle(start);
  end = NormalizeAngle(end);
}

// The counter-clockwise arc from start to end, widened by the slack at both ends; an arc that
// runs over the X axis keeps its end past its start.
KvPolylineKitArc WidenedArc(const QyGePoint2d& centre, double radius, double start, double end) {
  if (end < start) end += kTwoPi;
  return KvPolylineKitArc(centre, radius, start - kSlack, end + kSlack, QyGeVector2d(1, 0), false);
}

// Whether a quick answer is asked for: then the user moving the mouse ends the walk, so that
// the next cursor position is served at once. The server family has no input queue.
bool QuickWalk() {
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    return ArxData::Get().fastIntersectWith;
  }
}

bool MouseWaiting() {
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE) != FALSE;
  }
}

ErrorStatus StatusOf(const QyArray<QyGePoint3d>& points) {
  return points.isEmpty() ? Qycore::eInvalidInput : Qycore::eOk;
}

// The extension decision of one segment, before an arc segment's own permission is looked at.
Extend Decide(QyDb::Intersect mode, bool firstOrLast, bool argOk) {
  switch (mode) {
    case QyDb::kOnBothOperands:
      return Extend::kNone;
    case QyDb::kExtendThis:
      return firstOrLast ? Extend::kThis : Extend::kNone;
    case QyDb::kExtendArg:
      return argOk ? Extend::kArg : Extend::kNone;
    case QyDb::kExtendBoth:
      if (argOk) return firstOrLast ? Extend::kBoth : Extend::kArg;
      return firstOrLast ? Extend::kThis : Extend::kNone;
  }
  return Extend::kNone;
}

// An arc segment is extended to its circle only where its own end may be.
Extend ForArcSegment(Extend decision, bool isFirst, bool isLast, int bits) {
  const bool arcOk = (isFirst && (bits & 1) != 0) || (isLast && (bits & 2) != 0);
  if (arcOk) return decision;
  if (decision == Extend::kThis) return Extend::kNone;
  if (decision == Extend::kBoth) return Extend::kArg;
  return decision;
}

// The segment a-b lengthened by the slack at both ends.
KitLineSeg2d Lengthened(const QyGePoint2d& a, const QyGePoint2d& b) {
  const double length = a.distanceTo(b);
  if (length <= 0.0) return KitLineSeg2d(a, b);
  const QyGeVector2d d((b.x - a.x) / length * kSlack, (b.y - a.y) / length * kSlack);
  return KitLineSeg2d(a - d, b + d);
}

KvPolylineKitArc FullCircle(const KvPolylineKitArc& arc) {
  return KvPolylineKitArc(arc.center(), arc.radius());
}

// Up to two points of one library intersection, first then second; none when the library
// refuses the curves.
template <class A, class B>
int Meet(const A& one, const B& two, QyGePoint2d found[2]) {
  int count = 0;
  try {
    if (!one.intersectWith(two, count, found[0], found[1], QyGeContext::gTol)) return 0;
  } catch (const OdError&) {
    return 0;
  }
  return count < 0 ? 0 : (count > 2 ? 2 : count);
}

// One segment of the walk.
struct Segment {
  const PolylineVertexNode* p;
  const PolylineVertexNode* q;
  bool isFirst;
  bool isLast;
  QyGePoint2d start() const { return QyGePoint2d(p->x, p->y); }
  QyGePoint2d end() const { return QyGePoint2d(q->x, q->y); }
};

// Calls visit for each segment in order, the closing one last; stops early when visit answers
// false or a mouse message waits.
template <class Visit>
void Walk(const QyDbPolylineImp& pl, Visit visit) {
  const bool quick = QuickWalk();
  for (const PolylineVertexNode* p = pl.first; p != nullptr; p = p->next) {
    const PolylineVertexNode* q = p->next != nullptr ? p->next : (pl.closed ? pl.first : nullptr);
    if (q == nullptr) break;
    if (quick && MouseWaiting()) break;
    const Segment s{p, q, !pl.closed && p == pl.first, !pl.closed && q == pl.last};
    // A segment the geometry library cannot take (a straight one of no length, say) gives
    // nothing and the walk goes on.
    try {
      if (!visit(s)) break;
    } catch (const OdError&) {
    }
  }
}

bool HasTwoVertices(const QyDbPolylineImp& pl) {
  return pl.first != nullptr && pl.first->next != nullptr;
}

bool SamePoint(const QyGePoint2d& a, const QyGePoint2d& b) {
  return a.isEqualTo(b, QyGeContext::gTol);
}

// Whether the boxes of two segments are further apart than any tolerance of the line routine.
bool BoxesApart(const QyGePoint2d& a1, const QyGePoint2d& a2, const QyGePoint2d& b1,
                const QyGePoint2d& b2) {
  constexpr double kMargin = 1e-6;
  return std::fmin(a1.x, a2.x) > std::fmax(b1.x, b2.x) + kMargin ||
         std::fmin(b1.x, b2.x) > std::fmax(a1.x, a2.x) + kMargin ||
         std::fmin(a1.y, a2.y) > std::fmax(b1.y, b2.y) + kMargin ||
         std::fmin(b1.y, b2.y) > std::fmax(a1.y, a2.y) + kMargin;
}

// The shared-ends rule of a polyline meeting itself: a point at an end of both the argument
// and the current segment is the vertex that joins them, not a crossing.
bool AtSharedEnd(const QyGePoint2d& point, const QyGePoint2d& argStart, const QyGePoint2d& argEnd,
                 const Segment& s) {
  return (SamePoint(point, argStart) || SamePoint(point, argEnd)) &&
         (SamePoint(point, s.start()) || SamePoint(point, s.end()));
}

// One line (the argument) against the segments of a polyline, one segment a call, in the walk's
// order; the points go to the caller's array.
class LineProbe {
 public:
  LineProbe(const QyGePoint3d& start, const QyGePoint3d& end, QyDb::Intersect mode,
            QyArray<QyGePoint3d>& points, bool excludeSharedEnds, bool lineStartExtensible,
            bool lineEndExtensible, int bits)
      : S(start),
        E(end),
        s2(start.x, start.y),
        e2(end.x, end.y),
        mode(mode),
        points(points),
        excludeSharedEnds(excludeSharedEnds),
        lineStartExtensible(lineStartExtensible),
        lineEndExtensible(lineEndExtensible),
        argOk(lineStartExtensible || lineEndExtensible),
        bits(bits) {}

  // Whether every segment is tried (the mode extends the line), and whether the first and the
  // last are.
  bool TriesAll() const { return Decide(mode, false, argOk) != Extend::kNone; }
  bool TriesEnds() const { return Decide(mode, true, argOk) != Extend::kNone; }

  bool operator()(const Segment& s) const;

 private:
  bool LineAccepts(const QyGePoint3d& point) const {
    return QyDbPolylineImp::isOnSegmentOrExtension(lineStartExtensible, lineEndExtensible, point, S,
                                                   E, bits, false);
  }
  static bool Straight(QyGePoint3d a, QyGePoint3d b, QyGePoint3d c, QyGePoint3d d,
                       CKvGeometry::Intersect how, QyGePoint3d& out) {
    return CKvGeometry::intersecLineAndLine(a, b, c, d, how, out, 15);
  }

  const QyGePoint3d S, E;
  const QyGePoint2d s2, e2;
  const QyDb::Intersect mode;
  QyArray<QyGePoint3d>& points;
  const bool excludeSharedEnds;
  const bool lineStartExtensible;
  const bool lineEndExtensible;
  const bool argOk;
  const int bits;
};

bool LineProbe::operator()(const Segment& s) const {
  const QyGePoint2d p = s.start(), q = s.end();
  Extend decision = Decide(mode, s.isFirst || s.isLast, argOk);
  // Two segments whose boxes lie apart cannot meet: most pairs of long polylines end here.
  if (decision == Extend::kNone && !s.p->hasBulge() && BoxesApart(p, q, s2, e2)) return true;
  QyArray<QyGePoint3d> found;
  if (!s.p->hasBulge()) {
    const QyGePoint3d p3(p.x, p.y, 0), q3(q.x, q.y, 0);
    if (excludeSharedEnds &&
        (p3.isEqualTo(S, QyGeContext::gTol) || p3.isEqualTo(E, QyGeContext::gTol) ||
         q3.isEqualTo(S, QyGeContext::gTol) || q3.isEqualTo(E, QyGeContext::gTol)))
      return true;
    QyGePoint3d point;
    switch (decision) {
      case Extend::kNone:
        if (Straight(S, E, p3, q3, CKvGeometry::kOnBothOperands, point)) found.append(point);
        break;
      case Extend::kThis:
        if (Straight(p3, q3, S, E, CKvGeometry::kExtendThis, point) &&
            QyDbPolylineImp::isOnSegmentOrExtension(s.isFirst, s.isLast, point, p3, q3, bits, true))
          found.append(point);
        break;
      case Extend::kArg:
        if (Straight(S, E, p3, q3, CKvGeometry::kExtendThis, point) && LineAccepts(point))
          found.append(point);
        break;
      case Extend::kBoth:
        if (Straight(S, E, p3, q3, CKvGeometry::kExtendBoth, point) && LineAccepts(point) &&
            QyDbPolylineImp::isOnSegmentOrExtension(s.isFirst, s.isLast, point, p3, q3, bits, true))
          found.append(point);
        break;
    }
  } else {
    if (SameXY(p.x, p.y, q.x, q.y)) return true;
    decision = ForArcSegment(decision, s.isFirst, s.isLast, bits);
    const std::unique_ptr<KvPolylineKitArc> own(QyDbPolylineImp::makeSegmentArc(p, q, s.p->bulge));
    QyGePoint2d meet[2];
    int count = 0;
    bool filter = false;
    switch (decision) {
      case Extend::kThis:
        count = Meet(FullCircle(*own), Lengthened(s2, e2), meet);
        break;
      case Extend::kArg:
        count = Meet(*own, KitLine2d(s2, e2), meet);
        filter = true;
        break;
      case Extend::kBoth:
        count = Meet(FullCircle(*own), KitLine2d(s2, e2), meet);
        filter = true;
        break;
      case Extend::kNone:
        count = Meet(*own, Lengthened(s2, e2), meet);
        break;
    }
    for (int i = 0; i < count; ++i) {
      const QyGePoint3d point(meet[i].x, meet[i].y, 0);
      if (!filter || LineAccepts(point)) found.append(point);
    }
    if (decision == Extend::kNone && count == 0) {
      // Nearly straight arcs, which the arc routine can miss: below a degree of sweep the
      // chord stands for the arc; otherwise a flat arc is met through its full circle, each
      // crossing replaced by the arc's point nearest to it.
      try {
        const KvPolylineKitArc exact(p, q, s.p->bulge, false);
        double from = 0, to = 0;
        GlobalAngles(exact, from, to);
        if (std::fabs(from - to) < KvBase::kPIDiv180) {
          QyGePoint3d point;
          if (Straight(S, E, QyGePoint3d(p.x, p.y, 0), QyGePoint3d(q.x, q.y, 0),
                       CKvGeometry::kOnBothOperands, point))
            found.append(point);
        } else if (s.p->bulge < 0.01) {
          QyArray<QyGePoint3d> crossings;
          KvServices::PolylineIntersect().LineCircle(s2, e2, exact.center(), exact.radius(),
                                                     crossings);
          for (const QyGePoint3d& c : crossings) {
            const QyGePoint2d onArc = exact.closestPointTo(QyGePoint2d(c.x, c.y));
            if (onArc.distanceTo(QyGePoint2d(c.x, c.y)) <= 1e-6)
              found.append(QyGePoint3d(onArc.x, onArc.y, 0));
          }
        }
      } catch (const OdError&) {
      }
    }
  }
  for (const QyGePoint3d& point : found) {
    if (excludeSharedEnds && AtSharedEnd(QyGePoint2d(point.x, point.y), s2, e2, s)) continue;
    points.append(point);
  }
  return true;
}

// The segments of a polyline in the walk's order, with boxes over runs of neighbouring segments
// (16 segments, then 16 runs, and so on): neighbours along a polyline lie near each other, so a
// line far from a run is done with in one box test instead of one for each of its segments.
class SegmentIndex {
 public:
  explicit SegmentIndex(const QyDbPolylineImp& pl) {
    for (const PolylineVertexNode* p = pl.first; p != nullptr; p = p->next) {
      const PolylineVertexNode* q = p->next != nullptr ? p->next : (pl.closed ? pl.first : nullptr);
      if (q == nullptr) break;
      segments.push_back(Segment{p, q, !pl.closed && p == pl.first, !pl.closed && q == pl.last});
    }
    std::vector<Box> boxes(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
      const Segment& s = segments[i];
      const bool finite = std::isfinite(s.p->x) && std::isfinite(s.p->y) && std::isfinite(s.q->x) &&
                          std::isfinite(s.q->y);
      if (s.p->hasBulge() || !finite) {
        // Met whatever the line's box: an arc is not bounded by its chord, and a coordinate
        // that is no number makes no box.
        always.push_back(static_cast<uint32_t>(i));
        boxes[i] = Box{kHuge, kHuge, -kHuge, -kHuge};
      } else {
        boxes[i] = Box{std::fmin(s.p->x, s.q->x), std::fmin(s.p->y, s.q->y),
                       std::fmax(s.p->x, s.q->x), std::fmax(s.p->y, s.q->y)};
      }
      if (s.isFirst || s.isLast) ends.push_back(static_cast<uint32_t>(i));
    }
    levels.push_back(std::move(boxes));
    while (levels.back().size() > kFan) {
      const std::vector<Box>& below = levels.back();
      std::vector<Box> above((below.size() + kFan - 1) / kFan, Box{kHuge, kHuge, -kHuge, -kHuge});
      for (size_t i = 0; i < below.size(); ++i) {
        Box& run = above[i / kFan];
        run.x1 = std::fmin(run.x1, below[i].x1);
        run.y1 = std::fmin(run.y1, below[i].y1);
        run.x2 = std::fmax(run.x2, below[i].x2);
        run.y2 = std::fmax(run.y2, below[i].y2);
      }
      levels.push_back(std::move(above));
    }
  }

  const std::vector<Segment>& Segments() const { return segments; }

  // The segments, ascending, that the probe's line may meet: the straight ones whose boxes the
  // box test does not hold apart from the line's (a run's box holds every box of the run, so a
  // run held apart holds each of its segments apart), the bulged ones, and those the probe's
  // mode extends.
  void Candidates(const LineProbe& probe, const QyGePoint2d& a, const QyGePoint2d& b,
                  std::vector<uint32_t>& out) const {
    out.clear();
    if (probe.TriesAll()) {
      for (size_t i = 0; i < segments.size(); ++i) out.push_back(static_cast<uint32_t>(i));
      return;
    }
    const Box line{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x),
                   std::fmax(a.y, b.y)};
    if (!levels.empty()) Near(levels.size() - 1, 0, levels.back().size(), line, out);
    const bool merge = !always.empty() || probe.TriesEnds();
    if (!merge) return;
    out.insert(out.end(), always.begin(), always.end());
    if (probe.TriesEnds()) out.insert(out.end(), ends.begin(), ends.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  struct Box {
    double x1, y1, x2, y2;
  };
  static constexpr size_t kFan = 16;
  static constexpr double kHuge = std::numeric_limits<double>::infinity();
  // The margin of the line routine's box test (BoxesApart).
  static constexpr double kMargin = 1e-6;

  // The box test of BoxesApart, on boxes already made.
  static bool Apart(const Box& one, const Box& two) {
    return one.x1 > two.x2 + kMargin || two.x1 > one.x2 + kMargin || one.y1 > two.y2 + kMargin ||
           two.y1 > one.y2 + kMargin;
  }

  void Near(size_t level, size_t from, size_t to, const Box& line,
            std::vector<uint32_t>& out) const {
    const std::vector<Box>& boxes = levels[level];
    for (size_t i = from; i < to; ++i) {
      if (Apart(boxes[i], line)) continue;
      if (level == 0)
        out.push_back(static_cast<uint32_t>(i));
      else
        Near(level - 1, i * kFan, std::min((i + 1) * kFan, levels[level - 1].size()), line, out);
    }
  }

  std::vector<Segment> segments;
  std::vector<uint32_t> always;
  std::vector<uint32_t> ends;
  std::vector<std::vector<Box>> levels;
};

}  // namespace

KvPolylineKitArc* QyDbPolylineImp::makeSegmentArc(const QyGePoint2d& start, const QyGePoint2d& end,
                                                  double bulge) {
  try {
    const KvPolylineKitArc arc(start, end, bulge, false);
    double from = 0, to = 0;
    GlobalAngles(arc, from, to);
    return new KvPolylineKitArc(WidenedArc(arc.center(), arc.radius(), from, to));
  } catch (const OdError&) {
    return new KvPolylineKitArc(start, kSlack);
  }
}

bool QyDbPolylineImp::isOnSegmentOrExtension(bool isFirst, bool isLast, const QyGePoint2d& point,
                                             const QyGePoint2d& segStart, const QyGePoint2d& segEnd,
                                             int bits, bool forThis) {
  const bool beforeOk = isFirst && (bits & (forThis ? 1 : 4)) != 0;
  const bool afterOk = isLast && (bits & (forThis ? 2 : 8)) != 0;
  if (beforeOk && afterOk) return true;
  const double length = segStart.distanceTo(segEnd);
  const double toStart = point.distanceTo(segStart);
  const double toEnd = point.distanceTo(segEnd);
  const bool onSegment = (toStart <= length || IsEqual(toStart, length)) &&
                         (toEnd <= length || IsEqual(toEnd, length));
  if (onSegment) return true;
  if (beforeOk) return toEnd > toStart;
  if (afterOk) return toStart > toEnd;
  return false;
}

bool QyDbPolylineImp::isOnSegmentOrExtension(bool isFirst, bool isLast, const QyGePoint3d& point,
                                             const QyGePoint3d& segStart, const QyGePoint3d& segEnd,
                                             int bits, bool forThis) {
  return isOnSegmentOrExtension(isFirst, isLast, QyGePoint2d(point.x, point.y),
                                QyGePoint2d(segStart.x, segStart.y),
                                QyGePoint2d(segEnd.x, segEnd.y), bits, forThis);
}

ErrorStatus QyDbPolylineImp::intersectWithArc2d(const KvPolylineKitArc& arc, QyDb::Intersect mode,
                                                QyArray<QyGePoint3d>& points,
                                                bool excludeSharedEnds, bool argExtensible,
                                                int bits) const {
  if (!HasTwoVertices(*this)) return Qycore::eInvalidInput;
  const KvPolylineKitArc argCircle = FullCircle(arc);
  const QyGePoint2d argStart = arc.startPoint(), argEnd = arc.endPoint();
  Walk(*this, [&](const Segment& s) {
    const QyGePoint2d p = s.start(), q = s.end();
    Extend decision = Decide(mode, s.isFirst || s.isLast, argExtensible);
    QyGePoint2d found[2];
    int count = 0;
    if (!s.p->hasBulge()) {
      switch (decision) {
        case Extend::kNone:
          count = Meet(arc, Lengthened(p, q), found);
          break;
        case Extend::kArg:
          count = Meet(argCircle, Lengthened(p, q), found);
          break;
        case Extend::kThis:
        case Extend::kBoth: {
          const KitLine2d line(p, q);
          QyGePoint2d raw[2];
          const int n = Meet(decision == Extend::kThis ? arc : argCircle, line, raw);
          for (int i = 0; i < n; ++i)
            if (isOnSegmentOrExtension(s.isFirst, s.isLast, raw[i], p, q, bits, true))
              found[count++] = raw[i];
          break;
        }
      }
    } else {
      if (SameXY(p.x, p.y, q.x, q.y)) return true;
      if (excludeSharedEnds && ((SamePoint(p, argStart) && SamePoint(q, argEnd)) ||
                                (SamePoint(p, argEnd) && SamePoint(q, argStart))))
        return true;
      decision = ForArcSegment(decision, s.isFirst, s.isLast, bits);
      const std::unique_ptr<KvPolylineKitArc> own(makeSegmentArc(p, q, s.p->bulge));
      const KvPolylineKitArc& mine =
          decision == Extend::kThis || decision == Extend::kBoth ? FullCircle(*own) : *own;
      const KvPolylineKitArc& theirs =
          decision == Extend::kArg || decision == Extend::kBoth ? argCircle : arc;
      count = Meet(mine, theirs, found);
    }
    for (int i = 0; i < count; ++i) {
      if (excludeSharedEnds && AtSharedEnd(found[i], argStart, argEnd, s)) continue;
      points.append(QyGePoint3d(found[i].x, found[i].y, 0));
    }
    return true;
  });
  return StatusOf(points);
}

ErrorStatus QyDbPolylineImp::intersectWithLine(const QyDbLine& lineEntity, QyDb::Intersect mode,
                                               QyArray<QyGePoint3d>& points, bool excludeSharedEnds,
                                               bool lineStartExtensible, bool lineEndExtensible,
                                               int bits) const {
  if (!HasTwoVertices(*this)) return Qycore::eInvalidInput;
  const LineProbe probe(lineEntity.startPoint(), lineEntity.endPoint(), mode, points,
                        excludeSharedEnds, lineStartExtensible, lineEndExtensible, bits);
  Walk(*this, probe);
  return StatusOf(points);
}

ErrorStatus QyDbPolylineImp::intersectWithPolyline(const QyDbPolylineImp& other,
                                                   QyDb::Intersect mode,
                                                   QyArray<QyGePoint3d>& points, int bits) const {
  if (!HasTwoVertices(*this)) return Qycore::eInvalidInput;
  // The other polyline is the subject of each inner call.
  const QyDb::Intersect reversed = Kv::ReverseIntersectType(mode);
  const int swapped = Kv::ReverseExtendDirection(bits);
  const bool self = this == &other;
  // A quick answer walks the other polyline segment by segment, so that a waiting mouse
  // message ends it between any two of them.
  const bool quick = QuickWalk();
  std::unique_ptr<SegmentIndex> index;
  std::vector<uint32_t> candidates;
  Walk(*this, [&](const Segment& s) {
    const QyGePoint2d p = s.start(), q = s.end();
    if (!s.p->hasBulge()) {
      if (quick) {
        const QyDbLine line(QyGePoint3d(p.x, p.y, 0), QyGePoint3d(q.x, q.y, 0));
        other.intersectWithLine(line, reversed, points, self, s.isFirst, s.isLast, swapped);
        return true;
      }
      // The segments of the other polyline that the line may meet, tried in the walk's order
      // as the line's own walk tries them; every other one the line's box test would drop.
      if (!HasTwoVertices(other)) return true;
      if (!index) index = std::make_unique<SegmentIndex>(other);
      const LineProbe probe(QyGePoint3d(p.x, p.y, 0), QyGePoint3d(q.x, q.y, 0), reversed, points,
                            self, s.isFirst, s.isLast, swapped);
      index->Candidates(probe, p, q, candidates);
      for (const uint32_t i : candidates) {
        try {
          probe(index->Segments()[i]);
        } catch (const OdError&) {
        }
      }
    } else if (!SameXY(p.x, p.y, q.x, q.y)) {
      const std::unique_ptr<KvPolylineKitArc> arc(makeSegmentArc(p, q, s.p->bulge));
      other.intersectWithArc2d(*arc, reversed, points, self, s.isFirst || s.isLast, swapped);
    }
    return true;
  });
  return StatusOf(points);
}

// --- The polyline rows of the entity base's intersection table ---

namespace KvCurve {
ErrorStatus PolylineIntersectWith(const QyDbEntity* polyline, const QyDbEntity* other,
                                  const KvCurveShape& shape, QyDb::Intersect mode,
                                  QyArray<QyGePoint3d>& points, int flags) {
  const QyDbPolyline* self = QyDbPolyline::cast(polyline);
  if (self == nullptr) return Qycore::eInvalidInput;
  const QyDbPolylineImp& imp = *self->imp();
  if (const QyDbPolyline* pl = QyDbPolyline::cast(other))
    return imp.intersectWithPolyline(*pl->imp(), mode, points, flags);
  if (const QyDbLine* line = QyDbLine::cast(other))
    return imp.intersectWithLine(*line, mode, points, false, true, true, flags);
  const QyGePoint2d centre(shape.center.x, shape.center.y);
  if (shape.kind == KvCurveShape::kArc) {
    return imp.intersectWithArc2d(
        WidenedArc(centre, shape.radius, shape.startAngle, shape.endAngle), mode, points, false,
        true, flags);
  }
  if (shape.kind == KvCurveShape::kCircle)
    return imp.intersectWithArc2d(KvPolylineKitArc(centre, shape.radius), mode, points, false, true,
                                  flags);
  return Qycore::eInvalidInput;
}
}  // namespace KvCurve
