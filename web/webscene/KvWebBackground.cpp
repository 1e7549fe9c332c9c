/*
 * Opens the drawing that lies under the sketch and turns it into packets for the browser. An open
 * decides what a later send does: it leaves either stored content in KvWebGlFileDataManager, which
 * sendToRender replays, or null there, so that the database's background entity has to fill draw
 * buffers. Opening therefore comes before sending, and the two share that manager, the control and
 * its database. The helpers at the top open the entity for one call and build, send and drop one
 * packet at a time.
 */
#include "web/webscene/KvWebBackground.h"

#include <sys/stat.h>

#include <memory>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/geom/RqLog.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqDrawDisplay.h"
#include "web/webscene/RqSingleton.h"
#include "web/webscene/RqWebExternalReferenceManager.h"
#include "web/webscene/RqWebSocketSend.h"

namespace {

RqSingletonState<KvWebBackground> g_background;

// The background object of the database (none for a null database), opened for read while
// this lives.
struct OpenedEntity : QyDbObjectPointer<RqBackgroundEntity> {
  // A null database gives a null id, which does not open, so callers need only test ok() before
  // they use the arrow operator.
  explicit OpenedEntity(QyDbDatabase* database)
      : QyDbObjectPointer<RqBackgroundEntity>(
            database != nullptr ? database->getBackgroundObjectId() : QyDbObjectId()) {}
  bool ok() const { return openStatus() == Qycore::eOk && object() != nullptr; }
};

// Callers take 0 as "there is no background object" and stop there.
uint32_t entityIndex(QyDbDatabase* database) {
  return database != nullptr ? KplDbgUtils::objIdToIdIndex(database->getBackgroundObjectId()) : 0;
}

// The entity is open only while it fills the buffers; packing and sending work from the buffers
// after it has closed.
bool createDrawBuffers(QyDbDatabase* database, RqEntityDrawBuffers* buffers) {
  OpenedEntity entity(database);
  if (!entity.ok()) return false;
  entity->OnCreate3D(buffers);
  return true;
}

// openFile of the app delegate sets this mode, and only for a DWG drawing, so buffers made before
// the open could get the wrong one.
bool is2dMode() { return KvDrawAppDelegate::getInstance()->is2dMode(); }

// Sends one packet built for this call only; its size as built.
template <class Make>
uint32_t sendPacket(Make make) {
  // The blob dies when this returns, so the transfer manager must be done with the pointer by
  // then.
  RqWebSocketSendBlob blob;
  make(blob);
  KvWebDataTransferManager::getInstance()->SendDataPacket(&blob);
  return blob.GetSize();
}

// The first block reference map of the buffers, or null.
const RqWebSocketSendBlob::BlockReferenceMap* firstMap(const RqEntityDrawBuffers& buffers) {
  // Only the front map is used; a null front entry counts as no map.
  const auto& maps = buffers.getBlockReferenceBuffer();
  return maps.empty() ? nullptr : maps.front();
}

// Whether the file at `stored` was written before the file at `source` was last changed.
bool olderThan(const KvStringA& stored, const KvStringA& source) {
  struct stat a {};
  struct stat b {};
  // If either file cannot be examined the answer is false, so a missing WebGL file is not called
  // old and it is left to its reader to give no content. Equal times also count as not older.
  if (stat(stored.c_str(), &a) != 0 || stat(source.c_str(), &b) != 0) return false;
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
  // Within one second the nanoseconds decide: stored at 100 s + 5 ns and source at 100 s + 9 ns is
  // older.
  return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

// Packs the pending 2-D buffers whenever their records pass the limit, and the rest at the end.
// A buffer's records go once its packet is made: the packets of a large drawing then take the
// place of its buffers instead of coming on top of them.
template <class Buffer, class Map, class Make>
uint32_t send2dBuffers(const Map& map, uint32_t idIndex, Make make) {
  uint32_t total = 0;
  // The two lists run in step: the key at a position belongs to the buffer at the same position.
  // They are filled and cleared together, and a null buffer adds to neither.
  std::list<Buffer*> pending;
  std::list<RqEntityDrawBuffers::stu2dBufferKey> keys;
  uint32_t count = 0;
  auto flush = [&] {
    total += sendPacket([&](RqWebSocketSendBlob& blob) { make(blob, idIndex, pending, keys); });
    for (Buffer* sent : pending) sent->release();
    pending.clear();
    keys.clear();
    count = 0;
  };
  for (const auto& [key, buffer] : map) {
    if (buffer == nullptr) continue;
    pending.push_back(buffer);
    keys.push_back(key);
    // Counted before the test, so the buffer that passes the limit still goes into the same
    // packet. Sizes 12000, 15000, 9000 and 4000 count up to 36000 at the third, which sends three
    // buffers; the fourth goes out after the loop. A single buffer above the limit is never split.
    count += buffer->getSize();
    if (count > KvWebBackground::kRecordsPerPacket) flush();
  }
  if (!pending.empty()) flush();
  return total;
}

}  // namespace

// The database is looked up through backgroundOcx, which works because the header declares that
// member first; swapping the two declarations would read it before it is set. Without a server
// both stay null.
KvWebBackground::KvWebBackground()
    : backgroundOcx(KvDraw::getServer() != nullptr ? KvDraw::getServer()->getBackgroundOcx()
                                                   : nullptr),
      backgroundDatabase(backgroundOcx != nullptr ? KvDraw::GetDatabase(backgroundOcx) : nullptr) {
  if (backgroundDatabase == nullptr) return;
  // Bound to the server's background control as it is when the database resets; the entity
  // comes from the object pool, as every object of a database does.
  backgroundDatabase->initCreateBackgroundObject([]() -> QyDbEntity* {
    // The lambda captures nothing and asks for the server at each call, so it stays valid after
    // this object is destroyed.
    KvDrawServer* server = KvDraw::getServer();
    return new RqBackgroundEntity(server != nullptr ? server->getBackgroundOcx() : nullptr);
  });
}

void KvWebBackground::init(bool create, Factory factory) {
  g_background.init(create, std::move(factory));
}

// The instance belongs to g_background and is deleted through destroyInstance; callers must not
// delete the pointer.
KvWebBackground* KvWebBackground::getInstance() {
  return g_background.getInstance([] { return new KvWebBackground(); },
                                  &KvWebBackground::destroyInstance);
}

void KvWebBackground::destroyInstance() {
  g_background.destroyInstance([](KvWebBackground* background) { delete background; });
}

bool KvWebBackground::openBackgroundFileImp(const KvStringA& path) {
  KvDrawServer* server = KvDraw::getServer();
  KvDraw::OutTime("openBackgroundFile Start");
  if (server == nullptr || !server->openBackgroundFile(path)) {
    KvDraw::OutTime("openBackgroundFile end failed");
    return false;
  }
  KvDraw::OutTime("openBackgroundFile end ok");
  return true;
}

// False means a file type that is not accepted, a drawing the server could not open, or a
// background entity that does not open afterwards.
bool KvWebBackground::openBackgroundFile(const KvStringA& path) {
  const Kv::FileType type = KvDraw::GetFileType(path);
  if (type != Kv::kFileDwg && type != Kv::kFileDxf && type != Kv::kFileKvb) return false;
  // What was read for the drawing before must never be replayed for this one.
  KvWebGlFileDataManager* data = KvWebGlFileDataManager::getInstance();
  data->setContent(nullptr);
  // With editing on the content stays null, so the next send goes through the draw buffers.
  if (KvDrawAppDelegate::getInstance()->isEdit()) {
    if (!openBackgroundFileImp(path)) return false;
  } else {
    // For plan.dwg.kvb this is plan.dwg.kvb.wg, the name that FilesRead in the app delegate checks
    // against the served folders; the two must change together.
    const KvStringA webGlPath = path + ".wg";
    // A file written before the drawing last changed shows an older drawing.
    if (data->fileOpt != nullptr && !olderThan(webGlPath, path))
      data->setContent(data->readWebGlFile(webGlPath.c_str()));
    if (data->content != nullptr) {
      // The control is emptied so that it does not keep the drawing before; its result is not
      // needed, since the picture comes from the content. The matrices are set afterwards because
      // the control has read no drawing to take them from.
      openBackgroundFileImp(KvStringA());
      IKvDrawDisplay::setViewDataMatrix(backgroundOcx, data->content->dToLMatrix,
                                        data->content->lToWMatrix);
    } else if (!openBackgroundFileImp(path)) {
      return false;
    }
  }
  // Opened only now, because each open of the control makes a new background entity in the
  // database.
  OpenedEntity entity(backgroundDatabase);
  if (!entity.ok()) return false;
  // Leaves exactly one child, the one that draws the control; entities added by addTempEntitys do
  // not outlast an open.
  entity->clearChildren();
  entity->appendChild(new Rq2dBackgroundEntity(backgroundOcx));
  return true;
}

bool KvWebBackground::reInit() {
  KvDrawServer* server = KvDraw::getServer();
  return server != nullptr && server->openBackgroundFile(KvStringA());
}

QyDbObjectId KvWebBackground::add(QyDbEntity* entity) {
  if (entity == nullptr) return QyDbObjectId();
  // The outcome of adding is not looked at here; the caller learns of it from the id.
  KplDbgUtils::addToCurrentSpaceAndClose(entity, backgroundDatabase);
  return entity->objectId();
}

bool KvWebBackground::addTempEntitys(const std::list<RqDb3dEntity*>& entities) {
  if (entities.empty()) return false;
  if (entityIndex(backgroundDatabase) == 0) {
    // A database without a background object gets one from an empty open. The index is read again
    // instead of trusting the result, as the object is what the children need.
    reInit();
    if (entityIndex(backgroundDatabase) == 0) return false;
  }
  OpenedEntity entity(backgroundDatabase);
  if (!entity.ok()) return false;
  for (RqDb3dEntity* child : entities) entity->appendChild(child);
  return true;
}

Qycore::ErrorStatus KvWebBackground::getSendToRenderData(
    RqEntityDrawBuffers* buffers, const RqWebSocketSendBlob::BlockReferenceMap*& blockReferenceMap,
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>& records) const {
  if (buffers == nullptr || !createDrawBuffers(backgroundDatabase, buffers))
    return Qycore::eInvalidInput;
  // A map the caller passed in stays in use when the buffers have none; only when both are missing
  // does the call fail.
  if (const auto* map = firstMap(*buffers)) blockReferenceMap = map;
  if (blockReferenceMap == nullptr) return Qycore::eInvalidInput;
  getExternalReferenceData(records, blockReferenceMap);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvWebBackground::sendToRender() const {
  KvWebGlFileDataManager* data = KvWebGlFileDataManager::getInstance();
  if (data->content != nullptr) {
    data->content->replay(true);
    return Qycore::eOk;
  }
  // The buffers must live until sendToRenderImp returns, since the map it is given comes from
  // them.
  RqEntityDrawBuffers buffers(is2dMode());
  if (!createDrawBuffers(backgroundDatabase, &buffers)) return Qycore::eInvalidInput;
  const auto* map = firstMap(buffers);
  if (map == nullptr) return Qycore::eInvalidInput;
  std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> records;
  getExternalReferenceData(records, map);
  return sendToRenderImp(&buffers, map, &records);
}

Qycore::ErrorStatus KvWebBackground::sendLayerData() const {
  // The blob serves only to build the JSON here; the layers go out as a message of their own type
  // and not as a data packet.
  RqWebSocketSendBlob layers;
  layers.CreateLayerData(backgroundDatabase);
  RqWebSocketSend::Send(RqWebSocketSend::kLayerData, layers.GetJsonData(), false);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvWebBackground::sendToRenderForDrawBuffer(RqEntityDrawBuffers* buffers) const {
  const uint32_t idIndex = entityIndex(backgroundDatabase);
  if (idIndex == 0) return Qycore::eInvalidInput;
  if (buffers == nullptr) return Qycore::eOk;
  // One packet for each buffer that holds something. These buffers are not released, and their
  // bytes are missing from the size that sendToRenderImp logs.
  for (const auto& entry : buffers->getBuffers()) {
    RqEntityDrawBuffer* buffer = entry.second;
    if (buffer == nullptr || buffer->isEmpty()) continue;
    sendPacket([&](RqWebSocketSendBlob& blob) { blob.MakeDrawBuffer(idIndex, buffer); });
  }
  return Qycore::eOk;
}

// Uses up the 2-D buffers, so a second send needs newly filled ones. A null records list just
// leaves out the external drawings.
Qycore::ErrorStatus KvWebBackground::sendToRenderImp(
    RqEntityDrawBuffers* buffers, const RqWebSocketSendBlob::BlockReferenceMap* blockReferenceMap,
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>* records) const {
  const uint32_t idIndex = entityIndex(backgroundDatabase);
  if (idIndex == 0 || buffers == nullptr) return Qycore::eInvalidInput;
  sendLayerData();
  uint32_t total = sendPacket([&](RqWebSocketSendBlob& blob) {
    blob.MakeBlockReferencePropery(idIndex, blockReferenceMap);
  });
  sendToRenderForDrawBuffer(buffers);
  total += send2dBuffers<RqEntityDraw2dPointCurveBuffer>(
      buffers->get2dPointCurveBuffers(), idIndex,
      [](RqWebSocketSendBlob& blob, uint32_t index, const auto& list, const auto& keys) {
        blob.MakeDraw2dPointCurveBuffers(index, list, keys);
      });
  total += send2dBuffers<RqEntityDraw2dPointMeshBuffer>(
      buffers->get2dPointMeshBuffers(), idIndex,
      [](RqWebSocketSendBlob& blob, uint32_t index, const auto& list, const auto& keys) {
        blob.MakeDraw2dPointMeshBuffers(index, list, keys);
      });
  if (records != nullptr) {
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> found;
    for (auto& record : *records) {
      // The content found is stored in the caller's record, so the same list sent again needs no
      // second lookup. A record without content is left out of the packet and is not replayed.
      if (record.content == nullptr)
        record.content = RqWebExternalReferenceManager::getInstance()->getContent(
            backgroundDatabase, record.blockHandle, record.key);
      if (record.content != nullptr) found.push_back(record);
    }
    if (!found.empty()) {
      total += sendPacket(
          [&](RqWebSocketSendBlob& blob) { blob.MakeExternalReferenceProper(idIndex, found); });
      // Replayed only after the packet that describes these references has gone out.
      for (const auto& record : found) record.content->replay(false);
    }
  }
  rq::Log("KvWebBackground::sendToRender:%f KB", double(int32_t(total)) * (1.0 / 1024));
  return Qycore::eOk;
}
