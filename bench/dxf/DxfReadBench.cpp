// Reading a 100,000-entity DXF drawing (written by python3-ezdxf at the start of the run) with
// the SDK stand-in's reader, against a plain line-by-line parse of the same bytes into
// (code, value) pairs. The seconds ezdxf.readfile takes for the file are reported beside them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "platform/testing/TempFolder.h"

namespace {

struct Drawing {
  std::string bytes;
  double ezdxfSeconds = 0.0;
  Drawing() {
    kvtest::TempFolder folder("odsdk-bench");
    const std::string path = folder.File("big.dxf");
    const char* source = std::getenv("KV_TEST_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/bench/dxf/make_drawing.py";
    FILE* pipe = popen(("/usr/bin/python3 " + script + " " + path).c_str(), "r");
    char line[64] = {0};
    if (pipe && std::fgets(line, sizeof line, pipe)) ezdxfSeconds = std::atof(line);
    if (pipe) pclose(pipe);
    bytes = kvtest::ReadFile(path);
  }
};

const Drawing& TheDrawing() {
  static const Drawing drawing;
  return drawing;
}

void BM_SdkRead(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  if (d.bytes.empty()) {
    state.SkipWithError("the drawing could not be made (python3-ezdxf missing?)");
    return;
  }
  ExHostAppServices services;
  size_t entities = 0;
  for (auto _ : state) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(d.bytes.size());
    stream->putBytes(d.bytes.data(), d.bytes.size());
    stream->seek(0);
    OdDbDatabasePtr db = services.readFile(stream.get());
    OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
    entities = ms->entityIds().size();
    benchmark::DoNotOptimize(db.get());
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["ezdxf_readfile_s"] = d.ezdxfSeconds;
}

void BM_PlainPairs(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  if (d.bytes.empty()) {
    state.SkipWithError("the drawing could not be made (python3-ezdxf missing?)");
    return;
  }
  for (auto _ : state) {
    // The same copy of the bytes the reader gets from its stream.
    std::string copy = d.bytes;
    std::vector<std::pair<int, std::string_view>> pairs;
    std::string_view rest(copy);
    while (!rest.empty()) {
      const size_t a = rest.find('\n');
      if (a == std::string_view::npos) break;
      std::string_view codeLine = rest.substr(0, a);
      rest.remove_prefix(a + 1);
      const size_t b = rest.find('\n');
      std::string_view value = rest.substr(0, b);
      rest.remove_prefix(b == std::string_view::npos ? rest.size() : b + 1);
      while (!codeLine.empty() && (codeLine.front() == ' ')) codeLine.remove_prefix(1);
      if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
      int code = 0;
      std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
      pairs.emplace_back(code, value);
    }
    benchmark::DoNotOptimize(pairs.data());
  }
}

BENCHMARK(BM_SdkRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
