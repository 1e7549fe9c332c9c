// Runs of vertices in pool blocks: allocation, filling, index gathering and release.
#include "kernel/space/KvVBOObject.h"

#include <cstdlib>
#include <cstring>

#include "kernel/space/KvClip.h"

// Only the clipper's yes or no is used; the clipped end points are dropped.
bool KvVBOSegmentCrosses(double minX, double minY, double maxX, double maxY, double x1, double y1,
                         double x2, double y2) {
  double ox1, oy1, ox2, oy2;
  return KvT::Clip(minX, minY, maxX, maxY, x1, y1, x2, y2, ox1, oy1, ox2, oy2);
}

// --- KvVBORun ---

template <class V>
KvVBORun<V>::~KvVBORun() {
  // A buffer destroyed before its filling ended must not keep the set from packing.
  if (m_pools != nullptr) m_pools->EndFill(m_record);
  // The record is a member of this object, so the run has to go back before the members are gone.
  if (m_record != nullptr)
    if (Block* block = GetBlock()) block->Deallocate(m_record);
}

// Gives the buffer its only run. m_record is set only on success, so a failed attempt leaves the
// buffer empty and able to try again. m_pools is left to the caller, as only Allocate opens a
// filling.
template <class V>
V* KvVBORun<V>::TakeRun(uint64_t count, Pools* pools) {
  if (m_record != nullptr || pools == nullptr) return nullptr;
  m_ownRecord = KvVBO::stuVBOMemUnit{};
  V* vertices = pools->Allocate(count, &m_ownRecord);
  if (vertices == nullptr) {
    m_ownRecord = KvVBO::stuVBOMemUnit{};
    return nullptr;
  }
  m_record = &m_ownRecord;
  return vertices;
}

template <class V>
void* KvVBORun<V>::Allocate(uint64_t count, SpaceData* spaceData, uint64_t layerKey) {
  // TakeRun repeats the record test, but testing here keeps a refused call from asking the space
  // data for pools.
  if (m_record != nullptr || spaceData == nullptr) return nullptr;
  Pools* pools = spaceData->GetMemPoolForLayer<V>(layerKey);
  V* vertices = TakeRun(count, pools);
  if (vertices != nullptr) {
    // A non-null m_pools marks a filling in progress, which EndFill or the destructor must close.
    m_pools = pools;
    m_pools->BeginFill(m_record, vertices);
  }
  return vertices;
}

template <class V>
void* KvVBORun<V>::AllocateCopy(uint64_t byteCount, const void* source, SpaceData* spaceData,
                                uint64_t layerKey) {
  // With vertices of 12 bytes, 36 bytes would make a run of 3, and 40 would be refused.
  if (source == nullptr || byteCount == 0 || byteCount % sizeof(V) != 0) return nullptr;
  if (m_record != nullptr || spaceData == nullptr) return nullptr;
  V* vertices = TakeRun(byteCount / sizeof(V), spaceData->GetMemPoolForLayer<V>(layerKey));
  // The run is complete at once, so no filling is opened: m_pools stays null and EndFill has
  // nothing to do.
  if (vertices != nullptr) std::memcpy(static_cast<void*>(vertices), source, byteCount);
  return vertices;
}

template <class V>
void KvVBORun<V>::AddBlockToSet(std::set<KvVBO::SpaceDataVBOMemPoolBase*>& blocks) {
  // Buffers that share a block leave a single entry in the set.
  if (m_record != nullptr && m_record->count != 0 && m_record->block != nullptr)
    blocks.insert(m_record->block);
}

template <class V>
void KvVBORun<V>::SetVertex(void* vertices, int index, double x, double y, double z,
                            KvPixel colour) {
  // The negative test must precede the cast, which would turn -1 into a huge unsigned value.
  if (vertices == nullptr || index < 0 || static_cast<uint64_t>(index) >= VertexCount()) return;
  V& v = static_cast<V*>(vertices)[index];
  v.x = static_cast<float>(x);
  v.y = static_cast<float>(y);
  // Decided at compile time per layout: two-dimensional vertices have no z, and the argument is
  // dropped.
  if constexpr (requires { v.z; }) v.z = static_cast<float>(z);
  v.colors.value = colour.value;
}

// Runs without indices still take ownership of the array, so it is freed here rather than leaked.
template <class V>
void KvVBORun<V>::SetIndex(uint16_t*& indices, int) {
  std::free(indices);
  indices = nullptr;
}

template <class V>
void KvVBORun<V>::EndFill() {
  if (m_pools != nullptr) m_pools->EndFill(m_record);
  // Clearing the pointer makes a second call harmless and keeps the destructor from ending the
  // filling again.
  m_pools = nullptr;
}

template <class V>
bool KvVBORun<V>::AddIndex() {
  Block* block = GetBlock();
  // An empty buffer counts as success; false is kept for a block that cannot take the entries.
  if (block == nullptr || m_record->count == 0) return true;
  const uint32_t count = static_cast<uint32_t>(m_record->count);
  uint16_t* out = block->AppendIndices(count);
  if (out == nullptr) return false;
  for (uint32_t i = 0; i < count; ++i) out[i] = static_cast<uint16_t>(m_record->start + i);
  return true;
}

// --- KvVBOTriangleRun ---

template <class V>
KvVBOTriangleRun<V>::~KvVBOTriangleRun() {
  // Runs before the base destructor returns the vertices, which does not need the indices.
  std::free(m_indices);
}

template <class V>
void KvVBOTriangleRun<V>::SetIndex(uint16_t*& indices, int count) {
  // Only the first usable array is kept. A later one, or one with a count of zero or less, is
  // freed and the stored indices stay as they were.
  if (m_indices == nullptr && indices != nullptr && count > 0) {
    m_indices = indices;
    m_indexCount = count;
  } else {
    std::free(indices);
  }
  indices = nullptr;
}

// A run of 4 vertices accepts indices 0 to 3. Without indices the answer is true, so callers test
// for an array themselves.
template <class V>
bool KvVBOTriangleRun<V>::IndicesFit() const {
  const uint64_t count = this->VertexCount();
  for (int32_t i = 0; i < m_indexCount; ++i)
    if (m_indices[i] >= count) return false;
  return true;
}

template <class V>
bool KvVBOTriangleRun<V>::AddIndex() {
  auto* block = this->GetBlock();
  if (block == nullptr || this->m_record->count == 0 || m_indices == nullptr || m_indexCount <= 0)
    return true;
  // Checked before AppendIndices, so that a refused buffer adds no entries to the block's list.
  if (!IndicesFit()) return false;
  uint16_t* out = block->AppendIndices(static_cast<uint32_t>(m_indexCount));
  if (out == nullptr) return false;
  const uint16_t start = this->m_record->start;
  // Run-relative indices become block-relative: with start 100, the indices 0, 1, 2, 0, 2, 3
  // become 100, 101, 102, 100, 102, 103.
  for (int32_t i = 0; i < m_indexCount; ++i) out[i] = static_cast<uint16_t>(start + m_indices[i]);
  return true;
}

template <class V>
bool KvVBOTriangleRun<V>::TrianglesCross(double minX, double minY, double maxX, double maxY) const {
  const V* v = this->RunVertices();
  // IndicesFit guards the vertex reads below, which do no range check of their own.
  if (v == nullptr || m_indices == nullptr || m_indexCount < 3 || !IndicesFit()) return false;
  // Indices left over after the last full triple are ignored: 7 indices give two triangles.
  for (int32_t i = 0; i + 2 < m_indexCount; i += 3) {
    const V& a = v[m_indices[i]];
    const V& b = v[m_indices[i + 1]];
    const V& c = v[m_indices[i + 2]];
    if (KvVBOSegmentCrosses(minX, minY, maxX, maxY, a.x, a.y, b.x, b.y) ||
        KvVBOSegmentCrosses(minX, minY, maxX, maxY, c.x, c.y, b.x, b.y) ||
        KvVBOSegmentCrosses(minX, minY, maxX, maxY, c.x, c.y, a.x, a.y))
      return true;
  }
  return false;
}

// The template bodies are visible only in this file, so each layout is instantiated here to match
// the header's extern declarations. Triangle layouts appear in both lists, because instantiating
// the derived class does not explicitly instantiate its base.
template class KvVBORun<KvVBO::_kvV2F_C4B>;
template class KvVBORun<KvVBO::_kvV3F_C4B>;
template class KvVBORun<KvVBO::_kvV3F_C4B_TRIANGLE>;
template class KvVBORun<KvVBO::_kvV2F_C4B_TRIANGLE>;
template class KvVBORun<KvVBO::_kvV2F_C4B_POINT>;
template class KvVBORun<KvVBO::_kvV3F_C4B_POINT>;
template class KvVBORun<KvVBO::_kvV2F_C4B_T2F>;
template class KvVBOTriangleRun<KvVBO::_kvV3F_C4B_TRIANGLE>;
template class KvVBOTriangleRun<KvVBO::_kvV2F_C4B_TRIANGLE>;
template class KvVBOTriangleRun<KvVBO::_kvV2F_C4B_T2F>;
