/*
 * Answers which database an id index belongs to and converts handles and the zero layer to id
 * indices, with 0 or null where there is nothing to name. The server's database is asked for on
 * every call and not kept, so a server that starts or stops later is noticed.
 */
#include "web/webscene/RqServerLink.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"

namespace {
QyDbDatabase* (*g_serverDatabase)() = nullptr;
}  // namespace

namespace RqServerLink {

QyDbDatabase* ServerDatabase() {
  if (g_serverDatabase != nullptr) return g_serverDatabase();
  KvDrawServer* server = KvDraw::getServer();
  return server != nullptr ? server->getDatabase() : nullptr;
}

void SetServerDatabaseSource(QyDbDatabase* (*source)()) { g_serverDatabase = source; }

QyDbDatabase* ObjectDatabase(uint32_t idIndex) {
  if (idIndex == 0) return nullptr;
  const QyDbObjectId id = KplDbgUtils::IdIndexToObjId(idIndex);
  return id.isNull() ? nullptr : id.database();
}

uint32_t SketchFlag(uint32_t idIndex) {
  QyDbDatabase* database = ObjectDatabase(idIndex);
  // The null test matters: without a server, an index that names nothing would otherwise compare
  // null with null and be flagged 1.
  return database != nullptr && database == ServerDatabase() ? 1 : 0;
}

uint32_t ZeroLayerIndex(QyDbDatabase* database) {
  return database != nullptr ? KplDbgUtils::objIdToIdIndex(database->zeroLayerId()) : 0;
}

uint32_t HandleToIdIndex(QyDbDatabase* database, uint64_t handle) {
  if (database == nullptr || handle == 0) return 0;
  // The handle takes its low half first: 0x100000002 is passed as 2 and 1.
  return KplDbgUtils::handleToIdIndex(database,
                                      QyDbHandle(uint32_t(handle), uint32_t(handle >> 32)));
}

}  // namespace RqServerLink
