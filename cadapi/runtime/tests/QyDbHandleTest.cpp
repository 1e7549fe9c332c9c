// Handle arithmetic with its carry at 0x7FFFFFFF, ordering, and the text form both ways.
#include <gtest/gtest.h>

#include "cadapi/runtime/QyDbHandle.h"
#include "platform/win/CString.h"

namespace {

CString Text(const QyDbHandle& h) {
  // Room for sixteen hex digits, eight for each 32-bit half, and the terminator.
  TCHAR buffer[17];
  h.getIntoAsciiBuffer(buffer);
  return CString(buffer);
}

TEST(QyDbHandle, ArithmeticCarriesAtTheLowHalfLimit) {
  struct Row {
    uint32_t low, high;
    uint32_t incLow, incHigh;
    uint32_t decLow, decHigh;
  };
  // Low halves count in 31 bits, so 0x7FFFFFFF steps up to 0 with one added to high, and 0 steps
  // down to 0x7FFFFFFF with one taken from high. Stepping down from zero has nothing to borrow
  // from and wraps both halves to 0x7FFFFFFF.
  const Row rows[] = {
      {0x7FFFFFFF, 0, 0, 1, 0x7FFFFFFE, 0},
      {0, 0, 1, 0, 0x7FFFFFFF, 0x7FFFFFFF},
      {0, 3, 1, 3, 0x7FFFFFFF, 2},
      {5, 1, 6, 1, 4, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.high << "/" << r.low);
    QyDbHandle up(r.low, r.high);
    // The postfix form must hand back the value from before the step.
    QyDbHandle before = up++;
    EXPECT_EQ(before, QyDbHandle(r.low, r.high));
    EXPECT_EQ(up, QyDbHandle(r.incLow, r.incHigh));
    QyDbHandle down(r.low, r.high);
    down.decrement();
    EXPECT_EQ(down, QyDbHandle(r.decLow, r.decHigh));
  }
  // Addition carries when the low halves reach 0x80000000.
  EXPECT_EQ(QyDbHandle(0x7FFFFFF0, 1) + QyDbHandle(0x10, 2), QyDbHandle(0, 4));
  EXPECT_EQ(QyDbHandle(0x10, 1) + QyDbHandle(0x20, 2), QyDbHandle(0x30, 3));
  // 0x7FFFFFFF + 2 is 0x80000001: the top bit moves into high and low keeps 1.
  EXPECT_EQ(QyDbHandle(0x7FFFFFFF, 0) + 2u, QyDbHandle(1, 1));
  // Order: high first, both unsigned.
  EXPECT_LT(QyDbHandle(0xFFFFFFFF, 0), QyDbHandle(0, 1));
  // A signed comparison would take 0x80000000 as negative and order it below 1.
  EXPECT_GT(QyDbHandle(0, 0x80000000u), QyDbHandle(0x7FFFFFFF, 1));
  EXPECT_EQ(static_cast<uint32_t>(QyDbHandle(0x2A, 0)), 0x2Au);
  // A handle with a non-zero high half does not fit 32 bits and converts to the marker value
  // instead of losing its high half.
  EXPECT_EQ(static_cast<uint32_t>(QyDbHandle(0x2A, 1)), QyDbHandle::kBadUInt32Handle);
  EXPECT_EQ(QyDbHandle::kInvalidHandle, QyDbHandle(0xFFFFFFFF, 0x00FFFFF0));
}

TEST(QyDbHandle, PrintsAndParsesBack) {
  struct Row {
    uint32_t low, high;
    const TCHAR* text;
  };
  // With a non-zero high half, low is padded to eight digits, so 1 and 0x2A print as 10000002A;
  // otherwise low prints alone without leading zeros.
  const Row rows[] = {
      {0x2A, 1, _T("10000002A")},
      {0x2A, 0, _T("2A")},
      {0, 0, _T("0")},
      {0x7FFFFFFF, 0, _T("7FFFFFFF")},
      {0xABCDEF, 0xFFFFF, _T("FFFFF00ABCDEF")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const QyDbHandle h(r.low, r.high);
    EXPECT_EQ(Text(h), CString(r.text));
    EXPECT_EQ(QyDbHandle(r.text), h);
  }
  // Reading stops at the first character that is not hexadecimal; lower case is read.
  EXPECT_EQ(QyDbHandle(_T("2aZ9")), QyDbHandle(0x2A, 0));
  QyDbHandle h;
  // Ten digits: the last eight fill low and the leading 1f goes to high.
  h = _T("1fffffffff");
  EXPECT_EQ(h, QyDbHandle(0xFFFFFFFF, 0x1F));
  h = 7u;
  EXPECT_EQ(h, QyDbHandle(7, 0));
  EXPECT_TRUE(QyDbHandle(static_cast<const TCHAR*>(nullptr)).isNull());
}

}  // namespace
