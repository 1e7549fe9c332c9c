// Colour values: index to RGB and back through the nearest-colour search, the layout of the
// colour word in each family, transparency, and filing.
#include <gtest/gtest.h>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {

class Colours : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Runtime(); }
};

TEST_F(Colours, IndexAndRgbRoundTrips) {
  struct Row {
    const char* what;
    int index;  // -1: set by RGB
    uint8_t r, g, b;
    uint16_t answer;
    uint32_t rgb;  // 0xRRGGBB left behind
  };
#ifdef KV_SERVER_FAMILY
  const uint32_t ten = 0xFF0000, top = 0xFFFFFF;
  // Entry 10 equals entry 1 here, and the first of equal distances wins.
  const uint16_t nearTen = 1;
#else
  const uint32_t ten = 0xFE0000, top = 0xFEFEFE;
  // 14 against FE0000, 15 against FF0000.
  const uint16_t nearTen = 10;
#endif
  const Row rows[] = {
      {"by layer", 256, 0, 0, 0, 256, 0xFFFFFF},
      {"by block", 0, 0, 0, 0, 0, 0xFFFFFF},
      {"same RGB as 2", 50, 0, 0, 0, 2, 0xFFFF00},
      {"ten", 10, 0, 0, 0, 10, ten},
      {"last", 255, 0, 0, 0, 255, top},
      {"out of range", 300, 0, 0, 0, 7, 0x000000},
      {"black", -1, 0, 0, 0, 7, 0x000000},
      {"near ten", -1, 250, 5, 5, nearTen, 0xFA0505},
      {"near black", -1, 1, 1, 1, 18, 0x010101},
      {"exact grey", -1, 0x80, 0x80, 0x80, 8, 0x808080},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyCmColor c;
    if (row.index >= 0)
      c.setColorIndex(static_cast<uint16_t>(row.index));
    else
      c.setRGB(row.r, row.g, row.b);
    const uint32_t rgb = (uint32_t{c.red()} << 16) | (uint32_t{c.green()} << 8) | c.blue();
#ifdef KV_SERVER_FAMILY
    // The server keeps the index it was set from.
    const uint16_t expected = row.index >= 0 && row.index <= 256 ? row.index : row.answer;
#else
    const uint16_t expected = row.answer;
#endif
    EXPECT_EQ(c.colorIndex(), expected);
    EXPECT_EQ(rgb, row.rgb);
  }
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  EXPECT_EQ(byLayer.colorMethod(), QyCmColor::kByLayer);
  // Methods 4 to 6 answer by their RGB too.
  QyCmColor pen;
  pen.setRGB(0xFF, 0, 0);
  pen.setColorMethod(QyCmColor::kByPen);
  EXPECT_EQ(pen.colorIndex(), 1);
  EXPECT_TRUE(pen.isByPen());
  EXPECT_EQ(Kv::qyedRGB2Index(0x0000FF, false), 1);  // key red + green x 256 + blue x 65536
  EXPECT_EQ(Kv::qyedRGB2Index(0x050505, false), -1);
  EXPECT_EQ(ArxData::Get().colorNames.at(7), CString(CStringW(L"白")));
}

TEST_F(Colours, WordLayoutOfTheFamily) {
  QyCmColor c;
#ifdef KV_SERVER_FAMILY
  EXPECT_TRUE(c.isByColor());  // black by colour
  EXPECT_EQ(c.getN(), 255);
  c.setRGB(0x11, 0x22, 0x33);
  EXPECT_EQ(c.color(), 0x03332211u);  // red in byte 0
#else
  EXPECT_TRUE(c.isByLayer());
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  EXPECT_NE(c, byLayer);  // the RGB bytes differ
  c.setRGB(0x11, 0x22, 0x33);
  EXPECT_EQ(c.color(), 0x03112233u);  // blue in byte 0
#endif
  c.setGreen(0x44);
  EXPECT_EQ(c.green(), 0x44);
  EXPECT_EQ(c.red(), 0x11);
  c.setColor(0x01000000u);
  EXPECT_TRUE(c.isByLayer());
  QyDbDwgFiler filer;
  QyCmColor filed;
  filed.setRGB(1, 2, 3);
  filed.dwgOut(&filer);
  filer.seek(0, 0);
  QyCmColor back;
  back.dwgIn(&filer);
  EXPECT_EQ(back.color(), filed.color());
}

TEST_F(Colours, Transparency) {
  struct Row {
    double fraction;
    uint8_t alpha;
  };
  const Row rows[] = {{0.5, 127}, {1.5, 255}, {-1.0, 0}, {1.0, 255}, {0.0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fraction);
    QyCmTransparency t(row.fraction);
    EXPECT_EQ(t.alpha(), row.alpha);
    EXPECT_TRUE(t.isByAlpha());
  }
  EXPECT_EQ(QyCmTransparency(std::nan("")).alpha(), 0);
  QyCmTransparency t(static_cast<uint8_t>(200));
  t.setMethod(QyCmTransparency::kByAlpha);
  EXPECT_EQ(t.alpha(), 0);
  EXPECT_TRUE(t.isClear());
  EXPECT_TRUE(QyCmTransparency(static_cast<uint8_t>(255)).isSolid());
  EXPECT_TRUE(QyCmTransparency().isByLayer());
  EXPECT_EQ(QyCmTransparency(static_cast<uint8_t>(9)).serializeOut(), 0x02000009u);
  QyDbDwgFiler filer;
  QyCmTransparency(static_cast<uint8_t>(77)).dwgOut(&filer);
  filer.seek(0, 0);
  QyCmTransparency back;
  back.dwgIn(&filer);
  EXPECT_EQ(back.alpha(), 77);
}

// A transparency files as its one word: method in the top byte, alpha in the low byte.
TEST_F(Colours, TransparencyFilesAsOneWord) {
  QyCmTransparency byBlock;
  byBlock.setMethod(QyCmTransparency::kByBlock);
  struct Row {
    QyCmTransparency value;
    uint32_t word;
  };
  const Row rows[] = {{QyCmTransparency(static_cast<uint8_t>(128)), 33554560u},
                      {byBlock, 16777216u},
                      {QyCmTransparency(), 0u}};
  for (const Row& row : rows) {
    QyDbDwgFiler filer;
    row.value.dwgOut(&filer);
    filer.seek(0, 0);
    uint32_t word = 7;
    EXPECT_EQ(filer.readUInt32(&word), Qycore::eOk);
    EXPECT_EQ(word, row.word);
    filer.seek(0, 0);
    QyCmTransparency back(static_cast<uint8_t>(3));
    back.dwgIn(&filer);
    EXPECT_EQ(back, row.value);
  }
  // A word with middle bits stays as read and differs from the same method and alpha.
  QyDbDwgFiler odd;
  odd.writeUInt32(0x02001280u);
  odd.seek(0, 0);
  QyCmTransparency read;
  read.dwgIn(&odd);
  EXPECT_EQ(read.serializeOut(), 0x02001280u);
  EXPECT_TRUE(read.isByAlpha());
  EXPECT_EQ(read.alpha(), 0x80);
  EXPECT_NE(read, QyCmTransparency(static_cast<uint8_t>(0x80)));
  // A 16-bit item next: by layer with alpha 0, and the item is still there to read.
  QyDbDwgFiler shortNext;
  shortNext.writeInt16(42);
  shortNext.seek(0, 0);
  QyCmTransparency none(static_cast<uint8_t>(9));
  none.dwgIn(&shortNext);
  EXPECT_TRUE(none.isByLayer());
  EXPECT_EQ(none.alpha(), 0);
  int16_t item = 0;
  EXPECT_EQ(shortNext.readInt16(&item), Qycore::eOk);
  EXPECT_EQ(item, 42);
}

}  // namespace
