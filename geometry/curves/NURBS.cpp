// Construction, evaluation and the simple operations of the NURBS curve.
#include "geometry/curves/NURBS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "geometry/curves/Plane.h"
#include "geometry/curves/Transform.h"
#include "geometry/curves/Vector.h"

namespace {
// Absolute. Init compares knots with it, and IsClosed uses it as a distance for each coordinate.
constexpr double kKnotEqual = 1e-9;
// Smallest weight a rational curve may hold, and the smallest denominator the evaluators divide
// by.
constexpr double kMinWeight = 1e-9;
constexpr double kPeriodMatch = 1e-9;  // relative
// The record tag of a NURBS curve.
constexpr int32_t kNURBSTag = 5;

// Does no bounds check: the caller provides the room, which WrittenSize gives. The copy by memcpy
// lets the cursor stand at any alignment.
template <class T>
void Put(uint8_t*& cursor, const T& value) {
  std::memcpy(cursor, &value, sizeof(T));
  cursor += sizeof(T);
}

// On a short buffer it returns false and leaves both the cursor and the value as they were.
template <class T>
bool Get(const uint8_t*& cursor, const uint8_t* end, T* value) {
  if (end - cursor < static_cast<std::ptrdiff_t>(sizeof(T))) return false;
  std::memcpy(value, cursor, sizeof(T));
  cursor += sizeof(T);
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CNURBS::CNURBS() = default;

// The curve owns the arrays as soon as the constructor runs, even when the status is a failure,
// because Init deletes them then. The caller must not delete them afterwards.
CNURBS::CNURBS(CKnots* knots, CControlPoints* points, GeoStatus* status) {
  const GeoStatus st = Init(knots, points, nullptr);
  if (status != nullptr) *status = st;
}

CNURBS::CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, GeoStatus* status) {
  const GeoStatus st = Init(knots, points, weights);
  if (status != nullptr) *status = st;
}

CNURBS::CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, double start, double end,
               double period, GeoStatus* status) {
  const GeoStatus st = Init(knots, points, weights);
  // Init has set the full domain of the knots; the caller's range and period replace it only on a
  // curve that passed the checks. They are not tested against the knots here.
  if (st == kGeoOk) {
    m_start = start;
    m_end = end;
    m_period = period;
  }
  if (status != nullptr) *status = st;
}

// Copies the arrays themselves, so the two curves share nothing. If any array fails to copy, the
// new curve is emptied and the status is the only sign of it.
CNURBS::CNURBS(const CNURBS& other, GeoStatus* status)
    : CCurve(other),
      m_start(other.m_start),
      m_end(other.m_end),
      m_period(other.m_period),
      m_planar(other.m_planar) {
  GeoStatus st = kGeoOk;
  if (other.m_knots != nullptr) {
    m_knots = new (std::nothrow) CKnots(*other.m_knots, &st);
    if (m_knots == nullptr) st = kGeoNoMemory;
  }
  if (st == kGeoOk && other.m_points != nullptr) {
    m_points = new (std::nothrow) CControlPoints(*other.m_points, &st);
    if (m_points == nullptr) st = kGeoNoMemory;
  }
  if (st == kGeoOk && other.m_weights != nullptr) {
    m_weights = new (std::nothrow) CRealArray(*other.m_weights, &st);
    if (m_weights == nullptr) st = kGeoNoMemory;
  }
  if (st != kGeoOk) Reset();
  if (status != nullptr) *status = st;
}

CNURBS::~CNURBS() { Release(); }

void CNURBS::Release() {
  delete m_knots;
  delete m_points;
  delete m_weights;
  m_knots = nullptr;
  m_points = nullptr;
  m_weights = nullptr;
}

void CNURBS::Reset() {
  Release();
  m_planar = 1;
  m_start = m_end = m_period = 0.0;
  DiscardCachedExtents();
}

// Takes over the arrays, checks them, then derives planarity and domain. The pointers are stored
// in the members first, so that Reset frees them on every failure path. The arrays passed in must
// not be the curve's present ones, since Release deletes those at the start.
GeoStatus CNURBS::Init(CKnots* knots, CControlPoints* points, CRealArray* weights) {
  Release();
  m_knots = knots;
  m_points = points;
  m_weights = weights;
  m_start = m_end = m_period = 0.0;
  m_planar = 1;
  if (knots == nullptr || points == nullptr) {
    Reset();
    return kGeoOutOfDomain;
  }
  const int32_t n = points->Count();
  GeoStatus st = kGeoOk;
  // There are as many stored knots as points. Knots past the stored ones follow from the span
  // length, which therefore has to be finite too.
  if (n <= 0 || knots->Count() != n || !std::isfinite(knots->SpanLength())) {
    st = kGeoBadDefinition;
  }
  // Values from a file or a caller may be anything: no infinity or NaN gets into a curve.
  for (int32_t i = 0; st == kGeoOk && i < n; ++i) {
    const C3Point& q = points->GetPoint(i);
    if (!std::isfinite(knots->GetAt(i)) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
        !std::isfinite(q.z)) {
      st = kGeoBadDefinition;
    }
  }
  if (st == kGeoOk && knots->Validate() != kGeoOk) st = kGeoBadDefinition;
  if (st == kGeoOk) {
    // A knot repeated across the end of the sequence (stored knots equal to the end knot plus
    // the repeats of the first knot that the extension puts there) must not exceed the order
    // either: it would leave an empty last span that cannot be evaluated.
    const int32_t p = knots->Degree();
    const double k0 = knots->GetAt(0);
    const double endKnot = k0 + knots->SpanLength();
    int32_t atEnd = 0;
    for (int32_t i = n - 1; i >= 0 && std::fabs(knots->GetAt(i) - endKnot) <= kKnotEqual; --i)
      ++atEnd;
    int32_t atStart = 0;
    for (int32_t i = 0; i < n && knots->GetAt(i) == k0; ++i) ++atStart;
    // Degree 2 with stored knots 0, 0, 0, 1 and span length 1: atEnd = 1 and atStart = 3, and 4
    // exceeds the order 3, so the definition is rejected. With knots 0, 0, 0 alone atEnd is 0 and
    // the test passes.
    if (atEnd > 0 && atEnd + atStart > p + 1) st = kGeoBadDefinition;
  }
  if (st == kGeoOk && weights != nullptr) {
    if (weights->Count() != n) st = kGeoBadDefinition;
    for (int32_t i = 0; st == kGeoOk && i < n; ++i) {
      const double wi = weights->GetAt(i);
      // The negated comparison also catches NaN, which fails every ordered comparison; infinity
      // needs the second test.
      if (!(wi >= kMinWeight) || !std::isfinite(wi)) st = kGeoBadDefinition;
    }
    if (st == kGeoOk) {
      bool allEqual = true;
      const double w0 = weights->GetAt(0);
      for (int32_t i = 1; i < n && allEqual; ++i) allEqual = weights->GetAt(i) == w0;
      if (allEqual) {
        // Equal weights cancel out: the curve is the non-rational one over the Cartesian
        // points, so the stored (multiplied) points are divided back before the weights go.
        if (w0 != 1.0) {
          // With all weights 2, the stored point (4, 6, 0) becomes (2, 3, 0).
          for (int32_t i = 0; i < n; ++i) points->GetPoint(i) *= 1.0 / w0;
        }
        // The parameter `weights` dangles after this, so the code below tests m_weights instead.
        delete weights;
        m_weights = nullptr;
      }
    }
  }
  if (st != kGeoOk) {
    Reset();
    return st;
  }
  if (m_weights == nullptr) {
    m_planar = points->IsPlanar() ? 1 : 0;
  } else {
    // Planarity has to be judged on the divided points. Points in the plane z = 1 with weights 1
    // and 2 are stored at z = 1 and z = 2, and need not lie in one plane.
    CPointArray cartesian(n, &st);
    if (st != kGeoOk) {
      Reset();
      return st;
    }
    for (int32_t i = 0; i < n; ++i) cartesian.SetPoint(i, GetControlPoint(i));
    m_planar = cartesian.IsPlanar() ? 1 : 0;
  }
  knots->GetDomainAndPeriod(&m_start, &m_end, &m_period);
  if (m_weights != nullptr) st = m_weights->FreeExtra();
  if (st == kGeoOk) st = points->FreeExtra();
  if (st == kGeoOk) st = knots->FreeExtra();
  if (st != kGeoOk) Reset();
  return st;
}

// The outer allocation and the copying of the arrays can fail separately; either way the caller
// gets null, never an emptied curve.
CCurve* CNURBS::Clone() const {
  GeoStatus st = kGeoOk;
  CNURBS* copy = new (std::nothrow) CNURBS(*this, &st);
  if (copy != nullptr && st != kGeoOk) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

// Any output may be null to skip it. The returned pointers stay owned by this curve, the points
// come in their stored, weight-multiplied form, and null weights mean a non-rational curve.
void CNURBS::GetDefinition(int32_t* degree, const CKnots** knots, const CControlPoints** points,
                           const CRealArray** weights) const {
  if (degree != nullptr) *degree = Degree();
  if (knots != nullptr) *knots = m_knots;
  if (points != nullptr) *points = m_points;
  if (weights != nullptr) *weights = m_weights;
}

// Exchanges pointers without allocating, so it cannot fail. Pointers obtained earlier from
// GetDefinition now belong to the other curve.
void CNURBS::SwapContents(CNURBS& other) {
  std::swap(m_start, other.m_start);
  std::swap(m_end, other.m_end);
  std::swap(m_period, other.m_period);
  std::swap(m_planar, other.m_planar);
  std::swap(m_knots, other.m_knots);
  std::swap(m_points, other.m_points);
  // The weights always travel with the points they were multiplied into.
  std::swap(m_weights, other.m_weights);
  DiscardCachedExtents();
  other.DiscardCachedExtents();
}

// ---------------------------------------------------------------------------------------------
// Control points and weights

C3Point CNURBS::GetControlPoint(int32_t i) const {
  const C3Point& p = m_points->GetPoint(i);
  if (m_weights == nullptr) return p;
  return p * (1.0 / GetWeight(i));
}

double CNURBS::GetWeight(int32_t i) const {
  if (m_weights == nullptr || m_weights->Count() == 0) return 1.0;
  const int32_t n = m_weights->Count();
  // Indices wrap as on a periodic curve. C++ keeps the sign of the dividend, so with n = 5 the
  // index -1 stays -1 and needs the added n to become 4, while 7 becomes 2.
  i %= n;
  if (i < 0) i += n;
  return m_weights->GetAt(i);
}

// Takes a Cartesian point. A null weight keeps the present one; a non-rational curve accepts no
// weight but 1, since it has no array to hold another.
GeoStatus CNURBS::SetControlPoint(int32_t i, const C3Point& point, const double* weight) {
  if (m_points == nullptr || m_points->Count() == 0) return kGeoNotAvailable;
  if (m_weights == nullptr) {
    if (weight != nullptr && *weight != 1.0) return kGeoOutOfDomain;
    m_points->SetPoint(i, point);
  } else {
    double w = GetWeight(i);
    if (weight != nullptr) {
      // Tested before anything is written, so a refused weight, NaN included, leaves the curve
      // unchanged.
      if (!(*weight >= kMinWeight)) return kGeoZeroValue;
      w = *weight;
      const int32_t n = m_weights->Count();
      int32_t k = i % n;
      if (k < 0) k += n;
      (*m_weights)[k] = w;
    }
    m_points->SetPoint(i, point * w);
  }
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CNURBS::SetWeight(int32_t i, double w) {
  if (m_weights == nullptr) return kGeoOutOfDomain;
  if (!(w >= kMinWeight)) return kGeoZeroValue;
  // The Cartesian point must be read while the old weight is still stored. Stored (4, 6, 0) with
  // weight 2 is the point (2, 3, 0); a new weight of 3 then stores (6, 9, 0), and the control
  // point stays in place.
  const C3Point p = GetControlPoint(i);
  return SetControlPoint(i, p, &w);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

GeoStatus CNURBS::FindSpan(double t, int32_t* span) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  return m_knots->FindSpan(t, span);
}

// De Boor's algorithm, run side by side on the stored points and the weights. The result is not
// divided by the weight: EvalPoint does that. `weight` may be null.
GeoStatus CNURBS::EvalHomogeneous(double t, C3Point& point, double* weight) const {
  int32_t span = 0;
  const GeoStatus st = FindSpan(t, &span);
  if (st != kGeoOk) return st;
  const int32_t p = m_knots->Degree();
  const int32_t n = m_knots->Count();
  const double* k = m_knots->Data();
  const C3Point* stored = m_points->Data();
  const double* weights = m_weights != nullptr ? m_weights->Data() : nullptr;
  // Inside one period the stored arrays are read directly; a periodic span near the seam goes
  // through the wrapping accessors.
  const bool inside = span - p >= 0 && span + p < n;
  C3Point d[CKnots::kMaxDegree + 1];
  double w[CKnots::kMaxDegree + 1];
  double u[2 * CKnots::kMaxDegree + 2];
  for (int32_t j = 0; j <= p; ++j) {
    const int32_t i = span - p + j;
    d[j] = inside ? stored[i] : StoredPoint(i);
    w[j] = weights == nullptr ? 1.0 : (inside ? weights[i] : GetWeight(i));
  }
  // Shifts the knots so that u[p] is the knot that starts the span; the rounds below index u and d
  // with the same j.
  for (int32_t j = 0; j <= 2 * p; ++j) {
    const int32_t i = span - p + j;
    u[j] = inside ? k[i] : m_knots->GetKnot(i);
  }
  for (int32_t r = 1; r <= p; ++r) {
    // j runs downwards because d[j - 1] must still hold the value of the previous round when d[j]
    // is formed.
    for (int32_t j = p; j >= r; --j) {
      const double ki = u[j];
      const double den = u[j + p + 1 - r] - ki;
      // Coinciding knots give a zero denominator; alpha 0 then takes d[j - 1] unchanged. As a
      // check, degree 2 with knots 0, 0, 0, 1, 1 and values 0, 1, 0 at t = 0.5 gives 0.5 and 0.5
      // after the first round and 0.5 at the end.
      const double alpha = den != 0.0 ? (t - ki) / den : 0.0;
      d[j] = d[j - 1] + alpha * (d[j] - d[j - 1]);
      w[j] = w[j - 1] + alpha * (w[j] - w[j - 1]);
    }
  }
  point = d[p];
  if (weight != nullptr) *weight = w[p];
  return kGeoOk;
}

GeoStatus CNURBS::EvalPoint(double t, C3Point& point) const {
  double w = 1.0;
  C3Point hw;
  const GeoStatus st = EvalHomogeneous(t, hw, &w);
  if (st != kGeoOk) return st;
  if (m_weights == nullptr) {
    point = hw;
    return kGeoOk;
  }
  if (w < kMinWeight) return kGeoDegenerate;
  point = hw * (1.0 / w);
  return kGeoOk;
}

// Writes the point and the derivatives up to order n, so `derivs` needs n + 1 entries. Orders
// above 2 are refused, and n <= 0 gives the point alone.
GeoStatus CNURBS::EvalDerivs(double t, int32_t n, C3Point* derivs) const {
  if (n > 2) return kGeoNotAvailable;
  if (n <= 0) return EvalPoint(t, derivs[0]);
  int32_t span = 0;
  const GeoStatus st = FindSpan(t, &span);
  if (st != kGeoOk) return st;
  const int32_t p = m_knots->Degree();
  double N[CKnots::kMaxDegree + 1];
  double N1[CKnots::kMaxDegree + 1];
  double N2[CKnots::kMaxDegree + 1];
  // N2 is filled only for n >= 2, and the loop below reads it under the same condition.
  m_knots->BasisFunctions(span, t, N, N1, n >= 2 ? N2 : nullptr);
  C3Point A, A1, A2;
  double w = 0.0, w1 = 0.0, w2 = 0.0;
  for (int32_t j = 0; j <= p; ++j) {
    // i can be negative near the seam of a periodic curve, so points and weights are read through
    // the wrapping accessors.
    const int32_t i = span - p + j;
    const C3Point& pw = StoredPoint(i);
    const double wi = GetWeight(i);
    A += N[j] * pw;
    A1 += N1[j] * pw;
    w += N[j] * wi;
    w1 += N1[j] * wi;
    if (n >= 2) {
      A2 += N2[j] * pw;
      w2 += N2[j] * wi;
    }
  }
  if (m_weights == nullptr) {
    derivs[0] = A;
    derivs[1] = A1;
    if (n >= 2) derivs[2] = A2;
    return kGeoOk;
  }
  if (w < kMinWeight) return kGeoDegenerate;
  const double inv = 1.0 / w;
  const C3Point C = A * inv;
  // Quotient rule, from A = w C: A' = w' C + w C'. With A = 4, w = 2, A' = 6 and w' = 1, C is 2
  // and C' = (6 - 2) / 2 = 2.
  const C3Point C1 = (A1 - w1 * C) * inv;
  derivs[0] = C;
  derivs[1] = C1;
  // Differentiating once more gives A'' = w'' C + 2 w' C' + w C''. It needs C1 already divided by
  // the weight.
  if (n >= 2) derivs[2] = (A2 - 2.0 * w1 * C1 - w2 * C) * inv;
  return kGeoOk;
}

GeoStatus CNURBS::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  C3Point d[2];
  const GeoStatus st = EvalDerivs(t, 1, d);
  if (st != kGeoOk) return st;
  point = d[0];
  derivative = d[1];
  return kGeoOk;
}

// A relative figure that grows with the square of the degree, as the nested rounds of
// EvalHomogeneous do: degree 3 with 10 points gives 1080.
int32_t CNURBS::CostEstimate() const {
  const int32_t p = Degree();
  return p * p * ControlPointCount() * 12;
}

// ---------------------------------------------------------------------------------------------
// Simple operations

GeoStatus CNURBS::SetEndPoint(int32_t which, const C3Point& point) {
  // -1 selects the first control point, any other value the last.
  const int32_t n = ControlPointCount();
  if (n == 0) return kGeoNotAvailable;
  // The point is Cartesian: a rational curve multiplies it by the end weight.
  return SetControlPoint(which == -1 ? 0 : n - 1, point);
}

bool CNURBS::IsClosed() const {
  // A periodic curve closes by definition, whatever its first and last control points are.
  if (m_period != 0.0) return true;
  const int32_t n = ControlPointCount();
  if (n == 0) return false;
  const C3Point a = GetControlPoint(0);
  const C3Point b = GetControlPoint(n - 1);
  return std::fabs(a.x - b.x) <= kKnotEqual && std::fabs(a.y - b.y) <= kKnotEqual &&
         std::fabs(a.z - b.z) <= kKnotEqual;
}

// Selects the parameter range without touching the knots, so the point at a given t stays the
// same. The range must be longer than 1e-6, and NaN is refused.
GeoStatus CNURBS::SetDomain(double a, double b) {
  if (!(a < b - 1e-6)) return kGeoNotAvailable;
  m_start = a;
  m_end = b;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CNURBS::SetStartParam(double t) {
  // Equality is allowed, so unlike SetDomain this can leave a range of zero length.
  if (!(t <= m_end)) return kGeoNotAvailable;
  m_start = t;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CNURBS::SetEndParam(double t) {
  if (!(t >= m_start)) return kGeoNotAvailable;
  m_end = t;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CNURBS::BreakParams(int32_t order, CRealArray** out) const {
  *out = nullptr;
  if (m_knots == nullptr) return kGeoBadDefinition;
  return m_knots->BreakParams(m_start, m_end, order, out);
}

GeoStatus CNURBS::TransformBy(const CTransform* transform) {
  const int32_t n = ControlPointCount();
  for (int32_t i = 0; i < n; ++i) {
    C3Point q;
    const GeoStatus st = transform->MapPoint(GetControlPoint(i), q);
    if (st != kGeoOk) return st;
    SetControlPoint(i, q);
  }
  DiscardCachedExtents();
  return kGeoOk;
}

// The shift has to act on Cartesian points. Stored (4, 0, 0) with weight 2 is the point (2, 0, 0);
// moving it by (1, 0, 0) stores (6, 0, 0), whereas adding the shift to the stored point would move
// it by only half.
GeoStatus CNURBS::TranslateBy(const C3Point& v) {
  const int32_t n = ControlPointCount();
  for (int32_t i = 0; i < n; ++i) SetControlPoint(i, GetControlPoint(i) + v);
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CNURBS::Reverse() {
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  const int32_t n = m_knots->Count();
  // Must be read before the knots are reversed. The range is mirrored by t -> K - t: with K = 2,
  // the range [0.5, 2] becomes [0, 1.5].
  const double K = m_knots->GetKnot(n + m_knots->Degree());
  const GeoStatus st = m_knots->Reverse();
  if (st != kGeoOk) return st;
  m_points->Reverse();
  if (m_weights != nullptr) m_weights->Reverse();
  const double s = m_start;
  m_start = K - m_end;
  m_end = K - s;
  DiscardCachedExtents();
  return kGeoOk;
}

// The curve is already a NURBS, so the result is an exact copy and the tolerance goes unused.
GeoStatus CNURBS::Approximate(double, CCurve** out) const {
  GeoStatus st = kGeoOk;
  CNURBS* copy = new (std::nothrow) CNURBS(*this, &st);
  if (copy == nullptr) st = kGeoNoMemory;
  if (st != kGeoOk) {
    delete copy;
    copy = nullptr;
  }
  *out = copy;
  return st;
}

GeoStatus CNURBS::DispatchIntersect(CCurveIntersector* intersector) const {
  return intersector->WithCurve(this);
}

GeoStatus CNURBS::DispatchIntersectAsLine(CCurveIntersector* intersector) const {
  return intersector->WithNURBS(this);
}

// Returns a new curve that the caller owns, or null on any failure. The source curve is not
// changed.
CCurve* CNURBS::ProjectToPlane(const CPlane* plane, const C3Point* direction, int32_t flag) const {
  const int32_t n = ControlPointCount();
  if (n == 0 || plane == nullptr) return nullptr;
  GeoStatus st = kGeoOk;
  // Projection is affine, so it acts on the Cartesian points; the weights are put back after.
  CPointArray cartesian(n, &st);
  if (st != kGeoOk) return nullptr;
  for (int32_t i = 0; i < n; ++i) cartesian.SetPoint(i, GetControlPoint(i));
  CControlPoints* points = cartesian.ProjectToPlane(*plane, direction, flag);
  if (points == nullptr || points->Count() != n) {
    delete points;
    return nullptr;
  }
  // Until the constructor below takes the arrays, each failure has to delete all those made so
  // far.
  CKnots* knots = new (std::nothrow) CKnots(*m_knots, &st);
  if (knots == nullptr || st != kGeoOk) {
    delete knots;
    delete points;
    return nullptr;
  }
  CRealArray* weights = nullptr;
  if (m_weights != nullptr) {
    weights = new (std::nothrow) CRealArray(*m_weights, &st);
    if (weights == nullptr || st != kGeoOk) {
      delete weights;
      delete knots;
      delete points;
      return nullptr;
    }
    // The constructor expects points already multiplied by their weights.
    for (int32_t i = 0; i < n; ++i) points->GetPoint(i) *= weights->GetAt(i);
  }
  // Passing the range and period keeps a trimmed curve trimmed; the knots alone would give their
  // full domain.
  CNURBS* result = new (std::nothrow) CNURBS(knots, points, weights, m_start, m_end, m_period, &st);
  if (result == nullptr) {
    delete knots;
    delete points;
    delete weights;
    return nullptr;
  }
  // Here the constructor has run and its failure has already freed the arrays, so only the curve
  // object is deleted; when the allocation itself fails they are still held here.
  if (st != kGeoOk) {
    delete result;
    return nullptr;
  }
  result->SetAttributeA(static_cast<uint8_t>(flag));
  // Overrides the numerical test made by Init, which rounding in the projected points could
  // affect.
  result->m_planar = 1;
  return result;
}

// ---------------------------------------------------------------------------------------------
// Serialisation

int32_t CNURBS::WrittenSize() const {
  const int32_t n = m_knots != nullptr ? m_knots->Count() : 0;
  const int32_t np = ControlPointCount();
  const int32_t nw = m_weights != nullptr ? m_weights->Count() : 0;
  // The tag and three doubles take 28 bytes; the knot block adds two integers and the span length
  // to its values. Four knots and four points without weights give 28 + 48 + 100 + 4 = 180 bytes,
  // and with weights 212.
  return 28 + (8 * n + 16) + (24 * np + 4) + (8 * nw + 4);
}

// ReadFrom takes the fields in this same order, so a change here needs the matching change there
// and in WrittenSize.
GeoStatus CNURBS::WriteTo(uint8_t*& cursor) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoNotAvailable;
  Put(cursor, kNURBSTag);
  Put(cursor, m_start);
  Put(cursor, m_end);
  Put(cursor, m_period);
  GeoStatus st = m_knots->WriteTo(cursor);
  if (st == kGeoOk) st = m_points->WriteTo(cursor);
  if (st != kGeoOk) return st;
  // The weights follow the points: the points are stored multiplied by them, so a rational curve
  // read back without them would change its shape.
  const int32_t nw = m_weights != nullptr ? m_weights->Count() : 0;
  Put(cursor, nw);
  for (int32_t i = 0; i < nw; ++i) Put(cursor, m_weights->GetAt(i));
  return kGeoOk;
}

// Reads through a local cursor, so the caller's cursor moves past the record only on success; on
// failure it stays put and *out is null.
GeoStatus CNURBS::ReadFrom(const uint8_t*& cursor, const uint8_t* end, CNURBS** out) {
  *out = nullptr;
  const uint8_t* c = cursor;
  int32_t tag = 0, n = 0, degree = 0, np = 0, nw = 0;
  double start = 0.0, stop = 0.0, period = 0.0, L = 0.0;
  if (!Get(c, end, &tag) || tag != kNURBSTag) return kGeoBadDefinition;
  if (!Get(c, end, &start) || !Get(c, end, &stop) || !Get(c, end, &period)) {
    return kGeoBadDefinition;
  }
  if (!Get(c, end, &n) || !Get(c, end, &degree) || !Get(c, end, &L)) return kGeoBadDefinition;
  // The counts are limited before they size an allocation or a length check.
  if (n <= 0 || n > CKnots::kMaxKnots || degree < 1 || degree > CKnots::kMaxDegree) {
    return kGeoBadDefinition;
  }
  // Checks the whole block at once, which is why the loop over the knots can ignore what Get
  // returns. The points and weights below are handled the same way.
  if (end - c < static_cast<std::ptrdiff_t>(8) * n) return kGeoBadDefinition;
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(degree, n, &st);
  if (knots == nullptr || st != kGeoOk) {
    delete knots;
    return knots == nullptr ? kGeoNoMemory : st;
  }
  for (int32_t i = 0; i < n; ++i) Get(c, end, &(*knots)[i]);
  // Knot n is the first one past the stored knots and lies one span length after knot 0; setting
  // it hands L to the knots.
  knots->SetKnot(n, knots->GetAt(0) + L);
  CControlPoints* points = nullptr;
  CRealArray* weights = nullptr;
  if (!Get(c, end, &np) || np != n || end - c < static_cast<std::ptrdiff_t>(24) * n) {
    st = kGeoBadDefinition;
  } else {
    points = new (std::nothrow) CControlPoints(n, &st);
    if (points == nullptr) st = kGeoNoMemory;
    for (int32_t i = 0; st == kGeoOk && i < n; ++i) {
      C3Point& p = points->GetPoint(i);
      Get(c, end, &p.x);
      Get(c, end, &p.y);
      Get(c, end, &p.z);
    }
  }
  // Either no weights or one for each point.
  if (st == kGeoOk && (!Get(c, end, &nw) || (nw != 0 && nw != n) ||
                       end - c < static_cast<std::ptrdiff_t>(8) * nw)) {
    st = kGeoBadDefinition;
  }
  if (st == kGeoOk && nw > 0) {
    weights = new (std::nothrow) CRealArray(nw, &st);
    if (weights == nullptr) st = kGeoNoMemory;
    for (int32_t i = 0; st == kGeoOk && i < nw; ++i) Get(c, end, &(*weights)[i]);
  }
  if (st == kGeoOk && (!std::isfinite(start) || !std::isfinite(stop) || !(start < stop) ||
                       !std::isfinite(period) || period < 0.0)) {
    st = kGeoBadDefinition;
  }
  // A curve is open (period 0) or repeats after its knot span; any other period would make
  // every parameter wrap by a step the knots know nothing of.
  if (st == kGeoOk && period != 0.0) {
    // The tolerance scales with the span: 1e-9 for lengths up to 1, 1e-6 for a length of 1000.
    if (!std::isfinite(L) || std::fabs(period - L) > kPeriodMatch * std::max(1.0, std::fabs(L))) {
      st = kGeoBadDefinition;
    } else {
      // Takes the exact span of the knots, so the curve and its knots wrap by the same step.
      period = knots->SpanLength();
    }
  }
  if (st != kGeoOk) {
    delete knots;
    delete points;
    delete weights;
    return st;
  }
  // The knot, point and weight values are still unchecked at this point; Init tests them and
  // refuses infinities, NaN and weights that are too small.
  CNURBS* curve = new (std::nothrow) CNURBS(knots, points, weights, start, stop, period, &st);
  if (curve == nullptr) {
    delete knots;
    delete points;
    delete weights;
    return kGeoNoMemory;
  }
  if (st != kGeoOk) {
    delete curve;
    return st;
  }
  cursor = c;
  *out = curve;
  return kGeoOk;
}
