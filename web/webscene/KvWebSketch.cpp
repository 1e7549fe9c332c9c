/*
 * Gives the rest of the program one shared object for working on the server's current drawing:
 * opening and saving it, adding entities and sending its contents to the renderer. The object
 * takes its control and database from the server when it is built, and later calls work on those
 * two pointers. Sending puts the layers out first and then the entities of the current space. The
 * free functions at the end start from an object id or its index instead, and compare its database
 * with the server's before acting.
 */
#include "web/webscene/KvWebSketch.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/geom/RqLog.h"
#include "web/webscene/RqDrawDisplay.h"
#include "web/webscene/RqSingleton.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace {

RqSingletonState<KvWebSketch> g_sketch;

// The block record of the database's current layout; model space when no layout tells.
QyDbObjectId CurrentSpace(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  // The status is tested first, since the layout may only be used once it has opened.
  if (layout.openStatus() == Qycore::eOk && !layout->getBlockTableRecordId().isNull()) {
    return layout->getBlockTableRecordId();
  }
  return database->modelSpace();
}

}  // namespace

KvWebSketch::KvWebSketch() {
  // Without a server both pointers stay null, and add then returns a null id.
  KvDrawServer* server = KvDraw::getServer();
  m_ocx = server != nullptr ? server->getOcx() : nullptr;
  m_database = m_ocx != nullptr ? KvDraw::GetDatabase(m_ocx) : nullptr;
}

void KvWebSketch::init(bool create, Factory factory) { g_sketch.init(create, std::move(factory)); }

KvWebSketch* KvWebSketch::getInstance() {
  return g_sketch.getInstance([] { return new KvWebSketch(); }, &KvWebSketch::destroyInstance);
}

void KvWebSketch::destroyInstance() {
  g_sketch.destroyInstance([](KvWebSketch* sketch) { delete sketch; });
}

bool KvWebSketch::openFile(const std::string& path) {
  KvDrawServer* server = KvDraw::getServer();
  return server != nullptr && server->openFile(KvStringA(path));
}

bool KvWebSketch::saveFile(const std::string& path) {
  KvDrawServer* server = KvDraw::getServer();
  return server != nullptr && server->saveFile(KvStringA(path), false);
}

void KvWebSketch::clear() {
  openFile(std::string());
  // Runs whether or not the opening above succeeded.
  RqDisplayManager::getInstance()->clear();
}

QyDbObjectId KvWebSketch::add(QyDbEntity* entity) {
  if (entity == nullptr || m_database == nullptr) return QyDbObjectId();
  // On failure the entity is neither closed nor deleted here, so it remains the caller's to deal
  // with.
  if (KplDbgUtils::addToCurrentSpace(entity, m_database) != Qycore::eOk) return QyDbObjectId();
  // The id is read before closing, because the pointer must not be used afterwards. From then on
  // the caller reaches the entity through the returned id.
  const QyDbObjectId id = entity->objectId();
  entity->close();
  return id;
}

void KvWebSketch::enableUndo() { KvDraw::EnableUndo(true, m_ocx); }

bool KvWebSketch::isModify() const { return KvDraw::IsModifyed(m_ocx); }

Qycore::ErrorStatus KvWebSketch::sendLayerData() {
  RqWebSocketSendBlob blob;
  blob.CreateLayerData(m_database);
  RqWebSocketSend::Send(RqWebSocketSend::kLayerData, blob.GetJsonData(), false);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvWebSketch::sendToRender() {
  sendLayerData();
  if (m_database == nullptr) return Qycore::eInvalidInput;
  QyDbObjectPointer<QyDbBlockTableRecord> space(CurrentSpace(m_database), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return Qycore::eInvalidInput;
  QyDbBlockTableRecordIterator* it = nullptr;
  // The iterator is owned by this function from here on. The loop has no early return, so the
  // delete after it is always reached; a new exit in between would leak it.
  if (space->newIterator(it, true, true) != Qycore::eOk || it == nullptr) {
    return Qycore::eInvalidInput;
  }
  // One running total is handed to every entity's sending and logged in units of 1024, so 2048
  // appears as 2.000000 KB.
  uint32_t total = 0;
  for (; !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    // An entry that gives no id is passed over, and the remaining ones are still sent.
    if (it->getEntityId(id) == Qycore::eOk) Rq::SendEntityToRender(id, total);
  }
  rq::Log("KvWebSketch::sendToRender:%f KB", double(total) / 1024.0);
  delete it;
  return Qycore::eOk;
}

namespace Rq {

QyDbObjectId AddToSketch(QyDbEntity* entity) { return KvWebSketch::getInstance()->add(entity); }

bool DeleteObject(uint32_t idIndex) {
  const QyDbObjectId id = KplDbgUtils::IdIndexToObjId(idIndex);
  KvDrawServer* server = KvDraw::getServer();
  // The null test comes before the id is asked for its database. Comparing with the server's own
  // database keeps objects of the background or of other drawings from being erased through an
  // index.
  if (id.isNull() || server == nullptr || id.database() != server->getDatabase()) return false;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite, false) != Qycore::eOk ||
      object == nullptr) {
    return false;
  }
  bool erased = false;
  // Only entities are erased. Another kind of object, such as a layer, is closed untouched and the
  // result is false.
  if (QyDbEntity::cast(object) != nullptr) erased = object->erase(true) == Qycore::eOk;
  object->close();
  return erased;
}

bool SelectObject(const QyDbObjectId& id) { return RqSelectManager::getInstance()->select(id); }

// Finds the control that shows the object by comparing databases: the main drawing first, then the
// background. An object of any other database, for instance an external drawing's own, yields
// null, so callers have to test the result.
KvOcxObject* GetOcx(const QyDbObjectId& id) {
  if (id.isNull()) return nullptr;
  QyDbDatabase* database = id.database();
  KvDrawServer* server = KvDraw::getServer();
  if (database == nullptr || server == nullptr) return nullptr;
  if (database == server->getDatabase()) return server->getOcx();
  if (database == server->getBackgroundDatabase()) return server->getBackgroundOcx();
  return nullptr;
}

}  // namespace Rq
