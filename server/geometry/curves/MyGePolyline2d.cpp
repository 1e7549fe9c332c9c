/*
 * Evaluates, measures, searches and cuts a bulged polyline by walking its segments from the first
 * vertex on. The walks build each segment as a temporary object through GetSegment, add up the
 * spans passed so far and hand the rest of the parameter to the segment as its local parameter. No
 * segment is kept between calls, so a query costs time in proportion to the segments it passes.
 * Cutting builds on this: GetSplitCurves turns sorted cuts into intervals, ExtractPiece copies one
 * interval, and LocateParam finds the ends of that interval.
 */
#include "server/geometry/curves/MyGePolyline2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "server/geometry/curves/MyGePolyline2dCurveSeg.h"
#include "server/geometry/curves/QyGeCircArc2d.h"
#include "server/geometry/curves/QyGePolyline2d.h"
#include "server/geometry/values/QyGeKnotVector.h"

namespace {

constexpr double kEps = 1e-10;  // KvBase::kDblEpsilon

C3Point Lift(const QyGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }

// Points coincide within kEps or within the global point tolerance, whichever is larger, so the
// result can change with QyGeContext::gTol.
bool Same(const QyGePoint2d& a, const QyGePoint2d& b) {
  const double d = a.distanceTo(b);
  return KvT::IsZero(d, kEps) || d <= QyGeContext::gTol.equalPoint();
}

// The bulge of the circular arc from a through m to b: 0 when two of the points coincide or no
// arc results.
double ThreePointBulge(const QyGePoint2d& a, const QyGePoint2d& m, const QyGePoint2d& b) {
  if (Same(a, m) || Same(m, b) || Same(a, b)) return 0.0;
  int32_t status = 0;
  const QyGeCircArc2d arc(a, m, b, &status);
  if (status != 0) return 0.0;
  // A bulge is the tangent of a quarter of the sweep, negative for clockwise arcs: a half circle
  // gives tan(pi/4) = 1, a quarter circle about 0.4142.
  const double bulge = std::tan((arc.endAng() - arc.startAng()) / 4.0);
  return arc.isClockWise() ? -bulge : bulge;
}

}  // namespace

// The arrays need not have the same length, since BulgeOf reads a missing bulge as 0.
MyGePolyline2d::MyGePolyline2d(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges)
    : m_vertices(vertices), m_bulges(bulges) {}

MyGePolyline2d::MyGePolyline2d(const MyGePolyline2d& other)
    : CCurve(other), m_vertices(other.m_vertices), m_bulges(other.m_bulges) {}

MyGePolyline2d::~MyGePolyline2d() = default;

CCurve* MyGePolyline2d::Clone() const { return new (std::nothrow) MyGePolyline2d(*this); }

void MyGePolyline2d::SetData(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges) {
  m_vertices = vertices;
  m_bulges = bulges;
  // Extents cached for the old vertices would otherwise outlive them.
  DiscardCachedExtents();
}

MyGePolyline2dCurveSeg* MyGePolyline2d::GetSegment(int i) const {
  if (i < 0 || i + 1 >= m_vertices.length()) return nullptr;
  const QyGePoint2d& p = m_vertices[i];
  const QyGePoint2d& q = m_vertices[i + 1];
  const double b = BulgeOf(i);
  // Coinciding end points cannot carry an arc, so such a segment becomes a line whatever its
  // bulge. A repeated vertex therefore still takes up a stretch of the parameter.
  if (KvT::IsZero(b, kEps) || (KvT::IsEqual(p.x, q.x, kEps) && KvT::IsEqual(p.y, q.y, kEps))) {
    CLine* line = new (std::nothrow) CLine(Lift(p), Lift(q));
    if (line == nullptr) return nullptr;
    MyGePolyline2dCurveSeg* seg = new (std::nothrow) MyGePolyline2dCurveSeg(line, false);
    // The segment deletes its curve in its destructor; when the segment cannot be made, the line
    // still belongs to this method.
    if (seg == nullptr) delete line;
    return seg;
  }
  QyGeCircArc2d arc(p, q, b);
  CEllipArc* curve = arc.orphanData();
  if (curve == nullptr) return nullptr;
  // The segment is read from p to q: reversed when the arc starts at q.
  C3Point s;
  curve->EvalPoint(curve->StartParam(), s);
  // With p = (0, 0), q = (2, 0) and a curve starting at (2, 0), toP is 2 and toQ is 0, so the
  // segment is marked reversed. A tie counts as reversed too.
  const double toP = std::hypot(s.x - p.x, s.y - p.y), toQ = std::hypot(s.x - q.x, s.y - q.y);
  MyGePolyline2dCurveSeg* seg = new (std::nothrow) MyGePolyline2dCurveSeg(curve, !(toP < toQ));
  if (seg == nullptr) delete curve;
  return seg;
}

double MyGePolyline2d::EndParam() const {
  double sum = 0.0;
  for (int i = 0; i + 1 < m_vertices.length(); ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    // A segment that cannot be built adds nothing here and is passed over in the same way by the
    // other walks, which keeps their parameters in step with this sum.
    if (seg != nullptr) sum += seg->Span();
  }
  return sum;
}

MyGePolyline2dCurveSeg* MyGePolyline2d::SegmentAt(double t, int* index, double* start) const {
  double a = 0.0;
  for (int i = 0; i + 1 < m_vertices.length(); ++i) {
    MyGePolyline2dCurveSeg* seg = GetSegment(i);
    if (seg == nullptr) continue;
    const double end = a + seg->Span();
    // The first segment whose end reaches t wins, so a parameter on an inner vertex belongs to the
    // segment that ends there: with two lines, t = 1 gives segment 0 at local 1, not segment 1 at
    // local 0. The outputs are set only on success.
    if (end > t || KvT::IsEqual(end, t, kEps)) {
      *index = i;
      *start = a;
      return seg;
    }
    a = end;
    delete seg;
  }
  return nullptr;
}

GeoStatus MyGePolyline2d::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  int i;
  double a;
  std::unique_ptr<MyGePolyline2dCurveSeg> seg(SegmentAt(t, &i, &a));
  // The start parameter is uninitialised when no segment was found, so this test has to come
  // before its use. On an inner vertex the tangent is that of the incoming segment.
  if (seg == nullptr) return 1;
  return seg->EvalTangent(t - a, point, derivative);
}

GeoStatus MyGePolyline2d::EvalPoint(double t, C3Point& point) const {
  int i;
  double a;
  std::unique_ptr<MyGePolyline2dCurveSeg> seg(SegmentAt(t, &i, &a));
  if (seg == nullptr) return 1;
  return seg->EvalPoint(t - a, point);
}

GeoStatus MyGePolyline2d::LengthAtParam(double t, double* length) const {
  // Two running sums are needed because parameter and length differ. With lines of length 5 and 3,
  // t = 1.5 lies in the second at local 0.5, and the result is 5 + 1.5 = 6.5.
  double a = 0.0, before = 0.0;
  for (int i = 0; i + 1 < m_vertices.length(); ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (seg == nullptr) continue;
    const double span = seg->Span();
    const double end = a + span;
    if (end > t || KvT::IsEqual(end, t, kEps)) {
      double part = 0.0;
      // When t matches the end merely within kEps, the exact span is used so that rounding cannot
      // push the local parameter past the segment.
      const GeoStatus st = seg->LengthAtParam(end > t ? t - a : span, &part);
      if (st != kGeoOk) return st;
      *length = before + part;
      return kGeoOk;
    }
    double whole = 0.0;
    const GeoStatus st = seg->GetLength(&whole);
    if (st != kGeoOk) return st;
    before += whole;
    a = end;
  }
  return kGeoNotFound;
}

// The inverse of LengthAtParam: the walk compares lengths but adds up spans for the result. With
// lines of length 5 and 3, s = 6.5 leaves 1.5 for the second line and gives t = 1.5. A length that
// ends on a vertex is answered by the earlier segment.
GeoStatus MyGePolyline2d::ParamAtLength(double s, double* t) const {
  double a = 0.0, before = 0.0;
  for (int i = 0; i + 1 < m_vertices.length(); ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (seg == nullptr) continue;
    double whole = 0.0;
    const GeoStatus st = seg->GetLength(&whole);
    if (st != kGeoOk) return st;
    if (before + whole > s || KvT::IsEqual(before + whole, s, kEps)) {
      double u = 0.0;
      const GeoStatus su = seg->ParamAtLength(s - before, &u);
      if (su != kGeoOk) return su;
      *t = a + u;
      return kGeoOk;
    }
    before += whole;
    a += seg->Span();
  }
  return kGeoNotFound;
}

GeoStatus MyGePolyline2d::ClosestPoint(const C3Point& point, C3Point& closest, double* t,
                                       double* distance, double, double) const {
  bool found = false;
  double best = 0.0, bestT = 0.0, a = 0.0;
  C3Point bestP;
  for (int i = 0; i + 1 < m_vertices.length(); ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (seg == nullptr) continue;
    C3Point foot;
    double u = 0.0, d = 0.0;
    // The strict comparison keeps the earliest segment on a tie. A segment that gives no answer is
    // skipped, but its span still counts for those behind it.
    if (seg->ClosestPoint(point, foot, &u, &d, 1e-9, kGeoInfinity) == kGeoOk &&
        (!found || d < best)) {
      found = true;
      best = d;
      bestT = a + u;
      bestP = foot;
      if (KvT::IsZero(d, kEps)) break;
    }
    a += seg->Span();
  }
  if (!found) return 1;
  closest = bestP;
  *t = bestT;
  *distance = best;
  return kGeoOk;
}

GeoStatus MyGePolyline2d::ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t,
                                            double* distance, int32_t skipStart) const {
  double best = kGeoInfinity;
  GeoStatus st = ClosestPoint(point, closest, t, &best, 1e-9, kGeoInfinity);
  // A failed search must not hide the vertices: from an infinite distance the first vertex
  // considered can win and turn the status back to success.
  if (st != kGeoOk) best = kGeoInfinity;
  double a = 0.0;
  for (int i = 0; i < m_vertices.length(); ++i) {
    // The span is added before the skip below, so that a is the parameter of vertex i when it is
    // compared.
    if (i > 0) {
      std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i - 1));
      if (seg != nullptr) a += seg->Span();
    }
    if (i == 0 && skipStart) continue;
    const QyGePoint2d& v = m_vertices[i];
    const double d = std::hypot(v.x - point.x, v.y - point.y);
    if (d < best) {
      best = d;
      closest = Lift(v);
      *t = a;
      st = kGeoOk;
    }
  }
  *distance = best;
  return st;
}

bool MyGePolyline2d::LocateParam(double t, double start, double end, Location& where,
                                 bool preferNext) const {
  const int n = m_vertices.length();
  if (n == 0) return false;
  // The ends are tested before the walk. A single vertex has start and end both 0 and is answered
  // here, without needing a segment.
  if (KvT::IsEqual(t, start, kEps)) {
    where.point = m_vertices[0];
    where.bulge = BulgeOf(0);
    where.segment = 0;
    where.local = 0.0;
    where.onVertex = true;
    return true;
  }
  if (KvT::IsEqual(t, end, kEps)) {
    const int last = n - 2 > 0 ? n - 2 : 0;
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(last));
    where.point = m_vertices[n - 1];
    where.bulge = 0.0;
    where.segment = last;
    where.local = seg != nullptr ? seg->Span() : 0.0;
    where.onVertex = true;
    return true;
  }
  double a = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (seg == nullptr) continue;
    const double span = seg->Span();
    if (KvT::IsEqual(a + span, t, kEps)) {
      where.point = m_vertices[i + 1];
      where.bulge = BulgeOf(i + 1);
      where.onVertex = true;
      // The last vertex has no following segment, so preferNext applies only while i + 1 is still
      // the index of a segment.
      if (preferNext && i + 2 < n) {
        where.segment = i + 1;
        where.local = 0.0;
      } else {
        where.segment = i;
        where.local = span;
      }
      return true;
    }
    if (a + span > t) {
      C3Point p;
      // Inside a segment the location carries the bulge of the whole segment; ExtractPiece works
      // out the bulge of a part itself.
      if (seg->EvalPoint(t - a, p) != kGeoOk) return false;
      where.point.set(p.x, p.y);
      where.bulge = BulgeOf(i);
      where.segment = i;
      where.local = t - a;
      where.onVertex = false;
      return true;
    }
    a += span;
  }
  return false;
}

bool MyGePolyline2d::ExtractPiece(double a, double b, QyGePolyline2d** out) const {
  *out = nullptr;
  if (a > b) return false;
  const double start = StartParam(), end = EndParam();
  Location from, to;
  // The start prefers the following segment and the end the ending one, so a piece between
  // vertices picks up no empty segments. With three lines, 1 to 2 gives segment 1 at local 0 and
  // segment 1 at local 1. For a = b = 1 the start lies in segment 1 and the end in segment 0,
  // which the branch for from.segment >= to.segment takes.
  if (!LocateParam(a, start, end, from, true) || !LocateParam(b, start, end, to, false))
    return false;
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  // The bulge of segment i between the local parameters u0 and u1 from p to q.
  auto pieceBulge = [&](int i, double u0, double u1, const QyGePoint2d& p,
                        const QyGePoint2d& q) -> double {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(GetSegment(i));
    if (seg == nullptr || seg->IsLine()) return 0.0;
    // A whole segment keeps its stored bulge without rounding. A part is rebuilt from its ends and
    // the point at its middle parameter: half of a half circle changes the bulge from 1 to about
    // 0.4142.
    if (KvT::IsZero(u0, kEps) && KvT::IsEqual(u1, seg->Span(), kEps)) return BulgeOf(i);
    C3Point m;
    if (seg->EvalPoint((u0 + u1) / 2.0, m) != kGeoOk) return 0.0;
    return ThreePointBulge(p, QyGePoint2d(m.x, m.y), q);
  };
  vertices.append(from.point);
  if (from.segment >= to.segment) {
    // Within one segment (or a piece of no length at a vertex).
    bulges.append(from.segment == to.segment
                      ? pieceBulge(from.segment, from.local, to.local, from.point, to.point)
                      : 0.0);
  } else {
    std::unique_ptr<MyGePolyline2dCurveSeg> first(GetSegment(from.segment));
    const double firstSpan = first != nullptr ? first->Span() : 0.0;
    bulges.append(
        pieceBulge(from.segment, from.local, firstSpan, from.point, m_vertices[from.segment + 1]));
    // From 0.5 to 2.5 over three lines, the vertices are the start point, vertices 1 and 2 and the
    // end point; segment 1 is copied whole and the outer two are cut.
    for (int i = from.segment + 1; i <= to.segment; ++i) {
      vertices.append(m_vertices[i]);
      if (i < to.segment)
        bulges.append(BulgeOf(i));
      else
        bulges.append(pieceBulge(i, 0.0, to.local, m_vertices[i], to.point));
    }
  }
  vertices.append(to.point);
  // The last vertex starts no segment; its 0 makes the bulges as many as the vertices.
  bulges.append(0.0);
  QyGeKnotVector bulgeVector;
  for (double v : bulges) bulgeVector.append(v);
  *out = new (std::nothrow) QyGePolyline2d(bulgeVector, vertices);
  return *out != nullptr;
}

bool MyGePolyline2d::GetSplitCurves(const QyArray<double>& params,
                                    std::vector<QyGePolyline2d*>& pieces) const {
  std::vector<double> cuts;
  for (double t : params) {
    C3Point p;
    // All parameters are tried before the first piece is built, so a bad one fails with nothing to
    // undo.
    if (EvalPoint(t, p) != kGeoOk) return false;
    cuts.push_back(t);
  }
  // ExtractPiece needs ascending bounds. With an end parameter of 3, the cuts 2, 0.5, 2 become
  // 0.5, 2 and give the pieces 0 to 0.5, 0.5 to 2 and 2 to 3. Only exactly equal cuts are merged.
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const size_t before = pieces.size();
  if (cuts.empty()) {
    QyGeKnotVector bulgeVector;
    for (double v : m_bulges) bulgeVector.append(v);
    QyGePolyline2d* copy = new (std::nothrow) QyGePolyline2d(bulgeVector, m_vertices);
    if (copy == nullptr) return false;
    pieces.push_back(copy);
    return true;
  }
  std::vector<double> bounds;
  bounds.push_back(StartParam());
  bounds.insert(bounds.end(), cuts.begin(), cuts.end());
  bounds.push_back(EndParam());
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    QyGePolyline2d* piece = nullptr;
    if (!ExtractPiece(bounds[k], bounds[k + 1], &piece)) {
      // Pieces that were in the vector before this call belong to the caller and stay; those from
      // index before on are deleted.
      for (size_t j = before; j < pieces.size(); ++j) delete pieces[j];
      pieces.resize(before);
      return false;
    }
    pieces.push_back(piece);
  }
  return true;
}
