#include "cadapi/draw/KvDatabaseDocument.h"

namespace {
Kv::DatabaseDocumentFinder g_finder = nullptr;
}  // namespace

namespace Kv {

void SetDatabaseDocumentFinder(DatabaseDocumentFinder finder) { g_finder = finder; }

KvDocBase* GetDatabaseDocument(QyDbDatabase* database, QyDbObjectId& currentSpace) {
  if (database == nullptr || g_finder == nullptr) return nullptr;
  return g_finder(database, currentSpace);
}

}  // namespace Kv
