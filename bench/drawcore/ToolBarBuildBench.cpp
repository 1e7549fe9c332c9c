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

constexpr int kRows = 3000;

using kvbench::Timer;
Timer g_bar;
Timer g_read;
Timer g_iconv;

std::string Gbk(const std::wstring& text) { return WinWideToMultiByte(text, 936); }

// A 16 x 16 BMP of one colour for the resource table.
std::string Picture() {
  std::string bytes = "BM";
  auto put = [&bytes](unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (unsigned v : {54u + 1024u, 0u, 54u, 40u, 16u, 16u}) put(v, 4);
  put(1, 2);
  put(32, 2);
  for (unsigned v : {0u, 1024u, 0u, 0u, 0u, 0u}) put(v, 4);
  for (int i = 0; i < 256; ++i) put(0x00336699, 4);
  return bytes;
}

// A header naming the resource table, then buttons with Chinese captions and tips and their
// pictures, every tenth row a separator.
std::string ToolBarFile() {
  std::string file = Gbk(L"\"KvDrawToolBarFile\",\"res.dll\",\"255,0,255\",\"top\",\"绘图\"\r\n");
  for (int i = 1; i <= kRows; ++i) {
    wchar_t row[256];
    if (i % 10 == 0) {
      std::swprintf(row, 256, L"\"SEPARATOR\"\r\n");
    } else {
      std::swprintf(row, 256, L"\"按钮%d\",\"画第%d条直线\",\"_Line%d\",%d,\"\",\"\",\"\",\"\"\r\n",
                    i, i, i, 100 + i % 8);
    }
    file += Gbk(row);
  }
  return file;
}

size_t IconvLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  std::string line;
  while (std::getline(in, line)) {
    std::string out(line.size() * 2 + 4, '\0');
    char* src = line.data();
    size_t srcLeft = line.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.resize(out.size() - dstLeft);
    lines.push_back(std::move(out));
  }
  iconv_close(cd);
  return lines.size();
}

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvtoolbarbuild", 800, 600) {
    const std::string resources = folder + "/bars";
    std::filesystem::create_directories(resources);
    std::ofstream(resources + "/p.bmp", std::ios::binary) << Picture();
    std::string table = "\"KvDrawResourceModule\"\r\n";
    for (int id = 100; id < 108; ++id) table += "(" + std::to_string(id) + ", \"p.bmp\")\r\n";
    std::ofstream(resources + "/RES52(2017)x64.DLL", std::ios::binary) << table;
    path = resources + "/draw.kvt";
    std::ofstream(path, std::ios::binary) << ToolBarFile();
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
    if (scene.manager.Ids().size() != static_cast<size_t>(kRows - kRows / 10))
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
    benchmark::DoNotOptimize(IconvLines(scene.path));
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
  std::printf("%d rows: bar %.2f ms (its reading %.2f ms), iconv %.2f ms, ratio %.2f\n", kRows,
              g_bar.Get() * 1e3, g_read.Get() * 1e3, g_iconv.Get() * 1e3,
              g_iconv.Get() > 0 ? g_bar.Get() / g_iconv.Get() : 0.0);
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
