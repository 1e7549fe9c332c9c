#include "cadapi/draw/KvDrawToDC.h"

#include <vector>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// A kernel display for one call, sized and zoomed to the picture.
class TemporaryDisplay {
 public:
  TemporaryDisplay(int width, int height, double x1, double y1, double x2, double y2)
      : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    KvViewData* view = m_handle != nullptr ? KvDisplay::ViewData(m_handle) : nullptr;
    if (view == nullptr || !view->setViewSize(width, height)) return;
    bool recomputed = false;
    m_ready = view->ZoomW(QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y2, 0.0), recomputed);
  }
  ~TemporaryDisplay() {
    if (m_handle == nullptr) return;
    KvDisplay::Release(m_handle);
    GraphUnitPropertyManage::ReleaseDisplay(m_handle);
  }
  TemporaryDisplay(const TemporaryDisplay&) = delete;
  TemporaryDisplay& operator=(const TemporaryDisplay&) = delete;

  bool IsReady() const { return m_ready; }
  void* Handle() const { return m_handle; }

  // The units the view shows, drawn into the DC. The shared kernel offers no two-dimensional
  // form of the display query, so the space data is asked directly for the view's window.
  void Draw(CDC* dc) const {
    KvViewData* view = KvDisplay::ViewData(m_handle);
    SpaceData* space = KvDisplay::TraitsSearchSpace(m_handle);
    const QyGePoint3d low = view->VToL(QyGePoint3d(0.0, 0.0, 0.0));
    const QyGePoint3d high = view->VToL(QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0.0));
    std::vector<SpaceData::stuGraphUnit*> chains;
    SpaceData::stuGraphUnit* virtualChain = nullptr;
    if (!space->GetForDisplayAndVirtual(low.x, low.y, high.x, high.y, chains, virtualChain)) return;
    GraphUnitDraw draw(chains, *view, space);
    draw.NormalCDCDraw(dc);
  }

 private:
  void* m_handle;
  bool m_ready = false;
};

QyDbDatabase* DatabaseOrActive(QyDbDatabase* database) {
  if (database != nullptr) return database;
  return KvServices::ActiveDocument().workingDatabase();
}

void FillBackground(CDC* dc, int width, int height, const COLORREF* background) {
  if (background != nullptr) dc->FillSolidRect(0, 0, width, height, *background);
}

}  // namespace

namespace Kv {

bool DrawEntityToDc(QyDbEntity* entity, int width, int height, double x1, double y1, double x2,
                    double y2, CDC* dc, QyDbDatabase* database, const COLORREF* background) {
  database = DatabaseOrActive(database);
  if (database == nullptr || dc == nullptr || entity == nullptr || width <= 0 || height <= 0)
    return false;
  TemporaryDisplay display(width, height, x1, y1, x2, y2);
  if (!display.IsReady()) return false;
  {
    GraphUnitOptForSearchSpace writer(display.Handle());
    EntityWorldDrawOption option(&writer, database, false, false, false, 1.0,
                                 kQyGiDeviceContextDisplay);
    option.WorldDraw(entity, false, QyDbObjectId());
  }
  FillBackground(dc, width, height, background);
  display.Draw(dc);
  return true;
}

bool DrawEnitysToDc(const QyArray<QyDbObjectId>& ids, int width, int height, double x1, double y1,
                    double x2, double y2, CDC* dc, QyDbDatabase* database,
                    const COLORREF* background) {
  database = DatabaseOrActive(database);
  if (database == nullptr || dc == nullptr || width <= 0 || height <= 0) return false;
  TemporaryDisplay display(width, height, x1, y1, x2, y2);
  if (!display.IsReady()) return false;
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display.Handle(), nullptr, database, 2000,
                                                     -1000.0, 1.0, false, -1.0);
  FillBackground(dc, width, height, background);
  display.Draw(dc);
  return true;
}

}  // namespace Kv
