// Single-line texts and attributes of an ezdxf drawing, read through the bridge and drawn into
// a kernel display, land where ezdxf's drawing front end puts them: aligned texts are scaled in
// height and width and fit texts in width only, so that they run from their first point to
// their second, whatever height, width factor and rotation the file holds; texts of the other
// justifications stay at their second point; their extents are where they are drawn. The font's
// glyphs are squares as wide as they are high, so ezdxf's measure of a glyph (one cap height) is
// the font's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"

namespace {

// Writes the drawing at argv[1], then prints, for every text ezdxf's front end draws, the
// string and three corners of the box it fills: the start and the end of its baseline and the
// top of its first glyph.
const char kScript[] = R"(import sys
import ezdxf
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.backend import Backend
from ezdxf.enums import TextEntityAlignment as A
from ezdxf.tools.fonts import FontMeasurements

doc = ezdxf.new("R2010")
doc.styles.get("Standard").dxf.font = "dsquare.shx"
msp = doc.modelspace()


def add(string, height, align, p1, p2=None, **more):
    msp.add_text(string, dxfattribs=dict(height=height, **more)).set_placement(p1, p2, align)


add("AAAA", 1, A.ALIGNED, (2, 3), (14, 3))
add("BBBB", 1.5, A.FIT, (2, 10), (14, 10))
add("CC", 1, A.ALIGNED, (0, 20), (6, 28), rotation=30)
add("DDD", 2, A.FIT, (30, 0), (30, -9))
add("EEEE", 1, A.FIT, (0, 40), (2, 40), width=2)
add("FFF", 1, A.CENTER, (10, 50))
add("GGG", 1, A.RIGHT, (10, 55))
add("HHH", 1, A.MIDDLE, (10, 60))
add("KKK", 1, A.TOP_CENTER, (10, 80))
add("LLL", 1, A.MIDDLE_RIGHT, (10, 85))
add("MMM", 1, A.BOTTOM_LEFT, (10, 90))
doc.blocks.new("TAGGED")
reference = msp.add_blockref("TAGGED", (0, 0))
reference.add_attrib("T", "IIII", (5, 70), dict(height=1)).set_placement((5, 70), (13, 70),
                                                                         A.ALIGNED)
reference.add_attrib("U", "JJJ", (5, 75), dict(height=0.5)).set_placement((5, 75), (14, 75),
                                                                          A.FIT)
doc.saveas(sys.argv[1])


class Recorder(Backend):
    def draw_text(self, text, transform, properties, cap_height):
        corners = [transform.transform((x, y, 0)) for x, y in
                   ((0, 0), (len(text) * cap_height, 0), (0, cap_height))]
        print(text, " ".join("%.9g %.9g" % (p.x, p.y) for p in corners))

    def get_font_measurements(self, cap_height, font=None):
        return FontMeasurements(baseline=0, cap_height=cap_height, x_height=cap_height * 0.6,
                                descender_height=cap_height * 0.2)

    def get_text_line_width(self, text, cap_height, font=None):
        return len(text) * cap_height

    def draw_point(self, pos, properties): pass
    def draw_line(self, start, end, properties): pass
    def draw_path(self, path, properties): pass
    def draw_filled_polygon(self, points, properties): pass
    def draw_filled_paths(self, paths, holes, properties): pass
    def set_background(self, color): pass
    def clear(self): pass
    def finalize(self): pass


doc = ezdxf.readfile(sys.argv[1])
Frontend(RenderContext(doc), Recorder()).draw_layout(doc.modelspace(), finalize=True)
)";

struct Box {
  double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
};

// The box ezdxf fills for each string: its baseline from start to end, its glyphs up to top.
std::map<std::string, Box> EzdxfBoxes(const std::string& printed) {
  std::map<std::string, Box> boxes;
  std::istringstream lines(printed);
  std::string text;
  double x0, y0, x1, y1, x2, y2;
  while (lines >> text >> x0 >> y0 >> x1 >> y1 >> x2 >> y2) {
    Box& box = boxes[text];
    box.Add(x0, y0);
    box.Add(x1, y1);
    box.Add(x2, y2);
    box.Add(x1 + x2 - x0, y1 + y2 - y0);
  }
  return boxes;
}

// Capital letters as square glyphs.
std::vector<ShxTest::Shape> SquareGlyphs() {
  std::vector<ShxTest::Shape> squares;
  for (char c = 'A'; c <= 'Z'; ++c) squares.push_back({uint16_t(c), "", {0xA4, 0xA0, 0xAC}});
  return squares;
}

// What the text draws and the extents it gives.
struct Seen {
  Box drawn, extents;
};

Seen SeenOf(QyDbText* text, QyDbDatabase* database) {
  Seen seen;
  const bridgetest::DrawnBox drawn = bridgetest::BoxDrawnBy(text, database);
  EXPECT_TRUE(drawn.answered);
  seen.drawn.left = drawn.left;
  seen.drawn.bottom = drawn.bottom;
  seen.drawn.right = drawn.right;
  seen.drawn.top = drawn.top;
  QyDbExtents extents;
  EXPECT_EQ(text->getGeomExtents(extents), Qycore::eOk);
  seen.extents.Add(extents.minPoint().x, extents.minPoint().y);
  seen.extents.Add(extents.maxPoint().x, extents.maxPoint().y);
  return seen;
}

class SingleLineTextDraw : public bridgetest::BridgeTest {
 protected:
  // Every text and attribute of the model space, by string.
  std::map<std::string, Seen> SeenTexts() {
    std::map<std::string, Seen> seen;
    for (const QyDbObjectId& id : bridgetest::ModelSpaceEntities(qyDb.get())) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) continue;
      if (auto* text = QyDbText::cast(entity.object())) {
        seen[std::string(CStringA(text->textStringConst()).GetString())] = SeenOf(text, qyDb.get());
        continue;
      }
      auto* reference = QyDbBlockReference::cast(entity.object());
      if (reference == nullptr) continue;
      for (const QyDbObjectId& attributeId : reference->attributeIds()) {
        QyDbObjectPointer<QyDbAttribute> attribute(attributeId, QyDb::kForRead);
        if (attribute.openStatus() != Qycore::eOk) continue;
        seen[std::string(CStringA(attribute->textStringConst()).GetString())] =
            SeenOf(attribute.object(), qyDb.get());
      }
    }
    return seen;
  }
};

// The box is where ezdxf draws the text, within the tolerance; the vertical place only when
// asked.
void ExpectBox(const Box& a, const Box& b, bool vertical, double tolerance) {
  EXPECT_NEAR(a.left, b.left, tolerance);
  EXPECT_NEAR(a.right, b.right, tolerance);
  if (!vertical) return;
  EXPECT_NEAR(a.bottom, b.bottom, tolerance);
  EXPECT_NEAR(a.top, b.top, tolerance);
}

TEST_F(SingleLineTextDraw, TextsWithASecondPointAreDrawnAndBoxedWhereEzdxfDrawsThem) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  bridgetest::FontManagerScope font("dsquare.shx", SquareGlyphs());
  ASSERT_TRUE(font.loaded());
  kvtest::TempFolder folder("kvtextfit");
  const std::string script = folder.Write("texts.py", kScript);
  const std::string path = folder / "texts.dxf";
  const std::map<std::string, Box> theirs = EzdxfBoxes(bridgetest::RunPythonFile(script, {path}));
  ASSERT_EQ(theirs.size(), 13u);
  {
    // As every read of a drawing file: the texts keep the points, heights and rotations the
    // file gives them; no realignment runs at their close.
    KvSetCallReadOpt reading;
    ASSERT_TRUE(ReadFileIntoQyDb(path));
  }
  const std::map<std::string, Seen> ours = SeenTexts();
  // The boxes of the display are whole logic units: 1/1024 of a drawing unit.
  constexpr double kNear = 2e-3;
  const struct {
    const char* text;
    const char* what;
    bool vertical;  // the vertical place is compared too
  } rows[] = {
      {"AAAA", "aligned: three times as high and as wide", true},
      {"BBBB", "fit: twice as wide, as high as it was", true},
      {"CC", "aligned along a diagonal, the stored rotation left aside", true},
      {"DDD", "fit downwards", true},
      {"EEEE", "fit and squeezed, from a width factor of two", true},
      {"FFF", "centred on the second point", true},
      {"GGG", "ending at the second point", true},
      // ezdxf puts a middle text's centre half way up its lower-case letters; it is half way
      // up the text height here, so only the run along the baseline is compared.
      {"HHH", "middle", false},
      {"IIII", "an aligned attribute", true},
      {"JJJ", "a fit attribute", true},
      {"KKK", "its top centred on the second point", true},
      {"LLL", "its middle ending at the second point", true},
      // ezdxf puts the lowest point of descending letters on the second point; the base line
      // is there here.
      {"MMM", "bottom left", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text) + ": " + row.what);
    ASSERT_EQ(theirs.count(row.text), 1u);
    ASSERT_EQ(ours.count(row.text), 1u);
    {
      SCOPED_TRACE("drawn");
      ExpectBox(ours.at(row.text).drawn, theirs.at(row.text), row.vertical, kNear);
    }
    {
      SCOPED_TRACE("extents");
      ExpectBox(ours.at(row.text).extents, theirs.at(row.text), row.vertical, 1e-9);
    }
  }
}

}  // namespace
