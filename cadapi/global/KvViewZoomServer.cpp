// The server family's zooms: straight on the view of a display handle.
#include "cadapi/global/KvViewZoom.h"

#include <cmath>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/global/KvViewZoomDetail.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

using KvViewZoomDetail::AddMargin;
using KvViewZoomDetail::Finite;

bool Kv::ZoomWImp(double minX, double minY, double /*minZ*/, double maxX, double maxY,
                  double /*maxZ*/, void* view, bool& done, bool margin) {
  done = false;
  if (!Finite(minX, minY, maxX, maxY) || minX == maxX || minY == maxY) return false;
  KvViewData* data = view != nullptr ? KvDisplay::ViewData(view) : nullptr;
  if (data == nullptr) return false;
  double width = std::fabs(maxX - minX);
  double height = std::fabs(maxY - minY);
  if (margin) AddMargin(data->GetVxlong(), data->GetVylong(), width, height);
  const QyGePoint2d centre((minX + maxX) * 0.5, (minY + maxY) * 0.5);
  bool recomputed = false;
  if (!data->ZoomW(QyGePoint3d(centre.x - width * 0.5, centre.y - height * 0.5, 0),
                   QyGePoint3d(centre.x + width * 0.5, centre.y + height * 0.5, 0), recomputed))
    return false;
  done = recomputed;
  return true;
}

bool Kv::ZoomE(void* display, const QyDbObjectId& space, bool& done, QyDbDatabase* database) {
  done = false;
  if (display == nullptr) return false;
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  const bool shown = database != nullptr ? Kv::GetQyDbDatabaseBound(database, minX, minY, minZ,
                                                                    maxX, maxY, maxZ, space)
                                         : Kv::GetBlockRecordBound(space, minX, minY, maxX, maxY);
  if (!shown) return false;
  WidenThinExtents(minX, minY, maxX, maxY);
  return ZoomWImp(minX, minY, minZ, maxX, maxY, maxZ, display, done, true);
}
