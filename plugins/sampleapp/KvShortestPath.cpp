#include "plugins/sampleapp/KvShortestPath.h"

#include <cmath>
#include <map>
#include <utility>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvGraph.h"
#include "drawcore/analysis/KvShortPathTree.h"
#include "drawcore/analysis/KvShortPathTreeImp.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "platform/win/MessageBox.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/KvCurveStretch.h"

namespace sampleapp {

const wchar_t* const kCentreLineLayer = L"中心线层";

namespace {

const wchar_t* const kCurveTypes = L"LINE,ARC,LWPOLYLINE";
// How far from a picked point a centre line is looked for.
constexpr double kPickReach = 20.0;
// A picked point this close to a curve's end vertex starts (or ends) the way there.
constexpr double kAtVertex = 1.00001;

bool IsCurve(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  return curve.openStatus() == Qycore::eOk;
}

// The id item at the position, when it names a live object of the drawing: the number is an
// address, and only one the drawing's own records have is followed.
bool CallerCurve(const KvResbuf& input, int32_t index, KvCallerIds& live, QyDbObjectId& id) {
  int64_t value = 0;
  return input.AtObjectId(index, value) && live.ToId(value, id);
}

struct Route {
  std::vector<KvGraphVertex*> vertices;
  std::vector<KvGraphEdge*> edges;
  bool found = false;
};

Route ShortestRoute(KvGraph& graph, int32_t from, int32_t to) {
  Route route;
  route.found = graph.GetShortestPath(from, to, route.vertices, route.edges);
  return route;
}

// The shortest way that runs along the start curve first and the end curve last, without the
// curves between them.
struct Way {
  std::vector<KvGraphEdge*> middle;
  double length = 0.0;
  bool found = false;
};

// A first route between the curves' first vertices need not leave along the start curve nor
// arrive along the end curve, even where another way does, so every pair of an end of the one
// and an end of the other is tried: the way leaves the start curve at the one and enters the end
// curve at the other, on a route that uses neither curve. One tree from each end of the start
// curve gives the routes to both ends of the end curve.
Way ShortestWayAlong(KvGraph& graph, const std::pair<int32_t, int32_t>& startEnds,
                     const std::pair<int32_t, int32_t>& endEnds) {
  std::vector<KvGraphEdge*> barred;
  for (KvGraphEdge* edge :
       {graph(startEnds.first, startEnds.second), graph(endEnds.first, endEnds.second)})
    if (edge != nullptr) barred.push_back(edge);
  Way best;
  for (int32_t leave : {startEnds.first, startEnds.second}) {
    KvShortPathTree tree(graph, leave, -1, &barred);
    for (int32_t enter : {endEnds.first, endEnds.second}) {
      std::vector<KvGraphVertex*> vertices;
      if (!tree.Imp()->Trace(enter, vertices)) continue;
      Way way;
      for (size_t k = 1; k < vertices.size(); ++k) {
        KvGraphEdge* edge = graph(vertices[k - 1]->GetNumber(), vertices[k]->GetNumber());
        if (edge == nullptr) break;
        way.middle.push_back(edge);
        way.length += edge->GetLong();
      }
      if (way.middle.size() + 1 != vertices.size()) continue;
      if (!best.found || way.length < best.length) {
        best = std::move(way);
        best.found = true;
      }
    }
  }
  return best;
}

double PlaneDistance(const QyGePoint3d& a, const QyGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The vertex the way starts or ends at for a point on the curve between vertices a and b: an
// end vertex the point lies at, else a new vertex splitting the curve's edge at the point
// (`inside` set). -1 when neither works.
int32_t VertexForPoint(KvGraph& graph, const QyGePoint3d& point, int32_t a, int32_t b,
                       const QyDbObjectId& curve, bool& inside) {
  inside = false;
  for (int32_t end : {a, b}) {
    const KvGraphVertex* vertex = graph[end];
    if (vertex != nullptr && PlaneDistance(point, vertex->GetPos()) < kAtVertex) return end;
  }
  KvGraphEdge* edge = graph(a, b);
  if (edge == nullptr) return -1;
  int32_t split = -1;
  if (!graph.BreakEdge(point, edge, split, curve, curve, 1.0)) return -1;
  inside = true;
  return split;
}

std::unique_ptr<QyDbEntity> WholeCopy(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk) return nullptr;
  return std::unique_ptr<QyDbEntity>(QyDbEntity::cast(curve->clone()));
}

QyDbObjectId LayerZero(QyDbDatabase* database) {
  QyDbObjectId id;
  if (database == nullptr) return id;
  QyDbObjectPointer<QyDbLayerTable> layers(database->layerTableId(), QyDb::kForRead);
  if (layers.openStatus() != Qycore::eOk || layers->getAt(_T("0"), id) != Qycore::eOk) id.setNull();
  return id;
}

}  // namespace

bool ShortestPathFunction(const KvResbuf* input, KvResbuf* output) {
  if (input == nullptr) return false;
  KvCallerIds live;
  QyDbObjectId start, end;
  if (!CallerCurve(*input, 0, live, start) || !CallerCurve(*input, 1, live, end)) return false;
  if (start == end) {
    if (output != nullptr) output->AddObjectId(start.asOldId());
    return true;
  }
  if (!IsCurve(start) || !IsCurve(end)) return false;
  const KplDbgRbList filter(Kv::qyutBuildList(KvRb::kString2, kCurveTypes, 0));
  KvGraph graph;
  if (graph.Create(start, filter.head(), kPathJoinTolerance, nullptr, nullptr, nullptr) !=
      KvGraph::eGraphOk)
    return false;
  int32_t s1 = -1, s2 = -1, e1 = -1, e2 = -1;
  if (!graph.GetEdgeNumber(start, s1, s2) || !graph.GetEdgeNumber(end, e1, e2)) return false;
  const Way way = ShortestWayAlong(graph, {s1, s2}, {e1, e2});
  if (!way.found) return false;
  if (output != nullptr) {
    output->AddObjectId(start.asOldId());
    for (const KvGraphEdge* edge : way.middle) output->AddObjectId(edge->GetId().asOldId());
    output->AddObjectId(end.asOldId());
  }
  return true;
}

QyDbObjectId FindCurveAtPoint(QyGePoint3d& point, const resbuf* filter) {
  QyArray<QyDbObjectId> found;
  if (!KplDbgUtils::findEntAtPoint(point, filter, found, kPickReach, nullptr))
    return QyDbObjectId();
  point.z = 0;
  // The first curve met wins among those at the same distance.
  std::map<double, std::pair<QyDbObjectId, QyGePoint3d>> byDistance;
  for (int32_t i = 0; i < found.length(); ++i) {
    QyDbObjectPointer<QyDbCurve> curve(found[i], QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) continue;
    QyGePoint3d closest;
    if (curve->getClosestPointTo(point, closest, false) != Qycore::eOk) continue;
    closest.z = 0;
    byDistance.emplace(closest.distanceTo(point), std::make_pair(found[i], closest));
  }
  if (byDistance.empty()) return QyDbObjectId();
  point = byDistance.begin()->second.second;
  return byDistance.begin()->second.first;
}

std::vector<std::unique_ptr<QyDbEntity>> BuildPathBetweenPoints(QyGePoint3d first,
                                                                QyGePoint3d second) {
  std::vector<std::unique_ptr<QyDbEntity>> made;
  const KplDbgRbList filter(Kv::qyutBuildList(KvRb::kString2, kCurveTypes, 8, kCentreLineLayer, 0));
  const QyDbObjectId c1 = FindCurveAtPoint(first, filter.head());
  const QyDbObjectId c2 = FindCurveAtPoint(second, filter.head());
  if (c1.isNull() || c2.isNull()) return made;
  if (c1 == c2) {
    if (std::unique_ptr<QyDbEntity> piece = CurveStretchBetween(first, second, c1))
      made.push_back(std::move(piece));
    return made;
  }
  KvGraph built;
  if (built.Create(c1, filter.head(), kPathJoinTolerance, nullptr, nullptr, nullptr) !=
      KvGraph::eGraphOk)
    return made;
  // The split edges stay on a copy.
  std::unique_ptr<KvGraph> graph(built.Clone());
  int32_t a1 = -1, a2 = -1, b1 = -1, b2 = -1;
  graph->GetEdgeNumber(c1, a1, a2);
  graph->GetEdgeNumber(c2, b1, b2);
  bool startInside = false, endInside = false;
  const int32_t from = VertexForPoint(*graph, first, a1, a2, c1, startInside);
  const int32_t to = VertexForPoint(*graph, second, b1, b2, c2, endInside);
  if (from < 0 || to < 0 || from == to) return made;
  const Route route = ShortestRoute(*graph, from, to);
  if (!route.found || route.edges.empty() || route.vertices.size() < 2) return made;
  const size_t last = route.edges.size() - 1, vertices = route.vertices.size();
  for (size_t i = 0; i <= last; ++i) {
    const QyDbObjectId curve = route.edges[i]->GetId();
    std::unique_ptr<QyDbEntity> entity;
    if (i == 0 && startInside)
      entity = CurveStretchBetween(first, route.vertices[1]->GetPos(), curve);
    else if (i == last && endInside)
      // Also on a way of one edge from a vertex: the curve stops at the picked point.
      entity = CurveStretchBetween(second, route.vertices[vertices - 2]->GetPos(), curve);
    else
      entity = WholeCopy(curve);
    if (entity != nullptr) made.push_back(std::move(entity));
  }
  return made;
}

void TestSearchPathCommand() {
  KplDbgUiPrPoint askFirst(_T("得到第一点:"), nullptr);
  if (askFirst.go() != 1) return;
  const QyGePoint3d first = askFirst.value();
  KplDbgUiPrPoint askSecond(_T("得到第二点:"), nullptr, first);
  if (askSecond.go() != 1) return;
  QyDbDatabase* database = nullptr;
  if (QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices())
    database = services->workingDatabase();
  // The prompts answer in the user's coordinates, the drawing's curves lie in the world's.
  std::vector<std::unique_ptr<QyDbEntity>> made = BuildPathBetweenPoints(
      KplDbgUtils::ucsToWcs(first, database), KplDbgUtils::ucsToWcs(askSecond.value(), database));
  const QyDbObjectId layer = LayerZero(database);
  bool any = false;
  for (std::unique_ptr<QyDbEntity>& entity : made) {
    entity->setLayer(layer);
    entity->setColorIndex(1);
    if (KplDbgUtils::addToCurrentSpaceAndClose(entity.get()) != Qycore::eOk) continue;
    (void)entity.release();  // the drawing owns it now
    any = true;
  }
  if (any) AfxMessageBox(_T("Ok"), MB_OK);
}

}  // namespace sampleapp
