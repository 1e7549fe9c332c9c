// Splitting and trimming of the NURBS curve by knot refinement.
#include <cmath>
#include <new>
#include <vector>

#include "geometry/curves/ControlVertices.h"
#include "geometry/curves/Matrix.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Vertex.h"

namespace {
constexpr double kKnotEqual = 1e-9;
constexpr double kParamEqual = 1e-6;

// The curve in full-sequence form: knots U[0 .. m + p] and control vertices 0 .. m - 1 with the
// weight as fourth coordinate. A periodic curve starts p knots and p control points early, so
// that its domain [knot(0), knot(n)] is [U[p], U[m]] of an ordinary unclamped B-spline.
struct FullForm {
  std::vector<double> U;
  int32_t offset = 0;  // stored index of full control index 0
  int32_t count = 0;   // control points in the full form
};

FullForm FullFormOf(const CNURBS& curve) {
  FullForm f;
  const CKnots* knots = curve.Knots();
  const int32_t n = knots->Count();
  const int32_t p = knots->Degree();
  f.offset = curve.Period() != 0.0 ? -p : 0;
  f.count = n - f.offset;
  for (int32_t i = 0; i <= f.count + p; ++i) f.U.push_back(knots->GetKnot(i + f.offset));
  return f;
}

// A knot value within 1e-9 of x, or x.
double SnapToKnot(const std::vector<double>& U, double x) {
  for (const double u : U) {
    if (std::fabs(u - x) <= kKnotEqual) return u;
  }
  return x;
}

int32_t Multiplicity(const std::vector<double>& U, double x) {
  int32_t m = 0;
  for (const double u : U) m += u == x ? 1 : 0;
  return m;
}

// The refinement matrix from U to V (order k = p + 1), one row per new control point: the index
// of the first old control point it combines, then k coefficients (discrete B-splines, by the
// recurrence of the Oslo algorithm; a zero denominator contributes 0).
GeoStatus RefinementMatrix(const std::vector<double>& U, const std::vector<double>& V, int32_t p,
                           CMatrix** out) {
  const int32_t k = p + 1;
  const int32_t rows = static_cast<int32_t>(V.size()) - k;
  const int32_t oldCount = static_cast<int32_t>(U.size()) - k;
  CMatrix* matrix = new (std::nothrow) CMatrix(rows, k + 1, 0.0);
  if (matrix == nullptr || (rows > 0 && matrix->Values() == nullptr)) {
    delete matrix;
    return kGeoNoMemory;
  }
  std::vector<double> alpha(k + 1);
  for (int32_t j = 0; j < rows; ++j) {
    const double v = V[j];
    // The old span that holds v: the last non-empty one starting at or before it.
    int32_t mu = 0;
    for (int32_t i = 0; i < oldCount; ++i) {
      if (U[i] <= v && U[i] < U[i + 1]) mu = i;
    }
    // alpha[r] belongs to old index mu - p + r.
    std::fill(alpha.begin(), alpha.end(), 0.0);
    alpha[p] = 1.0;
    for (int32_t order = 2; order <= k; ++order) {
      const double x = V[j + order - 1];
      for (int32_t r = 0; r <= p; ++r) {
        const int32_t i = mu - p + r;
        // Before the first old control point every coefficient is 0.
        if (i < 0) {
          alpha[r] = 0.0;
          continue;
        }
        double value = 0.0;
        const double d1 = U[i + order - 1] - U[i];
        if (d1 != 0.0) value += (x - U[i]) / d1 * alpha[r];
        const double d2 = U[i + order] - U[i + 1];
        if (d2 != 0.0 && r + 1 <= p) value += (U[i + order] - x) / d2 * alpha[r + 1];
        alpha[r] = value;
      }
    }
    matrix->At(j, 0) = mu - p;
    for (int32_t r = 0; r <= p; ++r) matrix->At(j, r + 1) = alpha[r];
  }
  *out = matrix;
  return kGeoOk;
}
}  // namespace

// The curve restricted to [a, b] (a < b inside the knot domain), clamped at both ends.
static GeoStatus Restrict(const CNURBS& curve, double a, double b, CNURBS** out) {
  *out = nullptr;
  const int32_t p = curve.Degree();
  FullForm full = FullFormOf(curve);
  a = SnapToKnot(full.U, a);
  b = SnapToKnot(full.U, b);
  if (!(b > a)) return kGeoNotAvailable;
  // Both ends raised to multiplicity p: the curve passes through a control point there.
  std::vector<double> V = full.U;
  for (const double x : {a, b}) {
    for (int32_t m = Multiplicity(V, x); m < p; ++m) {
      size_t at = 0;
      while (at < V.size() && V[at] <= x) ++at;
      V.insert(V.begin() + static_cast<std::ptrdiff_t>(at), x);
    }
  }
  CMatrix* matrix = nullptr;
  GeoStatus st = RefinementMatrix(full.U, V, p, &matrix);
  if (st != kGeoOk) return st;
  // The old control vertices in full order, homogeneous with the weight as fourth coordinate.
  CPointArray oldPoints(full.count, &st);
  CRealArray oldWeights(full.count, &st);
  if (st != kGeoOk) {
    delete matrix;
    return kGeoNoMemory;
  }
  const CControlPoints* stored = curve.ControlPoints();
  for (int32_t i = 0; i < full.count; ++i) {
    oldPoints.SetPoint(i, stored->GetPoint(i + full.offset));
    oldWeights[i] = curve.GetWeight(i + full.offset);
  }
  const CControlVertices input(oldPoints, &oldWeights);
  CControlVertices refined;
  input.Combine(*matrix, refined);
  delete matrix;
  // The piece between the runs of a and b.
  int32_t aLast = -1;
  int32_t bFirst = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(V.size()); ++i) {
    if (V[i] == a) aLast = i;
    if (V[i] == b && bFirst < 0) bFirst = i;
  }
  const int32_t firstPoint = aLast - p;
  const int32_t count = bFirst - firstPoint;
  if (aLast < 0 || bFirst < 0 || firstPoint < 0 || count < p + 1 ||
      firstPoint + count > refined.Count()) {
    return kGeoNotAvailable;
  }
  CKnots* knots = new (std::nothrow) CKnots(p, count, &st);
  CControlPoints* points =
      knots != nullptr ? new (std::nothrow) CControlPoints(count, &st) : nullptr;
  CRealArray* weights = nullptr;
  if (points != nullptr && st == kGeoOk && curve.IsRational()) {
    weights = new (std::nothrow) CRealArray(count, &st);
  }
  if (knots == nullptr || points == nullptr || st != kGeoOk ||
      (curve.IsRational() && weights == nullptr)) {
    delete knots;
    delete points;
    delete weights;
    return st != kGeoOk ? st : kGeoNoMemory;
  }
  for (int32_t i = 0; i < count; ++i) {
    (*knots)[i] = i <= p ? a : V[aLast + (i - p)];
    const CVertex& vertex = refined.Vertex(firstPoint + i);
    points->SetPoint(i, C3Point(vertex[0], vertex[1], vertex[2]));
    if (weights != nullptr) (*weights)[i] = vertex[3];
  }
  knots->SetKnot(count, b);
  CNURBS* piece = weights != nullptr ? new (std::nothrow) CNURBS(knots, points, weights, &st)
                                     : new (std::nothrow) CNURBS(knots, points, &st);
  if (piece == nullptr) {
    delete knots;
    delete points;
    delete weights;
    return kGeoNoMemory;
  }
  if (st != kGeoOk) {
    delete piece;
    return st;
  }
  *out = piece;
  return kGeoOk;
}

GeoStatus CNURBS::SplitAt(double x, int32_t selector, CNURBS** first, CNURBS** second) const {
  if (first != nullptr) *first = nullptr;
  if (second != nullptr) *second = nullptr;
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  const bool wantFirst = (selector == -1 || selector == 2) && first != nullptr;
  const bool wantSecond = (selector == 1 || selector == 2) && second != nullptr;
  GeoStatus st = kGeoOk;
  auto copy = [&](CNURBS** out) {
    CNURBS* c = new (std::nothrow) CNURBS(*this, &st);
    if (c == nullptr) st = kGeoNoMemory;
    if (st != kGeoOk) {
      delete c;
      c = nullptr;
    }
    *out = c;
    return st;
  };
  if (std::fabs(x - m_start) <= kParamEqual) return wantSecond ? copy(second) : kGeoOk;
  if (std::fabs(x - m_end) <= kParamEqual) return wantFirst ? copy(first) : kGeoOk;
  if (x < m_start || x > m_end) return kGeoNotAvailable;
  if (wantFirst) {
    st = Restrict(*this, m_start, x, first);
    if (st != kGeoOk) return st;
  }
  if (wantSecond) {
    st = Restrict(*this, x, m_end, second);
    if (st != kGeoOk && first != nullptr) {
      delete *first;
      *first = nullptr;
    }
  }
  return st;
}

GeoStatus CNURBS::Split(double a, double b, CNURBS** out) const {
  *out = nullptr;
  if (m_knots == nullptr || m_points == nullptr) return kGeoBadDefinition;
  if (a < m_start - kKnotEqual || b > m_end + kKnotEqual || !(a < b)) return kGeoNotAvailable;
  double k0 = 0.0, k1 = 0.0;
  m_knots->GetDomain(&k0, &k1);
  if (std::fabs(a - k0) <= kKnotEqual && std::fabs(b - k1) <= kKnotEqual) {
    GeoStatus st = kGeoOk;
    CNURBS* c = new (std::nothrow) CNURBS(*this, &st);
    if (c == nullptr) return kGeoNoMemory;
    if (st != kGeoOk) {
      delete c;
      return st;
    }
    *out = c;
    return kGeoOk;
  }
  // Ends inside the knot domain (a domain set wider than the knots is cut back to them).
  a = a < k0 ? k0 : a;
  b = b > k1 ? k1 : b;
  return Restrict(*this, a, b, out);
}

GeoStatus CNURBS::TrimInPlace(double a, double b, CCurve** out) {
  CNURBS* piece = nullptr;
  const GeoStatus st = Split(a, b, &piece);
  if (st != kGeoOk) {
    *out = nullptr;
    return st;
  }
  *out = piece;
  delete this;
  return kGeoOk;
}

GeoStatus CNURBS::SplitAtNextKink(int32_t* count, CCurve** piece) {
  ++*count;
  double kink = 0.0;
  if (NextKinkParam(m_start, &kink) != kGeoOk) {
    *piece = this;
    return kGeoNotFound;
  }
  CNURBS* first = nullptr;
  CNURBS* second = nullptr;
  const GeoStatus st = SplitAt(kink, 2, &first, &second);
  if (st != kGeoOk || first == nullptr || second == nullptr) {
    delete first;
    delete second;
    *piece = this;
    return st != kGeoOk ? st : kGeoNotFound;
  }
  SwapContents(*second);
  delete second;
  *piece = first;
  return kGeoOk;
}
