#include "drawcore/commands/KvExGripOptObjectReactor.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {
// The first live document working on the database, else the one the database names.
KvDocArx* DocumentOf(const QyDbDatabase* database) {
  for (KvDocArx* live : KvDocArx::AllDocuments())
    if (live->DataBase() == database) return live;
  QyApDocument* named = database->imp()->GetDocument();
  return named != nullptr ? named->Doc() : nullptr;
}
}  // namespace

KvExGripOptObjectReactor* KvExGripOptObjectReactor::Instance() {
  static KvExGripOptObjectReactor reactor;
  return &reactor;
}

void KvExGripOptObjectReactor::objectClose(const QyDbObject* object) {
  const auto* entity = QyDbEntity::cast(object);
  if (entity == nullptr || entity->database() == nullptr) return;
  KvDocArx* document = DocumentOf(entity->database());
  if (document == nullptr || document->IsFastExit()) return;
  if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
    return;
  if (!entity->isErased()) return;
  KvExGripOpt(document).ForgetEntity(entity->objectId());
  const_cast<QyDbEntity*>(entity)->removeReactor(this);
}
