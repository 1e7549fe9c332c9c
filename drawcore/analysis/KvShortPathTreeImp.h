#pragma once
// The nodes of one shortest-path tree and their construction by Dijkstra's choice: the candidate
// of smallest distance first; of candidates at exactly the same distance, the one whose edge has
// the lower vertex numbers, so that equal routes come out the same in every run. The choice comes
// from a heap, and the tree works on the graph's places (its vertices and edges in arrays), so a
// tree over a large graph costs no map look-ups per edge.
#include <cstddef>
#include <cstdint>
#include <vector>

class KvGraph;
class KvGraphEdge;
class KvGraphImp;
class KvGraphVertex;

class KvShortPathTreeImp {
 public:
  struct Node {
    int32_t number = -1;
    int32_t parent = -1;
    bool hasChildren = false;
    std::vector<int32_t> children;
  };

  KvShortPathTreeImp(KvGraphImp& graph, int32_t start, const std::vector<KvGraphEdge*>* excluded);
  virtual ~KvShortPathTreeImp() = default;
  KvShortPathTreeImp(const KvShortPathTreeImp&) = delete;
  KvShortPathTreeImp& operator=(const KvShortPathTreeImp&) = delete;

  // The node of the number (nodes are kept in ascending number), or null.
  Node* Find(int32_t number);
  // The route from the start to `to`, both included, into `out` (emptied first); false when
  // `to` is not in the tree or the graph no longer holds it.
  bool Trace(int32_t to, std::vector<KvGraphVertex*>& out);
  const std::vector<Node>& Nodes() const { return m_nodes; }
  KvGraphImp& Graph() const { return m_graph; }

 private:
  void Build(int32_t start, const std::vector<KvGraphEdge*>* excluded);

  std::vector<Node> m_nodes;
  KvGraphImp& m_graph;
};
