/*
 * Keeps a graph's vertices and edges in two maps that own them, with the vertices' links in step
 * with the edges. AddEdge, RemoveEdge, Clear and CopyFrom drop the cached places before they
 * change a map, since the places hold plain pointers to what the maps own. The next call of Places
 * builds them anew.
 */
#include "drawcore/analysis/KvGraphImp.h"

int32_t KvGraphImp::Resolve(int32_t number) {
  // With 4 the highest so far, -1 gives 5; a given 9 raises the highest to 9, so the next -1 gives
  // 10.
  if (number == -1) return ++m_highest;
  if (number > m_highest) m_highest = number;
  return number;
}

KvGraphVertex* KvGraphImp::VertexOrNew(int32_t number, const QyDbObjectId& id,
                                       const QyGePoint3d* position) {
  std::unique_ptr<KvGraphVertex>& slot = m_vertices[number];
  // A vertex already there keeps its own id and position, and those passed in are ignored.
  if (!slot)
    slot = std::make_unique<KvGraphVertex>(number, id,
                                           position != nullptr ? *position : QyGePoint3d::kOrigin);
  return slot.get();
}

KvGraphEdge* KvGraphImp::AddEdge(int32_t& a, int32_t& b, const QyDbObjectId& idA,
                                 const QyDbObjectId& idB, const QyGePoint3d* positionA,
                                 const QyGePoint3d* positionB) {
  DropPlaces();
  a = Resolve(a);
  b = Resolve(b);
  KvGraphEdge* edge = Edge(a, b);
  if (edge == nullptr) {
    auto made = std::make_unique<KvGraphEdge>(a, b);
    edge = made.get();
    m_edges[EdgeKey(a, b)] = std::move(made);
  }
  VertexOrNew(a, idA, positionA)->AddLink(b);
  VertexOrNew(b, idB, positionB)->AddLink(a);
  return edge;
}

void KvGraphImp::RemoveEdge(KvGraphEdge* edge) {
  if (edge == nullptr) return;
  DropPlaces();
  const int32_t a = edge->GetNumber1();
  const int32_t b = edge->GetNumber2();
  // The vertices stay in the graph even when this takes their last link.
  if (KvGraphVertex* va = Vertex(a)) va->RemoveLink(b);
  if (KvGraphVertex* vb = Vertex(b)) vb->RemoveLink(a);
  auto found = m_edges.find(EdgeKey(a, b));
  if (found != m_edges.end() && found->second.get() == edge) m_edges.erase(found);
}

void KvGraphImp::Clear() {
  DropPlaces();
  m_edges.clear();
  m_vertices.clear();
  m_highest = -1;
}

void KvGraphImp::CopyFrom(const KvGraphImp& other) {
  Clear();
  for (const auto& [number, vertex] : other.m_vertices)
    m_vertices[number] = std::make_unique<KvGraphVertex>(*vertex);
  for (const auto& [key, edge] : other.m_edges) m_edges[key] = std::make_unique<KvGraphEdge>(*edge);
  // Without the highest number, a new vertex could be given the number of a copied one.
  m_highest = other.m_highest;
  m_nullVertexId = other.m_nullVertexId;
}

KvGraphVertex* KvGraphImp::Vertex(int32_t number) const {
  auto found = m_vertices.find(number);
  return found != m_vertices.end() ? found->second.get() : nullptr;
}

KvGraphEdge* KvGraphImp::Edge(int32_t a, int32_t b) const {
  auto found = m_edges.find(EdgeKey(a, b));
  if (found == m_edges.end()) found = m_edges.find(EdgeKey(b, a));
  return found != m_edges.end() ? found->second.get() : nullptr;
}

void KvGraphImp::DropPlaces() {
  std::lock_guard<std::mutex> lock(m_placesLock);
  m_places.reset();
}

std::shared_ptr<const KvGraphPlaces> KvGraphImp::Places() const {
  // The lock is held through the build, so two threads asking at once share one result.
  std::lock_guard<std::mutex> lock(m_placesLock);
  if (!m_places) m_places = std::make_shared<const KvGraphPlaces>(*this);
  return m_places;
}
