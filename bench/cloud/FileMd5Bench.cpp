// The digest of a 256 MiB file of the scratch folder through the file digest (read in pieces of
// 1024 bytes) against `md5sum` of the same file, taken in turn in one case so that the load
// falls on both alike; the page cache holds the file for both. The summary gives both mean times
// and their ratio (digest / md5sum); the digests are checked equal.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/cloud/BenchTimer.h"
#include "cadshell/cloud/CMD5Checksum.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr size_t kBytes = size_t{256} << 20;

kvcloudbench::Timer g_digest;
kvcloudbench::Timer g_md5sum;

struct Scene {
  kvtest::TempFolder folder{"kvmd5bench"};
  std::string path;
  Scene() {
    std::string bytes(kBytes, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
      state = state * 1103515245u + 12345u;
      c = static_cast<char>(state >> 24);
    }
    path = folder.Write("big.bin", bytes);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

std::string Digest(benchmark::State& state, const Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  const CString digest = CMD5Checksum::GetMD5(CString(scene.path.c_str()));
  g_digest.Add(start);
  if (digest.GetLength() != 32) state.SkipWithError("no digest");
  return std::string(CStringA(digest).GetString());
}

std::string Md5sum(benchmark::State& state, const Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  std::string out = kvtest::CommandOutput("md5sum '" + scene.path + "'");
  g_md5sum.Add(start);
  out = out.substr(0, out.find(' '));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (out.size() != 32) state.SkipWithError("md5sum failed");
  return out;
}

void BM_InTurn(benchmark::State& state) {
  const Scene& scene = TheScene();
  for (auto _ : state) {
    std::string ours, theirs;
    // The order alternates so that neither road always follows the other.
    if (g_digest.runs % 2 == 0) {
      ours = Digest(state, scene);
      theirs = Md5sum(state, scene);
    } else {
      theirs = Md5sum(state, scene);
      ours = Digest(state, scene);
    }
    if (ours != theirs) state.SkipWithError("the digests differ");
  }
  kvcloudbench::SetRatioCounters(state, "digest_ms", g_digest, "md5sum_ms", g_md5sum);
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kvcloudbench::PrintRatio("digest", g_digest, "md5sum", g_md5sum);
  return 0;
}
