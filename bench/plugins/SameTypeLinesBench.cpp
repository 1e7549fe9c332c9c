// "sampleapp_SearchTheSameTypeLines" over 10^5 entities holding 1,000 copies of a symbol of 10
// curves (lines, circles, arcs and a polyline) among short filler lines, against the selections
// the search itself needs: one selection of the whole space and one crossing window a candidate.
// Both are timed in turn and the counters give their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGePoint3d.h"

namespace {

constexpr int kCopies = 1000, kPerCopy = 10, kEntities = 100000;
constexpr int kColumns = 40;
constexpr double kStep = 250;
// The window the search lays around a candidate: the base line's diagonal of 80 turned an
// eighth and doubled, about the line's middle.
constexpr double kHalfWindow = 113.13708498984761, kBaseMiddle = 40;

// The symbol at each grid place, then filler lines of 1.5 by 1 at spread places.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
copies, columns, step = 1000, 40, 250.0
for i in range(copies):
    x, y = (i % columns) * step, (i // columns) * step
    m.add_line((x, y), (x + 80, y))
    m.add_line((x + 80, y), (x + 80, y + 40))
    m.add_line((x + 80, y + 40), (x, y + 40))
    m.add_line((x, y + 40), (x, y))
    m.add_circle((x + 20, y + 20), 8)
    m.add_circle((x + 60, y + 20), 8)
    m.add_arc((x + 40, y + 20), 12, 0, 180)
    m.add_lwpolyline([(x + 10, y + 5), (x + 30, y + 5), (x + 30, y + 15)])
    m.add_line((x, y), (x + 80, y + 40))
    m.add_arc((x + 40, y + 20), 5, 180, 360)
n = int(sys.argv[2])
w, h = columns * step, (copies // columns) * step
for i in range(n):
    x, y = (i * 7919) % int(w), (i * 104729) % int(h)
    m.add_line((x + 0.5, y + 0.5), (x + 2.0, y + 1.5))
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_search;
Timer g_select;

struct Scene : kvbench::ControlBenchScene {
  std::string path;
  QyArray<QyDbObjectId> sample;

  Scene() : ControlBenchScene("kvsametypelines", 800, 600) {
    path = folder + "/symbols.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kEntities - kCopies * kPerCopy);
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) == 0)
      std::abort();
    if (!Kv::qyrxLoadModule((CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp")).GetString()))
      std::abort();
    // The first symbol is the sample; the space's walk runs from the last entity to the first.
    QyDbDatabase* database = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::vector<QyDbObjectId> all;
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      all.push_back(id);
    }
    delete it;
    for (auto at = all.rbegin(); at != all.rend() && sample.length() < kPerCopy; ++at)
      sample.append(*at);
  }
};

// The whole space once, then the window of every other copy.
long Selections() {
  long members = 0;
  int32_t all[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_A"), nullptr, nullptr, nullptr, all, nullptr, true, false) == 5100) {
    int32_t count = 0;
    Kv::qyedSSLength(all, &count);
    members += count;
    Kv::qyedSSFree(all);
  }
  for (int i = 1; i < kCopies; ++i) {
    const double cx = (i % kColumns) * kStep + kBaseMiddle, cy = (i / kColumns) * kStep;
    const QyGePoint3d a(cx - kHalfWindow, cy - kHalfWindow, 0);
    const QyGePoint3d b(cx + kHalfWindow, cy + kHalfWindow, 0);
    int32_t set[2] = {0, 0};
    if (Kv::qyedSSGet(_T("_C"), &a, &b, nullptr, set, nullptr, true, false) != 5100) continue;
    int32_t count = 0;
    Kv::qyedSSLength(set, &count);
    members += count;
    Kv::qyedSSFree(set);
  }
  return members;
}

void BM_SearchTheSameTypeLinesAgainstItsSelections(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) {
    // The sample picked in its order, its long bottom line first: the first curve picked
    // decides the window.
    QyDbDatabase* database = KvDraw::GetDatabase(scene.control);
    Kv::SetEnableOrderSelect(true);
    database->imp()->ClearCurSelectEntId(false);
    for (const QyDbObjectId& id : scene.sample) {
      database->imp()->AddCurSelectEntId(id, false);
      Kv::AddSelectCount();
    }
    KvResbuf in, out;
    auto start = std::chrono::steady_clock::now();
    const bool found = Kv::CallCustomFunction(_T("sampleapp_SearchTheSameTypeLines"), &in, &out);
    g_search.Add(start);
    KvDraw::StopAllTwinkeEnt(scene.control);
    // Every copy a group of its ten curves, the groups parted by a 0.
    if (!found || out.GetCount() != kCopies * kPerCopy + kCopies - 1) {
      std::fprintf(stderr, "found %d, %d items\n", found ? 1 : 0, out.GetCount());
      state.SkipWithError("the search missed copies");
    }
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Selections());
    g_select.Add(start);
  }
  kvbench::SetRatioCounters(state, "search_ms", g_search, "selections_ms", g_select);
}
BENCHMARK(BM_SearchTheSameTypeLinesAgainstItsSelections)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("search", g_search, "selections", g_select);
  benchmark::Shutdown();
  return 0;
}
