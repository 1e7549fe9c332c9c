#pragma once
// One build of a curve graph from the drawing: a walk over the curves joined to the start curve
// that keeps the curves still to follow on a stack of its own, so a chain of any length is
// walked without growing the call stack.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvGraph.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvGraphImp;
class QyDbExtents;

class KvGraphBuilder {
 public:
  struct Options {
    const resbuf* curveFilter = nullptr;
    const resbuf* blockFilter = nullptr;
    KvGraph::EntityEndsFun entityEnds = nullptr;
    KvGraph::CurveSearchFun curveSearch = nullptr;
    KvGraph::BlockSearchFun blockSearch = nullptr;
    void* userData = nullptr;
    double tol = 0.0;
  };

  KvGraphBuilder(KvGraphImp& graph, const Options& options) : m_graph(graph), m_options(options) {}

  KvGraph::ErrorStatus Build(const QyDbObjectId& startCurve);

 private:
  // One curve waiting to be followed: its ends and length, and the vertex its start is known to
  // join (-1 for none).
  struct CurveRecord {
    QyDbObjectId id;
    QyGePoint3d end;
    QyGePoint3d start;
    int32_t vertex = -1;
    double length = 0.0;
  };

  bool ReadCurveRecord(const QyDbObjectId& id, const QyGePoint3d* pinned, int32_t vertex,
                       CurveRecord& record) const;
  bool FindCurvesNearPoint(const QyGePoint3d& point, const resbuf* filter,
                           QyArray<QyDbObjectId>& out, bool includeBlocks, const QyDbExtents* box,
                           KvGraph::EntityEndsFun entityEnds) const;
  int FindBlockNearPoint(const QyGePoint3d& point, QyDbObjectId& blockId) const;
  // The vertex the end at the point joins through a curve already made an edge, with that
  // vertex's id in `id`; -1 when none.
  int32_t VertexAtEnd(const QyGePoint3d& point, const QyDbObjectId& curve, QyDbObjectId& id) const;
  // Pushes the curves met at the new vertex, each pinned to the search point.
  void PushNeighbours(const CurveRecord& record, const QyGePoint3d& point, const QyDbObjectId& id,
                      int32_t vertex);
  // One record taken off the stack; false when the build must stop.
  bool Follow(const CurveRecord& record);

  KvGraphImp& m_graph;
  Options m_options;
  std::vector<CurveRecord> m_stack;
  std::set<QyDbObjectId> m_visited;
  std::map<QyDbObjectId, std::pair<int32_t, int32_t>> m_done;
};
