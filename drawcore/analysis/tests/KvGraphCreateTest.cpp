// The curve graph built from the curves of a drawing joined end to end: which curves become
// edges, which ends share a vertex, block references as nodes, and the split of an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphImp.h"
#include "drawcore/analysis/tests/GraphTestSupport.h"

namespace {

using Pair = std::pair<int32_t, int32_t>;

// Turns a graph into plain values that the tests can compare: edges as pairs of vertex numbers in
// the order the graph lists them, and vertices as a count. The tests draw curves, build the graph
// from a start curve and check the numbering, which begins with 0 and 1 at the start curve's ends.
class GraphBuild : public GraphDrawingTest {
 protected:
  std::vector<Pair> Edges(const KvGraph& graph) const {
    std::vector<KvGraphEdge*> edges;
    graph.GetAllEdge(edges);
    std::vector<Pair> pairs;
    for (const KvGraphEdge* e : edges) pairs.emplace_back(e->GetNumber1(), e->GetNumber2());
    return pairs;
  }
  size_t VertexCount(const KvGraph& graph) const {
    std::vector<KvGraphVertex*> vertices;
    graph.GetAllVertex(vertices);
    return vertices.size();
  }
  Pair EdgeOf(const KvGraph& graph, const QyDbObjectId& curve) const {
    // The pair (-1, -1) stands for a curve that is no edge of the graph.
    Pair numbers{-1, -1};
    graph.GetEdgeNumber(curve, numbers.first, numbers.second);
    return numbers;
  }
  // The polyline starts and ends at (x, y), and its length is four times the side.
  QyDbObjectId AddClosedSquare(double x, double y, double side) {
    auto* square = new QyDbPolyline();
    square->addVertexAt(0, QyGePoint2d(x, y));
    square->addVertexAt(1, QyGePoint2d(x + side, y));
    square->addVertexAt(2, QyGePoint2d(x + side, y + side));
    square->addVertexAt(3, QyGePoint2d(x, y + side));
    square->setClosed(true);
    return Add(square);
  }
};

TEST_F(GraphBuild, LinesEndToEndShareTheirVertex) {
  const QyDbObjectId first = AddLine(0, 0, 10, 0);
  // The gap of 0.2 is below the tolerance of 0.5, so this line's start falls on vertex 1 instead
  // of getting a vertex of its own.
  const QyDbObjectId second = AddLine(10.2, 0, 20, 0);
  AddLine(50, 50, 60, 50);  // joined to nothing
  KvGraph graph;
  ASSERT_EQ(graph.Create(first, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}, {1, 2}}));
  EXPECT_EQ(VertexCount(graph), 3u);
  EXPECT_EQ(EdgeOf(graph, second), Pair(1, 2));
  EXPECT_TRUE(graph[0]->GetPos().isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(graph[2]->GetPos().isEqualTo(QyGePoint3d(20, 0, 0)));
  // The length is the line's own, 20 - 10.2; the gap bridged at the shared vertex is not added.
  EXPECT_NEAR(graph(1, 2)->GetLong(), 9.8, 1e-12);
  EXPECT_EQ(graph(0, 1)->GetId(), first);
  // No block filter was given, so no vertex stands for a block and each carries the null id.
  for (int32_t v = 0; v < 3; ++v) EXPECT_EQ(graph[v]->GetId(), graph.GetNullVertexId());
}

TEST_F(GraphBuild, TheLastSideOfAClosedSquareJoinsTheFirstSidesVertex) {
  const QyDbObjectId a = AddLine(0, 0, 10, 0);
  AddLine(10, 0, 10, 10);
  AddLine(10, 10, 0, 10);
  // This side ends at (0, 0), where vertex 0 already stands, so its edge must be (3, 0) and not
  // lead to a fifth vertex.
  const QyDbObjectId d = AddLine(0, 10, 0, 0);
  KvGraph graph;
  ASSERT_EQ(graph.Create(a, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  EXPECT_EQ(VertexCount(graph), 4u);
  EXPECT_EQ(EdgeOf(graph, d), Pair(3, 0));
}

TEST_F(GraphBuild, OfTwoArcsBetweenTheSameVerticesTheFirstIsTheEdge) {
  const double pi = std::numbers::pi;
  // The upper arc runs from (10, 0) to (0, 0) and the lower one back, so both would join vertices
  // 0 and 1. A pair of vertices holds one edge, and the start curve takes it.
  const QyDbObjectId upper = Add(new QyDbArc(QyGePoint3d(5, 0, 0), 5, 0, pi));
  const QyDbObjectId lower = Add(new QyDbArc(QyGePoint3d(5, 0, 0), 5, pi, 2 * pi));
  KvGraph graph;
  ASSERT_EQ(graph.Create(upper, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}}));
  EXPECT_EQ(VertexCount(graph), 2u);
  EXPECT_NEAR(graph(0, 1)->GetLong(), 5 * pi, 1e-9);
  // The numbers start at 0 so that the -1 expected below can only come from the failed call.
  int32_t n1 = 0, n2 = 0;
  EXPECT_FALSE(graph.GetEdgeNumber(lower, n1, n2));
  EXPECT_EQ(n1, -1);
  EXPECT_EQ(n2, -1);
}

TEST_F(GraphBuild, ACurveClosedOnItselfGetsAVertexAtItsEnd) {
  struct Case {
    const char* name;
    bool lineFirst;
    std::vector<Pair> edges;
  };
  const Case cases[] = {
      // A closed polyline met at a line's end: both its ends join the line's vertex, so its
      // end gets one of its own.
      {"met at a line", true, {{0, 1}, {1, 2}}},
      // Taken as the start curve: vertices 0 and 1 at the same point, and the line joins the one
      // at the start's end, which is processed first.
      {"as the start curve", false, {{0, 1}, {1, 2}}},
  };
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 1000;  // each case a drawing of its own
    const QyDbObjectId line = AddLine(-10, y, 0, y);
    const QyDbObjectId square = AddClosedSquare(0, y, 5);
    KvGraph graph;
    ASSERT_EQ(graph.Create(c.lineFirst ? line : square, nullptr, 0.5, nullptr, nullptr, nullptr),
              KvGraph::eGraphOk);
    EXPECT_EQ(Edges(graph), c.edges);
    EXPECT_EQ(VertexCount(graph), 3u);
    const Pair closed = EdgeOf(graph, square);
    // A number of -1 must stop the test here, since it is used as an index below.
    ASSERT_NE(closed.first, -1);
    // The two ends have different vertex numbers but one position, so the closed curve is still an
    // edge between two vertices.
    EXPECT_TRUE(graph[closed.first]->GetPos().isEqualTo(graph[closed.second]->GetPos()));
    EXPECT_NEAR(graph(closed.first, closed.second)->GetLong(), 20.0, 1e-9);
  }
}

TEST_F(GraphBuild, EndsJoinOnlyCloserThanTheTolerance) {
  struct Case {
    double gap;
    size_t edges;
  };
  // The comparison is strict: a gap of exactly 0.5 leaves the second line out (1 edge), while 0.49
  // takes it in (2 edges).
  const Case cases[] = {{0.5, 1}, {0.49, 2}, {0.0, 2}, {0.75, 1}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // Lines of earlier cases stay in model space, so each case moves 1000 up, far beyond the
    // tolerance.
    y += 1000;
    const QyDbObjectId first = AddLine(0, y, 10, y);
    AddLine(10 + c.gap, y, 20, y);
    KvGraph graph;
    ASSERT_EQ(graph.Create(first, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
    EXPECT_EQ(Edges(graph).size(), c.edges);
  }
}

TEST_F(GraphBuild, TheFilterChoosesTheCurvesFollowed) {
  const double pi = std::numbers::pi;
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  Add(new QyDbArc(QyGePoint3d(15, 0, 0), 5, 0, pi));  // from (20, 0) to (10, 0)
  AddLine(20, 0, 30, 0);
  resbuf* lines = TypeFilter(_T("LINE"));
  KvGraph graph;
  // EXPECT instead of ASSERT lets the test run on to the release of the filter at its end.
  EXPECT_EQ(graph.Create(line, lines, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph).size(), 1u) << "the arc between the lines is not followed";
  // Building again replaces the earlier content: the result is the two lines and the arc, 3 edges,
  // with nothing left over from the first build.
  EXPECT_EQ(graph.Create(line, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph).size(), 3u);
  Kv::qyutRelRb(lines);
}

TEST_F(GraphBuild, AStartThatIsNoCurveLeavesTheGraphEmpty) {
  KvGraph graph;
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  // The graph is filled first, so that finding it empty below shows that the failed build cleared
  // it.
  ASSERT_EQ(graph.Create(line, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  EXPECT_EQ(graph.Create(QyDbObjectId(), nullptr, 0.5, nullptr, nullptr, nullptr),
            KvGraph::eGraphStartInvalid);
  EXPECT_TRUE(Edges(graph).empty());
  EXPECT_EQ(VertexCount(graph), 0u);
  // An entity-ends callback that refuses the start.
  const KvGraph::EntityEndsFun refuse = [](QyDbEntity*, QyGePoint3d&, QyGePoint3d&, double&) {
    return false;
  };
  EXPECT_EQ(graph.Create(line, nullptr, 0.5, nullptr, nullptr, refuse),
            KvGraph::eGraphStartInvalid);
}

// A chain of short segments, each joined to the next, found through the caller's search: the
// walk keeps its own stack, so the chain's length does not reach the call stack.
struct Chain {
  // Segment i runs from x = i to x = i + 1 at the step of 1, which is what lets ChainNeighbours
  // work out indices from a point.
  std::vector<QyDbObjectId> ids;
  double step = 1.0;
};

// Finds the segments at a point by arithmetic instead of a search of the drawing. The joint at x =
// 3 gives segments 2 and 3; x = 0 gives only segment 0, and the far end only the last one.
int ChainNeighbours(QyGePoint3d point, QyDbObjectId, QyArray<QyDbObjectId>& found, double,
                    void* userData, QyDbObjectId&) {
  const Chain& chain = *static_cast<const Chain*>(userData);
  // The array is emptied first, so that results of an earlier search cannot remain in it.
  found.setLogicalLength(0);
  // Rounding to the nearest joint keeps a coordinate slightly below a whole number from giving the
  // wrong pair of segments.
  const long at = std::lround(point.x / chain.step);
  if (at - 1 >= 0 && at - 1 < static_cast<long>(chain.ids.size())) found.append(chain.ids[at - 1]);
  if (at >= 0 && at < static_cast<long>(chain.ids.size())) found.append(chain.ids[at]);
  return 0;
}

TEST_F(GraphBuild, AChainOfAHundredThousandSegmentsIsWalkedWithoutRecursion) {
  Chain chain;
  const int count = 100000;
  for (int i = 0; i < count; ++i) chain.ids.push_back(AddLine(i, 0, i + 1, 0));
  KvGraph graph;
  // The start lies in the middle of the chain, so the walk has to go both ways to reach every
  // segment.
  ASSERT_EQ(
      graph.Create2(chain.ids[count / 2], ChainNeighbours, nullptr, nullptr, 0.25, nullptr, &chain),
      KvGraph::eGraphOk);
  // An open chain of n segments has n + 1 vertices; one more or fewer would mean a joint split in
  // two or a segment missed.
  EXPECT_EQ(Edges(graph).size(), static_cast<size_t>(count));
  EXPECT_EQ(VertexCount(graph), static_cast<size_t>(count + 1));
  // Numbering follows the walk and not the place in the chain, so the middle segment has vertices
  // 0 and 1.
  EXPECT_EQ(EdgeOf(graph, chain.ids[count / 2]), Pair(0, 1));
  // Every vertex but the two chain ends joins two segments.
  std::vector<KvGraphVertex*> vertices;
  graph.GetAllVertex(vertices);
  int ends = 0;
  for (const KvGraphVertex* v : vertices)
    if (std::distance(v->LinkNumberBegin(), v->LinkNumberEnd()) == 1) ++ends;
  EXPECT_EQ(ends, 2);
}

// The caller's searches: the block search names the entity that forms the node at the point
// between the two lines, and the entity-ends callback gives each curve's ends and length.
struct Caller {
  QyDbObjectId first, second, node;
  int blockAsks = 0;
};

// Around x = 10 both lines are returned, near x = 0 only the first, and elsewhere only the second.
// The same Caller reaches this search and NodeBetween through the user data pointer.
int TwoLines(QyGePoint3d point, QyDbObjectId, QyArray<QyDbObjectId>& found, double, void* data,
             QyDbObjectId&) {
  const Caller& caller = *static_cast<const Caller*>(data);
  found.setLogicalLength(0);
  if (point.x > 9 && point.x < 11) {
    found.append(caller.first);
    found.append(caller.second);
  } else if (point.x < 1) {
    found.append(caller.first);
  } else {
    found.append(caller.second);
  }
  return 0;
}

int NodeBetween(QyGePoint3d point, QyDbObjectId& blockId, double, void* data) {
  // Unlike TwoLines, this search changes the caller's data, because it counts how often it is
  // asked.
  auto& caller = *static_cast<Caller*>(data);
  ++caller.blockAsks;
  // Away from the middle the id is left as it came, and the vertices at the outer ends are
  // expected to keep the null id.
  if (point.x > 9 && point.x < 11) blockId = caller.node;
  return 1;
}

// The length is deliberately not the geometric one: a line of 10 units reports 100, so an edge of
// length 10 would show that the callback's value was ignored.
bool TenTimesLonger(QyDbEntity* entity, QyGePoint3d& start, QyGePoint3d& end, double& length) {
  const auto* line = QyDbLine::cast(entity);
  if (line == nullptr) return false;
  start = line->startPoint();
  end = line->endPoint();
  length = 10 * start.distanceTo(end);
  return true;
}

TEST_F(GraphBuild, TheCallersSearchesAndEndsAreUsed) {
  Caller caller;
  caller.first = AddLine(0, 0, 10, 0);
  caller.second = AddLine(10, 0, 20, 0);
  caller.node = AddLine(100, 100, 101, 101);  // any entity can stand for the node
  KvGraph graph;
  ASSERT_EQ(
      graph.Create2(caller.first, TwoLines, NodeBetween, TenTimesLonger, 0.5, nullptr, &caller),
      KvGraph::eGraphOk);
  EXPECT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}, {1, 2}}));
  EXPECT_EQ(graph[1]->GetId(), caller.node);
  EXPECT_EQ(graph[0]->GetId(), graph.GetNullVertexId());
  EXPECT_EQ(graph[2]->GetId(), graph.GetNullVertexId());
  EXPECT_DOUBLE_EQ(graph(0, 1)->GetLong(), 100.0);
  EXPECT_DOUBLE_EQ(graph(1, 2)->GetLong(), 100.0);
  // The block search runs for each end of each curve, 2 x 2 = 4 times, and not once for each of
  // the 3 vertices.
  EXPECT_EQ(caller.blockAsks, 4) << "both ends of both lines";
}

TEST_F(GraphBuild, BlockReferencesFormTheNodesTheirCurvesEndIn) {
  const std::string why = WhyNoDrawings();
  if (!why.empty()) GTEST_SKIP() << why;
  // Two lines ending inside the block's extents, 1 unit apart: joined only through the block.
  const std::string path = MakeDrawing("node.dxf",
                                       "node = doc.blocks.new('NODE')\n"
                                       "node.add_circle((0, 0), 1)\n"
                                       "msp.add_line((0, 0), (9.5, 0))\n"
                                       "msp.add_line((10.5, 0), (20, 0))\n"
                                       "msp.add_blockref('NODE', (10, 0))\n");
  ASSERT_TRUE(ReadDrawing(path));
  const std::vector<QyDbObjectId> ids = ModelSpaceIds();
  // The indices below rely on the order of the script: 0 and 1 are the lines and 2 is the block
  // reference.
  ASSERT_EQ(ids.size(), 3u);
  resbuf* blocks = TypeFilter(_T("INSERT"));
  KvGraph graph;
  // The circle of radius 1 around (10, 0) covers x from 9 to 11, so the ends at 9.5 and 10.5 both
  // lie in the block. Their distance of 1 is above the tolerance of 0.5 and would not join them.
  ASSERT_EQ(graph.Create(ids[0], nullptr, 0.5, nullptr, blocks, nullptr), KvGraph::eGraphOk);
  ASSERT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}, {1, 2}}));
  EXPECT_EQ(graph[1]->GetId(), ids[2]) << "the block's vertex carries the block";
  EXPECT_EQ(graph.GetVertexNumber(ids[2]), 1);
  EXPECT_EQ(graph[0]->GetId(), graph.GetNullVertexId());
  EXPECT_EQ(graph[2]->GetId(), graph.GetNullVertexId());
  EXPECT_EQ(EdgeOf(graph, ids[1]), Pair(1, 2));
  Kv::qyutRelRb(blocks);
  // Without blocks the gap is too wide and no vertex stands for a block.
  ASSERT_EQ(graph.Create(ids[0], nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  // The second line starts 1 unit past the first one's end and is not reached, which leaves only
  // the start line's edge.
  EXPECT_EQ(Edges(graph), (std::vector<Pair>{{0, 1}}));
  EXPECT_EQ(graph.GetVertexNumber(ids[2]), -1);
}

TEST_F(GraphBuild, BreakingAnEdgeSplitsItAtThePoint) {
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  const QyDbObjectId next = AddLine(10, 0, 10, 4);
  KvGraph graph;
  ASSERT_EQ(graph.Create(line, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::eGraphOk);
  // Within 0.99 x tol of an end: nothing changes.
  struct Refused {
    QyGePoint3d point;
  };
  // With a tolerance of 0.5 the limit is 0.495; the first two points are 0.25 from an end, and the
  // third is the end itself.
  const Refused refused[] = {
      {QyGePoint3d(0.25, 0, 0)}, {QyGePoint3d(9.75, 0, 0)}, {QyGePoint3d(0, 0, 0)}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(testing::Message() << r.point.x << ", " << r.point.y);
    KvGraphEdge* edge = graph(0, 1);
    // The 7 shows that a refused split still writes the number, setting it to -1.
    int32_t fresh = 7;
    EXPECT_FALSE(graph.BreakEdge(r.point, edge, fresh, line, line, 0.5));
    // The edge pointer is passed by reference, and a refusal must leave it pointing at the
    // unchanged edge.
    EXPECT_EQ(edge, graph(0, 1));
    EXPECT_EQ(fresh, -1);
  }
  EXPECT_EQ(Edges(graph).size(), 2u);
  // An edge of another graph, or none, is not split.
  std::unique_ptr<KvGraph> other(graph.Clone());
  // This edge also joins vertices 0 and 1 but is an object of the clone, so matching numbers alone
  // are not enough to split it.
  KvGraphEdge* foreign = (*other)(0, 1);
  int32_t none = 7;
  EXPECT_FALSE(graph.BreakEdge(QyGePoint3d(5, 0, 0), foreign, none, line, line, 0.5));
  EXPECT_EQ(foreign, (*other)(0, 1));
  KvGraphEdge* null = nullptr;
  EXPECT_FALSE(graph.BreakEdge(QyGePoint3d(5, 0, 0), null, none, line, line, 0.5));
  EXPECT_EQ(none, -1);

  KvGraphEdge* edge = graph(0, 1);
  int32_t middle = -1;
  // The split only records the ids it is given for the pieces. Two different existing ones are
  // used here, so the checks below can tell which piece got which.
  const QyDbObjectId firstPiece = next, secondPiece = line;
  ASSERT_TRUE(graph.BreakEdge(QyGePoint3d(5, 0, 0), edge, middle, firstPiece, secondPiece, 0.5));
  // A successful split removes the old edge and sets the caller's pointer to null, so the pieces
  // have to be looked up by their vertex numbers.
  EXPECT_EQ(edge, nullptr);
  // The vertices 0 to 2 existed before, so the new one gets the next number, 3.
  EXPECT_EQ(middle, 3);
  EXPECT_EQ(graph(0, 1), nullptr);
  ASSERT_NE(graph(0, 3), nullptr);
  ASSERT_NE(graph(1, 3), nullptr);
  EXPECT_DOUBLE_EQ(graph(0, 3)->GetLong(), 5.0);
  EXPECT_DOUBLE_EQ(graph(1, 3)->GetLong(), 5.0);
  EXPECT_EQ(graph(0, 3)->GetId(), firstPiece);
  EXPECT_EQ(graph(1, 3)->GetId(), secondPiece);
  EXPECT_TRUE(graph[3]->GetPos().isEqualTo(QyGePoint3d(5, 0, 0)));
  // Vertex 0 was linked to 1 before; the split must replace that link and not add a second one.
  EXPECT_EQ(std::vector<int32_t>(graph[0]->LinkNumberBegin(), graph[0]->LinkNumberEnd()),
            (std::vector<int32_t>{3}));
  // Off-centre: the new edge towards the curve's start is as long as the distance along it.
  KvGraphEdge* upright = graph(1, 2);
  int32_t low = -1;
  ASSERT_TRUE(graph.BreakEdge(QyGePoint3d(10, 1, 0), upright, low, next, next, 0.5));
  EXPECT_DOUBLE_EQ(graph(1, low)->GetLong(), 1.0);
  EXPECT_DOUBLE_EQ(graph(2, low)->GetLong(), 3.0);
}

}  // namespace
