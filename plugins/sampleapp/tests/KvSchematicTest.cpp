// Schematic symbols found by their labels in an ezdxf drawing read into a control, and the
// status functions over them: status boxes between side lines or from a rectangle polyline
// filled green or red, switch blades turned on and off about their midpoints, and texts
// written beyond arrowheads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvSchematicStatus.h"
#include "plugins/sampleapp/KvSchematicSymbols.h"
#include "plugins/sampleapp/KvSelectionIds.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// "K1" alone, for side lines added about its window; "BOX" inside a closed 10 by 5 polyline;
// "S1" with a blade on, "S2" twice with a blade each, "S3" beside a level line of length 1,
// "S4" with a blade switched off; "Q7" only inside a multi-line text, and a single-line text
// "Q7 extra" too. Two circles far apart keep them all in view.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
def text(s, x, y):
    m.add_text(s, dxfattribs={'insert': (x, y), 'height': 2.5})
m.add_circle((-100, -100), 1)
m.add_circle((1100, 100), 1)
text('K1', 0, 0)
text('BOX', 100, 0)
m.add_lwpolyline([(98, -2), (108, -2), (108, 3), (98, 3)], close=True)
h = 3.4463 / 2 / 2 ** 0.5
text('S1', 200, 0)
m.add_line((202 + h, 3 + h), (202 - h, 3 - h))
for x in (400, 500):
    text('S2', x, 0)
    m.add_line((x + 2 - h, 3 - h), (x + 2 + h, 3 + h))
text('S3', 300, 0)
m.add_line((300, 3), (301, 3))
text('S4', 600, 0)
m.add_line((602.00001, 3), (601.99999, 3))
m.add_mtext('Q7 extra', dxfattribs={'char_height': 2.5, 'insert': (700, 0)})
text('Q7 extra', 800, 0)
d.saveas(sys.argv[1])
)PY";

class Schematic : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowWhole();
    OpenDrawing("schematic", kDrawingScript);
  }

  static bool Call(const TCHAR* function, const TCHAR* text) {
    KvResbuf input, output;
    input.AddString(text);
    return Kv::CallCustomFunction(function, &input, &output);
  }
  QyDbObjectId Append(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    added.push_back(id);
    return id;
  }
  QyDbObjectId AddLine(const QyGePoint3d& s, const QyGePoint3d& e) {
    return Append(new QyDbLine(s, e));
  }
  // A vertical or level side line of the length with its midpoint at m.
  QyDbObjectId AddSide(const QyGePoint3d& m, bool vertical, double length = 6.6) {
    const QyGeVector3d half =
        (vertical ? QyGeVector3d::kYAxis : QyGeVector3d::kXAxis) * (length / 2);
    return AddLine(m + half, m - half);
  }
  // Erases what the test added since the last call, so that each case of a table starts clean.
  void EraseAdded() {
    for (const QyDbObjectId& id : added) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      if (entity.openStatus() == Qycore::eOk) entity->erase();
    }
    added.clear();
  }
  // The extents of a label text.
  QyDbExtents LabelBox(const CString& label) const {
    QyDbExtents box;
    QyDbObjectPointer<QyDbEntity> text(sampleapp::FindLabelText(label), QyDb::kForRead);
    EXPECT_EQ(text.openStatus(), Qycore::eOk);
    if (text.openStatus() == Qycore::eOk) {
      EXPECT_EQ(text->getGeomExtents(box), Qycore::eOk);
    }
    return box;
  }
  static QyGePoint3d Centre(const QyDbExtents& box) {
    return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
  }
  std::vector<QyDbObjectId> Solids() const {
    std::vector<QyDbObjectId> ids;
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<QyDbSolid> solid(id, QyDb::kForRead);
      if (solid.openStatus() == Qycore::eOk) ids.push_back(id);
    }
    return ids;
  }
  struct Line {
    QyGePoint3d s, e;
  };
  static Line Ends(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
    EXPECT_EQ(line.openStatus(), Qycore::eOk);
    if (line.openStatus() != Qycore::eOk) return {};
    return {line->startPoint(), line->endPoint()};
  }
  // The line nearest the point among the model-space lines, by midpoint.
  QyDbObjectId LineNear(const QyGePoint3d& point) const {
    QyArray<QyDbObjectId> ids;
    const QyGeVector3d half(1, 1, 0);
    EXPECT_TRUE(sampleapp::SelectCrossing(point - half, point + half, _T("LINE"), ids));
    QyDbObjectId best;
    double nearest = 1e300;
    for (int32_t i = 0; i < ids.length(); ++i) {
      const Line l = Ends(ids[i]);
      const double d = (l.s + (l.e - l.s) * 0.5).distanceTo(point);
      if (d < nearest) {
        nearest = d;
        best = ids[i];
      }
    }
    return best;
  }

  std::vector<QyDbObjectId> added;
};

void ExpectPoint(const QyGePoint3d& actual, const QyGePoint3d& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(SchematicPieces, TheTextIsCutAtEveryCommaAndEmptyPiecesAreDropped) {
  const struct {
    const wchar_t* text;
    std::vector<CString> pieces;
  } cases[] = {
      {L"K1,Y", {L"K1", L"Y"}},       {L"K1,", {L"K1"}}, {L",K1,,Y,", {L"K1", L"Y"}},
      {L" K1 , Y", {L" K1 ", L" Y"}}, {L"", {}},         {L",,", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    CStringArray pieces;
    sampleapp::SplitCommaList(c.text, pieces);
    ASSERT_EQ(pieces.GetSize(), static_cast<INT_PTR>(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(pieces[i], c.pieces[i]);
  }
}

// Labels are matched exactly in single-line texts and as a part of a multi-line text's raw
// contents.
TEST_F(Schematic, LabelsMatchSingleLineTextsExactlyAndMultiLineContentsByPart) {
  const QyDbObjectId q7 = sampleapp::FindLabelText(L"Q7");
  {
    QyDbObjectPointer<QyDbMText> text(q7, QyDb::kForRead);
    EXPECT_EQ(text.openStatus(), Qycore::eOk) << "the multi-line text holding it";
  }
  QyArray<QyDbObjectId> all;
  EXPECT_TRUE(sampleapp::FindAllLabelTexts(L"Q7", all));
  EXPECT_EQ(all.length(), 1) << "not the single-line text with more characters";
  all.setLogicalLength(0);
  EXPECT_TRUE(sampleapp::FindAllLabelTexts(L"S2", all));
  EXPECT_EQ(all.length(), 2);
  EXPECT_TRUE(sampleapp::FindLabelText(L"q7").isNull()) << "letter case counts";
  EXPECT_TRUE(sampleapp::FindLabelText(L"K").isNull()) << "a single-line text is matched whole";
}

// The box searches look two text heights (5 units) beyond the label's box; of the groups with
// two lines or more, the one whose nearest line is nearest the window centre gives the box.
TEST_F(Schematic, TheBoxLiesBetweenTheTwoNearestSideLinesOfTheChosenGroup) {
  const QyDbExtents box = LabelBox(L"K1");
  const QyGePoint3d c = Centre(box);
  const double right = box.maxPoint().x - c.x;  // the window reaches 5 units beyond the box
  struct Side {
    double dx, dy;
    bool vertical;
    double length;
  };
  const struct Case {
    const char* name;
    std::vector<Side> sides;
    bool found;
    QyGePoint3d corner1, corner2;  // from the window centre
  } cases[] = {
      {"two lines on the right; one of length 5 is ignored",
       {{4, 0, true, 6.6}, {3, 0, true, 6.6}, {3.5, 0, true, 5}},
       true,
       {3, -3.3, 0},
       {4, 3.3, 0}},
      {"short sides count too",
       {{3, 0, true, 2.969}, {4, 0, true, 2.9}},
       true,
       {3, -1.4845, 0},
       {4, 1.45, 0}},
      {"the nearer group wins: above",
       {{3.5, 0, true, 6.6}, {4.5, 0, true, 6.6}, {0, 3, false, 6.6}, {0, 4, false, 6.6}},
       true,
       {-3.3, 3, 0},
       {3.3, 4, 0}},
      {"at equal distances the right group wins",
       {{3, 0, true, 6.6}, {4, 0, true, 6.6}, {0, 3, false, 6.6}, {0, 4, false, 6.6}},
       true,
       {3, -3.3, 0},
       {4, 3.3, 0}},
      {"left", {{-3, 0, true, 6.6}, {-4, 0, true, 6.6}}, true, {-4, -3.3, 0}, {-3, 3.3, 0}},
      {"below", {{0, -3, false, 6.6}, {0, -4, false, 6.6}}, true, {-3.3, -4, 0}, {3.3, -3, 0}},
      {"a group of one line is never chosen",
       {{2, 0, true, 6.6}, {0, 3, false, 6.6}, {0, 4, false, 6.6}},
       true,
       {-3.3, 3, 0},
       {3.3, 4, 0}},
      {"a level line on the right is no side",
       {{3, 0, false, 6.6}, {4, 0, false, 6.6}},
       false,
       {},
       {}},
      {"the farther line inside the window",
       {{right + 1, 0, true, 6.6}, {right + 4.9, 0, true, 6.6}},
       true,
       {right + 1, -3.3, 0},
       {right + 4.9, 3.3, 0}},
      {"the farther line beyond it",
       {{right + 1, 0, true, 6.6}, {right + 5.1, 0, true, 6.6}},
       false,
       {},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const Side& side : k.sides)
      AddSide(c + QyGeVector3d(side.dx, side.dy, 0), side.vertical, side.length);
    QyGePoint3d corner1, corner2;
    ASSERT_EQ(sampleapp::FindLabelRectBetweenLines(L"K1", corner1, corner2), k.found);
    if (k.found) {
      ExpectPoint(corner1, c + (k.corner1 - QyGePoint3d::kOrigin));
      ExpectPoint(corner2, c + (k.corner2 - QyGePoint3d::kOrigin));
    }
    EraseAdded();
  }
}

// A side line at 0.05 degrees below the X axis reads as 359.95 degrees and is dropped, one at
// 0.05 degrees above counts as level.
TEST_F(Schematic, ALineJustUnderTheAxisIsNoLevelSide) {
  const QyGePoint3d c = Centre(LabelBox(L"K1"));
  const double a = 0.05 * 3.14159265 / 180;
  for (const double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    AddSide(c + QyGeVector3d(0, 3, 0), false);
    const QyGeVector3d half(3.3 * std::cos(a), 3.3 * std::sin(sign * a), 0);
    const QyGePoint3d m = c + QyGeVector3d(0, 4, 0);
    AddLine(m + half, m - half);  // its direction, start minus end, at +-0.05 degrees
    QyGePoint3d corner1, corner2;
    EXPECT_EQ(sampleapp::FindLabelRectBetweenLines(L"K1", corner1, corner2), sign > 0);
    EraseAdded();
  }
}

TEST_F(Schematic, TheStatusBoxIsFilledAndRecolouredInPlace) {
  const QyGePoint3d c = Centre(LabelBox(L"K1"));
  AddSide(c + QyGeVector3d(3, 0, 0), true);
  AddSide(c + QyGeVector3d(4, 0, 0), true);
  const struct Case {
    const wchar_t* label;
    const wchar_t* input;
    QyGePoint3d low, high;
    int colour;
  } cases[] = {
      {L"K1", L"K1,Y", c + QyGeVector3d(3, -3.3, 0), c + QyGeVector3d(4, 3.3, 0), 3},
      {L"K1", L"K1,N", c + QyGeVector3d(3, -3.3, 0), c + QyGeVector3d(4, 3.3, 0), 1},
      {L"BOX", L"BOX,Y", {98, -2, 0}, {108, 3, 0}, 3},
      {L"BOX", L"BOX,y", {98, -2, 0}, {108, 3, 0}, 1},
      {L"BOX", L"BOX,Yes", {98, -2, 0}, {108, 3, 0}, 1},
  };
  const size_t before = Solids().size();
  for (const Case& k : cases) {
    SCOPED_TRACE(CStringA(k.input).GetString());
    ASSERT_TRUE(Call(_T("DQVSetRectStatus"), k.input));
    QyArray<QyDbObjectId> inside;
    ASSERT_TRUE(sampleapp::SelectCrossing(k.low, k.high, _T("SOLID"), inside));
    ASSERT_EQ(inside.length(), 1) << "one fill per box, found again by a second call";
    QyDbObjectPointer<QyDbSolid> fill(inside[0], QyDb::kForRead);
    ASSERT_EQ(fill.openStatus(), Qycore::eOk);
    EXPECT_EQ(fill->colorIndex(), k.colour);
    QyGePoint3d v[4];
    for (uint16_t i = 0; i < 4; ++i) fill->getPointAt(i, v[i]);
    ExpectPoint(v[0], k.low);
    ExpectPoint(v[1], QyGePoint3d(k.low.x, k.high.y, 0));
    ExpectPoint(v[2], QyGePoint3d(k.high.x, k.low.y, 0));
    ExpectPoint(v[3], k.high);
  }
  EXPECT_EQ(Solids().size(), before + 2);
}

// An arrowhead reaching into the box is another symbol: it keeps its shape and colour, and the
// box gets a fill of its own.
TEST_F(Schematic, ASolidThatOnlyCrossesTheBoxIsNotItsFill) {
  const QyGePoint3d c = Centre(LabelBox(L"K1"));
  AddSide(c + QyGeVector3d(3, 0, 0), true);
  AddSide(c + QyGeVector3d(4, 0, 0), true);
  const QyGePoint3d arrow[3] = {c + QyGeVector3d(3.5, 0, 0), c + QyGeVector3d(8, 0.5, 0),
                                c + QyGeVector3d(8, -0.5, 0)};
  const QyDbObjectId head = Append(new QyDbSolid(arrow[0], arrow[1], arrow[2]));
  const size_t before = Solids().size();
  ASSERT_TRUE(Call(_T("DQVSetRectStatus"), L"K1,Y"));
  ASSERT_TRUE(Call(_T("DQVSetRectStatus"), L"K1,N"));
  EXPECT_EQ(Solids().size(), before + 1);
  QyDbObjectPointer<QyDbSolid> solid(head, QyDb::kForRead);
  ASSERT_EQ(solid.openStatus(), Qycore::eOk);
  EXPECT_EQ(solid->colorIndex(), 256) << "by layer, as it was made";
  for (uint16_t i = 0; i < 3; ++i) {
    QyGePoint3d v;
    solid->getPointAt(i, v);
    ExpectPoint(v, arrow[i]);
  }
}

TEST_F(Schematic, BadInputOrAMissingSymbolChangesNothing) {
  const size_t before = Solids().size();
  const wchar_t* inputs[] = {L"BOX,", L"BOX", L",BOX", L"nothing,Y", L"S1,Y,"};
  for (const wchar_t* input : inputs) {
    SCOPED_TRACE(CStringA(input).GetString());
    // "S1" has a blade but no box.
    EXPECT_FALSE(Call(_T("DQVSetRectStatus"), input));
  }
  KvResbuf none, output;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("DQVSetRectStatus"), &none, &output));
  KvResbuf typed;
  typed.AddString(_T("BOX,Y"), 5005);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("DQVSetRectStatus"), &typed, &output))
      << "only a string of type 1000 is read";
  EXPECT_EQ(Solids().size(), before);
  EXPECT_TRUE(Call(_T("DQVSetRectStatus"), L"BOX,,Y")) << "two commas count as one";
}

// The searches take world points; the selection's corners go through the user's system.
TEST_F(Schematic, UnderAMovedUserSystemSymbolsAreFoundWhereTheyLie) {
  KvDraw::SetUcsMatrix(KvDraw::GetCurOcxHandle(),
                       QyGeMatrix3d::translation(QyGeVector3d(500, 300, 0)));
  ASSERT_TRUE(Call(_T("DQVSetRectStatus"), L"BOX,Y"));
  QyArray<QyDbObjectId> fills;
  ASSERT_TRUE(sampleapp::SelectCrossing({98, -2, 0}, {108, 3, 0}, _T("SOLID"), fills));
  QyDbObjectPointer<QyDbSolid> fill(fills[0], QyDb::kForRead);
  QyGePoint3d corner;
  fill->getPointAt(0, corner);
  ExpectPoint(corner, QyGePoint3d(98, -2, 0));
  EXPECT_TRUE(Call(_T("DQVSetSwitchStatus"), L"S1,N"));
}

// Blades turn about their midpoints between 45 degrees at length 3.4463 and level at 0.00002,
// any number of times; every blade of a label is set.
TEST_F(Schematic, BladesSwitchOffAndOnAboutTheirMidpoints) {
  const double h = 3.4463 / 2 / std::sqrt(2.0);
  const struct Blade {
    QyGePoint3d mid;
  } blades[] = {{{202, 3, 0}}, {{402, 3, 0}}, {{502, 3, 0}}, {{602, 3, 0}}};
  std::vector<QyDbObjectId> ids;
  for (const Blade& b : blades) ids.push_back(LineNear(b.mid));
  const struct Case {
    const wchar_t* input;
    std::vector<int> blades;  // which are set
    bool on;
  } cases[] = {
      {L"S1,N", {0}, false}, {L"S1,Y", {0}, true},     {L"S1,y", {0}, false},
      {L"S1,Y", {0}, true},  {L"S2,N", {1, 2}, false}, {L"S2,Y", {1, 2}, true},
      {L"S4,Y", {3}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(CStringA(k.input).GetString());
    ASSERT_TRUE(Call(_T("DQVSetSwitchStatus"), k.input));
    for (int b : k.blades) {
      const Line l = Ends(ids[b]);
      const QyGePoint3d m = blades[b].mid;
      if (k.on) {
        ExpectPoint(l.s, m + QyGeVector3d(h, h, 0), 1e-6);
        ExpectPoint(l.e, m - QyGeVector3d(h, h, 0), 1e-6);
      } else {
        ExpectPoint(l.s, m + QyGeVector3d(0.00001, 0, 0), 1e-9);
        ExpectPoint(l.e, m - QyGeVector3d(0.00001, 0, 0), 1e-9);
      }
    }
  }
  const Line level = Ends(LineNear({300.5, 3, 0}));
  EXPECT_FALSE(Call(_T("DQVSetSwitchStatus"), L"S3,Y")) << "a level line of length 1 is no blade";
  const Line after = Ends(LineNear({300.5, 3, 0}));
  ExpectPoint(after.s, level.s);
  ExpectPoint(after.e, level.e);
  EXPECT_FALSE(Call(_T("DQVSetSwitchStatus"), L"K1,Y"));
}

// The blade window is the label's box grown by one height.
TEST_F(Schematic, TheBladeWindowReachesOneTextHeightBeyondTheLabel) {
  const QyDbExtents box = LabelBox(L"K1");
  for (const auto& [gap, found] : {std::pair{2.4, true}, std::pair{2.6, false}}) {
    SCOPED_TRACE(gap);
    const QyGePoint3d s(box.maxPoint().x + gap, box.minPoint().y, 0);
    AddLine(s, s + QyGeVector3d(0.7, 0.7, 0));
    EXPECT_EQ(!sampleapp::FindSwitchBlade(sampleapp::FindLabelText(L"K1")).isNull(), found);
    EraseAdded();
  }
}

TEST_F(Schematic, TheTextGoesThreeUnitsBeyondTheArrowheadsTip) {
  const struct Case {
    QyGePoint3d p0, p1, p2;
    QyGePoint3d text;
  } cases[] = {
      {{0, 0, 0}, {2, 0, 0}, {1, 4, 0}, {1, 7, 0}},
      {{1, 4, 0}, {0, 0, 0}, {2, 0, 0}, {1, 7, 0}},
      {{0, 0, 0}, {1, -4, 0}, {2, 0, 0}, {1, -7, 0}},  // tip at vertex 1
      {{0, 0, 0}, {2, 0, 0}, {1, -4, 0}, {1, -7, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.p0.x + 10 * k.p1.y);
    // The label of a multi-line text, which the arrow search reads too.
    auto* label = new QyDbMText();
    label->setLocation(QyGePoint3d(5, 1, 0));
    label->setTextHeight(2.5);
    label->setContents(L"A9 pump");
    Append(label);
    Append(new QyDbSolid(k.p0, k.p1, k.p2));
    const std::vector<QyDbObjectId> before = ModelSpace();
    ASSERT_TRUE(Call(_T("DQVWriteTextAtArrow"), L"A9,运行"));
    const std::vector<QyDbObjectId> after = ModelSpace();
    ASSERT_EQ(after.size(), before.size() + 1);
    {
      // The walk meets the entity appended last first.
      QyDbObjectPointer<QyDbText> text(after.front(), QyDb::kForWrite);
      ASSERT_EQ(text.openStatus(), Qycore::eOk);
      EXPECT_EQ(CString(text->textStringConst()), CString(L"运行"));
      ExpectPoint(text->alignmentPoint(), k.text);
      EXPECT_DOUBLE_EQ(text->height(), 5.29);
      EXPECT_EQ(text->horizontalMode(), QyDb::kTextCenter);
      EXPECT_EQ(text->verticalMode(), QyDb::kTextVertMid);
      text->erase();
    }
    EraseAdded();
  }
  EXPECT_FALSE(Call(_T("DQVWriteTextAtArrow"), L"A9,运行")) << "no label left";
  EXPECT_FALSE(Call(_T("DQVWriteTextAtArrow"), L"K1,运行")) << "no solid near";
}

}  // namespace
