// Stroking circles: the arc's tessellation (angle-addition recurrence into a sink) against the
// same recurrence written inline by hand for the same points (the fair baseline), and against a
// loop that calls cos and sin for every point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "geometry/curves/Cache.h"
#include "geometry/curves/EllipArc.h"

namespace {

constexpr int kCircles = 1000000;
constexpr double kRadius = 100.0;
constexpr double kChord = 0.01;

// Counts the points and folds them into a checksum so that none is optimised away.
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

C3Point Centre(int i) { return C3Point(i % 1000, i / 1000, 0.0); }

void BM_EllipArcTessellate(benchmark::State& state) {
  for (auto _ : state) {
    CCountingSink sink;
    for (int i = 0; i < kCircles; ++i) {
      const CEllipArc circle(kRadius, Centre(i), 0.0, kGeoTwoPi, nullptr);
      circle.Tessellate(0.0, kGeoTwoPi, kChord, nullptr, &sink);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.counters["points"] = static_cast<double>(sink.count);
  }
}

// The same points (same count, same angles) from cos and sin per point.
void BM_PlainSinCos(benchmark::State& state) {
  const double beta = std::acos(1.0 - kChord / (2.0 * kRadius));
  const int64_t n = static_cast<int64_t>(kGeoTwoPi / (2.0 * beta)) + 1;
  const double step = kGeoTwoPi / static_cast<double>(n);
  for (auto _ : state) {
    int64_t count = 0;
    double sum = 0.0;
    for (int i = 0; i < kCircles; ++i) {
      const C3Point c = Centre(i);
      for (int64_t k = 0; k <= n; ++k) {
        const double t = k == n ? kGeoTwoPi : static_cast<double>(k) * step;
        const double x = c.x + kRadius * std::cos(t);
        const double y = c.y + kRadius * std::sin(t);
        ++count;
        sum += x + y;
      }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["points"] = static_cast<double>(count);
  }
}

// The same points from the recurrence inlined: turn (cos, sin) by the step, the last point
// exact, no sink and no virtual call.
void BM_PlainRecurrence(benchmark::State& state) {
  const double beta = std::acos(1.0 - kChord / (2.0 * kRadius));
  const int64_t n = static_cast<int64_t>(kGeoTwoPi / (2.0 * beta)) + 1;
  const double step = kGeoTwoPi / static_cast<double>(n);
  const double cStep = std::cos(step), sStep = std::sin(step);
  for (auto _ : state) {
    int64_t count = 0;
    double sum = 0.0;
    for (int i = 0; i < kCircles; ++i) {
      const C3Point c = Centre(i);
      double cs = 1.0, sn = 0.0;
      for (int64_t k = 0; k < n; ++k) {
        sum += (c.x + kRadius * cs) + (c.y + kRadius * sn);
        ++count;
        const double c1 = cs * cStep - sn * sStep;
        sn = sn * cStep + cs * sStep;
        cs = c1;
      }
      sum += (c.x + kRadius * std::cos(kGeoTwoPi)) + (c.y + kRadius * std::sin(kGeoTwoPi));
      ++count;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["points"] = static_cast<double>(count);
  }
}

BENCHMARK(BM_EllipArcTessellate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRecurrence)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSinCos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
