// The general bodies of the curve interface, run on small curves defined here that only
// evaluate.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "geometry/curves/Cache.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/Affine.h"
#include "geometry/curves/CurvesDistance.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/OffsetCurve.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/Transform.h"
#include "geometry/curves/Vector.h"

namespace {

// a + t (b - a) on [0, 1].
class TestSegment : public CCurve {
 public:
  TestSegment(const C3Point& a, const C3Point& b) : m_a(a), m_b(b) {}
  // Gives null when memory runs out instead of throwing, so callers have to check the result.
  CCurve* Clone() const override { return new (std::nothrow) TestSegment(*this); }
  double StartParam() const override { return 0; }
  double EndParam() const override { return 1; }
  double Period() const override { return 0; }
  // Writes n + 1 entries, the point first and then the derivatives, so d must have room for all of
  // them.
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    d[0] = m_a + t * (m_b - m_a);
    if (n >= 1) d[1] = m_b - m_a;
    for (int i = 2; i <= n; ++i) d[i] = C3Point();
    return kGeoOk;
  }
  // The tangent is the raw first derivative b - a, not a unit vector, so its length is the speed.
  GeoStatus EvalTangent(double t, C3Point& p, C3Point& d) const override {
    C3Point v[2];
    EvalDerivs(t, 1, v);
    p = v[0];
    d = v[1];
    return kGeoOk;
  }
  GeoStatus EvalPoint(double t, C3Point& p) const override { return EvalDerivs(t, 0, &p); }

 private:
  C3Point m_a, m_b;
};

// centre + r (cos t, sin t, 0) on [t0, t1]; periodic with the library's 2 pi when asked.
class TestCircle : public CCurve {
 public:
  // The periodic flag changes only what Period() reports. The range t0 to t1 is taken as given and
  // need not span a full turn.
  TestCircle(double r, double t0, double t1, bool periodic, C3Point centre = C3Point())
      : m_r(r), m_t0(t0), m_t1(t1), m_periodic(periodic), m_centre(centre) {}
  CCurve* Clone() const override { return new (std::nothrow) TestCircle(*this); }
  double StartParam() const override { return m_t0; }
  double EndParam() const override { return m_t1; }
  double Period() const override { return m_periodic ? kGeoTwoPi : 0.0; }
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    ++evaluations;
    const double c = std::cos(t), s = std::sin(t);
    // Derivatives of sine and cosine repeat after four, hence the index i % 4. With r = 2 and t =
    // 0 the entries before the centre is added are (2, 0), (0, 2), (-2, 0) and (0, -2).
    const C3Point k[4] = {C3Point(c, s), C3Point(-s, c), C3Point(-c, -s), C3Point(s, -c)};
    for (int i = 0; i <= n; ++i) d[i] = m_r * k[i % 4];
    // The centre shifts the position only; adding it to a derivative would falsify speed and
    // curvature.
    d[0] += m_centre;
    return kGeoOk;
  }
  GeoStatus EvalTangent(double t, C3Point& p, C3Point& d) const override {
    C3Point v[2];
    EvalDerivs(t, 1, v);
    p = v[0];
    d = v[1];
    return kGeoOk;
  }
  GeoStatus EvalPoint(double t, C3Point& p) const override { return EvalDerivs(t, 0, &p); }
  // Counts evaluations of any kind, since EvalPoint and EvalTangent both go through EvalDerivs. It
  // is mutable because evaluation is const.
  mutable int evaluations = 0;

 private:
  double m_r, m_t0, m_t1;
  bool m_periodic;
  C3Point m_centre;
};

// (t^2, t^3, 0) on [-1, 1]: a cusp at 0 where the first derivative vanishes.
class TestCusp : public CCurve {
 public:
  CCurve* Clone() const override { return new (std::nothrow) TestCusp(*this); }
  double StartParam() const override { return -1; }
  double EndParam() const override { return 1; }
  double Period() const override { return 0; }
  // At t = 0 the first derivative is (0, 0) and the second is (2, 0), so a direction can be found
  // only from the second.
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    d[0] = C3Point(t * t, t * t * t);
    if (n >= 1) d[1] = C3Point(2 * t, 3 * t * t);
    if (n >= 2) d[2] = C3Point(2, 6 * t);
    return kGeoOk;
  }
  GeoStatus EvalPoint(double t, C3Point& p) const override { return EvalDerivs(t, 0, &p); }
};

// Stores the points and parameters it receives in two parallel vectors. They are not cleared
// between strokes, so a sink used twice holds both strokes one after the other.
class RecordingSink : public CCache {
 public:
  // A negative stopAfter means the sink accepts points without limit.
  explicit RecordingSink(bool skipFirst = false, int stopAfter = -1)
      : m_skip(skipFirst), m_stopAfter(stopAfter) {}
  GeoStatus AddPoint(const C3Point& p, double t) override {
    // The check comes before the push, so stopAfter = 3 keeps three points and refuses the fourth.
    // The status 77 is chosen to be recognisable when it comes back from the tessellation.
    if (m_stopAfter >= 0 && static_cast<int>(points.size()) == m_stopAfter) return 77;
    points.push_back(p);
    params.push_back(t);
    return kGeoOk;
  }
  bool SkipsFirstPoint() const override { return m_skip; }
  std::vector<C3Point> points;
  std::vector<double> params;

 private:
  bool m_skip;
  int m_stopAfter;
};

// A transform that only raises z by 5, so a missing or repeated application shows up directly in
// the recorded points.
struct Lift : CTransform {
  GeoStatus MapPoint(const C3Point& in, C3Point& out) const override {
    out = in + C3Point(0, 0, 5);
    return kGeoOk;
  }
};

}  // namespace

TEST(CurveBase, LengthByGaussQuadrature) {
  TestSegment seg(C3Point(0, 0, 0), C3Point(3, 4, 0));
  double len = 0;
  ASSERT_EQ(seg.GetLength(&len), kGeoOk);
  EXPECT_NEAR(len, 5.0, 1e-13);
  // The length is signed: going from 0.75 back to 0.25 covers half of 5 and gives -2.5.
  ASSERT_EQ(seg.LengthBetween(0.75, 0.25, &len), kGeoOk);
  EXPECT_NEAR(len, -2.5, 1e-13);
  ASSERT_EQ(seg.LengthBetween(0.5, 0.5, &len), kGeoOk);
  EXPECT_EQ(len, 0.0);
  ASSERT_EQ(seg.LengthAtParam(0.2, &len), kGeoOk);
  EXPECT_NEAR(len, 1.0, 1e-13);

  // Half a turn at radius 2 has length 2 pi. The speed is constant at 2, so the quadrature is
  // exact up to rounding.
  TestCircle circle(2, 0, std::numbers::pi, false);
  ASSERT_EQ(circle.GetLength(&len), kGeoOk);
  EXPECT_NEAR(len, 2 * std::numbers::pi, 1e-12);
  double t = 0;
  // The general body does not answer this query; PointAtLength below is the one that searches for
  // a parameter.
  EXPECT_EQ(circle.ParamAtLength(1.0, &t), kGeoNotFound);
}

TEST(CurveBase, PointAtLength) {
  TestSegment seg(C3Point(0, 0, 0), C3Point(3, 4, 0));
  double t = -1;
  C3Point p(9, 9, 9);
  ASSERT_EQ(seg.PointAtLength(0, &t, p), kGeoOk);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(p, C3Point(0, 0, 0));
  // Lengths past the end are refused rather than clamped, even when only 1e-6 too long.
  EXPECT_EQ(seg.PointAtLength(5.000001, &t, p), kGeoNotAvailable);
  EXPECT_EQ(seg.PointAtLength(-0.1, &t, p), kGeoNotAvailable);
  ASSERT_EQ(seg.PointAtLength(2.5, &t, p), kGeoOk);
  EXPECT_NEAR(t, 0.5, 1e-9);

  TestCircle arc(1, 0, std::numbers::pi, false);
  // At radius 1 the arc length equals the parameter, so the expected t is the length itself and x
  // is cos(pi / 3) = 0.5.
  ASSERT_EQ(arc.PointAtLength(std::numbers::pi / 3, &t, p), kGeoOk);
  EXPECT_NEAR(t, std::numbers::pi / 3, 1e-6);
  EXPECT_NEAR(p.x, 0.5, 1e-6);
  // A curve without length is refused even for length 0, which the proper segment above answers
  // with its start.
  TestSegment dot(C3Point(1, 1, 1), C3Point(1, 1, 1));
  EXPECT_EQ(dot.PointAtLength(0, &t, p), kGeoNotAvailable);
}

TEST(CurveBase, DivideByParamAndLength) {
  TestSegment seg(C3Point(0, 0, 0), C3Point(4, 0, 0));
  CPointArray points;
  CRealArray params;
  // On an open curve the ends are left out: four parts give the three inner parameters 0.25, 0.5
  // and 0.75.
  ASSERT_EQ(seg.DivideByParam(4, &points, &params), kGeoOk);
  ASSERT_EQ(points.Count(), 3);
  EXPECT_EQ(points.GetPoint(0), C3Point(1, 0, 0));
  EXPECT_EQ(params[2], 0.75);
  // One part has no inner point. The arrays still hold the previous results, so this also shows
  // that they are emptied first.
  ASSERT_EQ(seg.DivideByParam(1, &points, &params), kGeoOk);
  EXPECT_EQ(points.Count(), 0);
  EXPECT_EQ(params.Count(), 0);

  TestCircle circle(1, 0, kGeoTwoPi, true);
  // On a closed curve the end point is included, so four parts give four points. The first lies at
  // pi / 2 and the last at the end of the range.
  ASSERT_EQ(circle.DivideByParam(4, &points, &params), kGeoOk);
  ASSERT_EQ(points.Count(), 4);
  EXPECT_NEAR(points.GetPoint(0).y, 1.0, 1e-12);
  // The point goes through sine and cosine and is compared with a tolerance, while the last
  // parameter must be the range end exactly.
  EXPECT_TRUE(CVector::PointsEqual(points.GetPoint(3), C3Point(1, 0, 0)));
  EXPECT_EQ(params[3], kGeoTwoPi);

  // The parameter array is optional. The second point is half a turn round, at x = -1.
  ASSERT_EQ(circle.DivideByLength(4, &points, nullptr), kGeoOk);
  ASSERT_EQ(points.Count(), 4);
  EXPECT_NEAR(points.GetPoint(1).x, -1.0, 1e-6);
}

TEST(CurveBase, ClampParamWrapsPeriodicCurves) {
  TestCircle circle(1, 0, kGeoTwoPi, true);
  // Three periods are taken off: 7 pi - 6 pi = pi.
  double t = 7 * std::numbers::pi;
  ASSERT_TRUE(circle.ClampParam(&t));
  EXPECT_NEAR(t, std::numbers::pi, 1e-11);
  t = -std::numbers::pi / 2;
  ASSERT_TRUE(circle.ClampParam(&t));
  EXPECT_NEAR(t, 1.5 * std::numbers::pi, 1e-11);
  // Ten thousand turns away is refused, and a refused parameter keeps its value.
  t = 10000 * kGeoTwoPi;
  EXPECT_FALSE(circle.ClampParam(&t));
  EXPECT_EQ(t, 10000 * kGeoTwoPi);
  // Where the doubles are further apart than the period, a period step moves nothing: the
  // parameter cannot be brought back (and the wrapping ends).
  TestCircle far(1, 1e17, 1e17 + 100, true);
  // Near 1e17 neighbouring doubles are 16 apart, so adding or subtracting 2 pi rounds back to the
  // same number. One value lies above the range and one below, to cover both directions of
  // wrapping.
  for (const double x : {1e17 + 300, 1e17 - 300}) {
    t = x;
    EXPECT_FALSE(far.ClampParam(&t));
    EXPECT_EQ(t, x);
  }

  TestSegment seg(C3Point(), C3Point(1, 0, 0));
  // Without a period, an overshoot of 5e-10 is within tolerance and snaps exactly onto the end,
  // while 1.1 below is refused unchanged.
  t = 1 + 5e-10;
  ASSERT_TRUE(seg.ClampParam(&t));
  EXPECT_EQ(t, 1.0);
  t = -5e-10;
  ASSERT_TRUE(seg.ClampParam(&t));
  EXPECT_EQ(t, 0.0);
  t = 1.1;
  EXPECT_FALSE(seg.ClampParam(&t));
  EXPECT_EQ(t, 1.1);
}

TEST(CurveBase, CurvatureAndArea) {
  TestCircle circle(2, 0, kGeoTwoPi, true);
  C3Point p, tangent;
  double k = 0, speed = 0;
  // Curvature is 1 / r = 0.5 and speed is the length of the first derivative, 2. The tangent comes
  // back with unit length, so its y is 1 and not 2.
  ASSERT_EQ(circle.EvalCurvature(0, p, tangent, &k, &speed, nullptr), kGeoOk);
  EXPECT_NEAR(k, 0.5, 1e-15);
  EXPECT_NEAR(speed, 2.0, 1e-15);
  EXPECT_NEAR(tangent.y, 1.0, 1e-15);
  // The circle runs counter-clockwise seen from +z. Measured against a normal pointing down, the
  // same curvature becomes negative.
  const C3Point down(0, 0, -1);
  ASSERT_EQ(circle.CurvatureAt(1.0, &k, &down), kGeoOk);
  EXPECT_NEAR(k, -0.5, 1e-15);

  TestCusp cusp;
  // The first derivative is zero here and the second is not, which yields infinite curvature with
  // a success status. Callers must be ready for that value.
  ASSERT_EQ(cusp.EvalCurvature(0, p, tangent, &k, &speed, nullptr), kGeoOk);
  EXPECT_EQ(k, kGeoInfinity);
  EXPECT_EQ(tangent, C3Point(1, 0, 0));  // towards P''

  // All derivatives are zero, so no direction exists: the status says so and the tangent is set to
  // zero.
  TestSegment dot(C3Point(1, 1, 1), C3Point(1, 1, 1));
  EXPECT_EQ(dot.EvalCurvature(0.5, p, tangent, &k, nullptr, nullptr), kGeoDegenerate);
  EXPECT_EQ(tangent, C3Point());

  // Starting from 1 shows that the term is added to the sum and does not replace it.
  double sum = 1.0;
  ASSERT_EQ(circle.AddAreaTerm(&sum, nullptr), kGeoOk);
  // The curl integral over a full turn is twice the area.
  EXPECT_NEAR(sum, 1.0 + 2 * std::numbers::pi * 4, 1e-3);
}

TEST(CurveBase, TangentPointFromAnOutsidePoint) {
  TestCircle circle(1, 0, kGeoTwoPi, true);
  double t = 0;
  // The tangents from (2, 0, 0) touch the unit circle where cos t = 1/2, at pi / 3 and 5 pi / 3.
  // The second argument selects between them: 1.0 is near the first, 5.0 near the second.
  ASSERT_EQ(circle.TangentPointFrom(C3Point(2, 0, 0), 1.0, &t), kGeoOk);
  EXPECT_NEAR(std::cos(t), 0.5, 1e-9);
  ASSERT_EQ(circle.TangentPointFrom(C3Point(2, 0, 0), 5.0, &t), kGeoOk);
  EXPECT_NEAR(std::cos(t), 0.5, 1e-9);
  // Both solutions have the same cosine, so only this check tells which one was found.
  EXPECT_NEAR(t, 5 * std::numbers::pi / 3, 1e-9);
}

TEST(CurveBase, EndsSamplesAndDefaults) {
  TestCircle half(1, 0, std::numbers::pi, false);
  EXPECT_FALSE(half.IsClosed());
  EXPECT_TRUE(TestCircle(1, 0, kGeoTwoPi, true).IsClosed());
  EXPECT_TRUE(half.IsBounded());
  EXPECT_FALSE(half.IsDegenerate());
  // A parameter range of 1e-10 leaves the curve with practically no extent, so it counts as
  // degenerate.
  EXPECT_TRUE(TestCircle(1, 1, 1 + 1e-10, false).IsDegenerate());
  EXPECT_EQ(half.Kind(), kCurveOther);
  EXPECT_EQ(half.CostEstimate(), 10000000);

  CRealArray samples;
  // Null bounds stand for the whole range, here sampled at five evenly spaced parameters including
  // both ends.
  ASSERT_EQ(half.SampleParams(&samples, nullptr, nullptr), kGeoOk);
  ASSERT_EQ(samples.Count(), 5);
  EXPECT_EQ(samples[0], 0.0);
  EXPECT_EQ(samples[2], std::numbers::pi / 2);
  EXPECT_EQ(samples[4], std::numbers::pi);
  // SampleParams appends, unlike the dividing methods: the count goes from 5 to 10, and entry 6 is
  // the second new sample, 1 + 1/4.
  const double from = 1, to = 2;
  ASSERT_EQ(half.SampleParams(&samples, &from, &to), kGeoOk);
  EXPECT_EQ(samples.Count(), 10);
  EXPECT_EQ(samples[6], 1.25);

  // BreakParams allocates the array and the caller deletes it. The open curve reports its two
  // ends, the closed one nothing.
  CRealArray* breaks = nullptr;
  ASSERT_EQ(half.BreakParams(3, &breaks), kGeoOk);
  ASSERT_NE(breaks, nullptr);
  EXPECT_EQ(breaks->Count(), 2);
  delete breaks;
  TestCircle full(1, 0, kGeoTwoPi, true);
  ASSERT_EQ(full.BreakParams(3, &breaks), kGeoOk);
  EXPECT_EQ(breaks->Count(), 0);
  delete breaks;

  double next = 0;
  EXPECT_EQ(half.NextKinkParam(0.5, &next), kGeoNotFound);
  // Although no kink is found, next is still set, to the end of the range.
  EXPECT_EQ(next, std::numbers::pi);
  // Starting with a non-null pointer shows that a failed trim clears it.
  CCurve* out = &half;
  EXPECT_EQ(half.TrimInPlace(0.5, 1, &out), kGeoNotAvailable);
  EXPECT_EQ(out, nullptr);
  int32_t count = 3;
  CCurve* piece = nullptr;
  EXPECT_EQ(half.SplitAtNextKink(&count, &piece), kGeoNotFound);
  // The returned piece is the curve itself and not a copy, so it must not be deleted. The count is
  // raised by one from the value passed in.
  EXPECT_EQ(piece, &half);
  EXPECT_EQ(count, 4);
  double w = 0;
  C3Point p;
  ASSERT_EQ(half.EvalHomogeneous(0, p, &w), kGeoOk);
  // A curve that is not rational has weight 1 throughout.
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(half.SetEndPoint(-1, C3Point()), kGeoOk);
  EXPECT_EQ(half.PerpendicularFoot(C3Point(), nullptr, p, &w), kGeoOk);
}

TEST(CurveBase, ClosestPointOrEndTakesTheNearerEnd) {
  TestSegment seg(C3Point(0, 0, 0), C3Point(10, 0, 0));
  C3Point c;
  double t = -1, d = -1;
  // Past the end by 2 in x and 1 in y, so the distance to (10, 0, 0) is the root of 5.
  ASSERT_EQ(seg.ClosestPointOrEnd(C3Point(12, 1, 0), c, &t, &d, 0), kGeoOk);
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(c, C3Point(10, 0, 0));
  EXPECT_NEAR(d, std::sqrt(5.0), 1e-15);
  ASSERT_EQ(seg.ClosestPointOrEnd(C3Point(-3, 0, 0), c, &t, &d, 0), kGeoOk);
  EXPECT_EQ(t, 0.0);
  // Leaving the start out, the end is the only end candidate.
  ASSERT_EQ(seg.ClosestPointOrEnd(C3Point(-3, 0, 0), c, &t, &d, 1), kGeoOk);
  // The end is 13 away from (-3, 0, 0). This is only an upper bound, because an interior candidate
  // may be nearer.
  EXPECT_LE(d, 13.0);
}

TEST(CurveBase, TessellateEmitsNothingForAnEmptyRange) {
  TestCircle circle(1, 0, kGeoTwoPi, true);
  RecordingSink sink;
  // A range of 5e-7 counts as empty: the call succeeds without sending a point or evaluating the
  // curve.
  EXPECT_EQ(circle.Tessellate(1.0, 1.0 + 5e-7, 0.01, nullptr, &sink), kGeoOk);
  EXPECT_TRUE(sink.points.empty());
  EXPECT_EQ(circle.evaluations, 0);
}

TEST(CurveBase, TessellateIsDeterministicAndWithinTheChord) {
  TestCircle circle(100, 0, kGeoTwoPi, true);
  RecordingSink a, b;
  ASSERT_EQ(circle.TessellateAll(0.01, nullptr, &a), kGeoOk);
  ASSERT_EQ(circle.TessellateAll(0.01, nullptr, &b), kGeoOk);
  // The parameters of both runs must match exactly, which holds only if no state carries over from
  // one stroke to the next.
  ASSERT_EQ(a.params, b.params);
  ASSERT_GT(a.points.size(), 10u);
  EXPECT_EQ(a.params.front(), 0.0);
  EXPECT_EQ(a.params.back(), kGeoTwoPi);
  for (size_t i = 1; i < a.params.size(); ++i) {
    // The sagitta over dt is r (1 - cos(dt / 2)). For 0.01 at radius 100 that allows dt of about
    // 0.0283, or 222 chords per turn. The bound below leaves one percent of slack.
    const double dt = a.params[i] - a.params[i - 1];
    ASSERT_GT(dt, 0.0);
    // Sagitta of the chord over dt on a circle of radius 100.
    EXPECT_LE(100 * (1 - std::cos(dt / 2)), 0.0101) << i;
  }
  // The number of chords stays near what the tolerance allows (the sagitta rule gives 222).
  EXPECT_LT(a.points.size(), 700u);
}

TEST(CurveBase, TessellateHonoursSinkAndTransform) {
  TestSegment seg(C3Point(0, 0, 0), C3Point(10, 0, 0));
  // A sink that skips the first point receives no start point, so the first recorded parameter is
  // greater than 0; the end is still sent.
  RecordingSink skip(true);
  ASSERT_EQ(seg.TessellateAll(0.1, nullptr, &skip), kGeoOk);
  ASSERT_FALSE(skip.points.empty());
  EXPECT_GT(skip.params.front(), 0.0);
  EXPECT_EQ(skip.params.back(), 1.0);

  // Points reach the sink already transformed, so both recorded ends have z = 5.
  Lift lift;
  RecordingSink lifted;
  ASSERT_EQ(seg.TessellateAll(0.1, &lift, &lifted), kGeoOk);
  EXPECT_EQ(lifted.points.front(), C3Point(0, 0, 5));
  EXPECT_EQ(lifted.points.back(), C3Point(10, 0, 5));

  TestCircle circle(1, 0, kGeoTwoPi, true);
  // The sink's own status ends the tessellation and is returned unchanged, with the three accepted
  // points kept.
  RecordingSink stop(false, 3);
  EXPECT_EQ(circle.TessellateAll(0.001, nullptr, &stop), 77);
  EXPECT_EQ(stop.points.size(), 3u);
}

TEST(CurveBase, TessellateProbesFollowTheWindowsSequence) {
  // A straight curve that records where it is evaluated: the first chord is P(0)P(1/32) and
  // its three probes sit at x0 + (1 + r/32767) 0.3333 (x1 - x0) with r = 38, 7719, 21238, the
  // Windows sequence from seed 0, restarted for every stroke.
  struct Recording : TestSegment {
    Recording() : TestSegment(C3Point(0, 0, 0), C3Point(1, 0, 0)) {}
    // Records only calls made through EvalPoint. The order of the entries is what the test checks,
    // so a change in the order of evaluation breaks it.
    GeoStatus EvalPoint(double t, C3Point& p) const override {
      at.push_back(t);
      return TestSegment::EvalPoint(t, p);
    }
    mutable std::vector<double> at;
  } line;
  RecordingSink sink;
  // The second stroke expects the same parameters as the first, which fails if the random sequence
  // continues instead of restarting.
  for (int stroke = 0; stroke < 2; ++stroke) {
    // Emptied for each stroke, so index 0 is the first evaluation of that stroke.
    line.at.clear();
    ASSERT_EQ(line.TessellateAll(0.1, nullptr, &sink), kGeoOk);
    ASSERT_GE(line.at.size(), 5u);
    // The first probe splits the chord, and the next two split the parts to its left and right: q1
    // is about 0.01043, q2 about 0.00429 in [0, q1] and q3 about 0.02187 in [q1, e].
    const double e = 1.0 / 32.0;
    // The values are compared for exact equality, so the order of operations matters. Rearranging
    // these formulas could change the last bit and fail the test.
    const double q1 = 0.0 + (1.0 + 38 / 32767.0) * 0.3333 * (e - 0.0);
    const double q2 = 0.0 + (1.0 + 7719 / 32767.0) * 0.3333 * (q1 - 0.0);
    const double q3 = q1 + (1.0 + 21238 / 32767.0) * 0.3333 * (e - q1);
    EXPECT_EQ(line.at[0], 0.0);
    EXPECT_EQ(line.at[1], e);
    EXPECT_EQ(line.at[2], q1);
    EXPECT_EQ(line.at[3], q2);
    EXPECT_EQ(line.at[4], q3);
  }
  // A straight line needs no point between its ends.
  EXPECT_EQ(sink.params.back(), 1.0);
}

TEST(CurveBase, ChordDeviationVanishesForCubics) {
  TestCusp cubic;  // (t^2, t^3): polynomial of degree 3
  C3Point pts[9];
  // The start point has to be in pts[0] before the call, so it is evaluated here first.
  cubic.EvalPoint(-1, pts[0]);
  double dev = -1;
  ASSERT_EQ(cubic.TestChordDeviation(-1, 2, 1e-9, pts, &dev), kGeoOk);
  EXPECT_LT(dev, 1e-12);
  TestCircle circle(1, 0, kGeoTwoPi, true);
  circle.EvalPoint(0, pts[0]);
  // A circle is not a polynomial, so the tolerance is missed. The deviation is filled in on this
  // outcome too.
  EXPECT_EQ(circle.TestChordDeviation(0, 3, 1e-3, pts, &dev), kGeoNotFound);
  EXPECT_GT(dev, 1e-3);
}

TEST(CurveBase, ApproximationKnots) {
  TestCircle arc(1, 0, std::numbers::pi, false);
  // A non-null marker that is never dereferenced; it shows that a refused call sets the pointer to
  // null.
  CKnots* knots = reinterpret_cast<CKnots*>(1);
  EXPECT_EQ(arc.ApproximationKnots(0, &knots), kGeoZeroValue);
  EXPECT_EQ(knots, nullptr);

  ASSERT_EQ(arc.ApproximationKnots(1e-3, &knots), kGeoOk);
  ASSERT_NE(knots, nullptr);
  EXPECT_EQ(knots->Degree(), 3);
  ASSERT_GE(knots->Count(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*knots)[i], 0.0);  // open ends: fourfold start
  // Beyond the fourfold start each knot is strictly greater than the one before, so inner knots
  // are simple.
  for (int i = 4; i < knots->Count(); ++i) EXPECT_GT((*knots)[i], (*knots)[i - 1]);
  // The end of the range is not stored as a knot; SpanLength supplies the full length pi.
  EXPECT_LT((*knots)[knots->Count() - 1], std::numbers::pi);
  EXPECT_NEAR(knots->SpanLength(), std::numbers::pi, 1e-15);
  // Saved before the knots are deleted, for comparison with the tighter tolerance, which must
  // produce more knots.
  const int coarse = knots->Count();
  delete knots;

  ASSERT_EQ(arc.ApproximationKnots(1e-6, &knots), kGeoOk);
  EXPECT_GT(knots->Count(), coarse);
  delete knots;

  // Matching first and second derivatives at the ends: a double start knot.
  TestCircle full(1, 0, kGeoTwoPi, true);
  ASSERT_EQ(full.ApproximationKnots(1e-3, &knots), kGeoOk);
  EXPECT_EQ((*knots)[0], 0.0);
  EXPECT_EQ((*knots)[1], 0.0);
  EXPECT_GT((*knots)[2], 0.0);
  delete knots;
}

TEST(CurveBase, GeneralBodiesWithoutAnAnswer) {
  TestSegment seg(C3Point(), C3Point(1, 0, 0));
  EXPECT_EQ(seg.TransformBy(nullptr), kGeoNotAvailable);
  EXPECT_EQ(seg.Reverse(), kGeoNotAvailable);
  EXPECT_EQ(seg.TranslateBy(C3Point()), kGeoNotAvailable);
  EXPECT_EQ(seg.WrittenSize(), 0);
  uint8_t buffer[8];
  uint8_t* cursor = buffer;
  EXPECT_EQ(seg.WriteTo(cursor), kGeoNotAvailable);
  // A write that is not available must leave the cursor in place, or whatever is written next
  // would start at the wrong byte.
  EXPECT_EQ(cursor, buffer);
  EXPECT_EQ(seg.ProjectToPlane(nullptr, nullptr, 1), nullptr);
  EXPECT_FALSE(seg.MergeCollinear(&seg));
  EXPECT_FALSE(seg.IsScanDegenerate(0, 0));
  EXPECT_EQ(seg.CheckOffsetDistance(1, 0, nullptr), kGeoNotAvailable);
  int32_t count = 0;
  EXPECT_EQ(seg.CountIntercepts(&seg, &count), kGeoNotAvailable);
  C3Point pts[2];
  double bulges[2];
  EXPECT_EQ(seg.ToBulges(pts, bulges, &count), kGeoNotAvailable);
  CExtents box;
  EXPECT_EQ(seg.GetCachedExtents(&box), kGeoNotAvailable);

  // Remembers which curve it was handed and returns a distinctive status, so the test can tell
  // that the curve passes itself on and that the status comes back unchanged.
  struct Recorder : CCurveIntersector {
    GeoStatus WithCurve(const CCurve* c) override {
      seen = c;
      return 5;
    }
    const CCurve* seen = nullptr;
  } intersector;
  EXPECT_EQ(seg.DispatchIntersect(&intersector), 5);
  EXPECT_EQ(intersector.seen, &seg);
  // A general curve is not a line, so this dispatch is refused without a usable status from the
  // intersector.
  EXPECT_EQ(seg.DispatchIntersectAsLine(&intersector), kGeoNotAvailable);
}

namespace {
// A figure eight (sin t, sin 2t / 2) on [-1, pi + 1]: it passes the origin at t = 0 and t = pi.
class TestEight : public CCurve {
 public:
  CCurve* Clone() const override { return new (std::nothrow) TestEight(*this); }
  // The range reaches 1 beyond each of the two crossing parameters, so both passes through the
  // origin lie inside it and not at an end.
  double StartParam() const override { return -1; }
  double EndParam() const override { return std::numbers::pi + 1; }
  double Period() const override { return 0; }
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    d[0] = C3Point(std::sin(t), std::sin(2 * t) / 2);
    if (n >= 1) d[1] = C3Point(std::cos(t), std::cos(2 * t));
    if (n >= 2) d[2] = C3Point(-std::sin(t), -2 * std::sin(2 * t));
    for (int i = 3; i <= n; ++i) d[i] = C3Point();
    return kGeoOk;
  }
  GeoStatus EvalTangent(double t, C3Point& p, C3Point& d) const override {
    C3Point v[2];
    EvalDerivs(t, 1, v);
    p = v[0];
    d = v[1];
    return kGeoOk;
  }
  GeoStatus EvalPoint(double t, C3Point& p) const override { return EvalDerivs(t, 0, &p); }
};
}  // namespace

TEST(CurveBase, ClosestPointByProjection) {
  TestCircle circle(2, 0, std::numbers::pi, false, C3Point(1, 1, 0));
  C3Point c;
  double t = 0, d = 0;
  // The query point lies 4 from the centre in the direction of angle 1, so the foot is at t = 1
  // and the distance is 4 - 2 = 2. Infinity as the last argument excludes no parameter.
  ASSERT_EQ(circle.ClosestPoint(C3Point(1 + 4 * std::cos(1.0), 1 + 4 * std::sin(1.0), 0), c, &t, &d,
                                1e-9, kGeoInfinity),
            kGeoOk);
  EXPECT_NEAR(t, 1.0, 1e-9);
  EXPECT_NEAR(d, 2.0, 1e-9);
  // The excluded parameter is skipped: the best remaining candidate is elsewhere.
  ASSERT_EQ(circle.ClosestPoint(C3Point(3, 1, 0), c, &t, &d, 1e-9, 0.0), kGeoOk);
  // The point (3, 1, 0) lies on the curve at t = 0, so without the exclusion the answer would be
  // exactly that parameter.
  EXPECT_GT(std::fabs(t), 1e-6);
  // The top of the circle is at y = 3. An offset of 0.0005 is within the tolerance of 0.001, and
  // 0.01 is not.
  EXPECT_TRUE(circle.HitTest(C3Point(1, 3.0005, 0), 1e-3));
  EXPECT_FALSE(circle.HitTest(C3Point(1, 3.01, 0), 1e-3));
  // The search starts from 1.2 and settles at pi / 2, directly below the point.
  ASSERT_EQ(circle.ClosestPointFrom(C3Point(1, 5, 0), 1.2, c, &t, &d, 1e-9), kGeoOk);
  EXPECT_NEAR(t, std::numbers::pi / 2, 1e-9);

  // Beyond the end, with the nearest interior solution farther away: the end point wins.
  TestCircle arc(1, 0, std::numbers::pi / 2, false);
  // Seen from the centre the point is at about 104 degrees, past the end of the quarter circle at
  // 90.
  ASSERT_EQ(arc.ClosestPointOrEnd(C3Point(-0.5, 2, 0), c, &t, &d, 0), kGeoOk);
  EXPECT_EQ(t, std::numbers::pi / 2);
}

TEST(CurveBase, SelfIntersectionsOfAFigureEight) {
  TestEight eight;
  CRealArray params;
  ASSERT_EQ(eight.SelfIntersections(&params, 1e-9), kGeoOk);
  // One crossing is reported as two parameters, one for each pass through the point.
  ASSERT_EQ(params.Count(), 2);
  EXPECT_NEAR(params[0], 0.0, 1e-6);
  EXPECT_NEAR(params[1], std::numbers::pi, 1e-6);
  TestCircle circle(1, 0, std::numbers::pi, false);
  CRealArray none;
  ASSERT_EQ(circle.SelfIntersections(&none, 1e-9), kGeoOk);
  EXPECT_EQ(none.Count(), 0);
}

TEST(CurveBase, DerivedCurves) {
  TestCircle arc(2, 0, std::numbers::pi, false);
  CMappedCurve* byLength = nullptr;
  ASSERT_EQ(arc.ArcLengthCurve(0, std::numbers::pi, &byLength), kGeoOk);
  ASSERT_NE(byLength, nullptr);
  C3Point p;
  // The parameter of this curve is the distance travelled. The half circle has length 2 pi, so pi
  // is its middle, the point (0, 2).
  ASSERT_EQ(byLength->EvalPoint(std::numbers::pi, p), kGeoOk);  // half of the length 2 pi
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 2, 1e-6);
  delete byLength;

  // Unit axes along x and y make this a pure shift by 5, which takes the start (2, 0, 0) to (7, 0,
  // 0).
  CAffine shift(C3Point(5, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0));
  CCurve* moved = nullptr;
  ASSERT_EQ(arc.TransformedCopy(&shift, &moved), kGeoOk);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Kind(), kCurveTransformed);  // the test curve cannot move itself
  ASSERT_EQ(moved->EvalPoint(0, p), kGeoOk);
  EXPECT_EQ(p, C3Point(7, 0, 0));
  delete moved;

  CCurve* offset = nullptr;
  ASSERT_EQ(arc.Offset(0.5, &offset, nullptr), kGeoOk);
  ASSERT_NE(offset, nullptr);
  delete offset;
}

TEST(CurveBase, HitTestInViewAlongZAndAlongX) {
  TestCircle circle(1, 0, kGeoTwoPi, true);
  CRealArray z;
  z.Append(0);
  z.Append(0);
  z.Append(1);
  double t = -1;
  // Looking along z, the height 7 does not count: the point is 0.001 from the circle in view, and
  // the next one 0.1.
  EXPECT_TRUE(circle.HitTestInView(C3Point(0, 1.001, 7), z, 0.01, &t));
  EXPECT_NEAR(t, std::numbers::pi / 2, 1e-2);
  EXPECT_FALSE(circle.HitTestInView(C3Point(0, 1.1, 7), z, 0.01, &t));
  // A direction without its three components cannot define a view, so the test reports no hit.
  CRealArray shortDirection;
  EXPECT_FALSE(circle.HitTestInView(C3Point(), shortDirection, 1, &t));
}
