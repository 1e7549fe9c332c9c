// Colours read from the kit and written back: methods, palette colours and true colours, on
// values built here, on entities the kit's DXF reader read and on QyDb entities.
#include "dwgbridge/values/KvColorConvert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/tests/KitTestSupport.h"

namespace {

using bridgetest::DatabasesTest;

// Packs a colour as 0xRRGGBB, the form of the expected values in the tables. The overload for kit
// colours gives the same layout, so both sides compare directly.
uint32_t Rgb(const QyCmColor& c) {
  return (uint32_t{c.red()} << 16) | (uint32_t{c.green()} << 8) | c.blue();
}
uint32_t Rgb(const OdCmEntityColor& c) {
  return (uint32_t{c.red()} << 16) | (uint32_t{c.green()} << 8) | c.blue();
}
// A kit colour word has the method in its top byte and the colour or index below it: Word(0xC3, 5)
// is 0xC3000005.
uint32_t Word(uint8_t method, uint32_t low) { return (uint32_t{method} << 24) | low; }

class ColorConvert : public DatabasesTest {};

TEST_F(ColorConvert, KitColoursReadByTheirMethod) {
  // Taken from the palette itself, so the index case and the true colour case both expect exactly
  // the entry's RGB.
  const uint32_t red = KvColorTable::Entry(1);
  struct Case {
    const char* what;
    uint32_t kit;
    uint8_t method;
    uint32_t rgb;
  };
  // Index 256 and index 0 are not palette colours: they have to arrive as by layer and by block,
  // with white as their RGB. Methods with no counterpart on the QyDb side have to arrive as method
  // 3 with their three low bytes unchanged.
  const std::vector<Case> cases = {
      {"by layer", Word(0xC0, 0), 1, 0},
      {"by block", Word(0xC1, 0), 2, 0},
      {"index 1", Word(0xC3, 1), 3, red},
      {"index 256 is by layer", Word(0xC3, 256), 1, 0xFFFFFF},
      {"index 0 is by block", Word(0xC3, 0), 2, 0xFFFFFF},
      {"true colour", Word(0xC2, 0x0C2238), 3, 0x0C2238},
      {"true colour equal to a palette colour", Word(0xC2, red), 3, red},
      {"by pen keeps its bytes", Word(0xC4, 0x123456), 3, 0x123456},
      {"layer off keeps its bytes", Word(0xC6, 0x654321), 3, 0x654321},
      {"layer frozen keeps its bytes", Word(0xC7, 0x0000FF), 3, 0x0000FF},
      {"foreground", Word(0xC5, 0), 6, 0},
      {"none", Word(0xC8, 0), 9, 0},
      {"unknown method", Word(0x05, 0x010203), 3, 0x010203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kit has two colour classes, each with its own conversion; both must give the same result
    // for the same word.
    for (const QyCmColor& read : {OdColorToQyColor(OdCmColor(OdCmEntityColor(c.kit))),
                                  OdEntityColorToQyColor(OdCmEntityColor(c.kit))}) {
      EXPECT_EQ(read.colorMethod(), c.method);
      // The RGB is compared for method 3 and for the two special indices. In the other rows the
      // rgb column is a filler that is not checked.
      if (c.method == 3 || c.kit == Word(0xC3, 256) || c.kit == Word(0xC3, 0)) {
        EXPECT_EQ(Rgb(read), c.rgb);
      }
    }
  }
}

TEST_F(ColorConvert, QyDbColoursWriteByTheirMethod) {
  auto byMethod = [](uint8_t method, uint32_t rgb) {
    QyCmColor c;
    c.setRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
             static_cast<uint8_t>(rgb));
    // The method is set after the RGB, so the colour ends with the requested method whatever
    // setRGB did to it.
    c.setColorMethod(static_cast<QyCmColor::ColorMethod>(method));
    return c;
  };
  const uint32_t off = 0x0B0C0D;  // in no palette entry
  // qyedRGB2Index takes red in the lowest byte, so 0x0B0C0D is passed as 0x0D0C0B. With false it
  // looks for an exact entry, and a negative result means there is none. The assertion guards the
  // table below, whose true colour rows rely on this.
  ASSERT_LT(Kv::qyedRGB2Index(0x0D0C0B, false), 0);
  const uint32_t nearRed = 0xFA0101;
  // With true the search settles for the closest entry. The colour is again passed with its bytes
  // reversed, 0xFA0101 as 0x0101FA.
  const int nearest = Kv::qyedRGB2Index(0x0101FA, true);
  struct Case {
    const char* what;
    QyCmColor qy;
    uint32_t kit;
  };
  const std::vector<Case> cases = {
      {"by layer", byMethod(1, 0x123456), Word(0xC0, 0x123456)},
      {"by block", byMethod(2, 0), Word(0xC1, 0)},
      {"palette RGB is an index", byMethod(3, KvColorTable::Entry(5)), Word(0xC3, 5)},
      {"black is index 7", byMethod(3, 0), Word(0xC3, 7)},
      {"other RGB is a true colour", byMethod(3, off), Word(0xC2, off)},
      {"method 4 takes the nearest index", byMethod(4, nearRed),
       Word(0xC3, static_cast<uint32_t>(nearest))},
      {"foreground", byMethod(6, 0), Word(0xC5, 0)},
      {"none", byMethod(9, 0), Word(0xC8, 0)},
      {"method 0 is a true colour", byMethod(0, off), Word(0xC2, off)},
      {"method 5 is a true colour", byMethod(5, off), Word(0xC2, off)},
      {"method 7 is a true colour", byMethod(7, off), Word(0xC2, off)},
      {"method 10 is a true colour", byMethod(10, off), Word(0xC2, off)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdCmColor written = QyColorToOdColor(c.qy);
    EXPECT_EQ(written.colorMethod(), c.kit >> 24);
    // An index is compared as an index and a true colour by its RGB. For the other methods the
    // method alone counts, so the 0x123456 that the by layer row carries is not checked.
    if ((c.kit >> 24) == 0xC3) {
      EXPECT_EQ(written.colorIndex(), static_cast<int16_t>(c.kit & 0xFFFF));
    } else if ((c.kit >> 24) == 0xC2) {
      EXPECT_EQ(Rgb(written), c.kit & 0xFFFFFF);
    }
  }
  // Method 4 keeps only the index: the RGB outside the palette is gone.
  EXPECT_NE(KvColorTable::Entry(nearest), nearRed);
}

TEST_F(ColorConvert, ColoursOfADrawingCrossBothWays) {
  // A line by layer, one of index 3, one of a true colour that is a palette colour (index 1)
  // and one of a true colour in no entry.
  const std::string lines[][2] = {
      {"", ""}, {"62\n3\n", ""}, {"420\n16711680\n", ""}, {"420\n725304\n", ""}};
  // Group 62 carries an index and group 420 a true colour as a decimal number: 16711680 is
  // 0xFF0000 and 725304 is 0x0B1138. A line with neither is by layer.
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& extra : lines) {
    dxf += "0\nLINE\n8\n0\n" + extra[0] + "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  std::vector<OdCmColor> colours;
  for (const OdDbObjectId& id : space->entityIds()) {
    OdDbEntityPtr entity = id.safeOpenObject();
    colours.push_back(entity->color());
  }
  // Stops the test on any other count, because the loop below uses the same index for the colours
  // and the four expectations.
  ASSERT_EQ(colours.size(), 4u);

  struct Expect {
    uint8_t qyMethod;
    uint32_t rgb;
    uint8_t backMethod;
    int16_t backIndex;
  };
  // The round trip is not an identity: the true colour 0xFF0000 equals palette entry 1 and comes
  // back as index 1. A backIndex of -1 marks the colour that has no index, and there the whole kit
  // colour must come back equal.
  const Expect expect[] = {{1, 0, 0xC0, 256},
                           {3, KvColorTable::Entry(3), 0xC3, 3},
                           {3, 0xFF0000, 0xC3, 1},
                           {3, 725304, 0xC2, -1}};
  for (size_t i = 0; i < colours.size(); ++i) {
    SCOPED_TRACE(i);
    // Through a QyDb entity, as the entity converters carry it.
    QyDbLine line;
    // The colour is read back from the entity and not reused, so a change made by the entity's own
    // storage would show as well.
    line.setColor(OdColorToQyColor(colours[i]));
    QyCmColor qy = line.color();
    EXPECT_EQ(qy.colorMethod(), expect[i].qyMethod);
    if (expect[i].qyMethod == 3) {
      EXPECT_EQ(Rgb(qy), expect[i].rgb);
    }
    OdCmColor back = QyColorToOdColor(qy);
    EXPECT_EQ(back.colorMethod(), expect[i].backMethod);
    if (expect[i].backIndex >= 0) {
      EXPECT_EQ(back.colorIndex(), expect[i].backIndex);
    } else {
      EXPECT_EQ(back, colours[i]);
    }
  }
}

}  // namespace
