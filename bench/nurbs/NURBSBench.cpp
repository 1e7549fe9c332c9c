// NURBS curves: evaluation of a 100-point cubic (the library's span search and de Boor against a
// plain de Boor over a full knot vector), tessellation of many splines (forward differences
// against evaluating every step point), and the intersection of two cubic waves as the number of
// spans grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/curves/Cache.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/RealArray.h"

namespace {

// A clamped uniform cubic on n control points of a wave in the XY plane.
CNURBS* Wave(int n, double phase = 0.0, double amplitude = 1.0) {
  CRealArray knots;
  CPointArray points;
  for (int i = 0; i <= n; ++i) knots.Append(i <= 3 ? 0.0 : std::min(i - 3, n - 3));
  for (int i = 0; i < n; ++i) {
    points.Append(C3Point(i, amplitude * std::sin(0.7 * i + phase), 0.0));
  }
  CNURBS* curve = nullptr;
  CNURBS::FromDefinition(3, knots, points, nullptr, &curve);
  return curve;
}

// The plain reference: de Boor over the full knot vector, span found by a linear scan.
struct PlainSpline {
  std::vector<double> U;
  std::vector<C3Point> P;
  C3Point Eval(double t) const {
    const int p = 3, n = static_cast<int>(P.size());
    int k = p;
    while (k < n - 1 && t >= U[k + 1]) ++k;
    C3Point d[4];
    for (int j = 0; j <= p; ++j) d[j] = P[k - p + j];
    for (int r = 1; r <= p; ++r) {
      for (int j = p; j >= r; --j) {
        const int i = k - p + j;
        const double a = (t - U[i]) / (U[i + p + 1 - r] - U[i]);
        d[j] = d[j - 1] + a * (d[j] - d[j - 1]);
      }
    }
    return d[p];
  }
};

constexpr int kEvaluations = 10000000;

void BM_EvalPoint100(benchmark::State& state) {
  CNURBS* curve = Wave(100);
  const double end = curve->EndParam();
  for (auto _ : state) {
    double sum = 0.0;
    C3Point p;
    for (int i = 0; i < kEvaluations; ++i) {
      curve->EvalPoint(end * (i % 100003) / 100003.0, p);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["evals/s"] =
      benchmark::Counter(kEvaluations, benchmark::Counter::kIsIterationInvariantRate);
  delete curve;
}

void BM_PlainDeBoor100(benchmark::State& state) {
  CNURBS* curve = Wave(100);
  PlainSpline plain;
  for (int i = 0; i <= 100 + 3; ++i) plain.U.push_back(curve->Knots()->GetKnot(i));
  for (int i = 0; i < 100; ++i) plain.P.push_back(curve->GetControlPoint(i));
  const double end = curve->EndParam();
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kEvaluations; ++i) {
      const C3Point p = plain.Eval(end * (i % 100003) / 100003.0);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["evals/s"] =
      benchmark::Counter(kEvaluations, benchmark::Counter::kIsIterationInvariantRate);
  delete curve;
}

class CCountingSink : public CCache {
 public:
  GeoStatus AddPoint(const C3Point& p, double) override {
    ++count;
    sum += p.x + p.y;
    return 0;
  }
  bool SkipsFirstPoint() const override { return false; }
  int64_t count = 0;
  double sum = 0.0;
};

constexpr int kSplines = 10000;
constexpr double kChord = 0.001;

void BM_TessellateSplines(benchmark::State& state) {
  std::vector<CNURBS*> splines;
  for (int i = 0; i < 16; ++i) splines.push_back(Wave(20, 0.1 * i));
  int64_t points = 0;
  for (auto _ : state) {
    CCountingSink sink;
    for (int i = 0; i < kSplines; ++i) splines[i % 16]->TessellateAll(kChord, nullptr, &sink);
    benchmark::DoNotOptimize(sink.sum);
    points = sink.count;
  }
  state.counters["points"] = static_cast<double>(points);
  for (CNURBS* s : splines) delete s;
}

// The same points, each evaluated by de Boor instead of forward differences.
void BM_TessellateByEvaluation(benchmark::State& state) {
  std::vector<CNURBS*> splines;
  std::vector<std::vector<double>> params(16);
  for (int i = 0; i < 16; ++i) {
    splines.push_back(Wave(20, 0.1 * i));
    struct CParams : public CCache {
      std::vector<double>* out;
      GeoStatus AddPoint(const C3Point&, double t) override {
        out->push_back(t);
        return 0;
      }
      bool SkipsFirstPoint() const override { return false; }
    } sink;
    sink.out = &params[i];
    splines[i]->TessellateAll(kChord, nullptr, &sink);
  }
  int64_t points = 0;
  for (auto _ : state) {
    CCountingSink sink;
    C3Point p;
    for (int i = 0; i < kSplines; ++i) {
      for (const double t : params[i % 16]) {
        splines[i % 16]->EvalPoint(t, p);
        sink.AddPoint(p, t);
      }
    }
    benchmark::DoNotOptimize(sink.sum);
    points = sink.count;
  }
  state.counters["points"] = static_cast<double>(points);
  for (CNURBS* s : splines) delete s;
}

// Two cubic waves of the same number of spans, one the other's mirror image shrunk, crossing
// wherever the wave passes its axis.
void BM_IntersectWaves(benchmark::State& state) {
  const int spans = static_cast<int>(state.range(0));
  CNURBS* a = Wave(spans + 3, 0.0, 1.0);
  CNURBS* b = Wave(spans + 3, M_PI, 0.8);
  int32_t found = 0;
  for (auto _ : state) {
    CRealArray pa, pb;
    const GeoStatus st = IntersectCurves(a, b, &pa, &pb, 1e-9);
    benchmark::DoNotOptimize(st);
    found = pa.Count();
  }
  state.counters["intersections"] = found;
  state.SetComplexityN(spans);
  delete a;
  delete b;
}

}  // namespace

BENCHMARK(BM_EvalPoint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDeBoor100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TessellateSplines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TessellateByEvaluation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectWaves)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// Past 8000 start pairs the numerical method declines (status -1) at once.
BENCHMARK(BM_IntersectWaves)
    ->Name("BM_IntersectWavesPastTheLimit")
    ->Arg(240)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
