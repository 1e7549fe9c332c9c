// Pool blocks back with memory only the vertices their runs reach, and grow with them, keeping
// every run's contents and every pointer a buffer still fills through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/SpaceDataVBOMemPool.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Line2d = KvVBO::_kvV2F_C4B;
using Block = KvVBO::SpaceDataVBOMemPool<Line2d>;
using Pools = KvVBO::SpaceDataVBOMemPools<Line2d>;
using KvVBO::stuVBOMemUnit;

KvPixel Colour(uint32_t value) {
  KvPixel p;
  p.value = value;
  return p;
}

struct Runs {
  Pools pools;
  std::vector<std::unique_ptr<stuVBOMemUnit>> records;
};

// `runs` runs of `perRun` vertices, the first and last vertex of run k marked with k.
void Receive(Runs& into, uint64_t runs, uint64_t perRun) {
  for (uint64_t k = 0; k < runs; ++k) {
    into.records.push_back(std::make_unique<stuVBOMemUnit>());
    Line2d* v = into.pools.Allocate(perRun, into.records.back().get());
    ASSERT_NE(v, nullptr) << k;
    v[0].x = float(into.records.size());
    v[perRun - 1].y = float(into.records.size());
  }
}

void ExpectMarks(const Runs& runs) {
  for (size_t k = 0; k < runs.records.size(); ++k) {
    const stuVBOMemUnit& r = *runs.records[k];
    const Block* block = static_cast<const Block*>(r.block);
    ASSERT_EQ(block->Owner(r.start), &r) << k;
    ASSERT_EQ(block->Vertices()[r.start].x, float(k + 1)) << k;
    ASSERT_EQ(block->Vertices()[r.start + r.count - 1].y, float(k + 1)) << k;
  }
}

TEST(KvVBOPoolSize, ANewBlockHoldsNoVertexMemory) {
  Block block;
  EXPECT_EQ(block.Room(), 0u);
  EXPECT_EQ(block.Vertices(), nullptr);
  EXPECT_EQ(block.Owner(0), nullptr);
  EXPECT_EQ(block.IndexList()->capacity, 0);
  EXPECT_EQ(block.CarveSize(), Block::c_uiCapacity);  // its whole size is still to be cut
}

TEST(KvVBOPoolSize, EachBlockBacksWhatItsRunsReachAndAtMostHalfAgainAsMuch) {
  struct Case {
    uint64_t runs, perRun;
  } cases[] = {{1, 2}, {10, 2}, {37, 30}, {1000, 2}, {700, 100}, {30, 5120}, {9000, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runs << " runs of " << c.perRun);
    Runs runs;
    Receive(runs, c.runs, c.perRun);
    ASSERT_FALSE(HasFatalFailure());
    // Nothing was released: each block's runs lie one after the other from its first vertex.
    std::map<const void*, uint64_t> held;
    for (const auto& r : runs.records) held[r->block] += r->count;
    uint64_t backed = 0;
    for (const Block* block : runs.pools.Blocks()) {
      const uint64_t h = held[block];
      EXPECT_GE(block->Room(), h);
      EXPECT_LE(block->Room(),
                std::min<uint64_t>(Block::c_uiCapacity, std::max<uint64_t>(64, h + h / 2)));
      backed += block->Room();
    }
    // In all: what the set received, half again as much of it at most, and a small first room.
    const uint64_t received = c.runs * c.perRun;
    EXPECT_LE(backed, received + received / 2 + 64);
    ExpectMarks(runs);
  }
}

TEST(KvVBOPoolSize, GrowingKeepsEveryRunWithItsContentsAndOwner) {
  // Runs released and taken again among runs that stay, over many growths and a packing.
  Runs runs;
  Receive(runs, 300, 3);
  ASSERT_FALSE(HasFatalFailure());
  Block* block = runs.pools.Blocks()[0];
  for (size_t k = 1; k < 300; k += 3) block->Deallocate(runs.records[k].get());
  for (size_t k = 1; k < 300; k += 3) {
    ASSERT_NE(runs.pools.Allocate(3, runs.records[k].get()), nullptr);
    Line2d* v = block->Vertices() + runs.records[k]->start;
    v[0].x = v[2].y = float(k + 1);
  }
  Receive(runs, 20, 1000);
  ASSERT_FALSE(HasFatalFailure());
  ExpectMarks(runs);
}

TEST(KvVBOPoolSize, APointerGivenWhileTheSetFillsStaysWritableWhenTheBlockGrows) {
  TestSpaceData space;
  KvVBOV2F_C4B open;
  auto* v = static_cast<Line2d*>(open.Allocate(2, &space, 1));
  ASSERT_NE(v, nullptr);
  open.SetVertex(v, 0, 3, 4, 0, Colour(5));
  // Other buffers of the same set take and fill runs while `open` still fills: the block
  // grows far past what it backed when `open` had its pointer.
  Block* block = open.GetBlock();
  const uint32_t roomBefore = block->Room();
  std::vector<std::unique_ptr<KvVBOV2F_C4B>> others;
  for (int i = 0; i < 40; ++i) {
    others.push_back(std::make_unique<KvVBOV2F_C4B>());
    void* w = others.back()->Allocate(100, &space, 1);
    ASSERT_NE(w, nullptr);
    for (int k = 0; k < 100; ++k) others.back()->SetVertex(w, k, i, k, 0, Colour(9));
    others.back()->EndFill();
  }
  ASSERT_EQ(open.GetBlock(), block);
  EXPECT_GT(block->Room(), roomBefore);
  // Written through the old pointer after the growth, and there once the filling ends.
  open.SetVertex(v, 1, 6, 7, 0, Colour(8));
  open.EndFill();
  const Line2d* run = open.RunVertices();
  EXPECT_EQ(run[0].x, 3.0f);
  EXPECT_EQ(run[0].colors.value, 5u);
  EXPECT_EQ(run[1].x, 6.0f);
  EXPECT_EQ(run[1].y, 7.0f);
  EXPECT_EQ(run[1].colors.value, 8u);
  for (int i = 0; i < 40; ++i) {
    const Line2d* w = others[i]->RunVertices();
    for (int k = 0; k < 100; ++k) ASSERT_TRUE(w[k].x == float(i) && w[k].y == float(k)) << i;
  }
}

}  // namespace
