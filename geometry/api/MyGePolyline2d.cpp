/*
 * Treats lists of vertices and bulges as one curve whose segments lie end to end on a single
 * parameter axis. Measure fills a table with the start, span and length of each segment and must
 * run whenever the lists change, because queries read the table while GetSegment builds the
 * geometry from the lists on demand. A query finds its segment in the table, turns the curve's
 * parameter into a local one and asks a temporary segment. Pieces and splits are new polylines,
 * located by LocateParam and owned by the caller.
 */
#include "geometry/api/MyGePolyline2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "base/core/KvNumeric.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Vector.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/api/KvArcBuild.h"
#else
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/kit/OdError.h"
#endif

namespace {

C3Point Lift(const QyGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }

// The bulge of the circular arc from a through m to b: 0 and false when two of the points
// coincide or no arc results.
bool ThreePointBulge(const QyGePoint2d& a, const QyGePoint2d& m, const QyGePoint2d& b,
                     double* bulge) {
  *bulge = 0.0;
  const double e = QyGeContext::gTol.equalPoint();
  // All three pairs are tested, a with b too: a full turn has no finite bulge, since tan(2 pi / 4)
  // has no finite value.
  for (const auto& [p, q] : {std::pair{a, m}, std::pair{m, b}, std::pair{a, b}}) {
    const double d = p.distanceTo(q);
    if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= e) return false;
  }
#ifdef KV_SERVER_FAMILY
  GeoStatus st = kGeoOk;
  // NewThreePointArc hands out an arc even with a bad status, so the pointer is owned before the
  // status is read, and both are checked.
  const std::unique_ptr<CEllipArc> arc(
      KvArcBuild::NewThreePointArc(Lift(a), Lift(m), Lift(b), &st));
  if (st != kGeoOk || !arc) return false;
  // A half circle sweeps pi and gives tan(pi / 4) = 1; a quarter circle gives tan(pi / 8), about
  // 0.414.
  const double value = std::tan((arc->EndParam() - arc->StartParam()) / 4.0);
  // Clockwise when the second axis points against z x (first axis).
  const C3Point& u = arc->FirstAxis();
  // With u = (1, 0) and v = (0, -1) the sum below is -1, so the arc is clockwise and the bulge
  // turns negative.
  const C3Point& v = arc->SecondAxis();
  *bulge = v.x * -u.y + v.y * u.x < 0.0 ? -value : value;
  return true;
#else
  try {
    const QyGeCircArc2d arc(a, m, b);
    const double value = std::tan((arc.endAng() - arc.startAng()) / 4.0);
    *bulge = arc.isClockWise() ? -value : value;
    return true;
  } catch (const OdError&) {
    return false;
  }
#endif
}

// The arc of segment p to q with the bulge, as the family's 2d arc from two points and a bulge
// makes it; null when it cannot be made.
CCurve* BulgeArc(const QyGePoint2d& p, const QyGePoint2d& q, double b) {
#ifdef KV_SERVER_FAMILY
  QyGePoint2d end = q;
  // NewBulgeArc leaves coincident ends to its caller, so the end is moved by 1e-9 in x and y.
  // Vertices equal within kDblEpsilon do not get this far: GetSegment makes a line of them.
  const double d = p.distanceTo(q);
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= QyGeContext::gTol.equalPoint())
    end.set(p.x + 1e-9, p.y + 1e-9);
  return KvArcBuild::NewBulgeArc(Lift(p), Lift(end), b);
#else
  return QyGeCircArc2d(p, q, b, false).ToCurveLibrary();
#endif
}

}  // namespace

MyGePolyline2d::MyGePolyline2d() = default;

MyGePolyline2d::MyGePolyline2d(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges)
    : m_vertices(vertices), m_bulges(bulges) {
  Measure();
}

MyGePolyline2d::MyGePolyline2d(const MyGePolyline2d& other)
    : CCurve(other),
      m_vertices(other.m_vertices),
      m_bulges(other.m_bulges),
      m_segments(other.m_segments) {}

MyGePolyline2d::~MyGePolyline2d() = default;

CCurve* MyGePolyline2d::Clone() const { return new (std::nothrow) MyGePolyline2d(*this); }

// Both lists must be in place before Measure, which builds the segments from them. The cached
// extents belong to the old shape and have to go.
void MyGePolyline2d::SetData(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges) {
  m_vertices = vertices;
  m_bulges = bulges;
  Measure();
  DiscardCachedExtents();
}

// Starts add up spans, not lengths: with spans 1 and 2 the segments start at 0 and 1 and the curve
// ends at 3.
void MyGePolyline2d::Measure() {
  m_segments.assign(static_cast<size_t>(SegmentCount()), SegmentInfo());
  double A = 0.0;
  for (int32_t i = 0; i < SegmentCount(); ++i) {
    SegmentInfo& info = m_segments[static_cast<size_t>(i)];
    info.start = A;
    const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    // A segment that cannot be built keeps its entry, so table and vertex indices still match, but
    // adds no span: the next segment starts at the same parameter.
    if (!seg) continue;
    info.built = true;
    info.span = seg->Span();
    if (seg->GetLength(&info.length) != kGeoOk) info.length = 0.0;
    A += info.span;
  }
}

// The last built segment sets the end; with none built it is 0.
double MyGePolyline2d::EndParam() const {
  double end = 0.0;
  for (const SegmentInfo& info : m_segments)
    if (info.built) end = info.start + info.span;
  return end;
}

// The caller owns the result. An index out of range gives null, so SegmentOf's -1 can be passed
// straight in. The table is not read here, which lets Measure call this while filling it.
MyGePolyline2dCurveSeg* MyGePolyline2d::GetSegment(int32_t i) const {
  if (i < 0 || i + 1 >= m_vertices.length()) return nullptr;
  const QyGePoint2d& P = m_vertices[i];
  const QyGePoint2d& Q = m_vertices[i + 1];
  const double b = BulgeAt(i);
  // Coincident vertices give a line whatever the bulge, since a chord without length fixes no arc.
  if (KvT::IsZero(b, KvBase::kDblEpsilon) || (KvT::IsEqual(P.x, Q.x, KvBase::kDblEpsilon) &&
                                              KvT::IsEqual(P.y, Q.y, KvBase::kDblEpsilon))) {
    CCurve* line = new (std::nothrow) CLine(Lift(P), Lift(Q));
    if (line == nullptr) return nullptr;
    return new (std::nothrow) MyGePolyline2dCurveSeg(line, false);
  }
  CCurve* arc = BulgeArc(P, Q, b);
  if (arc == nullptr) return nullptr;
  // Library arcs run counter-clockwise: a clockwise segment reads its arc backwards.
  C3Point s;
  arc->StartPoint(s);
  // The arc's start is compared with both ends instead of being tested for equality with one, so
  // rounding does not matter. A tie counts as reversed.
  const bool reversed = !(CVector::Distance(s, Lift(P)) < CVector::Distance(s, Lift(Q)));
  auto* seg = new (std::nothrow) MyGePolyline2dCurveSeg(arc, reversed);
  if (seg == nullptr) delete arc;
  return seg;
}

// The first built segment ending at or after t wins, so a joint belongs to the segment before it:
// with spans 1 and 2, t = 1 gives segment 0. Past the last end the answer is -1.
int32_t MyGePolyline2d::SegmentOf(double t) const {
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const SegmentInfo& info = m_segments[i];
    if (!info.built) continue;
    const double end = info.start + info.span;
    if (end > t || KvT::IsEqual(end, t, KvBase::kDblEpsilon)) return static_cast<int32_t>(i);
  }
  return -1;
}

GeoStatus MyGePolyline2d::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  const int32_t i = SegmentOf(t);
  const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
  // This test must come before the table is indexed, as i may be -1.
  if (!seg) return 1;
  return seg->EvalTangent(t - m_segments[static_cast<size_t>(i)].start, point, derivative);
}

GeoStatus MyGePolyline2d::EvalPoint(double t, C3Point& point) const {
  const int32_t i = SegmentOf(t);
  const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
  if (!seg) return 1;
  return seg->EvalPoint(t - m_segments[static_cast<size_t>(i)].start, point);
}

GeoStatus MyGePolyline2d::LengthAtParam(double t, double* length) const {
  const int32_t i = SegmentOf(t);
  const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
  if (!seg) return kGeoNotFound;
  double before = 0.0;
  // Whole segments before this one count with their stored lengths; a span is a parameter range
  // and cannot stand in for them.
  for (int32_t k = 0; k < i; ++k)
    if (m_segments[static_cast<size_t>(k)].built)
      before += m_segments[static_cast<size_t>(k)].length;
  const SegmentInfo& info = m_segments[static_cast<size_t>(i)];
  // At the segment's end the whole segment counts.
  const double u =
      KvT::IsEqual(info.start + info.span, t, KvBase::kDblEpsilon) ? info.span : t - info.start;
  double within = 0.0;
  const GeoStatus st = seg->LengthAtParam(u, &within);
  if (st != kGeoOk) return st;
  *length = before + within;
  return kGeoOk;
}

GeoStatus MyGePolyline2d::ParamAtLength(double s, double* t) const {
  double before = 0.0;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const SegmentInfo& info = m_segments[i];
    if (!info.built) continue;
    // With lengths 2 and 3, s = 4 passes the first segment, then 2 + 3 > 4 picks the second,
    // leaving 4 - 2 = 2 to find inside it. A length past the total ends in kGeoNotFound.
    if (before + info.length > s || KvT::IsEqual(before + info.length, s, KvBase::kDblEpsilon)) {
      const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(static_cast<int32_t>(i)));
      if (!seg) return kGeoNotFound;
      double u = 0.0;
      const GeoStatus st = seg->ParamAtLength(s - before, &u);
      if (st != kGeoOk) return st;
      *t = info.start + u;
      return kGeoOk;
    }
    before += info.length;
  }
  return kGeoNotFound;
}

// The last two arguments are ignored: the segments are searched with fixed values. When no segment
// yields a point, the outputs stay untouched.
GeoStatus MyGePolyline2d::ClosestPoint(const C3Point& point, C3Point& closest, double* t,
                                       double* distance, double, double) const {
  bool found = false;
  double best = 0.0, bestT = 0.0;
  C3Point bestFoot;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const SegmentInfo& info = m_segments[i];
    if (!info.built) continue;
    const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(static_cast<int32_t>(i)));
    if (!seg) continue;
    C3Point foot;
    double u = 0.0, d = 0.0;
    if (seg->ClosestPoint(point, foot, &u, &d, 1e-9, kGeoInfinity) != kGeoOk) continue;
    // The strict comparison leaves a tie, such as a joint shared by two segments, with the earlier
    // segment and its parameter.
    if (!found || d < best) {
      found = true;
      best = d;
      bestT = info.start + u;
      bestFoot = foot;
      if (KvT::IsZero(d, KvBase::kDblEpsilon)) break;
    }
  }
  if (!found) return 1;
  closest = bestFoot;
  if (t != nullptr) *t = bestT;
  if (distance != nullptr) *distance = best;
  return kGeoOk;
}

GeoStatus MyGePolyline2d::ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t,
                                            double* distance, int32_t skipStart) const {
  C3Point foot;
  double bestT = 0.0, best = kGeoInfinity;
  GeoStatus st = ClosestPoint(point, foot, &bestT, &best, 1e-9, kGeoInfinity);
  if (st != kGeoOk) best = kGeoInfinity;
  // Vertices are tried as well, so there can be an answer even when the segment search fails.
  // skipStart drops vertex 0 only as a candidate here; the segment search may still land on it.
  for (int32_t v = skipStart ? 1 : 0; v < m_vertices.length(); ++v) {
    const C3Point q = Lift(m_vertices[v]);
    const double d = CVector::Distance(point, q);
    if (d < best) {
      best = d;
      foot = q;
      // Vertex v sits at the start of segment v (the end of the last one).
      bestT = v < SegmentCount() ? m_segments[static_cast<size_t>(v)].start : EndParam();
      st = kGeoOk;
    }
  }
  if (st != kGeoOk) return st;
  closest = foot;
  if (t != nullptr) *t = bestT;
  if (distance != nullptr) *distance = best;
  return kGeoOk;
}

bool MyGePolyline2d::LocateParam(double t, double start, double end, QyGePoint2d* point,
                                 double* bulge, int32_t* segment, double* local, bool* onVertex,
                                 bool preferNext) const {
  const auto answer = [&](const QyGePoint2d& p, double b, int32_t s, double u, bool vertex) {
    if (point != nullptr) *point = p;
    if (bulge != nullptr) *bulge = b;
    if (segment != nullptr) *segment = s;
    if (local != nullptr) *local = u;
    if (onVertex != nullptr) *onVertex = vertex;
    return true;
  };
  if (m_vertices.isEmpty()) return false;
  if (KvT::IsEqual(t, start, KvBase::kDblEpsilon))
    return answer(m_vertices[0], BulgeAt(0), 0, 0.0, true);
  if (KvT::IsEqual(t, end, KvBase::kDblEpsilon)) {
    // Four vertices give segment 2. With a single vertex the maximum keeps the index at 0, and the
    // test against SegmentCount keeps the table from being read.
    const int32_t last = std::max<int32_t>(m_vertices.length() - 2, 0);
    const double span = last < SegmentCount() ? m_segments[static_cast<size_t>(last)].span : 0.0;
    return answer(m_vertices[m_vertices.length() - 1], 0.0, last, span, true);
  }
  for (int32_t i = 0; i < SegmentCount(); ++i) {
    const SegmentInfo& info = m_segments[static_cast<size_t>(i)];
    if (!info.built) continue;
    const double segEnd = info.start + info.span;
    // On a joint preferNext chooses the side: with spans 1 and 2, t = 1 gives segment 1 at local
    // 0, or else segment 0 at local 1. Point and bulge are those of the joint's vertex either way.
    if (KvT::IsEqual(segEnd, t, KvBase::kDblEpsilon)) {
      if (preferNext && i + 1 < SegmentCount())
        return answer(m_vertices[i + 1], BulgeAt(i + 1), i + 1, 0.0, true);
      return answer(m_vertices[i + 1], BulgeAt(i + 1), i, info.span, true);
    }
    if (segEnd > t) {
      const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
      if (!seg) return false;
      C3Point p;
      if (seg->EvalPoint(t - info.start, p) != kGeoOk) return false;
      return answer(QyGePoint2d(p.x, p.y), BulgeAt(i), i, t - info.start, false);
    }
  }
  return false;
}

bool MyGePolyline2d::ExtractPiece(double a, double b, MyGePolyline2d** out) const {
  *out = nullptr;
  if (a > b) return false;
  const double start = StartParam(), end = EndParam();
  QyGePoint2d P0, P1;
  int32_t s0 = 0, s1 = 0;
  double u0 = 0.0, u1 = 0.0;
  // The start prefers the next segment and the end the earlier one, so no empty remainder is cut.
  // With three spans of 1, the piece from 1 to 2 is just segment 1, from local 0 to 1, and keeps
  // its own bulge.
  if (!LocateParam(a, start, end, &P0, nullptr, &s0, &u0, nullptr, true) ||
      !LocateParam(b, start, end, &P1, nullptr, &s1, &u1, nullptr, false))
    return false;
  // The bulge of segment i kept from u to w (points p and q): its own when whole, else that of
  // the arc through the two points and the segment's middle point.
  const auto pieceBulge = [&](int32_t i, double u, double w, const QyGePoint2d& p,
                              const QyGePoint2d& q) {
    if (i >= SegmentCount()) return 0.0;
    const double span = m_segments[static_cast<size_t>(i)].span;
    if (u <= 0.0 && w >= span) return BulgeAt(i);
    const std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (!seg || seg->Curve()->Kind() == kCurveSegment) return 0.0;
    C3Point mid;
    if (seg->EvalPoint(0.5 * (u + w), mid) != kGeoOk) return 0.0;
    double value = 0.0;
    // When the three points give no arc, value stays 0 and the piece becomes straight.
    ThreePointBulge(p, QyGePoint2d(mid.x, mid.y), q, &value);
    return value;
  };
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  if (s0 == s1) {
    vertices.append(P0);
    bulges.append(pieceBulge(s0, u0, u1, P0, P1));
  } else if (s0 > s1) {
    // a = b on a joint: the start moved on to the next segment, the end stayed before it.
    vertices.append(P0);
    bulges.append(0.0);
  } else {
    vertices.append(P0);
    bulges.append(
        pieceBulge(s0, u0, m_segments[static_cast<size_t>(s0)].span, P0, m_vertices[s0 + 1]));
    // Segments strictly between the two cut ones keep their bulges. With three spans of 1, the
    // piece from 0.5 to 2.5 has the vertices P0, 1, 2 and P1, and only its first and last bulges
    // are computed anew.
    for (int32_t v = s0 + 1; v < s1; ++v) {
      vertices.append(m_vertices[v]);
      bulges.append(BulgeAt(v));
    }
    vertices.append(m_vertices[s1]);
    bulges.append(pieceBulge(s1, 0.0, u1, m_vertices[s1], P1));
  }
  vertices.append(P1);
  // No segment leaves the last vertex, but it gets a bulge too, so both lists stay equally long.
  bulges.append(0.0);
  *out = new (std::nothrow) MyGePolyline2d(vertices, bulges);
  return *out != nullptr;
}

bool MyGePolyline2d::GetSplitCurves(const QyArray<double>& params,
                                    std::vector<MyGePolyline2d*>& out) const {
  std::vector<double> sorted;
  for (double t : params) {
    C3Point p;
    // Parameters are checked before any piece is made, so one without a point refuses the call
    // with out unchanged.
    if (EvalPoint(t, p) != kGeoOk) return false;
    sorted.push_back(t);
  }
  std::sort(sorted.begin(), sorted.end());
  // Removing equal neighbours works only on sorted values. Parameters 2, 1, 2 on a curve from 0 to
  // 3 leave 1 and 2, hence the bounds 0, 1, 2, 3 and three pieces.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.empty()) {
    auto* copy = new (std::nothrow) MyGePolyline2d(*this);
    if (copy == nullptr) return false;
    out.push_back(copy);
    return true;
  }
  std::vector<double> bounds;
  bounds.push_back(StartParam());
  bounds.insert(bounds.end(), sorted.begin(), sorted.end());
  bounds.push_back(EndParam());
  // Marks where this call's pieces begin, so that a failure can delete them alone.
  const size_t first = out.size();
  for (size_t i = 0; i + 1 < bounds.size(); ++i) {
    MyGePolyline2d* piece = nullptr;
    if (!ExtractPiece(bounds[i], bounds[i + 1], &piece)) {
      // Only the pieces of this call go: the caller's own entries stay.
      for (size_t k = first; k < out.size(); ++k) delete out[k];
      out.resize(first);
      return false;
    }
    out.push_back(piece);
  }
  return true;
}
