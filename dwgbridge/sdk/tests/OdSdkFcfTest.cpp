// The kit's feature control frames: ezdxf's tolerances (R2000, R2018) are read with their
// style, location, text, normal and direction, written back so that ezdxf reads the same and
// audits clean; the text parses into rows, fields and symbol runs, and a frame draws and
// explodes into a box per field and a text per run in its style's sizes and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbFcf.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdGi.h"
#include "dwgbridge/sdk/tests/GiRecorder.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr double kTol = 1e-9;

// The arguments are the output path and the DXF version. The style's overall scale of 2 doubles
// its sizes, so a text height of 0.5 and a gap of 0.1 draw as 1 and 0.2. The direction runs along
// Y, so a reader that drops it and lays the frame along X is found out.
const char* const kMakeScript = R"(import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
s = doc.dimstyles.new("FCF")
s.dxf.dimtxt = 0.5; s.dxf.dimgap = 0.1; s.dxf.dimscale = 2.0; s.dxf.dimclrd = 1; s.dxf.dimclrt = 3
msp = doc.modelspace()
msp.new_entity("TOLERANCE", {"dimstyle": "FCF", "insert": (1, 2, 0), "content": "{\\Fgdt;j}%%v0.5%%vA^J{\\Fgdt;m}%%v1", "extrusion": (0, 0, 1), "x_axis_vector": (0, 1, 0)})
doc.saveas(sys.argv[1])
)";

// The audit comes before the first print, so a file with errors leaves the output empty. Numbers
// are cut to 12 significant digits, which keeps rounding in the last bits from making two equal
// frames differ.
const char* const kPrintScript = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
assert not a.has_errors, [e.message for e in a.errors]
for e in doc.modelspace().query("TOLERANCE"):
    print(e.dxf.dimstyle, e.dxf.content, *("%.12g" % v for v in (*e.dxf.insert, *e.dxf.extrusion, *e.dxf.x_axis_vector)))
)";

// Counts the boxes and records the texts of a frame's drawing.
class FrameRecorder : public GiRecorder {
 public:
  struct Text {
    std::string message, font;
    OdGePoint3d position;
    int color;
  };
  std::vector<std::vector<OdGePoint3d>> boxes;
  std::vector<int> boxColors;
  std::vector<Text> texts;
  // Holds the last colour set. A box or text copies it when it is drawn, so the order of the
  // setColor and drawing calls decides what is recorded.
  int color = 256;
  void setColor(uint16_t index) override { color = index; }
  // The points are copied because only a pointer and a count come in. boxes and boxColors grow
  // together, so one index serves both.
  void polygon(std::size_t count, const OdGePoint3d* points) override {
    boxes.emplace_back(points, points + count);
    boxColors.push_back(color);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d&,
            const wchar_t* message, int32_t length, bool, const OdGiTextStyle* style) override {
    // The text is taken by its length and not up to a terminator, so length must be the real count
    // of characters.
    std::wstring collected(message, message + length);
    texts.push_back({OdString(collected.c_str()).utf8(), style->fileName.utf8(), position, color});
  }
};

class SdkFcf : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
  static std::vector<OdDbFcfPtr> frames(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    std::vector<OdDbFcfPtr> found;
    // Entities of other classes cast to null and are passed over; the frames keep the order of the
    // block.
    for (const OdDbObjectId& id : space->entityIds())
      if (auto* e = OdDbFcf::cast(id.safeOpenObject().get())) found.push_back(e);
    return found;
  }
};

TEST_F(SdkFcf, TolerancesAreReadAndWrittenAsEzdxfFindsThemAndDrawTheirBoxesAndRuns) {
  if (!kvtest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-fcf");
  const std::string make = folder.Write("make.py", kMakeScript);
  const std::string print = folder.Write("print.py", kPrintScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string path = folder.File(std::string("fcf-") + version + ".dxf");
    kvtest::CommandOutput("/usr/bin/python3 '" + make + "' '" + path + "' " + version);
    // What ezdxf reads from its own file is the reference that the kit's written file is held
    // against at the end.
    const std::string want =
        kvtest::CommandOutput("/usr/bin/python3 '" + print + "' '" + path + "'");
    // Without this, two failed print runs would both give an empty string and the last comparison
    // would pass.
    ASSERT_NE(want, "");
    OdDbDatabasePtr db = read(kvtest::ReadFile(path));
    auto found = frames(db.get());
    ASSERT_EQ(found.size(), 1u);
    const OdDbFcf& frame = *found[0];
    // The ^J of the stored content comes back as a line feed, while the font codes and %%v
    // separators stay in the text.
    EXPECT_EQ(frame.text().utf8(), "{\\Fgdt;j}%%v0.5%%vA\n{\\Fgdt;m}%%v1");
    EXPECT_NEAR(frame.location().y, 2, kTol);
    EXPECT_NEAR(frame.direction().y, 1, kTol);

    FrameRecorder recorder;
    EXPECT_TRUE(frame.worldDraw(&recorder));
    // The row "j %%v 0.5 %%v A" has three fields and "m %%v 1" has two. Each field holds one run,
    // so boxes and texts share their indices.
    ASSERT_EQ(recorder.boxes.size(), 5u) << "three fields in the first row, two in the second";
    ASSERT_EQ(recorder.texts.size(), 5u);
    // Text height 0.5 × 2 and gap 0.1 × 2: the first box is 0.2 + 1 + 0.2 wide along +Y and
    // two text heights high towards -X (the normal crossed with the direction).
    EXPECT_NEAR(recorder.boxes[0][0].x, 1, kTol);
    EXPECT_NEAR(recorder.boxes[0][1].y, 2 + 1.4, kTol);
    EXPECT_NEAR(recorder.boxes[0][2].x, 1 + 2, kTol);
    EXPECT_EQ(recorder.texts[0].message, "j");
    EXPECT_EQ(recorder.texts[0].font, "gdt.shx");
    EXPECT_EQ(recorder.texts[1].message, "0.5");
    // This run lies outside the braces, so the gdt font must have ended with them.
    EXPECT_NE(recorder.texts[1].font, "gdt.shx");
    EXPECT_EQ(recorder.boxColors[0], 1) << "boxes in the dimension line colour";
    EXPECT_EQ(recorder.texts[0].color, 3) << "texts in the text colour";
    // Text 3 is the "m" that opens the second row. That row starts at x = 1 + 2, and a text of
    // height 1 centred in a row 2 high has its baseline 0.5 + 1 from the row's top, so x is 4.5.
    EXPECT_NEAR(recorder.texts[3].position.x, 1 + 2 + 1.5, kTol) << "the second row's baseline";

    OdRxObjectPtrArray pieces;
    EXPECT_EQ(frame.explode(pieces), eOk);
    // Five boxes and five texts; the first box is followed by its own text, which the casts below
    // count on.
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_NE(OdDbPolyline::cast(pieces[0].get()), nullptr);
    auto* text = OdDbText::cast(pieces[1].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textString().utf8(), "j");
    EXPECT_NEAR(text->height(), 1, kTol);

    const std::string written = folder.File(std::string("written-") + version + ".dxf");
    // Both drawings are written as the same version, whatever they were read from. The print
    // script shows no version, so the outputs still compare.
    db->writeFile(OdString(written), OdDb::kDxf, OdDb::kDHL_1027);
    EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + print + "' '" + written + "'"), want);
  }
}

TEST_F(SdkFcf, TextsParseIntoRowsFieldsAndSymbolRuns) {
  // The nesting of want is rows, then fields, then runs, each run being its text and whether it is
  // in the symbol font.
  struct Case {
    const char* text;
    std::vector<std::vector<std::vector<std::pair<std::string, bool>>>> want;
  } cases[] = {
      {"", {{{}}}},
      {"{\\Fgdt;j}%%v0.5", {{{{"j", true}}, {{"0.5", false}}}}},
      {"A{\\Fgdt;n}B^J%%vC", {{{{"A", false}, {"n", true}, {"B", false}}}, {{}, {{"C", false}}}}},
      {"{\\Fgdt;unclosed", {{{{"unclosed", true}}}}},
  };
  // In the third case ^J makes two rows: the first has one field of three runs, and the second
  // opens with %%v, so an empty field stands before "C". Empty text still gives one row with one
  // field and no runs, and a brace left open keeps its run as a symbol.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto rows = OdDbFcf::parse(c.text);
    // The size is asserted at each level before the indices below use it, so a wrong split ends
    // the test and does not read past the end.
    ASSERT_EQ(rows.size(), c.want.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].size(), c.want[r].size());
      for (std::size_t f = 0; f < rows[r].size(); ++f) {
        ASSERT_EQ(rows[r][f].size(), c.want[r][f].size());
        for (std::size_t k = 0; k < rows[r][f].size(); ++k) {
          EXPECT_EQ(rows[r][f][k].text, c.want[r][f][k].first);
          EXPECT_EQ(rows[r][f][k].symbol, c.want[r][f][k].second);
        }
      }
    }
  }
}

}  // namespace
