/*
 * Lays out binary packets for the browser and, separately, writes the layer list as JSON. A
 * builder starts from Header, fills in further words with PutWord, appends its records and hands
 * the result to SetPacket. An object carries either a packet of its own or a borrowed stored
 * message: SetPacket drops the borrowed pointer and SetStoredMessage empties the packet. The JSON
 * text is held beside them and neither setter touches it. Header copies the database index, so
 * setDatabaseIndex has to come before the builder.
 */
#include "web/webscene/RqWebSocketSendBlob.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstring>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "platform/server/KvStringConvert.h"
#include "platform/server/KvStringUtils.h"
#include "web/geom/RqLog.h"
#include "web/webscene/RqServerLink.h"

RqWebSocketSendBlob::RqWebSocketSendBlob(RqWebSocketSendBlob&& other) noexcept
    : packet_(std::move(other.packet_)),
      json_(std::move(other.json_)),
      stored_(std::exchange(other.stored_, nullptr)),
      storedSize_(std::exchange(other.storedSize_, 0)),
      databaseIndex_(other.databaseIndex_) {
  // Together with the exchanged pointer and size, this leaves the source carrying nothing, so its
  // GetSize gives 0.
  other.packet_.clear();
  other.json_.clear();
}

RqWebSocketSendBlob& RqWebSocketSendBlob::operator=(RqWebSocketSendBlob&& other) noexcept {
  // Moving an object onto itself would otherwise clear its packet and text.
  if (this != &other) {
    packet_ = std::move(other.packet_);
    other.packet_.clear();
    json_ = std::move(other.json_);
    other.json_.clear();
    stored_ = std::exchange(other.stored_, nullptr);
    storedSize_ = std::exchange(other.storedSize_, 0);
    databaseIndex_ = other.databaseIndex_;
  }
  return *this;
}

RqWebSocketSendBlob::~RqWebSocketSendBlob() = default;

void RqWebSocketSendBlob::PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
  // Shifting fixes the byte order whatever the host's: 0x01020304 is stored as 04 03 02 01. The
  // four bytes must already exist, as nothing grows here.
  for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(word >> (8 * i));
}

void RqWebSocketSendBlob::AppendWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
}

void RqWebSocketSendBlob::AppendFloat(std::vector<uint8_t>& bytes, float value) {
  uint32_t word = 0;
  // Copies the bit pattern, not the value: 1.0f becomes the word 0x3F800000.
  std::memcpy(&word, &value, sizeof word);
  AppendWord(bytes, word);
}

void RqWebSocketSendBlob::AppendBytes(std::vector<uint8_t>& bytes, const void* data, size_t size) {
  // The data must not lie inside the vector itself, since the insert may move its storage.
  if (data == nullptr || size == 0) return;
  const auto* from = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), from, from + size);
}

void RqWebSocketSendBlob::AppendMatrix(std::vector<uint8_t>& bytes, const QyGeMatrix3d& matrix) {
  // The doubles are narrowed to floats, 64 bytes in total, and entry[0][3] is the thirteenth of
  // them.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) AppendFloat(bytes, float(matrix.entry[row][column]));
}

std::vector<uint8_t> RqWebSocketSendBlob::Header(Order order) const {
  std::vector<uint8_t> header(kHeaderBytes, 0);
  // Offsets are in bytes, so word n sits at 4 * n and offset 60 is word 15.
  PutWord(header, 0, order);
  PutWord(header, 8, uint32_t(databaseIndex_));
  PutWord(header, 60, kFormatVersion);
  return header;
}

void RqWebSocketSendBlob::SetPacket(std::vector<uint8_t>&& packet) {
  packet_ = std::move(packet);
  stored_ = nullptr;
  storedSize_ = 0;
}

void RqWebSocketSendBlob::SetStoredMessage(const uint8_t* bytes, uint32_t size) {
  packet_.clear();
  // clear alone keeps the capacity; this asks for the old packet's memory to be given back.
  packet_.shrink_to_fit();
  // Pointer and size are set as a pair: a null pointer or a zero size leaves null and 0.
  stored_ = size > 0 ? bytes : nullptr;
  storedSize_ = stored_ != nullptr ? size : 0;
}

void RqWebSocketSendBlob::MakeEntitysDelete(const std::list<uint32_t>& idIndices) {
  // Returns before SetPacket, so whatever the object carried before stays in place.
  if (idIndices.empty()) return;
  std::vector<uint8_t> packet = Header(kDeleteEntities);
  // For this order word 1 is the number of indices, which follow the header: three indices make 80
  // + 12 = 92 bytes.
  PutWord(packet, 4, uint32_t(idIndices.size()));
  for (uint32_t index : idIndices) AppendWord(packet, index);
  SetPacket(std::move(packet));
}

void RqWebSocketSendBlob::MakeEntityDelete(const uint32_t& idIndex) {
  MakeEntitysDelete(std::list<uint32_t>{idIndex});
}

void RqWebSocketSendBlob::CreateLayerData(QyDbDatabase* database) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  // The null test matters: a missing database must not pass for the sketch when the server
  // database is null too.
  const bool sketch = database != nullptr && database == RqServerLink::ServerDatabase();
  const uint32_t zeroLayer = RqServerLink::ZeroLayerIndex(database);
  unsigned count = 0;
  writer.StartObject();
  writer.Key("list");
  writer.StartArray();
  QyDbSymbolTable* table = nullptr;
  if (database != nullptr && database->getLayerTable(table, QyDb::kForRead) == Qycore::eOk &&
      table != nullptr) {
    QyDbSymbolTableIterator* iterator = nullptr;
    if (table->newIterator(iterator, true, true) == Qycore::eOk && iterator != nullptr) {
      for (; !iterator->done(); iterator->step(true, true)) {
        QyDbObjectId id;
        if (iterator->getRecordId(id) != Qycore::eOk) continue;
        QyDbObject* object = nullptr;
        // Records that cannot be opened are passed over before StartObject, so they leave no
        // half-written entry in the list.
        if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, false) != Qycore::eOk) continue;
        const QyDbLayerTableRecord* layer = QyDbLayerTableRecord::cast(object);
        if (layer == nullptr) {
          // The object was opened even though it is not a layer record, so it has to be closed on
          // this path too.
          object->close();
          continue;
        }
        KvStringA name;
        layer->getName(name);
        const std::string utf8 = KvStringConvert::KvStringToUtf8(name);
        const QyCmColor color = layer->color();
        const uint32_t index = KplDbgUtils::objIdToIdIndex(id);
        writer.StartObject();
        writer.Key("name");
        writer.String(utf8.c_str(), rapidjson::SizeType(utf8.size()));
        writer.Key("off");
        writer.Int(layer->isOff() ? 1 : 0);
        writer.Key("color");
        // Two hex digits per channel: red 255, green 128, blue 0 gives "#FF8000".
        const std::string hex =
            KvStringUtils::Format("#%02X%02X%02X", color.red(), color.green(), color.blue());
        writer.String(hex.c_str(), rapidjson::SizeType(hex.size()));
        writer.Key("colorvalue");
        writer.Uint(color.color());
        writer.Key("id");
        writer.Uint(index);
        writer.Key("zerolayer");
        writer.Int(index == zeroLayer ? 1 : 0);
        writer.EndObject();
        // The layer pointer refers to this same object, so the close comes after its last use.
        object->close();
        ++count;
      }
      delete iterator;
    }
    table->close();
  }
  writer.EndArray();
  writer.Key("size");
  // Written after the array because it counts the layers actually listed, not the records visited.
  writer.Uint(count);
  writer.Key("isSketch");
  writer.Int(sketch ? 1 : 0);
  writer.EndObject();
  json_.assign(buffer.GetString(), buffer.GetSize());
}

bool RqWebSocketSendBlob::CreateBlockReferenceClipPlan(
    const QyArray<QyGePoint3d>* points, std::list<std::pair<QyGePoint3d, QyGePoint3d>>& pairs) {
  if (points == nullptr || points->length() < 2) return false;
  QyDbExtents extents;
  // Both corners start at the first point, so the box holds nothing but the given points: (0,0),
  // (4,0) and (4,3) give (0,0) to (4,3).
  extents.set(points->at(0), points->at(0));
  for (int i = 1; i < points->length(); ++i) extents.addPoint(points->at(i));
  pairs.emplace_back(extents.minPoint(), extents.maxPoint());
  return true;
}

namespace {

// Whether every point is a corner of the box of the points: the boundary is that rectangle.
bool IsExtentsRectangle(const QyArray<QyGePoint3d>& points, const QyGePoint3d& low,
                        const QyGePoint3d& high) {
  for (int i = 0; i < points.length(); ++i) {
    const QyGePoint3d& p = points[i];
    // The comparison is exact, with no tolerance: a point slightly off an edge sends the boundary
    // out as a polygon. z is not looked at.
    if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) return false;
  }
  return true;
}

}  // namespace

void RqWebSocketSendBlob::AppendClip(std::vector<uint8_t>& records,
                                     const stuBlockReferencePropery& reference) {
  std::list<std::pair<QyGePoint3d, QyGePoint3d>> clip;
  if (!CreateBlockReferenceClipPlan(reference.clipBoundary, clip)) {
    // The count word is written even without a clip, so each placement record has one after its
    // matrix.
    AppendWord(records, 0);
    return;
  }
  // The pointer is not null here, since CreateBlockReferenceClipPlan returns false for null.
  const QyArray<QyGePoint3d>& points = *reference.clipBoundary;
  // The rectangle form carries no flags, so an inverted clip takes the polygon form even when its
  // boundary is a rectangle.
  if (!reference.clipInverted &&
      IsExtentsRectangle(points, clip.front().first, clip.front().second)) {
    AppendWord(records, 1);
    AppendFloat(records, float(clip.front().first.x));
    AppendFloat(records, float(clip.front().first.y));
    AppendFloat(records, float(clip.front().second.x));
    AppendFloat(records, float(clip.front().second.y));
    return;
  }
  // The ring's closing point is left out; an odd count repeats its last point.
  int count = points.length();
  if (count > 2 && points[0].x == points[count - 1].x && points[0].y == points[count - 1].y)
    --count;
  // Rounds up to whole pairs: five points with the last equal to the first count as 4 and give 2
  // entries, and three open points give 2 as well.
  const uint32_t entries = uint32_t(count + 1) / 2;
  // The flags share the word with the count: 2 entries give 0x40000002, or 0xC0000002 when
  // inverted.
  uint32_t word = entries | kClipPolygon;
  if (reference.clipInverted) word |= kClipInverted;
  AppendWord(records, word);
  for (uint32_t i = 0; i < 2 * entries; ++i) {
    // The clamp supplies the repeated point: with three points, i = 3 reads point 2 again.
    const QyGePoint3d& p = points[std::min(int(i), count - 1)];
    AppendFloat(records, float(p.x));
    AppendFloat(records, float(p.y));
  }
}

void RqWebSocketSendBlob::MakeBlockReferencePropery(const uint32_t& idIndex,
                                                    const BlockReferenceMap* references) {
  QyDbDatabase* database = RqServerLink::ObjectDatabase(idIndex);
  // The records are gathered first because null lists and null references are skipped, so the
  // count for the header is known only afterwards.
  std::vector<uint8_t> records;
  uint32_t count = 0;
  if (references != nullptr) {
    for (const auto& [owner, list] : *references) {
      if (list == nullptr) continue;
      for (const stuBlockReferencePropery* reference : *list) {
        if (reference == nullptr) continue;
        // A record is four words, the 64-byte matrix and the clip part: 84 bytes without a clip,
        // 100 with a rectangle.
        AppendWord(records, RqServerLink::HandleToIdIndex(database, owner));
        AppendWord(records, RqServerLink::HandleToIdIndex(database, reference->layer));
        AppendWord(records, RqServerLink::HandleToIdIndex(database, reference->blockRecordHandle));
        AppendWord(records, reference->color);
        AppendMatrix(records, reference->transform);
        AppendClip(records, *reference);
        ++count;
      }
    }
  }
  std::vector<uint8_t> packet = Header(kBlockReferences);
  // Here word 1 is the entity's id index and the count moves to word 3, unlike the delete packet.
  // Without references the packet is still built, with a count of 0.
  PutWord(packet, 4, idIndex);
  PutWord(packet, 12, count);
  PutWord(packet, 32, 1);
  PutWord(packet, 40, RqServerLink::SketchFlag(idIndex));
  packet.insert(packet.end(), records.begin(), records.end());
  SetPacket(std::move(packet));
}
