// Compiled into the test programs of both families.
#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/api/QyGeDiagnostic.h"
#include "platform/win/Debug.h"

TEST(QyGeDiagnostic, MessagesFollowTheSystemFormatRules) {
  WinDebugCapture capture;
  // %I64d is a 64-bit integer and %ld a 32-bit one, whatever the C library says.
  QyGeDiagnostic::AtSource("qyge.cpp", 12, "%I64d|%ld|%s|%.2lf", int64_t{1} << 40, int32_t{-7},
                           "弧", 0.5);
  QyGeDiagnostic::Plain("plain 100%");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0], "\n (File:qyge.cpp,Line:12) 1099511627776|-7|弧|0.50");
  EXPECT_EQ(capture.Lines()[1], "plain 100%");
}
