// A 50 MB DXF that ezdxf writes at the start of the run, read into a control: KvDraw::ReadDwg
// (the whole read routine: the read, the view restore, the layout and line weights, the
// reactors) against the bare read through the database's DWG road followed by the display of
// the current layout and Kv::Regen, taken in turn in one case. The summary gives both mean
// times and their ratio (ReadDwg / read and regeneration).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;
// About 50 MB of DXF: lines and circles on eight layers.
constexpr int kEntities = 450000;

constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
for i in range(8):
    d.layers.add('L%d' % i, color=i + 1)
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = i % 1000, i // 1000
    layer = 'L%d' % (i % 8)
    if i % 3:
        m.add_line((x, y), (x + 0.5, y + 0.25), dxfattribs={'layer': layer})
    else:
        m.add_circle((x, y), 0.3, dxfattribs={'layer': layer})
vp = d.viewports.get('*Active')[0]
vp.dxf.center = (500, n / 2000)
vp.dxf.height = n / 1000 + 10
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_readDwg;
Timer g_bare;

struct Scene : kvbench::ControlBenchScene {
  std::string path;

  Scene() : ControlBenchScene("kvreaddwg", kWidth, kHeight) {
    path = folder + "/big.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kEntities);
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(path)) / 1e6);
  }
};

void BM_ReadDwgAgainstReadAndRegen(benchmark::State& state) {
  static Scene scene;
  const CString path(scene.path.c_str());
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const int read = KvDraw::ReadDwg(scene.control, path, false, Qycore::kReadAll, nullptr, nullptr,
                                     0, nullptr, false, 0);
    g_readDwg.Add(start);
    if (read != Kv::kReadDrawOk) state.SkipWithError("ReadDwg failed");
    start = std::chrono::steady_clock::now();
    KvDocArx* document = scene.Document();
    const Qycore::ErrorStatus status = document->DataBase()->imp()->readDwgFile(
        path.GetString(), 64, true, nullptr, true, Qycore::kReadAll, nullptr, 0, nullptr, false,
        nullptr);
    // The read replaces the layouts and their displays: without the current layout's display
    // the regeneration would have nothing to build.
    Kv::ShowDocumentLayout(document);
    Kv::Regen(document->QyApDoc(), QyDbObjectId());
    g_bare.Add(start);
    if (status != Qycore::eOk) state.SkipWithError("the bare read failed");
  }
  kvbench::SetRatioCounters(state, "ReadDwg_ms", g_readDwg, "read_regen_ms", g_bare);
}
BENCHMARK(BM_ReadDwgAgainstReadAndRegen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
