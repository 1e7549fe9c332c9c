/*
 * Turns a grip point into a square of pixels for painting and for hit testing, and takes grips and
 * their reactor off entities. For painting, GetGripRect centres half of GetGripSize on the pixel
 * from GripPixelOf, which rounds to the nearest. Hit testing truncates the grip and the cursor
 * instead and compares whole pixels. The removal helpers work on one display handle or one entity,
 * and the callers walk the views.
 */
#include "drawcore/commands/KvGripFunctions.h"

#include <cmath>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvGripObject.h"
#include "drawcore/commands/KvGripOptObjectReactor.h"
#include "drawcore/core/KvDrawData.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"

namespace {
// The control's CorelDRAW mode lives in the control above; the grips read the process default
// that every control copies.
int ScaledForMode(int size) {
  if (!KvDrawData::Get().corelDrawMode) return size;
  // The cast cuts toward zero: a size of 9 gives 7.2 and so 7, a size of 10 gives 8.
  return static_cast<int>(size * 0.8);
}
}  // namespace

int GetGripSize(void* displayHandle, KvDocBase* document) {
  static_cast<void>(document);
  const int size = displayHandle != nullptr
                       ? KvDisplay::GripRectWdith(KvDisplay::TraitsView(displayHandle))
                       : Kv::GripRectWdith();
  return ScaledForMode(size);
}

int GetGripSize(const KvTempDisplayObject* object) {
  return GetGripSize(object != nullptr ? object->GetDisplayHandle() : nullptr, nullptr);
}

POINT GripPixelOf(void* displayHandle, const QyGePoint3d& point) {
  KvViewData* view = KvDisplay::TraitsViewData(displayHandle);
  // Without view data the result is pixel 0,0, which a caller cannot tell from a real position.
  if (view == nullptr) return POINT{0, 0};
  const QyGePoint3d v = KvTempObjects::DrawingToClient(*view, point);
  // The pixel the display draws the point on: the nearest whole view coordinate.
  return POINT{static_cast<LONG>(std::floor(v.x + 0.5)), static_cast<LONG>(std::floor(v.y + 0.5))};
}

RECT GetGripRect(const KvTempDisplayObject* object, const QyGePoint3d& point) {
  const POINT c = GripPixelOf(object->GetDisplayHandle(), point);
  // A size of 9 gives a half of 4, so the box runs from c - 4 to c + 4 and is 8 wide.
  const int h = static_cast<int>(GetGripSize(object) * 0.5);
  return RECT{c.x - h, c.y - h, c.x + h, c.y + h};
}

bool GripHitTest(const KvGripObject* grip, const QyGePoint2d& cursor, double& distance) {
  KvViewData* view = KvDisplay::TraitsViewData(grip->GetDisplayHandle());
  if (view == nullptr) {
    // There is no hit without a view, but the distance is still set, measured from pixel 0,0.
    distance = std::hypot(std::trunc(cursor.x), std::trunc(cursor.y));
    return false;
  }
  return GripHitTest(*view, GetGripSize(grip), grip->GripPoint(), cursor, distance);
}

bool GripHitTest(const KvViewData& view, int size, const QyGePoint3d& point,
                 const QyGePoint2d& cursor, double& distance) {
  const QyGePoint3d v = KvTempObjects::DrawingToClient(view, point);
  // Both positions are cut to whole pixels before they are compared: a grip at x 100.9 and a
  // cursor at x 103.2 are 3 apart, not 2.3.
  const POINT c{static_cast<LONG>(std::trunc(v.x)), static_cast<LONG>(std::trunc(v.y))};
  const POINT p{static_cast<LONG>(std::trunc(cursor.x)), static_cast<LONG>(std::trunc(cursor.y))};
  const double dx = static_cast<double>(p.x - c.x);
  const double dy = static_cast<double>(p.y - c.y);
  // Not hypot: this runs for every grip of the view on every mouse move.
  distance = std::sqrt(dx * dx + dy * dy);
  const int h = static_cast<int>(size * 0.5);
  // With h = 4 and the centre at x 100, the cursor hits from x 96 to 103.
  return CRect(c.x - h, c.y - h, c.x + h, c.y + h).PtInRect(p);
}

void DrawGripBox(CDC* dc, const RECT& box, uint32_t colour) {
  if (dc == nullptr) return;
  dc->FillSolidRect(box.left, box.top, box.right - box.left, box.bottom - box.top, colour);
  CPen pen(PS_SOLID, 1, RGB(91, 91, 91));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(box.left, box.top);
  // LineTo leaves out its end pixel, but each side starts where the last one stopped, so the four
  // calls close the outline. Its right and bottom sides lie just outside the filled area.
  dc->LineTo(box.right, box.top);
  dc->LineTo(box.right, box.bottom);
  dc->LineTo(box.left, box.bottom);
  dc->LineTo(box.left, box.top);
  // The old pen must go back before the local pen is destroyed, as a pen may not be deleted while
  // it is selected.
  dc->SelectObject(previous);
}

bool DeleteEntityGripObjects(void* displayHandle, const QyDbEntity* entity) {
  if (displayHandle == nullptr || entity == nullptr) return false;
  bool deleted = false;
  for (KvTempDisplayObject* object :
       KvTempDisplayObjectControl::Get(displayHandle, &KvGripObject::classKvGripObject)) {
    if (static_cast<KvGripObject*>(object)->EntityId() != entity->objectId()) continue;
    // Del stands before the || so that it runs for each matching grip; the other way round, the
    // first success would stop the deleting.
    deleted = KvTempDisplayObjectControl::Del(object) || deleted;
  }
  return deleted;
}

void DetachGripReactor(const QyDbObjectId& entity) {
  // Declared before the pointer and so destroyed after it: the entity is closed while this guard
  // is still in force.
  CDesableNodifyObjectModify quiet;
  QyDbObjectPointer<QyDbEntity> open(entity, QyDb::kForWrite);
  if (open.object() != nullptr) open->removeReactor(KvGripOptObjectReactor::Instance());
}

const QyDbEntity* ErasedEntityWithGrips(const QyDbObject* object, KvDocArx*& document) {
  document = nullptr;
  const auto* entity = QyDbEntity::cast(object);
  const QyDbDatabase* database = entity != nullptr ? entity->database() : nullptr;
  if (database == nullptr) return nullptr;
  for (KvDocArx* live : KvDocArx::AllDocuments())
    if (live->DataBase() == database) {
      document = live;
      break;
    }
  if (document == nullptr) {
    // Asked just when no live document works on the database.
    QyApDocument* named = database->imp()->GetDocument();
    document = named != nullptr ? named->Doc() : nullptr;
  }
  // The document may already be set when null is returned here, so callers must test the returned
  // entity, not the document.
  if (document == nullptr || document->IsFastExit() || KvSystemEventManager::IsSuddenExitApping() ||
      KvSystemEventManager::IsSystemDestroying() || !entity->isErased())
    return nullptr;
  return entity;
}
