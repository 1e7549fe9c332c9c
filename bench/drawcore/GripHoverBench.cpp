// The hover over 20,000 grips of a 1920 x 1080 view at one drawing unit a pixel: the grip
// handler's mouse move against a scan of the same grip points in a std::vector that converts
// each to its pixel and tests its box. Both are timed in turn in every iteration over the same
// cursor positions (most of them between grips); the counters give each one's time a move and
// their ratio (hover / scan).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/commands/KvGripObject.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kGrips = 20000;
constexpr int kMoves = 200;

void BM_GripHoverAgainstVectorScan(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  KvDocArx doc;
  KvViewData* view = kvbench::OpenPixelView(doc, kWidth, kHeight);
  if (view == nullptr) {
    state.SkipWithError("no view");
    return;
  }
  // A grip every 12 pixels on 160 columns and 125 rows.
  std::vector<QyGePoint3d> points;
  for (int i = 0; i < kGrips; ++i) {
    const QyGePoint3d p((i % 160) * 12.0 + 30.0, (i / 160) * 12.0 + 30.0, 0.0);
    points.push_back(p);
    KvTempDisplayObjectControl::Append(new KvGripObject(doc.DisplayHandle(), p, QyDbObjectId(), i),
                                       false);
  }
  std::vector<QyGePoint2d> cursors;
  // Between grips but for one move in twenty, which lands on a grip and changes the focus (the
  // grip boxes it touches are drawn again over the view's picture).
  for (int i = 0; i < kMoves; ++i) {
    const QyGePoint3d grip = KvTempObjects::DrawingToClient(*view, points[(i * 7919) % kGrips]);
    const double away = i % 20 == 0 ? 0.0 : 0.55 * GetGripSize(doc.DisplayHandle(), &doc) + 1;
    cursors.emplace_back(std::trunc(grip.x) + away, std::trunc(grip.y) + away);
  }
  const int half = GetGripSize(doc.DisplayHandle(), &doc) / 2;
  IntelliGridEdit handler(&doc);
  double hoverTime = 0, scanTime = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const QyGePoint2d& cursor : cursors) hits += handler.OnViewMouseMove(0, cursor);
    hoverTime += kvbench::Seconds(start);
    start = std::chrono::steady_clock::now();
    for (const QyGePoint2d& cursor : cursors) {
      const QyGePoint3d* nearest = nullptr;
      double best = 0.0;
      for (const QyGePoint3d& p : points) {
        const QyGePoint3d c = KvTempObjects::DrawingToClient(*view, p);
        const double dx = std::trunc(cursor.x) - std::trunc(c.x);
        const double dy = std::trunc(cursor.y) - std::trunc(c.y);
        if (dx < -half || dx >= half || dy < -half || dy >= half) continue;
        const double d = std::hypot(dx, dy);
        if (nearest == nullptr || d < best) nearest = &p, best = d;
      }
      benchmark::DoNotOptimize(nearest);
    }
    scanTime += kvbench::Seconds(start);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["held"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  const double moves = static_cast<double>(state.iterations()) * kMoves;
  state.counters["hover_us"] = hoverTime / moves * 1e6;
  state.counters["scan_us"] = scanTime / moves * 1e6;
  state.counters["ratio"] = scanTime > 0 ? hoverTime / scanTime : 0.0;
}
BENCHMARK(BM_GripHoverAgainstVectorScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
