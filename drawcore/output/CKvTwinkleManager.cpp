/*
 * Runs the flashing of one document's view as a loop driven by a window timer. TwinkeEnt records
 * an entity, watches it and starts the one timer shared by all entities. Each tick comes through
 * OnViewMsg to Flash, which gathers the entities' kept units, draws them over the view and retires
 * those whose count has run out. Reactor callbacks run beside that loop, dropping units that a
 * change has made stale and removing entities that are erased or going. DrawTwinkle stands apart:
 * it makes its own units for image marks on each call and touches neither counts nor kept units.
 */
#include "drawcore/output/CKvTwinkleManager.h"

#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvTwinkleGraphData.h"
#include "drawcore/output/CKvTwinkleUnits.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/desktop/KvBmpDC.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"

namespace {

// The regeneration types of a flash tick and of the kernel's drawing callback.
constexpr QyGiRegenType kTickRegen = static_cast<QyGiRegenType>(7);
constexpr QyGiRegenType kCallbackRegen = static_cast<QyGiRegenType>(9);

// Null for a null database and for one the document manager has no document for.
KvDocBase* DocumentOf(QyDbDatabase* database) {
  QyApDocument* document = database != nullptr ? Kv::qyDocManager()->document(database) : nullptr;
  return document != nullptr ? document->Doc() : nullptr;
}

// Yields a default id when the database is null or its layout does not open. Callers compare the
// result with each entity's owner to leave out what lies on other layouts.
QyDbObjectId CurrentLayoutRecord(QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  return layout.object() != nullptr ? layout->getBlockTableRecordId() : QyDbObjectId();
}

// A DC of the view window's client area for the length of one drawing.
class ViewDC {
 public:
  // FromHandlePermanent finds only windows that already have a lasting CWnd and makes no temporary
  // one. Otherwise Get() stays null, so callers must test it before drawing.
  explicit ViewDC(HWND view)
      : m_window(view != nullptr ? CWnd::FromHandlePermanent(view) : nullptr) {
    if (m_window != nullptr) m_dc = m_window->GetDC();
  }
  ~ViewDC() {
    if (m_dc != nullptr) m_window->ReleaseDC(m_dc);
  }
  // A copy would release the same DC a second time.
  ViewDC(const ViewDC&) = delete;
  ViewDC& operator=(const ViewDC&) = delete;
  CDC* Get() const { return m_dc; }

 private:
  CWnd* m_window;
  CDC* m_dc = nullptr;
};

}  // namespace

// The database stays null for a document that is not a KvDocArx. Registering here is what brings
// the view's messages, and with them the timer ticks, to OnViewMsg.
CKvTwinkleManager::CKvTwinkleManager(KvDocBase* document)
    : IIntelliCmd(document),
      m_document(document),
      m_database(document != nullptr && dynamic_cast<KvDocArx*>(document) != nullptr
                     ? static_cast<KvDocArx*>(document)->DataBase()
                     : nullptr) {
  if (m_document != nullptr) Kv::GetDocMessageManager(m_document)->RegistIntelliCmd(this);
}

CKvTwinkleManager::~CKvTwinkleManager() {
  // The units go before the entities are opened for write: openedForModify and modified test
  // m_units, so a notification arriving during the loop finds nothing to drop.
  m_units.reset();
  for (const QyDbObjectId& id : m_entities) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.object() != nullptr) entity->removeReactor(this);
  }
  // The message manager may be gone with the document's windows already.
  if (KvMessageManager* messages = Kv::FindDocMessageManager(m_document))
    messages->UnRegistIntelliCmd(this);
}

HWND CKvTwinkleManager::ViewWindow() const {
  return m_document != nullptr ? Kv::GetDocViewWindow(m_document) : nullptr;
}

bool CKvTwinkleManager::TwinkeEnt(const QyDbObjectId& id, int times) {
  // Watching the entity needs write access; taking a reactor changes nothing of the drawing and
  // leaves no undo record.
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  if (entity.object() == nullptr || entity->isErased()) return false;
  if (DocumentOf(entity->database()) != m_document) return false;
  m_entities.insert(id);
  entity->addReactor(this);
  // An entity with no entry in m_counts flashes until stopped. Zero or less adds no entry, yet it
  // does not lift an earlier limit either: with 2 flashes left, a further call leaves 2.
  if (times > 0) m_counts.emplace(id, times);
  const HWND view = ViewWindow();
  // One timer serves every entity, so only the first starts it. Without a view window the entity
  // is still recorded, and a later call made once there is a window starts the timer for all.
  if (!m_timerRunning && view != nullptr) {
    GraphUnitDraw::RetSetColorIndex();
    ::SetTimer(view, kTimerId, static_cast<UINT>(KvDrawData::Get().twinkleTime), nullptr);
    m_timerRunning = true;
  }
  return true;
}

void CKvTwinkleManager::StopTimer() {
  if (!m_timerRunning) return;
  // Clearing the flag lets the next TwinkeEnt call SetTimer again; for the same window and id that
  // replaces a timer instead of adding a second.
  m_timerRunning = false;
  const HWND view = ViewWindow();
  if (view != nullptr && ::IsWindowVisible(view)) ::KillTimer(view, kTimerId);
}

bool CKvTwinkleManager::RemoveEntity(const QyDbObject* object, bool removeReactor, bool stopTimer) {
  if (object == nullptr) return true;
  // Reactor callbacks hand over a const object, while leaving its reactor list needs a mutable
  // one.
  if (removeReactor) const_cast<QyDbObject*>(object)->removeReactor(this);
  m_entities.erase(object->objectId());
  m_counts.erase(object->objectId());
  if (m_units != nullptr) m_units->Drop(object->objectId());
  if (stopTimer && m_entities.empty()) StopTimer();
  return true;
}

bool CKvTwinkleManager::StopAll() {
  // The reactors are removed while m_entities still holds the ids; once it is cleared there is no
  // way back to the watched objects.
  for (const QyDbObjectId& id : m_entities) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.object() != nullptr) entity->removeReactor(this);
  }
  m_entities.clear();
  m_counts.clear();
  if (m_units != nullptr) m_units->DropAll();
  StopTimer();
  return true;
}

void CKvTwinkleManager::goodbye(const QyDbObject* object) {
  // The object is itself going, so its reactor list is left alone and only this manager's records
  // are cleared.
  if (QyDbEntity::cast(object) != nullptr) RemoveEntity(object, false, true);
}

void CKvTwinkleManager::erased(const QyDbObject* object, bool erasing) {
  // A call with erasing false, when an erase is undone, does nothing: the entity comes back
  // without flashing.
  if (erasing && QyDbEntity::cast(object) != nullptr) RemoveEntity(object, true, true);
}

void CKvTwinkleManager::openedForModify(const QyDbObject* object) {
  if (m_units != nullptr && object != nullptr) m_units->Drop(object->objectId());
}

void CKvTwinkleManager::modified(const QyDbObject* object) {
  // Drops once more after the change, because units made since the object was opened may show its
  // earlier state.
  if (m_units != nullptr && object != nullptr) m_units->Drop(object->objectId());
}

BOOL CKvTwinkleManager::OnViewMsg(const MSG& msg) {
  const HWND view = ViewWindow();
  if (m_document == nullptr || view == nullptr || !::IsWindowVisible(view)) return 0;
  if (msg.message != WM_TIMER || msg.hwnd != view || msg.wParam != kTimerId) return 0;
  // While a command runs flashing pauses, unless it is to go on always.
  KvMessageManager* messages = Kv::FindDocMessageManager(m_document);
  // A paused tick returns before Flash, so no count runs down: an entity with 3 flashes left still
  // has 3 when the command ends.
  if (!Kv::isAlwaysTwinke() && messages != nullptr && messages->isRuning()) return 0;
  Flash();
  return 1;
}

// Relies on OnViewMsg having checked m_document and the view window. The steps are: wipe if a
// count ran out, gather units, draw, then retire entities.
void CKvTwinkleManager::Flash() {
  void* display = m_document->DisplayHandle();
  KvViewData* viewData = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  bool expired = false;
  for (const auto& [id, count] : m_counts) expired = expired || count <= 0;
  // The flash before is wiped once a count has run out.
  if (expired && display != nullptr)
    KvDisplay::UpdateDisplay(m_document, display, nullptr, 0, 0, nullptr, 0, false, false);
  const QyDbObjectId layout = CurrentLayoutRecord(m_database);
  // The entities' units of the tick before, unless they changed or the display did.
  if (m_units == nullptr) m_units = std::make_unique<CKvTwinkleUnits>(m_database);
  // Fit has to come before any Of: it discards units that no longer suit the display and sets the
  // starting point for lookups in id order, the order m_entities is walked in.
  m_units->Fit(display);
  m_tick.clear();
  bool drawn = false, mark = false;
  for (const QyDbObjectId& id : m_entities) {
    auto count = m_counts.find(id);
    // The count is tested, then lowered. With 3 flashes, three ticks draw and leave 2, 1 and 0;
    // the fourth finds 0, wipes the view above, draws nothing and leaves -1, which marks the
    // entity as done. A tick also uses up a flash for an entity on another layout.
    const bool draw = count == m_counts.end() || count->second-- > 0;
    if (!draw) continue;
    const CKvTwinkleUnits::Entry* entry = m_units->Of(id, kTickRegen);
    if (entry == nullptr || entry->owner != layout) continue;
    m_tick.insert(m_tick.end(), entry->units.begin(), entry->units.end());
    drawn = true;
    mark = mark || entry->mark;
  }
  const ViewDC dc(ViewWindow());
  if (dc.Get() != nullptr && viewData != nullptr && drawn) {
    GraphUnitDraw flash(m_tick, *viewData, m_units->Space());
    KvBmpDC picture;
    // An image mark shows its pictures over a fresh view, drawn off screen so the window does
    // not flicker.
    if (mark && picture.Create(static_cast<int>(viewData->GetVxlong()),
                               static_cast<int>(viewData->GetVylong()), 0)) {
      // The view is painted into the picture first, the flash over it, and the finished image is
      // copied to the window in one step.
      KvDisplay::UpdateDisplay(m_document, display, &picture, 0, 0, nullptr, 0, false, false);
      flash.TwinkeDraw(&picture);
      dc.Get()->BitBlt(0, 0, picture.Width(), picture.Height(), &picture, 0, 0, SRCCOPY);
    } else {
      flash.TwinkeDraw(dc.Get());
    }
  }
  // Ids are collected first because RemoveEntity erases from m_counts, which would break a loop
  // over it. This also has to follow the drawing, since dropping an entity frees units that m_tick
  // still points to.
  std::vector<QyDbObjectId> done;
  for (const auto& [id, count] : m_counts)
    if (count < 0) done.push_back(id);
  for (const QyDbObjectId& id : done) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.object() != nullptr)
      RemoveEntity(entity.object(), true, false);
    else
      m_entities.erase(id), m_counts.erase(id);
  }
  // Retiring entities above never stops the timer; it ends here, on the first tick that draws
  // nothing. Entities still waiting on another layout are stopped with it.
  if (!drawn) StopAll();
}

void CKvTwinkleManager::DrawTwinkle(CDC* dc) {
  if (m_document == nullptr || !Kv::isAlwaysTwinke() || m_entities.empty()) return;
  void* display = m_document->DisplayHandle();
  KvViewData* viewData = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (viewData == nullptr) return;
  const QyDbObjectId layout = CurrentLayoutRecord(m_database);
  // The collector is declared before the option and the flash that use it, so it is destroyed
  // after them, and its units are freed only when the drawing is over.
  CKvTwinkleGraphData collector(display);
  EntityWorldDrawOption option(&collector, m_database, false, false, false, 1.0, kCallbackRegen);
  bool drawn = false;
  for (const QyDbObjectId& id : m_entities) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.object() == nullptr || entity->ownerId() != layout ||
        QyDbKvImageMark::cast(entity.object()) == nullptr)
      continue;
    option.WorldDraw(entity.object(), false, QyDbObjectId());
    drawn = true;
  }
  if (!drawn) return;
  GraphUnitDraw flash(collector.Units(), *viewData, collector.GetSpaceData());
  // A DC passed in remains the caller's and is not released here; only the view's own DC, taken
  // below, is.
  if (dc != nullptr) {
    flash.TwinkeDraw(dc);
    return;
  }
  const ViewDC view(ViewWindow());
  if (view.Get() != nullptr) flash.TwinkeDraw(view.Get());
}
