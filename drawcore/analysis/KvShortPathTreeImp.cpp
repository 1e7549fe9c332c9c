#include "drawcore/analysis/KvShortPathTreeImp.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "drawcore/analysis/KvGraphImp.h"

namespace {

// An edge in the frontier, named by its two vertex numbers, lower first: the order of ties.
using EdgeName = std::pair<int32_t, int32_t>;

EdgeName NameOf(const KvGraphEdge& edge) {
  return EdgeName(std::min(edge.GetNumber1(), edge.GetNumber2()),
                  std::max(edge.GetNumber1(), edge.GetNumber2()));
}

struct Candidate {
  const KvGraphEdge* edge = nullptr;
  double distance = 0.0;
  int32_t from = -1;
  int32_t to = -1;
};

// At most one candidate per edge, chosen by distance, then by the edge's name.
class Frontier {
 public:
  bool Has(const EdgeName& name) const { return m_byEdge.count(name) != 0; }
  void Enter(const EdgeName& name, const Candidate& candidate) {
    m_byEdge.emplace(name, candidate);
    m_order.emplace(candidate.distance, name);
  }
  void Remove(const EdgeName& name) {
    auto found = m_byEdge.find(name);
    if (found == m_byEdge.end()) return;
    m_order.erase({found->second.distance, name});
    m_byEdge.erase(found);
  }
  bool Empty() const { return m_order.empty(); }
  Candidate TakeFirst() {
    const EdgeName name = m_order.begin()->second;
    const Candidate chosen = m_byEdge.at(name);
    Remove(name);
    return chosen;
  }

 private:
  std::map<EdgeName, Candidate> m_byEdge;
  std::set<std::pair<double, EdgeName>> m_order;
};

}  // namespace

KvShortPathTreeImp::KvShortPathTreeImp(KvGraphImp& graph, int32_t start,
                                       const std::vector<KvGraphEdge*>* excluded)
    : m_graph(graph) {
  Build(start, excluded);
}

void KvShortPathTreeImp::Build(int32_t start, const std::vector<KvGraphEdge*>* excluded) {
  std::set<const KvGraphEdge*> barred;
  if (excluded != nullptr) barred.insert(excluded->begin(), excluded->end());
  std::map<int32_t, int32_t> settled{{start, -1}};
  std::set<const KvGraphEdge*> used;
  Frontier frontier;
  auto expand = [&](int32_t v, double x, bool dropSettled) {
    const KvGraphVertex* vertex = m_graph.Vertex(v);
    if (vertex == nullptr) return;
    for (auto link = vertex->LinkNumberBegin(); link != vertex->LinkNumberEnd(); ++link) {
      const KvGraphEdge* edge = m_graph.Edge(v, *link);
      if (edge == nullptr || barred.count(edge) != 0 || used.count(edge) != 0) continue;
      const int32_t far = edge->GetNumber1() != v ? edge->GetNumber1() : edge->GetNumber2();
      const EdgeName name = NameOf(*edge);
      if (dropSettled && settled.count(far) != 0) {
        frontier.Remove(name);
        continue;
      }
      if (!frontier.Has(name)) frontier.Enter(name, Candidate{edge, x + edge->GetLong(), v, far});
    }
  };
  expand(start, 0.0, false);
  while (!frontier.Empty()) {
    const Candidate chosen = frontier.TakeFirst();
    settled.emplace(chosen.to, chosen.from);
    used.insert(chosen.edge);
    expand(chosen.to, chosen.distance, true);
  }
  m_nodes.reserve(settled.size());
  for (const auto& [number, parent] : settled) {
    m_index[number] = m_nodes.size();
    m_nodes.push_back(Node{number, parent, false, {}});
  }
  for (const Node& node : m_nodes) {
    if (node.parent == -1) continue;
    Node* parent = Find(node.parent);
    if (parent == nullptr) continue;
    parent->hasChildren = true;
    parent->children.push_back(node.number);
  }
}

KvShortPathTreeImp::Node* KvShortPathTreeImp::Find(int32_t number) {
  auto found = m_index.find(number);
  return found != m_index.end() ? &m_nodes[found->second] : nullptr;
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
