/*
 * Gives curves their general behaviour: numeric methods for length, area, nearest end, polylines
 * and knot steps, built on evaluation and the parameter range, and refusals for operations with no
 * general answer. The evaluators here fail with kGeoNotAvailable, so a derived class has to supply
 * the ones its algorithms use; most methods pass such a status straight up. The state kept here is
 * a cached extents box, filled on demand, which has to be discarded when the shape changes.
 */
#include "geometry/curves/Curve.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "geometry/curves/Cache.h"
#include "platform/win/Random.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/Transform.h"
#include "geometry/curves/Vector.h"

// These defaults refuse each kind of partner, so an intersector needs to override just the pairs
// it can handle. A curve picks the method through DispatchIntersect.
GeoStatus CCurveIntersector::WithCurve(const CCurve*) { return kGeoNotAvailable; }
GeoStatus CCurveIntersector::WithSegment(const CCurve*) { return kGeoNotAvailable; }
GeoStatus CCurveIntersector::WithUnboundedLine(const CCurve*) { return kGeoNotAvailable; }
GeoStatus CCurveIntersector::WithArc(const CCurve*) { return kGeoNotAvailable; }
GeoStatus CCurveIntersector::WithEllipse(const CCurve*) { return kGeoNotAvailable; }
GeoStatus CCurveIntersector::WithNURBS(const CCurve*) { return kGeoNotAvailable; }

CCurve::~CCurve() { delete m_extents; }

// The box is computed without a transform on the first call and then reused. A failed computation
// is not stored, so the next call tries again.
GeoStatus CCurve::GetCachedExtents(CExtents* out) const {
  if (m_extents == nullptr) {
    CExtents* box = new (std::nothrow) CExtents;
    if (box == nullptr) return kGeoNoMemory;
    const GeoStatus st = GetExtents(1, 0, box, nullptr);
    if (st != kGeoOk) {
      delete box;
      return st;
    }
    m_extents = box;
  }
  *out = *m_extents;
  return kGeoOk;
}

// Needed after a change of geometry; otherwise GetCachedExtents keeps returning the old box.
void CCurve::DiscardCachedExtents() const {
  delete m_extents;
  m_extents = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

GeoStatus CCurve::EvalCurvature(double t, C3Point& point, C3Point& tangent, double* curvature,
                                double* speed, const C3Point* normal) const {
  *curvature = kGeoInfinity;
  // Holds the point, the first derivative and the second derivative. The curvature was set to
  // infinity beforehand and keeps that value if the evaluation fails or the speed is zero.
  C3Point d[3];
  const GeoStatus st = EvalDerivs(t, 2, d);
  if (st != kGeoOk) return st;
  point = d[0];
  const double s = CVector::Norm(d[1]);
  if (speed) *speed = s;
  if (s > kGeoZeroLength) {
    tangent = C3Point(d[1].x / s, d[1].y / s, d[1].z / s);
    // The tangent is already divided by the speed s, so s squared completes the usual s cubed. On
    // a circle of radius 2 run by angle, s = 2 and the second derivative has length 2, giving 2 /
    // 4 = 0.5. The normal fixes the sign.
    C3Point n;
    CVector::DefaultNormal(n, normal);
    *curvature = CVector::TripleProduct(tangent, d[2], n) / (s * s);
    return kGeoOk;
  }
  // A stationary point: the tangent turns towards the second derivative there.
  tangent = d[2];
  // With no second derivative either, there is no direction to report; the point is still valid.
  if (CVector::Normalize(tangent) != kGeoOk) {
    tangent = C3Point();
    return kGeoDegenerate;
  }
  return kGeoOk;
}

GeoStatus CCurve::EvalDerivs(double, int32_t, C3Point*) const { return kGeoNotAvailable; }
GeoStatus CCurve::EvalTangent(double, C3Point&, C3Point&) const { return kGeoNotAvailable; }
GeoStatus CCurve::EvalPoint(double, C3Point&) const { return kGeoNotAvailable; }
int32_t CCurve::Kind() const { return kCurveOther; }
int32_t CCurve::CostEstimate() const { return 10000000; }

// Brings a parameter into the domain, by whole periods on a periodic curve. With domain 0..4 and
// period 4, 9 becomes 1, while 4 stays 4. With domain 0..1 and period 4, 2 goes to -2 and back to
// 2, and the answer is false. On false *t is unchanged.
bool CCurve::ClampParam(double* t) const {
  const double start = StartParam();
  const double end = EndParam();
  const double p = Period();
  double x = *t;
  if (p != 0.0) {
    // Limits the loops below to about a thousand steps. Written as a negated comparison, it also
    // turns away a NaN.
    if (!(std::fabs(x - start) < 1000.0 * std::fabs(p))) return false;
    const double step = std::fabs(p);
    // A step that moves nothing (the doubles there lie further apart than the period) would
    // never end: such a parameter cannot be wrapped.
    while (x >= end + kGeoZeroLength) {
      const double y = x - step;
      if (!(y < x)) return false;
      x = y;
    }
    while (x <= start - kGeoZeroLength) {
      const double y = x + step;
      if (!(y > x)) return false;
      x = y;
    }
  }
  // Snapping comes before the range test, so a parameter that rounding put just outside an end
  // still counts as that end.
  if (std::fabs(x - start) <= kGeoZeroLength)
    x = start;
  else if (std::fabs(x - end) <= kGeoZeroLength)
    x = end;
  if (start <= x && x <= end) {
    *t = x;
    return true;
  }
  return false;
}

bool CCurve::IsPlanar() const { return false; }
bool CCurve::CanTransformInPlace() const { return false; }
bool CCurve::IsRational() const { return false; }
// Also true when the end lies before the start.
bool CCurve::IsDegenerate() const { return EndParam() < StartParam() + kGeoZeroLength; }

GeoStatus CCurve::EvalHomogeneous(double t, C3Point& point, double* weight) const {
  *weight = 1.0;
  return EvalPoint(t, point);
}

GeoStatus CCurve::SetEndPoint(int32_t, const C3Point&) { return kGeoOk; }

GeoStatus CCurve::GetExtents(int32_t, int32_t, CExtents*, const CTransform*) const {
  return kGeoNotAvailable;
}

GeoStatus CCurve::GetDefiningExtents(int32_t skipStart, CExtents* extents,
                                     const CTransform* transform) const {
  return GetExtents(1, skipStart, extents, transform);
}

GeoStatus CCurve::StartPoint(C3Point& point) const { return EvalPoint(StartParam(), point); }
GeoStatus CCurve::EndPoint(C3Point& point) const { return EvalPoint(EndParam(), point); }

bool CCurve::IsBounded() const { return StartParam() > -kGeoInfinity && EndParam() < kGeoInfinity; }

// Only the two end points are compared; a curve whose ends cannot be evaluated counts as not
// closed.
bool CCurve::IsClosed() const {
  C3Point a;
  C3Point b;
  if (StartPoint(a) != kGeoOk || EndPoint(b) != kGeoOk) return false;
  return CVector::PointsEqual(a, b);
}

GeoStatus CCurve::CurvatureAt(double t, double* curvature, const C3Point* normal) const {
  C3Point p;
  C3Point tangent;
  return EvalCurvature(t, p, tangent, curvature, nullptr, normal);
}

// ---------------------------------------------------------------------------------------------
// Lengths and areas

GeoStatus CCurve::Integrate(CRealFunction* f, double a, double b, double* out) const {
  return CRealFunction::GaussIntegrate(f, a, b, out);
}

// Integrates the speed over ten equal parts and adds them up, which follows a varying speed more
// closely than one rule over the whole range. If a part fails, *length stays 0.
GeoStatus CCurve::LengthBetween(double t0, double t1, double* length) const {
  *length = 0.0;
  if (t0 == t1) return kGeoOk;
  CSpeed speed(this);
  const double h = (t1 - t0) / 10.0;
  double sum = 0.0;
  for (int i = 0; i < 10; ++i) {
    const double a = t0 + i * h;
    // The last part ends exactly at t1 and not at a rounded t0 + 10 h.
    const double b = i == 9 ? t1 : t0 + (i + 1) * h;
    double piece = 0.0;
    const GeoStatus st = Integrate(&speed, a, b, &piece);
    if (st != kGeoOk) return st;
    sum += piece;
  }
  *length = sum;
  return kGeoOk;
}

GeoStatus CCurve::GetLength(double* length) const {
  return LengthBetween(StartParam(), EndParam(), length);
}

GeoStatus CCurve::LengthAtParam(double t, double* length) const {
  return LengthBetween(StartParam(), t, length);
}

GeoStatus CCurve::ParamAtLength(double, double*) const { return kGeoNotFound; }

// Adds to *sum instead of setting it, so the terms of several curves can be gathered in one total.
// A failed integral leaves the total as it was.
GeoStatus CCurve::AddAreaTerm(double* sum, const C3Point* normal) const {
  CCurl curl(this, normal);
  double v = 0.0;
  const GeoStatus st = Integrate(&curl, StartParam(), EndParam(), &v);
  if (st != kGeoOk) return st;
  *sum += v;
  return kGeoOk;
}

GeoStatus CCurve::PointAtLength(double s, double* t, C3Point& point) const {
  double total = 0.0;
  GeoStatus st = GetLength(&total);
  if (st != kGeoOk) return st;
  // A curve of no length has no parameter to find, and lengths are not extrapolated past either
  // end.
  if (std::fabs(total) <= kGeoZeroLength || s < 0.0 || s > total) return kGeoNotAvailable;
  const double start = StartParam();
  const double end = EndParam();
  // The two ends are answered exactly, without iteration.
  if (s == 0.0) {
    *t = start;
    return StartPoint(point);
  }
  if (s == total) {
    *t = end;
    return EndPoint(point);
  }
  const double f = s / total;
  // The first guess assumes constant speed: for s = 3 of a total of 12 on the domain 0..8, f =
  // 0.25 and x = 2.
  double x = f * end + (1.0 - f) * start;
  // The length grows with the parameter, so the wanted parameter stays between the last
  // parameter found short and the last found long: a Newton step that would leave that bracket
  // (a speed that changes sharply, as on a rational curve) halves it instead, and every step
  // stays on the curve.
  double lo = start, hi = end;
  for (int i = 0; i < 50; ++i) {
    double l = 0.0;
    st = LengthBetween(start, x, &l);
    if (st != kGeoOk) return st;
    C3Point p;
    C3Point d;
    st = EvalTangent(x, p, d);
    if (st != kGeoOk) return st;
    // The tolerance applies to the length, not to the parameter.
    if (std::fabs(l - s) < 1e-6) {
      *t = x;
      point = p;
      return kGeoOk;
    }
    (l < s ? lo : hi) = x;
    // The derivative of length by parameter is the speed, so the Newton step is the length error
    // divided by it. Where the speed is nearly zero, lo - 1 is a deliberate miss that makes the
    // next line halve the bracket.
    const double speed = CVector::Norm(d);
    const double next = speed > 5e-6 ? x - (l - s) / speed : lo - 1.0;
    x = next > lo && next < hi ? next : 0.5 * (lo + hi);
  }
  // No parameter within reach of the length: a failure, never the last guess as an answer.
  return kGeoNotFound;
}

// ---------------------------------------------------------------------------------------------
// Closest points

GeoStatus CCurve::ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t,
                                    double* distance, int32_t skipStart) const {
  double dist = kGeoInfinity;
  GeoStatus st = ClosestPoint(point, closest, t, &dist, kGeoZeroLength, kGeoInfinity);
  // An infinite distance lets any end point win when the curve's own search found nothing. If
  // neither end can be evaluated, the search's status is returned.
  if (st != kGeoOk) dist = kGeoInfinity;
  C3Point p;
  if (!skipStart && StartPoint(p) == kGeoOk) {
    const double d = CVector::Distance(p, point);
    // The strict comparison keeps the earlier candidate on a tie.
    if (d < dist) {
      dist = d;
      closest = p;
      *t = StartParam();
      st = kGeoOk;
    }
  }
  if (EndPoint(p) == kGeoOk) {
    const double d = CVector::Distance(p, point);
    if (d < dist) {
      dist = d;
      closest = p;
      *t = EndParam();
      st = kGeoOk;
    }
  }
  *distance = dist;
  return st;
}

bool CCurve::HitTest(const C3Point& point, double tol) const {
  C3Point closest;
  double t = 0.0;
  double distance = 0.0;
  return ClosestPoint(point, closest, &t, &distance, tol, kGeoInfinity) == kGeoOk &&
         distance <= tol;
}

GeoStatus CCurve::TangentPointFrom(const C3Point& q, double t0, double* t) const {
  // Solves for the parameter from the guess t0. The value the solver leaves is stored even when it
  // fails, so the status has to be checked.
  CAngleToTangent f(this, q);
  double x = t0;
  const GeoStatus st = f.Solve(&x);
  *t = x;
  return st;
}

GeoStatus CCurve::PerpendicularFoot(const C3Point&, const C3Point*, C3Point&, double*) const {
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Adaptive polyline

namespace {

// Deviation measure of a probe between x0 and x1: with u the chord and w the way to the
// probe point, 4 (u x w)^2 / (w . w), or u . u when w is too short to measure against.
double ProbeMeasure(const C3Point& p0, const C3Point& p1, const C3Point& probe) {
  const C3Point u = p1 - p0;
  const C3Point w = probe - p0;
  const double ww = CVector::Dot(w, w);
  // The probe has come back to the start although the chord may be long, as on a loop; the squared
  // chord then stands for the deviation.
  if (ww <= kGeoZeroLength) return CVector::Dot(u, u);
  // For u = (10, 0) and w = (5, 0.1) the cross product is 1 and the result is about 4 / 25 = 0.16,
  // which is 16 times the squared height 0.1 of the probe above the chord.
  const double c = CVector::CrossInPlane(u, w);
  return 4.0 * c * c / ww;
}

}  // namespace

GeoStatus CCurve::TessellateAll(double chordTol, const CTransform* transform, CCache* sink) const {
  return Tessellate(StartParam(), EndParam(), chordTol, transform, sink);
}

GeoStatus CCurve::Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                             CCache* sink) const {
  // The measures are squared lengths, so the tolerance is squared as well. A chord ends the search
  // when its measure lies above a quarter of c2 and not above c2; new trials aim at 0.6 of it.
  const double c2 = chordTol * chordTol;
  const double lowerTarget = 0.25 * c2;
  const double stepTarget = 0.6 * c2;
  // An empty or reversed range succeeds and sends nothing.
  if (t1 < t0 + kGeoParamEqual) return kGeoOk;
  // The generator is local and has a fixed seed, so the same curve and tolerance give the same
  // points on each call.
  KvWinRandom random(0);

  // The transform is applied just before sending; the tolerance is therefore measured in the
  // curve's own coordinates.
  auto emit = [&](const C3Point& p, double t) -> GeoStatus {
    C3Point q = p;
    if (transform) {
      const GeoStatus st = transform->MapPoint(p, q);
      if (st != kGeoOk) return st;
    }
    return sink->AddPoint(q, t);
  };

  // One probe in [x0, x1] against the chord p0 p1.
  auto probe = [&](double x0, double x1, const C3Point& p0, const C3Point& p1, double* x,
                   C3Point* p, double* measure) -> GeoStatus {
    // For r from 0 to 32767 the probe falls between about one third and two thirds of the span.
    // Varying the place makes it less likely that probes keep hitting spots where the curve
    // crosses its chord.
    const int32_t r = random.Next();
    *x = x0 + (1.0 + r / 32767.0) * 0.3333 * (x1 - x0);
    const GeoStatus st = EvalPoint(*x, *p);
    if (st != kGeoOk) return st;
    *measure = ProbeMeasure(p0, p1, *p);
    return kGeoOk;
  };

  double a = t0;
  C3Point pa;
  GeoStatus st = EvalPoint(a, pa);
  if (st != kGeoOk) return st;
  if (!sink->SkipsFirstPoint()) {
    st = emit(pa, a);
    if (st != kGeoOk) return st;
  }

  // The first trial covers 1/32 of the range; later ones start from the length of the previous
  // chord.
  double d = (t1 - t0) / 32.0;
  for (int emitted = 0; emitted < 4096 && a < t1; ++emitted) {
    // g is the bracket's accepted side and f its rejected side, or t1 while nothing has been
    // rejected.
    double g = a;
    double f = t1;
    double e = a + d;
    if (e > t1) e = t1;
    double best = a;  // the last accepted trial
    C3Point bestPoint = pa;
    bool done = false;
    double x = e;
    C3Point px = pa;
    for (int trial = 0; trial < 99; ++trial) {
      C3Point pe;
      st = EvalPoint(e, pe);
      if (st != kGeoOk) return st;
      // Three probes; probing stops at the first one above the tolerance.
      double h = 0.0;
      bool accepted = true;
      double q1 = 0.0;
      C3Point pq1;
      double m = 0.0;
      st = probe(a, e, pa, pe, &q1, &pq1, &m);
      if (st != kGeoOk) return st;
      h = m;
      if (m > c2) {
        accepted = false;
      } else {
        // An S-shaped span can cross its chord right at the first probe and measure zero there.
        // Testing both halves against their own chords, which meet at that probe, catches it.
        double q = 0.0;
        C3Point pq;
        st = probe(a, q1, pa, pq1, &q, &pq, &m);
        if (st != kGeoOk) return st;
        if (m > h) h = m;
        if (m > c2) {
          accepted = false;
        } else {
          st = probe(q1, e, pq1, pe, &q, &pq, &m);
          if (st != kGeoOk) return st;
          if (m > h) h = m;
          if (m > c2) accepted = false;
        }
      }
      x = e;
      px = pe;
      if (!accepted) {
        f = e;
      } else {
        best = e;
        bestPoint = pe;
        // Long enough: the chord uses a fair share of the tolerance. A flatter one is kept in best
        // while a longer one is tried.
        if (h > lowerTarget) {
          done = true;
          break;
        }
        g = e;
      }
      // The next trial.
      if (h < kGeoZeroLength) {
        // No measurable deviation, so no ratio can be formed: the first trial jumps to the far
        // side of the bracket, later ones halve it.
        e = trial == 0 ? f : 0.5 * (g + f);
      } else {
        // The deviation grows with the square of the step and its squared measure with the fourth
        // power, hence the fourth root. A measure of 9.6 c2 gives 0.6 / 9.6 = 0.0625 and so half
        // the step.
        const double mult = std::pow(stepTarget / h, 0.25);
        // A correction within 20 percent would hardly move the trial, so the bracket is halved
        // instead.
        e = std::fabs(mult - 1.0) <= 0.2 ? 0.5 * (g + f) : a + mult * (e - a);
      }
      if (e < g || e > f) e = 0.5 * (g + f);
      // This is also the way out when t1 itself is accepted with little deviation: g and f are
      // then both t1, and the code below takes best.
      if (f < g + kGeoZeroLength) break;
    }
    if (!done) {
      // The search closed in without a chord near the target: take the longest accepted one,
      // or, when none was, the last trial so that the stroke still moves on.
      if (best > a) {
        x = best;
        px = bestPoint;
      } else if (!(x > a)) {
        // The trial did not move past a, so going on would send the same point again and again.
        return kGeoNotFound;
      }
    }
    if (x > t1) x = t1;
    st = emit(px, x);
    if (st != kGeoOk) return st;
    // The chord just sent becomes the first guess for the next one, since neighbouring pieces tend
    // to bend alike.
    d = x - a;
    a = x;
    pa = px;
  }
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Domain and parameters

GeoStatus CCurve::SampleParams(CRealArray* out, const double* from, const double* to) const {
  // Appends five evenly spaced parameters after whatever the array holds: 0, 2, 4, 6, 8 for 0..8.
  // The last is b itself, free of rounding.
  const double a = from ? *from : StartParam();
  const double b = to ? *to : EndParam();
  const double quarter = (b - a) / 4.0;
  for (int i = 0; i < 5; ++i) {
    const GeoStatus st = out->Append(i == 4 ? b : a + i * quarter);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}

GeoStatus CCurve::SetDomain(double, double) { return kGeoNotAvailable; }
GeoStatus CCurve::SetStartParam(double) { return kGeoNotAvailable; }
GeoStatus CCurve::SetEndParam(double) { return kGeoNotAvailable; }

// On success *out is this very curve and not a new one, so it must not be freed as a second
// object.
GeoStatus CCurve::TrimInPlace(double t0, double t1, CCurve** out) {
  const GeoStatus st = SetDomain(t0, t1);
  *out = st == kGeoOk ? this : nullptr;
  return st;
}

GeoStatus CCurve::BreakParams(int32_t, CRealArray** out) const {
  // The caller receives the array and has to delete it. A periodic curve gives an empty array, as
  // it has no ends to break at; if an append fails, the array is freed and *out is null.
  CRealArray* params = new (std::nothrow) CRealArray;
  *out = params;
  if (params == nullptr) return kGeoNoMemory;
  if (Period() != 0.0) return kGeoOk;
  GeoStatus st = params->Append(StartParam());
  if (st == kGeoOk) st = params->Append(EndParam());
  if (st != kGeoOk) {
    delete params;
    *out = nullptr;
  }
  return st;
}

// A general curve reports no kink, yet still gives the end as a usable limit.
GeoStatus CCurve::NextKinkParam(double, double* out) const {
  *out = EndParam();
  return kGeoNotFound;
}

// ---------------------------------------------------------------------------------------------
// Knots of a cubic approximation

GeoStatus CCurve::TestChordDeviation(double t, double dt, double tol, C3Point* points,
                                     double* deviation) const {
  // The caller must have put the point at t into points[0]; the rest is filled here, with the
  // point at t + dt in points[8]. The even points come first, so a step that is clearly too long
  // costs four evaluations instead of eight.
  for (int i = 2; i <= 8; i += 2) {
    const GeoStatus st = EvalPoint(t + dt * i / 8.0, points[i]);
    if (st != kGeoOk) return st;
  }
  const C3Point* P = points;
  // A fourth difference of equally spaced points vanishes for a cubic, so what remains shows how
  // far the piece is from one. For the fourth powers 0, 1, 16, 81, 256 it is 0 - 4 + 96 - 324 +
  // 256 = 24.
  const double d1 = CVector::Norm(P[0] - 4.0 * P[2] + 6.0 * P[4] - 4.0 * P[6] + P[8]);
  *deviation = d1;
  if (d1 > tol) return kGeoNotFound;
  for (int i = 1; i <= 7; i += 2) {
    const GeoStatus st = EvalPoint(t + dt * i / 8.0, points[i]);
    if (st != kGeoOk) return st;
  }
  // At half the spacing a fourth difference shrinks by 2^4, so the factor 16 makes each half
  // comparable with the coarse value.
  const double d2 = 16.0 * CVector::Norm(P[0] - 4.0 * P[1] + 6.0 * P[2] - 4.0 * P[3] + P[4]);
  const double d3 = 16.0 * CVector::Norm(P[4] - 4.0 * P[5] + 6.0 * P[6] - 4.0 * P[7] + P[8]);
  if (d2 > *deviation) *deviation = d2;
  if (d3 > *deviation) *deviation = d3;
  return *deviation > tol ? kGeoNotFound : kGeoOk;
}

GeoStatus CCurve::AdvanceKnot(double tol, double minStep, double c, C3Point* points, double* step,
                              bool* reachedEnd, double* next) const {
  // Looks for a long step from knot c that a cubic can still follow. best is the furthest end that
  // passed, upper the nearest that failed, and the search closes in between them.
  const double end = EndParam();
  double best = c;
  double upper = kGeoInfinity;
  double f = c + *step;
  if (f > end) f = end;
  C3Point bestPoint = points[0];
  const C3Point startPoint = points[0];
  for (int trial = 0; trial < 100; ++trial) {
    double deviation = 0.0;
    points[0] = startPoint;
    const GeoStatus st = TestChordDeviation(c, f - c, tol, points, &deviation);
    if (st == kGeoNotFound) {
      upper = f;
    } else if (st != kGeoOk) {
      return st;
    } else {
      best = f;
      bestPoint = points[8];
      // A step that uses over 70 percent of the tolerance is good enough; further trials would
      // gain little.
      if (deviation > 0.7 * tol) break;
    }
    if (best >= end || upper - best < minStep) break;
    if (deviation < kGeoZeroLength) {
      f = end;
    } else {
      // The deviation grows with the fourth power of the step, so its fourth root scales the step,
      // aiming at 85 percent of the tolerance. With tol = 1 and a deviation of 13.6 the factor is
      // 0.0625^0.25 = 0.5.
      f = c + (f - c) * std::pow(0.85 * tol / deviation, 0.25);
    }
    // A trial too close to either side is replaced by the middle. While nothing has failed, upper
    // is infinite and so the middle is far out; the next line brings it back to the end.
    if (f > upper - minStep || f < best + minStep) f = 0.5 * (upper + best);
    if (f > end) f = end;
  }
  // No step passed, so the outputs are left unset.
  if (!(best >= c + kGeoZeroLength)) return kGeoNotFound;
  *reachedEnd = best >= end;
  *next = best < end ? best : end;
  *step = *next - c;
  // Leaves the state ready for the next call: points[0] is the point at the new knot, and *step is
  // the first guess for the following one.
  points[0] = bestPoint;
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Operations without a general body

GeoStatus CCurve::TransformBy(const CTransform*) { return kGeoNotAvailable; }
GeoStatus CCurve::Reverse() { return kGeoNotAvailable; }
GeoStatus CCurve::WriteTo(uint8_t*&) const { return kGeoNotAvailable; }
int32_t CCurve::WrittenSize() const { return 0; }
GeoStatus CCurve::TranslateBy(const C3Point&) { return kGeoNotAvailable; }

// The second half of a double dispatch: a derived curve overrides this to call the method for its
// own kind, and others are treated as a general curve.
GeoStatus CCurve::DispatchIntersect(CCurveIntersector* intersector) const {
  return intersector->WithCurve(this);
}

GeoStatus CCurve::DispatchIntersectAsLine(CCurveIntersector*) const { return kGeoNotAvailable; }
bool CCurve::IsScanDegenerate(int32_t, double) const { return false; }

GeoStatus CCurve::CheckOffsetDistance(double, int32_t, const C3Point*) const {
  return kGeoNotAvailable;
}

GeoStatus CCurve::CountIntercepts(const CCurve*, int32_t*) const { return kGeoNotAvailable; }
GeoStatus CCurve::ToBulges(C3Point*, double*, int32_t*) const { return kGeoNotAvailable; }

// With no kink to split at, the single piece is this curve itself, not a copy. It is counted, and
// kGeoNotFound tells that no split was made.
GeoStatus CCurve::SplitAtNextKink(int32_t* count, CCurve** piece) {
  *piece = this;
  ++*count;
  return kGeoNotFound;
}

bool CCurve::MergeCollinear(const CCurve*) { return false; }

CCurve* CCurve::ProjectToPlane(const CPlane*, const C3Point*, int32_t) const { return nullptr; }
