// NURBS curves: evaluation of a 100-point cubic (the library's span search and de Boor against a
// hand-written cubic with a span hint, a binary search and the inlined basis recurrence),
// tessellation of many splines (forward differences against evaluating every step point), and the
// intersection of two cubic waves as the number of spans grows, and segments against short splines;
// each intersection also by local solves from the sample parameters alone (the seeding the generic
// method had before its polyline seeds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/curves/Cache.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/Line.h"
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

// The hand-written reference a careful programmer would write for a cubic: the span from a
// hint (the last span, then its neighbour) with a binary search over the knots when the hint
// misses, then the basis functions by the inlined triangular recurrence and their sum with the
// four control points; no virtual call, no periodic wrapping, no error paths.
struct PlainSpline {
  static constexpr int p = 3;
  std::vector<double> U;
  std::vector<C3Point> P;
  mutable int hint = p;

  int Span(double t) const {
    const int n = static_cast<int>(P.size());
    const int k = hint;
    if (t >= U[k] && (t < U[k + 1] || k == n - 1)) return k;
    if (k + 1 < n && t >= U[k + 1] && (t < U[k + 2] || k + 1 == n - 1)) return hint = k + 1;
    if (t >= U[n]) return hint = n - 1;
    if (t <= U[p]) return hint = p;
    // The last knot of [U[p], U[n]) not above t.
    const auto it = std::upper_bound(U.begin() + p, U.begin() + n, t);
    return hint = static_cast<int>(it - U.begin()) - 1;
  }

  C3Point Eval(double t) const {
    const int k = Span(t);
    double N[p + 1], left[p + 1], right[p + 1];
    N[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
      left[j] = t - U[k + 1 - j];
      right[j] = U[k + j] - t;
      double saved = 0.0;
      for (int r = 0; r < j; ++r) {
        const double temp = N[r] / (right[r + 1] + left[j - r]);
        N[r] = saved + right[r + 1] * temp;
        saved = left[j - r] * temp;
      }
      N[j] = saved;
    }
    C3Point out(0.0, 0.0, 0.0);
    for (int j = 0; j <= p; ++j) out = out + N[j] * P[k - p + j];
    return out;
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

void BM_PlainHintedBasis100(benchmark::State& state) {
  CNURBS* curve = Wave(100);
  PlainSpline plain;
  for (int i = 0; i <= 100 + 3; ++i) plain.U.push_back(curve->Knots()->GetKnot(i));
  for (int i = 0; i < 100; ++i) plain.P.push_back(curve->GetControlPoint(i));
  const double end = curve->EndParam();
  // The reference must give the library's points, in jumps as well as in order.
  for (int i = 0; i <= 1000; ++i) {
    const double t = end * ((i * 617) % 1001) / 1000.0;
    C3Point q;
    curve->EvalPoint(t, q);
    const C3Point p = plain.Eval(t);
    if (std::fabs(p.x - q.x) + std::fabs(p.y - q.y) > 1e-9) {
      state.SkipWithError("the reference disagrees with the library");
      break;
    }
  }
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
  CNURBS* b = Wave(spans + 3, std::numbers::pi, 0.8);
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

// The baseline: local solves from the pairs of sample parameters whose span hulls overlap, and
// nothing else (the end-point contacts of IntersectCurves left out on both sides).
int32_t SampleSeededIntersect(const CCurve* a, const CCurve* b) {
  CRealArray sa, sb, pa, pb;
  a->SampleParams(&sa, nullptr, nullptr);
  b->SampleParams(&sb, nullptr, nullptr);
  auto box = [](const CCurve* c, double t) {
    CExtents e;
    if (c->Kind() == kCurveNURBS) {
      const CNURBS* n = static_cast<const CNURBS*>(c);
      int32_t span = 0;
      if (const_cast<CKnots*>(n->Knots())->FindSpan(t, &span) == kGeoOk) {
        for (int32_t j = span - n->Degree(); j <= span; ++j) e.AddPoint(n->GetControlPoint(j));
      }
    }
    if (e.IsEmpty()) c->GetExtents(0, 0, &e, nullptr);
    return e;
  };
  std::vector<CExtents> ba, bb;
  for (int32_t i = 0; i < sa.Count(); ++i) ba.push_back(box(a, sa[i]));
  for (int32_t j = 0; j < sb.Count(); ++j) bb.push_back(box(b, sb[j]));
  for (int32_t i = 0; i < sa.Count(); ++i) {
    for (int32_t j = 0; j < sb.Count(); ++j) {
      if (!ba[i].Overlaps(bb[j], false)) continue;
      double s = 0.0, t = 0.0;
      if (IntersectNear(a, b, sa[i], sb[j], &s, &t, 1e-9) != kGeoOk) continue;
      AddIntersectionPair(s, t, 0, &pa, &pb);
    }
  }
  return pa.Count();
}

void BM_IntersectWavesSampleSeeds(benchmark::State& state) {
  const int spans = static_cast<int>(state.range(0));
  CNURBS* a = Wave(spans + 3, 0.0, 1.0);
  CNURBS* b = Wave(spans + 3, std::numbers::pi, 0.8);
  int32_t found = 0;
  for (auto _ : state) {
    found = SampleSeededIntersect(a, b);
    benchmark::DoNotOptimize(found);
  }
  state.counters["intersections"] = found;
  delete a;
  delete b;
}

// 200 random segments, each against a random clamped spline of degree 1 to 3 with 1 to 4 spans.
struct SegmentsAndSplines {
  std::vector<CLine> segments;
  std::vector<CNURBS*> splines;
  SegmentsAndSplines() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> c(-5.0, 5.0), u(0.0, 1.0);
    for (int k = 0; k < 200; ++k) {
      segments.emplace_back(C3Point(c(random), c(random), 0), C3Point(c(random), c(random), 0));
      const int p = 1 + k % 3, n = p + 1 + k % 4;
      CRealArray knots;
      CPointArray points;
      std::vector<double> inner;
      for (int i = 0; i < n - p - 1; ++i) inner.push_back(u(random));
      std::sort(inner.begin(), inner.end());
      for (int i = 0; i <= p; ++i) knots.Append(0.0);
      for (const double x : inner) knots.Append(x);
      knots.Append(1.0);
      for (int i = 0; i < n; ++i) points.Append(C3Point(c(random), c(random), 0));
      CNURBS* curve = nullptr;
      CNURBS::FromDefinition(p, knots, points, nullptr, &curve);
      splines.push_back(curve);
    }
  }
  ~SegmentsAndSplines() {
    for (CNURBS* s : splines) delete s;
  }
};

void BM_IntersectSegmentsAndSplines(benchmark::State& state) {
  const SegmentsAndSplines data;
  int32_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (size_t k = 0; k < data.segments.size(); ++k) {
      // The generic pair itself, without the end-point contacts, as the baseline has none.
      CCurvePair pair(&data.segments[k], data.splines[k]);
      CRealArray pa, pb;
      pair.Intersect(&pa, &pb, 1e-9);
      found += pa.Count();
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["intersections"] = found;
}

void BM_IntersectSegmentsAndSplinesSampleSeeds(benchmark::State& state) {
  const SegmentsAndSplines data;
  int32_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (size_t k = 0; k < data.segments.size(); ++k) {
      found += SampleSeededIntersect(&data.segments[k], data.splines[k]);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["intersections"] = found;
}

}  // namespace

BENCHMARK(BM_EvalPoint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHintedBasis100)->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_IntersectWavesSampleSeeds)->Arg(10)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectSegmentsAndSplines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectSegmentsAndSplinesSampleSeeds)->Unit(benchmark::kMillisecond);
// Past 8000 start pairs the numerical method declines (status -1) at once.
BENCHMARK(BM_IntersectWaves)
    ->Name("BM_IntersectWavesPastTheLimit")
    ->Arg(240)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
