// The web colour: its constants, its conversions to and from the colour index through its own
// copy of the table, and the colour's conversions to and from it. The whole table is checked
// against a generator of its formula by rqcolor_table_check.py.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/RqColor.h"

namespace {

// Starts the runtime before each test, because several of them set RqColor against QyCmColor and
// the runtime's own table.
class WebColour : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Runtime(); }
};

// Compares the floats exactly, without a tolerance, so an expected value has to come from the same
// float arithmetic: 178 / 255.0f, not 0.698f. A failing component does not stop the check of the
// others.
void ExpectComponents(const RqColor& c, float r, float g, float b, float a) {
  EXPECT_EQ(c.red, r);
  EXPECT_EQ(c.green, g);
  EXPECT_EQ(c.blue, b);
  EXPECT_EQ(c.alpha, a);
}

TEST_F(WebColour, ConstantsAndConstruction) {
  struct Row {
    const char* what;
    // Bound to the constant itself, so the check reads the static object and not a copy of it.
    const RqColor& colour;
    float r, g, b, a;
  };
  const Row rows[] = {
      {"ZERO is opaque", RqColor::ZERO, 0, 0, 0, 1}, {"Black", RqColor::Black, 0, 0, 0, 1},
      {"White", RqColor::White, 1, 1, 1, 1},         {"Red", RqColor::Red, 1, 0, 0, 1},
      {"Green", RqColor::Green, 0, 1, 0, 1},         {"Blue", RqColor::Blue, 0, 0, 1, 1},
      {"Error", RqColor::Error, -1, -1, -1, 0},      {"Mask", RqColor::Mask, 1, 0.5f, 0.25f, 1},
      {"Gray", RqColor::Gray, 0.7f, 0.7f, 0.7f, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectComponents(row.colour, row.r, row.g, row.b, row.a);
  }
  ExpectComponents(RqColor(), 1, 1, 1, 1);
  // No clamping.
  ExpectComponents(RqColor(2.0f, -0.5f, 0.25f, 3.0f), 2.0f, -0.5f, 0.25f, 3.0f);
  RqColor copy;
  copy = RqColor::Mask;
  ExpectComponents(copy, 1, 0.5f, 0.25f, 1);
  // Four floats and nothing more: a virtual method or an extra member would break this.
  static_assert(sizeof(RqColor) == 4 * sizeof(float));
}

// A component is scaled by 255 and cut toward zero, not rounded: 0.25 gives 63.75 and so 63.
// Negative components keep their sign, so -1 gives -255.
TEST_F(WebColour, IntegerComponents) {
  EXPECT_EQ(RqColor::Error.GetIntA(), 0);
  EXPECT_EQ(RqColor::Error.GetIntR(), -255);
  EXPECT_EQ(RqColor::Gray.GetIntG(), 178);
  EXPECT_EQ(RqColor::Mask.GetIntB(), 63);
  EXPECT_EQ(RqColor::White.GetIntA(), 255);
  // Values no int holds are held at its ends instead of converting out of range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RqColor wild(nan, 1e30f, -1e30f, std::numeric_limits<float>::infinity());
  EXPECT_EQ(wild.GetIntR(), 0);
  EXPECT_EQ(wild.GetIntG(), std::numeric_limits<int>::max());
  EXPECT_EQ(wild.GetIntB(), std::numeric_limits<int>::min());
  EXPECT_EQ(wild.GetIntA(), std::numeric_limits<int>::max());
  // Even a colour with a NaN and infinite components has to end at a real index.
  EXPECT_GE(wild.ToColorIndex(), 1);
}

// Where two entries hold the same colour, the lower index wins: 7 and 255 are both white, 1 and 10
// both red. A colour without an exact entry takes the nearest: 0.5 scales to 127.5, and entry 8
// holds 128.
TEST_F(WebColour, ToColorIndex) {
  struct Row {
    const char* what;
    RqColor colour;
    int index;
  };
  const Row rows[] = {
      {"black is looked up as white", RqColor(0, 0, 0, 0.3f), 7},
      {"white: 7 before 255", RqColor(1, 1, 1, 1), 7},
      {"mid grey is nearest 8", RqColor(0.5f, 0.5f, 0.5f, 1), 8},
      {"red: 1 before 10", RqColor(1, 0, 0, 1), 1},
      {"pale red", RqColor(1, 127 / 255.0f, 127 / 255.0f, 1), 11},
      {"last hue entry", RqColor(76 / 255.0f, 38 / 255.0f, 47 / 255.0f, 1), 249},
      {"grey 51", RqColor(0.2f, 0.2f, 0.2f, 1), 250},
      {"alpha ignored", RqColor(0, 0, 1, 0), 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.colour.ToColorIndex(), row.index);
  }
}

// An index outside 0 to 255 gives opaque black, the same as index 0. The way back is not
// symmetric: 255 gives white, which ToColorIndex turns into 7.
TEST_F(WebColour, SetFromColorIndex) {
  struct Row {
    int index;
    float r, g, b;
  };
  const Row rows[] = {
      {0, 0, 0, 0},
      {256, 0, 0, 0},
      {-1, 0, 0, 0},
      {1, 1, 0, 0},
      {7, 1, 1, 1},
      {8, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f},
      {20, 1, 63 / 255.0f, 0},
      {255, 1, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    // Starts from values that no row expects, alpha included, so a component left unwritten shows.
    RqColor c(0.1f, 0.2f, 0.3f, 0.4f);
    c.SetFromColorIndex(row.index);
    ExpectComponents(c, row.r, row.g, row.b, 1);
    ExpectComponents(RqColor(row.index), row.r, row.g, row.b, 1);
  }
}

TEST_F(WebColour, OwnTableIgnoresANewWhite) {
  Kv::qyedSetWhiteColor(0x102030);
  const RqColor seven(7);
  QyCmColor runtime;
  runtime.setColorIndex(7);
  // Read while the changed white is still in force, since the next line puts the old one back.
  const int runtimeRed = runtime.red();
  // The white belongs to the shared runtime table. It is restored before the checks, because
  // TableEqualsTheRuntimeTableAtStart compares that table entry by entry.
  Kv::qyedSetWhiteColor(0xFFFFFF);
  EXPECT_EQ(runtimeRed, 0x10);
  ExpectComponents(seven, 1, 1, 1, 1);
  EXPECT_EQ(RqColor(1, 1, 1, 1).ToColorIndex(), 7);
}

TEST_F(WebColour, TableEqualsTheRuntimeTableAtStart) {
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(KvWebColor::Entry(i), KvColorTable::Entry(i));
  }
  // Just past either end, the look-up yields 0 instead of reading outside the table.
  EXPECT_EQ(KvWebColor::Entry(256), 0u);
  EXPECT_EQ(KvWebColor::Entry(-1), 0u);
}

TEST_F(WebColour, ColourConversions) {
  const QyCmColor gray(RqColor::Gray);
  EXPECT_EQ(gray.red(), 178);
  EXPECT_EQ(gray.green(), 178);
  EXPECT_EQ(gray.blue(), 178);
  EXPECT_EQ(gray.getN(), 255);
  EXPECT_TRUE(gray.isByColor());
  // No index is kept: the nearest one of the RGB value is found.
  EXPECT_EQ(gray.colorIndex(), Kv::qyedRGB2Index(178 | 178 << 8 | 178 << 16, true));
  // The trip through bytes loses the fraction: 0.7 comes back as 178 / 255, about 0.698.
  ExpectComponents(gray.getRqColor(), 178 / 255.0f, 178 / 255.0f, 178 / 255.0f, 1);

  const QyCmColor translucent(RqColor(1, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(translucent.red(), 255);
  EXPECT_EQ(translucent.green(), 127);
  EXPECT_EQ(translucent.blue(), 63);
  // Alpha travels as N, cut like the other components: 0.5 * 255 = 127.5 becomes 127.
  EXPECT_EQ(translucent.getN(), 127);

  // Out-of-range components wrap in the low 8 bits.
  const QyCmColor wrapped(RqColor(2, -1, 0, 1));
  // 2 * 255 is 510, or 0x1FE, whose low byte is 254; -255 ends in the byte 0x01.
  EXPECT_EQ(wrapped.red(), 254);
  EXPECT_EQ(wrapped.green(), 1);

  // A by-layer colour gives the bytes it holds.
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  byLayer.setN(51);
  // N of 51 comes back as alpha 51 / 255 = 0.2.
  ExpectComponents(byLayer.getRqColor(), 1, 1, 1, 0.2f);
}

TEST_F(WebColour, IndexTenOfTheRuntimeTableIsFoundAsOne) {
  const uint32_t ten = KvColorTable::Entry(10);
  // The table packs red in the high byte, while qyedRGB2Index takes it in the low one, so red and
  // blue change places: 0xFF0000 becomes 0x0000FF.
  const uint32_t key = ((ten >> 16) & 0xFF) | (ten & 0xFF00) | ((ten & 0xFF) << 16);
  EXPECT_EQ(ten, 0xFF0000u);
  EXPECT_EQ(Kv::qyedRGB2Index(key, false), 1);
}

}  // namespace
