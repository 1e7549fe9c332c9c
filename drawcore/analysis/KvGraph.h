#pragma once
// An undirected graph over the curves of a drawing: each edge stands for one curve and carries
// its length, each vertex for a point where curves meet (or a block reference that joins them).
// The plug-ins build it from the curves connected to one start curve, query it by numbers or by
// the ids behind them, split an edge at a point and ask for shortest routes along it.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvGraphEdge.h"
#include "drawcore/analysis/KvGraphVertex.h"

class KvGraphImp;

class KvGraph {
 public:
  // The result of a build; callers compare with 1.
  enum ErrorStatus { eGraphOk = 1, eGraphStartInvalid = 4, eGraphBuildFailed = 5 };

  KvGraph();
  virtual ~KvGraph();
  KvGraph(const KvGraph&) = delete;
  KvGraph& operator=(const KvGraph&) = delete;

  // A new graph, owned by the caller, with copies of every vertex and edge.
  KvGraph* Clone() const;

  // The vertex of the number, or null.
  KvGraphVertex* operator[](int32_t number);
  const KvGraphVertex* operator[](int32_t number) const;
  // The edge between a and b in either orientation, or null.
  KvGraphEdge* operator()(int32_t a, int32_t b);
  const KvGraphEdge* operator()(int32_t a, int32_t b) const;

  // Appends the edges of the vertex in ascending order of the neighbour's number: false when the
  // vertex does not exist, else whether `out` holds anything.
  bool GetEdge(int32_t number, std::vector<KvGraphEdge*>& out) const;
  // Appends every edge, ordered by its two numbers as stored.
  void GetAllEdge(std::vector<KvGraphEdge*>& out) const;
  // Appends every vertex in ascending number.
  void GetAllVertex(std::vector<KvGraphVertex*>& out) const;
  // The lowest-numbered vertex carrying the id, else -1.
  int32_t GetVertexNumber(QyDbObjectId id) const;
  // The numbers of the first edge (in stored order) standing for the curve; false (and -1, -1)
  // when no edge does.
  bool GetEdgeNumber(const QyDbObjectId& curve, int32_t& number1, int32_t& number2) const;
  // The id of vertices that stand for no block reference.
  QyDbObjectId GetNullVertexId() const;

  KvGraphImp* Imp() const { return m_imp; }

 private:
  KvGraphImp* m_imp;
};
