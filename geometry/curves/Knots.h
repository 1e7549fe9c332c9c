#pragma once
// Knot vector of the B-spline curves. It stores one period of knots plus the length L of the
// parameter interval, so one object serves clamped (open) and periodic curves: knot i, for any
// integer i, is k[i mod n] + (i div n) L. The vector is open when k[degree] equals k[0]
// exactly, periodic with period L otherwise; the domain is [k[0], k[0] + L] either way.
#include <cstdint>

#include "geometry/curves/RealArray.h"

class CKnots : public CRealArray {
 public:
  static constexpr int32_t kMaxKnots = 2640;
  static constexpr int32_t kMaxDegree = 9;

  // Copy; *status is the array's copy status.
  CKnots(const CKnots& other, GeoStatus* status);
  CKnots(const CKnots& other) : CKnots(other, nullptr) {}
  // n knots of value 0, L = 0; *status 2 when memory fails, 2102 for n > 2640 or a degree
  // outside 1..9, else 0.
  CKnots(int32_t degree, int32_t n, GeoStatus* status);
  ~CKnots() override;
  CKnots& operator=(const CKnots&) = delete;

  int32_t Degree() const { return m_degree; }
  double SpanLength() const { return m_spanLength; }
  int32_t SpanHint() const { return m_spanHint; }

  // Knot i of the extended (periodically continued) sequence; 0 for an empty vector.
  double GetKnot(int32_t i) const;
  // i = n sets L := x - k[0]; 0 <= i < n sets k[i]; other indices are ignored.
  void SetKnot(int32_t i, double x);
  void GetDomain(double* start, double* end) const;
  void GetDomainAndPeriod(double* start, double* end, double* period) const;
  // 0 for an open vector, L for a periodic one.
  double Period() const;

  // The span of x in the extended numbering: knot(index) <= x < knot(index + 1) as far as the
  // stored knots go, never an empty span. 2102 for an empty vector, -1 for a periodic x more
  // than 8 periods away. Updates the span hint.
  GeoStatus FindSpan(double x, int32_t* index);
  // Snaps x to a knot within 1e-9 and reports the run of equal knots (first, last index and
  // multiplicity); a value that is no knot has multiplicity 0, first = its span, last = span + 1.
  GeoStatus LocateKnot(double* x, int32_t* first, int32_t* last, int32_t* multiplicity);
  // Inserts m copies of x before position index. 2102 for m < 0, 2101 past 2640 knots.
  GeoStatus InsertValue(double x, int32_t index, int32_t m);
  // Inserts x until its multiplicity is degree - continuity.
  GeoStatus RaiseMultiplicity(double* x, int32_t continuity, int32_t* index, int32_t* inserted);
  // The parameters in [a, b] where the continuity drops below the wanted one; a new array to
  // *out (null on failure).
  GeoStatus BreakParams(double a, double b, int32_t continuity, CRealArray** out) const;
  // Appends every knot value whose run of stored knots has exactly m members (and the end knot
  // of an open vector for m = degree + 1); answers the array's count.
  int32_t KnotsOfMultiplicity(int32_t m, CRealArray& out) const;
  // The degree + 1 basis functions that are non-zero on span (values, first and second
  // derivatives; each output may be null and holds degree + 1 values).
  GeoStatus BasisFunctions(int32_t span, double x, double* values, double* first,
                           double* second) const;
  // Mirrors the vector: the reversed domain is [0, L].
  GeoStatus Reverse();
  // Checks degree, L, count, order and multiplicities, snapping near-equal knots together.
  GeoStatus Validate();
  // Removes m knots from index a (wrapped); a range past the end continues at the front.
  int32_t RemoveRange(int32_t a, int32_t m) override;
  // 32-bit count, 32-bit degree, L, then the stored knots.
  GeoStatus WriteTo(uint8_t*& cursor) const;
  int32_t WrittenSize() const { return 8 * m_count + 16; }

 private:
  // The last index in [lo, hi] whose knot is at most x (knot lo is known to be).
  int32_t LastAtOrBelowIn(double x, int32_t lo, int32_t hi) const;

  int32_t m_degree = 0;
  int32_t m_spanHint = 0;
  double m_spanLength = 0.0;
};
