#pragma once
// Vertex buffer objects: small objects that own one run of vertices inside a pool block of
// their format and layer (see SpaceDataVBOMemPool.h). A buffer is empty when made; Allocate
// (or AllocateCopy) gives it its run, SetVertex fills it, triangle buffers take their indices
// through SetIndex, and EndFill ends the filling. The destructor returns the run to its block,
// so the blocks must outlive their buffers.
#include <cstdint>
#include <set>

#include "kernel/space/SpaceData.h"

class KvVboDrawInterface;
class QyGeMatrix3d;

class KvVBOObject {
 public:
  KvVBOObject() = default;
  KvVBOObject(const KvVBOObject&) = delete;
  KvVBOObject& operator=(const KvVBOObject&) = delete;
  virtual ~KvVBOObject() = default;

  // A run of `count` vertices from the layer's pools of the space data: the first vertex,
  // or null (also when the buffer holds a run already).
  virtual void* Allocate(uint64_t count, SpaceData* spaceData, uint64_t layerKey) = 0;
  // Inserts the buffer's pool block into the set; nothing without vertices.
  virtual void AddBlockToSet(std::set<KvVBO::SpaceDataVBOMemPoolBase*>& blocks) = 0;
  // Vertex `index` of the run that Allocate returned; an index outside the run is ignored.
  virtual void SetVertex(void* vertices, int index, double x, double y, double z,
                         KvPixel colour) = 0;
  // Hands over a malloc'ed array of 16-bit triangle indices relative to the run; the
  // caller's pointer ends null in every case.
  virtual void SetIndex(uint16_t*& indices, int count) = 0;
  virtual void EndFill() = 0;
  // Appends the buffer's vertex indices to its block's index list; false when the list
  // would pass 65535 entries or the buffer's indices do not fit its run.
  virtual bool AddIndex() = 0;
  virtual void Draw(KvVboDrawInterface* drawer, uint64_t layerKey, const QyGeMatrix3d* matrix) = 0;
  virtual void OnAttach(SpaceData* spaceData) = 0;
  // The format code, 1 to 7.
  virtual int16_t GetType() const = 0;
  // Whether the drawn geometry crosses the rectangle (logic units).
  virtual bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                           const double* maxY) = 0;
};

// What every buffer of one vertex layout shares: its run and the pool set it fills.
template <class V>
class KvVBORun : public KvVBOObject {
 public:
  using Block = KvVBO::SpaceDataVBOMemPool<V>;
  using Pools = KvVBO::SpaceDataVBOMemPools<V>;

  ~KvVBORun() override;

  void* Allocate(uint64_t count, SpaceData* spaceData, uint64_t layerKey) override;
  void AddBlockToSet(std::set<KvVBO::SpaceDataVBOMemPoolBase*>& blocks) override;
  void SetVertex(void* vertices, int index, double x, double y, double z, KvPixel colour) override;
  void SetIndex(uint16_t*& indices, int count) override;
  void EndFill() override;
  bool AddIndex() override;
  void Draw(KvVboDrawInterface*, uint64_t, const QyGeMatrix3d*) override {}
  void OnAttach(SpaceData*) override {}
  int16_t GetType() const override { return KvVBO::VertexTraits<V>::kFormat; }
  bool IsCrossRect(const double*, const double*, const double*, const double*) override {
    return false;
  }
  // A run of byteCount / sizeof(V) vertices holding a copy of `source`. A byte count that is
  // not a whole, non-zero number of vertices is refused.
  virtual void* AllocateCopy(uint64_t byteCount, const void* source, SpaceData* spaceData,
                             uint64_t layerKey);

  const KvVBO::stuVBOMemUnit* MemUnit() const { return m_record; }
  uint64_t VertexCount() const { return m_record != nullptr ? m_record->count : 0; }
  Block* GetBlock() const {
    return m_record != nullptr ? static_cast<Block*>(m_record->block) : nullptr;
  }
  // The first vertex of the run, or null.
  V* RunVertices() const {
    Block* block = GetBlock();
    return block != nullptr ? block->Vertices() + m_record->start : nullptr;
  }

 protected:
  // A run from the pools; on success the buffer keeps the record.
  V* TakeRun(uint64_t count, Pools* pools);

  // The record of the run: null, or the buffer's own record, which lives as long as the
  // buffer and so needs no allocation of its own.
  KvVBO::stuVBOMemUnit* m_record = nullptr;
  KvVBO::stuVBOMemUnit m_ownRecord{};
  Pools* m_pools = nullptr;  // while being filled
};

// Buffers of indexed triangles: the run and an owned index array relative to it.
template <class V>
class KvVBOTriangleRun : public KvVBORun<V> {
 public:
  ~KvVBOTriangleRun() override;
  void SetIndex(uint16_t*& indices, int count) override;
  bool AddIndex() override;
  const uint16_t* GetIndices() const { return m_indices; }
  int32_t GetIndexCount() const { return m_indexCount; }

 protected:
  // Every index lies inside the run (three per triangle).
  bool IndicesFit() const;
  // The edges A-B, C-B and C-A of every triangle against the rectangle.
  bool TrianglesCross(double minX, double minY, double maxX, double maxY) const;

  uint16_t* m_indices = nullptr;  // malloc'ed
  int32_t m_indexCount = 0;
};

// Tests a segment against the rectangle with the kernel's segment clipper.
bool KvVBOSegmentCrosses(double minX, double minY, double maxX, double maxY, double x1, double y1,
                         double x2, double y2);

extern template class KvVBORun<KvVBO::_kvV2F_C4B>;
extern template class KvVBORun<KvVBO::_kvV3F_C4B>;
extern template class KvVBORun<KvVBO::_kvV3F_C4B_TRIANGLE>;
extern template class KvVBORun<KvVBO::_kvV2F_C4B_TRIANGLE>;
extern template class KvVBORun<KvVBO::_kvV2F_C4B_POINT>;
extern template class KvVBORun<KvVBO::_kvV3F_C4B_POINT>;
extern template class KvVBORun<KvVBO::_kvV2F_C4B_T2F>;
extern template class KvVBOTriangleRun<KvVBO::_kvV3F_C4B_TRIANGLE>;
extern template class KvVBOTriangleRun<KvVBO::_kvV2F_C4B_TRIANGLE>;
extern template class KvVBOTriangleRun<KvVBO::_kvV2F_C4B_T2F>;
