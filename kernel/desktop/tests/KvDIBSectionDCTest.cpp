#include "kernel/desktop/KvDIBSectionDC.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFrom = RGB(0, 100, 200);
constexpr COLORREF kTo = RGB(200, 0, 100);

TEST(KvDIBSectionDC, FillsItsBackgroundByTheMode) {
  struct Row {
    int mode;
    COLORREF topLeft, topRight, bottomLeft, bottomRight;
  };
  const Row rows[] = {
      {KvDIBSectionDC::kSingleColor, kFrom, kFrom, kFrom, kFrom},
      {KvDIBSectionDC::kTopToBottom, kFrom, kFrom, kTo, kTo},
      {KvDIBSectionDC::kLeftToRight, kFrom, kTo, kFrom, kTo},
      {7, kFrom, kFrom, kFrom, kFrom},
      {-1, kFrom, kFrom, kFrom, kFrom},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    KvDIBSectionDC section(RECT{0, 0, 5, 3}, nullptr, kFrom, kTo, row.mode);
    ASSERT_TRUE(section.HasBits());
    EXPECT_EQ(section.GetPixel(0, 0), row.topLeft);
    EXPECT_EQ(section.GetPixel(4, 0), row.topRight);
    EXPECT_EQ(section.GetPixel(0, 2), row.bottomLeft);
    EXPECT_EQ(section.GetPixel(4, 2), row.bottomRight);
  }
  // Halfway down the colours are halfway between.
  KvDIBSectionDC down(RECT{0, 0, 2, 3}, nullptr, kFrom, kTo, KvDIBSectionDC::kTopToBottom);
  EXPECT_EQ(down.GetPixel(1, 1), RGB(100, 50, 150));
  // One line only: the first colour.
  KvDIBSectionDC line(RECT{0, 0, 1, 4}, nullptr, kFrom, kTo, KvDIBSectionDC::kLeftToRight);
  EXPECT_EQ(line.GetPixel(0, 3), kFrom);
}

TEST(KvDIBSectionDC, WithoutPixelMemoryDrawsAndCopiesNothing) {
  KvBmpDC target;
  ASSERT_TRUE(target.Create(3, 3, RGB(9, 9, 9)));
  for (const RECT& rect : {RECT{0, 0, 0, 10}, RECT{0, 0, 10, -1}, RECT{0, 0, 40000, 2}}) {
    KvDIBSectionDC section(rect, &target, kFrom, kTo, KvDIBSectionDC::kTopToBottom);
    EXPECT_FALSE(section.HasBits());
    EXPECT_FALSE(section.CopyToDc(&target));
  }
  EXPECT_EQ(target.GetPixel(1, 1), RGB(9, 9, 9));

  KvDIBSectionDC section(RECT{0, 0, 2, 2}, &target, kTo, kFrom, KvDIBSectionDC::kSingleColor);
  ASSERT_TRUE(section.CopyToDc(&target));
  EXPECT_EQ(target.GetPixel(1, 1), kTo);
  EXPECT_EQ(target.GetPixel(2, 2), RGB(9, 9, 9));
}

}  // namespace
