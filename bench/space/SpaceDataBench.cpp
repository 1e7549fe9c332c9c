// Inserting 10^6 units and running 10^5 window queries: the space data's search space against
// a Boost.Geometry R-tree holding the same boxes, in the same run. The summary at the end gives
// both times and their ratio (R-tree time / search space time: above 1 means the search space
// is faster).
//
// A display query hands back the units to draw, so the R-tree keeps each box with its unit and
// both consumers read the kind of every unit found, as the drawing that follows does. The
// R-tree's units live in a store of their own, built the same way.
#include <benchmark/benchmark.h>

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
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

void BM_SearchSpaceInsert(benchmark::State& state) {
  Boxes();
  for (auto _ : state) {
    std::unique_ptr<SpaceData> space;
    {
      Timer timer("insert: search space");
      space = std::make_unique<SpaceData>(false, nullptr);
      Fill(*space);
    }
    benchmark::DoNotOptimize(space.get());
    state.PauseTiming();
    space.reset();
    state.ResumeTiming();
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

void BM_SearchSpaceQuery(benchmark::State& state) {
  static SpaceData* space = [] {
    auto* s = new SpaceData(false, nullptr);
    Fill(*s);
    return s;
  }();
  Windows();
  std::vector<SpaceData::stuGraphUnit*> chains;
  for (auto _ : state) {
    Timer timer("query: search space");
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

template <class Parameters>
void BM_RTreeQuery(benchmark::State& state, const char* name) {
  static bgi::rtree<Value, Parameters>* tree = [] {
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

BENCHMARK(BM_SearchSpaceInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeQuadraticInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeRStarInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchSpaceQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeQuadraticQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RTreeRStarQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void Summary() {
  const auto& s = Seconds();
  std::printf("\n%d units, %d window queries (best of the runs)\n", kUnits, kQueries);
  for (const char* op : {"insert", "query"}) {
    const auto own = s.find(std::string(op) + ": search space");
    if (own == s.end()) continue;
    std::printf("  %-32s %9.1f ms\n", own->first.c_str(), own->second * 1e3);
    for (const auto& [name, seconds] : s) {
      if (name.rfind(std::string(op) + ": R-tree", 0) != 0) continue;
      std::printf("  %-32s %9.1f ms   ratio %.2f\n", name.c_str(), seconds * 1e3,
                  seconds / own->second);
    }
  }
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
