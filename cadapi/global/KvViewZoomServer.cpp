// The server family's zooms: straight on the view of a display handle.
#include "cadapi/global/KvViewZoom.h"

#include <cmath>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/global/KvViewZoomDetail.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

using KvViewZoomDetail::AddMargin;
using KvViewZoomDetail::Finite;

namespace {

// What a zoom to the drawing frames: the extents of the space, through the database when there
// is one, else of the block record, a side too thin to frame widened; false when nothing shows.
bool ShownExtents(const QyDbObjectId& space, QyDbDatabase* database, double& minX, double& minY,
                  double& minZ, double& maxX, double& maxY, double& maxZ) {
  const bool shown = database != nullptr ? Kv::GetQyDbDatabaseBound(database, minX, minY, minZ,
                                                                    maxX, maxY, maxZ, space)
                                         : Kv::GetBlockRecordBound(space, minX, minY, maxX, maxY);
  if (!shown) return false;
  Kv::WidenThinExtents(minX, minY, maxX, maxY);
  return true;
}

}  // namespace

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

bool Kv::ZoomExtentsWindow(void* display, const QyDbObjectId& space, QyDbDatabase* database,
                           QyGePoint3d& low, QyGePoint3d& high) {
  const KvViewData* data = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (data == nullptr) return false;
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  if (!ShownExtents(space, database, minX, minY, minZ, maxX, maxY, maxZ)) return false;
  if (!Finite(minX, minY, maxX, maxY)) return false;
  double width = std::fabs(maxX - minX);
  double height = std::fabs(maxY - minY);
  AddMargin(data->GetVxlong(), data->GetVylong(), width, height);
  const QyGePoint2d centre((minX + maxX) * 0.5, (minY + maxY) * 0.5);
  low.set(centre.x - width * 0.5, centre.y - height * 0.5, 0.0);
  high.set(centre.x + width * 0.5, centre.y + height * 0.5, 0.0);
  return true;
}

bool Kv::ZoomE(void* display, const QyDbObjectId& space, bool& done, QyDbDatabase* database) {
  done = false;
  if (display == nullptr) return false;
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  if (!ShownExtents(space, database, minX, minY, minZ, maxX, maxY, maxZ)) return false;
  if (!ZoomWImp(minX, minY, minZ, maxX, maxY, maxZ, display, done, true)) return false;
  // The graph units keep their logic coordinates as floats: the logic square is fitted to the
  // window, centred on it, so that the drawing keeps its precision whatever its size and
  // wherever it lies. The display data must then be built anew.
  KvViewData* data = KvDisplay::ViewData(display);
  const QyGeMatrix3d dToL = data->GetMatDToL();
  const QyGeMatrix3d lToW = data->GetMatLToW();
  // A 3d view has no document window to fit.
  if (data->Is3dMode() || !data->ReCalcData(-1)) return true;
  // A square that already fits moves neither corner of the extents by a millionth of their
  // logic length: it stays as it was, and so does the display data.
  const QyGePoint3d low(minX, minY, 0.0), high(maxX, maxY, 0.0);
  const QyGeMatrix3d fitted = data->GetMatDToL();
  const double kept = 1e-6 * (fitted * low).distanceTo(fitted * high);
  if ((fitted * low).distanceTo(dToL * low) <= kept &&
      (fitted * high).distanceTo(dToL * high) <= kept) {
    data->SetDToL(dToL);
    data->SetLToW(lToW);
  } else {
    done = true;
  }
  return true;
}
