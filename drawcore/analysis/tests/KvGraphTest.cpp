// The curve graph's model: numbering of new vertices, one edge per pair of vertices in either
// orientation, the look-ups by number and by id, and clones that own their copies.
#include "drawcore/analysis/KvGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "drawcore/analysis/KvGraphImp.h"

namespace {

// Ids that stand for curves in these tests: any distinct non-null record addresses.
QyDbObjectId FakeId(int64_t n) {
  QyDbObjectId id;
  // The step of 16 keeps ids of different n apart: FakeId(1) is made from 0x1010 and FakeId(9)
  // from 0x1090. Any n from 0 up gives a value that is not zero, so none of them equals the null
  // vertex id.
  id.setFromOldId(0x1000 + 16 * n);
  return id;
}

// The end numbers are taken by value, so a number that AddEdge picks for a -1 does not reach the
// caller. Tests that need it read it from the returned edge or call AddEdge themselves.
KvGraphEdge* Add(KvGraph& graph, int32_t a, int32_t b) {
  return graph.Imp()->AddEdge(a, b, graph.GetNullVertexId(), graph.GetNullVertexId(), nullptr,
                              nullptr);
}

// Keeps the order in which GetAllVertex lists the vertices and does not sort, so a comparison with
// an ascending list checks that order too.
std::vector<int32_t> Numbers(const KvGraph& graph) {
  std::vector<KvGraphVertex*> vertices;
  graph.GetAllVertex(vertices);
  std::vector<int32_t> numbers;
  for (KvGraphVertex* v : vertices) numbers.push_back(v->GetNumber());
  return numbers;
}

TEST(KvGraph, ANewGraphHoldsNothing) {
  KvGraph graph;
  std::vector<KvGraphVertex*> vertices;
  std::vector<KvGraphEdge*> edges;
  graph.GetAllVertex(vertices);
  graph.GetAllEdge(edges);
  EXPECT_TRUE(vertices.empty());
  EXPECT_TRUE(edges.empty());
  EXPECT_EQ(graph[0], nullptr);
  EXPECT_EQ(graph(0, 1), nullptr);
  EXPECT_FALSE(graph.GetEdge(0, edges));
  EXPECT_EQ(graph.GetVertexNumber(graph.GetNullVertexId()), -1);
  // Default-made vertices and edges carry -1 as their number, the same value a failed look-up by
  // id returns.
  const KvGraphVertex plain;
  EXPECT_EQ(plain.GetNumber(), -1);
  const KvGraphEdge none;
  EXPECT_EQ(none.GetNumber1(), -1);
  EXPECT_EQ(none.GetNumber2(), -1);
  EXPECT_EQ(none.GetLong(), 0.0);
}

// One AddEdge call on an empty graph. An end of -1 asks for a new vertex; expectA and expectB are
// the numbers the call must write back, and vertices is the whole graph afterwards, in listing
// order.
struct AddCase {
  int32_t a, b;
  int32_t expectA, expectB;
  std::vector<int32_t> vertices;
};

// The first end is settled before the second: {-1, 3} gives 0 and 3, not 4 and 3, because 3 is not
// yet in the graph when the first end gets its number. With {7, -1} the 7 already counts, so the
// second end becomes 8.
TEST(KvGraph, NewVerticesAreNumberedAboveTheHighest) {
  const AddCase cases[] = {
      {-1, -1, 0, 1, {0, 1}},
      {7, -1, 7, 8, {7, 8}},
      {-1, 3, 0, 3, {0, 3}},
      {2, 5, 2, 5, {2, 5}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    KvGraph graph;
    // AddEdge overwrites its number arguments, so it needs variables of its own rather than the
    // const case.
    int32_t a = c.a, b = c.b;
    KvGraphEdge* edge = graph.Imp()->AddEdge(a, b, graph.GetNullVertexId(), graph.GetNullVertexId(),
                                             nullptr, nullptr);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(a, c.expectA);
    EXPECT_EQ(b, c.expectB);
    EXPECT_EQ(edge->GetNumber1(), c.expectA);
    EXPECT_EQ(edge->GetNumber2(), c.expectB);
    EXPECT_EQ(Numbers(graph), c.vertices);
    EXPECT_EQ(graph.Imp()->Edges().count({c.expectA, c.expectB}), 1u);
    // The next new vertex goes above the highest number.
    int32_t fresh = -1, old = c.expectA;
    // For the case {7, -1} the highest number is 8, so fresh becomes 9; the gap below 7 is not
    // filled.
    graph.Imp()->AddEdge(old, fresh, graph.GetNullVertexId(), graph.GetNullVertexId(), nullptr,
                         nullptr);
    EXPECT_EQ(fresh, std::max(c.expectA, c.expectB) + 1);
  }
}

TEST(KvGraph, OneEdgeJoinsTwoVerticesInEitherOrientation) {
  KvGraph graph;
  KvGraphEdge* first = Add(graph, -1, -1);
  first->SetId(FakeId(1));
  first->SetLong(4.0);
  // The same two vertices with the ends swapped. The id and length set on the first edge must
  // survive the call, since a found edge is handed back as it is.
  KvGraphEdge* again = Add(graph, 1, 0);
  EXPECT_EQ(again, first) << "the edge is found, not made";
  EXPECT_EQ(again->GetId(), FakeId(1));
  EXPECT_EQ(again->GetLong(), 4.0);
  std::vector<KvGraphEdge*> edges;
  graph.GetAllEdge(edges);
  EXPECT_EQ(edges.size(), 1u);
  EXPECT_EQ(Numbers(graph), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(graph(1, 0), first);
  EXPECT_EQ(graph(0, 1), first);
  EXPECT_EQ(std::as_const(graph)(1, 0), first);
}

TEST(KvGraph, VerticesKeepTheirPositionIdAndLinks) {
  KvGraph graph;
  const QyGePoint3d p(1, 2, 0), q(5, 2, 0);
  int32_t a = -1, b = -1;
  // Only the first end gets an id, which leaves vertex 1 to be found by the null id further down.
  graph.Imp()->AddEdge(a, b, FakeId(9), graph.GetNullVertexId(), &p, &q);
  Add(graph, 0, -1);  // vertex 2, at the origin
  Add(graph, 1, 2);
  const KvGraphVertex* v0 = graph[0];
  ASSERT_NE(v0, nullptr);
  EXPECT_EQ(v0->GetId(), FakeId(9));
  EXPECT_TRUE(v0->GetPos().isEqualTo(p));
  EXPECT_TRUE(graph[2]->GetPos().isEqualTo(QyGePoint3d::kOrigin));
  EXPECT_EQ(std::vector<int32_t>(v0->LinkNumberBegin(), v0->LinkNumberEnd()),
            (std::vector<int32_t>{1, 2}));
  // The edges of a vertex by ascending neighbour, appended.
  std::vector<KvGraphEdge*> edges{nullptr};
  // The vector starts with one null entry, so a size of 3 means that entry was kept and the two
  // edges of vertex 2 were put after it.
  ASSERT_TRUE(graph.GetEdge(2, edges));
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges[1], graph(0, 2));
  EXPECT_EQ(edges[2], graph(1, 2));
  // The null vertex id finds the lowest vertex that stands for no block.
  EXPECT_EQ(graph.GetVertexNumber(graph.GetNullVertexId()), 1);
  EXPECT_EQ(graph.GetVertexNumber(FakeId(9)), 0);
  EXPECT_EQ(graph.GetVertexNumber(FakeId(8)), -1);
}

TEST(KvGraph, EdgesAreFoundByTheirCurve) {
  KvGraph graph;
  Add(graph, -1, -1)->SetId(FakeId(1));
  Add(graph, 1, -1)->SetId(FakeId(2));
  // Starting from 7 shows that a hit sets both numbers; the miss below must then replace 1 and 2
  // with -1 instead of leaving the last result in place.
  int32_t n1 = 7, n2 = 7;
  EXPECT_TRUE(graph.GetEdgeNumber(FakeId(2), n1, n2));
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 2);
  EXPECT_FALSE(graph.GetEdgeNumber(FakeId(3), n1, n2));
  EXPECT_EQ(n1, -1);
  EXPECT_EQ(n2, -1);
}

TEST(KvGraph, AClonesChangesLeaveItsOriginal) {
  KvGraph graph;
  Add(graph, -1, -1)->SetLong(3.0);
  Add(graph, 1, -1)->SetLong(4.0);
  // The caller owns what Clone returns, hence the unique_ptr.
  std::unique_ptr<KvGraph> clone(graph.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(Numbers(*clone), Numbers(graph));
  ASSERT_NE((*clone)(0, 1), nullptr);
  EXPECT_NE((*clone)(0, 1), graph(0, 1)) << "a copy of its own";
  EXPECT_EQ((*clone)(1, 2)->GetLong(), 4.0);
  (*clone)(0, 1)->SetLong(10.0);
  // The edge is looked up in the clone, because the clone's edges are objects of its own. Vertex 2
  // loses its only edge here, yet the next new vertex is still 3.
  clone->Imp()->RemoveEdge((*clone)(1, 2));
  int32_t a = -1, b = -1;
  clone->Imp()->AddEdge(a, b, clone->GetNullVertexId(), clone->GetNullVertexId(), nullptr, nullptr);
  EXPECT_EQ(a, 3) << "the clone keeps the highest number";
  EXPECT_EQ(graph(0, 1)->GetLong(), 3.0);
  EXPECT_NE(graph(1, 2), nullptr);
  EXPECT_EQ(Numbers(graph), (std::vector<int32_t>{0, 1, 2}));
  // Vertex 1 of the original must still link to 2, which would fail if the clone shared its link
  // lists.
  EXPECT_EQ(std::vector<int32_t>(graph[1]->LinkNumberBegin(), graph[1]->LinkNumberEnd()),
            (std::vector<int32_t>{0, 2}));
}

}  // namespace
