/*
 * Finds closed frames by walking from one end of a seed entity to its other end over entities that
 * touch within the tolerance. SearchAll tries the selected entities as seeds in turn;
 * FindFrameFromSeed runs the walk, checks what the chain is made of and joins the extents. Two
 * sets carry the state: m_pathSet holds what the current attempt has touched, m_doneSet what later
 * attempts must leave alone. SearchAll has to commit or clear the path set after an attempt, or
 * its entities would block the next one.
 */
#include "cadshell/batch/CNewBatchPrintSearchTkFormLine.h"

#include <cmath>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Sheets are never thinner than this or more elongated than ten to one.
constexpr double kMinimumSide = 1e-4;
constexpr double kMaximumAspect = 10.0;

// The side test comes first, so neither division can meet a zero side. A ratio of exactly ten
// still passes: 1000 by 100 is accepted, 1010 by 100 is not.
bool SheetProportions(const QyGePoint3d& minimum, const QyGePoint3d& maximum) {
  const double w = std::fabs(maximum.x - minimum.x), h = std::fabs(maximum.y - minimum.y);
  if (w < kMinimumSide || h < kMinimumSide) return false;
  if (w > h && w / h > kMaximumAspect) return false;
  if (h > w && h / w > kMaximumAspect) return false;
  return true;
}

bool CurveEnds(const QyDbObjectId& id, QyGePoint3d& start, QyGePoint3d& end) {
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk) return false;
  return curve->getStartPoint(start) == Qycore::eOk && curve->getEndPoint(end) == Qycore::eOk;
}

}  // namespace

CNewBatchPrintSearchTkFormLine::CNewBatchPrintSearchTkFormLine(double tolerance)
    : m_tolerance(tolerance) {}

bool CNewBatchPrintSearchTkFormLine::IsVisited(const QyDbObjectId& id) const {
  return m_doneSet.count(id) != 0 || m_pathSet.count(id) != 0;
}

// Takes over everything the attempt walked through, dead ends included, not just the entities of
// the chain.
void CNewBatchPrintSearchTkFormLine::CommitVisited() {
  m_doneSet.insert(m_pathSet.begin(), m_pathSet.end());
  m_pathSet.clear();
}

// The box reaches ten tolerances to each side, so with a tolerance of 0.5 it measures 10 by 10 and
// can return entities that do not touch the point. NextPoint makes the exact test.
QyArray<QyDbObjectId> CNewBatchPrintSearchTkFormLine::Around(const QyGePoint3d& point,
                                                             const resbuf* filter) const {
  const double d = 10 * m_tolerance;
  KplDbgSelSet selection;
  selection.crossingSelect(QyGePoint3d(point.x - d, point.y - d, 0),
                           QyGePoint3d(point.x + d, point.y + d, 0), filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

bool CNewBatchPrintSearchTkFormLine::NextPoint(const QyDbObjectId& id, const QyGePoint3d& from,
                                               QyGePoint3d& next) const {
  QyGePoint3d s, e;
  // A closed or tiny entity leads nowhere, and one that cannot be read is skipped the same way.
  if (!CurveEnds(id, s, e) || s.distanceTo(e) < m_tolerance) return false;
  // The nearer end counts as the touched one, so drawing direction does not matter: from (0,0), a
  // line between (0,50) and (0,0) continues at (0,50).
  if (from.distanceTo(s) < from.distanceTo(e)) {
    next = e;
    return from.distanceTo(s) <= m_tolerance;
  }
  next = s;
  return from.distanceTo(e) <= m_tolerance;
}

// For a seed A from (0,0) to (100,0), the walk starts at (0,0), takes D to (0,50), C to (100,50)
// and B to (100,0), the target. B is appended first, then the stack is unwound through reachedBy,
// giving B, C, D. The bottom step has a null reachedBy and adds nothing.
bool CNewBatchPrintSearchTkFormLine::WalkChain(const QyGePoint3d& from, const QyGePoint3d& target,
                                               QyArray<QyDbObjectId>& chain, const resbuf* filter) {
  // A frame of many short segments is as deep as it is long: the walk keeps its own stack of
  // chain ends rather than the call stack's, visiting in the same order.
  struct Step {
    QyGePoint3d from;
    QyArray<QyDbObjectId> candidates;
    int32_t next;
    QyDbObjectId reachedBy;  // the entity whose far end this step starts from
  };
  std::vector<Step> stack;
  stack.push_back(Step{from, Around(from, filter), 0, QyDbObjectId()});
  while (!stack.empty()) {
    Step& top = stack.back();
    if (top.next >= top.candidates.length()) {
      stack.pop_back();
      continue;
    }
    const QyDbObjectId id = top.candidates[top.next++];
    if (IsVisited(id)) continue;
    // It stays in the attempt's path whatever follows.
    m_pathSet.insert(id);
    QyGePoint3d next;
    if (!NextPoint(id, top.from, next)) continue;
    if (next.distanceTo(target) < m_tolerance) {
      chain.append(id);
      for (auto step = stack.rbegin(); step != stack.rend(); ++step) {
        if (!step->reachedBy.isNull()) chain.append(step->reachedBy);
      }
      return true;
    }
    // The new step is complete before the push, which may move the stack's storage; top must not
    // be used after it.
    Step deeper{next, Around(next, filter), 0, id};
    stack.push_back(std::move(deeper));
  }
  return false;
}

bool CNewBatchPrintSearchTkFormLine::FindFrameFromSeed(const QyDbObjectId& seed,
                                                       QyArray<QyDbObjectId>& chain,
                                                       QyGePoint3d& minimum, QyGePoint3d& maximum) {
  if (IsVisited(seed)) return false;
  m_pathSet.insert(seed);
  QyGePoint3d start, end;
  CString layer;
  {
    QyDbObjectPointer<QyDbCurve> curve(seed, QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) return false;
    if (curve->getStartPoint(start) != Qycore::eOk || curve->getEndPoint(end) != Qycore::eOk) {
      return false;
    }
    // A closed curve cannot start a chain.
    if (start.distanceTo(end) < m_tolerance) return false;
    layer = curve->layerEx();
  }
  // The list limits the walk to polylines and lines on the seed's layer. It is released before the
  // result is tested, so no return can leak it.
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE,LINE"), 8, layer.GetString(), 0);
  const bool walked = WalkChain(start, end, chain, filter);
  Kv::qyutRelRb(filter);
  if (!walked) return false;
  chain.append(seed);
  if (!IsValidChain(chain)) return false;
  QyDbExtents all;
  for (int32_t i = 0; i < chain.length(); ++i) {
    QyDbObjectPointer<QyDbCurve> curve(chain[i], QyDb::kForRead);
    QyDbExtents extents;
    if (curve.openStatus() != Qycore::eOk || curve->getGeomExtents(extents) != Qycore::eOk) {
      return false;
    }
    if (i == 0) {
      all = extents;
    } else {
      all.addExt(extents);
    }
  }
  minimum = all.minPoint();
  maximum = all.maxPoint();
  return SheetProportions(minimum, maximum);
}

// The count includes the seed. Three entities pass with a polyline among them, since an L-shaped
// polyline and two lines can close a rectangle.
bool CNewBatchPrintSearchTkFormLine::IsValidChain(const QyArray<QyDbObjectId>& chain) {
  const int32_t count = chain.length();
  if (count <= 2) return false;
  if (count >= 4) return true;
  bool polyline = false;
  for (int32_t i = 0; i < count; ++i) {
    QyDbObjectPointer<QyDbCurve> curve(chain[i], QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) return false;
    if (curve->isKindOf(QyDbPolyline::desc())) polyline = true;
  }
  return polyline;
}

void CNewBatchPrintSearchTkFormLine::SearchAll(BatchPrintFrameList& frames, int& number,
                                               const resbuf* filter) {
  KplDbgSelSet selection;
  selection.allSelect(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyArray<QyDbObjectId> chain;
    BatchPrintFrame frame;
    if (FindFrameFromSeed(ids[i], chain, frame.minCorner, frame.maxCorner)) {
      CommitVisited();
      // Only a found frame uses up a number, so the caller's counter rises without gaps.
      frame.number = number++;
      frames.push_back(frame);
    } else {
      // A failed attempt releases what it walked through for later seeds.
      m_pathSet.clear();
      // The failed seed itself stays out: later walks cannot pass through it either.
      m_doneSet.insert(ids[i]);
    }
  }
}
