// A full-view window selection in a control over DXFs of 10^4 and 10^5 lines that ezdxf writes at
// the start of the run: IntelliSelect::SelectByWindow (the kernel's search, the locked-layer and
// group look-ups, the current selection, the highlight and the selection event) against the
// kernel's KvDisplay::GetFastSelectData over the same rectangle with its result walked, taken in
// turn in one case. The selection is emptied between runs, outside the timing. The summary gives
// both mean times and their ratio (selection / kernel search) per size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = i % 1000, i // 1000
    m.add_line((x, y), (x + 0.5, y + 0.25))
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

std::map<int, Timer> g_select;
std::map<int, Timer> g_kernel;

struct Scene : kvbench::ControlBenchScene {
  int loaded = 0;

  Scene() : ControlBenchScene("kvselectwindow", kWidth, kHeight) {}
  // Reads the drawing of `lines` lines unless it is the one shown.
  void Load(int lines) {
    if (loaded == lines) return;
    const std::string path = folder + "/lines" + std::to_string(lines) + ".dxf";
    kvbench::WriteDrawing(folder, kScript, path, lines);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) != Kv::kReadDrawOk)
      std::abort();
    bool recomputed = false;
    Document()->ViewData()->ZoomW(QyGePoint3d(-10, -10, 0),
                                  QyGePoint3d(1010, lines / 1000.0 + 10, 0), recomputed);
    loaded = lines;
  }
};

void BM_WindowSelectionAgainstKernelSearch(benchmark::State& state) {
  static Scene scene;
  const int lines = static_cast<int>(state.range(0));
  scene.Load(lines);
  KvDocArx* document = scene.Document();
  IntelliSelect* select = IntelliSelect::OfDocument(document);
  if (select == nullptr) {
    state.SkipWithError("no selection handler");
    return;
  }
  QyGePoint3d low, high;
  document->ViewData()->GetViewDocBound(low, high);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    select->SelectByWindow(low.x, low.y, high.x, high.y, false, false);
    g_select[lines].Add(start);
    if (static_cast<int>(select->Selection().size()) != lines)
      state.SkipWithError("the window did not take every line");
    start = std::chrono::steady_clock::now();
    std::unique_ptr<SpaceDataForGet> found(KvDisplay::GetFastSelectData(
        low.x, low.y, high.x, high.y, document->DisplayHandle(), SpaceData::kGetWindow, true));
    long units = 0;
    for (SpaceData::stuGraphUnit* unit = found ? found->Data() : nullptr; unit != nullptr;
         unit = unit->resultNext)
      ++units;
    found.reset();
    g_kernel[lines].Add(start);
    benchmark::DoNotOptimize(units);
    state.PauseTiming();
    KvDraw::ClearCurrentSelect(scene.control, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowSelectionAgainstKernelSearch)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [lines, timer] : g_select) {
    const double kernel = g_kernel[lines].Get();
    std::printf("%d lines: selection %.3f ms, kernel search %.3f ms, ratio %.2f\n", lines,
                timer.Get() * 1e3, kernel * 1e3, kernel > 0 ? timer.Get() / kernel : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
