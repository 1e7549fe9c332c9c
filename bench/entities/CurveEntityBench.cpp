// Cloning lines and arcs through the copy filer against memcpy of their field bytes, and the
// arc's nearest point against the closed-form point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {

constexpr int kEntities = 1000000;
// The entity's own fields: two points, or radius, centre and two angles.
constexpr int64_t kPayload = 48;

void BM_CloneThroughCopyFiler(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const bool arcs = state.range(0) == 1;
  std::unique_ptr<QyDbEntity> source;
  if (arcs) {
    source = std::make_unique<QyDbArc>(QyGePoint3d(1, 2, 0), 3, 0.5, 2.5);
  } else {
    source = std::make_unique<QyDbLine>(QyGePoint3d(1, 2, 3), QyGePoint3d(4, 5, 6));
  }
  for (auto _ : state) {
    for (int i = 0; i < kEntities; ++i) {
      QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
      source->dwgOutFields(&filer);
      filer.Rewind();
      std::unique_ptr<QyDbEntity> copy(arcs ? static_cast<QyDbEntity*>(new QyDbArc())
                                            : static_cast<QyDbEntity*>(new QyDbLine()));
      copy->dwgInFields(&filer);
      benchmark::DoNotOptimize(copy.get());
    }
  }
  state.SetBytesProcessed(state.iterations() * kEntities * kPayload);
  state.SetLabel(arcs ? "arc" : "line");
}
BENCHMARK(BM_CloneThroughCopyFiler)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemcpyFieldBytes(benchmark::State& state) {
  std::vector<unsigned char> from(kPayload * 1024, 1), to(kPayload * 1024);
  for (auto _ : state) {
    for (int i = 0; i < kEntities; ++i) {
      const size_t at = static_cast<size_t>(i % 1024) * kPayload;
      std::memcpy(to.data() + at, from.data() + at, kPayload);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * kEntities * kPayload);
}
BENCHMARK(BM_MemcpyFieldBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

struct ArcCase {
  double cx, cy, r, s, e;
  QyGePoint3d pick;
};

std::vector<ArcCase> Cases() {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> coord(-100, 100), radius(1, 50), angle(0, 6.28);
  std::vector<ArcCase> cases(1024);
  for (ArcCase& c : cases) {
    c = {coord(random), coord(random), radius(random),
         angle(random), angle(random), QyGePoint3d(coord(random), coord(random), 0)};
  }
  return cases;
}

void BM_ArcClosestPoint(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const std::vector<ArcCase> cases = Cases();
  std::vector<std::unique_ptr<QyDbArc>> arcs;
  for (const ArcCase& c : cases)
    arcs.push_back(std::make_unique<QyDbArc>(QyGePoint3d(c.cx, c.cy, 0), c.r, c.s, c.e));
  for (auto _ : state) {
    for (int i = 0; i < kEntities; ++i) {
      QyGePoint3d nearest;
      arcs[i % 1024]->getClosestPointTo(cases[i % 1024].pick, nearest);
      benchmark::DoNotOptimize(nearest);
    }
  }
}
BENCHMARK(BM_ArcClosestPoint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain peer: the angle of the pick point, clamped to the nearer end when off the arc.
void BM_ArcClosestPointClosedForm(benchmark::State& state) {
  const std::vector<ArcCase> cases = Cases();
  for (auto _ : state) {
    for (int i = 0; i < kEntities; ++i) {
      const ArcCase& c = cases[i % 1024];
      double a = std::atan2(c.pick.y - c.cy, c.pick.x - c.cx);
      const double sweep = c.e >= c.s ? c.e - c.s : c.e + 2 * std::numbers::pi - c.s;
      double rel = std::fmod(a - c.s + 4 * std::numbers::pi, 2 * std::numbers::pi);
      if (rel > sweep) {
        const double ds = std::hypot(c.pick.x - c.cx - c.r * std::cos(c.s),
                                     c.pick.y - c.cy - c.r * std::sin(c.s));
        const double de = std::hypot(c.pick.x - c.cx - c.r * std::cos(c.e),
                                     c.pick.y - c.cy - c.r * std::sin(c.e));
        a = ds <= de ? c.s : c.e;
      }
      QyGePoint3d nearest(c.cx + c.r * std::cos(a), c.cy + c.r * std::sin(a), 0);
      benchmark::DoNotOptimize(nearest);
    }
  }
}
BENCHMARK(BM_ArcClosestPointClosedForm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
