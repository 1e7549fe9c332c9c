// The shortest route between two vertices of a curve graph, read off a tree built for it.
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphImp.h"
#include "drawcore/analysis/KvShortPathTreeImp.h"

bool KvGraph::GetShortestPath(int32_t from, int32_t to, std::vector<KvGraphVertex*>& vertices,
                              std::vector<KvGraphEdge*>& edges) {
  KvShortPathTreeImp tree(*m_imp, from, nullptr);
  if (!tree.Trace(to, vertices)) {
    vertices.clear();
    return false;
  }
  edges.clear();
  std::vector<KvGraphVertex*> route;
  tree.Trace(to, route);
  for (size_t i = 1; i < route.size(); ++i) {
    if (route[i - 1] == nullptr || route[i] == nullptr) continue;
    if (KvGraphEdge* edge = m_imp->Edge(route[i - 1]->GetNumber(), route[i]->GetNumber()))
      edges.push_back(edge);
  }
  return !vertices.empty();
}
