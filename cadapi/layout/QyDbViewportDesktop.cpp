// The viewport's members that only the desktop family has: the sheet-to-model matrix and the
// model entities the viewport shows, both through the desktop kernel's view services.
#include "cadapi/layout/QyDbViewport.h"

#include "cadapi/layout/QyDbViewportDetail.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"

namespace {

// Whether an entity's extents, carried onto the sheet, meet the sheet rectangle (crossing;
// touching counts) or lie strictly inside it. Under a twist the extents land on the sheet as a
// turned box: its two ends alone tell neither, so all four corners are carried. Inside holds
// when every corner is inside; crossing when no axis of either box separates the two.
bool ExtentsTaken(const QyGeMatrix3d& toSheet, const QyDbExtents& extents, double left,
                  double bottom, double right, double top, bool crossing) {
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  const QyGePoint3d corners[4] = {toSheet * low, toSheet * QyGePoint3d(high.x, low.y, low.z),
                                  toSheet * high, toSheet * QyGePoint3d(low.x, high.y, low.z)};
  double x1 = corners[0].x, y1 = corners[0].y, x2 = x1, y2 = y1;
  for (const QyGePoint3d& c : corners) {
    x1 = std::min(x1, c.x);
    y1 = std::min(y1, c.y);
    x2 = std::max(x2, c.x);
    y2 = std::max(y2, c.y);
  }
  if (!crossing) return x1 > left && y1 > bottom && x2 < right && y2 < top;
  if (x1 > right || y1 > top || x2 < left || y2 < bottom) return false;
  const QyGePoint2d sheet[4] = {QyGePoint2d(left, bottom), QyGePoint2d(right, bottom),
                                QyGePoint2d(right, top), QyGePoint2d(left, top)};
  // The turned box's own edges: an edge along a sheet axis adds nothing to the test above.
  for (int e = 0; e < 2; ++e) {
    const double dx = corners[e + 1].x - corners[e].x, dy = corners[e + 1].y - corners[e].y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || std::abs(dx) <= length * 1e-12 || std::abs(dy) <= length * 1e-12) continue;
    // Along the edge's normal (-dy, dx).
    auto along = [&](double x, double y) { return -dy * x + dx * y; };
    double boxLow = along(corners[0].x, corners[0].y), boxHigh = boxLow;
    for (const QyGePoint3d& c : corners) {
      boxLow = std::min(boxLow, along(c.x, c.y));
      boxHigh = std::max(boxHigh, along(c.x, c.y));
    }
    double sheetLow = along(sheet[0].x, sheet[0].y), sheetHigh = sheetLow;
    for (const QyGePoint2d& c : sheet) {
      sheetLow = std::min(sheetLow, along(c.x, c.y));
      sheetHigh = std::max(sheetHigh, along(c.x, c.y));
    }
    if (boxLow > sheetHigh || boxHigh < sheetLow) return false;
  }
  return true;
}

}  // namespace

using QyDbViewportDetail::DisplayScope;
using QyDbViewportDetail::ModelIdsCrossing;

QyGeMatrix3d QyDbViewport::getLayoutToModelCoordMatrix() const {
  DisplayScope scope(PlaceModelView());
  if (scope.display == nullptr) return QyGeMatrix3d::kIdentity;
  const QyDbViewportImp& v = *m_viewportImp;
  const double a = DeviceHeight(v.m_width, v.m_height);
  const QyGePoint3d& centre = v.m_centerPoint;
  return KvViewDataServices::getVToDMatrix(*KvDisplay::ViewData(scope.display)) *
         QyGeMatrix3d::translation(QyGeVector3d(500.0, a * 0.5, 0.0)) *
         QyGeMatrix3d::translation(-centre.asVector()) *
         QyGeMatrix3d::scaling(1000.0 / v.m_width, centre);
}

bool QyDbViewport::getEntitys(QyArray<QyDbObjectId>& ids, bool crossing) const {
  assertReadEnabled();
  if (!IsUsable()) return false;
  QyDbDatabase* db = database();
  if (db == nullptr) return false;
  QyDbObjectId space;
  if (Kv::GetDatabaseDocument(db, space) == nullptr) return false;
  KvLayoutViewportComponent* model = QyDbLayoutImp::GetModelSpaceViewprotComponent(db);
  if (model == nullptr || model->DisplayHandle() == nullptr) return false;
  if (ownerId() == model->getBlockTableRecordId()) return false;

  const std::set<QyDbObjectId> frozen = FrozenLayers();
  const QyGeMatrix3d toSheet = getLayoutToModelCoordMatrix().inverse();
  DisplayScope scope(PlaceModelView());
  if (scope.display == nullptr) return false;
  double x1 = 0, y1 = 0, x2 = 10, y2 = 10;
  KvViewDataServices::GetDocBound(*KvDisplay::ViewData(scope.display), x1, y1, x2, y2);
  KvServices::ModelSpaceView().ZoomPointToSearchSpace(x1, y1, model->ActiveViewRecordId());
  KvServices::ModelSpaceView().ZoomPointToSearchSpace(x2, y2, model->ActiveViewRecordId());
  const QyDbViewportImp& v = *m_viewportImp;
  const double left = v.m_centerPoint.x - v.m_width / 2, right = v.m_centerPoint.x + v.m_width / 2;
  const double bottom = v.m_centerPoint.y - v.m_height / 2,
               top = v.m_centerPoint.y + v.m_height / 2;
  // Gathered first and stored once: the viewport may show a whole drawing.
  std::vector<QyDbObjectId> taken;
  for (int64_t owner : ModelIdsCrossing(model->DisplayHandle(), x1, y1, x2, y2)) {
    QyDbObjectId id;
    id.setFromOldId(owner);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (!frozen.empty() && frozen.count(entity->layerId()) != 0) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) != Qycore::eOk ||
        ExtentsTaken(toSheet, extents, left, bottom, right, top, crossing))
      taken.push_back(id);
  }
  ids.append(taken.data(), static_cast<int32_t>(taken.size()));
  if (!v.m_on) ids.setLogicalLength(0);
  return ids.length() != 0;
}
