/*
 * Keeps an entity's graph units in step with it from its opening for write to its close. Opening
 * either drops the units or sets the dirty mark; the close then restyles units that remain, or
 * draws the entity when it has none. The chain belongs to the kernel display, which may release or
 * reuse units by itself, so IsStillShown is tested before a remembered chain is removed or
 * restyled. Hiding is separate: its ids live in one set shared by all displays.
 */
#include "cadapi/draw/KvEntityDisplayDataControl.h"

#include <set>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/KvMainDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOObject.h"
#include "platform/win/KvFamily.h"

namespace {

// Every entity gets a control of this kind as it is made.
class ControlPerEntity : public KvEntityDisplayService {
 public:
  // The service keeps no pointer to the new control, so ownership passes to the caller.
  KvDisplayDataControl* MakeControl(QyDbEntity* entity) override {
    return new KvEntityDisplayDataControl(entity);
  }
};

// The display of the current layout of the entity's document, when the entity belongs to
// that layout; null otherwise.
void* CurrentLayoutDisplay(const QyDbEntity* entity) {
  // An entity owned by a block definition or another layout fails the owner test, and opening or
  // closing it then leaves the display alone.
  QyDbObjectImp* object = entity->imp();
  QyDbObjectId space;
  KvDocBase* document = Kv::GetDatabaseDocument(object->database(), space);
  if (document == nullptr || space.isNull() || object->ownerId() != space) return nullptr;
  return document->DisplayHandle();
}

// The layer is read without the open protocol; an entity without a layer is on none.
bool OnFrozenLayer(const QyDbEntity* entity) {
  // A layer whose id record holds no object counts as not frozen.
  QyDbIdRecord* record = entity->entityImp()->m_layer.record();
  if (record == nullptr || record->object == nullptr) return false;
  QyDbLayerTableRecord* layer = QyDbLayerTableRecord::cast(record->object);
  return layer != nullptr && layer->isFrozen();
}

// The static cast is valid only if V is the vertex type of the buffer's format; the switch in
// Recolour guarantees that pairing.
template <class V>
void RecolourRun(KvVBOObject* buffer, KvPixel colour) {
  auto* run = static_cast<KvVBORun<V>*>(buffer);
  V* vertices = run->RunVertices();
  if (vertices == nullptr) return;
  for (uint64_t i = 0; i < run->VertexCount(); ++i) vertices[i].colors.value = colour.value;
}

// Image buffers keep their own colours.
void Recolour(KvVBOObject* buffer, KvPixel colour) {
  using namespace KvVBO;
  // A further coloured vertex format needs its own case here, or its buffers would keep the old
  // colour after a restyle.
  switch (buffer->GetType()) {
    case VertexTraits<_kvV2F_C4B>::kFormat:
      RecolourRun<_kvV2F_C4B>(buffer, colour);
      break;
    case VertexTraits<_kvV3F_C4B>::kFormat:
      RecolourRun<_kvV3F_C4B>(buffer, colour);
      break;
    case VertexTraits<_kvV3F_C4B_TRIANGLE>::kFormat:
      RecolourRun<_kvV3F_C4B_TRIANGLE>(buffer, colour);
      break;
    case VertexTraits<_kvV2F_C4B_TRIANGLE>::kFormat:
      RecolourRun<_kvV2F_C4B_TRIANGLE>(buffer, colour);
      break;
    case VertexTraits<_kvV2F_C4B_POINT>::kFormat:
      RecolourRun<_kvV2F_C4B_POINT>(buffer, colour);
      break;
    case VertexTraits<_kvV3F_C4B_POINT>::kFormat:
      RecolourRun<_kvV3F_C4B_POINT>(buffer, colour);
      break;
    default:
      break;
  }
}

}  // namespace

KvEntityDisplayService& KvEntityDisplayDataControl::Service() {
  static ControlPerEntity service;
  return service;
}

// The server collects the main drawing's changes for the viewer while a tracked command runs:
// an erased entity as deleted, any other (unless its layer is frozen) as modified. Its display
// data were brought up to date above.
void KvEntityDisplayDataControl::RecordDisplayChange(QyDbDatabase* database, QyDbIdRecord* record) {
  // The collector is the server's alone.
  if constexpr (kv::kServerFamily) {
    if (!database->imp()->IsAutoUpdateGraphics() || !Kv::IsMainDatabase(database)) return;
    RqDisplayManager* manager = RqDisplayManager::getInstance();
    if (!manager->isRecording()) return;
    const QyDbObjectId id = m_entity->objectId();
    // Erasure is tested first, so an entity erased on a frozen layer is still reported as deleted.
    if (record->has(KvIdFlag::kErased))
      manager->addDelete(id);
    else if (!OnFrozenLayer(m_entity))
      manager->addModify(id);
  }
}

KvEntityDisplayDataControl* KvEntityDisplayDataControl::Of(const QyDbEntity* entity) {
  if (entity == nullptr) return nullptr;
  // The cast gives null both for a missing control and for one of another kind.
  return dynamic_cast<KvEntityDisplayDataControl*>(entity->imp()->displayDataControl());
}

int64_t KvEntityDisplayDataControl::UnitId(const QyDbObjectId& id) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(id.record()));
}

void KvEntityDisplayDataControl::TakeDisplayData(SpaceData::stuGraphUnit* first, void* display) {
  m_displayData = first;
  // Chain and display are set as a pair: without a first unit there is no display either. The
  // previous chain is not released here.
  m_display = first != nullptr ? display : nullptr;
}

void KvEntityDisplayDataControl::ForgetDisplayData() {
  m_displayData = nullptr;
  m_display = nullptr;
}

void KvEntityDisplayDataControl::OnOpenForWrite(uint32_t flags) {
  void* display = CurrentLayoutDisplay(m_entity);
  if (display == nullptr) return;
  // The graphics bit wins: flags of 0x3 remove the units and set no mark, since there is nothing
  // left to restyle.
  if ((flags & 0x2) != 0) {
    if (IsStillShown())
      KvDisplay::RemoveSpaceData(m_displayData, m_display != nullptr ? m_display : display);
    ForgetDisplayData();
  } else if ((flags & 0x1) != 0) {
    m_dirty = true;
  }
}

void KvEntityDisplayDataControl::OnClose() {
  QyDbObjectImp* object = m_entity->imp();
  QyDbIdRecord* record = object->record();
  // Only a close after writing updates the display; any other close just clears the mark.
  if (record == nullptr || record->openState != KvOpenState::kWrite) {
    m_dirty = false;
    return;
  }
  void* display = CurrentLayoutDisplay(m_entity);
  if (display == nullptr) return;
  // Must come first: a stale chain is dropped here, so the entity takes the drawing branch below
  // instead of restyling units that are no longer its own.
  if (!IsStillShown()) ForgetDisplayData();
  if (m_displayData != nullptr) {
    if (m_dirty) {
      Restyle(display);
      KvDisplay::InvalidateAllBufer(display);
    }
  } else if (object->database()->imp()->IsAutoUpdateGraphics()) {
    // With the switch off, visibility is not considered and an invisible entity is drawn too; with
    // it on, only a visible one is.
    const bool visible = m_entity->entityImp()->m_visibility == QyDb::kVisible ||
                         !ArxThreadSwitches::Get().enableInvisibleToSpace;
    // The buffers are invalidated even if nothing is drawn, because the old units may have left at
    // opening, as with an erased entity that must vanish from the picture.
    if (!record->has(KvIdFlag::kErased) && visible && !OnFrozenLayer(m_entity)) DrawInto(display);
    KvDisplay::InvalidateAllBufer(display);
  }
  if constexpr (kv::kServerFamily) RecordDisplayChange(object->database(), record);
  // The first flag is a one-time request, cleared as it is served; the second carries the state to
  // apply. This follows the redraw so that it acts on the chain held now.
  if (record->has(KvIdFlag::kHighlight1)) {
    record->flags &= ~KvIdFlag::kHighlight1;
    KvDisplay::SetEntityDisplayDataVirtualFalg(m_displayData, record->has(KvIdFlag::kHighlight2));
    KvDisplay::InvalidateAllBufer(display);
  }
  m_dirty = false;
}

// The null tests guard the reads after them. The id test catches reuse: if a released unit now
// serves another entity, its kind is not free, but its id is that entity's record address, so the
// chain is rejected.
bool KvEntityDisplayDataControl::IsStillShown() const {
  return m_displayData != nullptr && m_display != nullptr &&
         SpaceData::KindOf(m_displayData->flags) != SpaceData::kKindFree &&
         m_displayData->id == UnitId(m_entity->objectId());
}

void KvEntityDisplayDataControl::FreeGraphUnits() {
  // With a null id, UnitId gives 0, so the chain counts as shown only if its first unit carries 0
  // as well.
  if (!m_entity->objectId().isNull()) return;
  if (IsStillShown()) KvDisplay::RemoveSpaceData(m_displayData, m_display);
  ForgetDisplayData();
}

namespace {
// The entities hidden on the displays; the UI thread alone draws.
std::set<QyDbObjectId>& HiddenOnDisplay() {
  static std::set<QyDbObjectId> hidden;
  return hidden;
}
}  // namespace

void KvEntityDisplayDataControl::SetHiddenOnDisplay(QyDbEntity* entity, bool hidden) {
  if (entity == nullptr || entity->objectId().isNull()) return;
  // The set must change before Restyle runs, because that resolves the visibility anew.
  if (hidden)
    HiddenOnDisplay().insert(entity->objectId());
  else
    HiddenOnDisplay().erase(entity->objectId());
  KvEntityDisplayDataControl* control = Of(entity);
  if (control == nullptr || !control->IsStillShown()) return;
  control->Restyle(control->m_display);
  KvDisplay::InvalidateAllBufer(control->m_display);
}

bool KvEntityDisplayDataControl::IsHiddenOnDisplay(const QyDbObjectId& id) {
  const std::set<QyDbObjectId>& hidden = HiddenOnDisplay();
  return !hidden.empty() && hidden.count(id) != 0;
}

// Changes colour and visibility in place, without rebuilding geometry. The caller must have
// checked the chain, as its units are followed here untested.
void KvEntityDisplayDataControl::Restyle(void* display) {
  QyGiSubEntityTraitsImp traits(m_entity->imp()->database(), display, 1.0);
  traits.setEntityTraits(m_entity, true);
  traits.UpdateLineGraphProperty();
  const Kv::stuDisplayParam& param = traits.GetDisplayParam();
  for (SpaceData::stuGraphUnit* unit = SpaceData::getStart(m_displayData); unit != nullptr;
       unit = unit->next) {
    unit->color = param.color;
    unit->visible = param.visible;
    // Only units of this kind hold a KvGraphUnitBase, so the cast below depends on this test; for
    // other units the colour set above is all that changes.
    if (SpaceData::KindOf(unit->flags) != SpaceData::kKindGraphUnitObject || unit->data == nullptr)
      continue;
    for (KvVBOObject* buffer : static_cast<KvGraphUnitBase*>(unit->data)->GetVboList())
      Recolour(buffer, param.color);
  }
}

void KvEntityDisplayDataControl::DrawInto(void* display) {
  GraphUnitOptForSearchSpace writer(display);
  EntityWorldDrawOption option(&writer, m_entity->imp()->database(), true, false, false, 1.0,
                               kQyGiStandardDisplay);
  // Background entities have their own drawing call here, whereas addEntityToSearchSpace skips
  // them.
  const QyRxClass* cls = m_entity->isA();
  if (cls != nullptr && cls->isBackgroundEntity())
    option.WorldDrawForBackground(m_entity);
  else
    option.WorldDraw(m_entity, false, QyDbObjectId());
}

namespace Kv {

void FreeEntityDisplayData(QyDbEntity* entity) {
  // Of returns null for a null entity, so no separate test is needed.
  if (KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity))
    control->FreeGraphUnits();
}

}  // namespace Kv
