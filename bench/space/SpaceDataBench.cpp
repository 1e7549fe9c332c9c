// Inserting 10^6 units and running 10^5 window queries: the space data's search space (units
// inserted one at a time, and deferred so that they go in cell by cell) against Boost.Geometry
// R-trees holding the same boxes (quadratic<16> and rstar<16> inserted one at a time, and a
// packed tree bulk-loaded from all boxes at once), in the same run. The summary at the end
// gives the times and their ratio (R-tree time / search space time: above 1 means the search
// space is faster), and the heap memory each structure holds.
//
// A display query hands back the units to draw, so the R-tree keeps each box with its unit and
// both consumers read the kind of every unit found, as the drawing that follows does. The
// R-tree's units live in a store of their own, built the same way.
#include <benchmark/benchmark.h>

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/space/SpaceData.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Value = std::pair<Box, SpaceData::stuGraphUnit*>;

constexpr int kUnits = 1000000;
constexpr int kQueries = 100000;
constexpr double kSpace = 1073741824.0;

struct Rect {
  double x1, y1, x2, y2;
};

// Integer boxes as a drawing gives them: mostly small entities, some long lines and large
// outlines, clustered detail.
const std::vector<Rect>& Boxes() {
  static const std::vector<Rect> boxes = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> at(0.0, kSpace), unit(0.0, 1.0);
    std::vector<Rect> out;
    out.reserve(kUnits);
    for (int i = 0; i < kUnits; ++i) {
      const int kind = i % 100;
      double size = kind < 80 ? 20000.0 : kind < 97 ? 2.0e6 : 6.0e7;
      double x = at(rng), y = at(rng);
      if (kind < 30) {  // detail around a few hundred centres
        x = std::floor(x / 3.0e7) * 3.0e7 + unit(rng) * 1.0e6;
        y = std::floor(y / 3.0e7) * 3.0e7 + unit(rng) * 1.0e6;
      }
      const double w = std::floor(size * unit(rng)), h = std::floor(size * unit(rng));
      x = std::floor(std::min(x, kSpace - w - 1));
      y = std::floor(std::min(y, kSpace - h - 1));
      out.push_back({x, y, x + w, y + h});
    }
    return out;
  }();
  return boxes;
}

// Windows of a view: from a close-up to a whole sheet. Half-unit corners never touch an
// integer box, so both structures find the same boxes.
const std::vector<Rect>& Windows() {
  static const std::vector<Rect> windows = [] {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> at(0.0, kSpace), unit(0.0, 1.0);
    std::vector<Rect> out;
    out.reserve(kQueries);
    for (int i = 0; i < kQueries; ++i) {
      const double size = i % 10 == 0 ? 3.0e7 : i % 3 == 0 ? 5.0e6 : 1.0e6;
      const double x = std::floor(at(rng)) + 0.5, y = std::floor(at(rng)) + 0.5;
      out.push_back({x, y, x + std::floor(size * (0.5 + unit(rng))),
                     y + std::floor(size * (0.5 + unit(rng)))});
    }
    return out;
  }();
  return windows;
}

// Heap bytes in use now.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap bytes each structure holds, measured while it is built.
std::map<std::string, double>& Bytes() {
  static std::map<std::string, double> bytes;
  return bytes;
}

std::map<std::string, double>& Seconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

// Keeps the best time of a benchmark for the summary.
class Timer {
 public:
  explicit Timer(const char* name) : m_name(name), m_start(std::chrono::steady_clock::now()) {}
  ~Timer() {
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    auto [it, added] = Seconds().emplace(m_name, s);
    if (!added && s < it->second) it->second = s;
  }

 private:
  const char* m_name;
  std::chrono::steady_clock::time_point m_start;
};

void Fill(SpaceData& space) {
  for (const Rect& r : Boxes()) {
    SpaceData::stuGraphUnit* unit = nullptr;
    if (space.BulidGraphUnit(0, unit, r.x1, r.y1, r.x2, r.y2, 1, true, nullptr, false, 0)) {
      SpaceData::BulidLine(unit, nullptr);
      space.AddGraphUnit(unit, false);
    }
  }
}

// The units the R-tree refers to: the same boxes in a store that does not index them.
const std::vector<SpaceData::stuGraphUnit*>& TreeUnits() {
  static SpaceData* store = new SpaceData(false, nullptr);
  static const std::vector<SpaceData::stuGraphUnit*> units = [] {
    std::vector<SpaceData::stuGraphUnit*> out;
    for (const Rect& r : Boxes()) {
      SpaceData::stuGraphUnit* unit = nullptr;
      store->BulidGraphUnit(0, unit, r.x1, r.y1, r.x2, r.y2, 1, true, nullptr, false, 0);
      SpaceData::BulidLine(unit, nullptr);
      out.push_back(unit);
    }
    return out;
  }();
  return units;
}

template <class Tree>
void Fill(Tree& tree) {
  const auto& units = TreeUnits();
  for (size_t i = 0; i < units.size(); ++i) {
    const Rect& r = Boxes()[i];
    tree.insert(Value(Box(Point(r.x1, r.y1), Point(r.x2, r.y2)), units[i]));
  }
}

void BM_SearchSpaceInsert(benchmark::State& state, bool deferred) {
  Boxes();
  for (auto _ : state) {
    std::unique_ptr<SpaceData> space;
    {
      Timer timer(deferred ? "insert: search space, deferred" : "insert: search space");
      space = std::make_unique<SpaceData>(false, nullptr);
      space->DeferInsertion(deferred);
      Fill(*space);
      space->DeferInsertion(false);
    }
    benchmark::DoNotOptimize(space.get());
    state.PauseTiming();
    space.reset();
    state.ResumeTiming();
  }
}
void BM_SearchSpaceInsertOneByOne(benchmark::State& state) { BM_SearchSpaceInsert(state, false); }
void BM_SearchSpaceInsertDeferred(benchmark::State& state) { BM_SearchSpaceInsert(state, true); }

// The search space's own records beyond its units: a store of the same units that indexes
// nothing is subtracted.
void BM_SearchSpaceMemory(benchmark::State& state) {
  Boxes();
  for (auto _ : state) {
    const size_t before = HeapInUse();
    auto plain = std::make_unique<SpaceData>(false, nullptr);
    for (const Rect& r : Boxes()) {
      SpaceData::stuGraphUnit* unit = nullptr;
      plain->BulidGraphUnit(0, unit, r.x1, r.y1, r.x2, r.y2, 1, true, nullptr, false, 0);
    }
    const size_t units = HeapInUse() - before;
    plain.reset();
    const size_t start = HeapInUse();
    auto space = std::make_unique<SpaceData>(false, nullptr);
    Fill(*space);
    Bytes()["search space"] = double(HeapInUse() - start) - double(units);
    space.reset();
    const size_t treeStart = HeapInUse();
    auto tree = std::make_unique<bgi::rtree<Value, bgi::quadratic<16>>>();
    Fill(*tree);
    Bytes()["R-tree quadratic<16>"] = double(HeapInUse() - treeStart);
    tree.reset();
    const size_t packedStart = HeapInUse();
    std::vector<Value> values;
    values.reserve(Boxes().size());
    for (size_t i = 0; i < Boxes().size(); ++i) {
      const Rect& r = Boxes()[i];
      values.emplace_back(Box(Point(r.x1, r.y1), Point(r.x2, r.y2)), nullptr);
    }
    const size_t valuesBytes = HeapInUse() - packedStart;
    auto packed = std::make_unique<bgi::rtree<Value, bgi::quadratic<16>>>(values);
    Bytes()["R-tree packed"] = double(HeapInUse() - packedStart) - double(valuesBytes);
  }
}

template <class Parameters>
void BM_RTreeInsert(benchmark::State& state, const char* name) {
  TreeUnits();
  for (auto _ : state) {
    std::unique_ptr<bgi::rtree<Value, Parameters>> tree;
    {
      Timer timer(name);
      tree = std::make_unique<bgi::rtree<Value, Parameters>>();
      Fill(*tree);
    }
    benchmark::DoNotOptimize(tree.get());
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
}

// `deferred`: the index built as a regeneration builds it, its units going in place by place.
void BM_SearchSpaceQuery(benchmark::State& state, bool deferred) {
  static SpaceData* spaces[2] = {nullptr, nullptr};
  SpaceData*& space = spaces[deferred ? 1 : 0];
  if (space == nullptr) {
    space = new SpaceData(false, nullptr);
    space->DeferInsertion(deferred);
    Fill(*space);
    space->DeferInsertion(false);
  }
  Windows();
  std::vector<SpaceData::stuGraphUnit*> chains;
  for (auto _ : state) {
    Timer timer(deferred ? "query: search space, built deferred" : "query: search space");
    uint64_t found = 0, kinds = 0;
    for (const Rect& w : Windows()) {
      space->GetForDisplayNoVirtual(w.x1, w.y1, w.x2, w.y2, chains);
      for (SpaceData::stuGraphUnit* head : chains) {
        for (SpaceData::stuGraphUnit* u = head; u != nullptr; u = u->resultNext) {
          ++found;
          kinds += SpaceData::KindOf(u->flags);
        }
      }
    }
    benchmark::DoNotOptimize(kinds);
    state.counters["found"] = double(found);
  }
}

// Each instance keeps its own tree; `Packed` bulk-loads it.
template <class Parameters, bool Packed = false>
void BM_RTreeQuery(benchmark::State& state, const char* name) {
  static bgi::rtree<Value, Parameters>* tree = [] {
    if (Packed) {
      std::vector<Value> values;
      const auto& units = TreeUnits();
      for (size_t i = 0; i < units.size(); ++i) {
        const Rect& r = Boxes()[i];
        values.emplace_back(Box(Point(r.x1, r.y1), Point(r.x2, r.y2)), units[i]);
      }
      return new bgi::rtree<Value, Parameters>(values);  // bulk loading packs the tree
    }
    auto* t = new bgi::rtree<Value, Parameters>();
    Fill(*t);
    return t;
  }();
  Windows();
  for (auto _ : state) {
    Timer timer(name);
    uint64_t found = 0, kinds = 0;
    for (const Rect& w : Windows()) {
      tree->query(bgi::intersects(Box(Point(w.x1, w.y1), Point(w.x2, w.y2))),
                  boost::make_function_output_iterator([&](const Value& v) {
                    ++found;
                    kinds += SpaceData::KindOf(v.second->flags);
                  }));
    }
    benchmark::DoNotOptimize(kinds);
    state.counters["found"] = double(found);
  }
}

void BM_SearchSpaceQueryOneByOne(benchmark::State& state) { BM_SearchSpaceQuery(state, false); }
void BM_SearchSpaceQueryDeferred(benchmark::State& state) { BM_SearchSpaceQuery(state, true); }

void BM_RTreeQuadraticInsert(benchmark::State& state) {
  BM_RTreeInsert<bgi::quadratic<16>>(state, "insert: R-tree quadratic<16>");
}
void BM_RTreeRStarInsert(benchmark::State& state) {
  BM_RTreeInsert<bgi::rstar<16>>(state, "insert: R-tree rstar<16>");
}
void BM_RTreeQuadraticQuery(benchmark::State& state) {
  BM_RTreeQuery<bgi::quadratic<16>>(state, "query: R-tree quadratic<16>");
}
void BM_RTreeRStarQuery(benchmark::State& state) {
  BM_RTreeQuery<bgi::rstar<16>>(state, "query: R-tree rstar<16>");
}
void BM_RTreePackedQuery(benchmark::State& state) {
  BM_RTreeQuery<bgi::quadratic<16>, true>(state, "query: R-tree packed");
}

BENCHMARK(BM_SearchSpaceInsertOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchSpaceInsertDeferred)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeQuadraticInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeRStarInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchSpaceQueryOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchSpaceQueryDeferred)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeQuadraticQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeRStarQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreePackedQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchSpaceMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void Summary() {
  const auto& s = Seconds();
  std::printf("\n%d units, %d window queries (best of the runs)\n", kUnits, kQueries);
  for (const char* ownName : {"insert: search space", "insert: search space, deferred",
                              "query: search space", "query: search space, built deferred"}) {
    const auto own = s.find(ownName);
    if (own == s.end()) continue;
    const std::string op = std::string(ownName).substr(0, std::string(ownName).find(':'));
    std::printf("  %-32s %9.1f ms\n", own->first.c_str(), own->second * 1e3);
    for (const auto& [name, seconds] : s) {
      if (name.rfind(op + ": R-tree", 0) != 0) continue;
      std::printf("    %-30s %9.1f ms   ratio %.2f\n", name.c_str(), seconds * 1e3,
                  seconds / own->second);
    }
  }
  const auto& b = Bytes();
  const auto own = b.find("search space");
  if (own == b.end()) return;
  std::printf("heap memory of the index (beyond the units)\n");
  for (const auto& [name, bytes] : b)
    std::printf("  %-32s %9.1f MB   ratio to the search space %.2f\n", name.c_str(), bytes / 1e6,
                bytes / own->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
