// The joints of offset paths: whether two consecutive curves meet, trimming them to their
// intersection, and the round join between them, as the path offset needs them.
#include <cmath>
#include <memory>
#include <new>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"

namespace {

bool IsLine(const CCurve* c) { return c->Kind() == kCurveSegment; }

bool IsCircularArc(const CCurve* c, double* r = nullptr) {
  return c->Kind() == kCurveEllipArc && static_cast<const CEllipArc*>(c)->IsCircular(r);
}

C3Point StartOf(const CCurve* c) {
  C3Point p;
  c->StartPoint(p);
  return p;
}

C3Point EndOf(const CCurve* c) {
  C3Point p;
  c->EndPoint(p);
  return p;
}

// The curve extended: a line to an unbounded line with the same parameters, an arc to its full
// ellipse over 0 .. 2 pi.
std::unique_ptr<CCurve> Extension(const CCurve* c) {
  if (IsLine(c)) {
    const auto* line = static_cast<const CLine*>(c);
    return std::unique_ptr<CCurve>(new (std::nothrow) CUnboundedLine(
        line->OriginRef(), line->DirectionVector(), -kGeoInfinity, kGeoInfinity));
  }
  if (c->Kind() == kCurveEllipArc) {
    const auto* arc = static_cast<const CEllipArc*>(c);
    return std::unique_ptr<CCurve>(new (std::nothrow) CEllipArc(arc->Centre(), arc->FirstAxis(),
                                                                arc->SecondAxis(), 0.0, kGeoTwoPi));
  }
  return nullptr;
}

// An arc parameter moved by whole turns as near to the reference as it gets (lines keep theirs).
double NearestTurn(const CCurve* c, double t, double reference) {
  if (c->Kind() != kCurveEllipArc) return t;
  const double k = std::nearbyint((reference - t) / kGeoTwoPi);
  if (!std::isfinite(k) || std::fabs(k) > 1e9) return t;
  return t + k * kGeoTwoPi;
}

// A's end moves to t, b's start to u: the swallowed flags when the intersection lies before a's
// start or after b's end.
GeoStatus Trim(CCurve* a, CCurve* b, double t, double u, bool* aSwallowed, bool* bSwallowed) {
  const double a0 = a->StartParam(), b1 = b->EndParam();
  if (t <= a0 || u >= b1) {
    *aSwallowed = t <= a0;
    *bSwallowed = u >= b1;
    return kGeoOk;
  }
  GeoStatus st = a->SetEndParam(t);
  if (st == kGeoOk) st = b->SetStartParam(u);
  return st;
}

}  // namespace

bool CCurve::CurvesMeet(CCurve* a, CCurve* b) {
  if (IsLine(a) && IsLine(b)) {
    auto* la = static_cast<CLine*>(a);
    auto* lb = static_cast<CLine*>(b);
    C3Point da = la->DirectionVector(), db = lb->DirectionVector();
    if (CVector::Norm(da) < kGeoParamEqual || CVector::Norm(db) < kGeoParamEqual) return true;
    CVector::Normalize(da);
    CVector::Normalize(db);
    if (std::fabs(CVector::Dot(da, db) - 1.0) > kGeoParamEqual) return false;
    const C3Point ea = EndOf(a), sb = StartOf(b);
    if (CVector::Distance(ea, sb) > kGeoParamEqual) {
      const C3Point mid = (ea + sb) * 0.5;
      la->SetEndPoint(1, mid);
      lb->SetEndPoint(-1, mid);
    }
    return true;
  }
  double ra = 0.0, rb = 0.0;
  if (IsCircularArc(a, &ra) && IsCircularArc(b, &rb)) {
    const auto* arcA = static_cast<const CEllipArc*>(a);
    const auto* arcB = static_cast<const CEllipArc*>(b);
    return CVector::PointsEqual(arcA->Centre(), arcB->Centre()) &&
           std::fabs(ra - rb) <= kGeoZeroLength;
  }
  return false;
}

GeoStatus CCurve::TrimToIntersection(CCurve* a, CCurve* b, bool* aSwallowed, bool* bSwallowed) {
  *aSwallowed = false;
  *bSwallowed = false;
  const std::unique_ptr<CCurve> ea = Extension(a), eb = Extension(b);
  if (!ea || !eb) return kGeoNotAvailable;
  CExtents xa, xb;
  if (ea->GetExtents(0, 0, &xa, nullptr) != kGeoOk ||
      eb->GetExtents(0, 0, &xb, nullptr) != kGeoOk || !xa.Overlaps(xb, true))
    return kGeoNotAvailable;
  CRealArray ta, tb;
  const GeoStatus st = IntersectCurves(ea.get(), eb.get(), &ta, &tb, 1e-9);
  if (st != kGeoOk) return st;
  if (ta.Count() != tb.Count()) return kGeoNotAvailable;
  const double a0 = a->StartParam(), a1 = a->EndParam(), b0 = b->StartParam(), b1 = b->EndParam();
  if (ta.Count() == 1) {
    double u = tb[0];
    if (b->Kind() == kCurveEllipArc && std::fabs(u / kGeoTwoPi - 1.0) <= 5e-6) u = 0.0;
    // Arc parameters are read at the turn nearest to the joint.
    const double t = NearestTurn(a, ta[0], a1);
    u = NearestTurn(b, u, b0);
    return Trim(a, b, t, u, aSwallowed, bSwallowed);
  }
  if (ta.Count() == 2) {
    double t[2], u[2];
    bool inside[2];
    for (int k = 0; k < 2; ++k) {
      t[k] = NearestTurn(a, ta[k], a1);
      u[k] = NearestTurn(b, tb[k], b0);
      inside[k] = t[k] > a0 - kGeoParamEqual && t[k] < a1 + kGeoParamEqual &&
                  u[k] > b0 - kGeoParamEqual && u[k] < b1 + kGeoParamEqual;
    }
    int pick;
    if (inside[0] != inside[1])
      pick = inside[0] ? 0 : 1;
    else
      pick = std::fabs(t[0] - a1) < std::fabs(t[1] - a1) ? 0 : 1;
    return Trim(a, b, t[pick], u[pick], aSwallowed, bSwallowed);
  }
  return kGeoNotAvailable;
}

CCurve* CCurve::MakeRoundJoin(const CCurve* a, const CCurve* b, double r) {
  C3Point pa, pb, T1, T2;
  if (a->EvalTangent(a->EndParam(), pa, T1) != kGeoOk ||
      b->EvalTangent(b->StartParam(), pb, T2) != kGeoOk)
    return nullptr;
  if (CVector::Normalize(T1) != kGeoOk || CVector::Normalize(T2) != kGeoOk) return nullptr;
  if (!(CVector::Dot(T1, T2) < 0.0)) return nullptr;
  GeoStatus st = kGeoOk;
  std::unique_ptr<CEllipArc> arc(new (std::nothrow) CEllipArc(pa, T1, pb, r, &st));
  if (!arc || st != kGeoOk) return nullptr;
  C3Point s, e;
  if (arc->StartPoint(s) != kGeoOk || arc->EndPoint(e) != kGeoOk) return nullptr;
  // A half turn is the largest join (a U-turn of two parallel offsets).
  if (arc->EndParam() - arc->StartParam() > kGeoPi + kGeoZeroLength) return nullptr;
  if (CVector::Distance(s, pa) > kGeoParamEqual || CVector::Distance(e, pb) > kGeoParamEqual)
    return nullptr;
  return arc.release();
}
