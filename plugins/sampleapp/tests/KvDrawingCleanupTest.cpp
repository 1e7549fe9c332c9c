// The clean-up functions over an ezdxf drawing of a used and an unused layer: whether a layer
// counts as unused, and texts written out as curves into a file while the open drawing keeps
// its texts and its modified state. The text's face is a TrueType square made here with
// fontTools, found through fontconfig.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('USED')
d.layers.add('UNUSED')
d.modelspace().add_line((0, 0), (100, 0), dxfattribs={'layer': 'USED'})
d.saveas(sys.argv[1])
)PY";

// "A": a square of four straight segments in a 1000-unit cell.
constexpr const char* kFontScript = R"PY(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(['.notdef', 'A'])
fb.setupCharacterMap({ord('A'): 'A'})
pen = TTGlyphPen(None)
pen.moveTo((100, 0))
pen.lineTo((100, 600))
pen.lineTo((700, 600))
pen.lineTo((700, 0))
pen.closePath()
fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'A': pen.glyph()})
fb.setupHorizontalMetrics({'.notdef': (500, 0), 'A': (800, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': sys.argv[2], 'styleName': 'Regular'})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
fb.save(sys.argv[1])
)PY";

// The entity types of the model space of a written DXF, one per line.
constexpr const char* kTypesScript = R"PY(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    print(e.dxftype())
)PY";

class DrawingCleanup : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("drawing", kDrawingScript);
  }

  // A text "AA" in the model space in a face of this case alone (the kernel keeps the first
  // face it finds for a family name, fontconfig the fonts of earlier cases).
  QyDbObjectId AddText() {
    static int cases = 0;
    const std::string family =
        "KvCleanSquare" + std::to_string(getpid()) + "n" + std::to_string(++cases);
    const std::string font = folder->File("square.ttf");
    const std::string script = folder->Write("font.py", kFontScript);
    if (std::system(("/usr/bin/python3 " + script + " " + font + " " + family).c_str()) != 0)
      return QyDbObjectId();
    FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(font.c_str()));
    const QyDbObjectId style =
        KplDbgUtils::addTrueTypeTextStyle(_T("SQUARE"), CString(family.c_str()), 1.0, database);
    auto* text = new QyDbText();
    text->setPosition(QyGePoint3d(20, 30, 0));
    text->setAlignmentPoint(QyGePoint3d(20, 30, 0));
    text->setHeight(10.0);
    text->setTextString(_T("AA"));
    text->setTextStyle(style);
    if (KplDbgUtils::addToCurrentSpace(text, database) != Qycore::eOk) {
      delete text;
      return QyDbObjectId();
    }
    const QyDbObjectId id = text->objectId();
    text->close();
    return id;
  }
};

TEST_F(DrawingCleanup, ALayerIsUnusedWhenNothingIsOnItOrNoNameIsGiven) {
  const struct {
    const char* name;
    int32_t useless;
  } cases[] = {{"", 1}, {"USED", 0}, {"UNUSED", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddString(CString(c.name));
    EXPECT_TRUE(Kv::CallCustomFunction(_T("sampleapp_isUselessLayer"), &input, &output));
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_EQ(output.AtLong(0), c.useless);
  }
  KvResbuf none, output;
  EXPECT_TRUE(Kv::CallCustomFunction(_T("sampleapp_isUselessLayer"), &none, &output))
      << "a missing name is empty";
  EXPECT_EQ(output.AtLong(0), 1);
}

TEST_F(DrawingCleanup, TextsBecomeCurvesInTheWrittenCopyOnly) {
  if (!kvtest::HavePythonModule("fontTools")) GTEST_SKIP() << "python3-fonttools is missing";
  const QyDbObjectId text = AddText();
  ASSERT_FALSE(text.isNull());
  database->imp()->SetModifyed(false);
  const std::string target = folder->File("curves.dxf");
  KvResbuf input;
  input.AddString(CString(target.c_str()));
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_Text2Curve"), &input, nullptr));

  const std::string script = folder->Write("listing.py", kTypesScript);
  const std::string types = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + target);
  EXPECT_EQ(types.find("TEXT"), std::string::npos) << types;
  EXPECT_NE(types.find("LINE\n"), std::string::npos) << "the other entities stay: " << types;
  EXPECT_NE(types.find("LWPOLYLINE"), std::string::npos) << "the glyphs' squares: " << types;

  // The open drawing keeps its text, unmodified.
  QyDbObjectPointer<QyDbText> kept(text, QyDb::kForRead);
  EXPECT_EQ(kept.openStatus(), Qycore::eOk);
  EXPECT_FALSE(database->imp()->IsModifyed());
}

TEST_F(DrawingCleanup, TextToCurvesRefusesAnEmptyPathAndWritesNoDwg) {
  KvResbuf empty;
  empty.AddString(_T(""));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Text2Curve"), &empty, nullptr));
  KvResbuf none;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Text2Curve"), &none, nullptr));
  // DWG is not written: the target is not made under any other format.
  const std::string dwg = folder->File("curves.dwg");
  KvResbuf input;
  input.AddString(CString(dwg.c_str()));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Text2Curve"), &input, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dwg));
}

}  // namespace
