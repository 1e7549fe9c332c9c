#include "base/core/MemPoolAlloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

// Huge requests must come back as null from the sanitizer's allocator so the handler loop runs.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

constexpr size_t kImpossible = SIZE_MAX / 4;

// What a test asks for is kept here: an allocation whose block nobody uses may be left out by
// the compiler, and with it the exhaustion the test waits for.
void* volatile g_kept = nullptr;
void* Impossible() {
  void* p = MemPoolAlloc::allocate(kImpossible);
  g_kept = p;
  return p;
}

struct HandlerGuard {
  ~HandlerGuard() { MallocAlloc::set_malloc_handler(nullptr); }
};

TEST(MemPoolAlloc, ReallocateKeepsBlockWithinSizeClass) {
  char* p = static_cast<char*>(MemPoolAlloc::allocate(5));
  std::memcpy(p, "abcd", 5);
  EXPECT_EQ(MemPoolAlloc::reallocate(p, 5, 8), p);
  EXPECT_EQ(MemPoolAlloc::reallocate(p, 8, 7), p);
  MemPoolAlloc::deallocate(p, 8);
}

TEST(MemPoolAlloc, ReallocateAcrossSizeClassesCopiesThePrefix) {
  char* p = static_cast<char*>(MemPoolAlloc::allocate(8));
  std::memcpy(p, "12345678", 8);
  char* q = static_cast<char*>(MemPoolAlloc::reallocate(p, 8, 9));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::memcmp(q, "12345678", 8), 0);
  // Shrinking from a large block into a small class copies only what fits.
  char* big = static_cast<char*>(MemPoolAlloc::allocate(200));
  std::memset(big, 'x', 200);
  char* small = static_cast<char*>(MemPoolAlloc::reallocate(big, 200, 16));
  EXPECT_EQ(std::memcmp(small, "xxxxxxxxxxxxxxxx", 16), 0);
  MemPoolAlloc::deallocate(q, 9);
  MemPoolAlloc::deallocate(small, 16);
}

TEST(MemPoolAlloc, LargeReallocateBehavesAsRealloc) {
  char* p = static_cast<char*>(MemPoolAlloc::allocate(200));
  std::memset(p, 7, 200);
  char* q = static_cast<char*>(MemPoolAlloc::reallocate(p, 200, 300));
  ASSERT_NE(q, nullptr);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(q[i], 7);
  // A failing large resize gives null and leaves the old block valid.
  EXPECT_EQ(MemPoolAlloc::reallocate(q, 300, kImpossible), nullptr);
  EXPECT_EQ(q[199], 7);
  MemPoolAlloc::deallocate(q, 300);
}

TEST(MemPoolAlloc, ExhaustionWithoutHandlerThrowsBadAllocation) {
  try {
    (void)Impossible();
    FAIL() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  void* p = MallocAlloc::allocate(16);
  EXPECT_THROW((void)MallocAlloc::reallocate(p, 16, kImpossible), std::bad_alloc);
  MallocAlloc::deallocate(p);
}

int g_handlerCalls = 0;
void RemovingHandler() {
  ++g_handlerCalls;
  MallocAlloc::set_malloc_handler(nullptr);
}

TEST(MemPoolAlloc, HandlerRunsBeforeEachRetry) {
  HandlerGuard guard;
  g_handlerCalls = 0;
  EXPECT_EQ(MallocAlloc::set_malloc_handler(&RemovingHandler), nullptr);
  // The handler frees nothing and removes itself: one retry, then the exception.
  EXPECT_THROW((void)Impossible(), std::bad_alloc);
  EXPECT_EQ(g_handlerCalls, 1);
}

struct HandlerGaveUp {};
void ThrowingHandler() { throw HandlerGaveUp(); }

TEST(MemPoolAlloc, HandlerMayEndTheLoopWithItsOwnException) {
  HandlerGuard guard;
  MallocAlloc::set_malloc_handler(&ThrowingHandler);
  EXPECT_THROW((void)Impossible(), HandlerGaveUp);
  EXPECT_EQ(MallocAlloc::set_malloc_handler(nullptr), &ThrowingHandler);
}

TEST(MemPoolAlloc, ZeroSizeReallocateKeepsAUsableBlock) {
  void* p = MallocAlloc::allocate(8);
  void* q = MallocAlloc::reallocate(p, 8, 0);
  EXPECT_NE(q, nullptr);
  MallocAlloc::deallocate(q);
}

}  // namespace
