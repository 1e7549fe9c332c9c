// A 50 MB DXF that ezdxf writes at the start of the run, read into a control: KvDraw::ReadDwg
// (the whole read routine: the read, the view restore, the layout and line weights, the
// reactors) against the bare read through the database's DWG road followed by the display of
// the current layout and Kv::Regen, taken in turn in one case. The summary gives both mean
// times and their ratio (ReadDwg / read and regeneration).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Profile.h"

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

struct Timer {
  double seconds = 0.0;
  long runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double Get() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0.0; }
};

Timer g_readDwg;
Timer g_bare;

struct Scene {
  std::string folder;
  std::string path;
  CWnd host;
  COcxDlg* control = nullptr;

  Scene() {
    char name[] = "/tmp/kvreaddwg.XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    folder = name;
    path = folder + "/big.dxf";
    const std::string script = folder + "/make.py";
    FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr) std::abort();
    std::fputs(kScript, file);
    std::fclose(file);
    const std::string command =
        "/usr/bin/python3 " + script + " " + path + " " + std::to_string(kEntities);
    if (std::system(command.c_str()) != 0) std::abort();
    std::fprintf(stderr, "drawing: %.1f MB\n",
                 static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    WinSetProfilePath(folder + "/profile.ini");
    KvDraw::InitKvDraw();
    host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, kWidth, kHeight},
                  static_cast<CWnd*>(nullptr), 0);
    const RECT rect{0, 0, kWidth, kHeight};
    control = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, L""));
    if (control == nullptr) std::abort();
  }
  ~Scene() {
    KvDraw::FreeKvDrawMem(control);
    KvDraw::UnInitKvDraw();
    host.DestroyWindow();
    WinSetProfilePath("");
    std::filesystem::remove_all(folder);
  }
  KvDocArx* Document() const { return control->GetDocument(); }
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
  state.counters["ReadDwg_ms"] = g_readDwg.Get() * 1e3;
  state.counters["read_regen_ms"] = g_bare.Get() * 1e3;
  state.counters["ratio"] = g_bare.Get() > 0 ? g_readDwg.Get() / g_bare.Get() : 0.0;
}
BENCHMARK(BM_ReadDwgAgainstReadAndRegen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
