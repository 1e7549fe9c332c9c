// A bitmap's rows read in place: the same pixels as the picture the bitmap gives, opaque rows
// read in the bitmap's own memory and rows with translucent or clear pixels made straight.
#include "platform/ui/CBitmapRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"

namespace {

TEST(CBitmapRows, RowsAreThePicturesRowsWhateverTheirAlpha) {
  // Row 0 opaque, row 1 half covered, row 2 with a clear pixel among opaque ones.
  UiImage image;
  image.width = 5;
  image.height = 3;
  image.pixels = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFF0000FF,
                  0x80FF0000, 0x8000FF00, 0x400000FF, 0xFF123456, 0x01FFFFFF,
                  0xFF010203, 0x00000000, 0xFFABCDEF, 0xFF000001, 0xFEFFFFFF};
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromImage(image));
  const UiImage read = bitmap.ToImage();
  ASSERT_TRUE(read.IsValid());
  CBitmapRows rows(bitmap);
  ASSERT_EQ(rows.Width(), 5);
  ASSERT_EQ(rows.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    SCOPED_TRACE(y);
    const uint32_t* row = rows.Row(y);
    ASSERT_NE(row, nullptr);
    const uint32_t* premultiplied = rows.PremultipliedRow(y);
    ASSERT_NE(premultiplied, nullptr);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(row[x], read.At(x, y)) << x;
      EXPECT_EQ(CBitmapRows::Straight(premultiplied[x]), read.At(x, y)) << x;
    }
    // Only an opaque row is the bitmap's own memory.
    EXPECT_EQ(row == premultiplied, y == 0);
  }
  // The premultiplied colour is not the straight one where a pixel is translucent.
  EXPECT_NE(rows.PremultipliedRow(1)[0], read.At(0, 1));
  EXPECT_EQ(rows.Row(-1), nullptr);
  EXPECT_EQ(rows.Row(3), nullptr);
  EXPECT_EQ(rows.PremultipliedRow(3), nullptr);
}

TEST(CBitmapRows, ABitmapNotMadeHasNoRows) {
  CBitmap none;
  CBitmapRows rows(none);
  EXPECT_EQ(rows.Width(), 0);
  EXPECT_EQ(rows.Height(), 0);
  EXPECT_EQ(rows.Row(0), nullptr);
}

// What is drawn into the bitmap before its rows are read is in them.
TEST(CBitmapRows, DrawingBeforeTheReadIsInTheRows) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 2));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 4, 2, RGB(10, 20, 30));
  dc.SelectObject(old);
  CBitmapRows rows(bitmap);
  const UiImage read = bitmap.ToImage();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(rows.Row(y)[x], read.At(x, y));
  EXPECT_EQ(read.At(3, 1) & 0xFFFFFFu, 0x0A141Eu);
}

}  // namespace
