// A tool bar definition file of 3,000 rows read and built into its bar by a control's tool bar
// manager (rows kept by their command, icons from the header module's resource table, a button
// per row with its id and its icon registered in the kit's image manager, the bar docked)
// against reading the same file's lines through iconv from GBK into strings. Both are timed in
// turn in every iteration, and the reading alone once more, so that the building's share shows;
// the bars are removed between runs, outside the time. The summary gives the mean times and the
// ratio (bar / iconv).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/drawcore/BarBenchFiles.h"
#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"

namespace {

using kvbench::Timer;
Timer g_bar;
Timer g_read;
Timer g_iconv;

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvtoolbarbuild", 800, 600) {
    const std::string resources = folder + "/bars";
    std::filesystem::create_directories(resources);
    std::ofstream(resources + "/p.bmp", std::ios::binary) << kvbench::BarPicture();
    std::ofstream(resources + "/RES52(2017)x64.DLL", std::ios::binary)
        << kvbench::BarResourceTable();
    path = resources + "/draw.kvt";
    std::ofstream(path, std::ios::binary) << kvbench::ToolBarFile(false);
    searchPath = Kv::GetSearchPath();
    Kv::SetSearchPath(CString(WinMultiByteToWide(resources, CP_UTF8).c_str()));
    bars.SetSite(control);
    CToolBarManager::Site site;
    site.window = control;
    site.bars = &bars;
    site.property = control->PropertyToolBarControl();
    site.document = Document();
    manager.SetToolBarFiles(L"none.kvt");
    manager.Init(site, true);
  }
  ~Scene() {
    manager.RemoveAllToolBars();
    Kv::SetSearchPath(searchPath);
  }
  std::string path;
  CString searchPath;
  CXTPCommandBars bars;
  CToolBarManager manager;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_ToolBarBuildAgainstIconv(benchmark::State& state) {
  Scene& scene = TheScene();
  const CString file(WinMultiByteToWide(scene.path, CP_UTF8).c_str());
  const KvBarRowRules rules = KvBarRowRules::FromSystem();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (scene.manager.LoadToolBar(file, true) != 1) state.SkipWithError("no bar was built");
    g_bar.Add(start);
    if (scene.manager.Ids().size() !=
        static_cast<size_t>(kvbench::kBarRows - kvbench::kBarRows / 10))
      state.SkipWithError("the bar lost buttons");
    // The reading alone, so that the building's own share shows.
    start = std::chrono::steady_clock::now();
    {
      CImageList images;
      images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
      benchmark::DoNotOptimize(KvToolBarFileReader::Read(file, &images, CString(), rules));
    }
    g_read.Add(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kvbench::IconvLines(scene.path).size());
    g_iconv.Add(start);
    scene.manager.RemoveAllToolBars();
  }
  kvbench::SetRatioCounters(state, "bar_ms", g_bar, "iconv_ms", g_iconv);
  state.counters["read_ms"] = g_read.Get() * 1e3;
}
BENCHMARK(BM_ToolBarBuildAgainstIconv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  std::printf("%d rows: bar %.2f ms (its reading %.2f ms), iconv %.2f ms, ratio %.2f\n",
              kvbench::kBarRows, g_bar.Get() * 1e3, g_read.Get() * 1e3, g_iconv.Get() * 1e3,
              g_iconv.Get() > 0 ? g_bar.Get() / g_iconv.Get() : 0.0);
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
