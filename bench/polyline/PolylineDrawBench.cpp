// Regenerating lightweight polylines into display data: one thin polyline of 10^6 vertices and
// 10^5 wide segments, solid and dashed, written into the graph-unit writer of a display. The
// floor is copying the same points into one float array.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvTmpGraphUnitCount.h"
#include "platform/win/Random.h"

namespace {

constexpr int kThinVertices = 1000000;
constexpr int kWideSegments = 100000;
constexpr double kSide = 1000.0;

struct Scene {
  Scene() {
    Kv::InitArx(0, nullptr);
    KvWinRandom random(7);
    auto coordinate = [&random] { return random.Next() * kSide / 32767.0; };
    for (int i = 0; i < kThinVertices; ++i) {
      const QyGePoint2d p(coordinate(), coordinate());
      thin.addVertexAt(p);
      thinPoints.push_back(p);
    }
    // Rows of segments of length 3 across the square, each 1 wide.
    const int perRow = 316;
    for (int i = 0; i <= kWideSegments; ++i) {
      const int row = i / perRow, column = i % perRow;
      const QyGePoint2d p(3.0 * (row % 2 == 0 ? column : perRow - column), 3.0 * row + 1.5);
      wide.addVertexAt(p, 0, 1, 1);
      widePoints.push_back(p);
    }
    display = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
    solid.color.value = 0xFFFFFFFFu;
    dashed = solid;
    dashed.dashes = {1.0, -0.5};
    dashed.lineTypeSpace = 0.5;
  }

  QyDbPolyline thin;
  QyDbPolyline wide;
  std::vector<QyGePoint2d> thinPoints;
  std::vector<QyGePoint2d> widePoints;
  void* display = nullptr;
  Kv::stuDisplayParam solid;
  Kv::stuDisplayParam dashed;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

uint64_t UnitsIn(void* display) {
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
  uint64_t n = 0;
  if (!chains.empty())
    for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext) ++n;
  return n;
}

void Report(benchmark::State& state, const char* name, size_t items) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Regenerate(benchmark::State& state, const QyDbPolyline& pl, const Kv::stuDisplayParam& param,
                const char* counter, size_t items) {
  Scene& s = TheScene();
  const uint64_t savedMax = KvTmpGraphUnitCount::GetPolylineWidthDashedLineMax();
  // Every dash is drawn: the budget is what this benchmark measures past.
  KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(UINT64_MAX);
  uint64_t units = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KvDisplay::ReSetSpaceData(s.display);
    state.ResumeTiming();
    KvTmpGraphUnitCount regeneration;
    GraphUnitOptForSearchSpace writer(s.display);
    writer.ReInitOpt(1);
    writer.SetDisplayParam(&param);
    benchmark::DoNotOptimize(pl.imp()->DrawWidePolyline(&writer, false, nullptr, true, 1.0));
    state.PauseTiming();
    units = UnitsIn(s.display);
    state.ResumeTiming();
  }
  KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(savedMax);
  state.counters["units"] = static_cast<double>(units);
  Report(state, counter, items);
}

void Copy(benchmark::State& state, const std::vector<QyGePoint2d>& points, const char* counter,
          size_t items) {
  std::vector<float> floats;
  for (auto _ : state) {
    floats.clear();
    floats.reserve(points.size() * 2);
    for (const QyGePoint2d& p : points) {
      floats.push_back(static_cast<float>(p.x));
      floats.push_back(static_cast<float>(p.y));
    }
    benchmark::DoNotOptimize(floats.data());
  }
  Report(state, counter, items);
}

void BM_ThinPointsIntoFloats(benchmark::State& state) {
  Copy(state, TheScene().thinPoints, "ns_per_vertex", kThinVertices);
}

void BM_ThinPolylineIntoDisplayData(benchmark::State& state) {
  Scene& s = TheScene();
  Regenerate(state, s.thin, s.solid, "ns_per_vertex", kThinVertices);
}

void BM_WideSegmentEndsIntoFloats(benchmark::State& state) {
  Copy(state, TheScene().widePoints, "ns_per_segment", kWideSegments);
}

void BM_WideSegmentsIntoDisplayData(benchmark::State& state) {
  Scene& s = TheScene();
  Regenerate(state, s.wide, s.solid, "ns_per_segment", kWideSegments);
}

void BM_WideDashedSegmentsIntoDisplayData(benchmark::State& state) {
  Scene& s = TheScene();
  Regenerate(state, s.wide, s.dashed, "ns_per_segment", kWideSegments);
}

BENCHMARK(BM_ThinPointsIntoFloats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinPolylineIntoDisplayData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideSegmentEndsIntoFloats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideSegmentsIntoDisplayData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideDashedSegmentsIntoDisplayData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
