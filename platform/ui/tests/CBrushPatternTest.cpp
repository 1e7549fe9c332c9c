// Pattern brushes keep a copy of their bitmap; monochrome bitmaps come from rows of 16 bits, and
// mapped colours turn a bitmap's greys into the screen's three-dimensional colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/CDC.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

TEST(PatternBrush, AMonochromePatternIsCopiedRowByRow) {
  struct Case {
    const char* name;
    std::vector<uint16_t> rows;     // one 16-bit row each; its first byte holds pixels 0 to 7
    std::vector<uint32_t> columns;  // pixels 0 and 4 of each row
  };
  // On a little-endian machine a word's low byte comes first.
  const Case cases[] = {
      {"checkerboard",
       {0x0F, 0x0F, 0x0F, 0x0F, 0xF0, 0xF0, 0xF0, 0xF0},
       {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kWhite, kBlack, kWhite,
        kBlack, kWhite, kBlack, kWhite, kBlack}},
      {"solid",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       std::vector<uint32_t>(16, kWhite)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBrush brush;
    {
      CBitmap bitmap;
      ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, c.rows.data()));
      ASSERT_TRUE(brush.CreatePatternBrush(&bitmap));
    }
    // The brush keeps its own copy.
    ASSERT_TRUE(brush.IsPattern());
    const UiImage& pattern = brush.Pattern();
    ASSERT_EQ(pattern.width, 8);
    ASSERT_EQ(pattern.height, 8);
    std::vector<uint32_t> columns;
    for (int y = 0; y < 8; ++y) {
      columns.push_back(pattern.At(0, y));
      columns.push_back(pattern.At(4, y));
    }
    EXPECT_EQ(columns, c.columns);
  }
  CBitmap none;
  CBrush brush;
  EXPECT_FALSE(brush.CreatePatternBrush(&none));
  EXPECT_FALSE(brush.CreatePatternBrush(nullptr));
  EXPECT_FALSE(brush.IsPattern());
  const uint16_t rows[8] = {};
  EXPECT_FALSE(none.CreateBitmap(8, 8, 1, 4, rows));
  EXPECT_FALSE(none.CreateBitmap(0, 8, 1, 1, rows));
  EXPECT_FALSE(none.CreateBitmap(8, 8, 1, 1, nullptr));
}

TEST(MappedColors, TheThreeGreysTakeTheScreensThreeDimensionalColours) {
  UiImage image;
  image.width = 5;
  image.height = 1;
  image.pixels = {0xFF808080u, 0xFFC0C0C0u, 0x80DFDFDFu, 0xFFC0C0C1u, 0xFFFF0000u};
  auto argb = [](uint32_t alpha, COLORREF c) {
    return alpha | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  };
  const std::vector<uint32_t> want = {
      argb(0xFF000000u, UI_COLOR_3DSHADOW), argb(0xFF000000u, UI_COLOR_3DFACE),
      argb(0x80000000u, UI_COLOR_3DLIGHT), 0xFFC0C0C1u, 0xFFFF0000u};
  EXPECT_EQ(UiMap3dColors(image).pixels, want);
}

}  // namespace
