// Circle and ellipse meetings in closed form: the real roots of the resultant quartic by
// isolation and bisection (AxisAlignedPoints, which also builds the quartic and settles the
// points) against the earlier root step alone (the polynomial solver's closed-form roots and
// four Newton steps on each) for the same quartics, and the whole intersection for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/EllipArcEllipArc.h"
#include "geometry/curves/Polynomial.h"
#include "geometry/curves/RealArray.h"

namespace {

// Unit ellipse (semi-axes 1 and b) and circles about it, in the units of the major radius.
struct Case {
  double e1[4];
  double e2[4];
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int i = 0; i < 64; ++i) {
    const double b = 0.2 + 0.7 * (i % 8) / 8.0;
    const double cx = 0.3 * std::sin(0.37 * i), cy = 0.2 * std::cos(0.53 * i);
    const double r = 0.5 + 0.4 * ((i * 5) % 7) / 7.0;
    cases.push_back(Case{{0, 0, 1, b}, {cx, cy, r, r}});
  }
  return cases;
}

// The resultant quartic of two axis-aligned ellipses, as AxisAlignedPoints builds it.
void Quartic(const Case& c, double q[5]) {
  double A[2], C[2], D[2], E[2], F[2];
  const double* e[2] = {c.e1, c.e2};
  for (int i = 0; i < 2; ++i) {
    const double xi = e[i][0], yi = e[i][1], a = e[i][2], b = e[i][3];
    A[i] = b * b;
    C[i] = a * a;
    D[i] = -2.0 * b * b * xi;
    E[i] = -2.0 * a * a * yi;
    F[i] = b * b * xi * xi + a * a * yi * yi - a * a * b * b;
  }
  const double c1[3] = {F[0], E[0], C[0]}, c2[3] = {F[1], E[1], C[1]};
  double g[3], h[3];
  for (int i = 0; i < 3; ++i) {
    g[i] = A[0] * c2[i] - A[1] * c1[i];
    h[i] = D[0] * c2[i] - D[1] * c1[i];
  }
  const double k = A[0] * D[1] - D[0] * A[1];
  for (int i = 0; i < 5; ++i) q[i] = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i + j] += g[i] * g[j];
  for (int i = 0; i < 3; ++i) q[i] -= k * h[i];
}

void BM_AxisAlignedPoints(benchmark::State& state) {
  const std::vector<Case> cases = Cases();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const Case& c : cases) {
      C3Point out[4];
      found += CEllipArcEllipArc::AxisAlignedPoints(c.e1, c.e2, out);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["points"] = found;
}

void BM_QuarticRootsBaseline(benchmark::State& state) {
  const std::vector<Case> cases = Cases();
  std::vector<std::vector<double>> quartics;
  for (const Case& c : cases) {
    double q[5];
    Quartic(c, q);
    quartics.emplace_back(q, q + 5);
  }
  int roots = 0;
  for (auto _ : state) {
    roots = 0;
    for (const std::vector<double>& q : quartics) {
      CPolynomial quartic(q[0], q[1], q[2], q[3], q[4]);
      std::vector<double> ys;
      quartic.Roots(ys);
      for (double y : ys) {
        for (int k = 0; k < 4; ++k) {
          const double f = (((q[4] * y + q[3]) * y + q[2]) * y + q[1]) * y + q[0];
          const double df = ((4 * q[4] * y + 3 * q[3]) * y + 2 * q[2]) * y + q[1];
          if (std::fabs(df) <= 1e-300) break;
          y -= f / df;
        }
        benchmark::DoNotOptimize(y);
      }
      roots += static_cast<int>(ys.size());
    }
  }
  state.counters["roots"] = roots;
}

void BM_IntersectCircleEllipse(benchmark::State& state) {
  const std::vector<Case> cases = Cases();
  std::vector<CEllipArc> ellipses, circles;
  for (const Case& c : cases) {
    GeoStatus st = kGeoOk;
    ellipses.emplace_back(C3Point(0, 0, 0), 1.0, c.e1[3], 0.0, &st);
    circles.emplace_back(c.e2[2], C3Point(c.e2[0], c.e2[1], 0), 0.0, 2 * std::numbers::pi, &st);
  }
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
      CRealArray pa, pb;
      IntersectCurves(&ellipses[i], &circles[i], &pa, &pb, 1e-9);
      found += pa.Count();
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["points"] = found;
}

}  // namespace

BENCHMARK(BM_AxisAlignedPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuarticRootsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntersectCircleEllipse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
