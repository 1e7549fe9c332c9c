// 10^6 segments and 10^5 triangles in the vertex pools of one display, handed by the kernel's
// pool walk to a display object that counts what it receives, against the same walk into a
// drawer that only copies each batch's points and first-vertex colours into the same vectors.
// The summary gives both mean times and their ratio (display / copy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/KvVboDraw.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/IKvDrawDisplayInterior.h"

namespace {

constexpr int kSegments = 1000000;
constexpr int kTriangles = 100000;
constexpr int kSegmentsPerBuffer = 500;
constexpr int kTrianglesPerBuffer = 100;
constexpr uint64_t kLayers = 4;

// One display's pools filled with the segments and triangles, spread over a few layers, and
// their index lists gathered as a draw pass gathers them.
class FilledDisplay {
 public:
  FilledDisplay() : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    SpaceData* space = KvDisplay::TraitsSearchSpace(m_handle);
    KvPixel colour;
    colour.value = 0xFF336699u;
    for (int b = 0; b < kSegments / kSegmentsPerBuffer; ++b) {
      auto buffer = std::make_unique<KvVBOV2F_C4B>();
      void* vertices = buffer->Allocate(2 * kSegmentsPerBuffer, space, 1 + b % kLayers);
      for (int v = 0; v < 2 * kSegmentsPerBuffer; ++v)
        buffer->SetVertex(vertices, v, b + v * 0.5, v % 2, 0.0, colour);
      buffer->EndFill();
      m_buffers.push_back(std::move(buffer));
    }
    for (int b = 0; b < kTriangles / kTrianglesPerBuffer; ++b) {
      auto buffer = std::make_unique<KvVBOV2F_C4B_TRIANGLE>();
      void* vertices = buffer->Allocate(3 * kTrianglesPerBuffer, space, 1 + b % kLayers);
      for (int v = 0; v < 3 * kTrianglesPerBuffer; ++v)
        buffer->SetVertex(vertices, v, b + v, v % 3, 0.0, colour);
      auto* indices =
          static_cast<uint16_t*>(std::malloc(3 * kTrianglesPerBuffer * sizeof(uint16_t)));
      for (int i = 0; i < 3 * kTrianglesPerBuffer; ++i) indices[i] = static_cast<uint16_t>(i);
      buffer->SetIndex(indices, 3 * kTrianglesPerBuffer);
      buffer->EndFill();
      m_buffers.push_back(std::move(buffer));
    }
    space->clearIndex();
    for (const auto& buffer : m_buffers) buffer->AddIndex();
  }
  ~FilledDisplay() {
    m_buffers.clear();
    KvDisplay::Release(m_handle);
  }
  FilledDisplay(const FilledDisplay&) = delete;
  FilledDisplay& operator=(const FilledDisplay&) = delete;

  SpaceData* Space() const { return KvDisplay::TraitsSearchSpace(m_handle); }

 private:
  void* m_handle;
  std::vector<std::unique_ptr<KvVBOObject>> m_buffers;
};

FilledDisplay& Display() {
  static FilledDisplay display;
  return display;
}

// What a client does with each batch: counts it.
class CountingDisplay : public IKvDrawDisplay {
 public:
  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                 uint64_t) override {
    points_ += points.size();
    colours_ += colors.size();
  }
  void drawMesh(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                uint64_t) override {
    points_ += points.size();
    colours_ += colors.size();
  }
  size_t points_ = 0;
  size_t colours_ = 0;
};

// The yardstick: the same pools into the same vectors, without the display object.
class CopyingDrawer : public KvVboDrawInterface {
 public:
  template <class V>
  void Copy(const V* vertices, const uint16_t* indices, uint16_t count, int corners) {
    std::vector<QyGePoint3d> points;
    std::vector<KvGLColor4B> colours;
    const int primitives = count / corners;
    points.reserve(static_cast<size_t>(primitives * corners));
    colours.reserve(static_cast<size_t>(primitives));
    for (int k = 0; k < primitives; ++k) {
      for (int c = 0; c < corners; ++c) {
        const V& v = vertices[indices[k * corners + c]];
        points.emplace_back(v.x, v.y, 0.0);
      }
      colours.push_back(vertices[indices[k * corners]].colors);
    }
    benchmark::DoNotOptimize(points.data());
    benchmark::DoNotOptimize(colours.data());
    points_ += points.size();
    colours_ += colours.size();
  }
  void DrawLines3d(const KvVBO::_kvV3F_C4B*, const uint16_t*, uint16_t, uint64_t,
                   const QyGeMatrix3d*) override {}
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d*) override {
    Copy(v, i, n, 2);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n, uint64_t,
                       const QyGeMatrix3d*) override {
    Copy(v, i, n, 3);
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}
  size_t points_ = 0;
  size_t colours_ = 0;
};

// Mean seconds per walk of each side, over all iterations the library ran.
struct Mean {
  double seconds = 0.0;
  int runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double Get() const { return runs > 0 ? seconds / runs : 0.0; }
};
Mean g_display;
Mean g_copy;

void BM_DisplayBatches(benchmark::State& state) {
  SpaceData* space = Display().Space();
  for (auto _ : state) {
    CountingDisplay display;
    IKvDrawDisplayInterior interior(-1, &display);
    const auto start = std::chrono::steady_clock::now();
    KvVboDraw(space).Draw(&interior);
    g_display.Add(start);
    if (display.colours_ != static_cast<size_t>(kSegments + kTriangles))
      state.SkipWithError("the display missed primitives");
  }
}
BENCHMARK(BM_DisplayBatches)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  SpaceData* space = Display().Space();
  for (auto _ : state) {
    CopyingDrawer copy;
    const auto start = std::chrono::steady_clock::now();
    KvVboDraw(space).Draw(&copy);
    g_copy.Add(start);
    if (copy.colours_ != static_cast<size_t>(kSegments + kTriangles))
      state.SkipWithError("the copy missed primitives");
  }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Display();
  benchmark::RunSpecifiedBenchmarks();
  if (g_copy.Get() > 0.0)
    std::printf("display %.2f ms, copy %.2f ms, ratio %.2f\n", g_display.Get() * 1e3,
                g_copy.Get() * 1e3, g_display.Get() / g_copy.Get());
  benchmark::Shutdown();
  return 0;
}
