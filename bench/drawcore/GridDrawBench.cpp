// The grid of a 3840 x 2160 model view in dots mode, SNAPUNIT (10, 10) at one drawing unit a
// pixel (a dot every 50 units): the grid reactor's drawing of the custom background against a
// loop that hands the same world geometry only the dots inside the view. Both are timed in turn
// in every iteration; the counters give each one's time, the dots each drew and their ratio
// (grid / visible). The grid covers six view sizes of the larger side on each axis, so it draws
// far more dots than the view shows; the ratio says what that costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvGridDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// Counts the dots and sums their coordinates, so that no call can be left out.
class CountingGeometry : public QyGiWorldGeometryImp {
 public:
  CountingGeometry() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint2d& a, const QyGePoint2d& b) override {
    ++count;
    sum += a.x + b.y;
    return true;
  }
  using QyGiWorldGeometryImp::line;
  int64_t count = 0;
  double sum = 0.0;
};

void BM_GridDotsAgainstVisibleDots(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  KvDocArx doc;
  KvViewData* view = kvbench::OpenPixelView(doc, kWidth, kHeight);
  if (view == nullptr) {
    state.SkipWithError("no view");
    return;
  }
  auto& vars = doc.DataBase()->imp()->SysVar();
  vars.SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(1), false);
  vars.SetSysVar(_T("SNAPUNIT"), QyGePoint2d(10, 10), false);
  KvDrawData::Get().drawGridLine = false;
  doc.SetViewBkColor(0);
  KvGridDraw grid(&doc);
  const QyDbObjectId model = doc.DataBase()->currentLayoutId();
  const double step = 50.0;
  double gridTime = 0, visibleTime = 0;
  int64_t gridDots = 0, visibleDots = 0;
  for (auto _ : state) {
    CountingGeometry all;
    QyGiSubEntityTraitsImp allTraits(nullptr, nullptr, 1.0);
    QyGiWorldDrawImp allDraw(&all, &allTraits, false, kQyGiStandardDisplay);
    auto start = std::chrono::steady_clock::now();
    grid.WordDrawBackGround(doc.DataBase(), &allDraw, model);
    gridTime += kvbench::Seconds(start);
    benchmark::DoNotOptimize(all.sum);
    gridDots = all.count;

    CountingGeometry seen;
    QyGiSubEntityTraitsImp seenTraits(nullptr, nullptr, 1.0);
    QyGiWorldDrawImp seenDraw(&seen, &seenTraits, false, kQyGiStandardDisplay);
    start = std::chrono::steady_clock::now();
    seenTraits.setColor(7);
    QyGiWorldGeometry& geometry = seenDraw.geometry();
    for (int64_t i = 0; i * step <= kWidth; ++i)
      for (int64_t j = 0; j * step <= kHeight; ++j) {
        const QyGePoint2d dot(static_cast<double>(i) * step, static_cast<double>(j) * step);
        geometry.line(dot, dot);
      }
    visibleTime += kvbench::Seconds(start);
    benchmark::DoNotOptimize(seen.sum);
    visibleDots = seen.count;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["grid_ms"] = gridTime / runs * 1e3;
  state.counters["visible_ms"] = visibleTime / runs * 1e3;
  state.counters["grid_dots"] = static_cast<double>(gridDots);
  state.counters["visible_dots"] = static_cast<double>(visibleDots);
  state.counters["ratio"] = visibleTime > 0 ? gridTime / visibleTime : 0.0;
}
BENCHMARK(BM_GridDotsAgainstVisibleDots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
