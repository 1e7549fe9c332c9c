// The batch print's line search over 2,000 frames of four lines (a grid of 50 by 40 sheets of 100
// by 70 units) among 5 x 10^4 short lines on another layer, against the selections the search
// itself makes, in a plain loop: the frame layer's lines selected once, then one crossing
// selection about each end of each of them. A second drawing holds the frames alone, so that the
// other layers' share of the search's time shows. The counters give both ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/batch/CNewBatchPrintSearchTkFormLine.h"
#include "drawcore/control/KvDraw.h"

namespace {

constexpr int kFrames = 2000, kOtherLines = 50000;
// The ends of a chain touch within one unit, as when the user has zoomed in on a sheet; the
// selection squares (ten units about an end) reach no other sheet.
constexpr double kTolerance = 1.0;

constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('TK')
d.layers.add('other')
m = d.modelspace()
for k in range(2000):
    x, y = (k % 50) * 150.0, (k // 50) * 150.0
    pts = [(x, y), (x + 100, y), (x + 100, y + 70), (x, y + 70), (x, y)]
    for i in range(4):
        m.add_line(pts[i], pts[i + 1], dxfattribs={'layer': 'TK'})
n = int(sys.argv[2])
for i in range(n):
    x, y = (i * 7919) % 7500, (i * 104729) % 6000
    m.add_line((x, y), (x + 1.5, y + 1.0), dxfattribs={'layer': 'other'})
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_search;
Timer g_select;
Timer g_alone;

struct Scene : kvbench::ControlBenchScene {
  std::string mixed, alone;

  Scene() : ControlBenchScene("kvframesearch", 800, 600) {
    mixed = folder + "/mixed.dxf";
    alone = folder + "/alone.dxf";
    kvbench::WriteDrawing(folder, kScript, mixed, kOtherLines);
    kvbench::WriteDrawing(folder, kScript, alone, 0);
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(mixed)) / 1e6);
    KvDraw::SetIsAutoZoomAll(true);
  }
  void Read(const std::string& path) {
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) == 0)
      std::abort();
    KvDraw::SetCurOcxHandle(control);
  }
};

resbuf* FrameFilter() {
  return Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE,LINE"), 8, _T("TK"), 0);
}

int Search() {
  resbuf* filter = FrameFilter();
  CNewBatchPrintSearchTkFormLine search(kTolerance);
  BatchPrintFrameList frames;
  int number = 1;
  search.SearchAll(frames, number, filter);
  Kv::qyutRelRb(filter);
  return static_cast<int32_t>(frames.size());
}

long PlainSelections() {
  resbuf* filter = FrameFilter();
  KplDbgSelSet all;
  all.allSelect(filter);
  QyArray<QyDbObjectId> ids;
  all.asArray(ids);
  long members = 0;
  const double d = 10 * kTolerance;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyGePoint3d ends[2];
    {
      QyDbObjectPointer<QyDbCurve> curve(ids[i], QyDb::kForRead);
      if (curve.openStatus() != Qycore::eOk) continue;
      curve->getStartPoint(ends[0]);
      curve->getEndPoint(ends[1]);
    }
    for (const QyGePoint3d& p : ends) {
      KplDbgSelSet around;
      around.crossingSelect(QyGePoint3d(p.x - d, p.y - d, 0), QyGePoint3d(p.x + d, p.y + d, 0),
                            filter);
      members += around.length();
    }
  }
  Kv::qyutRelRb(filter);
  return members;
}

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_LineSearchAgainstItsSelections(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Read(scene.mixed);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (Search() != kFrames) state.SkipWithError("the search missed frames");
    g_search.Add(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainSelections());
    g_select.Add(start);
  }
  kvbench::SetRatioCounters(state, "search_ms", g_search, "selections_ms", g_select);
}
BENCHMARK(BM_LineSearchAgainstItsSelections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LineSearchWithoutOtherLayers(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Read(scene.alone);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (Search() != kFrames) state.SkipWithError("the search missed frames");
    g_alone.Add(start);
  }
  kvbench::SetRatioCounters(state, "with_others_ms", g_search, "alone_ms", g_alone);
}
BENCHMARK(BM_LineSearchWithoutOtherLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("search", g_search, "its selections", g_select);
  kvbench::PrintRatio("search among other layers", g_search, "search alone", g_alone);
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
