/*
 * When an erased entity closes, deletes its grips from the current view and from the others in the
 * display table, then takes the reactor off it. Closes of entities that are not erased are
 * filtered out by ErasedEntityWithGrips.
 */
#include "drawcore/commands/KvGripOptObjectReactor.h"

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "kernel/display/KvDispalyTable.h"

KvGripOptObjectReactor* KvGripOptObjectReactor::Instance() {
  static KvGripOptObjectReactor reactor;
  return &reactor;
}

void KvGripOptObjectReactor::objectClose(const QyDbObject* object) {
  KvDocArx* document = nullptr;
  const QyDbEntity* entity = ErasedEntityWithGrips(object, document);
  if (entity == nullptr) return;
  void* current = document->DisplayHandle();
  DeleteEntityGripObjects(current, entity);
  if (KvDispalyTable* table = document->DispalyTable()) {
    std::vector<void*> handles;
    table->GetAllDisplayHandle(handles);
    for (void* handle : handles)
      if (handle != current) DeleteEntityGripObjects(handle, entity);
  }
  // The callback hands over a const object, but removing a reactor changes it, hence the cast.
  const_cast<QyDbEntity*>(entity)->removeReactor(this);
}
