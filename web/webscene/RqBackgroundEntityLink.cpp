// The background's link to its background entity: one RqBackgroundEntity in the background
// database, added to it without an owner (so that it has an id index, by which every background
// packet names it, and is never drawn or walked as a space's entity) and made again when a reset
// or a read has replaced the database's objects.
#include <map>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/RqDoInternal.h"
#include "web/webscene/RqDrawDisplay.h"

namespace {

// The entity of each database by its id index, which the index table forgets when the entity
// goes with a reset of its database, whereas an id would be left pointing at freed records.
std::map<QyDbDatabase*, uint32_t>& Entities() {
  static std::map<QyDbDatabase*, uint32_t> entities;
  return entities;
}

QyDbObjectId MakeEntity(QyDbDatabase* database, KvOcxObject* ocx) {
  auto* entity = new RqBackgroundEntity(ocx);
  QyDbObjectId id;
  if (database->addQyDbObject(id, entity, false) != Qycore::eOk) {
    delete entity;
    return QyDbObjectId();
  }
  entity->close();
  Entities()[database] = KplDbgUtils::objIdToIdIndex(id);
  return id;
}

// The database's entity as it stands now. The drawing server's background database always has
// one: a reset or a read that took the last one away gets a new one, bound to the background
// control, as the database's default contents would hold it. Any other database has none.
QyDbObjectId EntityOf(QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  const auto found = Entities().find(database);
  if (found != Entities().end()) {
    const QyDbObjectId id = KplDbgUtils::IdIndexToObjId(found->second);
    if (!id.isNull() && id.database() == database) {
      QyDbObjectPointer<RqBackgroundEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk) return id;
    }
  }
  KvDrawServer* server = KvDraw::getServer();
  if (server == nullptr || server->getBackgroundDatabase() != database) return QyDbObjectId();
  return MakeEntity(database, server->getBackgroundOcx());
}

}  // namespace

namespace Rq {

void InstallBackgroundEntityLink() {
  KvWebBackground::EntityLink link;
  link.entityIndex = [](QyDbDatabase* database) {
    return KplDbgUtils::objIdToIdIndex(EntityOf(database));
  };
  link.createDrawBuffers = [](QyDbDatabase* database, RqEntityDrawBuffers* buffers) {
    QyDbObjectPointer<RqBackgroundEntity> entity(EntityOf(database), QyDb::kForRead);
    return entity.openStatus() == Qycore::eOk && entity->OnCreate3D(buffers);
  };
  link.renewChildren = [](QyDbDatabase* database, KvOcxObject* ocx) {
    QyDbObjectPointer<RqBackgroundEntity> entity(EntityOf(database), QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) return false;
    entity->clearChildren();
    entity->appendChild(new Rq2dBackgroundEntity(ocx));
    return true;
  };
  link.appendChildren = [](QyDbDatabase* database, const std::list<RqDb3dEntity*>& children) {
    QyDbObjectPointer<RqBackgroundEntity> entity(EntityOf(database), QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) return false;
    for (RqDb3dEntity* child : children) entity->appendChild(child);
    return true;
  };
  KvWebBackground::setEntityLink(link);
}

void ForgetBackgroundEntities() { Entities().clear(); }

}  // namespace Rq
