#pragma once
// The drawing contract through which the host receives vertex data: whole pool blocks with
// their gathered index lists, owner-drawn units and the block references of a document.
// The host derives the drawer; the kernel calls it. A count limit lets the host stop a
// drawing that has grown too large.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "kernel/space/KvVBOVertex.h"
#include "kernel/space/SpaceData.h"

class QyGeMatrix3d;
class QyGePoint2d;
class SpaceBlockSource;
struct stuBlockReferencePropery;

class KvVboDrawInterface {
 public:
  using BlockReferenceMap = std::map<unsigned long long, std::vector<stuBlockReferencePropery*>*>;

  explicit KvVboDrawInterface(int32_t limit = -1) : m_limit(limit) {}
  KvVboDrawInterface(const KvVboDrawInterface&) = default;
  KvVboDrawInterface& operator=(const KvVboDrawInterface&) = default;
  virtual ~KvVboDrawInterface() = default;

  // A block's whole vertex array with the indices to draw, taken in pairs (lines) or
  // triples (triangles); `matrix` may be null.
  virtual void DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices,
                           uint16_t indexCount, uint64_t layerKey, const QyGeMatrix3d* matrix) = 0;
  virtual void DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices,
                           uint16_t indexCount, uint64_t layerKey, const QyGeMatrix3d* matrix) = 0;
  virtual void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                               uint16_t indexCount, uint64_t layerKey,
                               const QyGeMatrix3d* matrix) = 0;
  virtual void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                               uint16_t indexCount, uint64_t layerKey,
                               const QyGeMatrix3d* matrix) = 0;
  // The two words of an owner-drawn unit.
  virtual void DrawOwner3d(void* owner, uint64_t layer, const QyGeMatrix3d* matrix) = 0;
  // The block references that the display of a document collected.
  virtual void DrawBlockReferenceUnits(BlockReferenceMap** blockReferences) = 0;
  // A unit the host paints itself (a picture, an embedded object's frame, an owner-drawn
  // record, a permanent grip; its record is a SpaceData::stuHostDrawPropery). Drawers without
  // a painter for them leave them out.
  virtual void DrawHostUnit(const SpaceData::stuGraphUnit* /*unit*/,
                            const QyGeMatrix3d* /*matrix*/) {}
  // The same for a unit inside a viewport: its painting cannot be cut as vertices are, so the
  // drawer holds it to the outline (points in the drawer's logic space) by a clip of its own.
  // Drawers without one leave such units out.
  virtual void DrawClippedHostUnit(const SpaceData::stuGraphUnit* /*unit*/,
                                   const QyGeMatrix3d* /*matrix*/,
                                   const std::vector<QyGePoint2d>& /*outline*/) {}

  void setCurrentBlockRecHandle(uint64_t handle) { m_currentBlockRecHandle = handle; }
  uint64_t getCurrentBlockRecHandle() const { return m_currentBlockRecHandle; }
  bool isMaxLimit() const { return m_limitReached; }
  // Adds to the drawn count unless there is no limit or it was reached; the flag is set when
  // the count exceeds the limit.
  void AddMaxLimitCount(int32_t n);

  // Draws one display unit: a graph unit object through its buffers, an owner-drawn unit, a
  // unit the host paints, or the display units of the block a block reference refers to (found
  // through `blocks`, such as a document's display table; null draws no block), with the
  // reference's transform. A block that refers to itself, directly or through other blocks, is not
  // entered again.
  void DrawGraphUnit(SpaceData::stuGraphUnit* unit, const SpaceBlockSource* blocks,
                     const QyGeMatrix3d* matrix);

 protected:
  // The space data of a block record's display handle, or null.
  using BlockLookup = std::function<SpaceData*(uint64_t blockRecordHandle)>;
  // Block references nest at most this deep.
  static constexpr size_t kMaxBlockDepth = 64;

  // DrawGraphUnit with the block lookup given; `path` holds the block records being drawn.
  void DrawGraphUnit(SpaceData::stuGraphUnit* unit, const BlockLookup* lookup,
                     const QyGeMatrix3d* matrix, std::vector<uint64_t>& path);

 private:
  uint64_t m_currentBlockRecHandle = 0;
  int32_t m_drawnCount = 0;
  int32_t m_limit;
  bool m_limitReached = false;
};
