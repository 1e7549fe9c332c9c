/*
 * Grows a graph outwards from one start curve, depth first, with a stack of curves still to be
 * followed. Build pops a record, and Follow finds or makes the vertices at its two ends, adds the
 * edge and lets PushNeighbours stack the curves that meet at each new vertex. m_visited keeps a
 * curve from being followed twice; m_done maps the id on an edge to its two vertex numbers,
 * through which VertexAtEnd recognises a place that already has a vertex. Build empties the graph
 * but not these containers, so a builder serves one build.
 */
#include "drawcore/analysis/KvGraphBuilder.h"

#include <algorithm>
#include <cmath>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/analysis/KvGraphImp.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// A block's extents and a curve end inside them are compared with this margin.
const double kBoxMargin = 1e-4;

// Height is left out, so ends that lie above one another count as meeting.
double PlaneDistance(const QyGePoint3d& a, const QyGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool InBox(const QyGePoint3d& point, const QyDbExtents& box) {
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  return point.x >= low.x - kBoxMargin && point.x <= high.x + kBoxMargin &&
         point.y >= low.y - kBoxMargin && point.y <= high.y + kBoxMargin;
}

bool CurveEnds(const QyDbCurve& curve, QyGePoint3d& start, QyGePoint3d& end) {
  return curve.getStartPoint(start) == Qycore::eOk && curve.getEndPoint(end) == Qycore::eOk;
}

bool BlockBox(const QyDbObjectId& id, QyDbExtents& box) {
  QyDbObjectPointer<QyDbBlockReference> block(id, QyDb::kForRead);
  return block.openStatus() == Qycore::eOk &&
         block->geomExtentsBestFit(box, QyGeMatrix3d::kIdentity) == Qycore::eOk;
}

}  // namespace

// With entityEnds set, that function alone decides whether the entity is followed and what its
// ends and length are; otherwise the entity must open as a curve. The record is filled only on
// success.
bool KvGraphBuilder::ReadCurveRecord(const QyDbObjectId& id, const QyGePoint3d* pinned,
                                     int32_t vertex, CurveRecord& record) const {
  QyGePoint3d start, end;
  double length = 0.0;
  if (m_options.entityEnds != nullptr) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) return false;
    if (!m_options.entityEnds(entity.object(), start, end, length)) return false;
  } else {
    QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk || !CurveEnds(*curve.object(), start, end)) return false;
    double endParam = 0.0;
    if (curve->getEndParam(endParam) != Qycore::eOk ||
        curve->getDistAtParam(endParam, length) != Qycore::eOk)
      return false;
  }
  // The curve is turned so that it leaves from the pinned point, and the far end is chosen before
  // start is overwritten. A curve from (0, 0) to (10, 0) pinned at (10.01, 0) becomes start
  // (10.01, 0), end (0, 0); its length stays as read.
  if (pinned != nullptr) {
    const bool startNearer = start.distanceTo(*pinned) < end.distanceTo(*pinned);
    end = startNearer ? end : start;
    start = *pinned;
  }
  record.id = id;
  record.start = start;
  record.end = end;
  record.vertex = vertex;
  record.length = length;
  return true;
}

bool KvGraphBuilder::FindCurvesNearPoint(const QyGePoint3d& point, const resbuf* filter,
                                         QyArray<QyDbObjectId>& out, bool includeBlocks,
                                         const QyDbExtents* box,
                                         KvGraph::EntityEndsFun entityEnds) const {
  out.setLogicalLength(0);
  // The window is only a coarse first choice; without a box the distance test below decides. With
  // a tolerance of 0.5 it reaches 4 to each side, yet an end 0.6 away is dropped.
  const double reach = 8.0 * m_options.tol;
  KplDbgSelSet selection;
  selection.crossingSelect(QyGePoint3d(point.x - reach, point.y - reach, point.z),
                           QyGePoint3d(point.x + reach, point.y + reach, point.z), filter);
  QyArray<QyDbObjectId> selected;
  selection.asArray(selected);
  std::vector<std::pair<double, QyDbObjectId>> taken;
  for (int32_t i = 0; i < selected.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(selected[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyGePoint3d start, end;
    double length = 0.0;
    bool hasEnds = false;
    const QyDbBlockReference* block = QyDbBlockReference::cast(entity.object());
    // A curve is measured by its own end points here, even when entityEnds is set; ReadCurveRecord
    // still puts the question to that function before the curve is followed.
    if (const QyDbCurve* curve = QyDbCurve::cast(entity.object())) {
      hasEnds = CurveEnds(*curve, start, end);
    } else if (block == nullptr) {
      hasEnds = entityEnds != nullptr && entityEnds(entity.object(), start, end, length);
    } else {
      QyDbExtents extents;
      // As a node, a block counts when the point lies in its box, ranked by the distance to the
      // box's centre. In a curve search, or without extents, its insertion point must lie within
      // the tolerance.
      if (includeBlocks &&
          block->geomExtentsBestFit(extents, QyGeMatrix3d::kIdentity) == Qycore::eOk) {
        if (InBox(point, extents)) {
          const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
          const QyGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2,
                                   (low.z + high.z) / 2);
          taken.emplace_back(point.distanceTo(centre), selected[i]);
        }
      } else {
        const double d = point.distanceTo(block->position());
        if (d <= m_options.tol) taken.emplace_back(d, selected[i]);
      }
      continue;
    }
    if (!hasEnds) continue;
    const double toStart = PlaneDistance(point, start), toEnd = PlaneDistance(point, end);
    const QyGePoint3d& nearer = toStart <= toEnd ? start : end;
    const double d = std::min(toStart, toEnd);
    if (box != nullptr ? InBox(nearer, *box) : d < m_options.tol)
      taken.emplace_back(d, selected[i]);
  }
  // Nearest first, because FindBlockNearPoint takes the first entry and VertexAtEnd the first one
  // already in the graph. Equal distances keep the order of the selection.
  std::stable_sort(taken.begin(), taken.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : taken) out.append(entry.second);
  return out.length() > 0;
}

// Gives 1 with the nearest block, or 2 with blockId untouched; Follow ignores the result and
// relies on the id staying null.
int KvGraphBuilder::FindBlockNearPoint(const QyGePoint3d& point, QyDbObjectId& blockId) const {
  QyArray<QyDbObjectId> found;
  if (!FindCurvesNearPoint(point, m_options.blockFilter, found, true, nullptr, nullptr)) return 2;
  blockId = found[0];
  return 1;
}

// Gives the number of the vertex already standing at this point, or -1 when no curve found here
// has an edge yet. On a hit, id is replaced by that vertex's id.
int32_t KvGraphBuilder::VertexAtEnd(const QyGePoint3d& point, const QyDbObjectId& curve,
                                    QyDbObjectId& id) const {
  QyArray<QyDbObjectId> found;
  if (m_options.curveSearch != nullptr)
    m_options.curveSearch(point, curve, found, m_options.tol, m_options.userData, id);
  else
    FindCurvesNearPoint(point, m_options.curveFilter, found, false, nullptr, m_options.entityEnds);
  for (int32_t i = 0; i < found.length(); ++i) {
    auto done = m_done.find(found[i]);
    if (done == m_done.end()) continue;
    const KvGraphVertex* first = m_graph.Vertex(done->second.first);
    const KvGraphVertex* second = m_graph.Vertex(done->second.second);
    const KvGraphVertex* chosen = second;
    // The curve found has two vertices, and the one nearer to the point in plan is meant; the
    // second wins a tie.
    if (first != nullptr && (second == nullptr || PlaneDistance(first->GetPos(), point) <
                                                      PlaneDistance(second->GetPos(), point)))
      chosen = first;
    if (chosen == nullptr) return -1;
    id = chosen->GetId();
    return chosen->GetNumber();
  }
  return -1;
}

void KvGraphBuilder::PushNeighbours(const CurveRecord& record, const QyGePoint3d& point,
                                    const QyDbObjectId& id, int32_t vertex) {
  QyGePoint3d searchPoint = point;
  QyDbExtents box;
  // At a block, curves may end anywhere in its box, so the search starts from the centre and
  // accepts ends inside the box. A box from (0, 0) to (4, 2) is searched from (2, 1), which also
  // becomes the start of the neighbours' records.
  const bool boxed = id != m_graph.NullVertexId() && BlockBox(id, box);
  if (boxed) {
    const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
    searchPoint = QyGePoint3d(low.x + (high.x - low.x) / 2, low.y + (high.y - low.y) / 2,
                              low.z + (high.z - low.z) / 2);
  }
  QyArray<QyDbObjectId> found;
  if (m_options.curveSearch != nullptr) {
    QyDbObjectId blockId;
    m_options.curveSearch(searchPoint, record.id, found, m_options.tol, m_options.userData,
                          blockId);
  } else {
    FindCurvesNearPoint(searchPoint, m_options.curveFilter, found, false, boxed ? &box : nullptr,
                        m_options.entityEnds);
  }
  for (int32_t i = 0; i < found.length(); ++i) {
    // The curve being followed is in this set already, so it is not taken for its own neighbour.
    if (m_visited.count(found[i]) != 0) continue;
    CurveRecord next;
    if (ReadCurveRecord(found[i], &searchPoint, vertex, next)) m_stack.push_back(next);
  }
}

bool KvGraphBuilder::Follow(const CurveRecord& record) {
  QyDbObjectId endId, startId;
  if (m_options.blockFilter != nullptr) {
    FindBlockNearPoint(record.end, endId);
    FindBlockNearPoint(record.start, startId);
  } else if (m_options.blockSearch != nullptr) {
    m_options.blockSearch(record.end, endId, m_options.tol, m_options.userData);
    m_options.blockSearch(record.start, startId, m_options.tol, m_options.userData);
  }
  // VertexAtEnd may overwrite endId with the id of a shared vertex; the closed-curve case below
  // needs the block id found before that.
  const QyDbObjectId savedEndId = endId;
  int32_t m = VertexAtEnd(record.end, record.id, endId);
  int32_t t = -1;
  // A neighbour comes with the vertex it was reached from, so its start needs no search; -1 marks
  // the start curve of the build.
  if (record.vertex != -1) {
    const KvGraphVertex* known = m_graph.Vertex(record.vertex);
    if (known == nullptr) return false;
    t = record.vertex;
    startId = known->GetId();
  } else {
    t = VertexAtEnd(record.start, record.id, startId);
  }
  // A curve closed on itself: its end gets a vertex of its own.
  if (t != -1 && t == m) {
    m = -1;
    endId = savedEndId;
  }
  if (startId.isNull()) startId = m_graph.NullVertexId();
  if (endId.isNull()) endId = m_graph.NullVertexId();
  // These three are worked out before AddEdge, because afterwards t and m hold the numbers of both
  // vertices and the edge exists in any case.
  const bool existed = t != -1 && m != -1 && m_graph.Edge(t, m) != nullptr;
  const bool newStart = t == -1, newEnd = m == -1;
  KvGraphEdge* edge = m_graph.AddEdge(t, m, startId, endId, &record.start, &record.end);
  if (edge == nullptr) return false;
  // A second curve between the same two vertices leaves the edge with the id and length of the
  // first.
  if (!existed) {
    edge->SetId(record.id);
    edge->SetLong(record.length);
  }
  m_done[edge->GetId()] = {edge->GetNumber1(), edge->GetNumber2()};
  // Only a new vertex is searched around; an older one had its neighbours stacked when it was
  // made. The end's curves are pushed last and so followed first.
  if (newStart) PushNeighbours(record, record.start, startId, t);
  if (newEnd) PushNeighbours(record, record.end, endId, m);
  return true;
}

KvGraph::ErrorStatus KvGraphBuilder::Build(const QyDbObjectId& startCurve) {
  m_graph.Clear();
  CurveRecord start;
  if (!ReadCurveRecord(startCurve, nullptr, -1, start)) return KvGraph::eGraphStartInvalid;
  m_stack.push_back(start);
  while (!m_stack.empty()) {
    const CurveRecord record = m_stack.back();
    m_stack.pop_back();
    // A curve can be stacked from several vertices before its turn comes; the first record popped
    // is followed and the rest are dropped.
    if (!m_visited.insert(record.id).second) continue;
    if (!Follow(record)) return KvGraph::eGraphBuildFailed;
  }
  return m_graph.Edges().empty() ? KvGraph::eGraphBuildFailed : KvGraph::eGraphOk;
}
