// Mapped and offset curves and their real functions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/curves/EllipArc.h"
#include "geometry/curves/LinearFunction.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/OffsetCurve.h"
#include "geometry/curves/RationalFunction.h"
#include "geometry/curves/RealArray.h"

namespace {
CRealArray Array(std::initializer_list<double> values) {
  CRealArray a;
  for (double v : values) a.Append(v);
  return a;
}

// Counter-clockwise from (1, 0), so the parameter is the angle and the speed is 1. The expected
// values below rest on both.
CEllipArc UnitCircle() {
  GeoStatus st = kGeoOk;
  return CEllipArc(1.0, C3Point(), 0.0, kGeoTwoPi, &st);
}
}  // namespace

TEST(LinearFunction, MapsLinearlyWithoutClamping) {
  // Maps 0..10 onto 2..4 with slope 0.2: 5 gives 3, and 20, outside the domain, gives 6 because
  // the line simply goes on.
  CLinearFunction f(0, 10, 2, 4);
  double v = 0, d = 0;
  ASSERT_EQ(f.EvaluateWithDerivative(5, &v, &d), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 3.0);
  EXPECT_DOUBLE_EQ(d, 0.2);
  ASSERT_EQ(f.Evaluate(20, &v), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 6.0);
  // Both domain ends are equal, so there is no slope to compute. The status reports it, but the
  // outputs are still set to the first value and a zero derivative.
  CLinearFunction empty(1, 1, 2, 4);
  EXPECT_EQ(empty.EvaluateWithDerivative(1, &v, &d), kGeoNotAvailable);
  EXPECT_DOUBLE_EQ(v, 2.0);
  EXPECT_DOUBLE_EQ(d, 0.0);
  std::unique_ptr<CRealFunction> copy(f.Clone());
  ASSERT_EQ(copy->Evaluate(5, &v), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST(RationalFunction, InterpolatesValuesAndSlopes) {
  GeoStatus st = kGeoNotAvailable;
  // The arrays are the abscissae, the values there and the slopes there; the function must
  // reproduce the last two exactly.
  CRationalFunction f(Array({0, 1, 2}), Array({0, 1, 3}), Array({1, 1.5, 2.5}), &st);
  ASSERT_EQ(st, kGeoOk);
  EXPECT_DOUBLE_EQ(f.DomainStart(), 0.0);
  EXPECT_DOUBLE_EQ(f.DomainEnd(), 2.0);
  const double X[3] = {0, 1, 2}, Y[3] = {0, 1, 3}, D[3] = {1, 1.5, 2.5};
  for (int i = 0; i < 3; ++i) {
    double v = 0, d = 0;
    ASSERT_EQ(f.EvaluateWithDerivative(X[i], &v, &d), kGeoOk);
    EXPECT_NEAR(v, Y[i], 1e-12);
    EXPECT_NEAR(d, D[i], 1e-12);
  }
  double v = 0;
  ASSERT_EQ(f.Evaluate(0.5, &v), kGeoOk);
  EXPECT_GT(v, 0.0);
  EXPECT_LT(v, 1.0);
  // Monotone everywhere between the abscissae, with continuous slopes at the midpoints.
  double last = -1;
  // Each sample must exceed the one before it; the start value -1 lies below f(0) = 0, so the
  // first sample passes too.
  for (int i = 0; i <= 200; ++i) {
    ASSERT_EQ(f.Evaluate(2.0 * i / 200, &v), kGeoOk);
    EXPECT_GT(v, last);
    last = v;
  }
  for (const double mid : {0.5, 1.5}) {
    double a = 0, da = 0, b = 0, db = 0;
    f.EvaluateWithDerivative(mid - 1e-9, &a, &da);
    f.EvaluateWithDerivative(mid + 1e-9, &b, &db);
    EXPECT_NEAR(da, db, 1e-6);
  }
  // Clamped before the first abscissa.
  ASSERT_EQ(f.Evaluate(-3, &v), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 0.0);
  std::unique_ptr<CRealFunction> copy(f.Clone());
  // From here on this variable holds the clone's value. Both run the same arithmetic on the same
  // data, so the comparison can be exact.
  ASSERT_EQ(copy->Evaluate(0.5, &last), kGeoOk);
  ASSERT_EQ(f.Evaluate(0.5, &v), kGeoOk);
  EXPECT_EQ(last, v);
}

TEST(RationalFunction, RefusesBadData) {
  struct Bad {
    const char* why;
    CRealArray x, y, d;
  };
  // Each row breaks one rule: at least two abscissae, strictly increasing; values strictly
  // monotone; slopes non-zero with a constant sign; and as many slopes as abscissae.
  const Bad bad[] = {
      {"values not increasing", Array({0, 1, 2}), Array({0, 1, 1}), Array({1, 1.5, 2.5})},
      {"slope changes sign", Array({0, 1, 2}), Array({0, 1, 3}), Array({1, -1, 1})},
      {"first slope zero", Array({0, 1, 2}), Array({0, 1, 3}), Array({0, 1, 1})},
      {"abscissae not increasing", Array({0, 1, 1}), Array({0, 1, 3}), Array({1, 1, 1})},
      {"one abscissa", Array({0}), Array({0}), Array({1})},
      {"too few slopes", Array({0, 1, 2}), Array({0, 1, 3}), Array({1, 1})},
  };
  for (const Bad& b : bad) {
    // Starts as success, so the constructor has to overwrite it. A refused function is still an
    // object: it has no spline and its evaluation fails.
    GeoStatus st = kGeoOk;
    CRationalFunction f(b.x, b.y, b.d, &st);
    EXPECT_EQ(st, kGeoOutOfDomain) << b.why;
    EXPECT_EQ(f.Spline(), nullptr) << b.why;
    double v = 0;
    EXPECT_NE(f.Evaluate(0.5, &v), kGeoOk) << b.why;
  }
  // Decreasing values with negative slopes are fine.
  GeoStatus st = kGeoNotAvailable;
  CRationalFunction down(Array({0, 1}), Array({5, 2}), Array({-2, -4}), &st);
  EXPECT_EQ(st, kGeoOk);
}

TEST(MappedCurve, ReadsTheCurveThroughTheMap) {
  const CEllipArc circle = UnitCircle();
  // The map takes 0..2 to the angles 0..pi. At 1 the angle is pi / 2, so the point is (0, 1) and
  // the circle's derivative (-1, 0) is multiplied by the map's slope pi / 2.
  auto* map = new CLinearFunction(0, 2, 0, kGeoPi);
  CMappedCurve mapped(&circle, map);
  EXPECT_EQ(mapped.Kind(), 10);
  EXPECT_DOUBLE_EQ(mapped.StartParam(), 0.0);
  EXPECT_DOUBLE_EQ(mapped.EndParam(), 2.0);
  C3Point p, d;
  ASSERT_EQ(mapped.EvalTangent(1.0, p, d), kGeoOk);
  EXPECT_NEAR(p.y, 1.0, 1e-12);
  EXPECT_NEAR(d.x, -kGeoPi / 2, 1e-12);  // chain rule
  // No second derivative: no curvature, no solver.
  C3Point t;
  double k = 0;
  EXPECT_EQ(mapped.EvalCurvature(1.0, p, t, &k, nullptr, nullptr), kGeoNotAvailable);
  std::unique_ptr<CCurve> copy(mapped.Clone());
  ASSERT_EQ(copy->EvalPoint(2.0, p), kGeoOk);
  EXPECT_NEAR(p.x, -1.0, 1e-12);
}

TEST(OffsetCurve, CircleOffsetsAndTheirCurvature) {
  const CEllipArc circle = UnitCircle();
  struct Case {
    double distance, radius, curvature;
    bool reversed;
  };
  // On a counter-clockwise circle a positive distance points inwards. With curvature 1 the offset
  // has the factor 1 - distance: its size is the new radius and speed, its reciprocal the new
  // curvature. Distance 2 gives the factor -1, so the curve has passed the centre and runs
  // backwards.
  const Case cases[] = {{0.5, 0.5, 2.0, false}, {-1.0, 2.0, 0.5, false}, {2.0, 1.0, -1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const COffsetCurve off(&circle, c.distance, nullptr);
    C3Point p, t;
    double k = 0, speed = 0;
    ASSERT_EQ(off.EvalCurvature(0.7, p, t, &k, &speed, nullptr), kGeoOk);
    EXPECT_NEAR(std::hypot(p.x, p.y), c.radius, 1e-12);
    EXPECT_NEAR(k, c.curvature, 1e-12);
    EXPECT_NEAR(speed, c.radius, 1e-12);
    C3Point q, d, base, baseD;
    ASSERT_EQ(off.EvalTangent(0.7, q, d), kGeoOk);
    ASSERT_EQ(circle.EvalTangent(0.7, base, baseD), kGeoOk);
    EXPECT_NEAR(q.x, p.x, 1e-12);
    // Beyond the centre the offset runs backwards: derivative and unit tangent both turn.
    EXPECT_EQ(d.x * baseD.x + d.y * baseD.y < 0, c.reversed);
    EXPECT_EQ(t.x * baseD.x + t.y * baseD.y < 0, c.reversed);
    ASSERT_EQ(off.EvalPoint(0.7, q), kGeoOk);
    EXPECT_NEAR(q.y, p.y, 1e-12);
  }
  // The distance equals the radius, so the whole offset shrinks to the centre. Evaluation still
  // succeeds, with speed 0 and an infinite curvature, whose sign is negative.
  const COffsetCurve centre(&circle, 1.0, nullptr);
  C3Point p, t;
  double k = 0, speed = 5;
  ASSERT_EQ(centre.EvalCurvature(0.2, p, t, &k, &speed, nullptr), kGeoOk);
  EXPECT_EQ(k, -kGeoInfinity);
  EXPECT_EQ(speed, 0.0);
}

TEST(OffsetCurve, DomainAndOwnership) {
  auto circle = std::make_unique<CEllipArc>(UnitCircle());
  COffsetCurve off(circle.get(), 0.5, nullptr);
  // A refused domain must leave the old one in place, as the unchanged end shows.
  EXPECT_EQ(off.SetDomain(2, 1), kGeoOutOfDomain);
  EXPECT_DOUBLE_EQ(off.EndParam(), kGeoTwoPi);
  // SetDomain accepts equal ends, but SetStartParam refuses a start equal to the end. Moving the
  // end to 3 then leaves the domain 1 to 3.
  EXPECT_EQ(off.SetDomain(1, 1), kGeoOk);
  EXPECT_EQ(off.SetStartParam(1), kGeoOutOfDomain);
  EXPECT_EQ(off.SetEndParam(3), kGeoOk);
  // The period is that of the base curve and does not shrink with the domain.
  EXPECT_DOUBLE_EQ(off.Period(), kGeoTwoPi);
  CRealArray samples;
  ASSERT_EQ(off.SampleParams(&samples, nullptr, nullptr), kGeoOk);
  EXPECT_DOUBLE_EQ(samples[0], 1.0);
  EXPECT_DOUBLE_EQ(samples[samples.Count() - 1], 3.0);
  {
    // The clone refers to the same base curve. It dies at the end of this block, and the base must
    // still evaluate after that.
    std::unique_ptr<CCurve> copy(off.Clone());
    EXPECT_EQ(static_cast<COffsetCurve*>(copy.get())->Base(), circle.get());
  }
  C3Point p;
  EXPECT_EQ(circle->EvalPoint(0.0, p), kGeoOk);  // the base outlives its offsets
  // Through the curve interface: offsets of curves without an exact offset of their own.
  CCurve* viaBase = nullptr;
  // The qualified name calls the general body and bypasses virtual dispatch, so the result is a
  // COffsetCurve that reads from the circle. Its owner is declared after the circle and is
  // therefore destroyed before it.
  ASSERT_EQ(circle->CCurve::Offset(0.25, &viaBase, nullptr), kGeoOk);
  std::unique_ptr<CCurve> owner(viaBase);
  ASSERT_NE(dynamic_cast<COffsetCurve*>(viaBase), nullptr);
  ASSERT_EQ(viaBase->EvalPoint(0.0, p), kGeoOk);
  EXPECT_NEAR(p.x, 0.75, 1e-12);
}
