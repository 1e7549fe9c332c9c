// Lengths held to a tolerance. The ten-piece rule is exact for a polynomial speed of degree 11
// in each piece, but a speed that nearly vanishes (a tight turn, a cusp, a thin ellipse round
// its ends) or peaks sharply (a rational span) leaves it off by far more than the points of the
// curve are held to. Each pair of neighbouring pieces is therefore measured once more as one
// piece; where the two answers part by more than the pair's share of the tolerance, every
// piece of the pair is halved until its halves agree with it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/curves/Curve.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/Vector.h"

namespace {

// Halvings of one piece of the rule at most: 2^-30 of a span is below any tolerance a
// drawing's coordinates can hold.
constexpr int kMaxDepth = 30;

// The speed of a curve is continuous, so the rule's error falls at least as the square of the
// piece: halving a piece changes its measure by three times the error left in its halves or
// more, and that change may reach three times their share of the tolerance.
constexpr double kChangePerError = 3.0;

// Rounding alone moves a sum of pieces by a few units of its last place: a tolerance below
// that would halve for ever.
double Floor(double tol, double value) {
  return std::max(tol, 64.0 * std::numeric_limits<double>::epsilon() * std::fabs(value));
}

GeoStatus Refine(CRealFunction* speed, double a, double b, double whole, double tol, int depth,
                 double* out) {
  const double m = 0.5 * (a + b);
  double left = 0.0, right = 0.0;
  GeoStatus st = CRealFunction::GaussIntegrate(speed, a, m, &left);
  if (st == kGeoOk) st = CRealFunction::GaussIntegrate(speed, m, b, &right);
  if (st != kGeoOk) return st;
  const double halves = left + right;
  if (depth >= kMaxDepth || !(m > a && m < b) ||
      std::fabs(halves - whole) <= Floor(kChangePerError * tol, halves)) {
    *out = halves;
    return kGeoOk;
  }
  double l = 0.0, r = 0.0;
  st = Refine(speed, a, m, left, tol / 2.0, depth + 1, &l);
  if (st == kGeoOk) st = Refine(speed, m, b, right, tol / 2.0, depth + 1, &r);
  *out = l + r;
  return st;
}

// One span [a < b] whose share of the tolerance is tol.
GeoStatus SpanLength(CRealFunction* speed, double a, double b, double tol, double* out) {
  *out = 0.0;
  constexpr int kPieces = 10;
  double ends[kPieces + 1], pieces[kPieces];
  const double h = (b - a) / kPieces;
  for (int i = 0; i <= kPieces; ++i) ends[i] = i == kPieces ? b : a + i * h;
  for (int i = 0; i < kPieces; ++i) {
    const GeoStatus st = CRealFunction::GaussIntegrate(speed, ends[i], ends[i + 1], &pieces[i]);
    if (st != kGeoOk) return st;
  }
  double sum = 0.0;
  for (int i = 0; i < kPieces; i += 2) {
    double pair = 0.0;
    GeoStatus st = CRealFunction::GaussIntegrate(speed, ends[i], ends[i + 2], &pair);
    if (st != kGeoOk) return st;
    const double fine = pieces[i] + pieces[i + 1];
    const double share = tol * 2.0 / kPieces;
    if (std::fabs(pair - fine) <= Floor(kChangePerError * share, fine)) {
      sum += fine;
      continue;
    }
    double l = 0.0, r = 0.0;
    st = Refine(speed, ends[i], ends[i + 1], pieces[i], share / 2.0, 1, &l);
    if (st == kGeoOk)
      st = Refine(speed, ends[i + 1], ends[i + 2], pieces[i + 1], share / 2.0, 1, &r);
    if (st != kGeoOk) return st;
    sum += l + r;
  }
  *out = sum;
  return kGeoOk;
}

}  // namespace

GeoStatus CCurve::LengthWithin(double t0, double t1, double tol, double* length) const {
  *length = 0.0;
  if (t0 == t1) return kGeoOk;
  if (t1 < t0) {
    const GeoStatus st = LengthWithin(t1, t0, tol, length);
    *length = -*length;
    return st;
  }
  if (!std::isfinite(t0) || !std::isfinite(t1)) return kGeoNotAvailable;
  // The straight kinds and circular arcs have their lengths in closed form or by a constant
  // speed that the rule measures exactly.
  const int32_t kind = Kind();
  if (kind == kCurveSegment || kind == kCurveRay || kind == kCurveUnboundedLine ||
      (kind == kCurveEllipArc && static_cast<const CEllipArc*>(this)->IsCircular()))
    return LengthBetween(t0, t1, length);
  // A NURBS curve is measured span by span, as its LengthBetween does: the speed is smooth
  // only inside a span.
  std::vector<double> bounds{t0};
  if (kind == kCurveNURBS) {
    CRealArray* breaks = nullptr;
    if (BreakParams(std::numeric_limits<int32_t>::max() / 2, &breaks) == kGeoOk &&
        breaks != nullptr) {
      for (int32_t i = 0; i < breaks->Count(); ++i)
        if ((*breaks)[i] > bounds.back() && (*breaks)[i] < t1) bounds.push_back((*breaks)[i]);
    }
    delete breaks;
  }
  bounds.push_back(t1);
  CSpeed speed(this);
  double sum = 0.0;
  for (size_t i = 1; i < bounds.size(); ++i) {
    double piece = 0.0;
    const double share = tol * (bounds[i] - bounds[i - 1]) / (t1 - t0);
    const GeoStatus st = SpanLength(&speed, bounds[i - 1], bounds[i], share, &piece);
    if (st != kGeoOk) return st;
    sum += piece;
  }
  *length = sum;
  return kGeoOk;
}

GeoStatus CCurve::ParamAtLengthWithin(double s, double tol, double* t) const {
  const double start = StartParam(), end = EndParam();
  double total = 0.0;
  GeoStatus st = LengthWithin(start, end, tol, &total);
  if (st != kGeoOk) return st;
  // The whole length is known to tol only: a length that far beyond it is the end.
  const double reach = Floor(tol, total);
  if (std::fabs(total) <= kGeoZeroLength || !(s >= 0.0) || s > total + reach)
    return kGeoNotAvailable;
  if (s == 0.0) {
    *t = start;
    return kGeoOk;
  }
  if (s >= total) {
    *t = end;
    return kGeoOk;
  }
  // Newton steps on the length, kept inside the bracket of the last parameters found short and
  // long; a step that would leave it halves the bracket instead. Every length is measured from
  // the nearer bracket end, so a step costs the length of the bracket, not of the whole curve.
  double lo = start, hi = end, atLo = 0.0, atHi = total;
  const double f = s / total;
  double x = f * end + (1.0 - f) * start;
  for (int i = 0; i < 200; ++i) {
    double l = 0.0;
    if (x - lo <= hi - x) {
      st = LengthWithin(lo, x, tol, &l);
      l += atLo;
    } else {
      st = LengthWithin(x, hi, tol, &l);
      l = atHi - l;
    }
    if (st != kGeoOk) return st;
    if (std::fabs(l - s) <= reach) {
      *t = x;
      return kGeoOk;
    }
    if (l < s) {
      lo = x;
      atLo = l;
    } else {
      hi = x;
      atHi = l;
    }
    if (!(hi - lo > 4.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(x)))) {
      *t = 0.5 * (lo + hi);
      return kGeoOk;
    }
    C3Point p, d;
    st = EvalTangent(x, p, d);
    if (st != kGeoOk) return st;
    const double speed = CVector::Norm(d);
    const double next = speed > 5e-6 ? x - (l - s) / speed : lo - 1.0;
    x = next > lo && next < hi ? next : 0.5 * (lo + hi);
  }
  return kGeoNotFound;
}
