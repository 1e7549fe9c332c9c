// 10^4 window queries on 10^5 rectangles: KvSearchSpace::SSGet over a search space made in the
// started drawing system (each rectangle added through Add, carrying a 64-bit number of either
// sign) against a Boost.Geometry R-tree (rstar<16>, packed from all rectangles at once) holding
// the same rectangles with the same numbers, asked for those that intersect the same windows,
// taken in turn in one case. Every window must find the same set of numbers on both roads, or the
// case fails. Rectangle corners are whole numbers and window corners lie half a unit off them, so
// no window merely touches a rectangle's border and both roads must agree. The summary gives
// both mean times for the 10^4 queries and their ratio (search space / R-tree).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/analysis/KvSearchSpace.h"
#include "kernel/core/KvKernel.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Value = std::pair<Box, int64_t>;

constexpr int kRectangles = 100000;
constexpr int kQueries = 10000;
// The side of the square the rectangles lie in, in drawing units.
constexpr int kSide = 20000;

struct Rect {
  double x1, y1, x2, y2;
};

using kvbench::Timer;

Timer g_space;
Timer g_tree;

struct Scene : kvbench::ControlBenchScene {
  std::vector<Rect> rectangles;
  std::vector<int64_t> numbers;
  std::vector<Rect> windows;
  KvSearchSpace space;
  bgi::rtree<Value, bgi::rstar<16>> tree;

  Scene() : ControlBenchScene("kvsearchspace", 800, 600) {
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> at(0, kSide - 50), size(1, 40), windowSize(50, 350);
    for (int i = 0; i < kRectangles; ++i) {
      const double x = at(random), y = at(random);
      rectangles.push_back({x, y, x + size(random), y + size(random)});
      // Numbers of both signs using the high half too.
      const int64_t magnitude = int64_t{i + 1} * 2654435761LL;
      numbers.push_back(i % 2 == 0 ? magnitude : -magnitude);
    }
    for (int i = 0; i < kQueries; ++i) {
      const double x = at(random) + 0.5, y = at(random) + 0.5;
      windows.push_back({x, y, x + windowSize(random), y + windowSize(random)});
    }
    KvDocBase* active = Kv::ActiveDoc();
    if (space.Create() != 1) std::abort();
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < kRectangles; ++i) {
      const Rect& r = rectangles[i];
      // Either corner first: the line runs from one corner to the opposite one.
      const QyGePoint2d a(r.x1, i % 3 == 0 ? r.y2 : r.y1), b(r.x2, i % 3 == 0 ? r.y1 : r.y2);
      int flag = 0;
      if (space.Add(i % 2 == 0 ? a : b, i % 2 == 0 ? b : a, numbers[i], flag) == 0) std::abort();
    }
    std::printf("%d rectangles added in %.2f s\n", kRectangles, kvbench::Seconds(began));
    Kv::SetActiveDoc(active);
    std::vector<Value> values;
    for (int i = 0; i < kRectangles; ++i) {
      const Rect& r = rectangles[i];
      values.emplace_back(Box(Point(r.x1, r.y1), Point(r.x2, r.y2)), numbers[i]);
    }
    tree = bgi::rtree<Value, bgi::rstar<16>>(values.begin(), values.end());
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_QueriesAgainstRTree(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<std::vector<int64_t>> ours(kQueries), theirs(kQueries);
  CArray<int64_t, int64_t> found;
  std::vector<Value> hits;
  size_t total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kQueries; ++i) {
      const Rect& w = scene.windows[i];
      found.RemoveAll();
      scene.space.SSGet(QyGePoint2d(w.x1, w.y1), QyGePoint2d(w.x2, w.y2), found);
      ours[i].clear();
      for (INT_PTR k = 0; k < found.GetSize(); ++k) ours[i].push_back(found[k]);
    }
    g_space.Add(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kQueries; ++i) {
      const Rect& w = scene.windows[i];
      hits.clear();
      scene.tree.query(bgi::intersects(Box(Point(w.x1, w.y1), Point(w.x2, w.y2))),
                       std::back_inserter(hits));
      theirs[i].clear();
      for (const Value& v : hits) theirs[i].push_back(v.second);
    }
    g_tree.Add(start);
    total = 0;
    for (int i = 0; i < kQueries; ++i) {
      std::sort(ours[i].begin(), ours[i].end());
      std::sort(theirs[i].begin(), theirs[i].end());
      total += theirs[i].size();
      if (ours[i] != theirs[i]) {
        std::printf("window %d: %zu numbers against the R-tree's %zu\n", i, ours[i].size(),
                    theirs[i].size());
        state.SkipWithError("a window's rectangles differ from the R-tree's");
        return;
      }
    }
  }
  kvbench::SetRatioCounters(state, "space_ms", g_space, "rtree_ms", g_tree);
  state.counters["found_per_query"] = static_cast<double>(total) / kQueries;
}
BENCHMARK(BM_QueriesAgainstRTree)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, TheScene, "search space", g_space, "rtree", g_tree);
}
