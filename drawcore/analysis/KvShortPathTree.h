#pragma once
// The shortest-path tree over a curve graph from one start vertex: for every vertex reachable
// from it, its parent on a shortest route, an edge weighing its length. Some edges may be barred.
// The graph must outlive the tree and must not be rebuilt while the tree is used.
#include <cstdint>
#include <vector>

class KvGraph;
class KvGraphEdge;
class KvGraphVertex;
class KvShortPathTreeImp;

class KvShortPathTree {
 public:
  // Builds the tree from `start` over every vertex reachable from it, using no edge listed in
  // `excluded` (null: none). `end` has no effect.
  KvShortPathTree(KvGraph& graph, int32_t start, int32_t end, std::vector<KvGraphEdge*>* excluded);
  virtual ~KvShortPathTree();
  KvShortPathTree(const KvShortPathTree&) = delete;
  KvShortPathTree& operator=(const KvShortPathTree&) = delete;

  // False (and null) when the vertex is not in the tree; else the tree's own list of its
  // children's numbers, ascending, empty for a leaf.
  bool GetChilds(int32_t vertex, std::vector<int32_t>*& children);
  // Appends the graph vertex of every leaf in descending number (null where the graph no longer
  // holds it); whether `out` holds anything.
  bool GetAllTreeNode(std::vector<KvGraphVertex*>& out);

  KvShortPathTreeImp* Imp() const { return m_imp; }

 private:
  KvShortPathTreeImp* m_imp;
};
