// Tolerant comparisons and point equality of the geometry API against a plain fabs(x) <= t
// loop over the same data. Every benchmark makes the same number of calls per iteration, so
// their times compare directly; 10^9 calls take 10^9 / (items per second) seconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/core/KvNumeric.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace {

constexpr int kCount = 4096;  // fits in the first-level cache: the comparison itself is timed

struct Data {
  std::vector<double> a, b;
  std::vector<QyGePoint3d> p, q;
  std::vector<QyGePoint2d> p2, q2;
  std::vector<QyGeVector3d> v, w;
  Data() {
    uint32_t s = 1;
    auto r = [&]() {
      s = s * 1664525u + 1013904223u;
      return ((s >> 8) / 16777216.0 - 0.5) * 4e-10;  // about half of the pairs are equal
    };
    for (int i = 0; i < kCount; ++i) {
      a.push_back(r());
      b.push_back(a.back() + r());
      p.emplace_back(i, 2.0 * i, 3.0);
      q.emplace_back(p.back().x + r(), p.back().y + r(), p.back().z);
      p2.emplace_back(i, 1.0);
      q2.emplace_back(p2.back().x + r(), 1.0);
      v.emplace_back(1.0, r(), 0.0);
      w.emplace_back(1.0, r() * 1e5, 0.0);
    }
  }
};

const Data& D() {
  static const Data data;
  return data;
}

void PlainFabs(benchmark::State& state) {
  const Data& d = D();
  const double t = 1e-10;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += std::fabs(d.a[i]) <= t;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainFabs);

void PlainFabsDifference(benchmark::State& state) {
  const Data& d = D();
  const double t = 1e-10;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += std::fabs(d.a[i] - d.b[i]) <= t;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainFabsDifference);

// The plain arithmetic of a point comparison: the squared distance against the squared limit.
void PlainSquaredDistance(benchmark::State& state) {
  const Data& d = D();
  const double t2 = 1e-20;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) {
      const double dx = d.p[i].x - d.q[i].x, dy = d.p[i].y - d.q[i].y, dz = d.p[i].z - d.q[i].z;
      hits += dx * dx + dy * dy + dz * dz <= t2;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainSquaredDistance);

void KvIsZero(benchmark::State& state) {
  const Data& d = D();
  const double t = 1e-10;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += KvT::IsZero(d.a[i], t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(KvIsZero);

void KvIsEqual(benchmark::State& state) {
  const Data& d = D();
  const double t = 1e-10;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += KvT::IsEqual(d.a[i], d.b[i], t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(KvIsEqual);

void Point3dEqual(benchmark::State& state) {
  const Data& d = D();
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += d.p[i] == d.q[i];
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Point3dEqual);

void Point3dIsEqualTo(benchmark::State& state) {
  const Data& d = D();
  const QyGeTol tol(1e-10);
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += d.p[i].isEqualTo(d.q[i], tol);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Point3dIsEqualTo);

void Point2dEqual(benchmark::State& state) {
  const Data& d = D();
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += d.p2[i] == d.q2[i];
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Point2dEqual);

void Vector3dEqual(benchmark::State& state) {
  const Data& d = D();
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) hits += d.v[i] == d.w[i];
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Vector3dEqual);

// The point comparison written the obvious way, with a root for every call: what the inline
// comparison saves.
void Point3dEqualWithRoot(benchmark::State& state) {
  const Data& d = D();
  const double t = 1e-11;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kCount; ++i) {
      const double q = d.p[i].distanceTo(d.q[i]);
      hits += KvT::IsZero(q, 1e-10) || q <= t;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Point3dEqualWithRoot);

}  // namespace

BENCHMARK_MAIN();
