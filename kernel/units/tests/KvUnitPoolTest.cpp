// The slab pools of the kinds and buffers: slots are distinct and reused, the slabs go back
// when the last object of a class is gone, several threads may share them, and a pooled object
// used after it was freed is reported in a sanitized build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "kernel/space/KvVBOBuffers.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/units/KvPooledBuffers.h"
#include "kernel/space/KvUnitPool.h"

namespace {

TEST(KvUnitPool, SlotsAreDistinctReusedAndTheSlabsGoBackWithTheLastObject) {
  // Sizes of classes the kernel's objects do not use, so that nothing else is alive in them.
  for (const size_t size : {size_t{1}, size_t{129}, size_t{250}}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(KvUnitPool::LiveObjects(size), 0u);
    std::vector<char*> slots;
    std::set<char*> seen;
    for (int i = 0; i < 10000; ++i) {  // several slabs
      char* p = static_cast<char*>(KvUnitPool::Allocate(size));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
      std::memset(p, i & 0xFF, size);
      EXPECT_TRUE(seen.insert(p).second);
      slots.push_back(p);
    }
    EXPECT_EQ(KvUnitPool::LiveObjects(size), 10000u);
    EXPECT_GT(KvUnitPool::Slabs(size), 1u);
    // A freed slot is the next one handed out; the others keep their bytes.
    KvUnitPool::Release(slots[7], size);
    EXPECT_EQ(KvUnitPool::Allocate(size), slots[7]);
    for (int i = 0; i < 10000; ++i) {
      if (i == 7) continue;
      ASSERT_EQ(static_cast<unsigned char>(slots[i][size - 1]), static_cast<unsigned>(i & 0xFF));
    }
    for (char* p : slots) KvUnitPool::Release(p, size);
    EXPECT_EQ(KvUnitPool::LiveObjects(size), 0u);
    EXPECT_LE(KvUnitPool::Slabs(size), 1u);
  }
  // Larger objects are the heap's.
  void* big = KvUnitPool::Allocate(KvUnitPool::kLargestPooled + 1);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(KvUnitPool::LiveObjects(KvUnitPool::kLargestPooled + 1), 0u);
  KvUnitPool::Release(big, KvUnitPool::kLargestPooled + 1);
}

TEST(KvUnitPool, KindsAndBuffersComeFromThePoolsAndGoBackThroughTheirBase) {
  const size_t kindsBefore = KvUnitPool::LiveObjects(sizeof(KvGraphUnitLine));
  const size_t buffersBefore = KvUnitPool::LiveObjects(sizeof(KvPooledBuffer<KvVBOV2F_C4B>));
  {
    std::unique_ptr<KvGraphUnitBase> kind(new KvGraphUnitLine(3));
    std::unique_ptr<KvVBOObject> buffer(new KvPooledBuffer<KvVBOV2F_C4B>());
    EXPECT_EQ(KvUnitPool::LiveObjects(sizeof(KvGraphUnitLine)), kindsBefore + 1);
    EXPECT_NE(dynamic_cast<KvVBOV2F_C4B*>(buffer.get()), nullptr);
    EXPECT_EQ(buffer->GetType(), 1);
  }
  EXPECT_EQ(KvUnitPool::LiveObjects(sizeof(KvGraphUnitLine)), kindsBefore);
  EXPECT_EQ(KvUnitPool::LiveObjects(sizeof(KvPooledBuffer<KvVBOV2F_C4B>)), buffersBefore);
}

TEST(KvUnitPool, AKindsListOfBuffersTakesItsLinksFromThePools) {
  // A link holds its two neighbours and the buffer.
  constexpr size_t kLink = 3 * sizeof(void*);
  const size_t before = KvUnitPool::LiveObjects(kLink);
  {
    KvGraphUnitLine kind(3);
    for (int i = 0; i < 3; ++i) kind.GetVboList().push_back(new KvPooledBuffer<KvVBOV2F_C4B>());
    EXPECT_EQ(KvUnitPool::LiveObjects(kLink), before + 3);
    // Lists of buffers hand their links over without copying them.
    KvVboList taken;
    taken.splice(taken.end(), kind.GetVboList());
    EXPECT_EQ(KvUnitPool::LiveObjects(kLink), before + 3);
    kind.GetVboList().splice(kind.GetVboList().end(), taken);
  }
  EXPECT_EQ(KvUnitPool::LiveObjects(kLink), before);
}

TEST(KvUnitPool, ThreadsShareThePoolsWithoutHandingOutASlotTwice) {
  constexpr size_t kSize = 137;
  constexpr int kThreads = 4, kRounds = 200, kPerRound = 100;
  std::vector<std::thread> threads;
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &faults] {
      std::vector<unsigned char*> mine;
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPerRound; ++i) {
          auto* p = static_cast<unsigned char*>(KvUnitPool::Allocate(kSize));
          if (p == nullptr) {
            ++faults[t];
            continue;
          }
          std::memset(p, t + 1, kSize);
          mine.push_back(p);
        }
        for (unsigned char* p : mine) {
          for (size_t k = 0; k < kSize; ++k) faults[t] += p[k] != t + 1;
          KvUnitPool::Release(p, kSize);
        }
        mine.clear();
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
  EXPECT_EQ(KvUnitPool::LiveObjects(kSize), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(KvUnitPoolDeathTest, APooledObjectUsedAfterItWasFreedIsReported) {
  // Two kinds alive, so that freeing one keeps the slab and only poisons the slot.
  auto* keep = new KvGraphUnitLine(1);
  auto* kind = new KvGraphUnitLine(2);
  KvGraphUnitBase* base = kind;
  delete kind;
  EXPECT_DEATH((void)*reinterpret_cast<volatile uint64_t*>(&base->GetVboList()),
               "use-after-poison");
  delete keep;
}
#endif

}  // namespace
