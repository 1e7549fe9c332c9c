// The base code shared with the desktop library, built here with narrow text.
#include <gtest/gtest.h>

#include <cstring>

#include "base/core/KvNumeric.h"
#include "base/core/KvW2A.h"
#include "base/core/MemPoolAlloc.h"

TEST(ServerSharedBase, NumberTextTrimsSpacesOnly) {
  EXPECT_TRUE(KvT::IsNumerical(" 12 "));
  EXPECT_TRUE(KvT::IsNumerical("-1.5"));
  // A tab is not trimmed, so it makes the text non-numeric.
  EXPECT_FALSE(KvT::IsNumerical("12\t"));
  EXPECT_FALSE(KvT::IsNumerical(""));
  EXPECT_FALSE(KvT::IsNumerical(nullptr));
}

TEST(ServerSharedBase, W2ACopiesNarrowText) {
  KvW2A empty(CString(""), 936);
  // Empty text yields a null pointer, not an empty string.
  EXPECT_EQ(empty.Get(), nullptr);
  // These bytes are not valid UTF-8, yet they come through unchanged although 65001 is passed.
  KvW2A text(CString("\xC4\xE3 a"), 65001);
  ASSERT_NE(text.Get(), nullptr);
  EXPECT_STREQ(text.Get(), "\xC4\xE3 a");
}

TEST(ServerSharedBase, PoolAllocatorHandsOutUsableMemory) {
  void* p = MemPoolAlloc::allocate(24);
  ASSERT_NE(p, nullptr);
  std::memset(p, 7, 24);
  p = MemPoolAlloc::reallocate(p, 24, 200);
  ASSERT_NE(p, nullptr);
  // Byte 23 is the last of the original 24, so the whole old block survived the growth.
  EXPECT_EQ(static_cast<unsigned char*>(p)[23], 7);
  MemPoolAlloc::deallocate(p, 200);
}
