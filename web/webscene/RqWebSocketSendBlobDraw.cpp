// The draw packets of entity buffers and of 2-D record buffers.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbMaterial.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "web/webscene/RqServerLink.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace {

// The layer of the entity the index names; the null id when it names no entity.
QyDbObjectId EntityLayer(uint32_t idIndex) {
  QyDbObjectId layer;
  const QyDbObjectId id = KplDbgUtils::IdIndexToObjId(idIndex);
  QyDbObject* object = nullptr;
  if (id.isNull() || Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, false) != Qycore::eOk)
    return layer;
  // An object of another kind leaves the layer null but still goes on to the close below.
  if (const QyDbEntity* entity = QyDbEntity::cast(object)) layer = entity->layerId();
  object->close();
  return layer;
}

// The three.js text of the named material of the drawing; empty on any failure.
KvStringA MaterialText(QyDbDatabase* database, const KvStringA& name) {
  if (database == nullptr || name.empty()) return KvStringA();
  const QyDbObjectId dictionaryId = database->materialDictionaryId();
  QyDbObject* object = nullptr;
  if (dictionaryId.isNull() ||
      Kv::qydbOpenQyDbObject(object, dictionaryId, QyDb::kForRead, false) != Qycore::eOk)
    return KvStringA();
  QyDbObjectId materialId;
  const QyDbDictionary* dictionary = QyDbDictionary::cast(object);
  // The result is kept in a flag so that the dictionary is closed before the material is opened,
  // whatever the lookup gave.
  const bool found =
      dictionary != nullptr && dictionary->getAt(name.c_str(), materialId) == Qycore::eOk;
  object->close();
  KvStringA text;
  QyDbObject* materialObject = nullptr;
  if (found && !materialId.isNull() &&
      Kv::qydbOpenQyDbObject(materialObject, materialId, QyDb::kForRead, false) == Qycore::eOk) {
    if (const QyDbMaterial* material = QyDbMaterial::cast(materialObject))
      text = material->getThreeJSMaterial();
    materialObject->close();
  }
  return text;
}

}  // namespace

void RqWebSocketSendBlob::MakeDrawBuffer(const uint32_t& idIndex, RqEntityDrawBuffer* buffer) {
  SetToDraw(kDraw, idIndex, buffer, 0);
}

void RqWebSocketSendBlob::MakeDrawBufferToSelect(const uint32_t& idIndex,
                                                 RqEntityDrawBuffer* buffer, uint32_t selection) {
  SetToDraw(kDrawToSelect, idIndex, buffer, selection);
}

// Builds a header of words at fixed byte offsets, then appends material text, vertices, indices
// and curve segments in that order. The header carries their lengths, not their starts, so a part
// begins after the sum of those before it: with 10, 36, 12 and 24 bytes they start 0, 10, 46 and
// 58 bytes past the header. A null buffer returns early and sets no packet.
void RqWebSocketSendBlob::SetToDraw(Order order, const uint32_t& idIndex,
                                    RqEntityDrawBuffer* buffer, uint32_t selection) {
  if (buffer == nullptr) return;
  const QyDbObjectId layer = EntityLayer(idIndex);
  // The getters fill these with byte counts, not element counts; the same values go into the
  // header and into the appends, and must agree.
  int vertexBytes = 0, indexBytes = 0, segmentBytes = 0;
  const float* vertices = buffer->GetPointsBuffer(vertexBytes);
  const int* indices = buffer->GetIndexBuffer(indexBytes);
  const float* segments = buffer->GetCurvePointsBuffer(segmentBytes);
  QyDbDatabase* database = RqServerLink::ObjectDatabase(idIndex);
  const KvStringA material = MaterialText(database, buffer->GetMaterial());

  std::vector<uint8_t> packet = Header(order);
  PutWord(packet, 4, idIndex);
  PutWord(packet, 12, uint32_t(vertexBytes));
  PutWord(packet, 16, uint32_t(indexBytes));
  PutWord(packet, 20, uint32_t(segmentBytes));
  PutWord(packet, 24, uint32_t(buffer->GetColorIndex()));
  PutWord(packet, 28, uint32_t(buffer->GetColorIndex()));
  PutWord(packet, 32, uint32_t(buffer->GetType()));
  PutWord(packet, 36, uint32_t(material.size()));
  PutWord(packet, 40, RqServerLink::SketchFlag(idIndex));
  PutWord(packet, 44, KplDbgUtils::objIdToIdIndex(layer));
  // A selection reaches the packet only with kDrawToSelect; any other order writes 0 here.
  PutWord(packet, 56, order == kDrawToSelect ? selection : 0);
  // Each length is widened before the sum, so the addition is not done in int. The header is
  // already counted in packet.size().
  packet.reserve(packet.size() + material.size() + size_t(vertexBytes) + size_t(indexBytes) +
                 size_t(segmentBytes));
  AppendBytes(packet, material.data(), material.size());
  AppendBytes(packet, vertices, size_t(vertexBytes));
  AppendBytes(packet, indices, size_t(indexBytes));
  AppendBytes(packet, segments, size_t(segmentBytes));
  SetPacket(std::move(packet));
}

// Builds the packet of one 2-D buffer for both single-buffer methods below. A null buffer reaches
// here as null records with 0 bytes, and the packet is still set, unlike in SetToDraw.
void RqWebSocketSendBlob::Make2dRecords(Order order, const uint32_t& idIndex, const void* records,
                                        int bytes, uint32_t firstKey, uint32_t secondKey) {
  QyDbDatabase* database = RqServerLink::ObjectDatabase(idIndex);
  std::vector<uint8_t> packet = Header(order);
  PutWord(packet, 4, idIndex);
  // The byte count goes where SetToDraw puts the vertex length for a mesh and the segment length
  // for curves: 64 bytes of mesh records put 64 at offset 12, the same bytes of curve records at
  // offset 20.
  PutWord(packet, order == kDraw2dPointMesh ? 12 : 20, uint32_t(bytes));
  PutWord(packet, 32, 1);
  PutWord(packet, 40, RqServerLink::SketchFlag(idIndex));
  PutWord(packet, 44, firstKey);
  PutWord(packet, 48, secondKey);
  PutWord(packet, 52, RqServerLink::ZeroLayerIndex(database));
  AppendBytes(packet, records, size_t(bytes));
  SetPacket(std::move(packet));
}

void RqWebSocketSendBlob::MakeDraw2dPointCurveBuffer(const uint32_t& idIndex,
                                                     RqEntityDraw2dPointCurveBuffer* buffer,
                                                     uint32_t firstKey, uint32_t secondKey) {
  int bytes = 0;
  const void* records = buffer != nullptr ? buffer->GetBuffer(bytes) : nullptr;
  Make2dRecords(kDraw2dPointCurve, idIndex, records, bytes, firstKey, secondKey);
}

void RqWebSocketSendBlob::MakeDraw2dPointMeshBuffer(const uint32_t& idIndex,
                                                    RqEntityDraw2dPointMeshBuffer* buffer,
                                                    uint32_t firstKey, uint32_t secondKey) {
  int bytes = 0;
  const void* records = buffer != nullptr ? buffer->GetBuffer(bytes) : nullptr;
  Make2dRecords(kDraw2dPointMesh, idIndex, records, bytes, firstKey, secondKey);
}

// The head is laid out by append order rather than by offsets, so moving a line moves a field. Its
// seven four-byte words come to 28 bytes, the value of the last one; a word added here would break
// that match.
std::vector<uint8_t> RqWebSocketSendBlob::MultiHead(Order order, const uint32_t& idIndex,
                                                    QyDbDatabase* database, uint32_t blocks) const {
  std::vector<uint8_t> head;
  AppendWord(head, order);
  AppendWord(head, kFormatVersion);
  AppendWord(head, uint32_t(databaseIndex()));
  AppendWord(head, idIndex);
  AppendWord(head, RqServerLink::ZeroLayerIndex(database));
  AppendWord(head, blocks);
  AppendWord(head, 28);
  return head;
}

// A block is six words followed by its records. It holds the record count but no byte length, so a
// reader needs the record size to find the next block: 2 records in 64 bytes make a block of 24 +
// 64 = 88 bytes.
void RqWebSocketSendBlob::AppendBlock(std::vector<uint8_t>& packet, QyDbDatabase* database,
                                      const RqEntityDrawBuffers::stu2dBufferKey& key,
                                      uint32_t count, const void* records, int bytes) const {
  AppendWord(packet, 0xFFFFFFFFu);
  AppendWord(packet, kFormatVersion);
  AppendWord(packet, uint32_t(databaseIndex()));
  AppendWord(packet, count);
  AppendWord(packet, RqServerLink::HandleToIdIndex(database, key.layer));
  AppendWord(packet, RqServerLink::HandleToIdIndex(database, key.block));
  AppendBytes(packet, records, size_t(bytes));
}

namespace {

// Blocks for the buffers that have a key, in list order.
template <class Buffer, class AppendOne>
uint32_t ForPairs(const std::list<Buffer*>& buffers,
                  const std::list<RqEntityDrawBuffers::stu2dBufferKey>& keys, AppendOne append) {
  // The walk ends with the shorter list: 3 buffers and 2 keys append 2 blocks and return 2, and a
  // surplus key is passed over in the same way.
  uint32_t blocks = 0;
  auto key = keys.begin();
  for (auto buffer = buffers.begin(); buffer != buffers.end() && key != keys.end();
       ++buffer, ++key) {
    append(*buffer, *key);
    ++blocks;
  }
  return blocks;
}

}  // namespace

void RqWebSocketSendBlob::MakeDraw2dPointCurveBuffers(
    const uint32_t& idIndex, const std::list<RqEntityDraw2dPointCurveBuffer*>& buffers,
    const std::list<RqEntityDrawBuffers::stu2dBufferKey>& keys) {
  QyDbDatabase* database = RqServerLink::ObjectDatabase(idIndex);
  // The blocks are gathered apart from the head, because the head holds their number and that is
  // known only after the walk. With either list empty the packet is the head alone, with a count
  // of 0.
  std::vector<uint8_t> blocks;
  const uint32_t count = ForPairs(
      buffers, keys,
      [&](RqEntityDraw2dPointCurveBuffer* buffer, const RqEntityDrawBuffers::stu2dBufferKey& key) {
        int bytes = 0;
        const void* records = buffer != nullptr ? buffer->GetBuffer(bytes) : nullptr;
        // A null buffer still appends a block, with count 0 and no records, so it is included in
        // the head's count and later buffers keep their own keys.
        AppendBlock(blocks, database, key, buffer != nullptr ? buffer->getSize() : 0, records,
                    bytes);
      });
  std::vector<uint8_t> packet = MultiHead(kDraw2dPointCurves, idIndex, database, count);
  packet.insert(packet.end(), blocks.begin(), blocks.end());
  SetPacket(std::move(packet));
}

// Works as MakeDraw2dPointCurveBuffers does; only the buffer type and the order word differ. The
// block layout is shared through AppendBlock, so a change there reaches both packets.
void RqWebSocketSendBlob::MakeDraw2dPointMeshBuffers(
    const uint32_t& idIndex, const std::list<RqEntityDraw2dPointMeshBuffer*>& buffers,
    const std::list<RqEntityDrawBuffers::stu2dBufferKey>& keys) {
  QyDbDatabase* database = RqServerLink::ObjectDatabase(idIndex);
  std::vector<uint8_t> blocks;
  const uint32_t count = ForPairs(
      buffers, keys,
      [&](RqEntityDraw2dPointMeshBuffer* buffer, const RqEntityDrawBuffers::stu2dBufferKey& key) {
        int bytes = 0;
        const void* records = buffer != nullptr ? buffer->GetBuffer(bytes) : nullptr;
        AppendBlock(blocks, database, key, buffer != nullptr ? buffer->getSize() : 0, records,
                    bytes);
      });
  std::vector<uint8_t> packet = MultiHead(kDraw2dPointMeshes, idIndex, database, count);
  packet.insert(packet.end(), blocks.begin(), blocks.end());
  SetPacket(std::move(packet));
}
