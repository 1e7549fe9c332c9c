#include "kernel/desktop/KvBmpDC.h"

#include <gtest/gtest.h>

#include "kernel/builder/GraphUnitOpt.h"

namespace {

TEST(KvBmpDC, HoldsAPictureOfItsOwnOfTheSizeAsked) {
  KvBmpDC picture;
  EXPECT_EQ(picture.GetBitmap(), nullptr);
  ASSERT_TRUE(picture.Create(20, 10, RGB(1, 2, 3)));
  ASSERT_NE(picture.GetBitmap(), nullptr);
  EXPECT_EQ(picture.GetCurrentBitmap(), picture.GetBitmap());
  EXPECT_EQ(picture.Width(), 20);
  EXPECT_EQ(picture.Height(), 10);
  EXPECT_EQ(picture.GetPixel(19, 9), RGB(1, 2, 3));
  picture.SetPixel(3, 4, RGB(200, 0, 0));
  EXPECT_EQ(picture.GetPixel(3, 4), RGB(200, 0, 0));
  // A new size is a new picture.
  ASSERT_TRUE(picture.Create(5, 6, RGB(9, 9, 9)));
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(picture.GetPixel(3, 4), RGB(9, 9, 9));
  for (const auto& [w, h] : {std::pair{0, 6}, std::pair{5, -1}}) {
    EXPECT_FALSE(picture.Create(w, h, 0));
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
  }
  EXPECT_TRUE(picture.Create(2, 2, 0));
}

TEST(KvBmpDC, MadeForARectangleFillsAndCopiesItselfToAnotherDcAtTheOrigin) {
  KvBmpDC none(RECT{5, 5, 5, 20}, nullptr);
  EXPECT_EQ(none.GetBitmap(), nullptr);
  none.FillSolidColor(RGB(1, 1, 1));
  KvBmpDC target;
  ASSERT_TRUE(target.Create(8, 6, RGB(0, 0, 255)));
  EXPECT_FALSE(none.CopyToDc(&target));

  // Only the rectangle's size counts, not where it lies.
  KvBmpDC picture(RECT{10, 20, 14, 23}, &target);
  ASSERT_NE(picture.GetBitmap(), nullptr);
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Height(), 3);
  EXPECT_EQ(picture.GetPixel(3, 2), RGB(0, 0, 0));
  picture.FillSolidColor(RGB(10, 200, 30));
  EXPECT_EQ(picture.GetPixel(0, 0), RGB(10, 200, 30));
  EXPECT_EQ(picture.GetPixel(3, 2), RGB(10, 200, 30));
  EXPECT_FALSE(picture.CopyToDc(nullptr));
  ASSERT_TRUE(picture.CopyToDc(&target));
  EXPECT_EQ(target.GetPixel(0, 0), RGB(10, 200, 30));
  EXPECT_EQ(target.GetPixel(3, 2), RGB(10, 200, 30));
  // The rest of the target keeps what it had.
  EXPECT_EQ(target.GetPixel(4, 2), RGB(0, 0, 255));
  EXPECT_EQ(target.GetPixel(3, 3), RGB(0, 0, 255));
}

TEST(GraphUnitOpt, IsHz2FindsChineseCharacters) {
  struct Row {
    const wchar_t* text;
    bool chinese;
  };
  const Row rows[] = {
      {L"Arial text", false}, {L"", false},
      {L"图层", true},        {L"A\u4E00", true},
      {L"\u9FFF", true},      {L"\u3400", true},
      {L"\uF900", true},      {L"\u3002\uFF0C", false},  // punctuation only
      {L"\u3042", false},     {L"\uAC00", false},        // kana, hangul
      {L"\U00020000", true},  {L"\u00E9\u00DF", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<unsigned>(row.text[0]));
    EXPECT_EQ(GraphUnitOpt::IsHz2(row.text), row.chinese);
  }
  EXPECT_FALSE(GraphUnitOpt::IsHz2(nullptr));
  // A text in 16-bit units carries a character beyond the basic plane as a pair.
  const wchar_t pair[] = {0xD840, 0xDC00, 0};
  EXPECT_TRUE(GraphUnitOpt::IsHz2(pair));
}

}  // namespace
