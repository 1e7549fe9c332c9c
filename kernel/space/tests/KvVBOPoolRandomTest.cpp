// Randomised check of the vertex pools against the straightforward form they replace: every
// block tried in list order with a scan of the free lists. Both take the same requests and
// releases, with buffers filling and not, and must give the same block, the same start, the
// same block order and the same block state after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "kernel/space/SpaceDataVBOMemPool.h"

namespace {

using KvVBO::stuVBOMemUnit;

// The straightforward form, kept as it was: each set request asks every block in turn, and a
// block that cannot serve scans all larger free lists.
template <class V>
class PlainBlock : public KvVBO::SpaceDataVBOMemPoolBase {
 public:
  static constexpr uint32_t c_uiCapacity = KvVBO::VertexTraits<V>::kCapacity;
  static constexpr uint32_t c_uiMaxAllocate = KvVBO::VertexTraits<V>::kMaxAllocate;

  // A fresh block is one carve range over its whole capacity with empty free lists, so runs are
  // cut from vertex 0 upwards. m_freeCount counts the listed chunks only, not the carve range.
  PlainBlock() : m_vertices(c_uiCapacity), m_owners(c_uiCapacity, nullptr) {
    for (uint32_t& head : m_freeLists) head = kNoChunk;
  }

  // Reuses the latest freed chunk of exactly count vertices, and carves only when there is none.
  // The record's address is kept as the run's owner, so the record must stay alive and in place
  // until Deallocate. The returned pointer holds until a later call packs the block, which
  // rewrites record->start.
  V* Allocate(uint64_t count, stuVBOMemUnit* record, bool mayCompact) {
    if (count == 0 || count > c_uiMaxAllocate || record == nullptr) return nullptr;
    const uint32_t n = static_cast<uint32_t>(count);
    // Written before room is found, so a refusal leaves the record naming this block; the next
    // block PlainSet tries overwrites both fields.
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
    m_owners[chunk] = record;
    return &m_vertices[chunk];
  }

  // Acts only while the record owns the run at its start, so releasing it twice changes nothing.
  // Neighbouring free chunks are not joined here; only Compact turns them into one range.
  void Deallocate(stuVBOMemUnit* record) {
    if (record == nullptr || record->count == 0 || record->block != this) return;
    const uint32_t start = record->start;
    if (m_owners[start] != record) return;
    PushFree(start, static_cast<uint32_t>(record->count));
    m_owners[start] = nullptr;
  }

  int64_t FreeCount() const { return m_freeCount; }
  uint32_t CarveStart() const { return m_carveStart; }
  uint32_t CarveEnd() const { return m_carveEnd; }

 private:
  static constexpr uint32_t kNoChunk = 0xFFFFFFFF;
  // The link lies in the first four bytes of the free chunk's own first vertex, so writing to a
  // released run would break its list.
  uint32_t NextFree(uint32_t chunk) const {
    uint32_t next;
    std::memcpy(&next, static_cast<const void*>(&m_vertices[chunk]), sizeof next);
    return next;
  }
  void SetNextFree(uint32_t chunk, uint32_t next) {
    std::memcpy(static_cast<void*>(&m_vertices[chunk]), &next, sizeof next);
  }
  void PushFree(uint32_t chunk, uint32_t size) {
    SetNextFree(chunk, m_freeLists[size]);
    m_freeLists[size] = chunk;
    m_freeCount += size;
  }
  // Example: 120 vertices are left in the carve range and 200 are asked. The 120 go to list 120,
  // the scan from size 201 finds, say, a chunk of 1000, which becomes the range, and the next turn
  // cuts 200 and leaves 800.
  bool Carve(uint32_t count, uint32_t& chunk, bool mayCompact) {
    for (int pass = 0; pass < 2; ++pass) {
      for (;;) {
        if (m_carveEnd - m_carveStart >= count) {
          chunk = m_carveStart;
          m_carveStart += count;
          return true;
        }
        // The rest is smaller than count, so its size is a valid list index. It is given up even
        // if the request then fails, so a refusal can still change the block's state.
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
      // The carve range is empty by now, so m_freeCount is all the free room. Packing makes it one
      // range of that size, and the second pass then fits at once.
      if (pass > 0 || !mayCompact || m_freeCount < count || !Compact()) return false;
    }
    return false;
  }
  // Slides the owned runs to the front and leaves the rest as the carve range. The range must be
  // empty on entry: its vertices would be neither owned nor noted, and the walk would return
  // false.
  bool Compact() {
    // Chunk sizes are collected before anything moves, because the moves overwrite the links
    // stored in the free chunks.
    std::vector<uint32_t> noted(c_uiCapacity, 0);
    for (uint32_t size = 1; size <= c_uiMaxAllocate; ++size)
      for (uint32_t c = m_freeLists[size]; c != kNoChunk; c = NextFree(c)) noted[c] = size;
    uint32_t write = 0, v = 0;
    while (v < c_uiCapacity) {
      if (m_owners[v] != nullptr) {
        uint32_t groupEnd = v;
        while (groupEnd < c_uiCapacity && m_owners[groupEnd] != nullptr)
          groupEnd += static_cast<uint32_t>(m_owners[groupEnd]->count);
        if (write != v) {
          const uint32_t gap = v - write;
          std::memmove(static_cast<void*>(&m_vertices[write]),
                       static_cast<const void*>(&m_vertices[v]), sizeof(V) * (groupEnd - v));
          // Upward order matters. With a gap of 4, runs at 4 and 8 go to 0 and 4: slot 4 must be
          // cleared for the first before the second takes it.
          for (uint32_t r = v; r < groupEnd;) {
            stuVBOMemUnit* o = m_owners[r];
            m_owners[r] = nullptr;
            o->start = static_cast<uint16_t>(r - gap);
            m_owners[r - gap] = o;
            r += static_cast<uint32_t>(o->count);
          }
        }
        write += groupEnd - v;
        v = groupEnd;
      } else if (noted[v] != 0) {
        v += noted[v];
      } else {
        return false;
      }
    }
    for (uint32_t& head : m_freeLists) head = kNoChunk;
    m_carveStart = write;
    m_carveEnd = c_uiCapacity;
    m_freeCount = 0;
    return true;
  }

  std::vector<V> m_vertices;
  std::vector<stuVBOMemUnit*> m_owners;
  uint32_t m_freeLists[c_uiMaxAllocate + 1];
  uint32_t m_carveStart = 0;
  uint32_t m_carveEnd = c_uiCapacity;
  int64_t m_freeCount = 0;
};

template <class V>
class PlainSet {
 public:
  using Block = PlainBlock<V>;
  // The block that serves trades places with the front one: C serving in A, B, C gives C, B, A.
  // The order decides which block is asked first next time, so it must match the pools exactly.
  V* Allocate(uint64_t count, stuVBOMemUnit* record, bool mayCompact) {
    if (count == 0 || count > Block::c_uiMaxAllocate) return nullptr;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
      if (V* v = m_blocks[i]->Allocate(count, record, mayCompact)) {
        if (i > 0) std::swap(m_blocks[0], m_blocks[i]);
        return v;
      }
    }
    m_owned.push_back(std::make_unique<Block>());
    Block* block = m_owned.back().get();
    V* v = block->Allocate(count, record, mayCompact);
    if (m_blocks.empty()) {
      m_blocks.push_back(block);
    } else {
      // A new block takes the front and the old front goes to the end: A, B, C becomes D, B, C, A.
      m_blocks.push_back(m_blocks.front());
      m_blocks.front() = block;
    }
    return v;
  }
  const std::vector<Block*>& Blocks() const { return m_blocks; }

 private:
  std::vector<std::unique_ptr<Block>> m_owned;
  std::vector<Block*> m_blocks;
};

// Blocks of both sides numbered in the order they were made.
class BlockNumbers {
 public:
  // A block gets the next number when first asked about, and emplace leaves a known one unchanged.
  // Numbers stand in for addresses, which differ between the two sides.
  int Of(const void* block) {
    auto [it, added] = m_numbers.emplace(block, static_cast<int>(m_numbers.size()));
    return it->second;
  }

 private:
  std::map<const void*, int> m_numbers;
};

template <class V>
void RunAgainstPlainForm(uint64_t seed, int steps) {
  using Block = KvVBO::SpaceDataVBOMemPool<V>;
  constexpr uint32_t kMax = Block::c_uiMaxAllocate;
  KvVBO::SpaceDataVBOMemPools<V> pools;
  PlainSet<V> plain;
  BlockNumbers ours, theirs;
  // The records are held by pointer because blocks keep their addresses, which must not change
  // when the vector grows or its items move.
  struct Live {
    std::unique_ptr<stuVBOMemUnit> own, ref;
    float mark;
  };
  std::vector<Live> live;
  std::mt19937_64 rng(seed);
  auto pick = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(rng); };
  int filling = 0;
  uint64_t liveVertices = 0;
  float nextMark = 1.0f;

  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
    const uint64_t roll = pick(100);
    // Keep the live total around a few blocks so that blocks fill, empty and pack.
    const bool release = !live.empty() && (roll < 40 || liveVertices > 5 * Block::c_uiCapacity);
    if (roll >= 97) {
      // A buffer begins or ends filling; while one fills no block may pack.
      if (filling > 0 && pick(2) == 0) {
        pools.EndFill();
        --filling;
      } else {
        pools.BeginFill();
        ++filling;
      }
    } else if (release) {
      // The last item fills the hole, as the order of live runs does not matter. The records die
      // with gone, after both blocks have let go of them.
      const size_t at = pick(live.size());
      Live gone = std::move(live[at]);
      live[at] = std::move(live.back());
      live.pop_back();
      liveVertices -= gone.own->count;
      static_cast<Block*>(gone.own->block)->Deallocate(gone.own.get());
      static_cast<PlainBlock<V>*>(gone.ref->block)->Deallocate(gone.ref.get());
    } else {
      const uint64_t shape = pick(10);
      // Six in ten requests are small, three reach a quarter of the maximum and one the whole
      // range, so that exact reuse, splitting and packing all get their turn.
      const uint64_t count = shape < 6   ? 1 + pick(64)
                             : shape < 9 ? 1 + pick(kMax / 4)
                                         : 1 + pick(kMax);
      Live item{std::make_unique<stuVBOMemUnit>(), std::make_unique<stuVBOMemUnit>(), nextMark};
      nextMark += 1.0f;
      V* got = pools.Allocate(count, item.own.get());
      V* want = plain.Allocate(count, item.ref.get(), filling == 0);
      ASSERT_EQ(got != nullptr, want != nullptr);
      if (got != nullptr) {
        ASSERT_EQ(ours.Of(item.own->block), theirs.Of(item.ref->block));
        ASSERT_EQ(item.own->start, item.ref->start);
        // Marks at both ends of the run show later whether packing moved all of it. They are small
        // whole numbers, exact in a float, so they can be compared for equality.
        got[0].x = item.mark;
        got[count - 1].y = item.mark;
        liveVertices += count;
        live.push_back(std::move(item));
      }
    }
    // Same blocks in the same order, in the same state.
    ASSERT_EQ(pools.Blocks().size(), plain.Blocks().size());
    for (size_t i = 0; i < pools.Blocks().size(); ++i) {
      const Block* a = pools.Blocks()[i];
      const PlainBlock<V>* b = plain.Blocks()[i];
      ASSERT_EQ(ours.Of(a), theirs.Of(b)) << "position " << i;
      ASSERT_EQ(a->FreeCount(), b->FreeCount()) << "position " << i;
      ASSERT_EQ(a->CarveStart(), b->CarveStart()) << "position " << i;
      ASSERT_EQ(a->CarveEnd(), b->CarveEnd()) << "position " << i;
    }
  }
  // Packing moved every live run with its contents, and each run is its block's owner there.
  for (const Live& item : live) {
    const Block* block = static_cast<const Block*>(item.own->block);
    ASSERT_EQ(block->Owner(item.own->start), item.own.get());
    EXPECT_EQ(block->Vertices()[item.own->start].x, item.mark);
    EXPECT_EQ(block->Vertices()[item.own->start + item.own->count - 1].y, item.mark);
  }
  while (filling-- > 0) pools.EndFill();
}

TEST(KvVBOPoolRandom, LinesChooseTheSameBlocksAndRunsAsAScanOfEveryBlock) {
  // A failed ASSERT leaves only RunAgainstPlainForm, so the other seeds still run.
  for (uint64_t seed : {1u, 2u, 3u}) RunAgainstPlainForm<KvVBO::_kvV2F_C4B>(seed, 6000);
}

TEST(KvVBOPoolRandom, PointsChooseTheSameBlocksAndRunsAsAScanOfEveryBlock) {
  // Runs of at most 1024 in blocks of 10240: more blocks, more packing.
  for (uint64_t seed : {4u, 5u, 6u}) RunAgainstPlainForm<KvVBO::_kvV2F_C4B_POINT>(seed, 6000);
}

TEST(KvVBOPoolRandom, ARunThatFitsNoBlockMakesANewOneAndFreedRoomIsFoundAgain) {
  // Many full blocks, then room freed in the oldest: the request must land there, however
  // many blocks lie before it, and not in a new block.
  using Block = KvVBO::SpaceDataVBOMemPool<KvVBO::_kvV2F_C4B>;
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B> pools;
  std::vector<std::unique_ptr<stuVBOMemUnit>> records;
  // Four runs of 5120 fill a block, so 160 of them make 40 full blocks.
  for (int i = 0; i < 40 * 4; ++i) {
    records.push_back(std::make_unique<stuVBOMemUnit>());
    ASSERT_NE(pools.Allocate(5120, records.back().get()), nullptr);
  }
  ASSERT_EQ(pools.Blocks().size(), 40u);
  Block* oldest = static_cast<Block*>(records[0]->block);
  // records[1] is the second run of the first block, which frees vertices 5120 to 10239.
  oldest->Deallocate(records[1].get());
  stuVBOMemUnit again{};
  ASSERT_NE(pools.Allocate(5000, &again), nullptr);
  EXPECT_EQ(again.block, oldest);
  EXPECT_EQ(again.start, 5120);
  EXPECT_EQ(pools.Blocks()[0], oldest);
  EXPECT_EQ(pools.Blocks().size(), 40u);
  stuVBOMemUnit more{};
  ASSERT_NE(pools.Allocate(200, &more), nullptr);  // 120 left there: a new block
  EXPECT_EQ(pools.Blocks().size(), 41u);
  EXPECT_NE(more.block, oldest);
}

}  // namespace
