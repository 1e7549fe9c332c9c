// Building polylines as graph unit kinds in the per-layer vertex pools against a plain baseline
// that converts the same points into a vector of its own per polyline; and crossing selection
// through the search space against a scan of every unit with the same segment test.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/KvClip.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvVBOObjectMakeFun.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kPolylines = 20000;
constexpr int kPoints = 32;

const std::vector<std::vector<QyGePoint2d>>& Polylines() {
  static const std::vector<std::vector<QyGePoint2d>> lines = [] {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> at(-100000.0, 100000.0), step(-50.0, 50.0);
    std::vector<std::vector<QyGePoint2d>> out(kPolylines);
    for (auto& line : out) {
      QyGePoint2d p(at(rng), at(rng));
      for (int i = 0; i < kPoints; ++i) {
        line.push_back(p);
        p = QyGePoint2d(p.x + step(rng), p.y + step(rng));
      }
    }
    return out;
  }();
  return lines;
}

struct Handle {
  Handle() : handle(KvDisplay::InitDisplay(nullptr, nullptr)), builder(handle) {
    param.layer = 1;
    builder.SetDisplayParam(&param);
  }
  ~Handle() { KvDisplay::Release(handle); }
  void* handle;
  Kv::stuDisplayParam param;
  GraphUnitOptForSearchSpace builder;
};

void BM_BuildPolylinesIntoPools(benchmark::State& state) {
  Handle h;
  std::vector<std::unique_ptr<KvGraphUnitLine>> kinds(kPolylines);
  for (auto _ : state) {
    for (int i = 0; i < kPolylines; ++i) {
      kinds[i] = std::make_unique<KvGraphUnitLine>(1);
      kinds[i]->BuildLines2d(Polylines()[i], 0.0, &h.builder);
    }
    benchmark::DoNotOptimize(kinds.back().get());
    for (auto& kind : kinds) kind.reset();
  }
  state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_BuildPolylinesIntoPools)->Unit(benchmark::kMillisecond);

// The same conversion into a vector of float pairs per polyline.
void BM_BuildPolylinesBaseline(benchmark::State& state) {
  Handle h;
  const QyGeMatrix3d toLogic = KvDisplay::ViewData(h.handle)->GetMatDToL();
  std::vector<std::vector<float>> out(kPolylines);
  for (auto _ : state) {
    for (int i = 0; i < kPolylines; ++i) {
      const auto& line = Polylines()[i];
      std::vector<float>& v = out[i];
      v.reserve(4 * (line.size() - 1));
      for (size_t k = 0; k + 1 < line.size(); ++k) {
        const QyGePoint3d a = QyGePoint3d(line[k].x, line[k].y, 0).transformBy(toLogic);
        const QyGePoint3d b = QyGePoint3d(line[k + 1].x, line[k + 1].y, 0).transformBy(toLogic);
        v.insert(v.end(), {float(a.x), float(a.y), float(b.x), float(b.y)});
      }
    }
    benchmark::DoNotOptimize(out.back().data());
    out.assign(kPolylines, {});
  }
  state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_BuildPolylinesBaseline)->Unit(benchmark::kMillisecond);

// Line units spread over the logic square, and pick rectangles.
struct Picking {
  Picking() : handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> at(0.0, 1073000000.0), len(-20000.0, 20000.0);
    for (int i = 0; i < 200000; ++i) {
      const double x = at(rng), y = at(rng);
      SpaceData::stuGraphUnit* u = nullptr;
      if (!space->BulidGraphUnit(0, u, x, y, x + len(rng), y + len(rng), i, true, nullptr, true,
                                 0x20000))
        continue;
      u->visible = 1;
      SpaceData::BulidLine(u, nullptr);
      space->AddGraphUnit(u, false);
      units.push_back(u);
    }
    for (int i = 0; i < 2000; ++i) {
      const double x = at(rng), y = at(rng);
      picks.push_back({x, y, x + 40000.0, y + 40000.0});
    }
  }
  ~Picking() { KvDisplay::Release(handle); }
  void* handle;
  std::vector<SpaceData::stuGraphUnit*> units;
  std::vector<std::array<double, 4>> picks;
};

Picking& Picks() {
  static Picking picking;
  return picking;
}

void BM_CrossingSelection(benchmark::State& state) {
  Picking& p = Picks();
  SpaceData* space = KvDisplay::TraitsSearchSpace(p.handle);
  size_t found = 0;
  for (auto _ : state) {
    for (const auto& r : p.picks) {
      std::set<long long> ids;
      space->Get(r[0], r[1], r[2], r[3], SpaceData::kGetCross, ids, false);
      found += ids.size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * p.picks.size());
}
BENCHMARK(BM_CrossingSelection)->Unit(benchmark::kMillisecond);

void BM_CrossingScan(benchmark::State& state) {
  Picking& p = Picks();
  size_t found = 0;
  for (auto _ : state) {
    for (const auto& r : p.picks) {
      std::set<long long> ids;
      for (const SpaceData::stuGraphUnit* u : p.units) {
        if (!(r[0] < u->x2 && r[2] > u->x1 && r[1] < u->y2 && r[3] > u->y1)) continue;
        double a, b, c, d;
        const bool down = u->flags & SpaceData::kFlagDescending;
        if (KvT::Clip(r[0], r[1], r[2], r[3], u->x1, down ? u->y2 : u->y1, u->x2,
                      down ? u->y1 : u->y2, a, b, c, d))
          ids.insert(u->id);
      }
      found += ids.size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * p.picks.size());
}
BENCHMARK(BM_CrossingScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
