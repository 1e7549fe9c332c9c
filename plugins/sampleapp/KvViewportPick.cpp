/*
 * Turns a point on paper into the model-space entities seen there. The point first selects a
 * viewport of the current layout, that viewport maps it to model coordinates, and the pick then
 * runs at the mapped point. Each stage needs the one before it, and a failure at any of them ends
 * the function with false and no output.
 */
#include "plugins/sampleapp/KvViewportPick.h"

#include <map>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// A layout that cannot be opened counts as not being paper, so the pick is refused.
bool OnPaperLayout(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  return layout.openStatus() == Qycore::eOk && !layout->IsModelSpace();
}

// The viewport of the current space whose extents hold the point, borders included; of
// several, the one whose extents' centre is nearest (the first of equal distances).
QyDbObjectId ViewportUnder(const QyGePoint3d& point) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("VIEWPORT"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  // The filter list is allocated by qyutBuildList and must be released by hand once the selection
  // has used it.
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  std::map<double, QyDbObjectId> byDistance;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbViewport> viewport(ids[i], QyDb::kForRead);
    QyDbExtents extents;
    if (viewport.openStatus() != Qycore::eOk || viewport->getGeomExtents(extents) != Qycore::eOk)
      continue;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y) continue;
    // The centre borrows the point's own z, so only the distance in the plane counts. For extents
    // from (0, 0) to (100, 80) and a point at (60, 40) the centre is (50, 40) and the distance 10.
    const QyGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2, point.z);
    // The map sorts by distance, so its first entry is the nearest; emplace leaves an existing key
    // alone, which keeps the first of equal distances.
    byDistance.emplace(point.distanceTo(centre), ids[i]);
  }
  return byDistance.empty() ? QyDbObjectId() : byDistance.begin()->second;
}

}  // namespace

bool SelectEntityForViewportFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d point;
  QyDbDatabase* database = WorkingDatabase();
  if (input == nullptr || !input->AtPoint(0, point) || database == nullptr ||
      !OnPaperLayout(database))
    return false;
  const QyDbObjectId viewportId = ViewportUnder(point);
  if (viewportId.isNull()) return false;
  QyGePoint3d model;
  {
    // Opened in a block of its own so that the viewport is closed again before the pick starts.
    QyDbObjectPointer<QyDbViewport> viewport(viewportId, QyDb::kForRead);
    if (viewport.openStatus() != Qycore::eOk) return false;
    model = viewport->LayoutToModelCoord(point);
  }
  QyArray<QyGePoint3d> points;
  points.append(model);
  QyArray<QyDbObjectId> found;
  {
    // Picking looks at model space while the paper layout stays current.
    CTempSSetToModel toModel(points);
    KplDbgUtils::findEntAtPoint(model, nullptr, found, -1.0, nullptr);
  }
  if (output != nullptr)
    for (int32_t i = 0; i < found.length(); ++i) output->AddObjectId(found[i].asOldId());
  // Tells whether something was found even when there is no output to take the ids.
  return found.length() != 0;
}

}  // namespace sampleapp
