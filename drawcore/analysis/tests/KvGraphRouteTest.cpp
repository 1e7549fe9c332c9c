// Route lengths on grids of lines drawn by ezdxf equal those of Boost's Dijkstra over the same
// lines, read from the drawing on their own.
#include <gtest/gtest.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/tests/GraphTestSupport.h"

namespace {

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, double>>;

// A point of the grid as a key: its coordinates rounded to 1e-6.
using Key = std::pair<long long, long long>;
Key KeyOf(const QyGePoint3d& p) { return Key(std::llround(p.x * 1e6), std::llround(p.y * 1e6)); }

class GraphRoutes : public GraphDrawingTest {
 protected:
  // The grid's lines as a Boost graph: one vertex per distinct end point.
  BoostGraph FromLines(std::map<Key, int>& vertexOf) {
    BoostGraph graph;
    for (const QyDbObjectId& id : ModelSpaceIds()) {
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      if (line.openStatus() != Qycore::eOk) continue;
      const QyGePoint3d a = line->startPoint(), b = line->endPoint();
      int ends[2];
      const QyGePoint3d points[2] = {a, b};
      for (int k = 0; k < 2; ++k) {
        auto [at, made] = vertexOf.emplace(KeyOf(points[k]), 0);
        if (made) at->second = static_cast<int>(boost::add_vertex(graph));
        ends[k] = at->second;
      }
      boost::add_edge(ends[0], ends[1], a.distanceTo(b), graph);
    }
    return graph;
  }
};

TEST_F(GraphRoutes, RouteLengthsEqualBoostsDijkstraOnGridsOfLines) {
  const std::string why = WhyNoDrawings();
  if (!why.empty()) GTEST_SKIP() << why;
  struct Grid {
    int columns, rows;
    unsigned seed;
  };
  const Grid grids[] = {{6, 6, 1}, {9, 4, 7}, {2, 12, 3}};
  int drawing = 0;
  for (const Grid& g : grids) {
    SCOPED_TRACE(testing::Message() << g.columns << " x " << g.rows);
    // The grid's points are moved by up to 3 units, so routes differ in length; every line
    // joins two neighbours exactly at their points.
    const std::string path =
        MakeDrawing("grid" + std::to_string(drawing++) + ".dxf",
                    "import random\n"
                    "random.seed(" +
                        std::to_string(g.seed) +
                        ")\n"
                        "C, R = " +
                        std::to_string(g.columns) + ", " + std::to_string(g.rows) +
                        "\n"
                        "p = [[(10 * i + random.uniform(-3, 3), 10 * j + random.uniform(-3, 3)) "
                        "for j in range(R)]"
                        " for i in range(C)]\n"
                        "for i in range(C):\n"
                        "    for j in range(R):\n"
                        "        if i + 1 < C: msp.add_line(p[i][j], p[i + 1][j])\n"
                        "        if j + 1 < R: msp.add_line(p[i][j], p[i][j + 1])\n");
    ASSERT_TRUE(ReadDrawing(path));
    std::map<Key, int> vertexOf;
    const BoostGraph reference = FromLines(vertexOf);
    ASSERT_EQ(static_cast<int>(boost::num_vertices(reference)), g.columns * g.rows);

    KvGraph graph;
    ASSERT_EQ(graph.Create(ModelSpaceIds().front(), nullptr, 0.5, nullptr, nullptr, nullptr),
              KvGraph::eGraphOk);
    std::vector<KvGraphVertex*> vertices;
    graph.GetAllVertex(vertices);
    ASSERT_EQ(static_cast<int>(vertices.size()), g.columns * g.rows);
    std::vector<KvGraphEdge*> edges;
    graph.GetAllEdge(edges);
    EXPECT_EQ(edges.size(), boost::num_edges(reference));

    for (const KvGraphVertex* source : {vertices.front(), vertices[vertices.size() / 2]}) {
      std::vector<double> distance(boost::num_vertices(reference));
      boost::dijkstra_shortest_paths(
          reference, vertexOf.at(KeyOf(source->GetPos())),
          boost::distance_map(boost::make_iterator_property_map(
              distance.begin(), boost::get(boost::vertex_index, reference))));
      for (const KvGraphVertex* target : vertices) {
        std::vector<KvGraphVertex*> route;
        std::vector<KvGraphEdge*> along;
        ASSERT_TRUE(graph.GetShortestPath(source->GetNumber(), target->GetNumber(), route, along));
        double length = 0;
        for (const KvGraphEdge* e : along) length += e->GetLong();
        EXPECT_NEAR(length, distance[vertexOf.at(KeyOf(target->GetPos()))], 1e-9)
            << source->GetNumber() << " to " << target->GetNumber();
      }
    }
    // The next grid in a drawing of its own.
    TearDown();
    SetUp();
  }
}

}  // namespace
