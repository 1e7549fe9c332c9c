// Building NURBS curves: from definition data, from points, by closed interpolation, by fitting
// through points, by approximating another curve, and the collocation fit behind approximation
// and knot insertion.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "geometry/curves/AugmentedArray.h"
#include "geometry/curves/BandedArray.h"
#include "geometry/curves/FullSqArray.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Vector.h"

namespace {
// The % operator keeps the sign of i, so negative indices need the correction: Wrap(-1, 5) first
// gives -1, then 4.
int32_t Wrap(int32_t i, int32_t n) {
  int32_t r = i % n;
  return r < 0 ? r + n : r;
}

// Builds a curve from owned parts; releases them and answers the status on failure.
GeoStatus Build(CKnots* knots, CControlPoints* points, CRealArray* weights, CNURBS** out) {
  *out = nullptr;
  GeoStatus st = kGeoOk;
  CNURBS* curve = weights != nullptr ? new (std::nothrow) CNURBS(knots, points, weights, &st)
                                     : new (std::nothrow) CNURBS(knots, points, &st);
  // The constructor never ran, so the parts still belong to this function and are freed here.
  if (curve == nullptr) {
    delete knots;
    delete points;
    delete weights;
    return kGeoNoMemory;
  }
  // The constructor has already taken the parts, so deleting them here as well would free them
  // twice.
  if (st != kGeoOk) {
    delete curve;
    return st;
  }
  *out = curve;
  return kGeoOk;
}

// Two coordinates count as equal when both are tiny or their ratio is 1 within 1e-11.
bool SameCoordinate(double a, double b) {
  // A tiny a is handled first because it is the divisor of the ratio test below. The comparison is
  // relative: 1000 and 1000.000000001 count as equal.
  if (std::fabs(a) <= 1e-11) return std::fabs(b) <= 1e-11;
  return std::fabs(b / a - 1.0) < 1e-11;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Factories

GeoStatus CNURBS::FromDefinition(int32_t degree, const CRealArray& knotValues,
                                 const CPointArray& pointList, const CRealArray* weightList,
                                 CNURBS** out) {
  *out = nullptr;
  const int32_t n = pointList.Count();
  // The knot at index n is read after the loop, so n points need at least n + 1 values: 4 points
  // need 5 knots.
  if (n >= knotValues.Count() || degree < 1 || degree > CKnots::kMaxDegree || n <= 0) {
    return kGeoOutOfDomain;
  }
  // An empty weight list counts as none. Weights beyond the first n are ignored.
  const bool weighted = weightList != nullptr && weightList->Count() > 0;
  if (weighted && weightList->Count() < n) return kGeoOutOfDomain;
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(degree, n, &st);
  if (knots == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) {
    delete knots;
    return st;
  }
  CControlPoints* points = new (std::nothrow) CControlPoints(n, &st);
  if (points == nullptr || st != kGeoOk) {
    delete knots;
    delete points;
    return kGeoNoMemory;
  }
  CRealArray* weights = nullptr;
  if (weighted) {
    weights = new (std::nothrow) CRealArray(n, &st);
    if (weights == nullptr || st != kGeoOk) {
      delete knots;
      delete points;
      delete weights;
      return kGeoNoMemory;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    (*knots)[i] = knotValues[i];
    C3Point p = pointList.GetPoint(i);
    if (weighted) {
      // Control points of a rational curve are stored multiplied by their weight, which is the
      // form the weighted constructor expects.
      p *= (*weightList)[i];
      (*weights)[i] = (*weightList)[i];
    }
    points->SetPoint(i, p);
  }
  // Knot n isn't stored; it equals knot 0 plus the span length, so setting it fixes that length.
  // Four cubic knots of 0 with knot 4 = 1 imply the closing knots 1, 1, 1, 1.
  knots->SetKnot(n, knotValues[n]);
  return Build(knots, points, weights, out);
}

// Uses the points as control points, so the curve in general doesn't pass through the inner ones.
// Coordinates are compared one by one to decide between the clamped and the periodic form.
GeoStatus CNURBS::FromPoints(int32_t count, const C3Point* pointList, CNURBS** out) {
  *out = nullptr;
  if (count < 1 || pointList == nullptr) return kGeoOutOfDomain;
  const C3Point& first = pointList[0];
  const C3Point& last = pointList[count - 1];
  const bool closed = count > 1 && SameCoordinate(last.x, first.x) &&
                      SameCoordinate(last.y, first.y) && SameCoordinate(last.z, first.z);
  // Indices wrap in a periodic curve, so keeping the repeated point would double a control point
  // at the seam.
  if (closed) --count;
  // The minimum applies after the repeated point is dropped: a closed triangle given as 4 points
  // passes with 3, and the degree below becomes 2.
  if (count < 3) return kGeoOutOfDomain;
  const int32_t p = count - 1 < 3 ? count - 1 : 3;
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(p, count, &st);
  if (knots == nullptr) return kGeoNoMemory;
  CControlPoints* points = new (std::nothrow) CControlPoints(count, &st);
  if (points == nullptr || st != kGeoOk) {
    delete knots;
    delete points;
    return points == nullptr ? kGeoNoMemory : st;
  }
  // Six open points of degree 3 get the knots 0, 0, 0, 0, 1, 2 and knot 6 = 3. Five closed ones
  // get 0, 1, 2, 3, 4 and knot 5 = 5.
  for (int32_t i = 0; i < count; ++i) {
    points->SetPoint(i, pointList[i]);
    (*knots)[i] = closed ? i : (i <= p ? 0.0 : static_cast<double>(i - p));
  }
  knots->SetKnot(count, closed ? static_cast<double>(count) : static_cast<double>(count - p));
  return Build(knots, points, nullptr, out);
}

// Sets up one equation per distinct point and solves for the control points. The last point is
// taken to repeat the first and is neither checked nor used.
GeoStatus CNURBS::InterpolateClosed(const CKnots& knotVector, const CPointArray& pointList,
                                    CNURBS** out) {
  *out = nullptr;
  const int32_t m = pointList.Count();
  const int32_t n = m - 1;
  if (n < 2 || knotVector.Count() != n) return kGeoBadDefinition;
  GeoStatus st = kGeoOk;
  CKnots knots(knotVector, &st);
  if (st != kGeoOk) return st;
  const int32_t p = knots.Degree();
  // The curve passes through point j at knot(j); row r is the condition at knot(r + 2), whose
  // non-zero cubic basis functions are those of control points r - 1, r and r + 1: a cyclic
  // tridiagonal system, solved as a band with one wrap-around row and column.
  std::unique_ptr<CBandedArray> band;
  std::unique_ptr<CRealSqArray> matrix;
  // The core band covers n - 1 unknowns and the border adds the last one. Other degrees and n = 2
  // don't fit this pattern and use a full matrix.
  if (p == 3 && n >= 3) {
    band.reset(new (std::nothrow) CBandedArray(n - 1, 1, &st));
    if (band == nullptr) return kGeoNoMemory;
    if (st != kGeoOk) return st;
    matrix.reset(new (std::nothrow) CAugmentedArray(band.get(), 1, &st));
  } else {
    matrix.reset(new (std::nothrow) CFullSqArray(n, &st));
  }
  if (matrix == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) return st;
  CControlPoints* points = new (std::nothrow) CControlPoints(n, &st);
  if (points == nullptr || st != kGeoOk) {
    delete points;
    return kGeoNoMemory;
  }
  double N[CKnots::kMaxDegree + 1];
  for (int32_t r = 0; r < n && st == kGeoOk; ++r) {
    const double x = knots.GetKnot(r + 2);
    int32_t span = 0;
    st = knots.FindSpan(x, &span);
    if (st != kGeoOk) break;
    knots.BasisFunctions(span, x, N, nullptr, nullptr);
    for (int32_t j = 0; j <= p; ++j) {
      // At a simple knot the fourth cubic function is zero, and skipping it avoids touching an
      // element outside the band. With n = 5, row 0 has columns -1, 0, 1, which wrap to 4, 0, 1.
      // Adding rather than assigning keeps contributions whose columns wrap onto each other.
      if (N[j] != 0.0) matrix->Element(r, Wrap(span - p + j, n)) += N[j];
    }
    // The right side follows the same shift by 2 as the knot of the row, so row n - 2 takes point
    // 0.
    points->SetPoint(r, pointList.GetPoint(Wrap(r + 2, n)));
  }
  if (st == kGeoOk) st = matrix->Factorise();
  // The array holds the right-hand side on entry and the control points afterwards.
  if (st == kGeoOk) st = matrix->SolvePoints(*points);
  if (st != kGeoOk) {
    delete points;
    return st;
  }
  // Build takes ownership of its parts, so it needs a heap copy and not the local knot vector.
  CKnots* copy = new (std::nothrow) CKnots(knotVector, &st);
  if (copy == nullptr || st != kGeoOk) {
    delete copy;
    delete points;
    return kGeoNoMemory;
  }
  return Build(copy, points, nullptr, out);
}

// Solves for m + 2 control points from m distinct fit points: m interpolation conditions plus one
// condition at each end, either a tangent or a zero second derivative.
GeoStatus CNURBS::FitSpline(const CPointArray& fitPoints, double tol, const C3Point& startTangent,
                            const C3Point& endTangent, bool closed, CNURBS** out) {
  *out = nullptr;
  if (fitPoints.Count() < 2) return kGeoOutOfDomain;
  bool hasStart = CVector::Norm(startTangent) > kGeoZeroLength;
  bool hasEnd = CVector::Norm(endTangent) > kGeoZeroLength;
  C3Point T0 = startTangent;
  C3Point T1 = endTangent;
  // Chord-length parameters; points within tol of the last accepted one are skipped.
  GeoStatus st = kGeoOk;
  CPointArray Q;
  CRealArray s;
  // The floor drops coincident points even when tol is 0, which keeps the parameters strictly
  // increasing and the knot spans non-empty.
  const double skip = tol > kGeoZeroLength ? tol : kGeoZeroLength;
  st = Q.Append(fitPoints.GetPoint(0));
  if (st == kGeoOk) st = s.Append(0.0);
  for (int32_t i = 1; i < fitPoints.Count() && st == kGeoOk; ++i) {
    const C3Point& p = fitPoints.GetPoint(i);
    const double d = CVector::Distance(p, Q.GetPoint(Q.Count() - 1));
    // Distance is measured from the last kept point, so small steps add up: with tol 0.1 and
    // points at 0, 0.06 and 0.12, the second is skipped and the third kept.
    if (d > skip) {
      st = Q.Append(p);
      if (st == kGeoOk) st = s.Append(s.Last() + d);
    }
  }
  if (st != kGeoOk) return st;
  const int32_t m = Q.Count();
  if (m < 2) return kGeoOutOfDomain;
  const double S = s.Last();
  if (m + 2 > CKnots::kMaxKnots) return kGeoTooMany;

  if (closed) {
    // The periodic interpolant gives both end tangents.
    CKnots periodic(3, m - 1, &st);
    if (st != kGeoOk) return st;
    for (int32_t i = 0; i < m - 1; ++i) periodic[i] = s[i];
    // The full chord length S closes the period, so the m-th point falls on the seam together with
    // the first.
    periodic.SetKnot(m - 1, S);
    CNURBS* loop = nullptr;
    st = InterpolateClosed(periodic, Q, &loop);
    if (st != kGeoOk) return st;
    C3Point p0;
    // The loop uses the same chord-length parameters as the final curve, so its derivative can be
    // used without rescaling. It replaces both tangents given by the caller.
    st = loop->EvalTangent(loop->StartParam(), p0, T0);
    delete loop;
    if (st != kGeoOk) return st;
    T1 = T0;
    hasStart = hasEnd = true;
  }

  CKnots* knots = new (std::nothrow) CKnots(3, m + 2, &st);
  if (knots == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) {
    delete knots;
    return st;
  }
  for (int32_t i = 0; i < 4; ++i) (*knots)[i] = 0.0;
  // Parameters 0, 1, 3, 4 give the knots 0, 0, 0, 0, 1, 3 and knot 6 = 4: the inner fit points lie
  // on simple knots, and both ends are clamped.
  for (int32_t i = 1; i <= m - 2; ++i) (*knots)[i + 3] = s[i];
  knots->SetKnot(m + 2, S);
  const auto u = [&](int32_t i) { return knots->GetKnot(i); };

  CBandedArray A(m + 2, 2, &st);
  CControlPoints* points = new (std::nothrow) CControlPoints(m + 2, &st);
  if (points == nullptr || st != kGeoOk) {
    delete knots;
    delete points;
    return kGeoNoMemory;
  }
  // Right-hand side Q0, R1, Q1, ..., Q(m-2), R(m), Q(m-1).
  points->SetPoint(0, Q.GetPoint(0));
  // Inner points move down one row because row 1 is reserved for the start condition; row m does
  // the same for the end.
  for (int32_t k = 1; k <= m - 2; ++k) points->SetPoint(k + 1, Q.GetPoint(k));
  points->SetPoint(m + 1, Q.GetPoint(m - 1));
  A.Element(0, 0) = 1.0;
  // A clamped cubic starts with derivative 3 (P1 - P0) / (u4 - u3), so this row sets P1 - P0 to a
  // third of the first span times the tangent.
  if (hasStart) {
    A.Element(1, 0) = -1.0;
    A.Element(1, 1) = 1.0;
    points->SetPoint(1, T0 * ((u(4) - u(3)) * 0.333333333333333));
  } else {
    // A zero second derivative means P1 = (a P0 + b P2) / (a + b). With unit spans a = 2 and b =
    // 1, so P1 = 2/3 P0 + 1/3 P2.
    const double a = u(5) - u(3);
    const double b = u(4) - u(3);
    A.Element(1, 0) = -a / (a + b);
    A.Element(1, 1) = 1.0;
    A.Element(1, 2) = -b / (a + b);
    points->SetPoint(1, C3Point());
  }
  double N[CKnots::kMaxDegree + 1];
  for (int32_t k = 2; k <= m - 1; ++k) {
    // Row k is the condition at the right end of span k + 1, the parameter of fit point k - 1. Its
    // columns k - 2 to k + 1 stay within the two diagonals on each side that A holds.
    knots->BasisFunctions(k + 1, u(k + 2), N, nullptr, nullptr);
    for (int32_t j = 0; j < 4; ++j) A.Element(k, k - 2 + j) = N[j];
  }
  if (hasEnd) {
    A.Element(m, m) = 1.0;
    A.Element(m, m + 1) = -1.0;
    points->SetPoint(m, T1 * ((u(m + 2) - u(m + 1)) * -0.333333333333333));
  } else {
    // Mirrors the natural start: b is the last span and a the last two together, and control point
    // m is weighted between its neighbours m + 1 and m - 1.
    const double a = u(m + 2) - u(m);
    const double b = u(m + 2) - u(m + 1);
    A.Element(m, m + 1) = -a / (a + b);
    A.Element(m, m) = 1.0;
    A.Element(m, m - 1) = -b / (a + b);
    points->SetPoint(m, C3Point());
  }
  A.Element(m + 1, m + 1) = 1.0;
  st = A.Factorise();
  if (st == kGeoOk) st = A.SolvePoints(*points);
  if (st != kGeoOk) {
    delete knots;
    delete points;
    return st;
  }
  return Build(knots, points, nullptr, out);
}

// ---------------------------------------------------------------------------------------------
// Approximation of another curve, collocation, knot insertion

CNURBS::CNURBS(const CCurve& source, double tol, GeoStatus* status) {
  GeoStatus st = kGeoOk;
  CKnots* knots = nullptr;
  // An unbounded source leaves both parts null, and the later steps are skipped through st.
  if (!source.IsBounded()) st = kGeoOutOfDomain;
  if (st == kGeoOk) st = source.ApproximationKnots(tol, &knots);
  CControlPoints* points = nullptr;
  const int32_t n = knots != nullptr ? knots->Count() : 0;
  if (st == kGeoOk) {
    points = new (std::nothrow) CControlPoints(n, &st);
    if (points == nullptr) st = kGeoNoMemory;
  }
  // Read now because Init takes the knots and the local pointer is cleared, while the choice of
  // fit further down still needs the answer.
  const bool open = st == kGeoOk && knots->Period() == 0.0;
  if (st == kGeoOk && open && n >= 4) {
    // The end points and the end tangents are the source's.
    const double ts = source.StartParam();
    const double te = source.EndParam();
    C3Point p0, d0, p1, d1;
    st = source.EvalTangent(ts, p0, d0);
    if (st == kGeoOk) st = source.EvalTangent(te, p1, d1);
    if (st == kGeoOk) {
      points->SetPoint(0, p0);
      points->SetPoint(n - 1, p1);
      // Inverts the end derivative of a clamped cubic: with ts = 0 and knot 4 = 0.6, control point
      // 1 lies 0.2 times the derivative from the start. Point n - 2 mirrors this.
      points->SetPoint(1, p0 + ((knots->GetKnot(4) - ts) / 3.0) * d0);
      points->SetPoint(n - 2, p1 - ((te - knots->GetKnot(n - 1)) / 3.0) * d1);
    }
  }
  if (st == kGeoOk) {
    // Init takes both parts and releases them on failure, so the locals are cleared to keep the
    // deletes at the end from freeing them again. It must precede the fit, which works on the
    // members.
    st = Init(knots, points, nullptr);
    knots = nullptr;
    points = nullptr;
  }
  if (st == kGeoOk) {
    m_planar = source.IsPlanar() ? 1 : 0;
    // Two control points at each end are already fixed, leaving n - 4 unknowns from index 2. With
    // n = 4 nothing is left to fit.
    if (open && n > 4) {
      st = CollocationFit(source, 2, n - 4);
    } else if (!open) {
      // A closed source: every control point of the periodic curve is fitted.
      st = CollocationFit(source, 0, n);
    }
    if (st != kGeoOk) Reset();
  }
  delete knots;
  delete points;
  if (status != nullptr) *status = st;
}

// Solves one equation per unknown control point while the others stay fixed. The start index s may
// be negative, since indices wrap, and m is cut to the number of control points.
GeoStatus CNURBS::CollocationFit(const CCurve& target, int32_t s, int32_t m) {
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  const int32_t n = m_points->Count();
  const int32_t p = m_knots->Degree();
  if (m > n) m = n;
  if (m <= 0) return kGeoOk;
  const bool rational = m_weights != nullptr;
  const bool periodicAll = m_period != 0.0 && m == n;
  GeoStatus st = kGeoOk;
  std::unique_ptr<CBandedArray> core;
  std::unique_ptr<CRealSqArray> matrix;
  // A cubic needs at least 7 unknowns for the banded forms; smaller systems use a full matrix.
  // When all points of a periodic curve are unknown, p border rows and columns take the wrapped
  // entries: 9 cubic unknowns split into a core of 6 and a border of 3.
  if (m >= 2 * p + 1) {
    if (periodicAll) {
      core.reset(new (std::nothrow) CBandedArray(m - p, p, &st));
      if (core == nullptr) return kGeoNoMemory;
      if (st != kGeoOk) return st;
      matrix.reset(new (std::nothrow) CAugmentedArray(core.get(), p, &st));
    } else {
      matrix.reset(new (std::nothrow) CBandedArray(m, p, &st));
    }
  } else {
    matrix.reset(new (std::nothrow) CFullSqArray(m, &st));
  }
  if (matrix == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) return st;
  // Results are gathered apart from the control points, because later rows still read the stored
  // ones.
  CPointArray rhs(m, &st);
  if (st != kGeoOk) return st;
  CRealArray rhsW(rational ? m : 0, &st);
  if (st != kGeoOk) return st;
  double N[CKnots::kMaxDegree + 1];
  for (int32_t r = 0; r < m; ++r) {
    double u = 0.0;
    // The abscissa of a control point is the mean of the p knots after its index: for cubic knots
    // 0, 0, 0, 0, 1, 2, control point 2 gets (0 + 1 + 2) / 3 = 1.
    for (int32_t i = 1; i <= p; ++i) u += m_knots->GetKnot(s + r + i);
    u /= p;
    // A periodic curve's abscissae past the domain are the same curve points a period back.
    double ut = u;
    if (m_period != 0.0) {
      for (int k = 0; k < 16 && ut > m_end; ++k) ut -= m_period;
      for (int k = 0; k < 16 && ut < m_start; ++k) ut += m_period;
    }
    C3Point value;
    double w = 1.0;
    // The weighted point and the weight are each plain splines over the same basis, so a rational
    // curve is fitted as two linear systems with one matrix.
    st = rational ? target.EvalHomogeneous(ut, value, &w) : target.EvalPoint(ut, value);
    if (st != kGeoOk) return st;
    int32_t span = 0;
    st = FindSpan(u, &span);
    if (st != kGeoOk) return st;
    m_knots->BasisFunctions(span, u, N, nullptr, nullptr);
    for (int32_t j = 0; j <= p; ++j) {
      const int32_t ci = span - p + j;
      const int32_t local = Wrap(ci - s, n);
      // Unknowns go into the matrix, while the known share of fixed points moves to the right
      // side. With n = 10, s = 2 and m = 6, control index 1 wraps to 9 and is therefore fixed.
      if (local < m) {
        matrix->Element(r, local) += N[j];
      } else {
        value -= N[j] * StoredPoint(ci);
        w -= N[j] * GetWeight(ci);
      }
    }
    rhs.SetPoint(r, value);
    if (rational) rhsW[r] = w;
  }
  st = matrix->Factorise();
  if (st == kGeoOk) st = matrix->SolvePoints(rhs);
  if (st == kGeoOk && rational) st = matrix->SolveReals(rhsW);
  if (st != kGeoOk) return st;
  // Written back once every solve has succeeded, so an earlier error leaves the curve as it was.
  for (int32_t r = 0; r < m; ++r) {
    const int32_t index = Wrap(s + r, n);
    m_points->SetPoint(index, rhs.GetPoint(r));
    if (rational) (*m_weights)[index] = rhsW[r];
  }
  // Extents cached from the previous control points no longer apply.
  DiscardCachedExtents();
  return kGeoOk;
}

// Changes a copy and refits it to this curve, which stays intact as the target until the final
// swap. A failure therefore leaves the curve unchanged.
GeoStatus CNURBS::InsertKnot(double t, int32_t continuity, int32_t* index, int32_t* count) {
  *count = 0;
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  GeoStatus st = kGeoOk;
  CNURBS copy(*this, &st);
  if (st != kGeoOk) return st;
  const int32_t p = Degree();
  const bool periodic = m_knots->Period() != 0.0;
  if (periodic) {
    // One knot value per period: the knot goes in at its place in the stored period, the domain
    // end being the seam at the domain start.
    const double k0 = m_knots->GetAt(0);
    const double L = m_knots->SpanLength();
    // The remainder keeps the sign of t - k0: with k0 = 0 and L = 5, t = -1.5 becomes 3.5 and t =
    // 5 becomes 0.
    double r = std::fmod(t - k0, L);
    if (r < 0.0) r += L;
    if (r >= L - 1e-9) r = 0.0;  // knots within 1e-9 are one knot
    t = k0 + r;
  }
  int32_t at = 0;
  int32_t inserted = 0;
  st = copy.m_knots->RaiseMultiplicity(&t, continuity, &at, &inserted);
  if (st != kGeoOk) return st;
  *index = at;
  // The knot already has the requested multiplicity, so this is a success with a count of 0.
  if (inserted <= 0) return kGeoOk;
  // The control points (and weights) keep pace with the knots; the ones the new knots affect are
  // solved so that the copy interpolates this curve at its Greville abscissae.
  const int32_t n = copy.m_points->Count();
  const int32_t open = Wrap(at - 1, n);
  st = copy.m_points->OpenSlots(open, inserted);
  if (st == kGeoOk && copy.m_weights != nullptr) {
    st = copy.m_weights->InsertSlots(open, inserted);
    // New slots start with the weight of the point they pushed up; the fit below then replaces the
    // affected weights.
    for (int32_t i = 0; st == kGeoOk && i < inserted; ++i) {
      (*copy.m_weights)[open + i] = copy.m_weights->GetAt(open + inserted);
    }
  }
  if (st == kGeoOk && periodic && at == 0) {
    // At the seam the new knots went in front of every stored knot, so every stored index moved
    // up by the count: the points (opened in front of the last, which is point -1 of the
    // sequence) move up with them.
    const int32_t total = copy.m_points->Count();
    // With 7 points and one new knot, the slot opens at 6 and the old last point sits at 7. The
    // rotation brings that point to index 0 and the slot to 7. The weights must turn by the same
    // amount to stay paired with their points.
    copy.m_points->Rotate(total - inserted);
    if (copy.m_weights != nullptr) {
      double* w = copy.m_weights->Data();
      std::rotate(w, w + (total - inserted), w + total);
    }
  }
  // One knot inserted at index 5 of a cubic changes control points 2, 3 and 4: the start is 5 - 3
  // and the count 1 + 3 - 1. At the seam the start is negative and wraps.
  if (st == kGeoOk) st = copy.CollocationFit(*this, at - p, inserted + p - 1);
  if (st != kGeoOk) return st;
  // The copy leaves with the old arrays and frees them when it goes out of scope.
  SwapContents(copy);
  *count = inserted;
  return kGeoOk;
}
