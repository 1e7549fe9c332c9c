#pragma once
// Pool blocks of vertices. Every vertex buffer of one format and one layer of a space data
// takes its run of vertices from the same few large blocks, so that one vertex array and one
// index list per block reach the drawer. A block cuts new runs from an uncut region, keeps
// released runs on free lists by size, and packs its live runs together when neither serves.
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/space/KvVBOVertex.h"

namespace KvVBO {

class SpaceDataVBOMemPoolBase {
 public:
  SpaceDataVBOMemPoolBase() = default;
  SpaceDataVBOMemPoolBase(const SpaceDataVBOMemPoolBase&) = delete;
  SpaceDataVBOMemPoolBase& operator=(const SpaceDataVBOMemPoolBase&) = delete;
  virtual ~SpaceDataVBOMemPoolBase() = default;
};

template <class V>
class SpaceDataVBOMemPool : public SpaceDataVBOMemPoolBase {
 public:
  using Traits = VertexTraits<V>;
  static constexpr uint32_t c_uiCapacity = Traits::kCapacity;
  static constexpr uint32_t c_uiMaxAllocate = Traits::kMaxAllocate;
  // The most entries an index list may hold: the drawer takes 16-bit counts.
  static constexpr uint32_t c_uiMaxIndexCount = 0xFFFF;

  SpaceDataVBOMemPool();
  ~SpaceDataVBOMemPool() override;

  // A run of `count` vertices, or null. The record receives the run's block, start, count
  // and index list. Packing the block moves the runs of other records; `mayCompact` false
  // forbids it while some buffer of the set is still being filled through a pointer it holds.
  V* Allocate(uint64_t count, stuVBOMemUnit* record, bool mayCompact = true);
  // Puts the record's run on the free list of its size; a record that does not own a run
  // of this block is ignored.
  void Deallocate(stuVBOMemUnit* record);

  V* Vertices() { return m_data->vertices; }
  const V* Vertices() const { return m_data->vertices; }
  stuVBOIndexList* IndexList() { return &m_data->indexList; }
  const stuVBOIndexList* IndexList() const { return &m_data->indexList; }
  // The record whose run starts at `vertex`, or null.
  stuVBOMemUnit* Owner(uint32_t vertex) const {
    return vertex < c_uiCapacity ? m_data->owners[vertex] : nullptr;
  }
  int64_t FreeCount() const { return m_freeCount; }
  uint32_t CarveStart() const { return m_carveStart; }
  uint32_t CarveEnd() const { return m_carveEnd; }
  uint32_t Status() const { return m_status; }

  // Empties the index list for a new gathering pass.
  void ClearIndex() {
    m_data->indexList.count = 0;
    m_status = 0;
  }
  // Room for `n` more indices at the end of the index list, growing it in steps of the
  // format; null when the list would pass 65535 entries (nothing is then appended).
  uint16_t* AppendIndices(uint32_t n);

 private:
  struct Data {
    V vertices[c_uiCapacity];
    stuVBOMemUnit* owners[c_uiCapacity];
    stuVBOIndexList indexList;
  };
  static constexpr uint32_t kNoChunk = 0xFFFFFFFF;

  // A free chunk links to the next chunk of its list through its first vertex.
  uint32_t NextFree(uint32_t chunk) const {
    uint32_t next;
    std::memcpy(&next, static_cast<const void*>(&m_data->vertices[chunk]), sizeof next);
    return next;
  }
  void SetNextFree(uint32_t chunk, uint32_t next) {
    std::memcpy(static_cast<void*>(&m_data->vertices[chunk]), &next, sizeof next);
  }
  void PushFree(uint32_t chunk, uint32_t size) {
    SetNextFree(chunk, m_freeLists[size]);
    m_freeLists[size] = chunk;
    m_freeCount += size;
  }
  bool Carve(uint32_t count, uint32_t& chunk, bool mayCompact);
  bool Compact();

  // Heads of the free lists by run size (entry 0 unused).
  uint32_t m_freeLists[c_uiMaxAllocate + 1];
  // The uncut region [m_carveStart, m_carveEnd).
  uint32_t m_carveStart = 0;
  uint32_t m_carveEnd = c_uiCapacity;
  Data* m_data = nullptr;
  // Vertices on the free lists.
  int64_t m_freeCount = 0;
  uint32_t m_status = 0;
};

// The pool blocks of one format and one layer.
class SpaceDataVBOMemPoolsBase {
 public:
  SpaceDataVBOMemPoolsBase() = default;
  SpaceDataVBOMemPoolsBase(const SpaceDataVBOMemPoolsBase&) = delete;
  SpaceDataVBOMemPoolsBase& operator=(const SpaceDataVBOMemPoolsBase&) = delete;
  virtual ~SpaceDataVBOMemPoolsBase() = default;
  // Destroys every block.
  virtual void FreeAll() = 0;
  // Empties the index list of every block.
  virtual void ClearIndex() = 0;
};

template <class V>
class SpaceDataVBOMemPools : public SpaceDataVBOMemPoolsBase {
 public:
  using Block = SpaceDataVBOMemPool<V>;

  SpaceDataVBOMemPools() = default;
  ~SpaceDataVBOMemPools() override { FreeAll(); }

  void FreeAll() override {
    for (Block* block : m_blocks) delete block;
    m_blocks.clear();
  }
  void ClearIndex() override {
    for (Block* block : m_blocks) block->ClearIndex();
  }

  // A run from the block that served last, else from the others in list order, else from a
  // new block, which goes to the front (the former front block moves to the end).
  V* Allocate(uint64_t count, stuVBOMemUnit* record);

  const std::vector<Block*>& Blocks() const { return m_blocks; }
  // Set while a buffer that allocated from the set is being filled through the pointer it
  // was given; packing a block would move that run under it, so the set does not pack then.
  // Buffers that fill at the same time are counted.
  bool IsFilling() const { return m_filling != 0; }
  void BeginFill() { ++m_filling; }
  void EndFill() {
    if (m_filling != 0) --m_filling;
  }

 private:
  std::vector<Block*> m_blocks;
  uint32_t m_filling = 0;
};

// --- SpaceDataVBOMemPool ---

template <class V>
SpaceDataVBOMemPool<V>::SpaceDataVBOMemPool() {
  for (uint32_t& head : m_freeLists) head = kNoChunk;
  m_data = new Data();  // vertices and owner entries zeroed
  m_data->indexList.indices = new uint16_t[c_uiCapacity]();
  m_data->indexList.capacity = static_cast<uint16_t>(c_uiCapacity);
  m_data->indexList.count = 0;
}

template <class V>
SpaceDataVBOMemPool<V>::~SpaceDataVBOMemPool() {
  delete[] m_data->indexList.indices;
  delete m_data;
}

template <class V>
V* SpaceDataVBOMemPool<V>::Allocate(uint64_t count, stuVBOMemUnit* record, bool mayCompact) {
  // No free list holds runs of 0 vertices: such a request is refused like any failure.
  if (count == 0 || count > c_uiMaxAllocate || record == nullptr) return nullptr;
  const uint32_t n = static_cast<uint32_t>(count);
  record->indexList = &m_data->indexList;
  record->count = count;
  record->block = this;

  uint32_t chunk = m_freeLists[n];
  if (chunk != kNoChunk) {
    m_freeLists[n] = NextFree(chunk);
    m_freeCount -= n;
  } else if (!Carve(n, chunk, mayCompact)) {
    return nullptr;
  }
  record->start = static_cast<uint16_t>(chunk);
  m_data->owners[chunk] = record;
  return &m_data->vertices[chunk];
}

template <class V>
void SpaceDataVBOMemPool<V>::Deallocate(stuVBOMemUnit* record) {
  if (record == nullptr || record->count == 0 || record->block != this) return;
  const uint32_t start = record->start;
  if (record->count > c_uiMaxAllocate || start >= c_uiCapacity || m_data->owners[start] != record)
    return;
  PushFree(start, static_cast<uint32_t>(record->count));
  m_data->owners[start] = nullptr;
}

template <class V>
bool SpaceDataVBOMemPool<V>::Carve(uint32_t count, uint32_t& chunk, bool mayCompact) {
  for (int pass = 0; pass < 2; ++pass) {
    for (;;) {
      if (m_carveEnd - m_carveStart >= count) {
        chunk = m_carveStart;
        m_carveStart += count;
        return true;
      }
      // The rest of the uncut region is too small: keep it as a free run and take the
      // smallest free run that is larger than the request as the new uncut region.
      if (m_carveEnd > m_carveStart) PushFree(m_carveStart, m_carveEnd - m_carveStart);
      m_carveStart = m_carveEnd = 0;
      uint32_t size = count + 1;
      while (size <= c_uiMaxAllocate && m_freeLists[size] == kNoChunk) ++size;
      if (size > c_uiMaxAllocate) break;
      const uint32_t found = m_freeLists[size];
      m_freeLists[size] = NextFree(found);
      m_freeCount -= size;
      m_carveStart = found;
      m_carveEnd = found + size;
    }
    if (pass > 0 || !mayCompact || m_freeCount < count || !Compact()) return false;
  }
  return false;
}

template <class V>
bool SpaceDataVBOMemPool<V>::Compact() {
  // Note every free run at its first vertex.
  std::vector<uint32_t> noted(c_uiCapacity, 0);
  for (uint32_t size = 1; size <= c_uiMaxAllocate; ++size) {
    for (uint32_t c = m_freeLists[size]; c != kNoChunk; c = NextFree(c)) {
      if (c >= c_uiCapacity || noted[c] != 0) {
        m_freeCount = 0;
        return false;
      }
      noted[c] = size;
    }
  }
  // Walk the block: every vertex is either the start of a live run or of a free run.
  // Live runs move down over the free runs before them, in order, one move per group of
  // consecutive live runs.
  uint32_t write = 0;
  uint32_t v = 0;
  while (v < c_uiCapacity) {
    if (m_data->owners[v] != nullptr) {
      uint32_t groupEnd = v;
      while (groupEnd < c_uiCapacity) {
        stuVBOMemUnit* o = m_data->owners[groupEnd];
        if (o == nullptr) break;
        if (o->count == 0 || o->count > c_uiCapacity - groupEnd) {
          m_freeCount = 0;
          return false;
        }
        groupEnd += static_cast<uint32_t>(o->count);
      }
      if (write != v) {
        const uint32_t gap = v - write;
        std::memmove(static_cast<void*>(&m_data->vertices[write]),
                     static_cast<const void*>(&m_data->vertices[v]), sizeof(V) * (groupEnd - v));
        for (uint32_t r = v; r < groupEnd;) {
          stuVBOMemUnit* o = m_data->owners[r];
          m_data->owners[r] = nullptr;
          o->start = static_cast<uint16_t>(r - gap);
          m_data->owners[r - gap] = o;
          r += static_cast<uint32_t>(o->count);
        }
      }
      write += groupEnd - v;
      v = groupEnd;
    } else if (noted[v] != 0) {
      v += noted[v];
    } else {
      // Neither owned nor free: the block is inconsistent and is given up for carving.
      m_freeCount = 0;
      return false;
    }
  }
  for (uint32_t& head : m_freeLists) head = kNoChunk;
  m_carveStart = write;
  m_carveEnd = c_uiCapacity;
  m_freeCount = 0;
  return true;
}

template <class V>
uint16_t* SpaceDataVBOMemPool<V>::AppendIndices(uint32_t n) {
  stuVBOIndexList& list = m_data->indexList;
  const uint32_t needed = static_cast<uint32_t>(list.count) + n;
  if (needed > c_uiMaxIndexCount) return nullptr;
  if (needed > list.capacity) {
    uint32_t capacity = list.capacity;
    while (capacity < needed) capacity += Traits::kIndexGrow;
    if (capacity > c_uiMaxIndexCount) capacity = c_uiMaxIndexCount;
    uint16_t* grown = new uint16_t[capacity]();
    if (list.count != 0) std::memcpy(grown, list.indices, sizeof(uint16_t) * list.count);
    delete[] list.indices;
    list.indices = grown;
    list.capacity = static_cast<uint16_t>(capacity);
  }
  uint16_t* out = list.indices + list.count;
  list.count = static_cast<uint16_t>(needed);
  return out;
}

// --- SpaceDataVBOMemPools ---

template <class V>
V* SpaceDataVBOMemPools<V>::Allocate(uint64_t count, stuVBOMemUnit* record) {
  if (count == 0 || count > Block::c_uiMaxAllocate) return nullptr;
  const bool mayCompact = !IsFilling();
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    if (V* v = m_blocks[i]->Allocate(count, record, mayCompact)) {
      if (i > 0) std::swap(m_blocks[0], m_blocks[i]);
      return v;
    }
  }
  Block* block = new Block();
  V* v = block->Allocate(count, record, mayCompact);
  if (m_blocks.empty()) {
    m_blocks.push_back(block);
  } else {
    m_blocks.push_back(m_blocks.front());
    m_blocks.front() = block;
  }
  return v;
}

}  // namespace KvVBO
