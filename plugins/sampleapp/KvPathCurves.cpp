/*
 * Collects the curves around a point in two passes: a crossing selection of the space's own
 * curves, then a descent through the block references selected there. Each result carries the
 * curve's id, the chain of references leading to it and the matrix from its block to the world. No
 * geometry is stored: Ends, Middle and Closest open the curve for reading at each call and carry
 * the point through that matrix.
 */
#include "plugins/sampleapp/KvPathCurves.h"

#include <algorithm>
#include <cmath>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

const wchar_t* const kCurveTypes = L"LINE,LWPOLYLINE,ARC";
// References nested deeper than this are not looked into (a block that holds itself would
// otherwise never end).
constexpr size_t kDeepestReference = 16;

// The selection filter does not reach inside blocks, so this test stands in for it there. It has
// to admit the same kinds as kCurveTypes, or a curve would be found in the space but not within a
// reference.
bool IsPathCurveKind(const QyDbEntity* entity) {
  return QyDbLine::cast(entity) != nullptr || QyDbPolyline::cast(entity) != nullptr ||
         QyDbArc::cast(entity) != nullptr;
}

// The ids of the current space's entities of the types crossing the world square.
std::vector<QyDbObjectId> Crossing(const QyGePoint3d& point, double reach, const wchar_t* types) {
  const QyGeVector3d half(reach, reach, 0.0);
  QyArray<QyDbObjectId> ids;
  (void)SelectCrossing(point - half, point + half, types, ids);
  return std::vector<QyDbObjectId>(ids.begin(), ids.end());
}

// Heights are ignored and the border counts as inside.
bool InSquare(const QyGePoint3d& p, const QyGePoint3d& centre, double reach) {
  return std::fabs(p.x - centre.x) <= reach && std::fabs(p.y - centre.y) <= reach;
}

// Walks the block of one reference, collecting its curves with an end in the square and
// going into the references it holds.
class ReferenceWalk {
 public:
  ReferenceWalk(const QyGePoint3d& point, double reach, std::vector<KvPathCurve>& found)
      : m_point(point), m_reach(reach), m_found(found) {}

  void Enter(const QyDbObjectId& reference, const std::vector<KvPathCurve::Through>& chain,
             const QyGeMatrix3d& outer) {
    // The chain holds the references already passed: empty for one in the space, so lengths 0 to
    // 15 are entered and the seventeenth level is not.
    if (chain.size() >= kDeepestReference) return;
    QyDbObjectId block;
    QyGeMatrix3d transform;
    std::vector<QyGeVector3d> cells;
    {
      // What is needed is copied out in this scope, so that the reference is closed again before
      // the walk goes into its contents.
      QyDbObjectPointer<QyDbBlockReference> insert(reference, QyDb::kForRead);
      if (insert.openStatus() != Qycore::eOk) return;
      block = insert->blockTableRecord();
      transform = insert->blockTransform();
      insert->referenceImp()->ForEachCell(transform, [&](const QyGeVector3d& offset) {
        cells.push_back(offset);
        return true;
      });
    }
    const std::vector<QyDbObjectId> entities = Kv::EntityIdsOf(block);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      std::vector<KvPathCurve::Through> inner = chain;
      // The cell's position in the list becomes part of the curve's identity, so the cells must
      // come in the same order on every walk for visited curves to be recognised.
      inner.push_back({reference, static_cast<int>(cell)});
      // Applied from right to left: the block's transform, the cell's offset, then the enclosing
      // references. A point at x 1, moved by 10, in a cell offset by 5, under an outer scale of 2
      // lands at (1 + 10 + 5) * 2 = 32; another order would leave the offset unscaled.
      const QyGeMatrix3d toWorld = outer * QyGeMatrix3d::translation(cells[cell]) * transform;
      for (const QyDbObjectId& id : entities) Visit(id, inner, toWorld);
    }
  }

 private:
  void Visit(const QyDbObjectId& id, const std::vector<KvPathCurve::Through>& chain,
             const QyGeMatrix3d& toWorld) {
    bool nested = false;
    {
      // Closed before Enter or Ends opens the same id again.
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) return;
      nested = QyDbBlockReference::cast(entity.object()) != nullptr;
      if (!nested && !IsPathCurveKind(entity.object())) return;
    }
    if (nested) {
      Enter(id, chain, toWorld);
      return;
    }
    KvPathCurve curve(id, chain, toWorld);
    QyGePoint3d start, end;
    if (curve.Ends(start, end) &&
        (InSquare(start, m_point, m_reach) || InSquare(end, m_point, m_reach)))
      m_found.push_back(curve);
  }

  QyGePoint3d m_point;
  double m_reach;
  std::vector<KvPathCurve>& m_found;
};

}  // namespace

// Enter appends each deeper reference at the back, so the front one is always the one in the
// space.
QyDbObjectId KvPathCurve::outerReference() const {
  return m_references.empty() ? QyDbObjectId() : m_references.front().reference;
}

// After a failure the points may be unset or still in the block's coordinates; use them only when
// the result is true.
bool KvPathCurve::Ends(QyGePoint3d& start, QyGePoint3d& end) const {
  QyDbObjectPointer<QyDbCurve> curve(m_id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk || curve->getStartPoint(start) != Qycore::eOk ||
      curve->getEndPoint(end) != Qycore::eOk)
    return false;
  start.transformBy(m_toWorld);
  end.transformBy(m_toWorld);
  return true;
}

// The distance at the last parameter is the whole length. Half of it is measured in the block and
// then transformed: a line from 0 to 10 seen at scale 2 gives 5, which becomes 10 in the world.
bool KvPathCurve::Middle(QyGePoint3d& middle) const {
  QyDbObjectPointer<QyDbCurve> curve(m_id, QyDb::kForRead);
  double endParam = 0.0, length = 0.0;
  if (curve.openStatus() != Qycore::eOk || curve->getEndParam(endParam) != Qycore::eOk ||
      curve->getDistAtParam(endParam, length) != Qycore::eOk ||
      curve->getPointAtDist(length * 0.5, middle) != Qycore::eOk)
    return false;
  middle.transformBy(m_toWorld);
  return true;
}

bool KvPathCurve::Closest(const QyGePoint3d& point, QyGePoint3d& closest) const {
  QyDbObjectPointer<QyDbCurve> curve(m_id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk) return false;
  // The curve is asked in its block's coordinates.
  QyGePoint3d local = point;
  local.transformBy(m_toWorld.inverse());
  // The last argument forbids extending the curve, so the answer lies on the curve itself, at
  // worst at one of its ends.
  if (curve->getClosestPointTo(local, closest, false) != Qycore::eOk) return false;
  closest.transformBy(m_toWorld);
  return true;
}

// Sets of curves rely on this order agreeing with operator==. The matrix is left out of both,
// since the chain of references already tells the views apart.
bool KvPathCurve::operator<(const KvPathCurve& other) const {
  if (m_id != other.m_id) return m_id < other.m_id;
  return m_references < other.m_references;
}

bool KvPathCurve::operator==(const KvPathCurve& other) const {
  return m_id == other.m_id && m_references == other.m_references;
}

std::vector<KvPathCurve> CurvesNearPoint(const QyGePoint3d& point, double reach) {
  std::vector<KvPathCurve> found;
  // Space curves are added before the walk appends to the same list, which gives the order
  // promised to callers.
  for (const QyDbObjectId& id : Crossing(point, reach, kCurveTypes)) found.emplace_back(id);
  ReferenceWalk walk(point, reach, found);
  for (const QyDbObjectId& reference : Crossing(point, reach, L"INSERT"))
    walk.Enter(reference, {}, QyGeMatrix3d::kIdentity);
  return found;
}

}  // namespace sampleapp
