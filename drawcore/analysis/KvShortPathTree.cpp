#include "drawcore/analysis/KvShortPathTree.h"

#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphImp.h"
#include "drawcore/analysis/KvShortPathTreeImp.h"

KvShortPathTree::KvShortPathTree(KvGraph& graph, int32_t start, int32_t,
                                 std::vector<KvGraphEdge*>* excluded)
    : m_imp(new KvShortPathTreeImp(*graph.Imp(), start, excluded)) {}

KvShortPathTree::~KvShortPathTree() { delete m_imp; }

bool KvShortPathTree::GetChilds(int32_t vertex, std::vector<int32_t>*& children) {
  children = nullptr;
  KvShortPathTreeImp::Node* node = m_imp->Find(vertex);
  if (node == nullptr) return false;
  children = &node->children;
  return true;
}

bool KvShortPathTree::GetAllTreeNode(std::vector<KvGraphVertex*>& out) {
  const auto& nodes = m_imp->Nodes();
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
    if (!node->hasChildren) out.push_back(m_imp->Graph().Vertex(node->number));
  return !out.empty();
}
