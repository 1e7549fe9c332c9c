/*
 * Renders entities to a device context by way of a short-lived kernel display. Both entry points
 * keep one order: choose the database, check the arguments, size and zoom the display, write the
 * units, fill the background, draw. Each check that can return false comes before the fill, so a
 * refused call leaves the device context untouched.
 */
#include "cadapi/draw/KvDrawToDC.h"

#include <vector>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/KvOwnDisplay.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// A kernel display for one call, sized and zoomed to the picture.
class TemporaryDisplay {
 public:
  TemporaryDisplay(int width, int height, double x1, double y1, double x2, double y2) {
    // Without a handle, view data or an accepted size the object stays not ready, which callers
    // must test before drawing.
    KvViewData* view =
        m_display.Handle() != nullptr ? KvDisplay::ViewData(m_display.Handle()) : nullptr;
    if (view == nullptr || !view->setViewSize(width, height)) return;
    bool recomputed = false;
    m_ready = view->ZoomW(QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y2, 0.0), recomputed);
  }

  bool IsReady() const { return m_ready; }
  void* Handle() const { return m_display.Handle(); }
  void Draw(CDC* dc) const { m_display.Draw(dc); }

 private:
  KvOwnDisplay m_display;
  bool m_ready = false;
};

// The result can still be null, so callers test it after this call, not before.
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
    // The inner block destroys the option first and then the writer it points to, both before the
    // display is drawn below.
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
  // An empty id list is not refused: the picture is then just the background, and the result is
  // true.
  if (database == nullptr || dc == nullptr || width <= 0 || height <= 0) return false;
  TemporaryDisplay display(width, height, x1, y1, x2, y2);
  if (!display.IsReady()) return false;
  // The gap limit of -1000 is not above 0, so narrow linetype gaps are not drawn solid. The result
  // is not tested because it is true in every case.
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display.Handle(), nullptr, database, 2000,
                                                     -1000.0, 1.0, false, -1.0);
  FillBackground(dc, width, height, background);
  display.Draw(dc);
  return true;
}

}  // namespace Kv
