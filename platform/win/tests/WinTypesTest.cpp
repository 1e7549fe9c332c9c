/*
 * Checks that the Windows type names keep their Windows widths whatever the compiler's own are:
 * long has 8 bytes on 64-bit Linux, LONG must have 4.
 */
#include "platform/win/WinTypes.h"
#include <gtest/gtest.h>
#include <type_traits>

TEST(WinTypes, WidthsFollowWindows) {
  EXPECT_EQ(sizeof(LONG), 4u);
  EXPECT_EQ(sizeof(DWORD), 4u);
  EXPECT_EQ(sizeof(WORD), 2u);
  EXPECT_EQ(sizeof(__int64), 8u);
  EXPECT_EQ(sizeof(unsigned __int64), 8u);
  EXPECT_TRUE((std::is_unsigned_v<unsigned __int64>));
  EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
#ifdef KV_SERVER_FAMILY
  EXPECT_TRUE((std::is_same_v<TCHAR, char>));
#else
  EXPECT_TRUE((std::is_same_v<TCHAR, wchar_t>));
#endif
}
