/*
 * Evaluates, edits, measures, projects and samples a straight segment held as two points, with
 * point(t) = P + t (Q - P) as the base of nearly all of it. Methods that read OriginRef,
 * DirectionVector and ClampParam instead of the two members also work for a curve whose second
 * member is a direction. Setters that move a point must call DiscardCachedExtents, or the curve
 * keeps the box of its old position. Results come back as a GeoStatus, and new curves are
 * allocated without exceptions, so a null result means that memory ran out or, in the projection,
 * that a point could not be projected.
 */
#include "geometry/curves/Line.h"

#include <cmath>
#include <cstring>
#include <new>

#include "geometry/curves/Affine.h"
#include "geometry/curves/Cache.h"
#include "geometry/curves/GeoTol.h"
#include "geometry/curves/LinearFunction.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"

CLine::CLine() = default;

CLine::CLine(const C3Point& start, const C3Point& end) : m_first(start), m_second(end) {}

CLine::CLine(const CLine& other)
    : CCurve(other), m_first(other.m_first), m_second(other.m_second) {}

// Both ends are requested before the status is formed, and a failure of the start wins over one of
// the end. The object exists even then, so a caller that passes a null status cannot tell that an
// end is missing.
CLine::CLine(const CUnboundedLine& line, GeoStatus* status) {
  GeoStatus st = line.StartPoint(m_first);
  const GeoStatus stEnd = line.EndPoint(m_second);
  if (st == kGeoOk) st = stEnd;
  if (status != nullptr) *status = st;
}

CLine::~CLine() = default;

CCurve* CLine::Clone() const { return new (std::nothrow) CLine(*this); }

// derivs must hold n + 1 points: the point itself, then Q - P, which is the same at every t, then
// C3Point() for each order from 2 on.
GeoStatus CLine::EvalDerivs(double t, int32_t n, C3Point* derivs) const {
  GeoStatus st = EvalPoint(t, derivs[0]);
  if (st != kGeoOk) return st;
  for (int32_t k = 1; k <= n; ++k) derivs[k] = k == 1 ? DirectionVector() : C3Point();
  return kGeoOk;
}

GeoStatus CLine::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  const GeoStatus st = EvalPoint(t, point);
  if (st == kGeoOk) derivative = DirectionVector();
  return st;
}

// t is not checked against [0, 1]; values outside extrapolate. On (0,0,0)-(2,0,0), t = 1.5 gives
// (3,0,0), which is how SetStartParam and SetEndParam can lengthen a segment as well as shorten
// it.
GeoStatus CLine::EvalPoint(double t, C3Point& point) const {
  point = m_first + t * (m_second - m_first);
  return kGeoOk;
}

bool CLine::IsDegenerate() const { return CVector::Norm(m_second - m_first) < kGeoZeroLength; }

// -1 selects the start; any other value selects the end.
GeoStatus CLine::SetEndPoint(int32_t which, const C3Point& point) {
  if (which == -1)
    m_first = point;
  else
    m_second = point;
  DiscardCachedExtents();
  return kGeoOk;
}

// Two points bound a segment exactly, so the tightness argument has no effect. With skipStart set,
// the start is left out, which suits a chain whose previous piece has already added that joint.
GeoStatus CLine::GetExtents(int32_t, int32_t skipStart, CExtents* extents,
                            const CTransform* transform) const {
  if (!skipStart) {
    const GeoStatus st = extents->AddTransformedPoint(m_first, transform);
    if (st != kGeoOk) return st;
  }
  return extents->AddTransformedPoint(m_second, transform);
}

GeoStatus CLine::GetLength(double* length) const {
  *length = CVector::Norm(m_second - m_first);
  return kGeoOk;
}

// Adds det(P, Q - P, n), twice the signed area of the triangle origin, P, Q seen along n. For P =
// (1,0,0), Q = (0,1,0), n = (0,0,1) the term is 1 and the triangle's area 0.5. Summed round a
// closed planar loop the terms give twice the enclosed area; the caller must set the sum to a
// start value first.
GeoStatus CLine::AddAreaTerm(double* sum, const C3Point* normal) const {
  C3Point n;
  CVector::DefaultNormal(n, normal);
  *sum += CVector::TripleProduct(m_first, m_second - m_first, n);
  return kGeoOk;
}

// Projects the point on the line: for (0,0,0)-(4,0,0) and the point (1,3,0), s = 4 / 16 = 0.25,
// the foot is (1,0,0) and the distance 3. The outputs are written on success only.
GeoStatus CLine::ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                              double, double excludedT) const {
  const C3Point d = DirectionVector();
  const C3Point& o = OriginRef();
  const double dd = CVector::Dot(d, d);
  double s = 0.0;
  C3Point foot = o;
  // A direction too short to divide by leaves s = 0 and the origin as the foot, so a degenerate
  // line acts as a point.
  if (std::fabs(dd) > kGeoZeroLength) {
    s = CVector::Dot(d, point - o) / dd;
    if (!ClampParam(&s))
      return kGeoNotFound;  // the foot lies outside; the ends are ClosestPointOrEnd's
    foot = o + s * d;
  }
  // Lets a caller rule out a parameter it already knows, such as a joint; passing kGeoInfinity
  // rules out nothing.
  if (std::fabs(s - excludedT) <= kGeoParamEqual) return kGeoNotFound;
  closest = foot;
  *t = s;
  *distance = CVector::Norm(point - foot);
  return kGeoOk;
}

// Works on a clone, because the line is moved into the view frame and flattened there. Clone,
// TransformBy and FlattenToXY are virtual, so the clone keeps the kind of this line. It must be
// deleted on each way out.
bool CLine::HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                          double* t) const {
  if (direction.Count() < 3) return false;
  CCurve* copy = Clone();
  if (copy == nullptr) return false;
  CLine* clone = static_cast<CLine*>(copy);
  C3Point x = point;
  const C3Point v(direction[0], direction[1], direction[2]);
  // A view direction along z needs no frame, since the hit is measured in x and y anyway.
  if (std::fabs(v.x) > 5e-6 || std::fabs(v.y) > 5e-6) {
    const CAffine frame(v);
    CAffine toView;
    if (CAffine::Invert(toView, frame) != kGeoOk) {
      delete clone;
      return false;
    }
    toView.MapPoint(point, x);
    clone->TransformBy(&toView);
    // Seen along the view direction the line lies in the view plane. A ray or an open line has
    // no end point to put there, so its direction is flattened with it.
    clone->FlattenToXY();
  }
  C3Point foot;
  double s = 0.0, dist = 0.0;
  bool hit = false;
  if (clone->ClosestPoint(x, foot, &s, &dist, kGeoZeroLength, kGeoInfinity) == kGeoOk) {
    const double dx = foot.x - x.x, dy = foot.y - x.y;
    hit = dx * dx + dy * dy <= aperture * aperture;
    // An affine map and the flattening both keep the parameter of each point, so the s found on
    // the clone is valid for this line too.
    if (hit && t != nullptr) *t = s;
  }
  delete clone;
  return hit;
}

GeoStatus CLine::Emit(CCache* sink, const CTransform* transform, const C3Point& p, double t) {
  C3Point q = p;
  if (transform != nullptr) {
    const GeoStatus st = transform->MapPoint(p, q);
    if (st != kGeoOk) return st;
  }
  return sink->AddPoint(q, t);
}

// Origin and direction are both mapped before the sink is called, so a failed mapping adds nothing
// to it.
GeoStatus CLine::EmitRay(CCache* sink, const CTransform* transform, const C3Point& origin,
                         const C3Point& direction) {
  C3Point o = origin, d = direction;
  if (transform != nullptr) {
    GeoStatus st = transform->MapPoint(origin, o);
    if (st == kGeoOk) st = transform->MapVector(direction, d);
    if (st != kGeoOk) return st;
  }
  return sink->AddFarPoint(o, d);
}

// One chord is exact, so no tolerance is needed. Sampling [0, 0.5] and then [0.5, 1] into one sink
// that skips the joint yields the parameters 0, 0.5, 1 with 0.5 once.
GeoStatus CLine::TessellateSegment(double a, double b, const CTransform* transform,
                                   CCache* sink) const {
  C3Point p;
  GeoStatus st;
  if (!sink->SkipsFirstPoint()) {
    st = EvalPoint(a, p);
    if (st == kGeoOk) st = Emit(sink, transform, p, a);
    if (st != kGeoOk) return st;
  }
  st = EvalPoint(b, p);
  if (st != kGeoOk) return st;
  return Emit(sink, transform, p, b);
}

// Sends the stored points rather than evaluated ones, so the end is exactly Q, free of the
// rounding in P + 1 (Q - P).
GeoStatus CLine::TessellateAll(double, const CTransform* transform, CCache* sink) const {
  if (!sink->SkipsFirstPoint()) {
    const GeoStatus st = Emit(sink, transform, m_first, 0.0);
    if (st != kGeoOk) return st;
  }
  return Emit(sink, transform, m_second, 1.0);
}

GeoStatus CLine::Tessellate(double t0, double t1, double, const CTransform* transform,
                            CCache* sink) const {
  return TessellateSegment(t0, t1, transform, sink);
}

GeoStatus CLine::SampleParams(CRealArray* out, const double*, const double*) const {
  return out->Append(0.0);
}

// StartParam and EndParam are the constants 0 and 1, so there is no interval to change.
GeoStatus CLine::SetDomain(double, double) { return kGeoNotAvailable; }

// Moves the start to point(t) and keeps the domain [0, 1], so parameters taken earlier change
// their meaning: after t = 0.25 the old 0.25 is 0 and the old 1 is still 1.
GeoStatus CLine::SetStartParam(double t) {
  C3Point p;
  const GeoStatus st = EvalPoint(t, p);
  if (st != kGeoOk) return st;
  m_first = p;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CLine::SetEndParam(double t) {
  C3Point p;
  const GeoStatus st = EvalPoint(t, p);
  if (st != kGeoOk) return st;
  m_second = p;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CLine::TrimInPlace(double t0, double t1, CCurve** out) {
  if (t0 > t1) {
    *out = nullptr;
    return kGeoOutOfDomain;
  }
  // Both points are evaluated before either is stored, because EvalPoint reads both members. The
  // result is this same object, not a new one, so it must not be deleted twice. Equal parameters
  // are accepted and leave a segment of zero length.
  C3Point a, b;
  EvalPoint(t0, a);
  EvalPoint(t1, b);
  m_first = a;
  m_second = b;
  DiscardCachedExtents();
  *out = this;
  return kGeoOk;
}

GeoStatus CLine::ArcLengthCurve(double t0, double t1, CMappedCurve** out) const {
  const double len = CVector::Norm(DirectionVector());
  *out = nullptr;
  // For length 10 over [0.2, 0.7] the map takes [0, 5] to [0.2, 0.7], so arc length 2.5 reads t =
  // 0.45.
  CLinearFunction* map = new (std::nothrow) CLinearFunction(0.0, len * (t1 - t0), t0, t1);
  if (map == nullptr) return kGeoNoMemory;
  *out = new (std::nothrow) CMappedCurve(this, map);
  // Without a mapped curve nothing has taken over the map, so it is freed here.
  if (*out == nullptr) {
    delete map;
    return kGeoNoMemory;
  }
  return kGeoOk;
}

// A map that is not affine is refused, since it need not keep points evenly spaced along the
// segment. Both images are computed before either is stored, so a failure leaves the segment as it
// was.
GeoStatus CLine::TransformBy(const CTransform* transform) {
  if (transform == nullptr || !transform->IsAffine()) return kGeoNotAvailable;
  C3Point p, q;
  GeoStatus st = transform->MapPoint(m_first, p);
  if (st == kGeoOk) st = transform->MapPoint(m_second, q);
  if (st != kGeoOk) return st;
  m_first = p;
  m_second = q;
  DiscardCachedExtents();
  return kGeoOk;
}

// The swap leaves the same set of points, so the cached extents stay valid. The point at t is
// afterwards found at 1 - t.
GeoStatus CLine::Reverse() {
  const C3Point p = m_first;
  m_first = m_second;
  m_second = p;
  return kGeoOk;
}

GeoStatus CLine::SelfIntersections(CRealArray*, double) const { return kGeoOk; }

GeoStatus CLine::ProjectedSelfIntersections(CRealArray*, double, const C3Point&,
                                            const C3Point*) const {
  return kGeoNotAvailable;
}

// Writes 4 bytes of tag and 48 bytes of coordinates, the 52 that WrittenSize reports; both must
// change together. The caller provides the room, and memcpy lets the cursor be unaligned.
GeoStatus CLine::WriteTo(uint8_t*& cursor) const {
  const int32_t tag = 0;
  std::memcpy(cursor, &tag, sizeof tag);
  cursor += sizeof tag;
  const double v[6] = {m_first.x, m_first.y, m_first.z, m_second.x, m_second.y, m_second.z};
  std::memcpy(cursor, v, sizeof v);
  cursor += sizeof v;
  return kGeoOk;
}

GeoStatus CLine::TranslateBy(const C3Point& v) {
  m_first += v;
  m_second += v;
  DiscardCachedExtents();
  return kGeoOk;
}

// A segment is its own exact approximation at any tolerance, so a copy will do; the caller owns
// it.
GeoStatus CLine::Approximate(double, CCurve** out) const {
  *out = Clone();
  return *out != nullptr ? kGeoOk : kGeoNoMemory;
}

GeoStatus CLine::Offset(double distance, CCurve** out, const C3Point* normal) const {
  *out = nullptr;
  const C3Point d = DirectionVector();
  const double len = CVector::Norm(d);
  CCurve* clone = Clone();
  if (clone == nullptr) return kGeoNoMemory;
  if (len <= kGeoParamEqual) {
    delete clone;
    return kGeoDegenerate;
  }
  C3Point n;
  // The shift is n x d scaled by distance / len, so its length is the distance when n is a unit
  // vector perpendicular to the line. For (0,0,0)-(2,0,0), n = (0,0,1) and distance 3 it is
  // (0,3,0).
  CVector::DefaultNormal(n, normal);
  // A positive distance moves the line to its left, seen from where the normal points.
  const C3Point v = CVector::Cross(n, d * (distance / len));
  clone->TranslateBy(v);
  *out = clone;
  return kGeoOk;
}

GeoStatus CLine::DispatchIntersect(CCurveIntersector* intersector) const {
  return intersector->WithCurve(this);
}

GeoStatus CLine::DispatchIntersectAsLine(CCurveIntersector* intersector) const {
  return intersector->WithSegment(this);
}

// A segment of nearly constant y is degenerate for any flag. With flag 0, one of nearly constant x
// is degenerate too if it lies at 0 or at the given x: (3,0)-(3,5) answers true for x = 3 and
// false for x = 4.
bool CLine::IsScanDegenerate(int32_t flag, double x) const {
  if (std::fabs(m_first.y - m_second.y) <= kGeoZeroLength) return true;
  if (flag == 0 && std::fabs(m_first.x - m_second.x) <= kGeoZeroLength)
    return std::fabs(m_first.x) <= kGeoZeroLength || std::fabs(m_first.x - x) <= kGeoZeroLength;
  return false;
}

// A straight curve has no curvature that an offset could exceed, so every distance is accepted.
GeoStatus CLine::CheckOffsetDistance(double, int32_t, const C3Point*) const { return kGeoOk; }

GeoStatus CLine::StartPoint(C3Point& point) const {
  point = m_first;
  return kGeoOk;
}

GeoStatus CLine::EndPoint(C3Point& point) const {
  point = m_second;
  return kGeoOk;
}

GeoStatus CLine::PerpendicularFoot(const C3Point& point, const C3Point*, C3Point& foot,
                                   double* t) const {
  *t = 0.0;
  const C3Point& o = OriginRef();
  const C3Point u = UnitDirection();
  const C3Point d = DirectionVector();
  const double dd = CVector::Dot(d, d);
  // A point already on the line, or a direction too short to divide by, goes to ClosestPoint.
  if (CVector::IsNearLine(o, point, o + u, kGeoParamEqual) || dd <= kGeoZeroLength) {
    double dist = 0.0;
    return ClosestPoint(point, foot, t, &dist, kGeoZeroLength, kGeoInfinity);
  }
  double s = CVector::Dot(point - o, d) / dd;
  // Foot and parameter are stored before the range test, so kGeoNotFound still hands back the foot
  // on the extended line. For (0,0,0)-(4,0,0) and the point (6,1,0) that is t = 1.5 and foot
  // (6,0,0).
  foot = o + s * d;
  *t = s;
  if (!ClampParam(&s)) return kGeoNotFound;
  *t = s;
  return kGeoOk;
}

// Solves o + t d = s0 + s e in the plane. kGeoOk means a decided answer, a hit or a miss, while
// kGeoNotFound means this ray cannot decide. For (0,0)-(4,0) and a ray from (1,-1) along (0,1),
// cross = 4, s = 1 and t = 0.25, so the count goes up by one. The count is added to, not reset.
GeoStatus CLine::CountIntercepts(const CCurve* other, int32_t* count) const {
  const int32_t kind = other->Kind();
  if (kind != kCurveSegment && kind != kCurveRay && kind != kCurveUnboundedLine)
    return kGeoNotAvailable;
  const CLine* ray = static_cast<const CLine*>(other);
  const C3Point d = DirectionVector();
  const C3Point& o = OriginRef();
  const C3Point e = ray->DirectionVector();
  const C3Point& s0 = ray->OriginRef();
  const double cross = CVector::CrossInPlane(d, e);
  if (std::fabs(cross) <= kGeoZeroLength)
    return kGeoNotFound;  // parallel: the caller tries another ray
  double s = CVector::CrossInPlane(s0 - o, d) / cross;
  double t = CVector::CrossInPlane(s0 - o, e) / cross;
  if (!ray->ClampParam(&s) || !ClampParam(&t)) return kGeoOk;
  if (std::fabs(t - StartParam()) <= kGeoZeroLength || std::fabs(t - EndParam()) <= kGeoZeroLength)
    return kGeoNotFound;  // through an end point: ambiguous
  ++*count;
  return kGeoOk;
}

// Writes just the start vertex, with bulge 0 for a straight side; the end is left for the next
// piece to supply as its own start. A segment too short to matter yields no vertex.
GeoStatus CLine::ToBulges(C3Point* points, double* bulges, int32_t* count) const {
  double len = 0.0;
  GetLength(&len);
  if (len <= kGeoParamEqual) {
    *count = 0;
    return kGeoOk;
  }
  points[0] = m_first;
  bulges[0] = 0.0;
  *count = 1;
  return kGeoOk;
}

GeoStatus CLine::SplitAtNextKink(int32_t* count, CCurve** piece) {
  ++*count;
  // The line must be built before the delete, as it reads both members. This object is gone after
  // the call even when the allocation fails, so the caller may use nothing but *piece.
  CUnboundedLine* line = new (std::nothrow) CUnboundedLine(m_first, m_second - m_first, 0.0, 1.0);
  *piece = line;
  delete this;
  return line != nullptr ? kGeoNotFound : kGeoNoMemory;
}

bool CLine::MergeCollinear(const CCurve* other) {
  const int32_t kind = other->Kind();
  if (kind != kCurveSegment && kind != kCurveRay && kind != kCurveUnboundedLine) return false;
  C3Point p, q, a, b;
  if (StartPoint(p) != kGeoOk || EndPoint(q) != kGeoOk || other->StartPoint(a) != kGeoOk ||
      other->EndPoint(b) != kGeoOk)
    return false;
  // The far end must lie on this line and the directions must not oppose, or the merge would fold
  // back. That the other line starts at this end is not tested and is up to the caller. Merging
  // (0,0,0)-(1,0,0) with (1,0,0)-(3,0,0) gives (0,0,0)-(3,0,0), where the old end now has t = 1/3.
  if (!CVector::IsNearLine(p, q, b, kGeoParamEqual) || CVector::Dot(q - p, b - a) < 0.0)
    return false;
  SetThroughPoint(b);
  return true;
}

CCurve* CLine::ProjectToPlane(const CPlane* plane, const C3Point* direction, int32_t flag) const {
  const C3Point& p = m_first;
  const C3Point& q = m_second;
  C3Point a, b;
  // The coordinate shortcuts hold for a projection along the plane's normal, so a given direction
  // forces the general case.
  const int kind = direction == nullptr ? plane->StandardKind() : 3;
  switch (kind) {
    case 0:
      a = C3Point(p.x, p.y, 0.0);
      b = C3Point(q.x, q.y, 0.0);
      break;
    case 1:
      a = flag ? C3Point(p.y, p.z, 0.0) : C3Point(0.0, p.y, p.z);
      b = flag ? C3Point(q.y, q.z, 0.0) : C3Point(0.0, q.y, q.z);
      break;
    case 2:
      // A set flag asks for coordinates within the plane, with z = 0; otherwise the point stays in
      // space. The point (1,2,3) becomes (3,1,0) or (1,0,3). The order z, x continues the cycle x,
      // y and y, z of the other two cases.
      a = flag ? C3Point(p.z, p.x, 0.0) : C3Point(p.x, 0.0, p.z);
      b = flag ? C3Point(q.z, q.x, 0.0) : C3Point(q.x, 0.0, q.z);
      break;
    default: {
      const C3Point v = direction != nullptr ? *direction : -plane->Normal();
      if (plane->ProjectAlong(p, v, &a, flag != 0) != kGeoOk ||
          plane->ProjectAlong(q, v, &b, flag != 0) != kGeoOk)
        return nullptr;
    }
  }
  CLine* line = new (std::nothrow) CLine(a, b);
  if (line != nullptr) line->SetAttributeA(static_cast<uint8_t>(flag));
  return line;
}

GeoStatus CLine::LengthBetween(double t0, double t1, double* length) const {
  C3Point a, b;
  if (EvalPoint(t0, a) != kGeoOk || EvalPoint(t1, b) != kGeoOk) return kGeoNotAvailable;
  *length = CVector::Distance(a, b);
  return kGeoOk;
}

GeoStatus CLine::PointAtLength(double s, double* t, C3Point& point) const {
  double len = 0.0;
  GeoStatus st = GetLength(&len);
  if (st != kGeoOk) return st;
  // Both ends are refused, and so is every s on a segment of zero length, which keeps the division
  // below from meeting a zero.
  if (s <= 0.0 || s >= len) return kGeoNotAvailable;
  C3Point a, b;
  st = StartPoint(a);
  if (st == kGeoOk) st = EndPoint(b);
  if (st != kGeoOk) return st;
  *t = s / len;
  point = a + *t * (b - a);
  return kGeoOk;
}

GeoStatus CLine::DivideByLength(int32_t n, CPointArray* points, CRealArray* params) const {
  // The parameter of a segment is proportional to its length.
  return DivideByParam(n, points, params);
}

GeoStatus CLine::LengthAtParam(double t, double* length) const {
  const CGeoTol* tol = CGeoTol::Global();
  // Snapping comes before the range test so that a t a rounding error beyond 0 or 1 counts as the
  // end instead of being rejected.
  if (tol->IsEqual(t, 0.0))
    t = 0.0;
  else if (tol->IsEqual(t, 1.0))
    t = 1.0;
  if (t < 0.0 || t > 1.0) return kGeoNotAvailable;
  double len = 0.0;
  const GeoStatus st = GetLength(&len);
  if (st != kGeoOk) return st;
  *length = t * len;
  return kGeoOk;
}

// Unlike PointAtLength this has no range test: s = 12 on a length of 8 gives t = 1.5. A segment of
// no length answers 0.
GeoStatus CLine::ParamAtLength(double s, double* t) const {
  double len = 0.0;
  const GeoStatus st = GetLength(&len);
  if (st != kGeoOk) return st;
  *t = len <= kGeoZeroLength ? 0.0 : s / len;
  return kGeoOk;
}

GeoStatus CLine::SetOrigin(const C3Point& point) {
  m_first = point;
  DiscardCachedExtents();
  return kGeoOk;
}

C3Point CLine::UnitDirection() const {
  C3Point d = m_second - m_first;
  if (CVector::Normalize(d) != kGeoOk) return C3Point(1.0, 0.0, 0.0);
  return d;
}

GeoStatus CLine::GetEndPoints(C3Point& start, C3Point& end) const {
  start = m_first;
  end = m_second;
  return kGeoOk;
}

C3Point CLine::DirectionVector() const { return m_second - m_first; }

GeoStatus CLine::SetStartPoint(const C3Point& point) { return SetOrigin(point); }

GeoStatus CLine::SetThroughPoint(const C3Point& point) {
  m_second = point;
  DiscardCachedExtents();
  return kGeoOk;
}

// On a degenerate direction the point is already set, but the tangent is left untouched.
GeoStatus CLine::EvalUnitTangent(double t, C3Point& point, C3Point& tangent) const {
  GeoStatus st = EvalPoint(t, point);
  if (st != kGeoOk) return st;
  C3Point d = DirectionVector();
  if (CVector::Norm(d) < kGeoZeroLength) return kGeoDegenerate;
  st = CVector::Normalize(d);
  if (st != kGeoOk) return st;
  tangent = d;
  return kGeoOk;
}

int32_t CLine::FlattenToXY() {
  m_first.z = 0.0;
  m_second.z = 0.0;
  DiscardCachedExtents();
  return 1;
}

// Compares coordinate by coordinate with kGeoParamEqual, whereas IsDegenerate measures the
// distance against kGeoZeroLength, so the two can disagree.
bool CLine::IsDegenerateWithin() const {
  return std::fabs(m_first.x - m_second.x) <= kGeoParamEqual &&
         std::fabs(m_first.y - m_second.y) <= kGeoParamEqual &&
         std::fabs(m_first.z - m_second.z) <= kGeoParamEqual;
}

// Treats the second member as a direction and projects it as a vector, so it must not be used on a
// segment, where that member is a point.
bool CLine::ProjectOriginAndDirection(const CPlane* plane, const C3Point* direction, int32_t flag,
                                      C3Point* origin, C3Point* along) const {
  const C3Point v = direction != nullptr ? *direction : plane->Normal();
  return plane->ProjectAlong(m_first, v, origin, flag != 0) == kGeoOk &&
         plane->ProjectVectorAlong(m_second, v, along, flag != 0) == kGeoOk;
}
