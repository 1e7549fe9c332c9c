// Curve-pair intersection, fillet points and the curve-pair tests; the general curve bodies
// that run on the solvers (closest point, view hit test, self-intersections, arc length).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/curves/CompositeCurve.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/EllipArcEllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/LineLine.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"
#include "geometry/curves/tests/NURBSCases.h"

using namespace nurbscases;

namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal checks can only return from a void
// function. A rejected arc is therefore recorded as a failure, but the test still goes on with it.
CEllipArc Arc(double r, C3Point c, double s, double sweep) {
  GeoStatus st = kGeoOk;
  CEllipArc arc(r, c, s, sweep, &st);
  EXPECT_EQ(st, kGeoOk);
  return arc;
}

// Every pair i of the lists is one meeting point of the two curves.
void ExpectAligned(const CCurve& a, const CCurve& b, const CRealArray& pa, const CRealArray& pb,
                   double tol) {
  // The counts must match before the loop indexes both lists by the same i. A failed ASSERT leaves
  // this helper but not the calling test. Two empty lists pass, so callers that expect meetings
  // have to check the count themselves.
  ASSERT_EQ(pa.Count(), pb.Count());
  for (int32_t i = 0; i < pa.Count(); ++i) {
    C3Point p, q;
    ASSERT_EQ(a.EvalPoint(pa[i], p), kGeoOk);
    ASSERT_EQ(b.EvalPoint(pb[i], q), kGeoOk);
    // Compares points and not parameters, since the two curves have unrelated parametrisations.
    // Callers mostly pass a tolerance here somewhat looser than the one given to the intersector.
    EXPECT_LT(CVector::Distance(p, q), tol) << "pair " << i;
  }
}

// A figure eight, x = cos t, y = sin 2t / 2, over [0.2, 2 pi - 0.2]: it crosses itself at the
// origin (t = pi/2 and 3 pi/2). Only the general curve bodies serve it.
class CFigureEight : public CCurve {
 public:
  // The domain stops 0.2 short of a full turn at both ends, so the curve is open: it starts near
  // (0.98, 0.19) and ends near (0.98, -0.19). That leaves the crossing at the origin as the one
  // place it meets itself, and the period is 0.
  CCurve* Clone() const override { return new CFigureEight(*this); }
  double StartParam() const override { return 0.2; }
  double EndParam() const override { return 2 * std::numbers::pi - 0.2; }
  double Period() const override { return 0.0; }
  // Writes d[0] up to d[min(n, 2)], so the caller's array needs n + 1 entries for n up to 2. For a
  // higher order it still fills the first three and then answers kGeoNotAvailable.
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    d[0] = C3Point(std::cos(t), std::sin(2 * t) / 2, 0);
    if (n >= 1) d[1] = C3Point(-std::sin(t), std::cos(2 * t), 0);
    if (n >= 2) d[2] = C3Point(-std::cos(t), -2 * std::sin(2 * t), 0);
    return n <= 2 ? kGeoOk : kGeoNotAvailable;
  }
  // The tangent is the raw first derivative, not a unit vector; its length is the speed at t.
  GeoStatus EvalTangent(double t, C3Point& p, C3Point& d) const override {
    C3Point v[2];
    EvalDerivs(t, 1, v);
    p = v[0];
    d = v[1];
    return kGeoOk;
  }
  // Passing the address of a single point is enough, because with n = 0 EvalDerivs writes d[0]
  // alone.
  GeoStatus EvalPoint(double t, C3Point& p) const override { return EvalDerivs(t, 0, &p); }
};

}  // namespace

// The second segment overlaps the first along x = 5 to 10. Such a shared stretch has no single
// meeting point, so it gives the same answer as the parallel case: success with empty lists.
TEST(CurvePair, ParallelAndCollinearSegmentsDoNotMeet) {
  const CLine a(C3Point(0, 0, 0), C3Point(10, 0, 0));
  for (const CLine& b :
       {CLine(C3Point(0, 1, 0), C3Point(10, 1, 0)), CLine(C3Point(5, 0, 0), C3Point(15, 0, 0))}) {
    CRealArray pa, pb;
    // A stale entry put in beforehand shows that the intersector empties the caller's lists even
    // when it finds nothing.
    pa.Append(99);
    EXPECT_EQ(IntersectCurves(&a, &b, &pa, &pb, 1e-9), kGeoOk);
    EXPECT_EQ(pa.Count(), 0);
    EXPECT_EQ(pb.Count(), 0);
  }
}

// Segments run from parameter 0 to 1, so the shared corner (10, 0) is the end of one and the start
// of the other. A touch at both domain limits must still count, and count once.
TEST(CurvePair, PerpendicularSegmentsMeetingAtAnEndGiveOnePair) {
  const CLine a(C3Point(0, 0, 0), C3Point(10, 0, 0));
  const CLine b(C3Point(10, 0, 0), C3Point(10, 5, 0));
  CRealArray pa, pb;
  ASSERT_EQ(IntersectCurves(&a, &b, &pa, &pb, 1e-9), kGeoOk);
  ASSERT_EQ(pa.Count(), 1);
  EXPECT_DOUBLE_EQ(pa[0], 1.0);
  EXPECT_DOUBLE_EQ(pb[0], 0.0);
}

TEST(CurvePair, RayThroughANURBSWhoseEndLiesOnIt) {
  // An arch from (-1, 0) over (0, 2) down to (1, 0); the ray along y = 0 from (-5, 0) crosses
  // nothing in the middle, but touches both ends; along y = 1 it crosses twice.
  const auto arch =
      Make(Definition{"arch", 2, {0, 0, 0, 1}, {{-1, 0, 0}, {0, 2, 0}, {1, 0.5, 0}}, {}});
  // With the control points above, y(t) = 4t - 3.5t². It is zero at t = 0 and at t = 8/7, which
  // lies past the end of the domain, so this ray meets the arch at its start alone.
  const CRay low(C3Point(-5, 0, 0), C3Point(1, 0, 0));
  CRealArray pr, pn;
  ASSERT_EQ(IntersectCurves(&low, arch.get(), &pr, &pn, 1e-9), kGeoOk);
  ExpectAligned(low, *arch, pr, pn, 1e-9);
  ASSERT_EQ(pn.Count(), 1);  // the start of the arch, once
  EXPECT_NEAR(pn[0], 0.0, 1e-12);
  // At height 0.5 the equation 3.5t² - 4t + 0.5 = 0 has the roots t = 1/7 and t = 1. The second is
  // the arch's end point (1, 0.5), so the intersector must keep a root that falls exactly on the
  // domain limit.
  const CRay mid(C3Point(-5, 0.5, 0), C3Point(1, 0, 0));
  ASSERT_EQ(IntersectCurves(arch.get(), &mid, &pn, &pr, 1e-9), kGeoOk);
  ExpectAligned(*arch, mid, pn, pr, 1e-9);
  EXPECT_EQ(pn.Count(), 2);  // one crossing and the end point on the ray
}

// The circle has radius 2 about the origin. The tangent touches at (0, 2), and the secant at
// height 1 crosses at x = ±√3. The point (1.2, 1.6) is on the circle since 1.44 + 2.56 = 4, while
// (1, 1) lies inside it.
TEST(CurvePair, LinesAndCircles) {
  const CEllipArc circle = Arc(2.0, C3Point(0, 0, 0), 0.0, kGeoTwoPi);
  struct Case {
    const char* name;
    C3Point a, b;
    int expected;
    GeoStatus status;
  };
  // A line along the circle's normal that misses it answers -1, unlike a miss in the plane.
  const Case cases[] = {
      {"tangent", {-5, 2, 0}, {5, 2, 0}, 1, kGeoOk},
      {"secant", {-5, 1, 0}, {5, 1, 0}, 2, kGeoOk},
      {"miss", {-5, 3, 0}, {5, 3, 0}, 0, kGeoOk},
      {"along the normal", {1.2, 1.6, -4}, {1.2, 1.6, 4}, 1, kGeoOk},
      {"along the normal, off the circle", {1, 1, -4}, {1, 1, 4}, 0, kGeoNotAvailable},
      {"along the normal, ending short of the plane",
       {1.2, 1.6, 1},
       {1.2, 1.6, 4},
       0,
       kGeoNotAvailable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CLine line(c.a, c.b);
    CRealArray pl, pc;
    // The status is compared with the table, not with kGeoOk, because two of the cases are
    // expected to fail. On those failures both lists must still come back empty, as the count
    // checks demand.
    ASSERT_EQ(IntersectCurves(&line, &circle, &pl, &pc, 1e-9), c.status);
    EXPECT_EQ(pl.Count(), c.expected);
    ExpectAligned(line, circle, pl, pc, 1e-9);
    // The same with the circle first: the lists follow the caller's order.
    ASSERT_EQ(IntersectCurves(&circle, &line, &pc, &pl, 1e-9), c.status);
    EXPECT_EQ(pl.Count(), c.expected);
    ExpectAligned(circle, line, pc, pl, 1e-9);
  }
}

TEST(CurvePair, TwoCircles) {
  const CEllipArc a = Arc(2.0, C3Point(0, 0, 0), 0.0, kGeoTwoPi);
  struct Case {
    const char* name;
    C3Point centre;
    double r;
    int expected;
  };
  // Circle a has radius 2. The first case leaves a gap of 4e-7, which the tolerance of 1e-6 must
  // accept as one touch. The crossing case has its centres √5 ≈ 2.24 apart, between the difference
  // 0.5 and the sum 3.5 of the radii. Both touching cases meet a at angle 0, where the full circle
  // begins and ends, so the point must not be listed twice.
  const Case cases[] = {{"touching outside", {3.0000004, 0, 0}, 1.0, 1},
                        {"crossing", {2, 1, 0}, 1.5, 2},
                        {"touching inside", {1, 0, 0}, 1.0, 1},
                        {"concentric", {0, 0, 0}, 1.0, 0},
                        {"apart", {9, 0, 0}, 1.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CEllipArc b = Arc(c.r, c.centre, 1.0, kGeoTwoPi);
    CRealArray pa, pb;
    ASSERT_EQ(IntersectCurves(&a, &b, &pa, &pb, 1e-6), kGeoOk);
    EXPECT_EQ(pa.Count(), c.expected);
    ExpectAligned(a, b, pa, pb, 1e-6);
    // Smaller circle first: the pairs come back in the caller's order all the same.
    ASSERT_EQ(IntersectCurves(&b, &a, &pb, &pa, 1e-6), kGeoOk);
    EXPECT_EQ(pa.Count(), c.expected);
    ExpectAligned(b, a, pb, pa, 1e-6);
  }
}

// The centres differ slightly and the ellipse is turned by 0.3, so no symmetry helps the solver.
// The circle's radius 2.5 lies between the half axes 4 and 1.5, and it cuts the ellipse on both
// sides of both long flanks.
TEST(CurvePair, CircleAndEllipseMeetInFourPoints) {
  GeoStatus st = kGeoOk;
  const CEllipArc ellipse(C3Point(1, 1, 0), 4.0, 1.5, 0.3, &st);
  const CEllipArc circle = Arc(2.5, C3Point(1.2, 0.9, 0), 0.0, kGeoTwoPi);
  for (const bool ellipseFirst : {true, false}) {
    const CCurve& a = ellipseFirst ? static_cast<const CCurve&>(ellipse) : circle;
    const CCurve& b = ellipseFirst ? static_cast<const CCurve&>(circle) : ellipse;
    CRealArray pa, pb;
    ASSERT_EQ(IntersectCurves(&a, &b, &pa, &pb, 1e-9), kGeoOk);
    EXPECT_EQ(pa.Count(), 4);
    ExpectAligned(a, b, pa, pb, 1e-8);
  }
  // Tilted into another plane, the same four.
  const C3Point axis = C3Point(0, 1, 1) * (1 / std::sqrt(2.0));
  // Both curves are built from axis vectors lying in the plane y = z. The second axis (0, 1.5,
  // 1.5)/√2 has length 1.5, so the ellipse is again 4 by 1.5. Here the circle's centre is moved
  // 0.5 along the major axis, so the points differ from those above but their number does not.
  const CEllipArc tiltedEllipse(C3Point(0, 0, 0), C3Point(4, 0, 0),
                                C3Point(0, 1.5, 1.5) * (1 / std::sqrt(2.0)), 0, kGeoTwoPi);
  const CEllipArc tiltedCircle(C3Point(0.5, 0, 0), C3Point(2.5, 0, 0), axis * 2.5, 0, kGeoTwoPi);
  CRealArray pa, pb;
  ASSERT_EQ(IntersectCurves(&tiltedEllipse, &tiltedCircle, &pa, &pb, 1e-9), kGeoOk);
  EXPECT_EQ(pa.Count(), 4);
  ExpectAligned(tiltedEllipse, tiltedCircle, pa, pb, 1e-8);
}

// Circles against axis-aligned and turned ellipses, among them centres in line with an axis
// (where the closed form's quartic is a perfect square with double roots). The reference is a
// sign-change scan of the ellipse's equation along the circle, refined by bisection.
TEST(CurvePair, CircleAndEllipseFindEveryCrossing) {
  struct Case {
    const char* name;
    C3Point ellipseCentre;
    double a, b, turn;
    C3Point circleCentre;
    double r;
    int expected;
  };
  // For the common centre, x²/9 + y² = 1 and x² + y² = 4 give x² = 3.375 and y² = 0.625, hence
  // four symmetric points. In the case with radius 5.8 the circle's right end (4.8, 0.2) is inside
  // the ellipse while its left end at x = -6.8 is outside, which leaves two crossings.
  const Case cases[] = {
      {"common centre", {0, 0, 0}, 3, 1, 0, {0, 0, 0}, 2, 4},
      {"centre on the minor axis", {0, 0, 0}, 3, 1, 0, {0, 0.5, 0}, 2, 4},
      {"centre on the major axis", {0, 0, 0}, 3, 1, 0, {0.4, 0, 0}, 2, 4},
      {"two crossings near the end of the major axis", {0, 0, 0}, 6, 2.5, 0, {-1, 0.2, 0}, 5.8, 2},
      {"common centre, turned and moved", {1, -2, 0}, 3, 1, 0.7, {1, -2, 0}, 2, 4},
      {"general position", {1, 1, 0}, 4, 1.5, 0.3, {1.2, 0.9, 0}, 2.5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoStatus st = kGeoOk;
    const CEllipArc ellipse(c.ellipseCentre, c.a, c.b, c.turn, &st);
    ASSERT_EQ(st, kGeoOk);
    const CEllipArc circle = Arc(c.r, c.circleCentre, 0.0, kGeoTwoPi);
    // The ellipse's equation at angle t of the circle.
    const double ct = std::cos(c.turn), snt = std::sin(c.turn);
    // Turns the offset from the ellipse's centre back by the turn angle and scales it by the half
    // axes. The result is negative inside the ellipse, zero on it and positive outside, so a
    // change of sign marks a crossing.
    auto f = [&](double t) {
      const double dx = c.circleCentre.x + c.r * std::cos(t) - c.ellipseCentre.x;
      const double dy = c.circleCentre.y + c.r * std::sin(t) - c.ellipseCentre.y;
      const double u = (dx * ct + dy * snt) / c.a, v = (-dx * snt + dy * ct) / c.b;
      return u * u + v * v - 1.0;
    };
    std::vector<C3Point> reference;
    const int steps = 20000;
    for (int i = 0; i < steps; ++i) {
      double lo = kGeoTwoPi * i / steps, hi = kGeoTwoPi * (i + 1) / steps;
      // Equal signs at both ends mean no crossing in this step. A mere touch or two crossings
      // within one step would go unseen, which is why the table holds well separated crossings.
      if ((f(lo) < 0) == (f(hi) < 0)) continue;
      // Each halving moves the end whose sign agrees with the midpoint, so the crossing stays
      // between lo and hi. Eighty halvings of a step of about 3e-4 go beyond what a double can
      // resolve.
      for (int k = 0; k < 80; ++k) {
        const double mid = (lo + hi) / 2;
        ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
      }
      reference.emplace_back(c.circleCentre.x + c.r * std::cos(lo),
                             c.circleCentre.y + c.r * std::sin(lo), 0);
    }
    // Checks the scan against the table first, so that a wrong expectation or a missed reference
    // point shows up here and is not blamed on the intersector.
    ASSERT_EQ(static_cast<int>(reference.size()), c.expected);
    for (const bool ellipseFirst : {true, false}) {
      SCOPED_TRACE(ellipseFirst ? "ellipse first" : "circle first");
      const CCurve& first = ellipseFirst ? static_cast<const CCurve&>(ellipse) : circle;
      const CCurve& second = ellipseFirst ? static_cast<const CCurve&>(circle) : ellipse;
      CRealArray pa, pb;
      ASSERT_EQ(IntersectCurves(&first, &second, &pa, &pb, 1e-9), kGeoOk);
      EXPECT_EQ(pa.Count(), c.expected);
      ExpectAligned(first, second, pa, pb, 1e-8);
      // Looks up the reference points among the results, as the order of the pairs is not
      // prescribed. Together with the exact count this also rules out a crossing reported twice in
      // place of another.
      for (const C3Point& q : reference) {
        double nearest = 1e30;
        for (int32_t i = 0; i < pa.Count(); ++i) {
          C3Point p;
          first.EvalPoint(pa[i], p);
          nearest = std::min(nearest, CVector::Distance(p, q));
        }
        EXPECT_LT(nearest, 1e-8) << q.x << ", " << q.y;
      }
    }
  }
}

// The ellipses x²/4 + y² = 1 and x² + y²/4 = 1 mirror each other in y = x. Setting |x| = |y| gives
// 5x²/4 = 1, so both coordinates have size 2/√5 ≈ 0.894. Taking absolute values leaves the order
// of the points open.
TEST(CurvePair, ClosedFormOfAxisAlignedEllipses) {
  const double e1[4] = {0, 0, 2, 1};
  const double e2[4] = {0, 0, 1, 2};
  C3Point out[4];
  ASSERT_EQ(CEllipArcEllipArc::AxisAlignedPoints(e1, e2, out), 4);
  const double v = 2 / std::sqrt(5.0);
  for (const C3Point& p : out) {
    EXPECT_NEAR(std::fabs(p.x), v, 1e-9);
    EXPECT_NEAR(std::fabs(p.y), v, 1e-9);
  }
}

// Runs every ordered pair of different curves, so both argument orders reach the intersector. The
// curves are laid out around the origin so that any two of them meet; moving one can break the
// check for a non-empty result.
TEST(CurvePair, EveryKindWithEveryKindIsIndexAligned) {
  GeoStatus st = kGeoOk;
  const CLine segment(C3Point(-6, -1, 0), C3Point(6, 1.5, 0));
  const CRay ray(C3Point(0.3, -6, 0), C3Point(0.1, 1, 0));
  const CUnboundedLine line(C3Point(-3, 5, 0), C3Point(1, -1, 0), -kGeoInfinity, kGeoInfinity);
  const CEllipArc arc = Arc(3.0, C3Point(0.5, 0.2, 0), -1.0, 4.0);
  const CEllipArc ellipseArc(C3Point(-0.5, 0, 0), 4.5, 2.0, 0.5, &st);
  const CEllipse ellipse(ellipseArc);
  const auto nurbs = Make(
      Definition{"wave",
                 3,
                 {0, 0, 0, 0, 1, 2, 3, 4},
                 {{-6, 0, 0}, {-3, 4, 0}, {-1, -4, 0}, {1, 4, 0}, {3, -4, 0}, {5, 3, 0}, {7, 0, 0}},
                 {}});
  const CCurve* curves[] = {&segment, &ray, &line, &arc, &ellipse, nurbs.get()};
  const char* names[] = {"segment", "ray", "line", "arc", "ellipse", "nurbs"};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      // A curve against itself shares all its points and has no list of separate meetings to
      // compare.
      if (i == j) continue;
      SCOPED_TRACE(::testing::Message() << names[i] << " x " << names[j]);
      CRealArray pa, pb;
      ASSERT_EQ(IntersectCurves(curves[i], curves[j], &pa, &pb, 1e-9), kGeoOk);
      EXPECT_GT(pa.Count(), 0);
      ExpectAligned(*curves[i], *curves[j], pa, pb, 1e-8);
      // Both orders find the same meetings.
      CRealArray qa, qb;
      // The output arrays are swapped along with the curves, so qa still belongs to curve i. Just
      // the number of meetings is compared; their order may differ between the two calls.
      ASSERT_EQ(IntersectCurves(curves[j], curves[i], &qb, &qa, 1e-9), kGeoOk);
      EXPECT_EQ(qa.Count(), pa.Count());
    }
  }
}

// Segments against low-degree splines: every crossing that a fine sign-change scan of the
// spline against the segment's line finds (inside the segment) is found, also the ones near a
// spline's end that no sample parameter is close to. One fixed case, then random ones.
TEST(CurvePair, SegmentAndSplineFindEveryCrossing) {
  struct Pair {
    C3Point a, b;
    Definition spline;
  };
  std::vector<Pair> pairs = {
      {{3.401322, 5.001492, 0},
       {-1.274571, -4.801000, 0},
       {"one-span quadratic",
        2,
        {0, 0, 0, 1},
        {{2.236321, 4.440694, 0}, {4.241835, -0.509504, 0}, {-1.558637, 5.918046, 0}},
        {}}}};
  // A fixed seed makes the run repeatable with a given standard library. The distributions' exact
  // output may differ between libraries, so no random case may depend on particular values.
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0), unit(0.0, 1.0);
  for (int k = 0; k < 200; ++k) {
    Pair pair{{coordinate(random), coordinate(random), 0},
              {coordinate(random), coordinate(random), 0},
              {"random", 1 + k % 3, {}, {}, {}}};
    Definition& d = pair.spline;
    // Degree p runs through 1, 2 and 3, and a spline needs at least p + 1 points; up to three more
    // are added. For p = 2 and a draw of 0.6 this gives n = 5.
    const int n = d.p + 1 + static_cast<int>(unit(random) * 4);
    std::vector<double> interior;
    for (int i = 0; i < n - d.p - 1; ++i) interior.push_back(unit(random));
    // Knots must not decrease, so the random interior ones are sorted. The list is p + 1 zeros, n
    // - p - 1 interior knots and a single closing 1, which makes n + 1 in all: for p = 2 and n = 5
    // that is 3 + 2 + 1 = 6.
    std::sort(interior.begin(), interior.end());
    d.knots.assign(d.p + 1, 0.0);
    d.knots.insert(d.knots.end(), interior.begin(), interior.end());
    d.knots.push_back(1.0);
    for (int i = 0; i < n; ++i) d.points.push_back({coordinate(random), coordinate(random), 0});
    pairs.push_back(pair);
  }
  int crossings = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Pair& pair = pairs[k];
    SCOPED_TRACE(testing::Message() << "pair " << k << " (" << pair.spline.name << ")");
    const CLine segment(pair.a, pair.b);
    const auto spline = Make(pair.spline);
    ASSERT_NE(spline, nullptr);
    const C3Point dir = pair.b - pair.a;
    // The cross product of the segment's direction with the offset to the spline point. Its sign
    // tells on which side of the segment's infinite line the point lies, so the ends of the
    // segment have to be tested separately.
    auto side = [&](double t) {
      C3Point p;
      spline->EvalPoint(t, p);
      return dir.x * (p.y - pair.a.y) - dir.y * (p.x - pair.a.x);
    };
    std::vector<double> reference;
    const int steps = 4000;
    for (int i = 0; i < steps; ++i) {
      double lo = static_cast<double>(i) / steps, hi = static_cast<double>(i + 1) / steps;
      if ((side(lo) < 0) == (side(hi) < 0)) continue;
      for (int j = 0; j < 60; ++j) {
        const double mid = (lo + hi) / 2;
        ((side(lo) < 0) == (side(mid) < 0) ? lo : hi) = mid;
      }
      C3Point p;
      spline->EvalPoint(lo, p);
      // Projects the crossing onto the segment, with 0 at pair.a and 1 at pair.b. Crossings within
      // 1e-6 of an end are left out of the reference, because rounding could put them on either
      // side of it.
      const double u = CVector::Dot(p - pair.a, dir) / CVector::Dot(dir, dir);
      if (u > 1e-6 && u < 1 - 1e-6) reference.push_back(lo);
    }
    crossings += static_cast<int>(reference.size());
    for (const bool segmentFirst : {true, false}) {
      CRealArray onSegment, onSpline;
      if (segmentFirst) {
        ASSERT_EQ(IntersectCurves(&segment, spline.get(), &onSegment, &onSpline, 1e-9), kGeoOk);
        ExpectAligned(segment, *spline, onSegment, onSpline, 1e-8);
      } else {
        ASSERT_EQ(IntersectCurves(spline.get(), &segment, &onSpline, &onSegment, 1e-9), kGeoOk);
        ExpectAligned(*spline, segment, onSpline, onSegment, 1e-8);
      }
      // The check goes one way: each reference crossing must be in the result, but extra results
      // are allowed. The scan cannot see a touch, a crossing at the segment's end or two crossings
      // inside one step, all of which the intersector may report.
      for (const double t : reference) {
        EXPECT_TRUE(onSpline.Contains(t, 1e-6)) << "crossing at " << t << " missed";
      }
    }
  }
  // Guards against a run that passes because the reference lists were empty.
  EXPECT_GT(crossings, 100);  // the random pairs do cross
}

// A spline a millionth the size of the ellipse it crosses: the crossing is found, and the
// ellipse's polyline stays of a sensible length (at the small curve's chord it ran to millions of
// points).
TEST(CurvePair, CurvesOfVeryDifferentSizes) {
  GeoStatus st = kGeoOk;
  const CEllipArc ellipse(C3Point(0, 0, 0), 1000.0, 500.0, 0.0, &st);
  ASSERT_EQ(st, kGeoOk);
  // The spline starts inside the ellipse, just left of its vertex (1000, 0), and ends outside. Its
  // x is 1000.001 - 0.002(1 - t)², which reaches 1000 at t ≈ 0.293, while y is there about 0.0006,
  // too small for the ellipse's curvature to matter.
  const auto spline = Make(Definition{
      "tiny", 2, {0, 0, 0, 1}, {{999.999, 0, 0}, {1000.001, 1e-3, 0}, {1000.001, 2e-3, 0}}, {}});
  CRealArray pa, pb;
  ASSERT_EQ(IntersectCurves(&ellipse, spline.get(), &pa, &pb, 1e-9), kGeoOk);
  EXPECT_EQ(pa.Count(), 1);
  ExpectAligned(ellipse, *spline, pa, pb, 1e-8);
}

TEST(CurvePair, TooManyStartPairsAreRefused) {
  // Two tangled splines of 30 spans whose every span box overlaps every other.
  Definition a{"a", 3, {}, {}, {}}, b{"b", 3, {}, {}, {}};
  const int n = 33;
  for (int i = 0; i <= n; ++i) {
    // The knots are four zeros followed by 1 to 30, so 34 knots for 33 points, giving 30 spans of
    // length 1.
    a.knots.push_back(i <= 3 ? 0.0 : std::min(i - 3, n - 3));
    b.knots.push_back(a.knots.back());
  }
  for (int i = 0; i < n; ++i) {
    // The points cycle through the four corners of a square of half-width 5, so any four
    // neighbours, which shape one cubic span, visit all the corners. Each span thus covers much
    // the same square, and 30 by 30 spans give 900 overlapping pairs. The shift of 0.01 per point
    // keeps the laps from repeating exactly.
    const double x = (i % 2 == 0) ? -5 : 5, y = ((i / 2) % 2 == 0) ? -5 : 5;
    a.points.push_back({x + 0.01 * i, y, 0});
    b.points.push_back({y - 0.01 * i, x, 0});
  }
  const auto ca = Make(a), cb = Make(b);
  CRealArray pa, pb;
  // The refusal must be reported as a status with an empty list, so that a caller cannot take a
  // partial answer for a complete one.
  EXPECT_EQ(IntersectCurves(ca.get(), cb.get(), &pa, &pb, 1e-9), kGeoNotAvailable);
  EXPECT_EQ(pa.Count(), 0);
}

TEST(CurvePair, LongSplinesWithSeparateSpansIntersect) {
  // Two 30-span waves crossing each other: every crossing is found, pair by pair.
  Definition a{"a", 3, {}, {}, {}}, b{"b", 3, {}, {}, {}};
  const int n = 33;
  for (int i = 0; i <= n; ++i) {
    a.knots.push_back(i <= 3 ? 0.0 : std::min(i - 3, n - 3));
    b.knots.push_back(a.knots.back());
  }
  for (int i = 0; i < n; ++i) {
    // Uses the same number of points and the same knots as the refused case, but x advances with
    // every point. A span then overlaps just its neighbours, which shows that the refusal depends
    // on overlapping spans and not on the splines' length.
    a.points.push_back({double(i), (i % 2 == 0) ? 1.0 : -1.0, 0});
    b.points.push_back({double(i), (i % 2 == 0) ? -1.0 : 1.0, 0});
  }
  const auto ca = Make(a), cb = Make(b);
  CRealArray pa, pb;
  ASSERT_EQ(IntersectCurves(ca.get(), cb.get(), &pa, &pb, 1e-9), kGeoOk);
  ExpectAligned(*ca, *cb, pa, pb, 1e-8);
  // The mirror images cross on y = 0 once per span.
  EXPECT_GE(pa.Count(), 30);
}

TEST(CurvePair, FilletOfTwoLinesAndItsLimits) {
  const CLine a(C3Point(-5, 0, 0), C3Point(0, 0, 0));
  const CLine b(C3Point(0, 0, 0), C3Point(0, 5, 0));
  CCurvePair* pair = nullptr;
  ASSERT_EQ(MakeCurvePair(&a, &b, 1, &pair), kGeoOk);
  // MakeCurvePair hands over the object through the pointer, and the caller must delete it; the
  // unique_ptr does so even if a later ASSERT leaves the test.
  std::unique_ptr<CCurvePair> owner(pair);
  // The radius is both input and output. At a right angle the arc touches each line at a distance
  // from the corner equal to the radius, so 10 does not fit on legs of length 5 and is cut to 5.
  // The touching points are then the far ends, t1 = 0 and t2 = 1.
  double radius = 10, t1 = 0, t2 = 0;
  ASSERT_EQ(pair->Fillet(1, 1, &radius, &t1, &t2), kGeoOk);
  EXPECT_NEAR(radius, 5.0, 1e-12);
  EXPECT_NEAR(t1, 0.0, 1e-12);
  EXPECT_NEAR(t2, 1.0, 1e-12);
  // Has to be set again, since the call before overwrote it with 5. A radius of 1 fits: it touches
  // the first line at (-1, 0), which is t1 = 4/5, and the second at (0, 1), which is t2 = 1/5.
  radius = 1;
  ASSERT_EQ(pair->Fillet(1, 1, &radius, &t1, &t2), kGeoOk);
  EXPECT_NEAR(radius, 1.0, 1e-12);
  EXPECT_NEAR(t1, 0.8, 1e-12);
  EXPECT_NEAR(t2, 0.2, 1e-12);
  EXPECT_EQ(pair->Fillet(0, 1, &radius, &t1, &t2), kGeoNotAvailable);
  EXPECT_EQ(pair->Fillet(1, 1.5, &radius, &t1, &t2), kGeoNotAvailable);
  // This line runs back over the first one in the opposite direction. With the two tangents
  // opposed there is no corner for an arc to fill, and the answer is kGeoNotFound, distinct from
  // the refusal of unsuitable arguments above.
  const CLine back(C3Point(0, 0, 0), C3Point(-3, 0, 0));
  CLineLine reverse(&a, &back, 0);
  EXPECT_EQ(reverse.Fillet(1, 1, &radius, &t1, &t2), kGeoNotFound);
}

TEST(CurvePair, GenericFilletTouchesBothCurves) {
  // A spline coming in from the left, then a line going up: the arc of radius 0.5 touches both.
  const auto in = Make(
      Definition{"in", 3, {0, 0, 0, 0, 1}, {{-4, 1, 0}, {-3, 0.5, 0}, {-1, 0, 0}, {0, 0, 0}}, {}});
  const CLine up(C3Point(0, 0, 0), C3Point(0.5, 4, 0));
  // Builds the general pair directly instead of asking MakeCurvePair for one, so the general
  // fillet body is what runs.
  CCurvePair pair(in.get(), &up, 0);
  double radius = 0.5, t1 = 0, t2 = 0;
  ASSERT_EQ(pair.Fillet(0.9, 0.9, &radius, &t1, &t2), kGeoOk);
  EXPECT_DOUBLE_EQ(radius, 0.5);
  // The centre lies at the radius from both touching points, along their normals.
  C3Point p1, d1, p2, d2;
  in->EvalTangent(t1, p1, d1);
  up.EvalTangent(t2, p2, d2);
  C3Point n1 = d1, n2 = d2;
  // PerpInPlane turns both tangents by the same rule, so the offsets go to the same side of the
  // path. If both touching points are right, stepping 0.5 along each normal reaches one common
  // centre.
  CVector::PerpInPlane(n1);
  CVector::PerpInPlane(n2);
  CVector::Normalize(n1);
  CVector::Normalize(n2);
  const C3Point c1 = p1 + 0.5 * n1, c2 = p2 + 0.5 * n2;
  EXPECT_LT(CVector::Distance(c1, c2), 1e-8);
}

TEST(CurvePair, SamePointAndCoincidence) {
  const CEllipArc circle = Arc(1.0, C3Point(), 0.0, kGeoTwoPi);
  // Parameters 0 and two pi are far apart as numbers but give the same point of the full circle,
  // so the comparison must be made on points.
  EXPECT_TRUE(CCurvePair::IsSamePoint(&circle, 0.0, kGeoTwoPi, 1e-9));
  EXPECT_FALSE(CCurvePair::IsSamePoint(&circle, 0.0, 0.1, 1e-9));
  const CLine a(C3Point(0, 0, 0), C3Point(4, 3, 0));
  const CLine reversed(C3Point(4, 3, 0), C3Point(0, 0, 0));
  const CLine bent(C3Point(0, 0, 0), C3Point(4, 3.01, 0));
  // Coincidence ignores the direction of travel, so the reversed segment matches. The bent one
  // ends 0.01 away, far above its tolerance of 1e-6.
  EXPECT_TRUE(CCurvePair::AreCoincident(&a, &reversed, 1e-9));
  EXPECT_FALSE(CCurvePair::AreCoincident(&a, &bent, 1e-6));
  const CEllipArc arc = Arc(3.0, C3Point(1, 1, 0), 0.2, 2.0);
  CCurve* approx = nullptr;
  // The qualified call bypasses virtual dispatch and runs the base class body, even if the arc has
  // its own version. The result belongs to the caller.
  ASSERT_EQ(arc.CCurve::Approximate(1e-3, &approx), kGeoOk);
  std::unique_ptr<CCurve> owner(approx);
  EXPECT_TRUE(CCurvePair::AreCoincident(&arc, approx, 1e-3));
  const CEllipArc wider = Arc(3.001, C3Point(1, 1, 0), 0.2, 2.0);
  EXPECT_FALSE(CCurvePair::AreCoincident(&wider, approx, 1e-4));
  // A ray has no end, and the test fixes that it is not reported as coincident even with itself.
  const CRay ray(C3Point(), C3Point(1, 0, 0));
  EXPECT_FALSE(CCurvePair::AreCoincident(&ray, &ray, 1e-6));
}

// The segments lie at heights 0 and 5 and do not meet in space. Looking along z their images y = x
// and y = 4 - x cross at (2, 2), halfway along both, so each list holds that curve's own parameter
// 0.5.
TEST(CurvePair, ApparentIntersectionAlongADirection) {
  const CLine low(C3Point(0, 0, 0), C3Point(4, 4, 0));
  const CLine high(C3Point(0, 4, 5), C3Point(4, 0, 5));
  CRealArray pa, pb;
  ASSERT_EQ(IntersectAlongDirection(&low, &high, C3Point(0, 0, 1), &pa, &pb, 1e-9), kGeoOk);
  ASSERT_EQ(pa.Count(), 1);
  ASSERT_EQ(pb.Count(), 1);
  EXPECT_NEAR(pa[0], 0.5, 1e-9);
  EXPECT_NEAR(pb[0], 0.5, 1e-9);
  // Seen along x the two cross where their y and z agree: nowhere, they are on z 0 and 5.
  ASSERT_EQ(IntersectAlongDirection(&low, &high, C3Point(1, 0, 0), &pa, &pb, 1e-9), kGeoOk);
  EXPECT_EQ(pa.Count(), 0);
}

TEST(CurveGeneralBodies, FigureEightCrossesItselfOnce) {
  const CFigureEight eight;
  CRealArray params;
  ASSERT_EQ(eight.SelfIntersections(&params, 1e-9), kGeoOk);
  // One crossing yields two entries in a single list: the two parameters at which the curve passes
  // through the same point, here in ascending order.
  ASSERT_EQ(params.Count(), 2);
  EXPECT_NEAR(params[0], std::numbers::pi / 2, 1e-7);
  EXPECT_NEAR(params[1], 3 * std::numbers::pi / 2, 1e-7);
}

TEST(CurveGeneralBodies, ClosestPointViewHitAndArcLength) {
  const CFigureEight eight;
  C3Point foot;
  double t = 0, d = 0;
  // From here the nearest point of the curve is its start at t = 0.2, about 0.53 away, and not a
  // perpendicular foot. The solver therefore has to consider the ends of the domain, and the scan
  // hits that point exactly with i = 0.
  const C3Point q(1.5, 0.1, 0);
  double brute = 1e300;
  for (int i = 0; i <= 100000; ++i) {
    C3Point p;
    eight.EvalPoint(eight.StartParam() + (eight.EndParam() - eight.StartParam()) * i / 100000, p);
    brute = std::min(brute, CVector::Distance(p, q));
  }
  // The last argument is a parameter to exclude; infinity excludes nothing.
  ASSERT_EQ(eight.ClosestPoint(q, foot, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_NEAR(d, brute, 1e-9);
  // With the nearest parameter excluded, the search answers from farther away.
  double t2 = 0, d2 = 0;
  ASSERT_EQ(eight.ClosestPoint(q, foot, &t2, &d2, 1e-9, t), kGeoOk);
  EXPECT_GT(std::fabs(t2 - t), 1e-6);
  EXPECT_GE(d2, d);
  ASSERT_EQ(eight.ClosestPointFrom(C3Point(0, 0.3, 0), 1.4, foot, &t, &d, 1e-9), kGeoOk);
  C3Point p, dp;
  eight.EvalTangent(t, p, dp);
  // A foot found from a starting parameter inside the curve must be perpendicular: the tangent and
  // the offset to the query point (0, 0.3) have a zero dot product.
  EXPECT_NEAR(dp.x * (0 - p.x) + dp.y * (0.3 - p.y), 0.0, 1e-9);

  CRealArray down;
  down.Append(0);
  down.Append(0);
  down.Append(1);
  double at = 0;
  // Looking along z, the height 9 plays no part and the point falls on the crossing at the origin.
  // The second point misses, because the curve's y does not exceed 0.5 and 0.7 is well beyond the
  // tolerance.
  EXPECT_TRUE(eight.HitTestInView(C3Point(0.0, 0.0, 9), down, 1e-3, &at));
  EXPECT_FALSE(eight.HitTestInView(C3Point(0.0, 0.7, 9), down, 1e-3, &at));

  CMappedCurve* mapped = nullptr;
  ASSERT_EQ(eight.ArcLengthCurve(0.5, 2.0, &mapped), kGeoOk);
  std::unique_ptr<CMappedCurve> owner(mapped);
  C3Point mq, dq;
  ASSERT_EQ(mapped->EvalTangent(mapped->EndParam() / 3, mq, dq), kGeoOk);
  // Arc length as parameter means unit speed, so the derivative's length must be close to 1. The
  // looser tolerance allows for the mapping being approximate between its ends, while the end
  // itself must land on t = 2.0 to 1e-9.
  EXPECT_NEAR(CVector::Norm(dq), 1.0, 1e-3);
  ASSERT_EQ(mapped->EvalPoint(mapped->EndParam(), mq), kGeoOk);
  EXPECT_NEAR(mq.x, std::cos(2.0), 1e-9);
}

TEST(CurveGeneralBodies, NearestInterceptSortsBothSides) {
  const CEllipArc circle = Arc(2.0, C3Point(), 0.0, kGeoTwoPi);
  const CUnboundedLine line(C3Point(0, 0, 0), C3Point(1, 0, 0), -kGeoInfinity, kGeoInfinity);
  // The outputs start at values no crossing here can have, so one left unset would fail its check.
  // The line meets the circle at its parameters 2 and -2; with one crossing on each side, nearest
  // and farthest agree.
  double minPos = 1e30, maxPos = -1e30, maxNeg = -1e30, minNeg = 1e30;
  ASSERT_EQ(circle.NearestIntercept(&line, 0, &minPos, &maxPos, &maxNeg, &minNeg), kGeoOk);
  EXPECT_NEAR(minPos, 2.0, 1e-9);
  EXPECT_NEAR(maxPos, 2.0, 1e-9);
  EXPECT_NEAR(maxNeg, -2.0, 1e-9);
  EXPECT_NEAR(minNeg, -2.0, 1e-9);
}

namespace {
// Two segments, (0,0)-(2,0) then (2,0)-(2,2), as one composite curve over [0, 2].
class CTwoSegments : public CCompositeCurve {
 public:
  CTwoSegments()
      : m_a(C3Point(0, 0, 0), C3Point(2, 0, 0)), m_b(C3Point(2, 0, 0), C3Point(2, 2, 0)) {}
  // The geometry is fixed by the constructor, so a newly built object equals a copy.
  CCurve* Clone() const override { return new CTwoSegments(); }
  double StartParam() const override { return 0.0; }
  double EndParam() const override { return 2.0; }
  double Period() const override { return 0.0; }
  int32_t SubCurveCount() const override { return 2; }
  // Sub-curves are numbered from 1, and other numbers give null. The pointers refer to members, so
  // they stay valid only as long as this object lives.
  const CCurve* SubCurve(int32_t k) const override {
    return k == 1 ? &m_a : (k == 2 ? &m_b : nullptr);
  }

 private:
  CLine m_a, m_b;
};
}  // namespace

TEST(CurvePair, CompositeCurvesTurnSubCurveParameters) {
  const CTwoSegments corner;
  double t = 0;
  // Sub-curve k covers the composite parameters k - 1 to k, so 0.25 on the second leg becomes
  // 1.25. There is no third leg, hence the refusal that follows.
  EXPECT_EQ(corner.CompositeParam(2, 0.25, &t), kGeoOk);
  EXPECT_DOUBLE_EQ(t, 1.25);
  EXPECT_EQ(corner.CompositeParam(3, 0.25, &t), kGeoNotAvailable);
  // The diagonal y = x - 1 crosses the first leg at x = 1 and the second at y = 1.
  const CLine diagonal(C3Point(0, -1, 0), C3Point(4, 3, 0));
  CRealArray onLine, onCorner;
  ASSERT_EQ(IntersectCurves(&diagonal, &corner, &onLine, &onCorner, 1e-9), kGeoOk);
  ASSERT_EQ(onCorner.Count(), 2);
  // The crossing at (1, 0) is halfway along the first leg, composite parameter 0.5, and a quarter
  // along the diagonal. The one at (2, 1) is halfway along the second leg, so 1.5, and halfway
  // along the diagonal.
  EXPECT_NEAR(onCorner[0], 0.5, 1e-12);
  EXPECT_NEAR(onCorner[1], 1.5, 1e-12);
  ASSERT_EQ(onLine.Count(), 2);
  EXPECT_NEAR(onLine[0], 0.25, 1e-12);
  EXPECT_NEAR(onLine[1], 0.5, 1e-12);
  // The composite first: its parameters go to the first list.
  ASSERT_EQ(IntersectCurves(&corner, &diagonal, &onCorner, &onLine, 1e-9), kGeoOk);
  EXPECT_EQ(onCorner.Count(), 2);
  EXPECT_NEAR(onCorner[1], 1.5, 1e-12);
  // Nothing met: the composite intersector reports it as a failure.
  const CLine far(C3Point(10, 10, 0), C3Point(11, 12, 0));
  EXPECT_EQ(IntersectCurves(&far, &corner, &onLine, &onCorner, 1e-9), kGeoNotAvailable);
  // Two composites.
  const CTwoSegments other;
  CRealArray a, b;
  // The two corners are identical. Their overlapping legs give no meeting, as collinear segments
  // do not, but the first leg of one touches the second leg of the other at (2, 0).
  EXPECT_EQ(IntersectCurves(&corner, &other, &a, &b, 1e-9), kGeoOk);
  EXPECT_GT(a.Count(), 0);
}

TEST(CurveGeneralBodies, ViewHitTestAlongASlantedDirection) {
  const double w = std::sqrt(0.5);
  // A full circle of radius 2 as four rational quadratic quarter arcs. The corner points of the
  // surrounding square carry the weight cos 45° = √0.5, and the doubled inner knots separate the
  // quarters.
  Definition d{"circle", 2, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4}, {}, {1, w, 1, w, 1, w, 1, w, 1}};
  const double xy[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                           {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (const auto& q : xy) d.points.push_back({2 * q[0], 2 * q[1], 0});
  const auto circle = Make(d);
  CRealArray view;
  view.Append(0);
  view.Append(w);
  view.Append(w);
  // Moves 5 units from the circle's start point along the unit view direction (0, w, w), so the
  // point is off the curve but seen exactly on it.
  const C3Point onSight = C3Point(2, 0, 0) + C3Point(0, w, w) * 5.0;
  double t = -1;
  EXPECT_TRUE(circle->CCurve::HitTestInView(onSight, view, 1e-3, &t));
  EXPECT_NEAR(t, 0.0, 1e-3);
  // The shift of 0.1 is perpendicular to the view, so the line of sight stays at x = 2.1 while the
  // circle reaches x = 2 at most.
  EXPECT_FALSE(circle->CCurve::HitTestInView(onSight + C3Point(0.1, 0, 0), view, 1e-3, &t));
}
