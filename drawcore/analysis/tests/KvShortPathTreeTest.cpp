// The shortest-path tree over hand-made graphs: its nodes and leaves, barred edges, the routes
// read off it, and equal routes chosen by vertex numbers whatever order the edges were made in.
#include "drawcore/analysis/KvShortPathTree.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphImp.h"

namespace {

struct EdgeSpec {
  int32_t a, b;
  double length;
};

// A graph of the edges, made in the order given.
void Make(KvGraph& graph, const std::vector<EdgeSpec>& edges) {
  for (const EdgeSpec& e : edges) {
    int32_t a = e.a, b = e.b;
    graph.Imp()
        ->AddEdge(a, b, graph.GetNullVertexId(), graph.GetNullVertexId(), nullptr, nullptr)
        ->SetLong(e.length);
  }
}

std::vector<int32_t> NumbersOf(const std::vector<KvGraphVertex*>& vertices) {
  std::vector<int32_t> numbers;
  for (const KvGraphVertex* v : vertices) numbers.push_back(v != nullptr ? v->GetNumber() : -99);
  return numbers;
}

std::vector<int32_t> Route(KvGraph& graph, int32_t from, int32_t to) {
  std::vector<KvGraphVertex*> vertices;
  std::vector<KvGraphEdge*> edges;
  if (!graph.GetShortestPath(from, to, vertices, edges)) return {};
  EXPECT_EQ(edges.size() + 1, vertices.size());
  for (size_t i = 0; i < edges.size(); ++i)
    EXPECT_EQ(edges[i], graph(vertices[i]->GetNumber(), vertices[i + 1]->GetNumber()));
  return NumbersOf(vertices);
}

const std::vector<EdgeSpec> kPath = {{0, 1, 1.0}, {1, 2, 1.0}};

TEST(KvShortPathTree, ChildrenAndLeavesOfAPath) {
  KvGraph graph;
  Make(graph, kPath);
  struct Case {
    int32_t start;
    std::vector<int32_t> startChildren;
    std::vector<int32_t> leaves;
  };
  const Case cases[] = {{0, {1}, {2}}, {1, {0, 2}, {2, 0}}, {2, {1}, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    KvShortPathTree tree(graph, c.start, -1, nullptr);
    std::vector<int32_t>* children = nullptr;
    ASSERT_TRUE(tree.GetChilds(c.start, children));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(*children, c.startChildren);
    std::vector<KvGraphVertex*> leaves;
    EXPECT_TRUE(tree.GetAllTreeNode(leaves));
    EXPECT_EQ(NumbersOf(leaves), c.leaves);
  }
}

TEST(KvShortPathTree, AnIsolatedStartIsItsOwnLeaf) {
  KvGraph graph;
  Make(graph, kPath);
  int32_t a = 2, b = -1;
  graph.Imp()->RemoveEdge(graph.Imp()->AddEdge(a, b, graph.GetNullVertexId(),
                                               graph.GetNullVertexId(), nullptr, nullptr));
  KvShortPathTree tree(graph, 3, -1, nullptr);
  std::vector<KvGraphVertex*> leaves{nullptr};
  EXPECT_TRUE(tree.GetAllTreeNode(leaves));
  EXPECT_EQ(NumbersOf(leaves), (std::vector<int32_t>{-99, 3})) << "appended";
  std::vector<int32_t>* children = nullptr;
  EXPECT_TRUE(tree.GetChilds(3, children));
  EXPECT_TRUE(children->empty());
}

TEST(KvShortPathTree, ABarredEdgeKeepsItsVertexOutOfTheTree) {
  KvGraph graph;
  Make(graph, kPath);
  std::vector<KvGraphEdge*> barred{graph(2, 1)};
  KvShortPathTree tree(graph, 0, 2, &barred);
  std::vector<int32_t> before;
  std::vector<int32_t>* children = &before;
  EXPECT_FALSE(tree.GetChilds(2, children));
  EXPECT_EQ(children, nullptr);
  EXPECT_TRUE(tree.GetChilds(1, children));
  EXPECT_TRUE(children->empty());
}

TEST(KvShortPathTree, RoutesAlongTheShortestEdges) {
  KvGraph graph;
  // A detour of two short edges beats one long edge; 5 is apart from the rest.
  Make(graph, {{0, 1, 1.0}, {1, 2, 1.5}, {0, 2, 3.0}, {2, 3, 1.0}, {4, 5, 1.0}});
  EXPECT_EQ(Route(graph, 0, 3), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Route(graph, 3, 0), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(Route(graph, 2, 2), (std::vector<int32_t>{2}));
  std::vector<KvGraphVertex*> vertices;
  std::vector<KvGraphEdge*> edges{graph(0, 1)};
  EXPECT_TRUE(graph.GetShortestPath(1, 1, vertices, edges));
  EXPECT_TRUE(edges.empty()) << "no edges on a route of one vertex";
  // Unreachable, or from a vertex the graph does not hold: false, the edges passed in stay.
  struct Case {
    int32_t from, to;
  };
  for (const Case c : {Case{0, 5}, Case{9, 9}, Case{9, 0}, Case{0, 9}}) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    vertices.assign(2, nullptr);
    edges.assign(1, graph(0, 1));
    EXPECT_FALSE(graph.GetShortestPath(c.from, c.to, vertices, edges));
    EXPECT_TRUE(vertices.empty());
    EXPECT_EQ(edges.size(), 1u);
  }
}

TEST(KvShortPathTree, EqualRoutesGoThroughTheLowerVertexNumber) {
  // Two routes of length 2 from 0 to 2, through 1 or through 3, with the edges made in either
  // order and orientation: the route through 1 is taken every time.
  const std::vector<std::vector<EdgeSpec>> orders = {
      {{0, 1, 1.0}, {1, 2, 1.0}, {0, 3, 1.0}, {3, 2, 1.0}},
      {{0, 3, 1.0}, {3, 2, 1.0}, {0, 1, 1.0}, {1, 2, 1.0}},
      {{3, 0, 1.0}, {2, 3, 1.0}, {2, 1, 1.0}, {1, 0, 1.0}},
  };
  for (size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE(i);
    for (int run = 0; run < 3; ++run) {
      KvGraph graph;
      Make(graph, orders[i]);
      EXPECT_EQ(Route(graph, 0, 2), (std::vector<int32_t>{0, 1, 2}));
      EXPECT_EQ(Route(graph, 2, 0), (std::vector<int32_t>{2, 1, 0}));
    }
  }
}

}  // namespace
