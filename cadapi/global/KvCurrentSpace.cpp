#include "cadapi/global/KvCurrentSpace.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

QyDbObjectId Kv::CurrentSpaceId(QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  if (layout.openStatus() == Qycore::eOk && layout.object() != nullptr &&
      !layout->getBlockTableRecordId().isNull())
    return layout->getBlockTableRecordId();
  return database->modelSpace();
}
