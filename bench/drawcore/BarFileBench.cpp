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

#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int kRows = 3000;

std::string Gbk(const std::wstring& text) { return WinWideToMultiByte(text, 936); }

// A 16 x 16 BMP for the resource table.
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

// The tool bar: a header naming the resource table, then buttons with Chinese captions and tips,
// every tenth a separator, every hundredth flagged for its command.
std::string ToolBarFile() {
  std::string file = Gbk(L"\"KvDrawToolBarFile\",\"res.dll\",\"255,0,255\",\"top\",\"绘图\"\r\n");
  for (int i = 1; i <= kRows; ++i) {
    wchar_t row[256];
    if (i % 10 == 0) {
      std::swprintf(row, 256, L"\"SEPARATOR\"\r\n");
    } else {
      std::swprintf(row, 256,
                    L"\"按钮%d\",\"画第%d条直线\",\"_Line%d\",%d,\"\",\"\",\"\",\"%ls\"\r\n", i, i,
                    i, 100 + i % 8, i % 100 == 0 ? L"Y" : L"");
    }
    file += Gbk(row);
  }
  return file;
}

std::vector<std::string> IconvLines(const std::string& path) {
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
  return lines;
}

void BM_ToolBarFileInTurn(benchmark::State& state) {
  kvtest::TempFolder folder("barbench");
  folder.Write("p.bmp", Picture());
  std::string table = "\"KvDrawResourceModule\"\r\n";
  for (int id = 100; id < 108; ++id) {
    table += '(';
    table += std::to_string(id);
    table += ", \"p.bmp\")\r\n";
  }
  folder.Write("RES52(2017)x64.DLL", table);
  const std::string path = folder.Write("draw.kvt", ToolBarFile());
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
    benchmark::DoNotOptimize(IconvLines(path).size());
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
