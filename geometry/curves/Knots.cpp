/*
 * Keeps one period of a knot vector and answers for indices beyond it by adding whole multiples of
 * the span length, so the end knot is derived rather than stored. Searches start from a remembered
 * span, and raising a multiplicity builds on them: locate the parameter, count the copies there,
 * then insert the rest. The searches need ascending knots; insertion and reversal clear the sorted
 * mark.
 */
#include "geometry/curves/Knots.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double kKnotEqual = 1e-9;
constexpr int32_t kMaxPeriods = 8;
}  // namespace

CKnots::CKnots(const CKnots& other, GeoStatus* status)
    : CRealArray(other, status),
      m_degree(other.m_degree),
      m_spanHint(other.m_spanHint),
      m_spanLength(other.m_spanLength) {}

CKnots::CKnots(int32_t degree, int32_t n, GeoStatus* status)
    : CRealArray(n, status), m_degree(degree) {
  if (status != nullptr && *status == kGeoOk &&
      (n > kMaxKnots || degree < 1 || degree > kMaxDegree))
    *status = kGeoBadDefinition;
}

CKnots::~CKnots() = default;

double CKnots::GetKnot(int32_t i) const {
  if (m_count <= 0) return 0.0;
  const int32_t periods = NormalizeIndex(&i);
  return Data()[i] + periods * m_spanLength;
}

void CKnots::SetKnot(int32_t i, double x) {
  // Index m_count is the first knot of the next period, so setting it changes the span length: 3
  // there on {0, 1, 2} makes it 3. Other indices outside the stored range are ignored.
  if (i == m_count && m_count > 0)
    m_spanLength = x - Data()[0];
  else if (i >= 0 && i < m_count)
    Data()[i] = x;
}

double CKnots::Period() const {
  // Equal first degree + 1 knots mark a clamped, non-periodic vector: {0, 0, 0, 1} of degree 2 has
  // period 0. The comparison is exact, so near-equal knots must first be snapped together by
  // Validate.
  if (m_degree < m_count && Data()[m_degree] == Data()[0]) return 0.0;
  return m_spanLength;
}

void CKnots::GetDomain(double* start, double* end) const {
  const double k0 = m_count > 0 ? Data()[0] : 0.0;
  *start = k0;
  *end = k0 + m_spanLength;
}

void CKnots::GetDomainAndPeriod(double* start, double* end, double* period) const {
  GetDomain(start, end);
  *period = m_count > 0 ? Period() : 0.0;
}

// Bisects for the last index in [lo, hi] whose knot is at or below x; the caller must ensure that
// k[lo] is.
int32_t CKnots::LastAtOrBelowIn(double x, int32_t lo, int32_t hi) const {
  const double* k = Data();
  if (x >= k[hi]) return hi;
  // k[lo] <= x < k[hi]
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (x >= k[mid])
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

// Wraps x into the stored period, searches outward from the hint, then adds the periods back to
// the index. With {0, 1, 2, 3} and length 4, x = 9.5 becomes 1.5 after two periods, so stored span
// 1 is answered as 9. The domain end itself is not wrapped.
GeoStatus CKnots::FindSpan(double x, int32_t* index) {
  const int32_t n = m_count;
  if (n <= 0) {
    *index = m_spanHint;
    return kGeoBadDefinition;
  }
  const double* k = Data();
  int32_t shift = 0;
  const double period = Period();
  if (period != 0.0) {
    // Whole periods moved; counting stops as soon as the limit is passed, so a tiny period or
    // a far parameter cannot keep the loop going.
    const double start = k[0], end = k[0] + m_spanLength;
    int32_t w = 0;
    while (x > end && w <= kMaxPeriods) {
      x -= m_spanLength;
      ++w;
    }
    while (x < start && w >= -kMaxPeriods) {
      x += m_spanLength;
      --w;
    }
    if (w > kMaxPeriods || w < -kMaxPeriods) {
      *index = 0;
      return kGeoNotAvailable;
    }
    shift = w * n;
  }

  int32_t h = m_spanHint;
  if (h < 0 || h >= n) h = 0;
  int32_t i = h;
  if (x >= k[h]) {
    if (h < n - 1 && x >= k[h + 1]) {
      i = h + 1;
      if (h + 1 < n - 1 && x >= k[h + 2]) i = LastAtOrBelowIn(x, h + 2, n - 1);
    }
  } else if (h > 0) {
    if (x >= k[h - 1])
      i = h - 1;
    else if (x < k[0])
      i = 0;
    else
      i = LastAtOrBelowIn(x, 0, h - 1);
  }
  while (i < n - 1 && k[i] >= k[i + 1]) ++i;
  m_spanHint = i;
  *index = i + shift;
  return kGeoOk;
}

// Snaps *x to a knot within 1e-9 and counts its run through GetKnot, so copies past the stored end
// are included. For {0, 0, 0, 1} of degree 2 and length 2, x = 2 gives first 4, last 6,
// multiplicity 3.
GeoStatus CKnots::LocateKnot(double* x, int32_t* first, int32_t* last, int32_t* multiplicity) {
  int32_t i = 0;
  const GeoStatus st = FindSpan(*x, &i);
  if (st != kGeoOk) return st;
  double value = 0.0;
  bool isKnot = false;
  if (std::fabs(*x - GetKnot(i)) <= kKnotEqual) {
    value = GetKnot(i);
    // FindSpan answers the knot below, so an x a hair under the next knot needs this second test.
    isKnot = true;
  } else if (std::fabs(*x - GetKnot(i + 1)) <= kKnotEqual) {
    ++i;
    value = GetKnot(i);
    isKnot = true;
  }
  if (!isKnot) {
    *first = i;
    *last = i + 1;
    *multiplicity = 0;
    return kGeoOk;
  }
  *x = value;
  // A run can be no longer than the stored knots; the bound also stops a vector of equal
  // knots with L = 0 from running on.
  int32_t lo = i, hi = i;
  while (i - lo < m_count && std::fabs(GetKnot(lo - 1) - value) <= kKnotEqual) --lo;
  while (hi - i < m_count && std::fabs(GetKnot(hi + 1) - value) <= kKnotEqual) ++hi;
  *first = lo;
  *last = hi;
  *multiplicity = hi - lo + 1;
  return kGeoOk;
}

GeoStatus CKnots::InsertValue(double x, int32_t index, int32_t m) {
  if (m < 0) return kGeoBadDefinition;
  if (static_cast<int64_t>(m_count) + m > kMaxKnots) return kGeoTooMany;
  if (index < 0 || index > m_count) return kGeoNotAvailable;
  if (m == 0) return kGeoOk;
  const GeoStatus st = InsertSlots(index, m);
  if (st != kGeoOk) return st;
  double* k = Data();
  for (int32_t j = 0; j < m; ++j) k[index + j] = x;
  m_sorted = 0;
  return kGeoOk;
}

GeoStatus CKnots::RaiseMultiplicity(double* x, int32_t continuity, int32_t* index,
                                    int32_t* inserted) {
  int32_t first = 0, last = 0, mult = 0;
  *inserted = 0;
  GeoStatus st = LocateKnot(x, &first, &last, &mult);
  if (st != kGeoOk) return st;
  *index = last;
  // A knot of multiplicity k guarantees degree - k continuous derivatives, so this many more
  // copies bring it down to the wanted continuity: degree 3, a single knot and continuity 0 insert
  // 2.
  const int32_t m = m_degree - mult - continuity;
  if (m <= 0) return kGeoOk;
  // A position in another period of a periodic vector is stored one period back (or ahead).
  int32_t position = last;
  double value = *x;
  if (position < 0 || position > m_count) {
    const int32_t periods = NormalizeIndex(&position);
    // With {0, 1, 2, 3} and length 4, x = 5.5 has last 6, which becomes position 2 and value 1.5.
    value -= periods * m_spanLength;
  }
  st = InsertValue(value, position, m);
  if (st != kGeoOk) return st;
  *index = last;
  *inserted = m;
  return kGeoOk;
}

GeoStatus CKnots::BreakParams(double a, double b, int32_t continuity, CRealArray** out) const {
  *out = nullptr;
  CRealArray* params = new CRealArray();
  const int32_t p = m_degree;
  GeoStatus st = kGeoOk;
  if (a > GetKnot(p)) st = params->Append(a);
  bool inRun = false;
  double runValue = 0.0;
  int32_t runLength = 0;
  auto flush = [&]() {
    // Longer runs than degree - continuity no longer guarantee the asked smoothness: at degree 3
    // and continuity 2 a double knot is reported, a single one is not.
    if (inRun && runLength > p - continuity && st == kGeoOk) st = params->Append(runValue);
    inRun = false;
  };
  for (int32_t j = 1; j <= m_count && st == kGeoOk; ++j) {
    const double v = GetKnot(j);
    if (v > b) break;
    if (v < a) continue;
    if (inRun && v == runValue) {
      ++runLength;
      continue;
    }
    flush();
    inRun = true;
    runValue = v;
    runLength = 1;
  }
  flush();
  if (st == kGeoOk && b > GetKnot(p) + m_spanLength) st = params->Append(b);
  if (st != kGeoOk) {
    delete params;
    return st;
  }
  *out = params;
  return kGeoOk;
}

// Adds to what out already holds, and the returned count includes that.
int32_t CKnots::KnotsOfMultiplicity(int32_t m, CRealArray& out) const {
  const int32_t p = m_degree;
  if (m > p + 1) return out.Count();
  const double* k = Data();
  int32_t i = 0;
  while (i < m_count) {
    const double first = k[i];
    int32_t j = i + 1;
    while (j < m_count && std::fabs(k[j] - first) <= kKnotEqual) ++j;
    if (j - i == m) out.Append(first);
    i = j;
  }
  // The closing run of a clamped vector lies past the stored knots, so its value is added here:
  // {0, 0, 0, 1}, degree 2, length 2 and m 3 give 0 and 2.
  if (m_count > 0 && m == p + 1 && Period() == 0.0) out.Append(k[0] + m_spanLength);
  return out.Count();
}

// Each non-null output needs room for degree + 1 doubles. At degree 1 between knots 0 and 1, x =
// 0.25 gives values 0.75 and 0.25 and first derivatives -1 and 1.
GeoStatus CKnots::BasisFunctions(int32_t span, double x, double* values, double* first,
                                 double* second) const {
  const int32_t p = m_degree;
  if (p < 1 || p > kMaxDegree) return kGeoBadDefinition;
  // Triangular Cox-de Boor recurrence; row j holds the j + 1 functions of degree j that are
  // non-zero on the span, N(span - j) .. N(span). Rows p - 2 and p - 1 are kept for the
  // derivatives. A zero denominator (repeated knots) contributes 0.
  double left[kMaxDegree + 1], right[kMaxDegree + 1];
  double row[kMaxDegree + 1];
  double rowP1[kMaxDegree + 1] = {0};
  double rowP2[kMaxDegree + 1] = {0};
  row[0] = 1.0;
  // The loop starts at degree 1, so the degree 0 row is seeded by hand, as for rowP2 at degree 2
  // below.
  if (p == 1) rowP1[0] = 1.0;
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = x - GetKnot(span + 1 - j);
    right[j] = GetKnot(span + j) - x;
    double saved = 0.0;
    for (int32_t r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      const double temp = den != 0.0 ? row[r] / den : 0.0;
      row[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    row[j] = saved;
    if (j == p - 2) std::memcpy(rowP2, row, sizeof(double) * (j + 1));
    if (j == p - 1) std::memcpy(rowP1, row, sizeof(double) * (j + 1));
  }
  if (p == 2) rowP2[0] = 1.0;
  if (values != nullptr) std::memcpy(values, row, sizeof(double) * (p + 1));

  auto ratio = [](double num, double den) { return den != 0.0 ? num / den : 0.0; };
  // Derivative of N(i, q) from the row of degree q - 1 (functions span - q + 1 .. span), for
  // the function with position k (i = span - q + k) in the row of degree q.
  auto derive = [&](const double* lower, int32_t q, int32_t k) {
    const int32_t i = span - q + k;
    const double a = k >= 1 ? lower[k - 1] : 0.0;
    const double b = k <= q - 1 ? lower[k] : 0.0;
    return q *
           (ratio(a, GetKnot(i + q) - GetKnot(i)) - ratio(b, GetKnot(i + q + 1) - GetKnot(i + 1)));
  };
  if (first != nullptr)
    for (int32_t k = 0; k <= p; ++k) first[k] = derive(rowP1, p, k);
  if (second != nullptr) {
    if (p < 2) {
      for (int32_t k = 0; k <= p; ++k) second[k] = 0.0;
    } else {
      // First derivatives of the degree p - 1 functions, then the same rule once more.
      double d1[kMaxDegree + 1];
      for (int32_t k = 0; k <= p - 1; ++k) d1[k] = derive(rowP2, p - 1, k);
      for (int32_t k = 0; k <= p; ++k) second[k] = derive(d1, p, k);
    }
  }
  return kGeoOk;
}

// Measures each knot back from the one at index degree + count, so the result starts at 0: {0, 0,
// 0, 1} of degree 2 and length 3 becomes {0, 0, 0, 2}, length unchanged.
GeoStatus CKnots::Reverse() {
  const int32_t n = m_count;
  if (n <= 0) return kGeoOk;
  const int32_t a = m_degree + n;
  const double end = GetKnot(a);
  double* mirrored = new double[n];
  for (int32_t i = 0; i < n; ++i) mirrored[i] = end - GetKnot(a - i);
  std::memcpy(Data(), mirrored, sizeof(double) * n);
  delete[] mirrored;
  m_spanHint = 0;
  m_sorted = 0;
  return kGeoOk;
}

GeoStatus CKnots::Validate() {
  const int32_t p = m_degree;
  const int32_t n = m_count;
  // The length test is negated so that a NaN fails too.
  if (p < 1 || p > kMaxDegree || !(m_spanLength >= kKnotEqual) || n < (p < 3 ? p : 3) || n <= 0)
    return kGeoBadDefinition;
  double* k = Data();
  int32_t runStart = 0;
  // Goes one past the last knot so that the final run's length is checked as well.
  for (int32_t i = 1; i <= n; ++i) {
    if (i < n && std::fabs(k[i] - k[runStart]) <= kKnotEqual) {
      // Snapping to the run's first knot lets Period and BreakParams compare exactly.
      k[i] = k[runStart];
      continue;
    }
    if (i - runStart > p + 1) return kGeoBadDefinition;
    if (i < n && k[i] < k[runStart]) return kGeoBadDefinition;
    runStart = i;
  }
  if (k[n - 1] > k[0] + m_spanLength || n > kMaxKnots) return kGeoBadDefinition;
  m_spanHint = n - 1;
  return kGeoOk;
}

int32_t CKnots::RemoveRange(int32_t a, int32_t m) {
  if (m_count <= 0 || m <= 0) return m_count;
  if (m >= m_count) {
    FreeBuffer();
    m_spanHint = 0;
    return 0;
  }
  NormalizeIndex(&a);
  // The range may wrap round: with 5 knots, a = 4 and m = 3 remove index 4, then 0 and 1.
  const int32_t tail = m_count - a < m ? m_count - a : m;
  RemoveSlots(a, tail);
  if (m > tail) RemoveSlots(0, m - tail);
  m_spanHint = m_count > 0 ? m_count - 1 : 0;
  return m_count;
}

// Writes count, degree, span length and knots in native byte order, 16 + 8 * count bytes in all.
// The caller's buffer must have that room; memcpy lets the cursor be unaligned.
GeoStatus CKnots::WriteTo(uint8_t*& cursor) const {
  const int32_t header[2] = {m_count, m_degree};
  std::memcpy(cursor, header, sizeof header);
  cursor += sizeof header;
  std::memcpy(cursor, &m_spanLength, sizeof(double));
  cursor += sizeof(double);
  if (m_count > 0) std::memcpy(cursor, Data(), sizeof(double) * m_count);
  cursor += sizeof(double) * m_count;
  return kGeoOk;
}
