/*
 * Checks CKnots, which stores a run of knots and a span length and continues them in both
 * directions, each round of Count() indices adding one span length. Make builds the vectors, and
 * tests then search, insert, remove, reverse, validate or write them. Searches leave a span hint
 * in the object, so some tests repeat them from different hints. Basis functions are compared with
 * a separate recursion and with difference quotients.
 */
#include "geometry/curves/Knots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A knot vector of the given degree, stored knots and span length.
CKnots Make(int32_t degree, std::initializer_list<double> knots, double length) {
  GeoStatus st = -99;
  CKnots k(degree, static_cast<int32_t>(knots.size()), &st);
  EXPECT_EQ(st, kGeoOk);
  int32_t i = 0;
  for (double v : knots) k.SetKnot(i++, v);
  // Writing at index Count() sets the span length and adds no stored knot. It comes last because
  // it needs knot 0 in place.
  k.SetKnot(k.Count(), k.GetKnot(0) + length);
  return k;
}

// Independent Cox-de Boor recursion over an explicit knot list.
double Basis(const std::vector<double>& u, int i, int p, double x) {
  // The half-open test puts each x into one span only, so x at the very end of the domain would
  // give zero everywhere; callers stay inside it.
  if (p == 0) return (u[i] <= x && x < u[i + 1]) ? 1.0 : 0.0;
  double a = 0.0, b = 0.0;
  // Coinciding knots would divide zero by zero; the term counts as 0 instead.
  if (u[i + p] != u[i]) a = (x - u[i]) / (u[i + p] - u[i]) * Basis(u, i, p - 1, x);
  if (u[i + p + 1] != u[i + 1])
    b = (u[i + p + 1] - x) / (u[i + p + 1] - u[i + 1]) * Basis(u, i + 1, p - 1, x);
  return a + b;
}

}  // namespace

TEST(Knots, ConstructionChecksDegreeAndCount) {
  GeoStatus st = -99;
  CKnots ok(3, 6, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_EQ(ok.Count(), 6);
  // 0 and 10 lie just outside the accepted degrees.
  for (int32_t p : {0, 10}) {
    CKnots bad(p, 6, &st);
    EXPECT_EQ(st, kGeoBadDefinition) << p;
  }
  CKnots big(3, 2641, &st);
  EXPECT_EQ(st, kGeoBadDefinition);
}

TEST(Knots, ExtendedSequenceDomainAndSpans) {
  CKnots k = Make(3, {0, 0, 0, 0, 1, 2}, 3);
  EXPECT_EQ(k.GetKnot(6), 3.0);
  EXPECT_EQ(k.GetKnot(8), 3.0);
  // Indices 6 to 9 repeat the four zeros one span length later, and 10 repeats the knot 1 as 1 +
  // 3. Backwards, index -1 is the last stored knot 2 less 3.
  EXPECT_EQ(k.GetKnot(9), 3.0);
  EXPECT_EQ(k.GetKnot(10), 4.0);
  EXPECT_EQ(k.GetKnot(-1), 2.0 - 3.0);
  // Four equal knots at the start, degree + 1 of them, make the vector open, so it has no period.
  EXPECT_EQ(k.Period(), 0.0);
  double a = 0, b = 0, p = -1;
  k.GetDomainAndPeriod(&a, &b, &p);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 3.0);
  EXPECT_EQ(p, 0.0);

  struct {
    double x;
    int32_t span;
  } const spans[] = {{0, 3}, {1.5, 4}, {2.5, 5}, {0.5, 3}, {1, 4}, {2, 5}, {0.25, 3}};
  // The same answers whatever span the previous search left as hint.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : spans) {
      int32_t span = -1;
      EXPECT_EQ(k.FindSpan(c.x, &span), kGeoOk);
      EXPECT_EQ(span, c.span) << "x = " << c.x;
    }
  for (int32_t hint = 0; hint < 6; ++hint) {
    for (const auto& c : spans) {
      CKnots fresh = Make(3, {0, 0, 0, 0, 1, 2}, 3);
      int32_t ignored = 0;
      // This search is made only for the hint it leaves; its result is not used.
      fresh.FindSpan(fresh.GetKnot(hint), &ignored);
      int32_t span = -1;
      fresh.FindSpan(c.x, &span);
      EXPECT_EQ(span, c.span) << "x = " << c.x << " after hint " << hint;
    }
  }
}

TEST(Knots, PeriodicVectorShiftsSpansAndRefusesFarParameters) {
  // With three zeros, one fewer than degree + 1, the vector is periodic. 0.75 lies in span 3, and
  // each period moves the answer by the 6 stored knots, to 9 or -3. A parameter 9.5 periods out is
  // refused.
  CKnots k = Make(3, {0, 0, 0, 0.5, 1, 2}, 3);
  EXPECT_EQ(k.Period(), 3.0);
  int32_t span = -1;
  EXPECT_EQ(k.FindSpan(0.75 + 3.0, &span), kGeoOk);
  EXPECT_EQ(span, 3 + 6);
  EXPECT_EQ(k.FindSpan(0.75 - 3.0, &span), kGeoOk);
  EXPECT_EQ(span, 3 - 6);
  EXPECT_EQ(k.FindSpan(9.5 * 3.0, &span), kGeoNotAvailable);
  CKnots empty(3, 0, nullptr);
  EXPECT_EQ(empty.FindSpan(1.0, &span), kGeoBadDefinition);
}

TEST(Knots, LocateAndRaiseMultiplicity) {
  CKnots k = Make(3, {0, 0, 0, 0, 1, 2}, 3);
  // The value is in and out: within the tolerance it is replaced by the knot itself.
  double x = 1 + 1e-10;
  int32_t first = 0, last = 0, mult = 0;
  EXPECT_EQ(k.LocateKnot(&x, &first, &last, &mult), kGeoOk);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(mult, 1);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 4);

  double y = 0.5;
  // With no knot at 0.5 the multiplicity is 0, and first and last become the neighbours on both
  // sides.
  EXPECT_EQ(k.LocateKnot(&y, &first, &last, &mult), kGeoOk);
  EXPECT_EQ(mult, 0);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 4);

  int32_t index = 0, inserted = 0;
  x = 1 + 1e-10;
  EXPECT_EQ(k.RaiseMultiplicity(&x, 0, &index, &inserted), kGeoOk);
  // The single knot at 1 is raised to the degree, 3, so two copies go in.
  EXPECT_EQ(inserted, 2);
  EXPECT_EQ(k.Count(), 8);
  const double want[] = {0, 0, 0, 0, 1, 1, 1, 2};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(k[i], want[i]);
  // Already at multiplicity 3: nothing more.
  EXPECT_EQ(k.RaiseMultiplicity(&x, 0, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 0);

  EXPECT_EQ(k.InsertValue(1.5, 7, -1), kGeoBadDefinition);
  // 8 + 2633 makes 2641, the count that the constructor refuses too. Both refused calls leave the
  // vector unchanged.
  EXPECT_EQ(k.InsertValue(1.5, 7, 2633), kGeoTooMany);
  EXPECT_EQ(k.Count(), 8);
}

TEST(Knots, BreakParamsAndMultiplicities) {
  CKnots k = Make(3, {0, 0, 0, 0, 1, 1, 1, 2}, 3);
  CRealArray* breaks = nullptr;
  ASSERT_EQ(k.BreakParams(0, 3, 1, &breaks), kGeoOk);
  // The triple knot at 1 leaves C0 only: a break for wanted continuity 1.
  ASSERT_EQ(breaks->Count(), 2);
  EXPECT_EQ((*breaks)[0], 0.0);
  EXPECT_EQ((*breaks)[1], 1.0);
  delete breaks;
  ASSERT_EQ(k.BreakParams(0.5, 2.5, 1, &breaks), kGeoOk);
  ASSERT_EQ(breaks->Count(), 2);
  EXPECT_EQ((*breaks)[0], 0.5);
  EXPECT_EQ((*breaks)[1], 1.0);
  delete breaks;

  CRealArray triple;
  // The multiplicity must match exactly: 0 and 3 occur four times, so they show up only in the
  // next query.
  EXPECT_EQ(k.KnotsOfMultiplicity(3, triple), 1);
  EXPECT_EQ(triple[0], 1.0);
  CRealArray ends;
  EXPECT_EQ(k.KnotsOfMultiplicity(4, ends), 2);
  EXPECT_EQ(ends[0], 0.0);
  EXPECT_EQ(ends[1], 3.0);
  CRealArray none;
  EXPECT_EQ(k.KnotsOfMultiplicity(5, none), 0);
}

TEST(Knots, BasisFunctionsAgreeWithRecursionAndDerivatives) {
  for (int32_t p = 1; p <= 4; ++p) {
    // Open vector: p + 1 zeros, interior knots 1, 2, 2.5, L = 4.
    std::vector<double> stored(p + 1, 0.0);
    for (double v : {1.0, 2.0, 2.5}) stored.push_back(v);
    GeoStatus st = 0;
    CKnots k(p, static_cast<int32_t>(stored.size()), &st);
    for (size_t i = 0; i < stored.size(); ++i) k.SetKnot(static_cast<int32_t>(i), stored[i]);
    k.SetKnot(k.Count(), 4.0);
    std::vector<double> u;
    // The list reaches p + 1 places past Count(), because the recursion for the last function
    // reads that far into the repeated knots.
    for (int32_t i = 0; i <= k.Count() + p + 1; ++i) u.push_back(k.GetKnot(i));
    for (double x : {0.1, 0.9, 1.3, 2.2, 3.7}) {
      int32_t span = 0;
      ASSERT_EQ(k.FindSpan(x, &span), kGeoOk);
      double n[10], d1[10], d2[10];
      ASSERT_EQ(k.BasisFunctions(span, x, n, d1, d2), kGeoOk);
      double sum = 0.0;
      // The sample points keep much more than h away from the knots, so no difference quotient
      // reaches across one.
      const double h = 1e-5;
      for (int32_t j = 0; j <= p; ++j) {
        // Entry j belongs to function span - p + j, the p + 1 functions that can be nonzero in
        // this span.
        const int i = span - p + j;
        SCOPED_TRACE(testing::Message() << "p " << p << " x " << x << " j " << j);
        EXPECT_NEAR(n[j], Basis(u, i, p, x), 1e-12);
        EXPECT_NEAR(d1[j], (Basis(u, i, p, x + h) - Basis(u, i, p, x - h)) / (2 * h), 1e-6);
        EXPECT_NEAR(
            d2[j],
            (Basis(u, i, p, x + h) - 2 * Basis(u, i, p, x) + Basis(u, i, p, x - h)) / (h * h),
            2e-3);
        sum += n[j];
      }
      EXPECT_NEAR(sum, 1.0, 1e-12);
    }
  }
}

TEST(Knots, ReverseMirrorsTheVector) {
  // The knots 1 and 2 swap places under 3 - u, so this vector would also pass if nothing happened.
  // The second one shows the change: 1 and 1.5 become 1.5 and 2.
  CKnots sym = Make(3, {0, 0, 0, 0, 1, 2}, 3);
  EXPECT_EQ(sym.Reverse(), kGeoOk);
  const double a[] = {0, 0, 0, 0, 1, 2};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(sym[i], a[i]);
  CKnots k = Make(3, {0, 0, 0, 0, 1, 1.5}, 3);
  k.Reverse();
  const double b[] = {0, 0, 0, 0, 1.5, 2};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(k[i], b[i]);
  EXPECT_EQ(k.SpanLength(), 3.0);
}

TEST(Knots, ValidateRefusesBadVectorsAndSnapsNearKnots) {
  CKnots good = Make(3, {0, 0, 0, 0, 1, 1 + 1e-10, 2}, 3);
  EXPECT_EQ(good.Validate(), kGeoOk);
  // Knots 1e-10 apart are made exactly equal, so Validate changes the vector. It also leaves the
  // hint at the last stored index, 6.
  EXPECT_EQ(good[5], 1.0);
  EXPECT_EQ(good.SpanHint(), 6);

  // One fault each: five equal knots where degree 3 allows four, a falling knot, span length 0,
  // and a knot 2 beyond the length 1.5.
  CKnots run = Make(3, {0, 0, 0, 0, 0, 1}, 3);
  CKnots decreasing = Make(3, {0, 0, 0, 0, 2, 1}, 3);
  CKnots zeroLength = Make(3, {0, 0, 0, 0, 0.5, 0.7}, 0);
  CKnots beyond = Make(3, {0, 0, 0, 0, 1, 2}, 1.5);
  for (CKnots* k : {&run, &decreasing, &zeroLength, &beyond})
    EXPECT_EQ(k->Validate(), kGeoBadDefinition);
  GeoStatus st = 0;
  CKnots noDegree(0, 4, &st);
  EXPECT_EQ(noDegree.Validate(), kGeoBadDefinition);
  CKnots degree10(10, 4, &st);
  EXPECT_EQ(degree10.Validate(), kGeoBadDefinition);
}

TEST(Knots, RemoveRangeWrapsAndWriteToLaysOutTheRecord) {
  CKnots k = Make(2, {0, 1, 2, 3, 4}, 5);
  EXPECT_EQ(k.RemoveRange(4, 2), 3);  // removes 4 and then 0
  EXPECT_EQ(k[0], 1.0);
  EXPECT_EQ(k[2], 3.0);
  EXPECT_EQ(k.SpanHint(), 2);

  // The record holds two 32-bit integers (count and degree), the span length and then the knots: 8
  // + 8 + 3 * 8 = 40 bytes. The length is still 5 after the removal.
  EXPECT_EQ(k.WrittenSize(), 8 * 3 + 16);
  std::vector<uint8_t> buf(k.WrittenSize());
  uint8_t* cursor = buf.data();
  EXPECT_EQ(k.WriteTo(cursor), kGeoOk);
  // WriteTo moves the caller's pointer, which must end exactly WrittenSize() bytes further on.
  EXPECT_EQ(cursor, buf.data() + buf.size());
  int32_t header[2];
  double values[4];
  std::memcpy(header, buf.data(), 8);
  std::memcpy(values, buf.data() + 8, 32);
  EXPECT_EQ(header[0], 3);
  EXPECT_EQ(header[1], 2);
  EXPECT_EQ(values[0], 5.0);
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[3], 3.0);
}
