// The members of KvGraph that read the drawing: the build from a start curve and the split of
// an edge at a point of its curve.
#include <algorithm>
#include <cmath>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvGraphBuilder.h"
#include "drawcore/analysis/KvGraphImp.h"

namespace {

// z is left out, so two points one above the other count as the same place.
double PlaneDistance(const QyGePoint3d& a, const QyGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The search functions and the user data stay null on this route, and the unnamed point is not
// read. The builder lives for one call, so its stack and visited set start empty each time.
KvGraph::ErrorStatus KvGraph::Create(QyDbObjectId startCurve, resbuf* curveFilter, double tol,
                                     QyGePoint3d*, resbuf* blockFilter, EntityEndsFun entityEnds) {
  KvGraphBuilder::Options options;
  options.curveFilter = curveFilter;
  options.blockFilter = blockFilter;
  options.entityEnds = entityEnds;
  options.tol = tol;
  return KvGraphBuilder(*m_imp, options).Build(startCurve);
}

KvGraph::ErrorStatus KvGraph::Create2(QyDbObjectId startCurve, CurveSearchFun curveSearch,
                                      BlockSearchFun blockSearch, EntityEndsFun entityEnds,
                                      double tol, QyGePoint3d*, void* userData) {
  KvGraphBuilder::Options options;
  options.curveSearch = curveSearch;
  options.blockSearch = blockSearch;
  options.entityEnds = entityEnds;
  options.userData = userData;
  options.tol = tol;
  return KvGraphBuilder(*m_imp, options).Build(startCurve);
}

bool KvGraph::BreakEdge(QyGePoint3d point, KvGraphEdge*& edge, int32_t& newVertex,
                        QyDbObjectId firstId, QyDbObjectId secondId, double tol) {
  // The graph is not touched before RemoveEdge, so every refusal leaves it and the caller's edge
  // as they were, with newVertex at -1.
  newVertex = -1;
  // Only an edge of this graph is split: another graph's would be deleted from under it.
  if (edge == nullptr || m_imp->Edge(edge->GetNumber1(), edge->GetNumber2()) != edge) return false;
  QyGePoint3d start, end;
  double along = 0.0;
  {
    QyDbObjectPointer<QyDbCurve> curve(edge->GetId(), QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) return false;
    if (curve->getDistAtPoint(point, along) != Qycore::eOk) return false;
    if (curve->getStartPoint(start) != Qycore::eOk || curve->getEndPoint(end) != Qycore::eOk)
      return false;
  }
  const double length = edge->GetLong();
  // The distance comes from the curve and the length from the edge; the cap keeps length - along
  // from falling below zero.
  along = std::min(along, length);
  if (PlaneDistance(point, start) < 0.99 * tol || PlaneDistance(point, end) < 0.99 * tol)
    return false;
  const int32_t a = edge->GetNumber1(), b = edge->GetNumber2();
  const KvGraphVertex* vertexA = m_imp->Vertex(a);
  const KvGraphVertex* vertexB = m_imp->Vertex(b);
  if (vertexA == nullptr || vertexB == nullptr) return false;
  const QyDbObjectId idA = vertexA->GetId(), idB = vertexB->GetId();
  // The new edge towards the vertex at the curve's start is as long as the distance along it.
  const bool aAtStart =
      PlaneDistance(vertexA->GetPos(), start) < PlaneDistance(vertexB->GetPos(), start);
  // With length 10 and along 3, a at the curve's start gets 3 and b gets 7; otherwise a gets 7 and
  // b gets 3.
  const double pieceA = aAtStart ? along : length - along;
  const double pieceB = aAtStart ? length - along : along;

  m_imp->RemoveEdge(edge);
  // The caller's pointer would dangle, as the edge is now deleted.
  edge = nullptr;
  int32_t first = a, middle = -1;
  // Both old vertices survive RemoveEdge, so a is found by its number; the -1 in middle makes a
  // vertex at the point, and its number is written back for the second call to reuse.
  KvGraphEdge* towardsA = m_imp->AddEdge(first, middle, idA, QyDbObjectId::kNull, nullptr, &point);
  towardsA->SetId(firstId);
  towardsA->SetLong(pieceA);
  newVertex = middle;
  int32_t second = b;
  KvGraphEdge* towardsB = m_imp->AddEdge(second, middle, idB, QyDbObjectId::kNull, nullptr, &point);
  towardsB->SetId(secondId);
  towardsB->SetLong(pieceB);
  return true;
}
