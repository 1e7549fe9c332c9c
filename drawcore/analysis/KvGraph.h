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
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvGraphImp;
class QyDbEntity;
struct resbuf;

class KvGraph {
 public:
  // The result of a build; callers compare with 1.
  enum ErrorStatus { eGraphOk = 1, eGraphStartInvalid = 4, eGraphBuildFailed = 5 };

  // Whether the entity is to be followed, with its two ends and its length when it is.
  using EntityEndsFun = bool (*)(QyDbEntity* entity, QyGePoint3d& start, QyGePoint3d& end,
                                 double& length);
  // The ids of the curves near the point, nearest first; `curve` is the one being followed.
  using CurveSearchFun = int (*)(QyGePoint3d point, QyDbObjectId curve,
                                 QyArray<QyDbObjectId>& found, double tol, void* userData,
                                 QyDbObjectId& blockId);
  // The block reference that forms a node at the point.
  using BlockSearchFun = int (*)(QyGePoint3d point, QyDbObjectId& blockId, double tol,
                                 void* userData);

  KvGraph();
  virtual ~KvGraph();
  KvGraph(const KvGraph&) = delete;
  KvGraph& operator=(const KvGraph&) = delete;

  // Rebuilds the graph from the curves of the current drawing joined end to end, within `tol`,
  // to the start curve: the curves searched at each end pass `curveFilter` (null: all), and
  // block references passing `blockFilter` (null: none) form the nodes they lie at. The start
  // curve gets vertex 0 at its start and 1 at its end. `startPoint` is not used.
  ErrorStatus Create(QyDbObjectId startCurve, resbuf* curveFilter, double tol,
                     QyGePoint3d* startPoint, resbuf* blockFilter, EntityEndsFun entityEnds);
  // The same build with the caller's searches: curves near a point from `curveSearch` (null:
  // the unfiltered window search), block nodes from `blockSearch` (null: none).
  ErrorStatus Create2(QyDbObjectId startCurve, CurveSearchFun curveSearch,
                      BlockSearchFun blockSearch, EntityEndsFun entityEnds, double tol,
                      QyGePoint3d* startPoint, void* userData);
  // Splits the edge at the point of its curve into two edges meeting at a new vertex, carrying
  // the two ids; false, nothing changed, when the curve cannot be read, the point is not on it
  // or lies within 0.99 x `tol` of an end. The edge is deleted and `edge` set to null.
  bool BreakEdge(QyGePoint3d point, KvGraphEdge*& edge, int32_t& newVertex, QyDbObjectId firstId,
                 QyDbObjectId secondId, double tol);

  // The shortest route from `from` to `to`: true when `to` is reachable, with the route's
  // vertices (both ends included) and the edges between them; false leaves `vertices` empty and
  // `edges` as it was.
  bool GetShortestPath(int32_t from, int32_t to, std::vector<KvGraphVertex*>& vertices,
                       std::vector<KvGraphEdge*>& edges);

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
