#include "drawcore/commands/KvGripOptObjectReactor.h"

#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDispalyTable.h"

namespace {
// The first live document working on the database, else the one the database names.
KvDocArx* DocumentOf(const QyDbDatabase* database) {
  for (KvDocArx* live : KvDocArx::AllDocuments())
    if (live->DataBase() == database) return live;
  QyApDocument* named = database->imp()->GetDocument();
  return named != nullptr ? named->Doc() : nullptr;
}
}  // namespace

KvGripOptObjectReactor* KvGripOptObjectReactor::Instance() {
  static KvGripOptObjectReactor reactor;
  return &reactor;
}

void KvGripOptObjectReactor::objectClose(const QyDbObject* object) {
  const auto* entity = QyDbEntity::cast(object);
  if (entity == nullptr || entity->database() == nullptr) return;
  KvDocArx* document = DocumentOf(entity->database());
  if (document == nullptr || document->IsFastExit()) return;
  if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
    return;
  if (!entity->isErased()) return;
  void* current = document->DisplayHandle();
  DeleteEntityGripObjects(current, entity);
  if (KvDispalyTable* table = document->DispalyTable()) {
    std::vector<void*> handles;
    table->GetAllDisplayHandle(handles);
    for (void* handle : handles)
      if (handle != current) DeleteEntityGripObjects(handle, entity);
  }
  const_cast<QyDbEntity*>(entity)->removeReactor(this);
}
