/*
 * When an erased entity with grips closes, drops it from its document's frames and then takes this
 * reactor off it.
 */
#include "drawcore/commands/KvExGripOptObjectReactor.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvGripFunctions.h"

KvExGripOptObjectReactor* KvExGripOptObjectReactor::Instance() {
  static KvExGripOptObjectReactor reactor;
  return &reactor;
}

void KvExGripOptObjectReactor::objectClose(const QyDbObject* object) {
  KvDocArx* document = nullptr;
  const QyDbEntity* entity = ErasedEntityWithGrips(object, document);
  if (entity == nullptr) return;
  // ForgetEntity works by id alone; RemoveEntity would open the closing entity for write.
  KvExGripOpt(document).ForgetEntity(entity->objectId());
  const_cast<QyDbEntity*>(entity)->removeReactor(this);
}
