// The tessellation sinks of the NURBS curve and the line interceptors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/curves/4dPointArray.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/HitTestCache.h"
#include "geometry/curves/KvCache.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/NURBSExtentDerivative.h"
#include "geometry/curves/NURBSExtentsCache.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/tests/NURBSCases.h"

using namespace nurbscases;

namespace {
std::unique_ptr<CNURBS> Circle(double r, C3Point c = C3Point()) {
  const double w = std::sqrt(0.5);
  Definition d{"circle", 2, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4}, {}, {1, w, 1, w, 1, w, 1, w, 1}};
  const double xy[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                           {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (const auto& q : xy) d.points.push_back({c.x + r * q[0], c.y + r * q[1], c.z});
  return Make(d);
}

// A periodic cubic around the origin (a rounded square of half-size about 2).
std::unique_ptr<CNURBS> Loop() {
  Definition d{"loop", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, {}};
  d.points = {{3, 0, 0},  {3, 3, 0},   {0, 3, 0},  {-3, 3, 0},
              {-3, 0, 0}, {-3, -3, 0}, {0, -3, 0}, {3, -3, 0}};
  return Make(d);
}
}  // namespace

TEST(NURBSSinks, PointArrayRecordsPointsWithParameters) {
  C4dPointArray sink;
  EXPECT_TRUE(sink.SkipsFirstPoint());
  EXPECT_EQ(sink.AddPoint(C3Point(1, 2, 3), 0.5), kGeoOk);
  EXPECT_EQ(sink.AddPoint(C3Point(4, 5, 6), 0.75), kGeoOk);
  ASSERT_EQ(sink.Count(), 2);
  EXPECT_EQ(sink.Point(1), C3Point(4, 5, 6));
  EXPECT_EQ(sink.Param(0), 0.5);
}

TEST(NURBSSinks, HitTestStopsAtTheFirstHit) {
  const auto circle = Circle(5.0);
  // On a vertex: the first point is a hit and stops the walk.
  CHitTestCache onVertex(circle.get(), C3Point(5, 0, 0), 0.01);
  EXPECT_EQ(circle->TessellateAll(0.01, nullptr, &onVertex), kGeoNotFound);
  EXPECT_TRUE(onVertex.IsHit());
  // The first point takes part in no chord test.
  CHitTestCache first(circle.get(), C3Point(5, 0.3, 0), 0.01);
  EXPECT_EQ(first.AddPoint(C3Point(5, 0, 0), 0.0), kGeoOk);
  EXPECT_FALSE(first.IsHit());
  // Beside a long chord, near the curve: the projection finds it.
  const auto line = Make(Definition{"segment", 1, {0, 0, 1}, {{0, 0, 0}, {100, 0, 0}}, {}});
  CHitTestCache chord(line.get(), C3Point(37, 0.004, 0), 0.005);
  line->TessellateAll(0.005, nullptr, &chord);
  EXPECT_TRUE(chord.IsHit());
  CHitTestCache miss(line.get(), C3Point(37, 0.006, 0), 0.005);
  EXPECT_EQ(line->TessellateAll(0.005, nullptr, &miss), kGeoOk);
  EXPECT_FALSE(miss.IsHit());
}

TEST(NURBSSinks, ExtentsAreRefinedWhereTheCurveTurns) {
  const auto loop = Loop();
  CExtents box;
  CNURBSExtentsCache sink(loop.get(), nullptr, &box);
  EXPECT_FALSE(sink.SkipsFirstPoint());
  ASSERT_EQ(loop->TessellateAll(1.0, nullptr, &sink), kGeoOk);
  // The uniform periodic cubic of this polygon reaches x = +-(2/3 * 3 + 1/6 * 3 * 2) = 2.5 ...
  // found exactly from the zero of x'(t): the control values of the span give x = 2.5 at t = 1.5.
  C3Point p;
  double best = -1e300;
  for (int i = 0; i <= 8000; ++i) {
    loop->EvalPoint(8.0 * i / 8000, p);
    best = std::max(best, p.x);
  }
  EXPECT_NEAR(box.m_maxX, best, 1e-9);
  EXPECT_NEAR(box.m_minX, -best, 1e-9);
  EXPECT_NEAR(box.m_maxY, best, 1e-9);
}

TEST(NURBSSinks, ExtentDerivativeIsTheDirectionalSlope) {
  const auto circle = Circle(2.0);
  CNURBSExtentDerivative f(circle.get(), C3Point(1, 0, 0));
  EXPECT_DOUBLE_EQ(f.Period(), 0.0);
  double v = 0, d = 0;
  ASSERT_EQ(f.EvaluateWithDerivative(0.5, &v, &d), kGeoOk);
  C3Point derivs[3];
  circle->EvalDerivs(0.5, 2, derivs);
  EXPECT_DOUBLE_EQ(v, derivs[1].x);
  EXPECT_DOUBLE_EQ(d, derivs[2].x);
  EXPECT_EQ(f.Evaluate(0.5, &v), kGeoNotAvailable);
  CNURBSExtentDerivative g(circle.get(), C3Point(0, 1, 0));
  double t = 1.1;  // the top of the circle: y'(t) = 0 at t = 1
  ASSERT_EQ(g.Solve(&t), kGeoOk);
  EXPECT_NEAR(t, 1.0, 1e-9);
  std::unique_ptr<CRealFunction> copy(f.Clone());
  ASSERT_EQ(copy->EvaluateWithDerivative(0.5, &v, &d), kGeoOk);
  EXPECT_DOUBLE_EQ(v, derivs[1].x);
}

TEST(NURBSSinks, KvCacheAppendsAndSharesJoints) {
  const auto curve = Make(Cases()[0]);
  std::vector<C3Point> points;
  std::vector<double> params;
  CKvCache<std::vector<C3Point>, std::vector<double>> cache(&points, &params);
  EXPECT_FALSE(cache.SkipsFirstPoint());
  ASSERT_EQ(curve->GetSamplePoints(0.01, points, params), kGeoOk);
  EXPECT_TRUE(cache.SkipsFirstPoint());
  ASSERT_EQ(points.size(), params.size());
  EXPECT_EQ(params.front(), curve->StartParam());
  EXPECT_EQ(params.back(), curve->EndParam());
  const size_t before = points.size();
  // The NURBS sampler gives the start of a range every time.
  ASSERT_EQ(curve->GetSamplePointsInRange(0.01, 1.0, 2.0, points, params), kGeoOk);
  EXPECT_EQ(params[before], 1.0);
  EXPECT_EQ(params.back(), 2.0);
  // A line leaves its start out once the cache holds points.
  const CLine line(C3Point(0, 0, 0), C3Point(1, 0, 0));
  const size_t n = points.size();
  ASSERT_EQ(line.TessellateAll(0.01, nullptr, &cache), kGeoOk);
  EXPECT_EQ(points.size(), n + 1);
}

TEST(NURBSIntercepts, CountsCrossingsAheadOfTheOrigin) {
  const auto loop = Loop();
  struct Case {
    const char* name;
    C3Point origin, direction;
    int expected;
  };
  const Case cases[] = {
      {"from inside", {0.3, 0.2, 0}, {1, 0.1, 0}, 1},
      {"from outside, through", {-9, 0.5, 0}, {1, 0, 0}, 2},
      {"from outside, away", {9, 0.5, 0}, {1, 0, 0}, 0},
      {"from outside, diagonal", {-9, -9, 0}, {1, 1.1, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRay ray(c.origin, c.direction);
    int32_t count = 0;
    ASSERT_EQ(loop->CountIntercepts(&ray, &count), kGeoOk);
    EXPECT_EQ(count, c.expected);
  }
  int32_t count = 0;
  const CRay dead{C3Point(), C3Point()};
  EXPECT_EQ(loop->CountIntercepts(&dead, &count), kGeoDegenerate);
}

TEST(NURBSIntercepts, TouchingAndOriginCrossings) {
  // The parabola-like arch y = 1 - x^2 touches the line y = 1 at its top.
  const auto arch =
      Make(Definition{"arch", 2, {0, 0, 0, 1}, {{-1, 0, 0}, {0, 2, 0}, {1, 0, 0}}, {}});
  const CRay top(C3Point(-5, 1, 0), C3Point(1, 0, 0));
  int32_t count = 0;
  ASSERT_EQ(arch->CountIntercepts(&top, &count), kGeoOk);
  EXPECT_EQ(count, 0);
  // A crossing exactly at the ray's origin is not counted, but is nearest on both sides.
  const CUnboundedLine base(C3Point(-0.5, 0.75, 0), C3Point(1, 0, 0), -kGeoInfinity, kGeoInfinity);
  count = 0;
  ASSERT_EQ(arch->CountIntercepts(&base, &count), kGeoOk);
  EXPECT_EQ(count, 1);  // the far crossing at x = 0.5
  double minPos = 1e30, maxPos = -1e30, maxNeg = -1e30, minNeg = 1e30;
  ASSERT_EQ(arch->NearestIntercept(&base, 0, &minPos, &maxPos, &maxNeg, &minNeg), kGeoOk);
  EXPECT_NEAR(minPos, 0.0, 1e-9);
  EXPECT_NEAR(maxPos, 1.0, 1e-9);
  EXPECT_NEAR(maxNeg, 0.0, 1e-9);
  EXPECT_NEAR(minNeg, 0.0, 1e-9);
  // With the zero kept, a bound already at 0 stays.
  double keep = 0.0;
  ASSERT_EQ(arch->NearestIntercept(&base, 1, nullptr, &keep, nullptr, nullptr), kGeoOk);
  EXPECT_EQ(keep, 0.0);
}
