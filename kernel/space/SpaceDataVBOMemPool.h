#pragma once
// Pool blocks of vertices. Every vertex buffer of one format and one layer of a space data
// takes its run of vertices from the same few large blocks, so that one vertex array and one
// index list per block reach the drawer. A block cuts new runs from an uncut region, keeps
// released runs on free lists by size, and packs its live runs together when neither serves.
//
// A block spans its full number of vertices, but memory backs only the vertices that runs have
// reached, and grows with them: most blocks (those of a small block definition's layer) never
// receive more than a few dozen vertices.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "kernel/space/KvVBOVertex.h"

namespace KvVBO {

template <class V>
class SpaceDataVBOMemPools;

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

  // The block's vertex array: valid for every vertex of every run it holds, null while it
  // has held none. It moves when the block grows: a run's vertices are the array plus the
  // run's start, and a pointer that Allocate gave stays writable until the filling ends.
  V* Vertices() { return m_vertices; }
  const V* Vertices() const { return m_vertices; }
  stuVBOIndexList* IndexList() { return &m_indexList; }
  const stuVBOIndexList* IndexList() const { return &m_indexList; }
  // The record whose run starts at `vertex`, or null.
  stuVBOMemUnit* Owner(uint32_t vertex) const {
    const size_t i = RunFrom(vertex);
    return i < m_runs.size() && m_runs[i]->start == vertex ? m_runs[i] : nullptr;
  }
  // The vertices that memory backs, from the first on: at least the end of the last run.
  uint32_t Room() const { return m_room; }
  int64_t FreeCount() const { return m_freeCount; }
  uint32_t CarveStart() const { return m_carveStart; }
  uint32_t CarveEnd() const { return m_carveEnd; }
  uint32_t Status() const { return m_status; }
  uint32_t CarveSize() const { return m_carveEnd - m_carveStart; }
  // The size of the largest run on the free lists, 0 when they are empty.
  uint32_t LargestFree() const;

  // Empties the index list for a new gathering pass.
  void ClearIndex() {
    m_indexList.count = 0;
    m_status = 0;
  }
  // Room for `n` more indices at the end of the index list, which grows with what it is
  // given; null when the list would pass 65535 entries (nothing is then appended).
  uint16_t* AppendIndices(uint32_t n);

 private:
  static constexpr uint32_t kNoChunk = 0xFFFFFFFF;
  // The least a block backs once it holds a run.
  static constexpr uint32_t kFirstRoom = 16;
  // One bit per free list that holds a run, and one bit per non-zero word of those bits, so
  // that the next non-empty list above a size is found in a few word operations.
  static constexpr uint32_t kMaskWords = (c_uiMaxAllocate + 1 + 63) / 64;
  static constexpr uint32_t kSummaryWords = (kMaskWords + 63) / 64;
  friend class SpaceDataVBOMemPools<V>;

  // A free chunk links to the next chunk of its list through its first vertex.
  uint32_t NextFree(uint32_t chunk) const {
    uint32_t next;
    std::memcpy(&next, static_cast<const void*>(&m_vertices[chunk]), sizeof next);
    return next;
  }
  void SetNextFree(uint32_t chunk, uint32_t next) {
    std::memcpy(static_cast<void*>(&m_vertices[chunk]), &next, sizeof next);
  }
  // The position in m_runs of the first run that starts at `vertex` or after it.
  size_t RunFrom(uint32_t vertex) const {
    return static_cast<size_t>(
        std::lower_bound(m_runs.begin(), m_runs.end(), vertex,
                         [](const stuVBOMemUnit* r, uint32_t v) { return r->start < v; }) -
        m_runs.begin());
  }
  // The head of the free list of `size` (1 .. the largest allocation).
  uint32_t FreeHead(uint32_t size) const {
    return size < m_freeLists.size() ? m_freeLists[size] : kNoChunk;
  }
  // `keep` as in Back.
  void PushFree(uint32_t chunk, uint32_t size, bool keep) {
    Back(chunk + 1, keep);
    if (size >= m_freeLists.size()) m_freeLists.resize(size + 1, kNoChunk);
    if ((size >> 6) >= m_nonEmpty.size()) m_nonEmpty.resize((size >> 6) + 1, 0);
    SetNextFree(chunk, m_freeLists[size]);
    if (m_freeLists[size] == kNoChunk) MarkNonEmpty(size);
    m_freeLists[size] = chunk;
    m_freeCount += size;
  }
  // Takes the first run of the list of `size`, which is not empty.
  uint32_t PopFree(uint32_t size) {
    const uint32_t chunk = m_freeLists[size];
    m_freeLists[size] = NextFree(chunk);
    if (m_freeLists[size] == kNoChunk) MarkEmpty(size);
    m_freeCount -= size;
    return chunk;
  }
  void MarkNonEmpty(uint32_t size) {
    m_nonEmpty[size >> 6] |= uint64_t(1) << (size & 63);
    m_summary[size >> 12] |= uint64_t(1) << ((size >> 6) & 63);
  }
  void MarkEmpty(uint32_t size) {
    m_nonEmpty[size >> 6] &= ~(uint64_t(1) << (size & 63));
    if (m_nonEmpty[size >> 6] == 0) m_summary[size >> 12] &= ~(uint64_t(1) << ((size >> 6) & 63));
  }
  // The smallest size of at least `size` whose list holds a run, or kNoChunk.
  uint32_t NonEmptyFrom(uint32_t size) const;
  bool Carve(uint32_t count, uint32_t& chunk, bool mayCompact);
  bool Compact();
  // A request that this block cannot serve leaves the rest of the uncut region on a free list.
  // `keep` as in Back.
  void GiveUpCarve(bool keep) {
    if (m_carveEnd > m_carveStart) PushFree(m_carveStart, m_carveEnd - m_carveStart, keep);
    m_carveStart = m_carveEnd = 0;
  }
  // Memory for vertices [0, end), growing by half again as much as it had at least. With
  // `keep`, a buffer may still write through a pointer into the array it replaces: that array
  // stays until the set's filling ends (see SpaceDataVBOMemPools::EndFill).
  void Back(uint32_t end, bool keep) {
    if (end > m_room) Grow(end, keep);
  }
  void Grow(uint32_t end, bool keep);
  // Frees the arrays that growing replaced.
  void DropRetired();
  // Tells the set that holds this block that what it can serve has changed.
  void Changed();

  // Heads of the free lists by run size (entry 0 unused), as far as the largest size that has
  // had a free run.
  std::vector<uint32_t> m_freeLists;
  // The uncut region [m_carveStart, m_carveEnd).
  uint32_t m_carveStart = 0;
  uint32_t m_carveEnd = c_uiCapacity;
  // Vertices [0, m_room).
  V* m_vertices = nullptr;
  uint32_t m_room = 0;
  // The records of the live runs by their starts: one entry a run rather than one a vertex.
  std::vector<stuVBOMemUnit*> m_runs;
  // Arrays replaced while a buffer of the set was filling.
  std::vector<V*> m_retired;
  stuVBOIndexList m_indexList{nullptr, 0, 0};
  // Vertices on the free lists.
  int64_t m_freeCount = 0;
  uint32_t m_status = 0;
  // As far as the word of the largest size that has had a free run.
  std::vector<uint64_t> m_nonEmpty;
  uint64_t m_summary[kSummaryWords] = {};
  SpaceDataVBOMemPools<V>* m_set = nullptr;
  size_t m_position = 0;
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
    m_fills.clear();
    m_retiredAny = false;
    m_tree.clear();
    m_leaves = 0;
    m_frontStale = false;
  }
  void ClearIndex() override {
    for (Block* block : m_blocks) block->ClearIndex();
  }

  // A run from the block that served last, else from the others in list order, else from a
  // new block, which goes to the front (the former front block moves to the end). The first
  // block that can serve is found without asking the blocks before it.
  V* Allocate(uint64_t count, stuVBOMemUnit* record) {
    if (count == 0 || count > Block::c_uiMaxAllocate) return nullptr;
    // Most requests are served by the front block, which comes first in any case: at once
    // when its free list of the size or its uncut region serves, which needs no packing.
    const uint32_t n = static_cast<uint32_t>(count);
    if (!m_blocks.empty() && record != nullptr) {
      Block& block = *m_blocks[0];
      if (block.FreeHead(n) != Block::kNoChunk || block.CarveSize() >= n)
        return block.Allocate(count, record, !IsFilling());
    }
    return AllocateSearching(count, record);
  }

  const std::vector<Block*>& Blocks() const { return m_blocks; }
  // Set while a buffer that allocated from the set is being filled through the pointer it
  // was given; packing a block would move that run under it, so the set does not pack then.
  // Buffers that fill at the same time are counted. A block that grows meanwhile keeps the
  // array the pointer lies in: a buffer that names its record and the pointer it was given
  // has what it wrote there carried into the block when it ends its filling.
  bool IsFilling() const { return m_filling != 0; }
  void BeginFill(const stuVBOMemUnit* record = nullptr, V* given = nullptr) {
    if (record != nullptr && given != nullptr) m_fills.push_back({record, given});
    ++m_filling;
  }
  void EndFill(const stuVBOMemUnit* record = nullptr);

 private:
  friend class SpaceDataVBOMemPool<V>;
  // What a block can serve: `unused` vertices in all (free runs and uncut region, reachable by
  // packing), `room` the largest run it serves without packing, `uncut` non-zero while its
  // uncut region is not reset.
  struct Room {
    uint32_t unused = 0;
    uint32_t room = 0;
    uint32_t uncut = 0;
  };
  static Room RoomOf(const Block& block);
  // Allocate once the front block is known not to serve at once.
  V* AllocateSearching(uint64_t count, stuVBOMemUnit* record);
  static Room Join(const Room& a, const Room& b) {
    return {std::max(a.unused, b.unused), std::max(a.room, b.room), std::max(a.uncut, b.uncut)};
  }
  // A tree of maxima over the list positions of the blocks.
  void Rebuild();
  void Refresh(size_t position);
  void RefreshNow(size_t position);
  void RefreshFront();
  // The first position whose block serves `count`, or the number of blocks.
  size_t FirstThatServes(uint32_t count, bool mayCompact) const;
  // The blocks before `end` are the ones a search in list order asks and finds short.
  void GiveUpCarvesBefore(size_t end, size_t node, size_t lo, size_t hi);

  // A buffer being filled: its record and the vertices it was given.
  struct Fill {
    const stuVBOMemUnit* record;
    V* given;
  };

  std::vector<Block*> m_blocks;
  uint32_t m_filling = 0;
  std::vector<Fill> m_fills;
  // Some block keeps an array that it replaced while the set filled.
  bool m_retiredAny = false;
  std::vector<Room> m_tree;
  size_t m_leaves = 0;
  bool m_frontStale = false;
};

// --- SpaceDataVBOMemPool ---

template <class V>
SpaceDataVBOMemPool<V>::SpaceDataVBOMemPool() {
  static_assert(std::is_trivially_copyable_v<V> && std::is_trivially_default_constructible_v<V>);
}

template <class V>
SpaceDataVBOMemPool<V>::~SpaceDataVBOMemPool() {
  DropRetired();
  std::free(m_indexList.indices);
  std::free(m_vertices);
}

template <class V>
void SpaceDataVBOMemPool<V>::Grow(uint32_t end, bool keep) {
  const uint32_t room = std::min(c_uiCapacity, std::max({end, kFirstRoom, m_room + m_room / 2}));
  // Vertices are written before they are read (a run is filled by its buffer, a free run's link
  // by its list): the new vertices are not cleared.
  void* vertices = nullptr;
  if (keep && m_vertices != nullptr) {
    vertices = std::malloc(sizeof(V) * room);
    if (vertices == nullptr) throw std::bad_alloc();
    std::memcpy(vertices, static_cast<const void*>(m_vertices), sizeof(V) * m_room);
    m_retired.reserve(m_retired.size() + 1);
    m_retired.push_back(m_vertices);
    if (m_set != nullptr) m_set->m_retiredAny = true;
  } else {
    vertices = std::realloc(static_cast<void*>(m_vertices), sizeof(V) * room);
    if (vertices == nullptr) throw std::bad_alloc();
  }
  m_vertices = static_cast<V*>(vertices);
  m_room = room;
}

template <class V>
void SpaceDataVBOMemPool<V>::DropRetired() {
  for (V* old : m_retired) std::free(old);
  m_retired.clear();
}

template <class V>
V* SpaceDataVBOMemPool<V>::Allocate(uint64_t count, stuVBOMemUnit* record, bool mayCompact) {
  // No free list holds runs of 0 vertices: such a request is refused like any failure.
  if (count == 0 || count > c_uiMaxAllocate || record == nullptr) return nullptr;
  const uint32_t n = static_cast<uint32_t>(count);
  // Room for the run's record first, so that a block that cannot have it stays as it was.
  if (m_runs.size() == m_runs.capacity())
    m_runs.reserve(std::max<size_t>(4, m_runs.size() + m_runs.size() / 2));
  uint32_t chunk = kNoChunk;
  if (FreeHead(n) != kNoChunk) {
    chunk = m_freeLists[n];
    Back(chunk + n, !mayCompact);
    PopFree(n);
  } else if (m_carveEnd - m_carveStart >= n) {
    // What Carve does first, without its search for a new uncut region.
    chunk = m_carveStart;
    Back(chunk + n, !mayCompact);
    m_carveStart += n;
  } else if (!Carve(n, chunk, mayCompact)) {
    Changed();
    return nullptr;
  } else {
    try {
      Back(chunk + n, !mayCompact);
    } catch (const std::bad_alloc&) {
      // The run goes back to the uncut region it was cut from.
      m_carveStart = chunk;
      throw;
    }
  }
  record->indexList = &m_indexList;
  record->count = count;
  record->block = this;
  record->start = static_cast<uint16_t>(chunk);
  m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(RunFrom(chunk)), record);
  Changed();
  return &m_vertices[chunk];
}

template <class V>
void SpaceDataVBOMemPool<V>::Deallocate(stuVBOMemUnit* record) {
  if (record == nullptr || record->count == 0 || record->block != this) return;
  const uint32_t start = record->start;
  const size_t i = RunFrom(start);
  if (record->count > c_uiMaxAllocate || i >= m_runs.size() || m_runs[i] != record) return;
  try {
    PushFree(start, static_cast<uint32_t>(record->count), false);
  } catch (const std::bad_alloc&) {
    // No memory to list the run as free (buffers release their runs as they are destroyed):
    // its vertices are then neither live nor free, and packing gives the block up.
  }
  m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(i));
  Changed();
}

template <class V>
uint32_t SpaceDataVBOMemPool<V>::NonEmptyFrom(uint32_t size) const {
  if (size > c_uiMaxAllocate) return kNoChunk;
  uint32_t word = size >> 6;
  if (word >= m_nonEmpty.size()) return kNoChunk;
  const uint64_t here = m_nonEmpty[word] & (~uint64_t(0) << (size & 63));
  if (here != 0) return (word << 6) + static_cast<uint32_t>(__builtin_ctzll(here));
  // The next non-empty word above this one.
  for (uint32_t w = word + 1; w < kMaskWords;) {
    const uint64_t above = m_summary[w >> 6] & (~uint64_t(0) << (w & 63));
    if (above != 0) {
      word = ((w >> 6) << 6) + static_cast<uint32_t>(__builtin_ctzll(above));
      return (word << 6) + static_cast<uint32_t>(__builtin_ctzll(m_nonEmpty[word]));
    }
    w = ((w >> 6) + 1) << 6;
  }
  return kNoChunk;
}

template <class V>
uint32_t SpaceDataVBOMemPool<V>::LargestFree() const {
  for (uint32_t s = kSummaryWords; s-- > 0;) {
    if (m_summary[s] == 0) continue;
    const uint32_t word = (s << 6) + 63 - static_cast<uint32_t>(__builtin_clzll(m_summary[s]));
    return (word << 6) + 63 - static_cast<uint32_t>(__builtin_clzll(m_nonEmpty[word]));
  }
  return 0;
}

template <class V>
void SpaceDataVBOMemPool<V>::Changed() {
  if (m_set != nullptr) m_set->Refresh(m_position);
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
      GiveUpCarve(!mayCompact);
      const uint32_t size = NonEmptyFrom(count + 1);
      if (size == kNoChunk) break;
      const uint32_t found = PopFree(size);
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
  for (uint32_t size = 1; size < m_freeLists.size(); ++size) {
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
  size_t next = 0;  // the first run at v or after it
  while (v < c_uiCapacity) {
    if (next < m_runs.size() && m_runs[next]->start < v) {
      // A run that begins inside another one or inside a free run.
      m_freeCount = 0;
      return false;
    }
    if (next < m_runs.size() && m_runs[next]->start == v) {
      const size_t first = next;
      uint32_t groupEnd = v;
      while (next < m_runs.size() && m_runs[next]->start == groupEnd) {
        const stuVBOMemUnit* o = m_runs[next];
        if (o->count == 0 || o->count > c_uiCapacity - groupEnd) {
          m_freeCount = 0;
          return false;
        }
        groupEnd += static_cast<uint32_t>(o->count);
        ++next;
      }
      if (write != v) {
        const uint32_t gap = v - write;
        std::memmove(static_cast<void*>(&m_vertices[write]),
                     static_cast<const void*>(&m_vertices[v]), sizeof(V) * (groupEnd - v));
        for (size_t r = first; r < next; ++r)
          m_runs[r]->start = static_cast<uint16_t>(m_runs[r]->start - gap);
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
  m_freeLists.clear();
  m_nonEmpty.clear();
  for (uint64_t& word : m_summary) word = 0;
  m_carveStart = write;
  m_carveEnd = c_uiCapacity;
  m_freeCount = 0;
  return true;
}

template <class V>
uint16_t* SpaceDataVBOMemPool<V>::AppendIndices(uint32_t n) {
  stuVBOIndexList& list = m_indexList;
  const uint32_t needed = static_cast<uint32_t>(list.count) + n;
  if (needed > c_uiMaxIndexCount) return nullptr;
  if (needed > list.capacity) {
    // Entries are written before they are read: the new entries are not cleared.
    const uint32_t capacity =
        std::min(c_uiMaxIndexCount, std::max({needed, kFirstRoom, list.capacity * 2u}));
    void* grown = std::realloc(list.indices, sizeof(uint16_t) * capacity);
    if (grown == nullptr) throw std::bad_alloc();
    list.indices = static_cast<uint16_t*>(grown);
    list.capacity = static_cast<uint16_t>(capacity);
  }
  uint16_t* out = list.indices + list.count;
  list.count = static_cast<uint16_t>(needed);
  return out;
}

// --- SpaceDataVBOMemPools ---

template <class V>
void SpaceDataVBOMemPools<V>::EndFill(const stuVBOMemUnit* record) {
  if (record != nullptr) {
    for (size_t i = m_fills.size(); i-- > 0;) {
      if (m_fills[i].record != record) continue;
      // What was written through the pointer before the block grew is in the block's array
      // already; what came after is in the array the pointer lies in.
      const Block* block = static_cast<const Block*>(record->block);
      V* now = block != nullptr && block->m_vertices != nullptr ? block->m_vertices + record->start
                                                                : nullptr;
      if (now != nullptr && now != m_fills[i].given)
        std::memcpy(static_cast<void*>(now), static_cast<const void*>(m_fills[i].given),
                    sizeof(V) * record->count);
      m_fills.erase(m_fills.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (m_filling != 0) --m_filling;
  if (m_filling == 0 && m_retiredAny) {
    for (Block* block : m_blocks) block->DropRetired();
    m_retiredAny = false;
    m_fills.clear();
  }
}

template <class V>
V* SpaceDataVBOMemPools<V>::AllocateSearching(uint64_t count, stuVBOMemUnit* record) {
  const bool mayCompact = !IsFilling();
  const uint32_t n = static_cast<uint32_t>(count);
  if (!m_blocks.empty()) {
    const Room front = RoomOf(*m_blocks[0]);
    if ((mayCompact ? front.unused : front.room) >= n)
      if (V* v = m_blocks[0]->Allocate(count, record, mayCompact)) return v;
  }
  // A block found able to serve fails only when packing finds it inconsistent; it then serves
  // nothing more and the search goes on.
  for (size_t attempt = 0; attempt <= m_blocks.size(); ++attempt) {
    RefreshFront();
    const size_t i = FirstThatServes(n, mayCompact);
    // Asking the blocks before it in turn would have made each give up its uncut rest.
    if (m_leaves != 0) GiveUpCarvesBefore(i, 1, 0, m_leaves);
    if (i >= m_blocks.size()) break;
    if (V* v = m_blocks[i]->Allocate(count, record, mayCompact)) {
      if (i > 0) {
        std::swap(m_blocks[0], m_blocks[i]);
        m_blocks[0]->m_position = 0;
        m_blocks[i]->m_position = i;
        Refresh(0);
        Refresh(i);
      }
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
  Rebuild();
  return v;
}

template <class V>
typename SpaceDataVBOMemPools<V>::Room SpaceDataVBOMemPools<V>::RoomOf(const Block& block) {
  const uint32_t room = std::max(block.CarveSize(), block.LargestFree());
  const int64_t unused = std::max<int64_t>(block.FreeCount() + block.CarveSize(), room);
  return {static_cast<uint32_t>(std::min<int64_t>(unused, Block::c_uiCapacity)), room,
          block.CarveEnd()};
}

template <class V>
void SpaceDataVBOMemPools<V>::Rebuild() {
  m_leaves = 1;
  while (m_leaves < m_blocks.size()) m_leaves *= 2;
  m_tree.assign(2 * m_leaves, Room{});
  m_frontStale = false;
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    m_blocks[i]->m_set = this;
    m_blocks[i]->m_position = i;
    m_tree[m_leaves + i] = RoomOf(*m_blocks[i]);
  }
  for (size_t node = m_leaves; node-- > 1;)
    m_tree[node] = Join(m_tree[2 * node], m_tree[2 * node + 1]);
}

template <class V>
void SpaceDataVBOMemPools<V>::Refresh(size_t position) {
  if (position >= m_blocks.size() || m_leaves == 0) return;
  // The front block changes with nearly every request and is asked directly: its place in
  // the tree is brought up to date only when the tree is asked.
  if (position == 0) {
    m_frontStale = true;
    return;
  }
  RefreshNow(position);
}

template <class V>
void SpaceDataVBOMemPools<V>::RefreshFront() {
  if (!m_frontStale) return;
  m_frontStale = false;
  RefreshNow(0);
}

template <class V>
void SpaceDataVBOMemPools<V>::RefreshNow(size_t position) {
  if (position >= m_blocks.size() || m_leaves == 0) return;
  auto same = [](const Room& a, const Room& b) {
    return a.unused == b.unused && a.room == b.room && a.uncut == b.uncut;
  };
  size_t node = m_leaves + position;
  const Room room = RoomOf(*m_blocks[position]);
  if (same(m_tree[node], room)) return;
  m_tree[node] = room;
  // Up to the first node whose maxima stay as they were.
  for (node /= 2; node >= 1; node /= 2) {
    const Room joined = Join(m_tree[2 * node], m_tree[2 * node + 1]);
    if (same(m_tree[node], joined)) break;
    m_tree[node] = joined;
  }
}

template <class V>
size_t SpaceDataVBOMemPools<V>::FirstThatServes(uint32_t count, bool mayCompact) const {
  if (m_leaves == 0) return m_blocks.size();
  auto serves = [&](const Room& r) { return (mayCompact ? r.unused : r.room) >= count; };
  if (!serves(m_tree[1])) return m_blocks.size();
  size_t node = 1;
  while (node < m_leaves) node = serves(m_tree[2 * node]) ? 2 * node : 2 * node + 1;
  return node - m_leaves;
}

template <class V>
void SpaceDataVBOMemPools<V>::GiveUpCarvesBefore(size_t end, size_t node, size_t lo, size_t hi) {
  if (lo >= end || m_tree[node].uncut == 0) return;
  if (node >= m_leaves) {
    m_blocks[lo]->GiveUpCarve(IsFilling());
    Refresh(lo);
    return;
  }
  const size_t mid = lo + (hi - lo) / 2;
  GiveUpCarvesBefore(end, 2 * node, lo, mid);
  GiveUpCarvesBefore(end, 2 * node + 1, mid, hi);
}

}  // namespace KvVBO
