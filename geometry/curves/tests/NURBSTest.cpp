// The NURBS curve: evaluation against an independent B-spline reference, construction and
// validation, reversal, serialisation and the factories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/curves/Extents.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/tests/NURBSCases.h"

using namespace nurbscases;
using splineref::Vec3;

// Each definition goes through three evaluation routes (EvalDerivs, EvalTangent and EvalPoint),
// all held to the same reference values, so a disagreement between the routes shows up as well as
// a shared error.
TEST(NURBSEval, PointsAndDerivativesAgreeWithReference) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    ASSERT_NE(curve, nullptr);
    const splineref::Spline ref = ReferenceOf(d);
    EXPECT_DOUBLE_EQ(curve->StartParam(), ref.Start());
    EXPECT_DOUBLE_EQ(curve->EndParam(), ref.End());
    // The curve must report a period exactly when its first p + 1 knots are not all equal, that
    // is, when the start is not clamped.
    EXPECT_EQ(curve->Period() != 0.0, d.knots[d.p] != d.knots[0]);
    const int samples = 301;
    // The bound is inclusive, so 302 parameters are tried, from the start of the domain to its
    // end.
    for (int i = 0; i <= samples; ++i) {
      const double t = ref.Start() + (ref.End() - ref.Start()) * i / samples;
      Vec3 expected[3];
      splineref::Eval(ref, t, expected);
      C3Point got[3];
      ASSERT_EQ(curve->EvalDerivs(t, 2, got), kGeoOk);
      ExpectNear(got[0], expected[0], 1e-12, "point", t);
      ExpectNear(got[1], expected[1], 1e-12, "first derivative", t);
      // The second derivative is compared only from degree 2 up; EvalDerivs is still asked for it
      // at degree 1 and must succeed.
      if (d.p > 1) ExpectNear(got[2], expected[2], 1e-12, "second derivative", t);
      C3Point p, d1;
      ASSERT_EQ(curve->EvalTangent(t, p, d1), kGeoOk);
      ExpectNear(p, expected[0], 1e-12, "tangent point", t);
      ExpectNear(d1, expected[1], 1e-12, "tangent", t);
      ASSERT_EQ(curve->EvalPoint(t, p), kGeoOk);
      ExpectNear(p, expected[0], 1e-12, "de Boor point", t);
    }
  }
}

// A parameter three periods past 1.3 must give the same point as 1.3 itself. Wrapping is bounded,
// though: 9.5 periods beyond is refused with kGeoNotAvailable instead of being folded back.
TEST(NURBSEval, PeriodicCurveWrapsWholePeriods) {
  const Definition& d = Cases()[2];
  const auto curve = Make(d);
  const double L = curve->EndParam() - curve->StartParam();
  C3Point a, b;
  ASSERT_EQ(curve->EvalPoint(1.3, a), kGeoOk);
  ASSERT_EQ(curve->EvalPoint(1.3 + 3 * L, b), kGeoOk);
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_EQ(curve->EvalPoint(1.3 + 9.5 * L, b), kGeoNotAvailable);
  EXPECT_TRUE(curve->IsClosed());
}

// The ends are compared exactly, without a tolerance: a clamped curve has to return its first and
// last control points unchanged by rounding.
TEST(NURBSEval, ClampedEndsAreEndControlPointsAndOrderThreeIsRefused) {
  const Definition& d = Cases()[0];
  const auto curve = Make(d);
  C3Point p;
  ASSERT_EQ(curve->EvalPoint(curve->StartParam(), p), kGeoOk);
  EXPECT_EQ(p, C3Point(0, 0, 0));
  ASSERT_EQ(curve->EvalPoint(curve->EndParam(), p), kGeoOk);
  EXPECT_EQ(p, C3Point(7, 0, 0));
  // Four slots hold the point and three derivatives, so the buffer fits the order requested even
  // though the call must refuse it.
  C3Point derivs[4];
  EXPECT_EQ(curve->EvalDerivs(1.0, 3, derivs), kGeoNotAvailable);
  EXPECT_EQ(curve->Kind(), 5);
  EXPECT_EQ(curve->CostEstimate(), 3 * 3 * 7 * 12);
}

// Each row carries a defect of its own. A degree or knot count that cannot be used yields
// kGeoOutOfDomain, while unusable knot or weight values yield kGeoBadDefinition.
TEST(NURBSConstruct, InvalidDefinitionsAreRefused) {
  struct Bad {
    const char* why;
    int p;
    std::vector<double> knots;
    int points;
    std::vector<double> weights;
    GeoStatus expected;
  };
  const std::vector<Bad> bad = {
      {"tiny weight", 2, {0, 0, 0, 1, 2}, 4, {1, 1e-10, 1, 1}, kGeoBadDefinition},
      {"knot repeated too often", 2, {0, 0, 0, 1, 1, 1, 1, 2}, 7, {}, kGeoBadDefinition},
      {"decreasing knots", 2, {0, 0, 0, 2, 1, 3}, 5, {}, kGeoBadDefinition},
      {"last stored knot repeats the end too often",
       3,
       {0, 0, 0, 0, 1, 2, 2},
       6,
       {},
       kGeoBadDefinition},
      {"degree 10", 10, std::vector<double>(23, 0.0), 12, {}, kGeoOutOfDomain},
      {"too few knots", 3, {0, 0, 0, 0}, 4, {}, kGeoOutOfDomain},
      {"infinite knot", 2, {0, 0, 0, INFINITY, 5}, 4, {}, kGeoBadDefinition},
  };
  for (const Bad& b : bad) {
    CRealArray knots;
    for (double k : b.knots) knots.Append(k);
    CPointArray points;
    for (int i = 0; i < b.points; ++i) points.Append(C3Point(i, i * i, 0));
    CRealArray weights;
    for (double w : b.weights) weights.Append(w);
    // The output starts as a non-null dummy, so the null check below passes only if FromDefinition
    // clears it on failure. The dummy must never be dereferenced or deleted.
    CNURBS* out = reinterpret_cast<CNURBS*>(1);
    // Rows without weights pass an empty array rather than a null pointer, and the expected status
    // must still come from the row's own defect.
    EXPECT_EQ(CNURBS::FromDefinition(b.p, knots, points, &weights, &out), b.expected) << b.why;
    EXPECT_EQ(out, nullptr) << b.why;
  }
  // A constructor has no return value, so the failure arrives through st. The object exists all
  // the same and has to answer null for its knots.
  GeoStatus st = kGeoOk;
  CNURBS missing(nullptr, new CControlPoints(), &st);
  EXPECT_EQ(st, kGeoOutOfDomain);
  EXPECT_EQ(missing.Knots(), nullptr);
}

// A common weight cancels in the quotient of weighted sums: with every weight 2, both numerator
// and denominator double. The curve may therefore be stored as non-rational without changing its
// shape.
TEST(NURBSConstruct, EqualWeightsDropTheWeightsAndKeepTheShape) {
  Definition d = Cases()[0];
  d.weights.assign(d.points.size(), 2.0);
  const auto weighted = Make(d);
  d.weights.clear();
  const auto plain = Make(d);
  EXPECT_FALSE(weighted->IsRational());
  // The step 0.25 is exact in binary, so the loop reaches t = 4, the end of the domain, without
  // drift: 17 parameters in all.
  for (double t = 0; t <= 4; t += 0.25) {
    C3Point a, b;
    weighted->EvalPoint(t, a);
    plain->EvalPoint(t, b);
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
  }
}

// The curve stores points multiplied by their weights, but callers read and write Cartesian ones.
// Accessors must convert both ways.
TEST(NURBSConstruct, ControlPointsAndWeightsAreCartesianOutside) {
  const auto curve = Make(Cases()[1]);
  ASSERT_TRUE(curve->IsRational());
  EXPECT_NEAR(curve->GetControlPoint(1).x, 1.0, 1e-15);
  EXPECT_NEAR(curve->GetControlPoint(1).y, 1.0, 1e-15);
  EXPECT_NEAR(curve->GetWeight(-1), 1.0, 0);
  // Changing a weight must rescale the stored point too. For x = 1 the stored value goes from
  // about 0.7071 to 0.5; left alone, dividing by the new weight would give about 1.414 instead of
  // 1.
  ASSERT_EQ(curve->SetWeight(1, 0.5), kGeoOk);
  EXPECT_NEAR(curve->GetControlPoint(1).x, 1.0, 1e-15);
  EXPECT_NEAR(curve->GetWeight(1), 0.5, 0);
  // A zero weight is refused, since the Cartesian point could no longer be recovered by division.
  EXPECT_EQ(curve->SetWeight(1, 0.0), kGeoZeroValue);
  // The end point is Cartesian as well.
  ASSERT_EQ(curve->SetEndPoint(1, C3Point(-2, 0, 0)), kGeoOk);
  C3Point end;
  curve->EvalPoint(curve->EndParam(), end);
  EXPECT_NEAR(end.x, -2.0, 1e-12);
  // A curve without weights has no entry to change, so SetWeight fails rather than turning the
  // curve rational.
  const auto plain = Make(Cases()[0]);
  EXPECT_EQ(plain->SetWeight(0, 2.0), kGeoOutOfDomain);
}

// Only the original is moved. A difference of 10 in x at the same parameter shows that the clone
// has control points of its own.
TEST(NURBSConstruct, CopyIsDeep) {
  const auto curve = Make(Cases()[3]);
  std::unique_ptr<CCurve> copy(curve->Clone());
  curve->TranslateBy(C3Point(10, 0, 0));
  C3Point a, b;
  curve->EvalPoint(1.5, a);
  copy->EvalPoint(1.5, b);
  EXPECT_NEAR(a.x - b.x, 10.0, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
}

TEST(NURBSReverse, ReversedCurveRunsBackwards) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    // Clone returns the base type; the downcast holds because the source is a CNURBS.
    std::unique_ptr<CNURBS> rev(static_cast<CNURBS*>(curve->Clone()));
    ASSERT_EQ(rev->Reverse(), kGeoOk);
    const double s = curve->StartParam(), e = curve->EndParam();
    EXPECT_NEAR(rev->EndParam() - rev->StartParam(), e - s, 1e-12);
    for (int i = 0; i <= 20; ++i) {
      const double t = s + (e - s) * i / 20.0;
      C3Point a, b;
      curve->EvalPoint(t, a);
      // Reversal may shift the domain, so the matching parameter is measured from the reversed
      // start. For a domain [2, 6] that becomes [0, 4], t = 3 pairs with 0 + (6 - 3) = 3.
      rev->EvalPoint(rev->StartParam() + (e - t), b);
      EXPECT_NEAR(a.x, b.x, 1e-11);
      EXPECT_NEAR(a.y, b.y, 1e-11);
      EXPECT_NEAR(a.z, b.z, 1e-11);
    }
  }
}

// Reversing a clamped curve moves its domain to start at 0, so a second reversal restores the knot
// spacing but not the original offset. Knots that began at 2 come back starting at 0, hence the
// subtraction of 2 below.
TEST(NURBSReverse, ClampedDomainMovesToZeroAndBack) {
  Definition d = Cases()[0];
  for (double& k : d.knots) k += 2.0;  // domain [2, 6]
  const auto curve = Make(d);
  ASSERT_EQ(curve->Reverse(), kGeoOk);
  EXPECT_DOUBLE_EQ(curve->StartParam(), 0.0);
  EXPECT_DOUBLE_EQ(curve->EndParam(), 4.0);
  EXPECT_DOUBLE_EQ(curve->Knots()->GetAt(0), 0.0);
  ASSERT_EQ(curve->Reverse(), kGeoOk);
  for (int i = 0; i < curve->Knots()->Count(); ++i) {
    EXPECT_NEAR(curve->Knots()->GetAt(i), d.knots[i] - 2.0, 1e-12);
  }
}

TEST(NURBSSerialise, RationalCurveSurvivesTheRoundTrip) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    // The 16 spare bytes give a writer that overshoots WrittenSize() some room, so that the cursor
    // check can report it.
    std::vector<uint8_t> buffer(curve->WrittenSize() + 16, 0xAB);
    uint8_t* cursor = buffer.data();
    ASSERT_EQ(curve->WriteTo(cursor), kGeoOk);
    EXPECT_EQ(cursor - buffer.data(), curve->WrittenSize());
    int32_t tag = 0;
    // A record opens with a 4-byte tag equal to the value Kind() returns for this curve.
    std::memcpy(&tag, buffer.data(), 4);
    EXPECT_EQ(tag, 5);
    const uint8_t* read = buffer.data();
    CNURBS* back = nullptr;
    // The limit passed is the end of the record, not of the padded buffer, so the reader must
    // manage with exactly WrittenSize() bytes.
    ASSERT_EQ(CNURBS::ReadFrom(read, buffer.data() + curve->WrittenSize(), &back), kGeoOk);
    std::unique_ptr<CNURBS> owner(back);
    EXPECT_EQ(read - buffer.data(), curve->WrittenSize());
    EXPECT_EQ(back->IsRational(), curve->IsRational());
    for (double u = 0.05; u < 1.0; u += 0.1) {
      const double t = curve->StartParam() + u * (curve->EndParam() - curve->StartParam());
      C3Point a, b;
      curve->EvalPoint(t, a);
      back->EvalPoint(t, b);
      // Exact equality is intended: knots, points and weights must come back as the same doubles,
      // so both curves evaluate identically.
      EXPECT_EQ(a, b);
    }
  }
}

TEST(NURBSSerialise, DamagedRecordsAreRefused) {
  const auto curve = Make(Cases()[1]);
  std::vector<uint8_t> buffer(curve->WrittenSize());
  uint8_t* cursor = buffer.data();
  curve->WriteTo(cursor);
  // Every tested prefix is shorter than the record. On refusal the read cursor must stay at the
  // start, so a caller can tell that nothing was consumed.
  for (size_t cut = 0; cut < buffer.size(); cut += 7) {
    const uint8_t* read = buffer.data();
    CNURBS* out = nullptr;
    EXPECT_NE(CNURBS::ReadFrom(read, buffer.data() + cut, &out), kGeoOk);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(read, buffer.data());
  }
  // A knot count far beyond the buffer.
  std::vector<uint8_t> forged = buffer;
  const int32_t huge = 2000;
  // The knot count sits at byte 28. A count of 2000 would need 16000 bytes of doubles, so the
  // reader has to check it against the remaining bytes.
  std::memcpy(forged.data() + 28, &huge, 4);
  const uint8_t* read = forged.data();
  CNURBS* out = nullptr;
  EXPECT_EQ(CNURBS::ReadFrom(read, forged.data() + forged.size(), &out), kGeoBadDefinition);
}

// The period of a record must be 0 or the knot span: anything else made the readers of the curve
// wrap parameters by a step that can be too small to move them at all.
TEST(NURBSSerialise, PeriodOtherThanZeroOrTheKnotSpanIsRefused) {
  // Both a clamped and a periodic curve are tried; 0 and the knot span are accepted for either.
  for (const int which : {0, 2}) {
    const auto curve = Make(Cases()[which]);
    SCOPED_TRACE(Cases()[which].name);
    const double L = curve->EndParam() - curve->StartParam();
    std::vector<uint8_t> buffer(curve->WrittenSize());
    uint8_t* cursor = buffer.data();
    ASSERT_EQ(curve->WriteTo(cursor), kGeoOk);
    // The tiny periods matter because of rounding: doubles near 4 are about 9e-16 apart, so 4 -
    // 1e-20 is still 4 and repeated wrapping would make no progress.
    struct Case {
      double period;
      bool accepted;
    };
    // The last one came from a fuzzed record.
    const Case cases[] = {{0.0, true},
                          {L, true},
                          {1e-20, false},
                          {0.5 * L, false},
                          {2.0 * L, false},
                          {-L, false},
                          {2.064868540694683e-305, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.period);
      std::vector<uint8_t> forged = buffer;
      // The period takes bytes 20 to 27, directly before the knot count. Patching a fresh copy
      // each time keeps the cases independent.
      std::memcpy(forged.data() + 20, &c.period, 8);
      const uint8_t* read = forged.data();
      CNURBS* out = nullptr;
      const GeoStatus st = CNURBS::ReadFrom(read, forged.data() + forged.size(), &out);
      std::unique_ptr<CNURBS> owner(out);
      if (!c.accepted) {
        EXPECT_EQ(st, kGeoBadDefinition);
        EXPECT_EQ(out, nullptr);
        continue;
      }
      ASSERT_EQ(st, kGeoOk);
      EXPECT_EQ(out->Period(), c.period);
      CExtents box;
      // Computing the extents exercises the accepted curve beyond its stored fields, with the
      // period it was given.
      EXPECT_EQ(out->GetExtents(1, 0, &box, nullptr), kGeoOk);
    }
  }
}

// FromPoints treats its input as closed when the first and last points coincide, and picks the
// degree from the number of points that remain.
TEST(NURBSFactories, FromPointsOpenAndClosed) {
  const C3Point open[4] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  CNURBS* out = nullptr;
  ASSERT_EQ(CNURBS::FromPoints(4, open, &out), kGeoOk);
  std::unique_ptr<CNURBS> a(out);
  EXPECT_EQ(a->Degree(), 3);
  EXPECT_EQ(a->Period(), 0.0);
  // Four open points make a single cubic segment: four knots at 0 followed by four at 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a->Knots()->GetKnot(i), i < 4 ? 0.0 : 1.0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a->GetControlPoint(i), open[i]);

  // The repeated last point is dropped, leaving three control points. Knots are then spaced by 1,
  // which makes the period 3.
  const C3Point closed[4] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {0, 0, 0}};
  ASSERT_EQ(CNURBS::FromPoints(4, closed, &out), kGeoOk);
  std::unique_ptr<CNURBS> b(out);
  EXPECT_EQ(b->ControlPointCount(), 3);
  // Three points left: the library curve is quadratic (the 2d API sets its kit curve cubic).
  EXPECT_EQ(b->Degree(), 2);
  EXPECT_DOUBLE_EQ(b->Period(), 3.0);
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(b->Knots()->GetKnot(i), i);

  const C3Point three[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  ASSERT_EQ(CNURBS::FromPoints(3, three, &out), kGeoOk);
  std::unique_ptr<CNURBS> c(out);
  EXPECT_EQ(c->Degree(), 2);
  // Three points of degree 2 need 3 + 2 + 1 = 6 knots. Index 6 lies beyond them, and GetKnot
  // continues the sequence with 2.
  const double expected[7] = {0, 0, 0, 1, 1, 1, 2};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(c->Knots()->GetKnot(i), expected[i]);
  // Starting one point later, the first and last points differ, so the same data now counts as
  // open and three points suffice.
  EXPECT_EQ(CNURBS::FromPoints(3, closed + 1, &out), kGeoOk);
  delete out;
  // Here the ends coincide, so dropping the duplicate leaves two points, too few for a closed
  // curve.
  const C3Point two[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(CNURBS::FromPoints(3, two, &out), kGeoOutOfDomain);
}

// GetDefinition hands out pointers to the curve's own arrays, not copies, so the caller must not
// free them or use them after the curve is gone.
TEST(NURBSFactories, DefinitionKeepsTheCurvesOwnArrays) {
  const auto curve = Make(Cases()[1]);
  int32_t degree = 0;
  const CKnots* knots = nullptr;
  const CControlPoints* points = nullptr;
  const CRealArray* weights = nullptr;
  curve->GetDefinition(&degree, &knots, &points, &weights);
  EXPECT_EQ(degree, 2);
  EXPECT_EQ(knots, curve->Knots());
  EXPECT_EQ(points, curve->ControlPoints());
  EXPECT_EQ(weights, curve->Weights());
  ASSERT_NE(weights, nullptr);
  // Stored homogeneous: the weighted corner point.
  EXPECT_NEAR(points->GetPoint(1).x, std::sqrt(0.5), 1e-15);
  const auto plain = Make(Cases()[0]);
  // The variables still hold the rational curve's pointers, so this also checks that weights is
  // actively set to null.
  plain->GetDefinition(&degree, &knots, &points, &weights);
  EXPECT_EQ(weights, nullptr);
}
