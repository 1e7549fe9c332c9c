// Five files of 50 MB of the scratch folder sent at once to a loopback sink through the cloud
// uploader (each with its part text, the five transfers driven together by one thread) against
// `curl -F` of the same files and parts to the same sink, taken in turn in one case: one curl
// that sends the five forms at once (--parallel with --next: one process, one thread, as the
// uploader) and, for comparison, five curl processes started together (five threads on as
// many cores). All send the header "Expect:" so that none waits for a 100-continue. The summary
// gives the mean times and the ratios (uploader / curl); every upload is checked answered in
// full.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/cloud/BenchTimer.h"
#include "bench/cloud/UploadSink.h"
#include "cadshell/cloud/IKvSendCloudOwner.h"
#include "cadshell/cloud/KvSendCloudCURL.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/WinChildProcess.h"

namespace {

constexpr size_t kFiles = 5;
constexpr size_t kBytes = 50'000'000;
const char* kPartText = "{\"component\":\"plan\",\"tag\":\"1\",\"filetype\":1}";

kvcloudbench::Timer g_uploader;
kvcloudbench::Timer g_curl;
kvcloudbench::Timer g_curlProcesses;

class NeverStops : public IKvSendCloudOwner {
 public:
  bool IsStopRequested() override { return false; }
};

struct Scene {
  kvtest::TempFolder folder{"kvuploadbench"};
  kvcloudbench::UploadSink sink{"{\"code\":0,\"filetype\":1,\"ossurl\":\"https://oss.example/v\"}"};
  std::vector<std::string> files;
  Scene() {
    std::string bytes(kBytes, '\0');
    for (size_t f = 0; f < kFiles; ++f) {
      for (size_t i = 0; i < bytes.size(); i += 512) bytes[i] = static_cast<char>(i / 512 + f);
      files.push_back(folder.Write("drawing" + std::to_string(f) + ".dwg", bytes));
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The arguments of one form, as curl -F takes them.
std::vector<std::string> FormArguments(const Scene& scene, size_t f) {
  return {"-H",
          "Expect:",
          "-F",
          "file=@" + scene.files[f],
          "--form-string",
          "submit=OK",
          "--form-string",
          std::string("senddata=") + kPartText,
          scene.sink.Url("/upload")};
}

bool AllSent(const Scene& scene, long long before) {
  return scene.sink.BodyBytes() - before >= static_cast<long long>(kFiles * kBytes);
}

void Uploader(benchmark::State& state, Scene& scene) {
  const long long before = scene.sink.BodyBytes();
  const auto start = std::chrono::steady_clock::now();
  NeverStops owner;
  KvSendCloudCURL sender;
  sender.SetUrl(scene.sink.Url("/upload"));
  sender.SetFieldName("senddata");
  sender.SetOwner(&owner);
  for (const std::string& file : scene.files) sender.AddFile(file, kPartText);
  const bool sent = sender.Upload();
  g_uploader.Add(start);
  if (!sent || !AllSent(scene, before)) state.SkipWithError("the upload failed");
}

void Curl(benchmark::State& state, Scene& scene) {
  const long long before = scene.sink.BodyBytes();
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> argv = {"curl", "-s", "-f", "--parallel", "--parallel-max", "5"};
  for (size_t f = 0; f < kFiles; ++f) {
    if (f > 0) argv.push_back("--next");
    argv.push_back("-o");
    argv.push_back("/dev/null");
    for (std::string& word : FormArguments(scene, f)) argv.push_back(std::move(word));
  }
  const int status = WinRunChild(argv);
  g_curl.Add(start);
  if (status != 0 || !AllSent(scene, before)) state.SkipWithError("curl failed");
}

void CurlProcesses(benchmark::State& state, Scene& scene) {
  const long long before = scene.sink.BodyBytes();
  const auto start = std::chrono::steady_clock::now();
  std::vector<WinChildProcess> children(kFiles);
  for (size_t f = 0; f < kFiles; ++f) {
    std::vector<std::string> argv = {"curl", "-s", "-f", "-o", "/dev/null"};
    for (std::string& word : FormArguments(scene, f)) argv.push_back(std::move(word));
    if (!children[f].Start(argv)) state.SkipWithError("curl did not start");
  }
  bool failed = false;
  for (WinChildProcess& child : children) failed |= child.Running() && child.Wait() != 0;
  g_curlProcesses.Add(start);
  if (failed || !AllSent(scene, before)) state.SkipWithError("curl failed");
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    // The order alternates so that neither road always follows the other.
    if (g_uploader.runs % 2 == 0) {
      Uploader(state, scene);
      Curl(state, scene);
      CurlProcesses(state, scene);
    } else {
      CurlProcesses(state, scene);
      Curl(state, scene);
      Uploader(state, scene);
    }
  }
  kvcloudbench::SetRatioCounters(state, "uploader_ms", g_uploader, "curl_ms", g_curl);
  state.counters["curl_processes_ms"] = g_curlProcesses.Mean() * 1e3;
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kvcloudbench::PrintRatio("uploader", g_uploader, "curl", g_curl);
  kvcloudbench::PrintRatio("uploader", g_uploader, "five curl processes", g_curlProcesses);
  return 0;
}
