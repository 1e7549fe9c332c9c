/*
 * Redraws one entity into a display's space data. The target display is settled first, then the
 * units the entity's control still holds there are removed, and a world-draw option writes the new
 * ones. Removal has to precede drawing so that old and new units do not stand side by side.
 */
#include "cadapi/draw/KvDisplayChange.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

bool Kv::addEntityToSearchSpace(QyDbEntity* entity, void* display, int flag) {
  if (entity == nullptr) return false;
  QyDbDatabase* database = entity->imp()->database();
  if (display == nullptr) {
    QyDbObjectId space;
    KvDocBase* document = Kv::GetDatabaseDocument(database, space);
    display = document != nullptr ? document->DisplayHandle() : nullptr;
  }
  if (display == nullptr) return false;
  const QyRxClass* cls = entity->isA();
  // Counts as success, and returns before the removal below, so units such an entity already has
  // stay in place.
  if (cls != nullptr && cls->isBackgroundEntity()) return true;
  // The units the entity shows there now give way to the new ones.
  KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity);
  if (control != nullptr && control->IsStillShown() && control->GetDisplayHandle() == display) {
    KvDisplay::RemoveSpaceData(control->GetDisplayData(), display);
    control->ForgetDisplayData();
  }
  GraphUnitOptForSearchSpace writer(display);
  EntityWorldDrawOption option(&writer, database, flag != 0, false, false, 1.0,
                               kQyGiStandardDisplay);
  option.WorldDraw(entity, false, QyDbObjectId());
  return true;
}
