// 1 GiB served by the loopback HTTP server of 127.0.0.1, fetched through the control's web-file
// download (DownloadWebFileToLocal: the internet classes' GET read in blocks of 20479 bytes into
// a file of the scratch folder, renamed into place) against `curl -s -o /dev/null` of the same
// address, taken in turn in one case. The summary gives both mean times and their ratio
// (download / curl). A third road, timed in the same turn, reads the same GET through the
// internet classes in the same blocks and writes nothing: the download's cost without its file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/network/KvWebFile.h"
#include "platform/net/CHttpConnection.h"
#include "platform/net/CHttpFile.h"
#include "platform/net/CInternetSession.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

constexpr size_t kBytes = size_t{1} << 30;

using kvbench::Timer;

Timer g_download;
Timer g_curl;
Timer g_readOnly;

struct Scene {
  kvtest::TempFolder folder{"kvwebdownload"};
  kvtest::LoopbackHttpServer server;
  std::string url;
  std::string target;

  Scene() {
    if (server.Port() == 0 || folder.Path().empty()) {
      std::fprintf(stderr, "no loopback server or scratch folder\n");
      std::abort();
    }
    std::string body(kBytes, '\0');
    for (size_t i = 0; i < body.size(); i += 4096) body[i] = static_cast<char>(i / 4096);
    server.Serve("/big.bin", body);
    url = server.Url("/big.bin");
    target = folder.File("big.bin");
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

void Download(benchmark::State& state, Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  CString message;
  const bool fetched = DownloadWebFileToLocal(Wide(scene.url), Wide(scene.target), false, &message);
  g_download.Add(start);
  std::error_code error;
  if (!fetched || std::filesystem::file_size(scene.target, error) != kBytes)
    state.SkipWithError("the download failed");
  std::filesystem::remove(scene.target, error);
}

void Curl(benchmark::State& state, Scene& scene) {
  const std::string command = "curl -s -f -o /dev/null '" + scene.url + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  g_curl.Add(start);
  if (status != 0) state.SkipWithError("curl failed");
}

void ReadOnly(benchmark::State& state, Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  CInternetSession session(_T("KvDraw Session"));
  std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(
      _T("127.0.0.1"), 0, static_cast<INTERNET_PORT>(scene.server.Port())));
  std::unique_ptr<CHttpFile> request(connection->OpenRequest(HTTP_VERB_GET, _T("/big.bin")));
  request->SendRequest();
  std::string block(20479, '\0');
  size_t total = 0;
  while (const UINT got = request->Read(block.data(), 20479)) total += got;
  g_readOnly.Add(start);
  if (total != kBytes) state.SkipWithError("the read came short");
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    // The order alternates so that neither road always meets the page cache as the other left it.
    if (g_download.runs % 2 == 0) {
      Download(state, scene);
      Curl(state, scene);
    } else {
      Curl(state, scene);
      Download(state, scene);
    }
    ReadOnly(state, scene);
  }
  kvbench::SetRatioCounters(state, "download_ms", g_download, "curl_ms", g_curl);
  state.counters["read_only_ms"] = g_readOnly.Get() * 1e3;
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kvbench::PrintRatio("download", g_download, "curl", g_curl);
  kvbench::PrintRatio("read only", g_readOnly, "curl", g_curl);
  return 0;
}
