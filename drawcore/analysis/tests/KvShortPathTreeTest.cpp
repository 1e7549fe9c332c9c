// The shortest-path tree over hand-made graphs: its nodes and leaves, barred edges, the routes
// read off it, equal routes chosen by vertex numbers whatever order the edges were made in, and
// on random graphs full of equal routes the same parents as the plain choice from the whole
// frontier at every step.
#include "drawcore/analysis/KvShortPathTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphImp.h"
#include "drawcore/analysis/KvShortPathTreeImp.h"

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

// Every vertex's parent by the plain rule: at every step the whole frontier is scanned for the
// smallest distance, equal distances going to the edge of the lower vertex numbers; the edges of
// a vertex as the graph lists them.
std::map<int32_t, int32_t> PlainParents(KvGraph& graph, int32_t start,
                                        const std::set<const KvGraphEdge*>& barred) {
  using Name = std::pair<int32_t, int32_t>;
  struct Candidate {
    double distance;
    int32_t from, to;
    const KvGraphEdge* edge;
  };
  std::map<int32_t, int32_t> settled{{start, -1}};
  std::set<const KvGraphEdge*> used;
  std::map<Name, Candidate> frontier;
  auto expand = [&](int32_t v, double x, bool dropSettled) {
    std::vector<KvGraphEdge*> edges;
    graph.GetEdge(v, edges);
    for (const KvGraphEdge* e : edges) {
      if (barred.count(e) != 0 || used.count(e) != 0) continue;
      const int32_t far = e->GetNumber1() != v ? e->GetNumber1() : e->GetNumber2();
      const Name name = std::minmax(e->GetNumber1(), e->GetNumber2());
      if (dropSettled && settled.count(far) != 0)
        frontier.erase(name);
      else
        frontier.emplace(name, Candidate{x + e->GetLong(), v, far, e});
    }
  };
  expand(start, 0.0, false);
  while (!frontier.empty()) {
    auto best = frontier.begin();
    for (auto it = frontier.begin(); it != frontier.end(); ++it)
      if (it->second.distance < best->second.distance) best = it;
    const Candidate chosen = best->second;
    frontier.erase(best);
    settled.emplace(chosen.to, chosen.from);
    used.insert(chosen.edge);
    expand(chosen.to, chosen.distance, true);
  }
  return settled;
}

TEST(KvShortPathTree, RandomGraphsFullOfEqualRoutesGetThePlainRulesParents) {
  struct Case {
    const char* name;
    int32_t spacing;  // vertex numbers are multiples of it: 1 as the graph hands them out
    bool loops;       // edges from a vertex to itself
    bool looseLinks;  // links dropped on one side, so that an edge and a link miss each other
  };
  const Case cases[] = {{"dense numbers", 1, false, false},
                        {"sparse numbers", 100000, false, false},
                        {"loops and loose links", 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
      KvGraph graph;
      std::uniform_int_distribution<int32_t> vertex(0, 29), length(1, 3);
      std::vector<KvGraphEdge*> made;
      for (int i = 0; i < 70; ++i) {
        int32_t a = vertex(random) * c.spacing, b = vertex(random) * c.spacing;
        if (a == b && !c.loops) continue;
        KvGraphEdge* edge = graph.Imp()->AddEdge(a, b, graph.GetNullVertexId(),
                                                 graph.GetNullVertexId(), nullptr, nullptr);
        edge->SetLong(length(random));
        made.push_back(edge);
      }
      if (c.looseLinks)
        for (int i = 0; i < 5; ++i) {
          const KvGraphEdge* e = made[random() % made.size()];
          graph[e->GetNumber1()]->RemoveLink(e->GetNumber2());
        }
      std::vector<KvGraphEdge*> barred{made[random() % made.size()], made[random() % made.size()]};
      const std::set<const KvGraphEdge*> barredSet(barred.begin(), barred.end());
      auto compare = [&](const char* when) {
        for (int32_t start :
             {vertex(random) * c.spacing, vertex(random) * c.spacing, int32_t{-7}}) {
          SCOPED_TRACE(testing::Message() << when << ", round " << round << ", start " << start);
          KvShortPathTree tree(graph, start, -1, &barred);
          std::map<int32_t, int32_t> parents;
          for (const KvShortPathTreeImp::Node& node : tree.Imp()->Nodes())
            parents.emplace(node.number, node.parent);
          EXPECT_EQ(parents, PlainParents(graph, start, barredSet));
        }
      };
      compare("as made");
      // Trees built after the graph changed follow the change.
      KvGraphEdge* dropped = made[random() % made.size()];
      if (barredSet.count(dropped) == 0) graph.Imp()->RemoveEdge(dropped);
      int32_t a = vertex(random) * c.spacing, b = -1;
      graph.Imp()
          ->AddEdge(a, b, graph.GetNullVertexId(), graph.GetNullVertexId(), nullptr, nullptr)
          ->SetLong(0.5);
      compare("changed");
    }
  }
}

}  // namespace
