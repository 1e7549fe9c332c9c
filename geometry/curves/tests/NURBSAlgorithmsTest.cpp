// NURBS algorithms: spline fitting against an independent interpolating cubic, closed
// interpolation, split and trim, knot insertion, tessellation, extents, nearest points, hit
// test, sample parameters, integration and arc length, kinks, self-intersections, the offset
// check, the perpendicular foot and the approximation of another curve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/curves/4dPointArray.h"
#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/Vector.h"
#include "geometry/curves/tests/NURBSCases.h"

using namespace nurbscases;

namespace {

// The result is null when fitting fails, and the status is available only if asked for. Zero
// vectors as tangents mean that none are given, and the ends are then natural.
std::unique_ptr<CNURBS> Fit(const std::vector<C3Point>& pts, double tol, C3Point t0, C3Point t1,
                            bool closed, GeoStatus* status = nullptr) {
  CPointArray fit;
  for (const C3Point& p : pts) fit.Append(p);
  CNURBS* out = nullptr;
  const GeoStatus st = CNURBS::FitSpline(fit, tol, t0, t1, closed, &out);
  if (status != nullptr) *status = st;
  return std::unique_ptr<CNURBS>(out);
}

// Clamped uniform cubic through the control points (knots 0 x4, 1, 2, ..., n-4, (n-3) x4).
std::unique_ptr<CNURBS> Clamped(const std::vector<C3Point>& pts, int p = 3) {
  Definition d{"clamped", p, {}, {}, {}};
  const int n = static_cast<int>(pts.size());
  // A definition lists one knot more than it has points and ends with a single copy of the last
  // knot. Five points of degree 3 give 0, 0, 0, 0, 1, 2.
  for (int i = 0; i <= n; ++i) d.knots.push_back(i <= p ? 0.0 : std::min(i - p, n - p));
  for (const C3Point& q : pts) d.points.push_back({q.x, q.y, q.z});
  return Make(d);
}

// The rational quadratic full circle of radius r about c (nine control points).
std::unique_ptr<CNURBS> Circle(double r, C3Point c = C3Point()) {
  // The weight of the square's corners is the cosine of half a quarter turn. With it each pair of
  // equal knots joins two exact 90-degree arcs, and the domain runs from 0 to 4.
  const double w = std::sqrt(0.5);
  Definition d{"circle", 2, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4}, {}, {1, w, 1, w, 1, w, 1, w, 1}};
  const double xy[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                           {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (const auto& q : xy) d.points.push_back({c.x + r * q[0], c.y + r * q[1], c.z});
  return Make(d);
}

double Dist(const C3Point& a, const C3Point& b) {
  const C3Point d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
C3Point At(const CCurve& c, double t) {
  C3Point p;
  EXPECT_EQ(c.EvalPoint(t, p), kGeoOk);
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fitting

TEST(NURBSFit, SmallCasesGiveTheKnownPolygons) {
  // The parameters are the chord lengths 0, 1, 2, and three points need two more control points
  // for the end conditions, so five. On a straight line with x = t the control points sit at the
  // mean of three neighbouring knots: (0 + 0 + 1) / 3 = 1/3, (0 + 1 + 2) / 3 = 1 and (1 + 2 + 2) /
  // 3 = 5/3.
  const auto a = Fit({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1e-10, C3Point(), C3Point(), false);
  ASSERT_NE(a, nullptr);
  const double knots[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(a->Knots()->GetKnot(i), knots[i]);
  const double xs[5] = {0, 1.0 / 3, 1, 5.0 / 3, 2};
  ASSERT_EQ(a->ControlPointCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(a->GetControlPoint(i).x, xs[i], 1e-14);
    EXPECT_NEAR(a->GetControlPoint(i).y, 0.0, 1e-14);
  }
  // Two points give one cubic span as long as the chord, 3. Unit tangents along the chord and
  // natural ends both lead to the same straight line with evenly spaced control points 0, 1, 2, 3.
  for (const bool tangents : {true, false}) {
    const C3Point t = tangents ? C3Point(1, 0, 0) : C3Point();
    const auto b = Fit({{0, 0, 0}, {3, 0, 0}}, 1e-10, t, t, false);
    ASSERT_NE(b, nullptr);
    const double k[8] = {0, 0, 0, 0, 3, 3, 3, 3};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(b->Knots()->GetKnot(i), k[i]);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b->GetControlPoint(i).x, i, 1e-14);
  }
}

TEST(NURBSFit, NearDuplicatesAreSkippedAndTooFewPointsFail) {
  const auto a =
      Fit({{0, 0, 0}, {0.05, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1, C3Point(), C3Point(), false);
  ASSERT_NE(a, nullptr);
  // The second point lies 0.05 from the first, within the tolerance 0.1, and is dropped. Three
  // points remain and give five control points, as in the test above.
  EXPECT_EQ(a->ControlPointCount(), 5);
  GeoStatus st = kGeoOk;
  // Here dropping the near duplicate leaves one point, which fails just as a single input point
  // does.
  EXPECT_EQ(Fit({{0, 0, 0}, {0.05, 0, 0}}, 0.1, C3Point(), C3Point(), false, &st), nullptr);
  EXPECT_EQ(st, kGeoOutOfDomain);
  EXPECT_EQ(Fit({{0, 0, 0}}, 0.1, C3Point(), C3Point(), false, &st), nullptr);
}

TEST(NURBSFit, MatchesAnIndependentInterpolatingCubic) {
  const std::vector<C3Point> pts = {{0, 0, 0},   {1, 2, 0.5}, {2.5, 2.5, 1}, {4, 0.5, 0},
                                    {5, -1, -1}, {7, 0, 0},   {8, 3, 2},     {10, 2, 1}};
  std::vector<double> s = {0.0};
  // Running chord lengths. The reference must use the same parameters as the fit, since the curves
  // are compared at equal parameters, not just as shapes.
  for (size_t i = 1; i < pts.size(); ++i) s.push_back(s.back() + Dist(pts[i], pts[i - 1]));
  struct Ends {
    const char* name;
    bool tangents;
    C3Point t0, t1;
  };
  for (const Ends& e : {Ends{"natural", false, C3Point(), C3Point()},
                        Ends{"clamped", true, C3Point(1, 0.5, 0), C3Point(0.3, -1, 0.2)}}) {
    SCOPED_TRACE(e.name);
    const auto curve = Fit(pts, 1e-10, e.t0, e.t1, false);
    ASSERT_NE(curve, nullptr);
    EXPECT_DOUBLE_EQ(curve->EndParam(), s.back());
    for (int c = 0; c < 3; ++c) {
      std::vector<double> y;
      for (const C3Point& p : pts) y.push_back(p[c]);
      const double d0 = e.t0[c], d1 = e.t1[c];
      // Each coordinate is a separate cubic spline in the same parameter. Null slopes select
      // natural ends; otherwise the tangent's coordinate is the derivative itself, so the tangents
      // are not normalised.
      const splineref::Cubic ref(s, y, e.tangents ? &d0 : nullptr, e.tangents ? &d1 : nullptr);
      for (int i = 0; i <= 400; ++i) {
        const double t = s.back() * i / 400.0;
        EXPECT_NEAR(At(*curve, t)[c], ref(t), 1e-9) << "coordinate " << c << " at " << t;
      }
    }
  }
}

TEST(NURBSFit, ClosedFitJoinsSmoothly) {
  std::vector<C3Point> pts;
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * std::numbers::pi * i / 7;
    pts.push_back(C3Point(3 * std::cos(a), 2 * std::sin(a) + 0.3 * std::sin(3 * a), 0));
  }
  // A closed fit expects the first point again at the end.
  pts.push_back(pts.front());
  const auto curve = Fit(pts, 1e-10, C3Point(), C3Point(), true);
  ASSERT_NE(curve, nullptr);
  C3Point p0, d0, p1, d1;
  curve->EvalTangent(curve->StartParam(), p0, d0);
  curve->EvalTangent(curve->EndParam(), p1, d1);
  EXPECT_LT(Dist(p0, p1), 1e-12);
  // Compares whole derivative vectors, so the speed has to agree across the seam and not only the
  // direction.
  EXPECT_LT(Dist(d0, d1), 1e-9);
  // Walks the chord lengths again: point i must lie at the length summed up to it, the repeated
  // last point included.
  double s = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) s += Dist(pts[i], pts[i - 1]);
    EXPECT_LT(Dist(At(*curve, s), pts[i]), 1e-9) << i;
  }
}

TEST(NURBSFit, ClosedInterpolationPassesThroughEveryPoint) {
  const std::vector<C3Point> pts = {{0, 0, 0}, {4, -1, 0},  {6, 2, 1},
                                    {3, 5, 0}, {-1, 3, -1}, {0, 0, 0}};
  GeoStatus st = kGeoOk;
  CKnots knots(3, 5, &st);
  const double k[5] = {0, 1.5, 2, 3.5, 5};
  for (int i = 0; i < 5; ++i) knots[i] = k[i];
  // Index 5 is one past the five stored knots and fixes where the curve closes, so the period is 6
  // - 0 = 6.
  knots.SetKnot(5, 6.0);
  CPointArray points;
  for (const C3Point& p : pts) points.Append(p);
  CNURBS* out = nullptr;
  ASSERT_EQ(CNURBS::InterpolateClosed(knots, points, &out), kGeoOk);
  std::unique_ptr<CNURBS> curve(out);
  EXPECT_DOUBLE_EQ(curve->Period(), 6.0);
  // The sixth point repeats the first, so there are five points to meet, one at each stored knot.
  for (int j = 0; j < 5; ++j) EXPECT_LT(Dist(At(*curve, knots.GetKnot(j)), pts[j]), 1e-12) << j;
}

// ---------------------------------------------------------------------------------------------
// Split, trim, knot insertion

TEST(NURBSSplit, PiecesFollowTheCurve) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    const double s = curve->StartParam(), e = curve->EndParam();
    // Both cuts lie inside the domain, so both ends of the piece are new.
    const double a = s + 0.23 * (e - s), b = s + 0.81 * (e - s);
    CNURBS* piece = nullptr;
    ASSERT_EQ(curve->Split(a, b, &piece), kGeoOk);
    std::unique_ptr<CNURBS> owner(piece);
    EXPECT_NEAR(piece->StartParam(), a, 1e-12);
    EXPECT_NEAR(piece->EndParam(), b, 1e-12);
    // A piece of a periodic or closed curve is an ordinary open one, whatever it was cut from.
    EXPECT_EQ(piece->Period(), 0.0);
    EXPECT_FALSE(piece->IsClosed());
    for (int i = 0; i <= 40; ++i) {
      const double t = a + (b - a) * i / 40.0;
      // A piece keeps the parameters of its source; the same t has to give the same point on both.
      EXPECT_LT(Dist(At(*piece, t), At(*curve, t)), 1e-11) << t;
    }
    CNURBS* first = nullptr;
    CNURBS* second = nullptr;
    const double x = s + 0.5 * (e - s);
    ASSERT_EQ(curve->SplitAt(x, 2, &first, &second), kGeoOk);
    std::unique_ptr<CNURBS> f(first), g(second);
    // The two halves have to meet at the cut and the second has to reach the old end, so nothing
    // is lost between them.
    EXPECT_LT(Dist(At(*first, first->EndParam()), At(*curve, x)), 1e-12);
    EXPECT_LT(Dist(At(*second, second->StartParam()), At(*curve, x)), 1e-12);
    EXPECT_LT(Dist(At(*second, e), At(*curve, e)), 1e-12);
  }
}

TEST(NURBSSplit, EndsAndRangeChecks) {
  const auto curve = Make(Cases()[0]);
  CNURBS* first = nullptr;
  CNURBS* second = nullptr;
  // The cut is so close to the start that no first piece is made. The call still succeeds, so a
  // caller has to test each pointer; the second piece is the whole curve.
  ASSERT_EQ(curve->SplitAt(curve->StartParam() + 1e-7, 2, &first, &second), kGeoOk);
  EXPECT_EQ(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ControlPointCount(), curve->ControlPointCount());
  delete second;
  CNURBS* piece = nullptr;
  // A range that leaves the domain is refused and not clamped, and the output is null.
  EXPECT_EQ(curve->Split(-1.0, 2.0, &piece), kGeoNotAvailable);
  EXPECT_EQ(piece, nullptr);
}

TEST(NURBSSplit, TrimOverTheWholeDomainHandsBackACopy) {
  // The trim may destroy its receiver, so the unique_ptr has to give up ownership first, or the
  // curve would be freed twice. The point count is read beforehand for the same reason.
  CNURBS* curve = Make(Cases()[0]).release();
  const int32_t n = curve->ControlPointCount();
  CCurve* out = nullptr;
  ASSERT_EQ(curve->TrimInPlace(curve->StartParam(), curve->EndParam(), &out), kGeoOk);
  ASSERT_NE(out, nullptr);  // the receiver is gone; the copy stands in for it
  EXPECT_EQ(static_cast<CNURBS*>(out)->ControlPointCount(), n);
  delete out;
  CNURBS* keep = Make(Cases()[0]).release();
  // The range runs past the end of the domain. After a refusal the receiver is still alive and the
  // caller still owns it.
  EXPECT_EQ(keep->TrimInPlace(3.0, 9.0, &out), kGeoNotAvailable);
  EXPECT_EQ(out, nullptr);
  delete keep;
}

TEST(NURBSInsertKnot, ShapeIsKept) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto original = Make(d);
    auto curve = Make(d);
    const double t = curve->StartParam() + 0.37 * (curve->EndParam() - curve->StartParam());
    int32_t index = 0, count = 0;
    // Continuity 0 needs a knot repeated as often as the degree. At a value that is no knot yet,
    // that means inserting p copies, each of which adds one control point.
    ASSERT_EQ(curve->InsertKnot(t, 0, &index, &count), kGeoOk);
    EXPECT_EQ(count, d.p);
    EXPECT_EQ(curve->ControlPointCount(), original->ControlPointCount() + d.p);
    // Holds for every curve here: as many stored knots as control points. Insertion has to extend
    // both together.
    EXPECT_EQ(curve->Knots()->Count(), curve->ControlPointCount());
    for (int i = 0; i <= 50; ++i) {
      const double u =
          original->StartParam() + (original->EndParam() - original->StartParam()) * i / 50.0;
      EXPECT_LT(Dist(At(*curve, u), At(*original, u)), 1e-10) << u;
    }
    // The knot already has the multiplicity asked for, so the second call succeeds and inserts
    // nothing.
    ASSERT_EQ(curve->InsertKnot(t, 0, &index, &count), kGeoOk);
    EXPECT_EQ(count, 0);
  }
}

// Knot insertion on periodic curves at every stored knot (the seam knot(0) among them), between
// knots and at every continuity: the shape stays.
TEST(NURBSInsertKnot, PeriodicCurvesKeepTheirShapeAtEveryKnot) {
  std::vector<Definition> periodic = {
      {"periodic quadratic through the seam",
       2,
       {0, 1, 2, 3, 4, 5},
       {{1, 0, 0}, {0.309, 0.951, 0}, {-0.809, 0.588, 0}, {-0.809, -0.588, 0}, {0.309, -0.951, 0}},
       {}}};
  for (const Definition& d : Cases()) {
    // A clamped vector starts with p + 1 equal knots, so a difference between the first and knot p
    // picks out the periodic cases.
    if (d.knots[d.p] != d.knots[0]) periodic.push_back(d);
  }
  // Makes sure the filter has found periodic cases, without which the loops below would test too
  // little.
  ASSERT_GE(periodic.size(), 3u);
  for (const Definition& d : periodic) {
    const auto original = Make(d);
    const double a = original->StartParam(), b = original->EndParam();
    // Every stored knot, the domain end (the seam from the other side), the seam and a knot a
    // period away, and values between knots (one in the last span, next to the seam).
    std::vector<double> at(d.knots.begin(), d.knots.end());
    at.push_back(d.knots[0] - (b - a));
    at.push_back(d.knots[1] + (b - a));
    // Values before this index are knots or lie a whole period from one; those after it fall
    // between knots. The expected count below depends on which.
    const size_t knotCount = at.size();
    at.push_back(a + 0.61 * (b - a));
    at.push_back(b - 0.01 * (b - d.knots[d.knots.size() - 2]));
    for (size_t k = 0; k < at.size(); ++k) {
      const double t = at[k];
      const bool isKnot = k < knotCount;
      for (int c = 0; c < d.p; ++c) {
        SCOPED_TRACE(testing::Message() << d.name << ", knot " << t << ", continuity " << c);
        // A fresh curve each time, because insertion changes the curve in place and would affect
        // the next continuity.
        auto curve = Make(d);
        int32_t index = 0, count = 0;
        const GeoStatus st = curve->InsertKnot(t, c, &index, &count);
        EXPECT_EQ(st, kGeoOk);
        // Goes on to the next combination after a failure, so one bad knot does not hide the
        // others.
        if (st != kGeoOk) continue;
        // Continuity c needs multiplicity p - c, and an existing simple knot already supplies one.
        // For a cubic and c = 0 that is three insertions between knots and two at a knot.
        EXPECT_EQ(count, d.p - c - (isKnot ? 1 : 0));
        EXPECT_EQ(curve->Knots()->Count(), curve->ControlPointCount());
        EXPECT_EQ(curve->ControlPointCount(), original->ControlPointCount() + count);
        // The domain has to stay put even when the knot goes in at the seam.
        EXPECT_DOUBLE_EQ(curve->StartParam(), a);
        EXPECT_DOUBLE_EQ(curve->EndParam(), b);
        // The largest deviation is gathered first, so a wrong shape gives one message and not one
        // for each sample.
        double worst = 0.0;
        for (int i = 0; i <= 60; ++i) {
          const double u = a + (b - a) * i / 60.0;
          worst = std::max(worst, Dist(At(*curve, u), At(*original, u)));
        }
        EXPECT_LT(worst, 1e-10);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tessellation, extents, nearest point, hit test

TEST(NURBSTessellate, EveryPointLiesOnTheCurveAndChordsStayClose) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    // This sink keeps the curve parameter with each point, so every point can be checked against
    // the curve itself.
    C4dPointArray sink;
    const double tol = 0.01;
    ASSERT_EQ(curve->TessellateAll(tol, nullptr, &sink), kGeoOk);
    ASSERT_GE(sink.Count(), 2);
    EXPECT_DOUBLE_EQ(sink.Param(0), curve->StartParam());
    EXPECT_DOUBLE_EQ(sink.Param(sink.Count() - 1), curve->EndParam());
    for (int i = 0; i < sink.Count(); ++i) {
      // Forward differences add up rounding along a span; far below the chord tolerance.
      EXPECT_LT(Dist(sink.Point(i), At(*curve, sink.Param(i))), 1e-8) << i;
      if (i == 0) continue;
      // Strictly increasing, so neighbouring spans must not send their common knot twice.
      EXPECT_GT(sink.Param(i), sink.Param(i - 1));
      // The curve between two emitted points stays near the chord.
      const double tm = (sink.Param(i) + sink.Param(i - 1)) / 2;
      const C3Point m = At(*curve, tm);
      const C3Point a = sink.Point(i - 1), b = sink.Point(i);
      const C3Point ab = b - a, am = m - a;
      const double len = Dist(a, b);
      // The area of the parallelogram over the chord's length is the distance from the chord. A
      // chord of zero length has no direction, so the distance from its end point is used.
      const double dev = len > 0 ? CVector::Norm(CVector::Cross(ab, am)) / len : Dist(a, m);
      EXPECT_LT(dev, 2 * tol) << i;
    }
  }
}

TEST(NURBSTessellate, LinearSplineStepsFromKnotToKnot) {
  // A curve of degree 1 is its own polygon. Even a tolerance of 1e-6 adds nothing between the
  // knots.
  const auto curve = Make(Cases()[5]);
  C4dPointArray sink;
  ASSERT_EQ(curve->TessellateAll(1e-6, nullptr, &sink), kGeoOk);
  const double knots[4] = {0, 1, 3, 3.5};
  ASSERT_EQ(sink.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(sink.Param(i), knots[i]);
}

TEST(NURBSTessellate, TripleKnotsCutTheRangeIntoPiecesThatCoverIt) {
  // In a cubic a triple knot allows a corner, here at 1 and at 2. Ten points go with eleven listed
  // knots.
  Definition d{"two corners", 3, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, {}, {}};
  for (int i = 0; i < 10; ++i) d.points.push_back({double(i), double((i * 7) % 5), 0});
  const auto curve = Make(d);
  C4dPointArray sink;
  // The range begins and ends inside spans, so its own ends have to appear as well as the corners
  // within it.
  ASSERT_EQ(curve->Tessellate(0.5, 2.5, 0.01, nullptr, &sink), kGeoOk);
  EXPECT_DOUBLE_EQ(sink.Param(0), 0.5);
  EXPECT_DOUBLE_EQ(sink.Param(sink.Count() - 1), 2.5);
  bool sawOne = false, sawTwo = false;
  for (int i = 0; i < sink.Count(); ++i) {
    // Compared exactly: the corner itself has to be sent, since a chord that passes close by would
    // cut it off.
    sawOne |= sink.Param(i) == 1.0;
    sawTwo |= sink.Param(i) == 2.0;
  }
  EXPECT_TRUE(sawOne);
  EXPECT_TRUE(sawTwo);
}

TEST(NURBSTessellate, LargestSplineStillShowsEverySpan) {
  std::vector<C3Point> pts;
  for (int i = 0; i < CKnots::kMaxKnots; ++i) pts.push_back(C3Point(i, (i % 3) * 2.0, 0));
  const auto curve = Clamped(pts);
  ASSERT_NE(curve, nullptr);
  C4dPointArray sink;
  ASSERT_EQ(curve->TessellateAll(1e-3, nullptr, &sink), kGeoOk);
  // n control points of a cubic make n - 3 spans, and at least one chord for each span needs one
  // point more than that.
  EXPECT_GE(sink.Count(), CKnots::kMaxKnots - 3 + 1);
}

TEST(NURBSExtents, CircleGetsItsExactBoxAndTheHullIsLooser) {
  // Centre (1, -1) and radius 2 give x from -1 to 3 and y from -3 to 1.
  const auto circle = Circle(2.0, C3Point(1, -1, 0));
  CExtents tight;
  ASSERT_EQ(circle->GetExtents(1, 0, &tight, nullptr), kGeoOk);
  EXPECT_NEAR(tight.m_minX, -1.0, 1e-9);
  EXPECT_NEAR(tight.m_maxX, 3.0, 1e-9);
  EXPECT_NEAR(tight.m_minY, -3.0, 1e-9);
  EXPECT_NEAR(tight.m_maxY, 1.0, 1e-9);
  CExtents loose;
  // With 0 the box comes from the control points. Their square has the same sides as the circle's
  // box, so the exact values can be expected here too.
  ASSERT_EQ(circle->GetExtents(0, 0, &loose, nullptr), kGeoOk);
  EXPECT_DOUBLE_EQ(loose.m_minX, -1.0);
  EXPECT_DOUBLE_EQ(loose.m_maxY, 1.0);
  // Through a transform: a quarter turn and a shift.
  CAffine turn(C3Point(10, 0, 0), C3Point(0, 1, 0), C3Point(-1, 0, 0));
  CExtents moved;
  ASSERT_EQ(circle->GetExtents(1, 0, &moved, &turn), kGeoOk);
  // The transform takes (x, y) to (10 - y, x). So y from -3 to 1 becomes x from 13 down to 9, and
  // the old x range becomes the y range.
  EXPECT_NEAR(moved.m_minX, 9.0, 1e-9);
  EXPECT_NEAR(moved.m_maxX, 13.0, 1e-9);
  EXPECT_NEAR(moved.m_minY, -1.0, 1e-9);
  EXPECT_NEAR(moved.m_maxY, 3.0, 1e-9);
}

TEST(NURBSExtents, MonotoneCurveKeepsItsEnds) {
  // The control points rise in both x and y, so the curve has no turning point inside and the box
  // is set by its two ends.
  const auto curve = Clamped({{0, 0, 0}, {1, 0.5, 0}, {2, 1.5, 0}, {3, 3, 0}});
  CExtents box;
  ASSERT_EQ(curve->GetExtents(1, 0, &box, nullptr), kGeoOk);
  EXPECT_DOUBLE_EQ(box.m_minX, 0.0);
  EXPECT_DOUBLE_EQ(box.m_maxX, 3.0);
  EXPECT_DOUBLE_EQ(box.m_maxY, 3.0);
}

namespace {
// The nearest point by brute force: dense samples, then golden-section refinement.
double BruteDistance(const CCurve& c, const C3Point& q) {
  const int N = 20000;
  const double s = c.StartParam(), e = c.EndParam();
  double best = 1e300, bestT = s;
  for (int i = 0; i <= N; ++i) {
    const double t = s + (e - s) * i / N;
    const double d = Dist(At(c, t), q);
    if (d < best) best = d, bestT = t;
  }
  // The minimum is bracketed by one sample step on either side of the best sample, cut off at the
  // domain ends.
  double lo = std::max(s, bestT - (e - s) / N), hi = std::min(e, bestT + (e - s) / N);
  // Each round keeps about 0.618 of the interval; after 100 rounds it is far below the resolution
  // of a double.
  for (int k = 0; k < 100; ++k) {
    const double m1 = lo + (hi - lo) * 0.382, m2 = lo + (hi - lo) * 0.618;
    if (Dist(At(c, m1), q) < Dist(At(c, m2), q))
      hi = m2;
    else
      lo = m1;
  }
  // Taking the smaller of the two means that the refinement can never make the sampled answer
  // worse.
  return std::min(best, Dist(At(c, (lo + hi) / 2), q));
}
}  // namespace

TEST(NURBSClosestPoint, FewAndManyControlPointsAndSmallUnits) {
  for (const int n : {19, 20, 40}) {
    for (const double scale : {1.0, 1e-4}) {
      SCOPED_TRACE(::testing::Message() << n << " points, scale " << scale);
      std::vector<C3Point> pts;
      for (int i = 0; i < n; ++i) pts.push_back(C3Point(i * scale, ((i * 5) % 7) * scale, 0));
      const auto curve = Clamped(pts);
      // Given in units of the unscaled drawing and multiplied by the scale in the loop. The last
      // query lies off the curve's plane.
      const C3Point queries[] = {C3Point(3.3, 4.1, 0), C3Point(10.2, -2, 0), C3Point(-2, 1, 0),
                                 C3Point(n * 0.5, 3.3, 0.5)};
      for (C3Point q : queries) {
        q = q * scale;
        C3Point foot;
        double t = 0, d = 0;
        ASSERT_EQ(curve->ClosestPointOrEnd(q, foot, &t, &d, 0), kGeoOk);
        // The allowed error shrinks with the drawing. At scale 1e-4 a fixed 1e-7 would be a
        // thousandth of a unit and would hide real errors.
        EXPECT_NEAR(d, BruteDistance(*curve, q), 1e-7 * scale);
        // The foot and the parameter are separate outputs and have to describe the same point. The
        // added 1e-15 leaves room for rounding at the small scale.
        EXPECT_LT(Dist(foot, At(*curve, t)), 1e-12 * scale + 1e-15);
      }
    }
  }
}

TEST(NURBSClosestPoint, SmallDrawingsAreSeededAsDenselyAsLargeOnes) {
  // A tangled control polygon: the nearest seed decides which loop the projection runs on.
  const double polygon[20][2] = {
      {-1.377212, -1.440165}, {0.937944, -0.736125}, {0.031249, -1.100700}, {0.531605, -1.426324},
      {-0.503092, -0.280422}, {1.984984, -1.530031}, {3.932994, -1.221156}, {4.153790, -1.485366},
      {2.596638, -0.097374},  {-0.788936, 0.451614}, {3.571620, 0.282504},  {-0.380394, 1.279290},
      {0.289559, 2.900009},   {1.677040, 0.038917},  {4.283145, -2.978177}, {3.104852, 1.413946},
      {3.407992, -0.208972},  {0.961638, -1.891035}, {1.631383, 0.974207},  {5.864820, -2.689977}};
  const double queries[20][2] = {
      {4.321315, -0.211086}, {3.720882, 2.204269},  {0.971957, -1.864882},  {1.889120, -0.340418},
      {2.131339, -1.702917}, {-0.344102, 0.759943}, {-0.673260, -2.992018}, {4.203466, 1.660796},
      {2.555017, -1.922872}, {1.375369, 1.531369},  {4.649775, 0.581835},   {1.908954, 0.745047},
      {3.701555, 2.128860},  {3.975722, 2.401872},  {0.784147, 1.337712},   {-0.273133, -0.270433},
      {0.778248, -1.700669}, {1.645513, -0.109974}, {-0.897611, 0.081367},  {1.474600, 2.707692}};
  for (const double scale : {1e-4, 1.0}) {
    std::vector<C3Point> pts;
    // Polygon and queries shrink by the same factor, so the right answer is the same loop at both
    // scales.
    for (const auto& q : polygon) pts.push_back(C3Point(q[0], q[1], 0) * scale);
    const auto curve = Clamped(pts);
    for (const auto& q : queries) {
      const C3Point point = C3Point(q[0], q[1], 0) * scale;
      C3Point foot;
      double t = 0, d = 0;
      ASSERT_EQ(curve->ClosestPoint(point, foot, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
      // The solvers' absolute thresholds cost digits in tiny drawings (a thousandth of the size
      // is kept); a seed on the wrong loop is off by far more.
      const double brute = BruteDistance(*curve, point);
      EXPECT_NEAR(d, brute, 1e-3 * scale) << q[0] << ", " << q[1];
    }
  }
}

TEST(NURBSHitTest, VertexChordAndMiss) {
  // Degree 1 with two points is a single chord from (0, 0) to (100, 0), with no vertex in between.
  const auto line = Clamped({{0, 0, 0}, {100, 0, 0}}, 1);
  EXPECT_TRUE(line->HitTest(C3Point(0.05, 0.05, 0), 0.1));
  EXPECT_TRUE(line->HitTest(C3Point(50, 0.05, 0), 0.1));  // beside the middle of the one chord
  EXPECT_FALSE(line->HitTest(C3Point(50, 0.5, 0), 0.1));
  const auto circle = Circle(10);
  // The point (7.07, 7.07) is about 9.9985 from the centre, 0.0015 off the circle. (6.9, 6.9) is
  // about 9.76 out and misses by 0.24.
  EXPECT_TRUE(circle->HitTest(C3Point(7.07, 7.07, 0), 0.05));
  EXPECT_FALSE(circle->HitTest(C3Point(6.9, 6.9, 0), 0.05));
}

// ---------------------------------------------------------------------------------------------
// Sample parameters, integration, arc length

TEST(NURBSSampleParams, DegreeValuesInsideEverySpan) {
  const auto curve = Make(Cases()[0]);  // spans [0, .7], [.7, 1.1], [1.1, 2.5], [2.5, 4]
  CRealArray out;
  ASSERT_EQ(curve->SampleParams(&out, nullptr, nullptr), kGeoOk);
  // Four spans with three values each. They divide a span into four equal parts and leave out the
  // knots: the first is 0 + 0.7 / 4 = 0.175, the last 2.5 + 1.5 * 3 / 4 = 3.625.
  ASSERT_EQ(out.Count(), 12);
  EXPECT_DOUBLE_EQ(out[0], 0.7 / 4);
  EXPECT_DOUBLE_EQ(out[3], 0.7 + 0.4 / 4);
  EXPECT_DOUBLE_EQ(out[11], 2.5 + 1.5 * 3 / 4);
}

TEST(NURBSIntegrate, LengthMatchesADenseSum) {
  for (const Definition& d : Cases()) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    // Integrating the size of the derivative over the parameter gives the arc length.
    CSpeed speed(curve.get());
    double length = 0.0;
    ASSERT_EQ(curve->Integrate(&speed, curve->StartParam(), curve->EndParam(), &length), kGeoOk);
    // Simpson's rule over each knot span (the speed is smooth inside a span).
    double ref = 0.0;
    const splineref::Spline spline = ReferenceOf(d);
    // The reference vector has p extra knots at each end; the domain lies between index p and the
    // p-th from the end.
    for (size_t k = spline.p; k + 1 < spline.U.size() - spline.p; ++k) {
      const double a = spline.U[k], b = spline.U[k + 1];
      // Repeated knots make empty spans, which contribute no length.
      if (!(b > a)) continue;
      const int N = 2000;
      for (int i = 0; i < N; ++i) {
        const double x0 = a + (b - a) * i / N, x1 = a + (b - a) * (i + 1) / N;
        double f[3];
        for (int j = 0; j < 3; ++j) {
          double v = 0;
          speed.Evaluate(x0 + (x1 - x0) * j / 2, &v);
          f[j] = v;
        }
        // The samples are the start, middle and end of the step, weighted 1, 4, 1.
        ref += (x1 - x0) / 6 * (f[0] + 4 * f[1] + f[2]);
      }
    }
    // One six-point Gauss rule per knot span.
    EXPECT_NEAR(length, ref, 1e-3 * ref);
  }
  const auto open = Make(Cases()[0]);
  CSpeed speed(open.get());
  double out = 0;
  // The range starts before the domain, and integration refuses it instead of taking the part that
  // exists.
  EXPECT_EQ(open->Integrate(&speed, -1.0, 2.0, &out), kGeoOutOfDomain);
}

TEST(NURBSArcLength, MappedCurveRunsAtUnitSpeed) {
  for (const Definition& d : {Cases()[0], Cases()[1]}) {
    SCOPED_TRACE(d.name);
    const auto curve = Make(d);
    CMappedCurve* mapped = nullptr;
    ASSERT_EQ(curve->ArcLengthCurve(curve->StartParam(), curve->EndParam(), &mapped), kGeoOk);
    std::unique_ptr<CMappedCurve> owner(mapped);
    // The mapped curve counts from length 0, so its end parameter is the total length.
    const double total = mapped->EndParam();
    CSpeed speed(curve.get());
    for (int i = 1; i < 10; ++i) {
      const double s = total * i / 10;
      C3Point p, dp;
      ASSERT_EQ(mapped->EvalTangent(s, p, dp), kGeoOk);
      // Degree samples per span set the resolution of the map; slopes of the speed instead of its
      // reciprocal would be off by the square of the speed.
      EXPECT_NEAR(CVector::Norm(dp), 1.0, 0.05) << s;
      // The parameter reached at length s lies s along the curve.
      double reached = 0.0;
      C3Point foot;
      double u = 0, dist = 0;
      // The mapped curve gives a point but not the parameter it used, so that parameter is
      // recovered by projecting the point back. Integrating the speed up to it then measures the
      // length independently.
      ASSERT_EQ(curve->ClosestPointOrEnd(p, foot, &u, &dist, 0), kGeoOk);
      ASSERT_EQ(curve->Integrate(&speed, curve->StartParam(), u, &reached), kGeoOk);
      EXPECT_NEAR(reached, s, 1e-3 * total) << s;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Kinks, self-intersections, offset check, perpendicular foot, approximation

TEST(NURBSKinks, TripleKnotIsAKinkOnlyAtACorner) {
  Definition straight{"straight", 3, {0, 0, 0, 0, 1, 1, 1, 2}, {}, {}};
  // The triple knot at 1 places the curve at the fourth point, (3, 3). Its neighbours (2, 2) and
  // (4, 4) lie in line with it at equal distances, so the tangent does not change there.
  straight.points = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 3, 0}, {6, 0, 0}};
  double kink = 0.0;
  EXPECT_EQ(Make(straight)->NextKinkParam(0.0, &kink), kGeoNotFound);
  Definition corner = straight;
  // Moving the fifth point to (4, 2) turns the direction at the knot from (1, 1) to (1, -1), a
  // real corner.
  corner.points[4] = {4, 2, 0};
  EXPECT_EQ(Make(corner)->NextKinkParam(0.0, &kink), kGeoOk);
  EXPECT_DOUBLE_EQ(kink, 1.0);
  // The search looks strictly after the given parameter, so a caller can pass the last kink back
  // in without finding it again.
  EXPECT_EQ(Make(corner)->NextKinkParam(1.0, &kink), kGeoNotFound);
}

TEST(NURBSSelfIntersections, FarSpansCrossingAreFoundOnce) {
  // A loop: the curve runs right, turns back over itself and crosses its first part.
  std::vector<C3Point> pts = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 1, 0},  {7, 3, 0},  {6, 5, 0},
                              {4, 5, 0}, {3, 3, 0}, {3, 1, 0}, {3, -1, 0}, {3, -3, 0}, {3, -5, 0}};
  const auto curve = Clamped(pts);
  CRealArray params;
  ASSERT_EQ(curve->SelfIntersections(&params, 1e-9), kGeoOk);
  // One crossing gives two parameters, one for each pass through the point. Both have to evaluate
  // to the same place.
  ASSERT_EQ(params.Count(), 2);
  EXPECT_LT(Dist(At(*curve, params[0]), At(*curve, params[1])), 1e-8);
}

TEST(NURBSOffsetCheck, RadiusOfCurvatureLimitsTheInwardDistance) {
  const auto circle = Circle(2.0);
  EXPECT_EQ(circle->CheckOffsetDistance(0.0, 0, nullptr), kGeoOk);
  // The circle runs counter-clockwise, so a positive distance goes inwards and is limited by the
  // radius 2: 1 fits, 3 does not. Outwards there is no limit, as -30 shows.
  EXPECT_EQ(circle->CheckOffsetDistance(1.0, 0, nullptr), kGeoOk);
  EXPECT_EQ(circle->CheckOffsetDistance(3.0, 0, nullptr), kGeoOffsetTooFar);
  EXPECT_EQ(circle->CheckOffsetDistance(-30.0, 0, nullptr), kGeoOk);
  // Turning the normal over swaps the sides, so now -3 goes inwards and is too far.
  const C3Point down(0, 0, -1);
  EXPECT_EQ(circle->CheckOffsetDistance(-3.0, 0, &down), kGeoOffsetTooFar);
}

TEST(NURBSPerpendicularFoot, FootIsPerpendicular) {
  const auto curve = Make(Cases()[0]);
  const C3Point q(3.5, 2.5, 0);
  C3Point foot;
  double t = 0;
  ASSERT_EQ(curve->PerpendicularFoot(q, nullptr, foot, &t), kGeoOk);
  C3Point p, d;
  curve->EvalTangent(t, p, d);
  // The vector from the foot to the query has to be at right angles to the tangent, so their dot
  // product vanishes.
  EXPECT_NEAR((q.x - p.x) * d.x + (q.y - p.y) * d.y, 0.0, 1e-6);
  EXPECT_LT(Dist(foot, p), 1e-15);
}

TEST(NURBSApproximate, ArcsBecomeCubicsWithinTheTolerance) {
  GeoStatus st = kGeoOk;
  const CEllipArc arc(3.0, C3Point(1, 2, 0), 0.3, 2.5, &st);
  const CEllipArc ellipse(C3Point(0, 0, 0), 5.0, 2.0, 0.4, &st);
  for (const CEllipArc* source : {&arc, &ellipse}) {
    CCurve* out = nullptr;
    // The full ellipse at 1e-4 would need more than the 2640 knots a vector may have.
    const double tol = source == &arc ? 1e-4 : 1e-3;
    // The qualified name runs the general approximation of the base class and bypasses any
    // override in the arc.
    ASSERT_EQ(source->CCurve::Approximate(tol, &out), kGeoOk);
    ASSERT_EQ(out->Kind(), kCurveNURBS);
    std::unique_ptr<CNURBS> nurbs(static_cast<CNURBS*>(out));
    EXPECT_EQ(nurbs->Degree(), 3);
    for (int i = 0; i <= 200; ++i) {
      // Source and result are compared at the same parameter. That is stricter than a distance
      // between shapes: the cubic has to keep the parametrisation as well.
      const double t = source->StartParam() + (source->EndParam() - source->StartParam()) * i / 200;
      EXPECT_LT(Dist(At(*nurbs, t), At(*source, t)), tol) << t;
    }
  }
  // An open domain cannot be covered by finitely many knots, so the constructor refuses the ray
  // through its status.
  const CRay ray(C3Point(), C3Point(1, 0, 0));
  CNURBS unbounded(ray, 1e-3, &st);
  EXPECT_EQ(st, kGeoOutOfDomain);
}

namespace {
// A smooth closed curve whose ends agree to the second derivative, served by the general
// bodies only: its approximation knots come out periodic.
class CBean : public CCurve {
 public:
  CCurve* Clone() const override { return new CBean(*this); }
  double StartParam() const override { return 0.0; }
  double EndParam() const override { return 2 * std::numbers::pi; }
  // The curve does not declare itself periodic, so the approximation has to recognise the closure
  // from the matching ends.
  double Period() const override { return 0.0; }
  // Fills the point and at most two derivatives, and d needs room for those asked for. With n
  // above 2 the available ones are still written, but the status says that the rest are missing.
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* d) const override {
    d[0] = C3Point(2 * std::cos(t), std::sin(t) + 0.3 * std::sin(2 * t), 0);
    if (n >= 1) d[1] = C3Point(-2 * std::sin(t), std::cos(t) + 0.6 * std::cos(2 * t), 0);
    if (n >= 2) d[2] = C3Point(-2 * std::cos(t), -std::sin(t) - 1.2 * std::sin(2 * t), 0);
    return n <= 2 ? kGeoOk : kGeoNotAvailable;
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

TEST(NURBSApproximate, ClosedSmoothCurveBecomesAPeriodicCubic) {
  const CBean bean;
  // Starts as a failure, so the constructor has to report success itself.
  GeoStatus st = kGeoNotAvailable;
  const CNURBS nurbs(bean, 1e-4, &st);
  ASSERT_EQ(st, kGeoOk);
  // A non-zero period shows that the knots wrap around, and not merely that the two ends happen to
  // meet.
  EXPECT_NE(nurbs.Period(), 0.0);
  EXPECT_TRUE(nurbs.IsClosed());
  // The samples run from 0 to 2 pi inclusive, so the seam is checked from both sides.
  for (int i = 0; i <= 300; ++i) {
    const double t = 2 * std::numbers::pi * i / 300;
    EXPECT_LT(Dist(At(nurbs, t), At(bean, t)), 1e-4) << t;
  }
}
