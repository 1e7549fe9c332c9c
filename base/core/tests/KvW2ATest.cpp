#include "base/core/KvW2A.h"

#include <gtest/gtest.h>

namespace {

TEST(KvW2A, HoldsAMultiByteCopy) {
  KvW2A empty(CString(), 0);
  EXPECT_EQ(empty.Get(), nullptr);
#ifdef KV_SERVER_FAMILY
  KvW2A copy(CString("abc"), 65001);  // the code page argument has no effect
  EXPECT_STREQ(copy.Get(), "abc");
#else
  KvW2A text(CString(L"a\x4E2D"), 65001);  // the application code page, whatever the argument
  EXPECT_STREQ(text.Get(), "a\xD6\xD0");
#endif
}

}  // namespace
