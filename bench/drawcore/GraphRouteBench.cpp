// 100 routes on a grid of 100 x 100 points joined by lines: a DXF that ezdxf writes at the start
// of the run is read into a control and the curve graph built from its lines with KvGraph::Create.
// KvGraph::GetShortestPath (a shortest-path tree from the route's start, then the route read off
// it) is timed against Boost's dijkstra_shortest_paths from the same start over an adjacency list
// holding the same vertices and edge lengths, taken in turn in one case, the Boost road reading
// its route off the predecessor map. Every route's length must equal Boost's distance within
// 1e-9, or the case fails. The summary gives both mean times for the 100 routes and their ratio
// (graph / Boost).
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"

namespace {

constexpr int kSide = 100;
constexpr int kRoutes = 100;

// argv: the drawing, the points a side. The points lie 10 units apart, each moved by up to 3
// units, so that routes differ in length; every line joins two neighbours exactly at their points.
constexpr const char* kScript = R"PY(
import sys, random, ezdxf
path, n = sys.argv[1], int(sys.argv[2])
random.seed(5)
d = ezdxf.new('R2010')
m = d.modelspace()
p = [[(10 * i + random.uniform(-3, 3), 10 * j + random.uniform(-3, 3)) for j in range(n)]
     for i in range(n)]
for i in range(n):
    for j in range(n):
        if i + 1 < n: m.add_line(p[i][j], p[i + 1][j])
        if j + 1 < n: m.add_line(p[i][j], p[i][j + 1])
d.saveas(path)
)PY";

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, double>>;

using kvbench::Timer;

Timer g_graph;
Timer g_boost;

struct Scene : kvbench::ControlBenchScene {
  KvGraph graph;
  BoostGraph reference;
  // Boost's vertex of each graph vertex number, and back.
  std::map<int32_t, int> indexOf;
  std::vector<int32_t> numberOf;
  std::vector<std::pair<int32_t, int32_t>> routes;

  Scene() : ControlBenchScene("kvgraphroute", 800, 600) {
    const std::string path = folder + "/grid.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kSide);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) != Kv::kReadDrawOk)
      std::abort();
    // The build searches the curves of the current drawing.
    KvDocBase* active = Kv::ActiveDoc();
    Kv::SetActiveDoc(Document());
    const QyDbObjectId start = FirstLine();
    const auto began = std::chrono::steady_clock::now();
    if (graph.Create(start, nullptr, 0.5, nullptr, nullptr, nullptr) != KvGraph::eGraphOk)
      std::abort();
    std::printf("graph built in %.2f s\n", kvbench::Seconds(began));
    Kv::SetActiveDoc(active);
    MakeReference();
    std::mt19937 random(31);
    std::uniform_int_distribution<size_t> pick(0, numberOf.size() - 1);
    for (int i = 0; i < kRoutes; ++i)
      routes.emplace_back(numberOf[pick(random)], numberOf[pick(random)]);
  }

  QyDbObjectId FirstLine() const {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Document()->DataBase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) std::abort();
    QyDbObjectId id;
    if (walk->done() || walk->getEntityId(id) != Qycore::eOk) std::abort();
    delete walk;
    return id;
  }

  // The graph's own vertices and edge lengths as an adjacency list; the grid's counts checked.
  void MakeReference() {
    std::vector<KvGraphVertex*> vertices;
    graph.GetAllVertex(vertices);
    for (const KvGraphVertex* v : vertices) {
      indexOf[v->GetNumber()] = static_cast<int>(boost::add_vertex(reference));
      numberOf.push_back(v->GetNumber());
    }
    std::vector<KvGraphEdge*> edges;
    graph.GetAllEdge(edges);
    for (const KvGraphEdge* e : edges)
      boost::add_edge(indexOf.at(e->GetNumber1()), indexOf.at(e->GetNumber2()), e->GetLong(),
                      reference);
    if (vertices.size() != size_t{kSide} * kSide || edges.size() != size_t{2} * kSide * (kSide - 1))
      std::abort();
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

// The length of the graph's route, -1 when it finds none.
double GraphRoute(KvGraph& graph, int32_t from, int32_t to) {
  std::vector<KvGraphVertex*> vertices;
  std::vector<KvGraphEdge*> edges;
  if (!graph.GetShortestPath(from, to, vertices, edges)) return -1.0;
  double length = 0.0;
  for (const KvGraphEdge* e : edges) length += e->GetLong();
  return length;
}

// Boost's distance to the target, its route walked back through the predecessors into `route`.
double BoostRoute(const BoostGraph& graph, int from, int to, std::vector<double>& distance,
                  std::vector<BoostGraph::vertex_descriptor>& parent, std::vector<int>& route) {
  boost::dijkstra_shortest_paths(
      graph, from,
      boost::distance_map(boost::make_iterator_property_map(distance.begin(),
                                                            boost::get(boost::vertex_index, graph)))
          .predecessor_map(boost::make_iterator_property_map(
              parent.begin(), boost::get(boost::vertex_index, graph))));
  route.clear();
  for (auto v = static_cast<BoostGraph::vertex_descriptor>(to);; v = parent[v]) {
    route.push_back(static_cast<int>(v));
    if (parent[v] == v) break;
  }
  return route.back() == from ? distance[to] : -1.0;
}

void BM_RoutesAgainstBoostDijkstra(benchmark::State& state) {
  Scene& scene = TheScene();
  const size_t n = boost::num_vertices(scene.reference);
  std::vector<double> distance(n);
  std::vector<BoostGraph::vertex_descriptor> parent(n);
  std::vector<int> route;
  std::vector<double> ours(kRoutes), theirs(kRoutes);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoutes; ++i)
      ours[i] = GraphRoute(scene.graph, scene.routes[i].first, scene.routes[i].second);
    g_graph.Add(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoutes; ++i)
      theirs[i] = BoostRoute(scene.reference, scene.indexOf.at(scene.routes[i].first),
                             scene.indexOf.at(scene.routes[i].second), distance, parent, route);
    g_boost.Add(start);
    for (int i = 0; i < kRoutes; ++i) {
      if (ours[i] < 0 || theirs[i] < 0 || std::fabs(ours[i] - theirs[i]) > 1e-9) {
        state.SkipWithError("a route's length differs from Boost's");
        std::printf("route %d from %d to %d: %.12f against %.12f\n", i, scene.routes[i].first,
                    scene.routes[i].second, ours[i], theirs[i]);
        return;
      }
    }
  }
  kvbench::SetRatioCounters(state, "graph_ms", g_graph, "boost_ms", g_boost);
}
BENCHMARK(BM_RoutesAgainstBoostDijkstra)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, TheScene, "graph", g_graph, "boost", g_boost);
}
