// "sampleapp_CutDwg" of the lower-left quarter of a drawing of 2 x 10^5 curves and 2,000 block
// references of 50 entities each, written as DXF, against one save of the whole drawing to a
// memory DXF. The cut itself saves the drawing to memory once (it works on a copy), reads the
// copy, clips and writes the quarter. Both are timed in turn; the counters give each one's mean
// time and their ratio (cut / save).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/KvDraw.h"

namespace {

constexpr int kCurves = 200000;

constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
b = d.blocks.new('PART')
for i in range(50):
    if i % 2:
        b.add_line((i * 0.2, 0), (i * 0.2 + 0.1, 1))
    else:
        b.add_circle((i * 0.2, 0.5), 0.1)
m = d.modelspace()
n = int(sys.argv[2])
side = 1000
for i in range(n):
    x, y = (i * 7919) % side, (i * 104729) % side
    k = i % 4
    if k == 0:
        m.add_line((x, y), (x + 3, y + 2))
    elif k == 1:
        m.add_circle((x, y), 1.5)
    elif k == 2:
        m.add_arc((x, y), 2, 10, 200)
    else:
        m.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2)])
for i in range(2000):
    m.add_blockref('PART', ((i * 37) % side, (i * 53) % side))
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_cut;
Timer g_save;

struct Scene : kvbench::ControlBenchScene {
  std::string path;

  Scene() : ControlBenchScene("kvcutdwg", 800, 600) {
    path = folder + "/big.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kCurves);
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) == 0)
      std::abort();
    if (!Kv::qyrxLoadModule((CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp")).GetString()))
      std::abort();
  }
};

void BM_CutDwgAgainstMemorySave(benchmark::State& state) {
  static Scene scene;
  const std::string out = scene.folder + "/quarter.dxf";
  QyDbDatabase* db = Kv::qydbHostApplicationServices()->workingDatabase();
  for (auto _ : state) {
    KvResbuf in;
    for (double v : {0.0, 0.0, 500.0, 500.0}) in.AddDouble(v);
    in.AddString(CString(out.c_str()));
    auto start = std::chrono::steady_clock::now();
    const bool cut = Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &in, nullptr);
    g_cut.Add(start);
    if (!cut) state.SkipWithError("the cut failed");
    unsigned char* data = nullptr;
    int32_t length = 0;
    start = std::chrono::steady_clock::now();
    const Qycore::ErrorStatus saved = db->saveAs(L"", nullptr, nullptr, QyDb::kDefaultDwgVersion,
                                                 QyDb::kSaveDxf, &data, &length, true);
    g_save.Add(start);
    std::free(data);
    if (saved != Qycore::eOk) state.SkipWithError("the memory save failed");
  }
  kvbench::SetRatioCounters(state, "cut_ms", g_cut, "memory_save_ms", g_save);
}
BENCHMARK(BM_CutDwgAgainstMemorySave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("cut", g_cut, "memory save", g_save);
  benchmark::Shutdown();
  return 0;
}
