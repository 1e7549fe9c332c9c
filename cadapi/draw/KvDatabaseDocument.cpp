/*
 * Stops a null database here and forwards every other lookup, out parameter included, to the
 * database document service.
 */
#include "cadapi/draw/KvDatabaseDocument.h"

#include "cadapi/runtime/KvServices.h"

namespace Kv {

KvDocBase* GetDatabaseDocument(QyDbDatabase* database, QyDbObjectId& currentSpace) {
  if (database == nullptr) return nullptr;
  return KvServices::DatabaseDocument().DocumentOf(database, currentSpace);
}

}  // namespace Kv
