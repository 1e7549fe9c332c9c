// The 2d curve API against the curve library: evaluating a circular arc through the API (the
// arc is converted into a library arc for every query) against the library arc's own
// evaluation, and the offset of zigzag polylines of growing length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/curves/EllipArc.h"

namespace {

constexpr int kEvaluations = 1000000;

void BM_ArcEvalPoint_Api(benchmark::State& state) {
  const QyGeCircArc2d arc(QyGePoint2d(3, 4), 10, 0.25, 2.5, QyGeVector2d(0, 1), false);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kEvaluations; ++i) {
      const QyGePoint2d p = arc.evalPoint(1.9 + 2.0 * i / kEvaluations);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(BM_ArcEvalPoint_Api)->Unit(benchmark::kMillisecond);

void BM_ArcEvalPoint_Library(benchmark::State& state) {
  // The library arc the API converts the arc above into.
  const CEllipArc arc(10, C3Point(3, 4, 0), 0.25 + std::numbers::pi / 2, 2.25, nullptr);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kEvaluations; ++i) {
      C3Point p;
      arc.EvalPoint(1.9 + 2.0 * i / kEvaluations, p);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(BM_ArcEvalPoint_Library)->Unit(benchmark::kMillisecond);

// A zigzag of n vertices: teeth 1 wide and 3 high, offset by 0.25 above.
void BM_ZigzagOffset(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QyArray<QyGePoint2d> v;
  for (int i = 0; i < n; ++i) v.append(QyGePoint2d(i, (i % 2) * 3.0));
  const QyGePolyline2d zigzag(v);
  size_t vertices = 0;
  for (auto _ : state) {
    std::vector<QyGePolyline2d*> out;
    if (!zigzag.GetOffsetCurves(0.25, QyGePoint3d(0.5, 10, 0), out, false))
      state.SkipWithError("offset failed");
    for (QyGePolyline2d* p : out) {
      QyArray<QyGePoint2d> got;
      QyArray<double> bulges;
      p->GetData(got, bulges);
      vertices += static_cast<size_t>(got.length());
      delete p;
    }
  }
  state.counters["vertices out"] =
      static_cast<double>(vertices) / static_cast<double>(state.iterations());
  state.SetComplexityN(n);
}
BENCHMARK(BM_ZigzagOffset)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
