// Texts turned into curves through the static face and through the CAD API's explode: a
// TrueType face made here with fontTools whose glyph is a square of four straight segments,
// found through fontconfig. The curves are added to a control's drawing, saved as DXF and read
// back with ezdxf.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "platform/server/KvPlatform.h"
#include "platform/testing/PythonCheck.h"

namespace {

// A face of two glyphs in a 1000-unit cell: "A", the square (100, 0) to (700, 600) drawn with
// four straight segments; "B", a line from (100, 0) to (700, 0), a quadratic segment over
// (700, 600) to (100, 600) and a line back down.
constexpr const char* kFontScript = R"PY(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
path, family = sys.argv[1], sys.argv[2]
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(['.notdef', 'A', 'B'])
fb.setupCharacterMap({ord('A'): 'A', ord('B'): 'B'})
pen = TTGlyphPen(None)
pen.moveTo((100, 0))
pen.lineTo((100, 600))
pen.lineTo((700, 600))
pen.lineTo((700, 0))
pen.closePath()
bow = TTGlyphPen(None)
bow.moveTo((100, 0))
bow.lineTo((700, 0))
bow.qCurveTo((700, 600), (100, 600))
bow.closePath()
fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'A': pen.glyph(), 'B': bow.glyph()})
fb.setupHorizontalMetrics({'.notdef': (500, 0), 'A': (800, 100), 'B': (800, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
fb.save(path)
)PY";

constexpr const char* kReadScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('LWPOLYLINE'):
    print(len(e), ' '.join('%.9f %.9f' % (p[0], p[1]) for p in e.get_points('xy')))
)PY";

// A text of height 10 at (20, 30): the cell is 14.2 high, so a font unit is 0.0142.
constexpr double kUnit = 10.0 * 1.42 / 1000.0;
constexpr double kX = 20.0, kY = 30.0;

QyGePoint2d Corner(double fx, double fy) { return QyGePoint2d(kX + fx * kUnit, kY + fy * kUnit); }

std::vector<QyGePoint2d> Vertices(const QyDbPolyline& polyline) {
  std::vector<QyGePoint2d> points;
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    QyGePoint2d p;
    polyline.getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

class TextCurves : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (!kvtest::HavePythonModule("fontTools")) GTEST_SKIP() << "python3-fonttools is missing";
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
    // A family name of this case alone: the kernel keeps the face it first finds for a name,
    // and fontconfig keeps the fonts of earlier cases, whose files are gone.
    static int cases = 0;
    family = "KvSquare" + std::to_string(getpid()) + "n" + std::to_string(++cases);
    const std::string font = folder->File("square.ttf");
    const std::string script = folder->Write("font.py", kFontScript);
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + font + " " + family).c_str()), 0);
    ASSERT_TRUE(FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                       reinterpret_cast<const FcChar8*>(font.c_str())));
    square =
        KplDbgUtils::addTrueTypeTextStyle(_T("SQUARE"), CString(family.c_str()), 1.0, database);
    ASSERT_FALSE(square.isNull());
  }
  void TearDown() override {
    for (void* curve : curves) delete static_cast<QyDbEntity*>(curve);
    curves.setLogicalLength(0);
    ControlTest::TearDown();
  }
  // A single-line text of the style in the model space, open for read.
  QyDbObjectId AddText(const TCHAR* contents, const QyDbObjectId& style) {
    auto* text = new QyDbText();
    // Closing places a text from its alignment point.
    text->setPosition(QyGePoint3d(kX, kY, 0));
    text->setAlignmentPoint(QyGePoint3d(kX, kY, 0));
    text->setHeight(10.0);
    text->setTextString(contents);
    text->setTextStyle(style);
    QyDbObjectId id;
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(text, database), Qycore::eOk);
    id = text->objectId();
    text->close();
    return id;
  }
  // The four sides of the square from (100, 0) up, round and back to the start, the last
  // closing at the start once more.
  void ExpectSquare(const QyArray<void*>& made) {
    ASSERT_EQ(made.length(), 4);
    const QyGePoint2d corners[] = {Corner(100, 0), Corner(100, 600), Corner(700, 600),
                                   Corner(700, 0)};
    for (int i = 0; i < 4; ++i) {
      auto* entity = static_cast<QyDbEntity*>(made[i]);
      ASSERT_TRUE(entity->isKindOf(QyDbPolyline::desc()));
      const std::vector<QyGePoint2d> v = Vertices(*static_cast<QyDbPolyline*>(entity));
      ASSERT_EQ(v.size(), i == 3 ? 3u : 2u) << "side " << i;
      EXPECT_TRUE(v[0].isEqualTo(corners[i], QyGeTol(1e-6))) << "side " << i;
      EXPECT_TRUE(v[1].isEqualTo(corners[(i + 1) % 4], QyGeTol(1e-6))) << "side " << i;
    }
    const std::vector<QyGePoint2d> last = Vertices(*static_cast<QyDbPolyline*>(made[3]));
    EXPECT_TRUE(last[2].isEqualTo(corners[0], QyGeTol(1e-6)));
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  std::string family;
  QyDbObjectId square;
  QyArray<void*> curves;
};

TEST_F(TextCurves, ASquareGlyphBecomesFourSidesClosedAtTheStart) {
  const QyDbObjectId id = AddText(_T("A"), square);
  {
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    ASSERT_TRUE(KvDraw::TextToCurves(text.object(), curves));
    ExpectSquare(curves);
  }
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  for (void* curve : curves)
    ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(static_cast<QyDbEntity*>(curve), database),
              Qycore::eOk);
  curves.setLogicalLength(0);
  const std::string path = folder->File("curves.dxf");
  ASSERT_NE(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 0);
  const std::string script = folder->Write("read.py", kReadScript);
  std::istringstream saved(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path));
  std::vector<std::vector<QyGePoint2d>> polylines;
  size_t count = 0;
  while (saved >> count) {
    std::vector<QyGePoint2d> points(count);
    for (QyGePoint2d& p : points) saved >> p.x >> p.y;
    polylines.push_back(points);
  }
  ASSERT_EQ(polylines.size(), 4u);
  EXPECT_EQ(polylines[0].size(), 2u);
  EXPECT_EQ(polylines[3].size(), 3u);
  EXPECT_NEAR(polylines[0][0].x, Corner(100, 0).x, 1e-6);
  EXPECT_NEAR(polylines[3][2].x, Corner(100, 0).x, 1e-6);
  EXPECT_NEAR(polylines[3][2].y, Corner(100, 0).y, 1e-6);
}

TEST_F(TextCurves, ExplodingTheTextAsksTheControl) {
  const QyDbObjectId id = AddText(_T("A"), square);
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
  ASSERT_EQ(text.openStatus(), Qycore::eOk);
  EXPECT_EQ(text->explode(curves), Qycore::eOk);
  ExpectSquare(curves);
}

TEST_F(TextCurves, ACurvedSegmentIsSampledAlongItsCurve) {
  QyDbObjectPointer<QyDbText> text(AddText(_T("B"), square), QyDb::kForRead);
  ASSERT_EQ(text.openStatus(), Qycore::eOk);
  ASSERT_TRUE(KvDraw::TextToCurves(text.object(), curves));
  ASSERT_EQ(curves.length(), 3);
  std::vector<std::vector<QyGePoint2d>> sides;
  for (void* curve : curves) {
    ASSERT_TRUE(static_cast<QyDbEntity*>(curve)->isKindOf(QyDbPolyline::desc()));
    sides.push_back(Vertices(*static_cast<QyDbPolyline*>(curve)));
  }
  ASSERT_EQ(sides[0].size(), 2u);
  EXPECT_TRUE(sides[0][1].isEqualTo(Corner(700, 0), QyGeTol(1e-6)));
  // The quadratic segment, x = 700 - 600 t^2 and y = 1200 t - 600 t^2 in font units.
  const std::vector<QyGePoint2d>& bow = sides[1];
  ASSERT_GT(bow.size(), 4u);
  EXPECT_TRUE(bow.front().isEqualTo(Corner(700, 0), QyGeTol(1e-6)));
  EXPECT_TRUE(bow.back().isEqualTo(Corner(100, 600), QyGeTol(1e-6)));
  for (const QyGePoint2d& p : bow) {
    const double fx = (p.x - kX) / kUnit, fy = (p.y - kY) / kUnit;
    const double t = std::sqrt(std::max(0.0, (700.0 - fx) / 600.0));
    EXPECT_NEAR(fy, 1200.0 * t - 600.0 * t * t, 1e-4) << fx;
  }
  // The line back down closes at the start.
  ASSERT_EQ(sides[2].size(), 3u);
  EXPECT_TRUE(sides[2][0].isEqualTo(Corner(100, 600), QyGeTol(1e-6)));
  EXPECT_TRUE(sides[2][2].isEqualTo(Corner(100, 0), QyGeTol(1e-6)));
}

TEST_F(TextCurves, AMultiLineTextTracesItsGlyphsToo) {
  auto* mtext = new QyDbMText();
  mtext->setLocation(QyGePoint3d(kX, kY, 0));
  mtext->setTextHeight(10.0);
  mtext->setTextStyle(square);
  mtext->setContents(_T("A"));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpace(mtext, database), Qycore::eOk);
  const QyDbObjectId id = mtext->objectId();
  mtext->close();
  QyDbObjectPointer<QyDbMText> text(id, QyDb::kForRead);
  ASSERT_EQ(text.openStatus(), Qycore::eOk);
  ASSERT_TRUE(KvDraw::TextToCurves(text.object(), curves));
  ASSERT_EQ(curves.length(), 4);
  for (void* curve : curves)
    EXPECT_TRUE(static_cast<QyDbEntity*>(curve)->isKindOf(QyDbPolyline::desc()));
}

// An SHX font whose "H" is one stroke 4 units along the base line of a 10-unit glyph, in a
// font folder of the test's own while the case runs.
class ShxTextCurves : public TextCurves {
 protected:
  void SetUp() override {
    TextCurves::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    previous = std::filesystem::relative(Kv::GetShxFileDir(), Kv::GetKvDrawPath()).string();
    ShxTest::Shape h;
    h.code = 'H';
    h.commands = {0x40};
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("kvstroke.shx"),
                                   ShxTest::ShapeFile(ShxTest::Description(), {h})));
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("kvstrokebig.shx"),
                                   ShxTest::Bigfont(ShxTest::Description(), {})));
    Kv::SetShxDir(std::filesystem::relative(folder->Path(), Kv::GetKvDrawPath()).string());
    strokes = KplDbgUtils::addTextStyle(_T("STROKES"), _T("kvstroke.shx"), _T("kvstrokebig.shx"),
                                        1.0, database);
    ASSERT_FALSE(strokes.isNull());
  }
  void TearDown() override {
    if (!previous.empty()) Kv::SetShxDir(previous);
    TextCurves::TearDown();
  }
  std::string previous;
  QyDbObjectId strokes;
};

TEST_F(ShxTextCurves, EveryStrokeBecomesAPolylineLastDrawnFirst) {
  QyDbObjectPointer<QyDbText> text(AddText(_T("HH"), strokes), QyDb::kForRead);
  ASSERT_EQ(text.openStatus(), Qycore::eOk);
  ASSERT_TRUE(KvDraw::TextToCurves(text.object(), curves));
  ASSERT_EQ(curves.length(), 2);
  // The collector lists the second glyph's stroke first.
  const double starts[] = {kX + 4.0, kX};
  for (int i = 0; i < 2; ++i) {
    auto* entity = static_cast<QyDbEntity*>(curves[i]);
    ASSERT_TRUE(entity->isKindOf(QyDbPolyline::desc()));
    const std::vector<QyGePoint2d> v = Vertices(*static_cast<QyDbPolyline*>(entity));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0].isEqualTo(QyGePoint2d(starts[i], kY), QyGeTol(1e-9))) << i;
    EXPECT_TRUE(v[1].isEqualTo(QyGePoint2d(starts[i] + 4.0, kY), QyGeTol(1e-9))) << i;
  }
}

TEST_F(TextCurves, WhatGivesNoCurvesAddsNothing) {
  // An empty text has a single point for extents.
  {
    QyDbObjectPointer<QyDbText> text(AddText(_T(""), square), QyDb::kForRead);
    EXPECT_FALSE(KvDraw::TextToCurves(text.object(), curves));
  }
  // A face that no installed font carries has no glyph to trace.
  const QyDbObjectId missing =
      KplDbgUtils::addTrueTypeTextStyle(_T("MISSING"), _T("No Such Face Kv 7d1e"), 1.0, database);
  ASSERT_FALSE(missing.isNull());
  {
    QyDbObjectPointer<QyDbText> text(AddText(_T("A"), missing), QyDb::kForRead);
    EXPECT_FALSE(KvDraw::TextToCurves(text.object(), curves));
  }
  // Neither a line nor a text outside any database.
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 10, 0));
  EXPECT_FALSE(KvDraw::TextToCurves(&line, curves));
  QyDbText loose;
  loose.setPosition(QyGePoint3d(kX, kY, 0));
  loose.setHeight(10.0);
  loose.setTextString(_T("A"));
  EXPECT_FALSE(KvDraw::TextToCurves(&loose, curves));
  EXPECT_FALSE(KvDraw::TextToCurves(nullptr, curves));
  EXPECT_TRUE(curves.isEmpty());
}

}  // namespace
