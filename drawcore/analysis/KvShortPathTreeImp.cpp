#include "drawcore/analysis/KvShortPathTreeImp.h"

#include <algorithm>
#include <memory>
#include <queue>
#include <unordered_set>
#include <utility>

#include "drawcore/analysis/KvGraphImp.h"
#include "drawcore/analysis/KvGraphPlaces.h"

namespace {

using Places = KvGraphPlaces;

struct Candidate {
  int32_t edge = -1;  // place in Places::Edges()
  double distance = 0.0;
  int32_t from = -1;
  int32_t to = -1;
};

// At most one candidate per edge, chosen by distance, then by the edge's name. A removed
// candidate stays in the heap until it comes to the top, and is passed over there: its edge
// no longer holds it under the stamp it was entered with.
class Frontier {
 public:
  explicit Frontier(const Places& places) : m_places(places), m_held(places.Edges().size(), 0) {}

  bool Has(int32_t edge) const { return m_held[static_cast<size_t>(edge)] != 0; }
  void Enter(const Candidate& candidate) {
    const auto e = static_cast<size_t>(candidate.edge);
    m_held[e] = ++m_stamp;
    m_heap.push(Entry{candidate, m_places.NameAt(e), m_stamp});
  }
  void Remove(int32_t edge) { m_held[static_cast<size_t>(edge)] = 0; }
  // The first candidate, taken out; false when none is left.
  bool TakeFirst(Candidate& chosen) {
    while (!m_heap.empty()) {
      const Entry top = m_heap.top();
      m_heap.pop();
      const auto e = static_cast<size_t>(top.candidate.edge);
      if (m_held[e] != top.stamp) continue;
      m_held[e] = 0;
      chosen = top.candidate;
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    Candidate candidate;
    Places::EdgeName name;
    uint32_t stamp;
    // The heap's top is the greatest entry: the smallest distance, then the smallest name.
    bool operator<(const Entry& other) const {
      if (candidate.distance != other.candidate.distance)
        return candidate.distance > other.candidate.distance;
      return name > other.name;
    }
  };

  const Places& m_places;
  std::vector<uint32_t> m_held;  // the stamp of each edge's candidate, 0 for none
  uint32_t m_stamp = 0;
  std::priority_queue<Entry> m_heap;
};

// Which edges are barred, by place; empty when none is.
std::vector<char> Barred(const Places& places, const std::vector<KvGraphEdge*>* excluded) {
  std::vector<char> barred;
  if (excluded == nullptr || excluded->empty()) return barred;
  const std::unordered_set<const KvGraphEdge*> listed(excluded->begin(), excluded->end());
  barred.resize(places.Edges().size(), 0);
  for (size_t e = 0; e < barred.size(); ++e)
    barred[e] = listed.count(places.Edges()[e]) != 0 ? 1 : 0;
  return barred;
}

}  // namespace

KvShortPathTreeImp::KvShortPathTreeImp(KvGraphImp& graph, int32_t start,
                                       const std::vector<KvGraphEdge*>* excluded)
    : m_graph(graph) {
  Build(start, excluded);
}

void KvShortPathTreeImp::Build(int32_t start, const std::vector<KvGraphEdge*>* excluded) {
  const std::shared_ptr<const Places> held = m_graph.Places();
  const Places& places = *held;
  const std::vector<char> barred = Barred(places, excluded);
  const int32_t startPlace = places.PlaceOf(start);
  if (startPlace < 0) {
    // A number the graph does not use: the tree is the start alone.
    m_nodes.push_back(Node{start, -1, false, {}});
    return;
  }
  constexpr int32_t kUnsettled = -2;
  std::vector<int32_t> parentOf(places.Size(), kUnsettled);  // a number; -1 for the start
  parentOf[static_cast<size_t>(startPlace)] = -1;
  std::vector<char> used(places.Edges().size(), 0);
  Frontier frontier(places);
  // The edges of v in the order of its links (ascending neighbour number); a link without an
  // edge is passed over, as is an edge without a link.
  auto expand = [&](int32_t place, double x, bool dropSettled) {
    const KvGraphVertex* vertex = places.VertexAt(static_cast<size_t>(place));
    if (vertex == nullptr) return;
    const int32_t v = places.NumberAt(static_cast<size_t>(place));
    const Places::Link* link = places.LinksBegin(place);
    const Places::Link* end = places.LinksEnd(place);
    for (auto number = vertex->LinkNumberBegin(); number != vertex->LinkNumberEnd(); ++number) {
      while (link != end && link->other < *number) ++link;
      if (link == end) break;
      if (link->other != *number) continue;
      const int32_t e = link->edge;
      if ((!barred.empty() && barred[static_cast<size_t>(e)] != 0) ||
          used[static_cast<size_t>(e)] != 0)
        continue;
      const KvGraphEdge* edge = places.Edges()[static_cast<size_t>(e)];
      const int32_t far = edge->GetNumber1() != v ? edge->GetNumber1() : edge->GetNumber2();
      const auto farPlace = static_cast<size_t>(places.PlaceOf(far));
      if (dropSettled && parentOf[farPlace] != kUnsettled) {
        frontier.Remove(e);
        continue;
      }
      if (!frontier.Has(e)) frontier.Enter(Candidate{e, x + edge->GetLong(), v, far});
    }
  };
  expand(startPlace, 0.0, false);
  Candidate chosen;
  while (frontier.TakeFirst(chosen)) {
    const int32_t to = places.PlaceOf(chosen.to);
    if (parentOf[static_cast<size_t>(to)] == kUnsettled)
      parentOf[static_cast<size_t>(to)] = chosen.from;
    used[static_cast<size_t>(chosen.edge)] = 1;
    expand(to, chosen.distance, true);
  }
  std::vector<int32_t> nodeAt(places.Size(), -1);
  for (size_t p = 0; p < places.Size(); ++p) {
    if (parentOf[p] == kUnsettled) continue;
    nodeAt[p] = static_cast<int32_t>(m_nodes.size());
    m_nodes.push_back(Node{places.NumberAt(p), parentOf[p], false, {}});
  }
  for (Node& node : m_nodes) {
    if (node.parent == -1) continue;
    Node& parent =
        m_nodes[static_cast<size_t>(nodeAt[static_cast<size_t>(places.PlaceOf(node.parent))])];
    parent.hasChildren = true;
    parent.children.push_back(node.number);
  }
}

KvShortPathTreeImp::Node* KvShortPathTreeImp::Find(int32_t number) {
  auto found = std::lower_bound(m_nodes.begin(), m_nodes.end(), number,
                                [](const Node& node, int32_t n) { return node.number < n; });
  return found != m_nodes.end() && found->number == number ? &*found : nullptr;
}

bool KvShortPathTreeImp::Trace(int32_t to, std::vector<KvGraphVertex*>& out) {
  out.clear();
  const Node* node = Find(to);
  if (node == nullptr) return false;
  KvGraphVertex* vertex = m_graph.Vertex(to);
  if (vertex == nullptr) return false;
  out.push_back(vertex);
  while (node->parent != -1) {
    out.push_back(m_graph.Vertex(node->parent));
    node = Find(node->parent);
    if (node == nullptr) break;
  }
  std::reverse(out.begin(), out.end());
  return true;
}
