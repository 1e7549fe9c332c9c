// "sampleapp_ShortestPath" between two far lines of a grid of 100 x 100 points joined by lines
// (19,800 lines, ends moved by up to 0.6 so that they join within 2.0), against building the same
// curve graph (KvGraph::Create from the same start line with the same filter and tolerance) and
// one KvGraph::GetShortestPath, taken in turn in one case. The function builds its graph anew
// each call and asks for two routes; the summary gives both mean times and their ratio
// (function / graph and one route).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"

namespace {

constexpr int kSide = 100;

// argv: the drawing, the points a side. Prints the handles of the first line and of the last.
constexpr const char* kScript = R"PY(
import sys, random, ezdxf
path, n = sys.argv[1], int(sys.argv[2])
random.seed(5)
d = ezdxf.new('R2010')
# Above the handles of the reader's default drawing, so that the lines keep theirs.
d.entitydb.handles.reset('20000')
m = d.modelspace()
def end(i, j):
    return (10 * i + random.uniform(-0.6, 0.6), 10 * j + random.uniform(-0.6, 0.6))
handles = []
for i in range(n):
    for j in range(n):
        if i + 1 < n: handles.append(m.add_line(end(i, j), end(i + 1, j)).dxf.handle)
        if j + 1 < n: handles.append(m.add_line(end(i, j), end(i, j + 1)).dxf.handle)
d.saveas(path)
open(path + '.ends', 'w').write(handles[0] + ' ' + handles[-1] + '\n')
)PY";

using kvbench::Timer;

Timer g_function;
Timer g_graph;

struct Scene : kvbench::ControlBenchScene {
  QyDbObjectId first, last;

  Scene() : ControlBenchScene("kvshortestpath", 800, 600) {
    const std::string path = folder + "/grid.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kSide);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) != Kv::kReadDrawOk)
      std::abort();
    if (!Kv::qyrxLoadModule((CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp")).GetString()))
      std::abort();
    char a[32] = {0}, b[32] = {0};
    FILE* ends = std::fopen((path + ".ends").c_str(), "r");
    if (ends == nullptr || std::fscanf(ends, "%31s %31s", a, b) != 2) std::abort();
    std::fclose(ends);
    QyDbDatabase* database = KvDraw::GetDatabase(control);
    if (KplDbgUtils::handleStrToObjId(database, CString(a), first) != Qycore::eOk ||
        KplDbgUtils::handleStrToObjId(database, CString(b), last) != Qycore::eOk)
      std::abort();
    // Both roads search the curves of the current drawing.
    Kv::SetActiveDoc(Document());
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

// The graph the function builds and one route between its start line's first vertex and the
// end line's first vertex; the route's edge count.
size_t GraphAndOneRoute(const Scene& scene) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("LINE,ARC,LWPOLYLINE"), 0);
  KvGraph graph;
  size_t edges = 0;
  if (graph.Create(scene.first, filter, 2.0, nullptr, nullptr, nullptr) == KvGraph::eGraphOk) {
    int32_t s1 = -1, s2 = -1, e1 = -1, e2 = -1;
    graph.GetEdgeNumber(scene.first, s1, s2);
    graph.GetEdgeNumber(scene.last, e1, e2);
    std::vector<KvGraphVertex*> vertices;
    std::vector<KvGraphEdge*> route;
    if (graph.GetShortestPath(s1, e1, vertices, route)) edges = route.size();
  }
  Kv::qyutRelRb(filter);
  return edges;
}

void BM_ShortestPathAgainstGraphAndOneRoute(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    KvResbuf in, out;
    in.AddObjectId(scene.first.asOldId());
    in.AddObjectId(scene.last.asOldId());
    auto start = std::chrono::steady_clock::now();
    const bool found = Kv::CallCustomFunction(_T("sampleapp_ShortestPath"), &in, &out);
    g_function.Add(start);
    // Corner to corner the way has at least 2 x 98 lines besides the two given.
    if (!found || out.GetCount() < 2 * (kSide - 2)) state.SkipWithError("no way was found");
    start = std::chrono::steady_clock::now();
    const size_t edges = GraphAndOneRoute(scene);
    g_graph.Add(start);
    if (edges == 0) state.SkipWithError("the graph found no route");
  }
  kvbench::SetRatioCounters(state, "function_ms", g_function, "graph_and_route_ms", g_graph);
}
BENCHMARK(BM_ShortestPathAgainstGraphAndOneRoute)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, TheScene, "function", g_function, "graph and one route",
                            g_graph);
}
