/*
 * Passes queries on to a single KvGraphImp, which each graph creates and deletes itself. The
 * vertices and edges handed out remain the property of that object, so callers must neither delete
 * them nor use them after the graph is gone. Lookups by number go straight to it, while lookups by
 * id walk its entries and stop at the first match.
 */
#include "drawcore/analysis/KvGraph.h"

#include "drawcore/analysis/KvGraphImp.h"

KvGraph::KvGraph() : m_imp(new KvGraphImp()) {}

KvGraph::~KvGraph() { delete m_imp; }

KvGraph* KvGraph::Clone() const {
  KvGraph* copy = new KvGraph();
  copy->m_imp->CopyFrom(*m_imp);
  return copy;
}

KvGraphVertex* KvGraph::operator[](int32_t number) { return m_imp->Vertex(number); }

const KvGraphVertex* KvGraph::operator[](int32_t number) const { return m_imp->Vertex(number); }

KvGraphEdge* KvGraph::operator()(int32_t a, int32_t b) { return m_imp->Edge(a, b); }

const KvGraphEdge* KvGraph::operator()(int32_t a, int32_t b) const { return m_imp->Edge(a, b); }

bool KvGraph::GetEdge(int32_t number, std::vector<KvGraphEdge*>& out) const {
  const KvGraphVertex* vertex = m_imp->Vertex(number);
  if (vertex == nullptr) return false;
  // The links are the numbers of the neighbours; a link for which no edge is found is skipped.
  for (auto link = vertex->LinkNumberBegin(); link != vertex->LinkNumberEnd(); ++link)
    if (KvGraphEdge* edge = m_imp->Edge(number, *link)) out.push_back(edge);
  return !out.empty();
}

void KvGraph::GetAllEdge(std::vector<KvGraphEdge*>& out) const {
  for (const auto& entry : m_imp->Edges()) out.push_back(entry.second.get());
}

void KvGraph::GetAllVertex(std::vector<KvGraphVertex*>& out) const {
  for (const auto& entry : m_imp->Vertices()) out.push_back(entry.second.get());
}

// Vertices without a block share the null vertex id, so asking for that id finds just one of them.
int32_t KvGraph::GetVertexNumber(QyDbObjectId id) const {
  for (const auto& entry : m_imp->Vertices())
    if (entry.second->GetId() == id) return entry.first;
  return -1;
}

bool KvGraph::GetEdgeNumber(const QyDbObjectId& curve, int32_t& number1, int32_t& number2) const {
  number1 = -1;
  number2 = -1;
  for (const auto& entry : m_imp->Edges()) {
    if (entry.second->GetId() != curve) continue;
    number1 = entry.second->GetNumber1();
    number2 = entry.second->GetNumber2();
    return true;
  }
  return false;
}

QyDbObjectId KvGraph::GetNullVertexId() const { return m_imp->NullVertexId(); }
