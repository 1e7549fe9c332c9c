// The polyline as a planar curve: the geometry kit's 2d polyline built from the collected
// outline (reversed or extended on request), the queries that run through the built curve, the
// z along the outline, sample and snap points, and the mirror.
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/kit/OdError.h"
#include "kernel/builder/KvArcBulge.h"

using Qycore::ErrorStatus;

namespace {
using CurvePtr = std::unique_ptr<KvPolylineCurve2d>;

bool IsZero(double value) { return std::fabs(value) <= KvBase::kDblEpsilon; }

bool SameXY(const QyGePoint2d& a, const QyGePoint2d& b) {
  return std::fabs(a.x - b.x) <= KvBase::kDblEpsilon && std::fabs(a.y - b.y) <= KvBase::kDblEpsilon;
}

QyGePoint2d Flat(const QyGePoint3d& p) { return QyGePoint2d(p.x, p.y); }

// The arc evaluated at the middle of its parameter range.
QyGePoint2d ArcMiddle(const KvPolylineKitArc& arc) {
  QyGeInterval range;
  arc.getInterval(range);
  return arc.evalPoint((range.lowerBound() + range.upperBound()) / 2);
}

// The bulge of the arc from `from` round the rest of the circle of the segment (start, end,
// bulge) to `to`: through the point of that circle opposite the segment's middle. False when
// the segment gives no arc.
bool RestOfCircle(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                  const QyGePoint2d& from, const QyGePoint2d& to, double& rest) {
  try {
    const KvPolylineKitArc arc(start, end, bulge, false);
    const QyGePoint2d middle = ArcMiddle(arc);
    const QyGePoint2d centre = arc.center();
    const double dx = centre.x - middle.x, dy = centre.y - middle.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return false;
    const QyGePoint2d opposite(centre.x + arc.radius() * dx / length,
                               centre.y + arc.radius() * dy / length);
    return KvT::GetArcBulge(from, opposite, to, rest);
  } catch (const OdError&) {
    return false;
  }
}

// The point `far` away from `from` through `to`, along their unit direction.
QyGePoint2d Beyond(const QyGePoint2d& from, const QyGePoint2d& to, double far) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return to;
  return QyGePoint2d(to.x + far * dx / length, to.y + far * dy / length);
}

constexpr double kExtension = 1e10;

// A straight end of an open outline carried on: from the end point along the end segment's
// unit direction (ux, uy), kExtension long.
struct StraightReach {
  bool present = false;
  QyGePoint2d origin;
  double ux = 0, uy = 0;
};

// Where a straight end goes when the outline is extended: moved kExtension on when reaches is
// null; otherwise left where it is and described in reaches[0] (start) or reaches[1] (end), so
// that a query can measure the reach apart from the outline.
void ReachStraightEnd(QyArray<QyGePoint2d>& points, int from, int to, StraightReach* reaches,
                      int which) {
  if (reaches == nullptr) {
    points[to] = Beyond(points[from], points[to], kExtension);
    return;
  }
  const double dx = points[to].x - points[from].x, dy = points[to].y - points[from].y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return;
  reaches[which] = {true, points[to], dx / length, dy / length};
}

// Extends an open collected outline at both ends: a straight end runs kExtension on (see
// ReachStraightEnd), an arc start runs on round the rest of its circle before the outline
// begins and, when the outline had three points or more, an arc end round the rest of its
// circle back to the point before it. An end that cannot be extended stays as it is.
void ExtendEnds(QyArray<QyGePoint2d>& points, QyArray<double>& bulges, StraightReach* reaches) {
  const int collected = points.length();
  if (collected < 2) return;
  if (IsZero(bulges[0])) {
    ReachStraightEnd(points, 1, 0, reaches, 0);
  } else if (!SameXY(points[0], points[1])) {
    double rest = 0;
    if (RestOfCircle(points[0], points[1], bulges[0], points[1], points[0], rest)) {
      const QyGePoint2d front = points[1];
      points.insertAt(0, front);
      bulges.insertAt(0, rest);
    }
  }
  const int n = points.length();
  if (IsZero(bulges[n - 2])) {
    ReachStraightEnd(points, n - 2, n - 1, reaches, 1);
  } else if (collected >= 3 && !SameXY(points[n - 2], points[n - 1])) {
    double rest = 0;
    if (RestOfCircle(points[n - 2], points[n - 1], bulges[n - 2], points[n - 1], points[n - 2],
                     rest)) {
      const QyGePoint2d back = points[n - 2];
      points.append(back);
      bulges[n - 1] = rest;
      bulges.append(0);
    }
  }
}

// The point of a reach nearest to p, and its distance from p.
QyGePoint2d ReachFoot(const StraightReach& reach, const QyGePoint2d& p, double& distance) {
  const double along = (p.x - reach.origin.x) * reach.ux + (p.y - reach.origin.y) * reach.uy;
  const double t = std::clamp(along, 0.0, kExtension);
  const QyGePoint2d foot(reach.origin.x + t * reach.ux, reach.origin.y + t * reach.uy);
  distance = std::hypot(p.x - foot.x, p.y - foot.y);
  return foot;
}

// The deviation an arc is sampled with: a tiny one would ask for more points than memory holds,
// so no arc is divided into more than about kMaxArcChords chords (as the arc entity does).
constexpr double kMaxArcChords = 100000;
double ArcDeviation(const KvPolylineKitArc& arc, double bulge, double deviation) {
  if (!(deviation > 0)) return deviation;
  const double sweep = 4 * std::atan(std::fabs(bulge));
  // The sagitta of one chord of that many: r (1 - cos(h / 2)) = 2 r sin^2(h / 4).
  const double quarter = std::sin(sweep / kMaxArcChords / 4);
  return std::max(deviation, 2 * arc.radius() * quarter * quarter);
}
}  // namespace

KvPolylineCurve2d* QyDbPolylineImp::getGeCurve2d(bool extend, double minSweep, double mergeTol,
                                                 bool reverse) const {
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  if (!CollectVertices(points, bulges, minSweep, mergeTol)) return nullptr;
  if (reverse) {
    // Each segment keeps its arc, run the other way round.
    const int n = points.length();
    QyArray<QyGePoint2d> backPoints;
    QyArray<double> backBulges;
    for (int i = n - 1; i >= 0; --i) backPoints.append(points[i]);
    for (int i = n - 2; i >= 0; --i) backBulges.append(-bulges[i]);
    backBulges.append(0);
    points = backPoints;
    bulges = backBulges;
  }
  if (extend && !closed) ExtendEnds(points, bulges, nullptr);
  return new KvPolylineCurve2d(QyGeKnotVector(bulges, 1e-9), points);
}

ErrorStatus QyDbPolylineImp::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  const CurvePtr curve(getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double t = curve->paramOf(Flat(point), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  param = t;
  return Qycore::eOk;
}

ErrorStatus QyDbPolylineImp::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  const CurvePtr curve(getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double d = curve->distanceTo(Flat(point), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  dist = d;
  return Qycore::eOk;
}

ErrorStatus QyDbPolylineImp::getFirstDerivAtPoint(const QyGePoint3d& point,
                                                  QyGeVector3d& deriv) const {
  const CurvePtr curve(getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double t = curve->paramOf(Flat(point), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  const QyGeVector2d d = curve->getFirstDeriv(t, &ok);
  if (!ok) return Qycore::eInvalidInput;
  deriv.x = d.x;
  deriv.y = d.y;
  return Qycore::eOk;
}

ErrorStatus QyDbPolylineImp::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                               bool extend) const {
  // The extended outline is the one getGeCurve2d builds with extend, but its straight ends are
  // measured here as reaches from the end points: on a segment 1e10 long the curve's parameter
  // tolerance spans whole units, and a foot within about 10 of the end vertex would be taken
  // for that vertex.
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  if (!CollectVertices(points, bulges, 0, 0)) return Qycore::eInvalidInput;
  StraightReach reaches[2];
  if (extend && !closed) ExtendEnds(points, bulges, reaches);
  const CurvePtr curve(new KvPolylineCurve2d(QyGeKnotVector(bulges, 1e-9), points));
  const QyGePoint2d p = Flat(point);
  bool ok = false;
  QyGePoint2d best = curve->closestPointTo(p, QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  double bestDistance = std::hypot(p.x - best.x, p.y - best.y);
  // In the order of the extended curve, whose first nearest point wins a tie: the start's reach
  // before the outline, the end's after it.
  for (int which = 0; which < 2; ++which) {
    if (!reaches[which].present) continue;
    double distance = 0;
    const QyGePoint2d foot = ReachFoot(reaches[which], p, distance);
    if (which == 0 ? distance <= bestDistance : distance < bestDistance) {
      best = foot;
      bestDistance = distance;
    }
  }
  closest.x = best.x;
  closest.y = best.y;
  return Qycore::eOk;
}

double QyDbPolylineImp::elevationAtPoint(const QyGePoint3d& point) const {
  return KvPolylineElevation(*this).At(point);
}

KvPolylineElevation::KvPolylineElevation(const QyDbPolylineImp& imp)
    : m_imp(imp), m_curve(imp.getGeCurve2d(false, 0, 0, false)) {
  if (m_curve == nullptr) return;
  for (const PolylineVertexNode* v = imp.first; v != nullptr; v = v->next) {
    bool ok = false;
    const double d = m_curve->distanceTo(QyGePoint2d(v->x, v->y), QyGeContext::gTol, &ok);
    m_vertices.push_back({ok, d});
  }
}

KvPolylineElevation::~KvPolylineElevation() { delete m_curve; }

double KvPolylineElevation::At(const QyGePoint3d& point) const {
  if (m_curve == nullptr) return m_imp.elevation;
  bool ok = false;
  const double d = m_curve->distanceTo(Flat(point), QyGeContext::gTol, &ok);
  if (!ok) return m_imp.elevation;
  double previousDistance = 0, previousZ = m_imp.elevation;
  size_t j = 0;
  for (const PolylineVertexNode* v = m_imp.first; v != nullptr; v = v->next, ++j) {
    if (!m_vertices[j].ok) continue;
    const double dj = m_vertices[j].length;
    if (std::fabs(d - dj) <= 1e-6) return v->z;
    if (dj > d) {
      if (v == m_imp.first) return v->z;
      if (std::fabs(dj - previousDistance) > 1e-6)
        return previousZ + (d - previousDistance) * (v->z - previousZ) / (dj - previousDistance);
    }
    previousDistance = dj;
    previousZ = v->z;
    if (v->next == nullptr) return v->z;
  }
  return m_imp.elevation;
}

bool KvPolylineElevation::Foot(const QyGePoint3d& point, QyGePoint3d& foot) const {
  if (m_curve == nullptr) return false;
  bool ok = false;
  const QyGePoint2d q = m_curve->closestPointTo(Flat(point), QyGeContext::gTol, &ok);
  if (!ok) return false;
  foot.x = q.x;
  foot.y = q.y;
  return true;
}

ErrorStatus QyDbPolylineImp::getSamplePoints(double deviation, QyArray<QyGePoint3d>& points) const {
  QyArray<QyGePoint2d> outline;
  QyArray<double> bulges;
  if (!CollectVertices(outline, bulges, 0, 0)) return Qycore::eNotApplicable;
  const int n = outline.length();
  for (int j = 0; j < n; ++j) {
    const QyGePoint2d& p = outline[j];
    if (j == n - 1 || std::fabs(bulges[j]) <= 1e-10) {
      points.append(QyGePoint3d(p.x, p.y, 0));
      continue;
    }
    if (SameXY(p, outline[j + 1])) continue;
    QyArray<QyGePoint2d> samples;
    QyArray<double> params;
    try {
      const KvPolylineKitArc arc(p, outline[j + 1], bulges[j], false);
      arc.InnerGetSamplePoints(ArcDeviation(arc, bulges[j], deviation), samples, params);
    } catch (const OdError&) {
      samples.setLogicalLength(0);
    }
    const int m = samples.length();
    if (m < 2) continue;
    // The arc's end comes with the next point; the samples may run either way round.
    if (samples[0].isEqualTo(p, QyGeContext::gTol)) {
      for (int k = 0; k <= m - 2; ++k) points.append(QyGePoint3d(samples[k].x, samples[k].y, 0));
    } else {
      for (int k = m - 1; k >= 1; --k) points.append(QyGePoint3d(samples[k].x, samples[k].y, 0));
    }
  }
  return Qycore::eOk;
}

void QyDbPolylineImp::getOsnapPoints(int mode, const QyGePoint3d& pickPoint,
                                     const QyGePoint3d& lastPoint,
                                     QyArray<QyGePoint3d>& points) const {
  switch (mode) {
    case QyDb::kOsModeEnd:
      for (const PolylineVertexNode* v = first; v != nullptr; v = v->next)
        points.append(QyGePoint3d(v->x, v->y, 0));
      break;
    case QyDb::kOsModeMid: {
      QyArray<QyGePoint2d> outline;
      QyArray<double> bulges;
      if (!CollectVertices(outline, bulges, 0, 0)) break;
      for (int i = 0; i + 1 < outline.length(); ++i) {
        const QyGePoint2d& p = outline[i];
        const QyGePoint2d& q = outline[i + 1];
        if (std::fabs(bulges[i]) <= 1e-10 || SameXY(p, q)) {
          points.append(QyGePoint3d((p.x + q.x) / 2, (p.y + q.y) / 2, 0));
          continue;
        }
        try {
          const KvPolylineKitArc arc(p, q, bulges[i], false);
          QyGeInterval range;
          arc.getInterval(range);
          bool ok = false;
          const QyGePoint2d m = arc.evalPoint((range.lowerBound() + range.upperBound()) / 2, &ok);
          if (ok) points.append(QyGePoint3d(m.x, m.y, 0));
        } catch (const OdError&) {
        }
      }
      break;
    }
    case QyDb::kOsModePerp: {
      QyGePoint3d foot(0, 0, 0);
      if (getClosestPointTo(lastPoint, foot, false) != Qycore::eOk) break;
      QyGeVector3d tangent(0, 0, 0);
      if (getFirstDerivAtPoint(foot, tangent) != Qycore::eOk) break;
      const QyGeVector3d toLast(lastPoint.x - foot.x, lastPoint.y - foot.y, 0);
      if (std::fabs(toLast.angleTo(tangent) - KvBase::kPIDiv2) <= KvBase::kDblEpsilon)
        points.append(foot);
      break;
    }
    case QyDb::kOsModeNear: {
      QyGePoint3d nearest(0, 0, 0);
      if (getClosestPointTo(pickPoint, nearest, false) == Qycore::eOk) points.append(nearest);
      break;
    }
    default:
      break;
  }
}

// --- Public curve queries ---

namespace {
// The polyline's curve for a parametric query: no extension, straightening, merging or
// reversal.
CurvePtr QueryCurve(const QyDbPolylineImp* imp) {
  return CurvePtr(imp->getGeCurve2d(false, 0, 0, false));
}
}  // namespace

namespace {
// The ends of the collected outline, found by walking the vertices as CollectVertices merges
// them, with nothing allocated. The built curve parametrises a straight segment over a span of
// 1 and evaluates it as start + t (end - start); where every segment is straight its ends and
// parameters follow from that arithmetic alone. An arc's span and end points come from the arc
// the curve builds, so an outline with an arc at the end asked about takes the built curve.
struct OutlineEnds {
  int count = 0;  // collected points
  QyGePoint2d first, second, penultimate, last;
  bool firstStraight = true;  // segment 0
  bool allStraight = true;
};

// With startOnly the walk stops at the second point: segment 0 and the status are known then.
bool WalkOutline(const QyDbPolylineImp& imp, OutlineEnds& ends, bool startOnly) {
  if (imp.first == nullptr || imp.first->next == nullptr) return false;
  const QyGeTol tol;
  double lastBulge = 0;
  auto propose = [&](const PolylineVertexNode* p, const PolylineVertexNode* q) {
    double bulge = 0;
    if (p->hasBulge() && q != nullptr && !SameXY(QyGePoint2d(p->x, p->y), QyGePoint2d(q->x, q->y)))
      bulge = p->bulge;
    const QyGePoint2d point(p->x, p->y);
    if (ends.count > 0 && point.isEqualTo(ends.last, tol)) {
      lastBulge = bulge;
      return;
    }
    if (ends.count > 0) {
      // The segment from the last point is final now; the curve draws it straight for a bulge
      // of about 0 or ends that coincide.
      const bool straight = IsZero(lastBulge) || SameXY(ends.last, point);
      if (ends.count == 1) ends.firstStraight = straight;
      ends.allStraight = ends.allStraight && straight;
      ends.penultimate = ends.last;
      if (ends.count == 1) ends.second = point;
    } else {
      ends.first = point;
    }
    ends.last = point;
    lastBulge = bulge;
    ++ends.count;
  };
  for (const PolylineVertexNode* p = imp.first; p != nullptr; p = p->next) {
    propose(p, p->next != nullptr ? p->next : (imp.closed ? imp.first : nullptr));
    if (startOnly && ends.count >= 2) return true;
  }
  if (imp.closed) propose(imp.first, nullptr);
  return ends.count >= 2;
}

// A straight segment's point at local parameter t, as the curve evaluates it.
QyGePoint2d OnStraight(const QyGePoint2d& start, const QyGePoint2d& end, double t) {
  return QyGePoint2d(start.x + t * (end.x - start.x), start.y + t * (end.y - start.y));
}
}  // namespace

ErrorStatus QyDbPolyline::getStartParam(double& param) const {
  assertReadEnabled();
  OutlineEnds ends;
  if (!WalkOutline(*m_imp, ends, true)) return Qycore::eInvalidInput;
  // The built curve's parameter always starts at 0.
  param = 0;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getEndParam(double& param) const {
  assertReadEnabled();
  OutlineEnds ends;
  if (!WalkOutline(*m_imp, ends, false)) return Qycore::eInvalidInput;
  if (ends.allStraight) {
    param = ends.count - 1;
    return Qycore::eOk;
  }
  const CurvePtr curve = QueryCurve(m_imp);
  if (!curve) return Qycore::eInvalidInput;
  QyGeInterval range;
  curve->getInterval(range);
  param = range.upperBound();
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  OutlineEnds ends;
  if (!WalkOutline(*m_imp, ends, true)) return Qycore::eInvalidInput;
  QyGePoint2d p;
  if (ends.firstStraight) {
    p = OnStraight(ends.first, ends.second, 0);
  } else {
    const CurvePtr curve = QueryCurve(m_imp);
    if (!curve || !curve->hasStartPoint(p)) return Qycore::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getEndPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  OutlineEnds ends;
  if (!WalkOutline(*m_imp, ends, false)) return Qycore::eInvalidInput;
  QyGePoint2d p;
  if (ends.allStraight) {
    p = OnStraight(ends.penultimate, ends.last, 1);
  } else {
    const CurvePtr curve = QueryCurve(m_imp);
    if (!curve || !curve->hasEndPoint(p)) return Qycore::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getPointAtParam(double param, QyGePoint3d& point) const {
  assertReadEnabled();
  const CurvePtr curve = QueryCurve(m_imp);
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const QyGePoint2d p = curve->evalPoint(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  point.set(p.x, p.y, 0);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  return m_imp->getParamAtPoint(point, param);
}

ErrorStatus QyDbPolyline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  const CurvePtr curve = QueryCurve(m_imp);
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double d = curve->distanceOfParam(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  dist = d;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  const CurvePtr curve = QueryCurve(m_imp);
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double t = curve->paramOfDis(dist, &ok);
  if (!ok) return Qycore::eInvalidInput;
  param = t;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  return m_imp->getDistAtPoint(point, dist);
}

ErrorStatus QyDbPolyline::getPointAtDist(double dist, QyGePoint3d& point) const {
  assertReadEnabled();
  const CurvePtr curve = QueryCurve(m_imp);
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const double t = curve->paramOfDis(dist, &ok);
  if (!ok) return Qycore::eInvalidInput;
  const QyGePoint2d p = curve->evalPoint(t, &ok);
  if (!ok) return Qycore::eInvalidInput;
  point.set(p.x, p.y, 0);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                            bool extend) const {
  assertReadEnabled();
  return m_imp->getClosestPointTo(point, closest, extend);
}

ErrorStatus QyDbPolyline::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                             QyArray<double>&) const {
  assertReadEnabled();
  return m_imp->getSamplePoints(approxEps, points);
}

ErrorStatus QyDbPolyline::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                         const QyGePoint3d& lastPoint, const QyGeMatrix3d&,
                                         QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  m_imp->getOsnapPoints(mode, pickPoint, lastPoint, snapPoints);
  return Qycore::eOk;
}
