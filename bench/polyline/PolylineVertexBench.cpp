// Reading every vertex of a lightweight polyline by index (the count asked each step, as a
// caller's loop does) against reading the same points from a vector, at 10^3 to 10^5 vertices:
// ns_per_vertex should stay flat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvInitArx.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

void PerVertex(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_vertex"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

QyGePoint2d PointOf(int i) { return QyGePoint2d(i * 0.5, (i % 7) * 1.25); }

// The polyline of the benchmark's size, the API started.
void Fill(QyDbPolyline& pl, int64_t count) {
  Kv::InitArx(0, nullptr);
  for (int i = 0; i < count; ++i) pl.addVertexAt(PointOf(i));
}

// Reads every vertex by index, asking the count each step.
void ReadByIndex(const QyDbPolyline& pl) {
  double sum = 0;
  QyGePoint2d p;
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    pl.getPointAt(i, p);
    sum += p.x + p.y;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_PolylineVerticesByIndex(benchmark::State& state) {
  QyDbPolyline pl;
  Fill(pl, state.range(0));
  for (auto _ : state) ReadByIndex(pl);
  PerVertex(state);
}
BENCHMARK(BM_PolylineVerticesByIndex)->Apply(Sizes);

// After each pass a vertex is inserted in the middle and the last one removed, so every pass
// reads a polyline of the same count edited since the last.
void BM_PolylineVerticesByIndexAfterAppend(benchmark::State& state) {
  QyDbPolyline pl;
  Fill(pl, state.range(0));
  for (auto _ : state) {
    ReadByIndex(pl);
    pl.addVertexAt(pl.numVerts() / 2, PointOf(7));
    pl.removeVertexAt(pl.numVerts() - 1);
  }
  PerVertex(state);
}
BENCHMARK(BM_PolylineVerticesByIndexAfterAppend)->Apply(Sizes);

// Peer: the same points read by index from a vector.
void BM_VectorPointsByIndex(benchmark::State& state) {
  std::vector<QyGePoint2d> points;
  for (int i = 0; i < state.range(0); ++i) points.push_back(PointOf(i));
  for (auto _ : state) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) sum += points[i].x + points[i].y;
    benchmark::DoNotOptimize(sum);
  }
  PerVertex(state);
}
BENCHMARK(BM_VectorPointsByIndex)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
