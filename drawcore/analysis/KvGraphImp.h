#pragma once
// The vertices and edges of one curve graph. Vertex numbers are handed out in increasing order,
// one above the highest number used so far; one edge at most joins two vertices, kept under the
// orientation it was made in.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvGraphEdge.h"
#include "drawcore/analysis/KvGraphPlaces.h"
#include "drawcore/analysis/KvGraphVertex.h"
#include "geometry/api/QyGePoint3d.h"

class KvGraphImp {
 public:
  using EdgeKey = std::pair<int32_t, int32_t>;

  KvGraphImp() = default;
  virtual ~KvGraphImp() = default;
  KvGraphImp(const KvGraphImp&) = delete;
  KvGraphImp& operator=(const KvGraphImp&) = delete;

  // The edge between a and b, made with both vertices when missing. -1 for either number hands
  // out a new vertex (a first). A vertex that is made takes the id and the position given for
  // it (the origin without one). A new edge has the null id and length 0 for the caller to set;
  // a found edge keeps its own.
  KvGraphEdge* AddEdge(int32_t& a, int32_t& b, const QyDbObjectId& idA, const QyDbObjectId& idB,
                       const QyGePoint3d* positionA, const QyGePoint3d* positionB);
  // Takes the edge out of its vertices' links and deletes it.
  void RemoveEdge(KvGraphEdge* edge);
  // Drops every vertex and edge; numbering starts again from 0.
  void Clear();
  void CopyFrom(const KvGraphImp& other);

  KvGraphVertex* Vertex(int32_t number) const;
  // The edge stored under (a, b), else under (b, a), else null.
  KvGraphEdge* Edge(int32_t a, int32_t b) const;

  const std::map<int32_t, std::unique_ptr<KvGraphVertex>>& Vertices() const { return m_vertices; }
  const std::map<EdgeKey, std::unique_ptr<KvGraphEdge>>& Edges() const { return m_edges; }
  int32_t HighestNumber() const { return m_highest; }
  const QyDbObjectId& NullVertexId() const { return m_nullVertexId; }
  // The vertices and edges as places, made once and kept until a vertex or an edge is added or
  // removed; a tree holding the result keeps it alive past such a change.
  std::shared_ptr<const KvGraphPlaces> Places() const;

 private:
  int32_t Resolve(int32_t number);
  void DropPlaces();
  KvGraphVertex* VertexOrNew(int32_t number, const QyDbObjectId& id, const QyGePoint3d* position);

  std::map<int32_t, std::unique_ptr<KvGraphVertex>> m_vertices;
  std::map<EdgeKey, std::unique_ptr<KvGraphEdge>> m_edges;
  int32_t m_highest = -1;
  QyDbObjectId m_nullVertexId;
  mutable std::mutex m_placesLock;
  mutable std::shared_ptr<const KvGraphPlaces> m_places;
};
