/*
 * Selects with a crossing window around the cursor, filters the hits by application name and
 * passes the first match to the callback while it is open. The outline is drawn just before the
 * callback runs, so a miss leaves no mark.
 */
#include "plugins/annotate/KvCursorPick.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"

namespace annotate {
namespace {

constexpr long kWindowPixels = 20;
constexpr double kQuarterTurn = 1.5707963;

bool Wanted(const std::vector<const TCHAR*>& names, LPCTSTR app) {
  if (app == nullptr) return false;
  for (const TCHAR* name : names)
    if (CString(app) == name) return true;
  return false;
}

// The outline of the pick window: its corners are the cursor plus and minus v and w.
void DrawWindow(QyGiWorldDraw* draw, const QyGePoint3d& c, const QyGeVector3d& v) {
  if (draw == nullptr) return;
  // v is half a diagonal and w the other half, a quarter turn on: for v (1,1), w is (-1,1) and the
  // corners are (1,1), (-1,1), (-1,-1), (1,-1).
  QyGeVector3d w = v;
  w.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
  QyGiWorldGeometry& geometry = draw->geometry();
  geometry.line(c + v, c + w);
  geometry.line(c + w, c - v);
  geometry.line(c - v, c - w);
  geometry.line(c - w, c + v);
}

}  // namespace

bool PickUnderCursor(const std::vector<const TCHAR*>& names, const QyGePoint3d& cursor,
                     QyGiWorldDraw* draw, const std::function<void(QyDbEntity&)>& use) {
  const double d = KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), kWindowPixels);
  // The converted distance is measured along the diagonal, so the window reaches less far in x and
  // y: a distance of 20 gives about 14.14 each way.
  const QyGeVector3d v = QyGeVector3d(1, 1, 0).normal() * d;
  KplDbgSelSet selection;
  if (selection.crossingSelect(cursor - v, cursor + v) != KplDbgSelSet::kSelected) return false;
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    // The entity is open for read only during this pass of the loop, so the callback must copy
    // what it needs and not keep the reference.
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk || !Wanted(names, entity->appName())) continue;
    DrawWindow(draw, cursor, v);
    use(*entity.object());
    // Stops at the first match, so where wanted entities overlap the order of the selection
    // decides.
    return true;
  }
  return false;
}

}  // namespace annotate
