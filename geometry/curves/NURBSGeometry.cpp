// Geometric queries of the NURBS curve: tessellation by forward differences, tight extents,
// nearest points, hit test, sample parameters, integration and the arc-length curve, kinks,
// self-intersections, the offset check, the perpendicular foot and the line interceptors.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/curves/4dPointArray.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/HitTestCache.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/NURBSExtentsCache.h"
#include "geometry/curves/NURBSInterceptsCounter.h"
#include "geometry/curves/NearestIntercept.h"
#include "geometry/curves/RationalFunction.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/Transform.h"
#include "geometry/curves/Vector.h"

namespace {
constexpr double kMinWeight = 1e-9;
// Seeds of the nearest-point search in each knot span.
constexpr int32_t kSeedsPerSpan = 32;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Tessellation

GeoStatus CNURBS::Emit(const C3Point& hw, double w, double t, const CTransform* transform,
                       CCache* sink) {
  if (w < kMinWeight) return kGeoZeroValue;
  C3Point p(hw.x / w, hw.y / w, hw.z / w);
  if (transform != nullptr) {
    C3Point q;
    const GeoStatus st = transform->MapPoint(p, q);
    if (st != kGeoOk) return st;
    p = q;
  }
  return sink->AddPoint(p, t);
}

int32_t CNURBS::SecondDifferenceSteps(int32_t i, double tol) const {
  const C3Point& p0 = StoredPoint(i);
  const C3Point& p1 = StoredPoint(i + 1);
  const C3Point& p2 = StoredPoint(i + 2);
  const double w0 = GetWeight(i);
  const double w1 = GetWeight(i + 1);
  const double w2 = GetWeight(i + 2);
  const C3Point D = (p0 + p2) * 0.5 - p1;
  const double dw = w1 - (w0 + w2) / 2.0;
  const double m = std::sqrt(CVector::Dot(D, D) + dw * dw);
  const double tolW = tol * std::max(w2, std::min(w0, w1));
  if (m <= kGeoZeroLength || tolW < kGeoZeroLength) return 1;
  // Capped before the conversion: the caller limits the count far below this.
  const double steps = std::floor(std::sqrt(m / tolW)) + Degree();
  return steps < 1e9 ? static_cast<int32_t>(steps) : 1000000000;
}

GeoStatus CNURBS::Tessellate(double a, double b, double chordTol, const CTransform* transform,
                             CCache* sink) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  const int32_t n = m_points->Count();
  const int32_t p = m_knots->Degree();
  // At least one step per span: a spline with very many control points still shows.
  const int32_t limit = std::max(1, 32767 / (4 * n));
  int32_t span = 0;
  GeoStatus st = FindSpan(a, &span);
  if (st != kGeoOk) return st;
  C3Point table[CKnots::kMaxDegree + 1];
  double weights[CKnots::kMaxDegree + 1];
  // Every span that meets [a, b]; the bound only guards against a runaway walk.
  const int32_t maxSpans = 20 * n + 4;
  for (int32_t walked = 0; walked < maxSpans; ++walked, ++span) {
    const double k0 = m_knots->GetKnot(span);
    const double k1 = m_knots->GetKnot(span + 1);
    if (k0 >= b) break;
    const double lo = walked == 0 ? a : std::max(a, k0);
    const double hi = std::min(b, k1);
    if (!(hi > lo)) continue;
    int32_t N = 1;
    if (p > 1) {
      int32_t most = 0;
      for (int32_t i = span - p; i <= span - 2; ++i)
        most = std::max(most, SecondDifferenceSteps(i, chordTol));
      N = std::min(limit, most);
    }
    if (N <= 0) continue;
    const double h = (hi - lo) / N;
    // The span's start and the next points by evaluation; the span's end is the next span's
    // start (or the final point), so it is not sent twice.
    const int32_t evaluated = N > p ? p : N - 1;
    for (int32_t k = 0; k <= evaluated; ++k) {
      const double t = lo + k * h;
      st = EvalHomogeneous(t, table[k], &weights[k]);
      if (st != kGeoOk) return st;
      st = Emit(table[k], weights[k], t, transform, sink);
      if (st != kGeoOk) return st;
    }
    if (N <= p) continue;
    // Forward differences of the span's polynomial: the remaining points by additions only.
    for (int32_t j = 1; j <= p; ++j) {
      for (int32_t k = p; k >= j; --k) {
        table[k] -= table[k - 1];
        weights[k] -= weights[k - 1];
      }
    }
    for (int32_t step = 0; step < p; ++step) {
      for (int32_t j = 0; j < p; ++j) {
        table[j] += table[j + 1];
        weights[j] += weights[j + 1];
      }
    }
    for (int32_t k = p + 1; k < N; ++k) {
      for (int32_t j = 0; j < p; ++j) {
        table[j] += table[j + 1];
        weights[j] += weights[j + 1];
      }
      st = Emit(table[0], weights[0], lo + k * h, transform, sink);
      if (st != kGeoOk) return st;
    }
  }
  C3Point end;
  st = EvalPoint(b, end);
  if (st != kGeoOk) return st;
  if (transform != nullptr) {
    C3Point q;
    st = transform->MapPoint(end, q);
    if (st != kGeoOk) return st;
    end = q;
  }
  return sink->AddPoint(end, b);
}

// ---------------------------------------------------------------------------------------------
// Extents, nearest point, hit test

GeoStatus CNURBS::GetExtents(int32_t tight, int32_t, CExtents* extents,
                             const CTransform* transform) const {
  const int32_t n = ControlPointCount();
  if (n == 0) return kGeoBadDefinition;
  CExtents hull;
  for (int32_t i = 0; i < n; ++i) {
    const GeoStatus st = hull.AddTransformedPoint(GetControlPoint(i), transform);
    if (st != kGeoOk) return st;
  }
  if (tight != 0) {
    const double size = std::max(hull.m_maxX - hull.m_minX, hull.m_maxY - hull.m_minY);
    CNURBSExtentsCache sink(this, transform, extents);
    if (TessellateAll(size / 100.0, transform, &sink) == kGeoOk) return kGeoOk;
  }
  extents->AddPoint(C3Point(hull.m_minX, hull.m_minY, hull.m_minZ));
  extents->AddPoint(C3Point(hull.m_maxX, hull.m_maxY, hull.m_maxZ));
  return kGeoOk;
}

namespace {
// Improves the nearest point to x found so far (t, foot, squared distance) by the curve between
// the parameters a < b, which lie in one knot span: a root of g(t) = C'(t) . (C(t) - x) where
// g changes sign from - to + over the interval, found by Newton's method kept inside that
// bracket (a step that would leave it halves it instead). g is taken just inside the ends,
// where a knot with a kink gives the derivative of the other span.
void NearestBetween(const CCurve& curve, const C3Point& x, double a, double b, double* t,
                    C3Point* foot, double* squared) {
  const auto at = [&](double u, double* g, double* slope, C3Point* p) {
    C3Point d[3];
    if (curve.EvalDerivs(u, 2, d) != kGeoOk) return false;
    const C3Point w = d[0] - x;
    *g = CVector::Dot(d[1], w);
    *slope = CVector::Dot(d[1], d[1]) + CVector::Dot(d[2], w);
    *p = d[0];
    return true;
  };
  const double inside = (b - a) * 1e-9;
  double lo = a + inside, hi = b - inside;
  double g = 0.0, slope = 0.0;
  C3Point p;
  if (!(hi > lo) || !at(lo, &g, &slope, &p) || !(g < 0.0) || !at(hi, &g, &slope, &p) || !(g > 0.0))
    return;
  double u = 0.5 * (lo + hi);
  bool found = false;
  for (int i = 0; i < 200; ++i) {
    if (!at(u, &g, &slope, &p)) break;
    found = true;
    if (g == 0.0) break;
    (g < 0.0 ? lo : hi) = u;
    double next = slope > 0.0 ? u - g / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const double scale = 1e-15 * std::max(1.0, std::fabs(u));
    if (std::fabs(next - u) <= scale || hi - lo <= scale) break;
    u = next;
  }
  if (!found) return;
  const C3Point d = p - x;
  const double sq = CVector::Dot(d, d);
  if (sq < *squared) {
    *squared = sq;
    *t = u;
    *foot = p;
  }
}
}  // namespace

GeoStatus CNURBS::ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                               double tol, double excludedT) const {
  *distance = kGeoInfinity;
  if (ControlPointCount() == 0) return kGeoNotAvailable;
  // A parameter to keep away from (a search for a second, self-intersecting branch) is the
  // general method's question.
  if (std::fabs(excludedT) < kGeoInfinity)
    return CCurve::ClosestPoint(point, closest, t, distance, tol, excludedT);
  // Seeds at even steps through every knot span, each a candidate, and a search in every step
  // where the distance turns from falling to rising. A few seeds per span with a local search
  // from the nearest of them are not enough: a loop or a sharp bend of a rational span has a
  // basin of its own, and the nearest seed may lie in another one. The span ends are seeds, so
  // no search crosses a kink.
  std::vector<double> bounds;
  GeoStatus st = SpanBounds(m_start, m_end, bounds);
  if (st != kGeoOk) return st;
  std::vector<double> params;
  for (size_t i = 1; i < bounds.size(); ++i) {
    for (int32_t k = 0; k < kSeedsPerSpan; ++k)
      params.push_back(bounds[i - 1] + (bounds[i] - bounds[i - 1]) * k / kSeedsPerSpan);
  }
  params.push_back(bounds.back());
  double bestSq = kGeoInfinity, bestT = m_start;
  C3Point best;
  for (size_t i = 0; i < params.size(); ++i) {
    C3Point p;
    st = EvalPoint(params[i], p);
    if (st != kGeoOk) return st;
    const C3Point d = p - point;
    const double sq = CVector::Dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      bestT = params[i];
      best = p;
    }
  }
  for (size_t i = 1; i < params.size(); ++i)
    NearestBetween(*this, point, params[i - 1], params[i], &bestT, &best, &bestSq);
  closest = best;
  *t = bestT;
  *distance = std::sqrt(bestSq);
  return kGeoOk;
}

bool CNURBS::HitTest(const C3Point& point, double radius) const {
  CHitTestCache sink(this, point, radius);
  TessellateAll(radius, nullptr, &sink);
  return sink.IsHit();
}

// ---------------------------------------------------------------------------------------------
// Sample parameters, integration, arc length

GeoStatus CNURBS::SampleParams(CRealArray* out, const double* from, const double* to) const {
  if (m_knots == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  const int32_t p = m_knots->Degree();
  const double F = from != nullptr ? *from : m_start;
  const double T = to != nullptr ? *to : m_end;
  const double L = m_knots->SpanLength();
  const double k0 = m_knots->GetKnot(0);
  const bool open = m_period == 0.0;
  const double limit = open ? m_knots->GetKnot(n) : F + m_period;
  GeoStatus st = kGeoOk;
  if (open && F < k0) {
    st = out->Append(k0 - L / 2.0);
    if (st == kGeoOk) st = out->Append(k0);
    if (st != kGeoOk) return st;
  }
  double l = std::max(F, k0);
  // Periodic walks may pass the stored knots: the bound keeps the walk finite.
  for (int32_t i = 1; i <= 20 * n + 2 && l < T && l < limit; ++i) {
    const double h = std::min(m_knots->GetKnot(i), T);
    if (l < h) {
      for (int32_t j = 1; j <= p; ++j) {
        st = out->Append(l + (h - l) * j / (p + 1));
        if (st != kGeoOk) return st;
      }
      l = h;
    }
  }
  if (open && limit < T) {
    st = out->Append(limit);
    if (st == kGeoOk) st = out->Append(limit + L / 2.0);
  }
  return st;
}

GeoStatus CNURBS::Integrate(CRealFunction* f, double a, double b, double* out) const {
  *out = 0.0;
  if (m_knots == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  if (m_period == 0.0) {
    if (a < m_knots->GetKnot(0) - kGeoZeroLength || b > m_knots->GetKnot(n) + kGeoZeroLength) {
      return kGeoOutOfDomain;
    }
  } else if (b > a + m_period + kGeoZeroLength) {
    return kGeoOutOfDomain;
  }
  if (!(b > a)) return kGeoOk;
  int32_t span = 0;
  GeoStatus st = FindSpan(a, &span);
  if (st != kGeoOk) return st;
  // For a periodic a the span may carry whole periods: the knots follow it.
  for (int32_t walked = 0; walked < 20 * n + 4; ++walked, ++span) {
    const double k0 = m_knots->GetKnot(span);
    if (k0 >= b) break;
    const double lo = walked == 0 ? a : std::max(a, k0);
    const double hi = std::min(b, m_knots->GetKnot(span + 1));
    if (!(hi > lo)) continue;
    double piece = 0.0;
    st = CCurve::Integrate(f, lo, hi, &piece);
    if (st != kGeoOk) return st;
    *out += piece;
  }
  return kGeoOk;
}

GeoStatus CNURBS::SpanBounds(double a, double b, std::vector<double>& bounds) const {
  bounds.clear();
  if (m_knots == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  if (m_period == 0.0) {
    if (a < m_knots->GetKnot(0) - kGeoZeroLength || b > m_knots->GetKnot(n) + kGeoZeroLength)
      return kGeoOutOfDomain;
  } else if (b > a + m_period + kGeoZeroLength) {
    return kGeoOutOfDomain;
  }
  bounds.push_back(a);
  if (!(b > a)) return kGeoOk;
  int32_t span = 0;
  const GeoStatus st = FindSpan(a, &span);
  if (st != kGeoOk) return st;
  // For a periodic a the span may carry whole periods: the knots follow it.
  for (int32_t walked = 0; walked < 20 * n + 4; ++walked, ++span) {
    const double k1 = m_knots->GetKnot(span + 1);
    if (k1 >= b) break;
    if (k1 > bounds.back()) bounds.push_back(k1);
  }
  bounds.push_back(b);
  return kGeoOk;
}

GeoStatus CNURBS::LengthBetween(double t0, double t1, double* length) const {
  *length = 0.0;
  if (t0 == t1) return kGeoOk;
  if (t1 < t0) {
    const GeoStatus st = LengthBetween(t1, t0, length);
    *length = -*length;
    return st;
  }
  std::vector<double> bounds;
  GeoStatus st = SpanBounds(t0, t1, bounds);
  if (st != kGeoOk) return st;
  // Every knot span on its own in the ten pieces of the general rule: a span of a rational
  // curve whose speed peaks sharply would otherwise share ten pieces with all the others.
  double sum = 0.0;
  for (size_t i = 1; i < bounds.size(); ++i) {
    double piece = 0.0;
    st = CCurve::LengthBetween(bounds[i - 1], bounds[i], &piece);
    if (st != kGeoOk) return st;
    sum += piece;
  }
  *length = sum;
  return kGeoOk;
}

GeoStatus CNURBS::ArcLengthCurve(double a, double b, CMappedCurve** out) const {
  *out = nullptr;
  if (m_knots == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  const int32_t p = m_knots->Degree();
  CSpeed speed(this);
  CRealArray params, lengths, slopes;
  double reciprocal = 0.0;
  // The map runs from length to parameter: its slopes are the reciprocal speeds dt/ds.
  GeoStatus st = speed.EvaluateReciprocal(a, &reciprocal);
  if (st == kGeoOk) st = params.Append(a);
  if (st == kGeoOk) st = lengths.Append(0.0);
  if (st == kGeoOk) st = slopes.Append(reciprocal);
  int32_t span = 0;
  if (st == kGeoOk) st = FindSpan(a, &span);
  double length = 0.0;
  double previous = a;
  for (int32_t walked = 0; st == kGeoOk && walked < 20 * n + 4; ++walked, ++span) {
    const double k0 = m_knots->GetKnot(span);
    if (k0 >= b) break;
    const double lo = walked == 0 ? a : std::max(a, k0);
    const double hi = std::min(b, m_knots->GetKnot(span + 1));
    if (!(hi - lo > kGeoZeroLength)) continue;
    for (int32_t j = 1; j <= p && st == kGeoOk; ++j) {
      const double u = j == p ? hi : lo + (hi - lo) * j / p;
      double piece = 0.0;
      st = CCurve::Integrate(&speed, previous, u, &piece);
      if (st != kGeoOk) break;
      length += piece;
      previous = u;
      st = speed.EvaluateReciprocal(u, &reciprocal);
      if (st == kGeoOk) st = params.Append(u);
      if (st == kGeoOk) st = lengths.Append(length);
      if (st == kGeoOk) st = slopes.Append(reciprocal);
    }
  }
  if (st != kGeoOk) return st;
  return CMappedCurve::FromArcLengthTable(this, lengths, params, slopes, out);
}

// ---------------------------------------------------------------------------------------------
// Kinks, self-intersections, offset check, perpendicular foot

GeoStatus CNURBS::NextKinkParam(double t, double* out) const {
  *out = m_end;
  if (m_knots == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  const int32_t p = m_knots->Degree();
  int32_t span = 0;
  const GeoStatus st = FindSpan(t, &span);
  if (st != kGeoOk) return st;
  int32_t i = span + 1;
  for (int32_t guard = 0; guard < 20 * n + 4; ++guard) {
    const double v = m_knots->GetKnot(i);
    if (v >= m_end) return kGeoNotFound;
    int32_t multiplicity = 1;
    while (multiplicity <= p + 1 &&
           std::fabs(m_knots->GetKnot(i + multiplicity) - v) <= kGeoZeroLength) {
      ++multiplicity;
    }
    if (v > t && multiplicity >= p) {
      // Only position-continuous here: a kink unless the polygon legs run on in one line.
      const C3Point a = GetControlPoint(i - 2);
      const C3Point m = GetControlPoint(i - 1);
      const C3Point c = GetControlPoint(i);
      if (!CVector::IsNearLine(a, c, m, 1e-6)) {
        *out = v;
        return kGeoOk;
      }
    }
    i += multiplicity;
  }
  return kGeoNotFound;
}

GeoStatus CNURBS::SelfIntersections(CRealArray* params, double tol) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  const int32_t p = m_knots->Degree();
  // The non-empty spans over the domain.
  std::vector<int32_t> spans;
  std::vector<CExtents> boxes;
  int32_t first = 0;
  GeoStatus st = FindSpan(m_start, &first);
  if (st != kGeoOk) return st;
  for (int32_t s = first, walked = 0; walked < 20 * n + 4; ++s, ++walked) {
    const double k0 = m_knots->GetKnot(s);
    if (k0 >= m_end) break;
    if (!(m_knots->GetKnot(s + 1) > k0)) continue;
    CExtents box;
    for (int32_t j = s - p; j <= s; ++j) box.AddPoint(GetControlPoint(j));
    spans.push_back(s);
    boxes.push_back(box);
  }
  for (size_t i = 0; i < spans.size(); ++i) {
    for (size_t j = i + 1; j < spans.size(); ++j) {
      if (spans[j] - spans[i] <= p) continue;
      if (!boxes[i].Overlaps(boxes[j], true)) continue;
      const double a0 = m_knots->GetKnot(spans[i]), a1 = m_knots->GetKnot(spans[i] + 1);
      const double b0 = m_knots->GetKnot(spans[j]), b1 = m_knots->GetKnot(spans[j] + 1);
      for (int32_t u = 1; u <= p; ++u) {
        for (int32_t v = 1; v <= p; ++v) {
          double t1 = 0.0, t2 = 0.0;
          st = IntersectNear(this, this, a0 + (a1 - a0) * u / (p + 1), b0 + (b1 - b0) * v / (p + 1),
                             &t1, &t2, tol);
          if (st == kGeoNotFound) continue;
          if (st != kGeoOk) return st;
          C3Point mid, d;
          if (EvalTangent((t1 + t2) / 2.0, mid, d) != kGeoOk) continue;
          if (!(std::fabs(t2 - t1) * CVector::Norm(d) > tol)) continue;  // one point, not two
          int32_t index = 0;
          st = params->InsertSorted(t1, kGeoParamEqual, &index);
          if (st == kGeoOk) st = params->InsertSorted(t2, kGeoParamEqual, &index);
          if (st != kGeoOk) return st;
        }
      }
    }
  }
  // An end of an open curve lying on another part of the curve touches it there.
  const double length = m_end - m_start;
  if (!(m_period != 0.0 && std::fabs(m_period - length) <= length * 1e-9)) {
    for (int end = 0; end < 2; ++end) {
      const double te = end == 0 ? m_start : m_end;
      C3Point pe, foot;
      if (EvalPoint(te, pe) != kGeoOk) continue;
      double tf = 0.0, distance = kGeoInfinity;
      // The general search, which can leave out the end's own neighbourhood.
      if (CCurve::ClosestPoint(pe, foot, &tf, &distance, kGeoZeroLength, te) != kGeoOk) continue;
      if (!(distance < tol)) continue;
      C3Point mid, d;
      if (EvalTangent((te + tf) / 2.0, mid, d) != kGeoOk) continue;
      if (!(std::fabs(tf - te) * CVector::Norm(d) > tol)) continue;
      int32_t index = 0;
      st = params->InsertSorted(te, kGeoParamEqual, &index);
      if (st == kGeoOk) st = params->InsertSorted(tf, kGeoParamEqual, &index);
      if (st != kGeoOk) return st;
    }
  }
  return kGeoOk;
}

GeoStatus CNURBS::CheckOffsetDistance(double distance, int32_t, const C3Point* normal) const {
  if (std::fabs(distance) <= kGeoZeroLength) return kGeoOk;
  const int32_t p = Degree();
  if (p <= 0) return kGeoOutOfDomain;
  const double c = 1.0 / distance;
  const int32_t n = m_knots->Count();
  auto bad = [&](double t, GeoStatus* status) {
    *status = kGeoOk;
    if (t < m_start - kGeoZeroLength || t > m_end + kGeoZeroLength) return false;
    double k = 0.0;
    *status = CurvatureAt(t, &k, normal);
    if (*status != kGeoOk) return false;
    return k * c >= 0.0 && std::fabs(k) > std::fabs(c);
  };
  GeoStatus st = kGeoOk;
  if (bad(m_knots->GetKnot(0), &st)) return kGeoOffsetTooFar;
  if (st != kGeoOk) return st;
  const int32_t samples = 10 * p;
  for (int32_t s = 0; s <= n + p; ++s) {
    const double k0 = m_knots->GetKnot(s);
    const double k1 = m_knots->GetKnot(s + 1);
    if (k0 > m_end) break;
    if (!(k1 > k0)) continue;
    for (int32_t i = 0; i < samples; ++i) {
      if (bad(k0 + (k1 - k0) * i / samples, &st)) return kGeoOffsetTooFar;
      if (st != kGeoOk) return st;
    }
  }
  if (bad(m_end, &st)) return kGeoOffsetTooFar;
  return st;
}

GeoStatus CNURBS::PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                                    double* t) const {
  C3Point near;
  double tt = 0.0, distance = 0.0;
  if (ClosestPointOrEnd(hint != nullptr ? *hint : point, near, &tt, &distance, 0) != kGeoOk) {
    return kGeoNotAvailable;
  }
  for (int i = 0; i < 50; ++i) {
    C3Point d[3];
    if (EvalDerivs(tt, 2, d) != kGeoOk) return kGeoNotAvailable;
    const double rx = point.x - d[0].x;
    const double ry = point.y - d[0].y;
    const double f = d[1].x * rx + d[1].y * ry;
    const double df = d[2].x * rx + d[2].y * ry - (d[1].x * d[1].x + d[1].y * d[1].y);
    if (std::fabs(df) <= 1e-6) return kGeoNotAvailable;
    const double s = std::max(-0.1, std::min(0.1, -f / df));
    tt += 0.9 * s;
    if (m_period != 0.0) {
      for (int k = 0; k < 1000 && tt < m_start; ++k) tt += m_period;
      for (int k = 0; k < 1000 && tt > m_end; ++k) tt -= m_period;
    }
    if (std::fabs(s) <= 1e-6) {
      if (EvalPoint(tt, foot) != kGeoOk) return kGeoNotAvailable;
      *t = tt;
      return kGeoOk;
    }
  }
  return kGeoNotAvailable;
}

// ---------------------------------------------------------------------------------------------
// Line interceptors

GeoStatus CNURBS::CountIntercepts(const CCurve* other, int32_t* count) const {
  GeoStatus st = kGeoOk;
  CNURBSInterceptsCounter counter(this, other, &st);
  if (st != kGeoOk) return st;
  st = counter.Run();
  *count += counter.CRealArray::Count();
  return st;
}

GeoStatus CNURBS::NearestIntercept(const CCurve* other, int32_t flag, double* minPos,
                                   double* maxPos, double* maxNeg, double* minNeg) const {
  GeoStatus st = kGeoOk;
  CNearestIntercept nearest(this, other, minPos, maxPos, maxNeg, minNeg, flag, &st);
  if (st != kGeoOk) return st;
  return nearest.Run();
}
