// Monotone partition (DoTriangulation) against the GLU tessellator (DoTriangulation2) on
// combs and stars of 1,000, 10,000 and 60,000 vertices. The counter "ok" is 0 where a
// call refused its result (more corners than 16-bit indices address).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/server/KvTriangulation.h"
#include "platform/server/tests/PolygonSamples.h"

namespace {

// The fixed seed gives both algorithms the same ring for a given shape and size. A size of 1000
// passes 250 to Comb or 500 to Star.
samples::Ring Make(bool comb, int vertices) {
  std::mt19937 rng(42);
  return comb ? samples::Comb(vertices / 4, rng) : samples::Star(vertices / 2, rng);
}

void Monotone(benchmark::State& state, bool comb) {
  const samples::Ring ring = Make(comb, int(state.range(0)));
  bool ok = false;
  for (auto _ : state) {
    // Each call gets its own malloc'd copy, so ring stays as built for the next iteration. The
    // allocation and copy are inside the timed loop, and the memcpy needs ring's elements to have
    // the layout of Kv2dPointGL.
    auto* points = static_cast<Kv2dPointGL*>(std::malloc(ring.size() * sizeof(Kv2dPointGL)));
    std::memcpy(points, ring.data(), ring.size() * sizeof(Kv2dPointGL));
    // Null at the start, so the frees below do nothing for an output the call leaves unset.
    Kv2dPointGL* vertices = nullptr;
    unsigned short* indices = nullptr;
    int vertexCount = 0, indexCount = 0;
    ok = KvT::DoTriangulation(points, int(ring.size()), vertices, indices, vertexCount, indexCount);
    benchmark::DoNotOptimize(indices);
    std::free(vertices);
    std::free(indices);
  }
  // Holds the result of the last iteration only, shown as 1 or 0.
  state.counters["ok"] = ok;
  state.SetComplexityN(state.range(0));
}

void Tessellator(benchmark::State& state, bool comb) {
  const samples::Ring ring = Make(comb, int(state.range(0)));
  // Converted once before the loop, so unlike the copy in Monotone this costs no measured time.
  std::vector<Kv2dPoint> outer;
  for (const auto& p : ring) outer.emplace_back(p.x, p.y);
  bool ok = false;
  for (auto _ : state) {
    Kv2dPointGL* vertices = nullptr;
    unsigned short* indices = nullptr;
    int vertexCount = 0, indexCount = 0;
    ok = KvT::DoTriangulation2(outer.data(), int(outer.size()), {}, {}, vertices, vertexCount,
                               indices, indexCount);
    benchmark::DoNotOptimize(indices);
    std::free(vertices);
    std::free(indices);
  }
  state.counters["ok"] = ok;
  state.SetComplexityN(state.range(0));
}

void BM_MonotoneComb(benchmark::State& s) { Monotone(s, true); }
void BM_MonotoneStar(benchmark::State& s) { Monotone(s, false); }
void BM_TessellatorComb(benchmark::State& s) { Tessellator(s, true); }
void BM_TessellatorStar(benchmark::State& s) { Tessellator(s, false); }

// Complexity() fits a growth curve over the three sizes, using the N that each run sets through
// SetComplexityN.
#define SIZES ->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_MonotoneComb) SIZES;
BENCHMARK(BM_TessellatorComb) SIZES;
BENCHMARK(BM_MonotoneStar) SIZES;
BENCHMARK(BM_TessellatorStar) SIZES;

}  // namespace

BENCHMARK_MAIN();
