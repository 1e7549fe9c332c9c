// The web back end's index queries, which read the index the server family keeps with each
// object.
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbIdIndexTable.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/KvServices.h"

uint32_t KplDbgUtils::objIdToIdIndex(const QyDbObjectId& id) {
  if (!id.isValid() || id.record()->object == nullptr) return 0;
  return id.record()->object->imp()->GetIdIndex();
}

uint32_t KplDbgUtils::handleToIdIndex(QyDbDatabase* database, const QyDbHandle& handle) {
  return objIdToIdIndex(KvServices::DatabaseLink().idOfHandle(database, handle));
}

QyDbObjectId KplDbgUtils::IdIndexToObjId(uint32_t index) {
  return index == 0 ? QyDbObjectId() : QyDbIdIndexTable::Get().Find(index);
}
