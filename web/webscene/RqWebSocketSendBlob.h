#pragma once
// One binary message for the browser: the builder writes the packet (a header of 32-bit
// little-endian words followed by raw arrays) and keeps it as it is; whoever puts it on the wire
// packs it, once, for the viewer it goes to (web/wire/KvWireMessage.h). A message stored in a
// WebGL file, packed already, is carried instead without copying. The same object carries the
// layer list JSON and the block reference placements. The object owns its packet: it moves, it
// is never copied.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/KvStringA.h"
#include "web/webentity/RqEntityDrawBuffer.h"

class KvWebGlFileContentImp;
class QyDbDatabase;
struct stuBlockReferencePropery;

class RqWebSocketSendBlob {
 public:
  // Word 0 of a packet. 1, 3, 4, 5 and 7 are not produced.
  enum Order : uint32_t {
    kDraw = 0,
    kDrawToSelect = 2,
    kDeleteEntities = 6,
    kDraw2dPointCurve = 8,
    kDraw2dPointMesh = 9,
    kBlockReferences = 10,
    kExternalReferences = 11,
    kDraw2dPointCurves = 12,
    kDraw2dPointMeshes = 13,
  };

  // The packet format version, in word 15 of the 80-byte header and word 1 of the 7-word head.
  static constexpr uint32_t kFormatVersion = 3;
  static constexpr uint32_t kHeaderBytes = 80;

  // A block's references by the handle of the block they stand in (0: the drawing's top level).
  using BlockReferenceMap = RqEntityDrawBuffers::BlockReferenceMap;

  // One external drawing to place: the content is its stored WebGL file (not owned), found
  // by the sender; the key is the block reference's own handle.
  struct sutExternalReferenceSendToRenderData {
    QyGeMatrix3d matrix;
    KvWebGlFileContentImp* content = nullptr;
    uint64_t blockHandle = 0;
    uint64_t layerHandle = 0;
    uint32_t color = 0;
    KvStringA fileName;
    uint64_t key = 0;
  };

  RqWebSocketSendBlob() = default;
  RqWebSocketSendBlob(const RqWebSocketSendBlob&) = delete;
  RqWebSocketSendBlob& operator=(const RqWebSocketSendBlob&) = delete;
  RqWebSocketSendBlob(RqWebSocketSendBlob&& other) noexcept;
  RqWebSocketSendBlob& operator=(RqWebSocketSendBlob&& other) noexcept;
  ~RqWebSocketSendBlob();

  // Orders 0 and 2: the arrays of one entity's buffer as they are, after the entity's material
  // text when the buffer names a material of the entity's drawing. A null buffer builds
  // nothing.
  void MakeDrawBuffer(const uint32_t& idIndex, RqEntityDrawBuffer* buffer);
  void MakeDrawBufferToSelect(const uint32_t& idIndex, RqEntityDrawBuffer* buffer,
                              uint32_t selection);
  // Orders 8 and 9: the records of one 2-D buffer, with the caller's two key values.
  void MakeDraw2dPointCurveBuffer(const uint32_t& idIndex, RqEntityDraw2dPointCurveBuffer* buffer,
                                  uint32_t firstKey, uint32_t secondKey);
  void MakeDraw2dPointMeshBuffer(const uint32_t& idIndex, RqEntityDraw2dPointMeshBuffer* buffer,
                                 uint32_t firstKey, uint32_t secondKey);
  // Orders 12 and 13: one block per buffer, buffer i with key i; the two lists run in
  // parallel, and a buffer without a key (or a key without a buffer) is left out.
  void MakeDraw2dPointCurveBuffers(const uint32_t& idIndex,
                                   const std::list<RqEntityDraw2dPointCurveBuffer*>& buffers,
                                   const std::list<RqEntityDrawBuffers::stu2dBufferKey>& keys);
  void MakeDraw2dPointMeshBuffers(const uint32_t& idIndex,
                                  const std::list<RqEntityDraw2dPointMeshBuffer*>& buffers,
                                  const std::list<RqEntityDrawBuffers::stu2dBufferKey>& keys);

  // Order 6: the id indices to remove, in the order given; an empty list builds nothing.
  void MakeEntitysDelete(const std::list<uint32_t>& idIndices);
  void MakeEntityDelete(const uint32_t& idIndex);

  // The layer list of the database as JSON, in place of the text held before.
  void CreateLayerData(QyDbDatabase* database);
  // Order 10: the placements of the block references of the map (null: none).
  void MakeBlockReferencePropery(const uint32_t& idIndex, const BlockReferenceMap* references);
  // Order 11: per record, the placement times the inverse of the content's first view matrix,
  // the content's database index, the colour and the layer handle's low word. Every record
  // must carry its content; an empty list builds nothing.
  void MakeExternalReferenceProper(const uint32_t& idIndex,
                                   const std::list<sutExternalReferenceSendToRenderData>& records);
  // The flags of a placement's clip count word: the entries are the boundary's points, two to
  // an entry (a boundary that is not the rectangle of its extents), and the clip keeps what lies
  // outside the boundary. Without either the entries are rectangles of minimum and maximum.
  static constexpr uint32_t kClipPolygon = 0x40000000u;
  static constexpr uint32_t kClipInverted = 0x80000000u;
  // Appends the extents of the points as one (minimum, maximum) pair; false (list unchanged)
  // for a null array or fewer than two points.
  static bool CreateBlockReferenceClipPlan(const QyArray<QyGePoint3d>* points,
                                           std::list<std::pair<QyGePoint3d, QyGePoint3d>>& pairs);

  // A stored message (in the form a viewer that takes the column form is sent it) that belongs
  // to someone else, taken without copying in place of a packet; the owner keeps it alive until
  // it has been sent.
  void SetStoredMessage(const uint8_t* bytes, uint32_t size);

  // The packet built, null (and 0) when none was or a stored message is carried.
  const uint8_t* GetPacket() const { return packet_.empty() ? nullptr : packet_.data(); }
  uint32_t GetPacketSize() const { return uint32_t(packet_.size()); }
  const uint8_t* GetStoredMessage() const { return stored_; }
  uint32_t GetStoredSize() const { return stored_ != nullptr ? storedSize_ : 0; }
  // The bytes of what is carried, packet or stored message.
  uint32_t GetSize() const { return stored_ != nullptr ? storedSize_ : GetPacketSize(); }
  const std::string& GetJsonData() const { return json_; }
  void setDatabaseIndex(int32_t index) { databaseIndex_ = index; }

 protected:
  void SetToDraw(Order order, const uint32_t& idIndex, RqEntityDrawBuffer* buffer,
                 uint32_t selection);
  // The 80-byte header of orders 8 and 9 followed by the records.
  void Make2dRecords(Order order, const uint32_t& idIndex, const void* records, int bytes,
                     uint32_t firstKey, uint32_t secondKey);
  // The 7-word head of orders 12 and 13; blocks are appended by the caller.
  std::vector<uint8_t> MultiHead(Order order, const uint32_t& idIndex, QyDbDatabase* database,
                                 uint32_t blocks) const;
  // One block of orders 12 and 13: its 6-word head, then the records.
  void AppendBlock(std::vector<uint8_t>& packet, QyDbDatabase* database,
                   const RqEntityDrawBuffers::stu2dBufferKey& key, uint32_t count,
                   const void* records, int bytes) const;

  // Takes the packet in place of what was carried.
  void SetPacket(std::vector<uint8_t>&& packet);
  // The 80-byte header with words 0, 15 and the database index set, the rest 0.
  std::vector<uint8_t> Header(Order order) const;

  static void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word);
  static void AppendWord(std::vector<uint8_t>& bytes, uint32_t word);
  static void AppendFloat(std::vector<uint8_t>& bytes, float value);
  static void AppendBytes(std::vector<uint8_t>& bytes, const void* data, size_t size);
  // The 16 entries column by column as floats.
  static void AppendMatrix(std::vector<uint8_t>& bytes, const QyGeMatrix3d& matrix);
  // The clip part of a placement record: the count word, then the entries.
  static void AppendClip(std::vector<uint8_t>& bytes, const stuBlockReferencePropery& reference);

  int32_t databaseIndex() const { return databaseIndex_; }

 private:
  std::vector<uint8_t> packet_;
  std::string json_;
  const uint8_t* stored_ = nullptr;
  uint32_t storedSize_ = 0;
  int32_t databaseIndex_ = 0;
};
