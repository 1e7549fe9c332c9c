// The kernel's hot small paths against plain baselines in the same run:
// - firing a system event over a copy of the reactor list (which lets reactors leave and join
//   during the firing) against a bare walk over the list;
// - preparing a point list for drawing: a box small on the view is copied straight through, a
//   large one is clipped first.
#include <benchmark/benchmark.h>

#include <list>
#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/view/KvViewData.h"

namespace {

class CountingReactor : public KvSystemEventReactor {
 public:
  long count = 0;
  void Hear() { ++count; }

 protected:
  void SystemInited() override { ++count; }
};

void BM_FireEventOverCopy(benchmark::State& state) {
  std::vector<CountingReactor> reactors(size_t(state.range(0)));
  KvSystemEventManager manager;
  for (CountingReactor& r : reactors) manager.RegisterReactor(&r);
  for (auto _ : state) manager.FireSystemInitedEvent();
  benchmark::DoNotOptimize(reactors.front().count);
}
BENCHMARK(BM_FireEventOverCopy)->Arg(1)->Arg(4)->Arg(16);

void BM_BareListWalk(benchmark::State& state) {
  std::vector<CountingReactor> reactors(size_t(state.range(0)));
  std::list<CountingReactor*> list;
  for (CountingReactor& r : reactors) list.push_back(&r);
  for (auto _ : state) {
    for (CountingReactor* r : list) r->Hear();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(reactors.front().count);
}
BENCHMARK(BM_BareListWalk)->Arg(1)->Arg(4)->Arg(16);

struct Polygon {
  explicit Polygon(int n) {
    for (int i = 0; i < n; ++i) {
      xs.push_back(536870912.0 + (i % 2 == 0 ? -1e7 : 1e7) + i);
      ys.push_back(536870912.0 + double(i) * 1e3);
    }
  }
  std::vector<double> xs, ys;
};

void PrepareForDraw(benchmark::State& state, double threshold) {
  KvViewData view(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  Polygon polygon(int(state.range(0)));
  const double low = 536870912.0 - 1e6, high = 536870912.0 + 1e6;
  for (auto _ : state) {
    KvPoint* points = nullptr;
    uint32_t count = 0;
    GraphUnitDraw::GetClipRegenForDraw(polygon.xs.data(), polygon.ys.data(),
                                       uint32_t(polygon.xs.size()), 536870912.0 - 1e7, 536870912.0,
                                       536870912.0 + 1e7, 536870912.0 + 1e7, low, low, high, high,
                                       threshold, false, points, count, view);
    benchmark::DoNotOptimize(points);
    if (points != nullptr) MemPoolAlloc::deallocate(points, count * sizeof(KvPoint));
  }
}

void BM_PrepareSmallBox(benchmark::State& state) { PrepareForDraw(state, 1e300); }
BENCHMARK(BM_PrepareSmallBox)->Arg(64)->Arg(1024);

void BM_PrepareLargeBoxClipped(benchmark::State& state) { PrepareForDraw(state, 0.0); }
BENCHMARK(BM_PrepareLargeBoxClipped)->Arg(64)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
