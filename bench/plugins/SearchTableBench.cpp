// "SearchTable" over 20 tables of 100 rows of 8 cells drawn with lines and texts among 10^5 other
// lines, against the crossing selections of the same 16,000 cell windows alone. The search makes
// one crossing selection a cell plus one a table for its column lines and walks the space once a
// table for its row lines; both are timed in turn and the counters give their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGePoint3d.h"

namespace {

constexpr int kTables = 20, kRows = 100, kCells = 8, kOtherLines = 100000;
constexpr double kCellWidth = 20, kRowHeight = 10, kTableStep = 200;

// The tables side by side from x 0, every cell holding a text; the other lines are short
// diagonals spread over the same area, so that none is a row or column line.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
tables, rows, cells, step, w, h = 20, 100, 8, 200.0, 20.0, 10.0
for t in range(tables):
    x0 = t * step
    for r in range(rows + 1):
        m.add_line((x0, r * h), (x0 + cells * w, r * h))
    for c in range(cells + 1):
        m.add_line((x0 + c * w, 0), (x0 + c * w, rows * h))
    for r in range(rows):
        for c in range(cells):
            m.add_text('%d.%d.%d' % (t, r, c), dxfattribs={'insert': (x0 + c * w + 1, r * h + 1),
                                                           'height': 2.5})
n = int(sys.argv[2])
for i in range(n):
    x, y = (i * 7919) % 4000, (i * 104729) % 1000
    m.add_line((x, y), (x + 1.5, y + 1.0))
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_search;
Timer g_select;

struct Scene : kvbench::ControlBenchScene {
  std::string path;

  Scene() : ControlBenchScene("kvsearchtable", 800, 600) {
    path = folder + "/tables.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kOtherLines);
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) == 0)
      std::abort();
    if (!Kv::qyrxLoadModule((CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp")).GetString()))
      std::abort();
  }
};

// The cell windows of every table, as the search lays them out from each base line.
long SelectCells() {
  long members = 0;
  for (int t = 0; t < kTables; ++t) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCells; ++c) {
        const QyGePoint3d a(t * kTableStep + c * kCellWidth, r * kRowHeight, 0);
        const QyGePoint3d b(a.x + kCellWidth, a.y + kRowHeight, 0);
        int32_t set[2] = {0, 0};
        if (Kv::qyedSSGet(_T("_C"), &a, &b, nullptr, set, nullptr, true, false) != 5100) continue;
        int32_t count = 0;
        Kv::qyedSSLength(set, &count);
        members += count;
        Kv::qyedSSFree(set);
      }
    }
  }
  return members;
}

void BM_SearchTableAgainstCellSelections(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) {
    KvResbuf in, out;
    auto start = std::chrono::steady_clock::now();
    const bool found = Kv::CallCustomFunction(_T("SearchTable"), &in, &out);
    g_search.Add(start);
    if (!found || out.GetCount() != kTables * kRows * (kCells + 1))
      state.SkipWithError("the search missed cells");
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SelectCells());
    g_select.Add(start);
  }
  kvbench::SetRatioCounters(state, "search_ms", g_search, "cell_selections_ms", g_select);
}
BENCHMARK(BM_SearchTableAgainstCellSelections)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("search", g_search, "cell selections", g_select);
  benchmark::Shutdown();
  return 0;
}
