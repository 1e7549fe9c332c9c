// A tool bar definition file of 3,000 rows read into its record (rows kept by their command,
// icons from the header module's resource table into a 16 x 16 image list) against reading the
// same file's lines through iconv from GBK into strings. Both are timed in turn in every
// iteration; the counters give each one's time and their ratio (reader / iconv), and the
// reader's time without icons (no image list) apart.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/drawcore/BarBenchFiles.h"
#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"

namespace {

void BM_ToolBarFileInTurn(benchmark::State& state) {
  kvtest::TempFolder folder("barbench");
  folder.Write("p.bmp", kvbench::BarPicture());
  folder.Write("RES52(2017)x64.DLL", kvbench::BarResourceTable());
  const std::string path = folder.Write("draw.kvt", kvbench::ToolBarFile(true));
  const CString searchPath = Kv::GetSearchPath();
  const std::wstring wideFolder = WinMultiByteToWide(folder.Path(), CP_UTF8);
  Kv::SetSearchPath(CString(wideFolder.c_str()));
  const std::wstring widePath = WinMultiByteToWide(path, CP_UTF8);
  const KvBarRowRules rules([](const CString&) { return true; }, false, false);

  double reader = 0, rows = 0, plain = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      CImageList images;
      images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
      const auto info =
          KvToolBarFileReader::Read(CString(widePath.c_str()), &images, CString(), rules);
      benchmark::DoNotOptimize(info->items.size());
    }
    reader += kvbench::Seconds(start);
    start = std::chrono::steady_clock::now();
    {
      const auto info =
          KvToolBarFileReader::Read(CString(widePath.c_str()), nullptr, CString(), rules);
      benchmark::DoNotOptimize(info->items.size());
    }
    rows += kvbench::Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kvbench::IconvLines(path).size());
    plain += kvbench::Seconds(start);
  }
  Kv::SetSearchPath(searchPath);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["reader_ms"] = reader / iterations * 1e3;
  state.counters["rows_only_ms"] = rows / iterations * 1e3;
  state.counters["iconv_ms"] = plain / iterations * 1e3;
  state.counters["ratio"] = plain > 0 ? reader / plain : 0;
}

}  // namespace

BENCHMARK(BM_ToolBarFileInTurn)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
