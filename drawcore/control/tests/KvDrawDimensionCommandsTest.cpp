// The dimension commands of a control run from injected clicks, typed points, dialog answers and
// Esc; their results are compared with what ezdxf measures of the saved DIMENSION entities.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/commands/CDrawDiametricDimensionJig.h"
#include "drawcore/commands/CDrawRadialDimensionJig.h"
#include "drawcore/commands/CObliqueDimDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One line per DIMENSION of the model space: its kind, what ezdxf measures of it, its oblique
// angle, and its definition points 4 and 1 (a radial or diametric dimension's chord points).
// ezdxf measures an aligned dimension along the angle a rotated one stores, which an aligned
// one has not: it is given the direction of its own points first.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    if e.dxftype() != 'DIMENSION':
        print(e.dxftype())
        continue
    if e.dimtype == 1:
        p2, p3 = e.dxf.defpoint2, e.dxf.defpoint3
        e.dxf.angle = math.degrees(math.atan2(p3[1] - p2[1], p3[0] - p2[0]))
    print('DIMENSION', e.dimtype, e.get_measurement(), e.dxf.get('oblique_angle', 0),
          e.dxf.defpoint4[0], e.dxf.defpoint4[1], e.dxf.defpoint[0], e.dxf.defpoint[1])
)PY";

struct Dimension {
  std::string type;
  std::vector<double> numbers;  // kind, measurement, oblique, defpoint4 x y, defpoint x y
  double Measured() const { return numbers.at(1); }
  double Oblique() const { return numbers.at(2); }
};

class DimensionCommands : public DrawCommandTest {
 protected:
  DimensionCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    Kv::qyedSetRetArgs(nullptr);
  }
  void TearDown() override {
    Kv::qyedSetRetArgs(nullptr);
    DrawCommandTest::TearDown();
  }
  // The real the last command left as its result; NaN without one.
  static double Result() {
    const resbuf* result = Kv::qyedGetRetArgs();
    if (result == nullptr || result->restype != KvRb::kReal) return std::nan("");
    return result->resval.rreal;
  }
  // The two lines from the origin of the drawing, to (100, 0) and to the angle's direction.
  void DrawLinesAt(double degrees) {
    Type(L"0,0");
    Type(L"100,0");
    input->Esc();
    Run(L"_Line");
    CString second;
    second.Format(L"%.12f,%.12f", 100 * std::cos(degrees * kPi / 180),
                  100 * std::sin(degrees * kPi / 180));
    Type(L"0,0");
    Type(second.GetString());
    input->Esc();
    Run(L"_Line");
  }
  void DrawCircle() {
    Type(L"100,100");
    Type(L"50");
    Run(L"_DrawCircle");
  }
  // The saved DIMENSION entities; the reader's lines of other entities are left out.
  std::vector<Dimension> Saved() {
    std::vector<Dimension> result;
    for (Entity& e : DrawCommandTest::Saved())
      if (e.type == "DIMENSION")
        result.push_back(Dimension{std::move(e.type), std::move(e.numbers)});
    return result;
  }
};

// ezdxf's dimension kinds.
constexpr int kLinear = 0, kAligned = 1, kAngular = 2, kDiameter = 3, kRadius = 4;

TEST_F(DimensionCommands, TheTwoPointDimensionsMeasureWhatEzdxfMeasures) {
  // Aligned: the distance between the points.
  Type(L"10,20");
  Type(L"40,60");
  Type(L"0,80");
  Run(L"_DrawAlignedDimension");
  const double aligned = Result();
  const CString output = Doc()->GetCmdFace()->GetOutput();
  EXPECT_NE(output.Find(_T("指定第一条尺寸界线原点:")), -1);
  EXPECT_NE(output.Find(_T("指定第二条尺寸界线原点:")), -1);
  EXPECT_NE(output.Find(_T("指定尺寸线位置:")), -1);
  // Rotated with its text above both points: the horizontal distance.
  Kv::qyedSetRetArgs(nullptr);
  Type(L"10,20");
  Type(L"40,60");
  Type(L"30,150");
  Run(L"_DrawRotatedDimension");
  const double rotated = Result();
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].numbers[0], kAligned);
  EXPECT_NEAR(aligned, 50, 1e-9);
  EXPECT_NEAR(aligned, saved[0].Measured(), 1e-9);
  EXPECT_EQ(saved[1].numbers[0], kLinear);
  EXPECT_NEAR(rotated, 30, 1e-9);
  EXPECT_NEAR(rotated, saved[1].Measured(), 1e-9);
}

// The rotated dimension's value follows where its text went: the horizontal distance above both
// points, the vertical one right of the first and above the second, else the larger. Its
// dimension line stays horizontal, so ezdxf measures the horizontal distance in every case; the
// value the command leaves is its own.
TEST_F(DimensionCommands, TheRotatedDimensionsValueFollowsItsText) {
  const struct {
    const wchar_t *first, *second, *line;
    double value;
  } cases[] = {{L"10,20", L"60,50", L"30,150", 50},
               {L"10,50", L"60,20", L"40,35", 30},
               {L"10,20", L"60,50", L"30,-30", 50},
               {L"10,20", L"40,60", L"30,-30", 40}};
  std::vector<double> results;
  for (const auto& c : cases) {
    Kv::qyedSetRetArgs(nullptr);
    Type(c.first);
    Type(c.second);
    Type(c.line);
    Run(L"_DrawRotatedDimension");
    results.push_back(Result());
  }
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), std::size(cases));
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(results[i], cases[i].value, 1e-9);
  }
  EXPECT_NEAR(saved[0].Measured(), 50, 1e-9);
  EXPECT_NEAR(saved[1].Measured(), 50, 1e-9);
}

TEST_F(DimensionCommands, TheRadialAndDiametricDimensionsMeasureThePickedCircle) {
  DrawCircle();
  Click(150, 100);
  Type(L"200,130");
  Run(L"_DrawRadialDimension");
  const double radius = Result();
  Kv::qyedSetRetArgs(nullptr);
  Click(100, 150);
  Type(L"100,200");
  Run(L"_DrawDiametricDimension");
  const double diameter = Result();
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].numbers[0], kRadius);
  EXPECT_NEAR(radius, 50, 1e-9);
  EXPECT_NEAR(radius, saved[0].Measured(), 1e-9);
  EXPECT_EQ(saved[1].numbers[0], kDiameter);
  EXPECT_NEAR(diameter, 100, 1e-9);
  EXPECT_NEAR(diameter, saved[1].Measured(), 1e-9);
  // The chord point nearest the last cursor point, the far one reflected through the centre.
  const std::vector<double>& d = saved[1].numbers;
  EXPECT_NEAR(d[3], 100, 1e-9);
  EXPECT_NEAR(d[4], 150, 1e-9);
  EXPECT_NEAR(d[5], 100, 1e-9);
  EXPECT_NEAR(d[6], 50, 1e-9);
}

// Dragged beyond the arc's end, the chord point stays at the arc's nearest point: its end.
TEST_F(DimensionCommands, ARadialDimensionDraggedPastTheArcKeepsItsChordOnTheArc) {
  // The upper half of the circle of radius 50 about (100, 0).
  Type(L"150,0");
  Type(L"100,50");
  Type(L"50,0");
  Run(L"_DrawArc");
  Click(100, 50);
  Type(L"200,-60");
  Run(L"_DrawRadialDimension");
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NEAR(Result(), 50, 1e-9);
  EXPECT_NEAR(Result(), saved[0].Measured(), 1e-9);
}

// The placement for a cursor point, on the curve the command picked: the chord point nearest the
// cursor (an end beyond the arc), the text at the cursor, the extension arc over the curve's
// angles, its end above its start.
TEST_F(DimensionCommands, TheRadialAndDiametricPlacementsFollowTheirCurve) {
  const struct {
    const char* what;
    const wchar_t *a, *b, *c;  // three arc points; a circle's centre and radius when c is null
    double cursorX, cursorY;
    double chordX, chordY, startAngle, endAngle;
  } cases[] = {
      {"past the end of an upper half", L"150,0", L"100,50", L"50,0", 200, -60, 150, 0, 0, kPi},
      {"inside an arc over the x axis", L"100,-50", L"150,0", L"100,50", 200, 0, 150, 0, 1.5 * kPi,
       2.5 * kPi},
      {"a circle", L"100,0", L"50", nullptr, 100, 80, 100, 50, 0, 2 * kPi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Type(c.a);
    Type(c.b);
    if (c.c != nullptr) Type(c.c);
    Run(c.c != nullptr ? L"_DrawArc" : L"_DrawCircle");
    QyArray<QyDbObjectId> ids;
    ASSERT_TRUE(KplDbgUtils::findEntAtPoint(QyGePoint3d(c.chordX, c.chordY, 0), nullptr, ids, 1.0));
    const QyGePoint3d cursor(c.cursorX, c.cursorY, 0);
    auto* radial = new QyDbRadialDimension();
    auto* diametric = new QyDbDiametricDimension();
    CDrawRadialDimensionJig radialJig(radial, ids[0]);
    CDrawDiametricDimensionJig diametricJig(diametric, ids[0]);
    EXPECT_TRUE(radialJig.SetDimPoint(cursor));
    EXPECT_TRUE(diametricJig.SetDimPoint(cursor));
    const QyGePoint3d chord(c.chordX, c.chordY, 0), centre(100, 0, 0);
    EXPECT_TRUE(radial->chordPoint().isEqualTo(chord));
    EXPECT_TRUE(radial->center().isEqualTo(centre));
    EXPECT_TRUE(radial->textPosition().isEqualTo(cursor));
    EXPECT_NEAR(radial->extArcStartAngle(), c.startAngle, 1e-9);
    EXPECT_NEAR(radial->extArcEndAngle(), c.endAngle, 1e-9);
    // The far chord point is the chord point reflected through the centre.
    EXPECT_TRUE(diametric->chordPoint().isEqualTo(chord));
    EXPECT_TRUE(diametric->farChordPoint().isEqualTo(centre + (centre - chord)));
    EXPECT_NEAR(diametric->extArcEndAngle(), c.endAngle, 1e-9);
    delete radial;
    delete diametric;
    KvDraw::ClearAllData(control);
  }
  // A line is neither an arc nor a circle.
  Type(L"0,0");
  Type(L"10,0");
  input->Esc();
  Run(L"_Line");
  QyArray<QyDbObjectId> ids;
  ASSERT_TRUE(KplDbgUtils::findEntAtPoint(QyGePoint3d(5, 0, 0), nullptr, ids, 1.0));
  auto* radial = new QyDbRadialDimension();
  CDrawRadialDimensionJig jig(radial, ids[0]);
  EXPECT_FALSE(jig.SetDimPoint(QyGePoint3d(5, 5, 0)));
  delete radial;
}

// Two perpendicular lines: 90 degrees in each of the four sectors about their crossing.
TEST_F(DimensionCommands, PerpendicularLinesGiveNinetyDegreesInEverySector) {
  DrawLinesAt(90);
  const struct { double x, y; } cursors[] = {{40, 30}, {-40, 30}, {-40, -30}, {40, -30}};
  std::vector<double> results;
  for (const auto& c : cursors) {
    Kv::qyedSetRetArgs(nullptr);
    Click(70, 0);
    Click(0, 70);
    Click(c.x, c.y);
    Run(L"_Draw2LineAngularDimension");
    results.push_back(Result());
  }
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 4u);
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved[i].numbers[0], kAngular);
    EXPECT_NEAR(results[i], 90, 1e-9);
    EXPECT_NEAR(results[i], saved[i].Measured(), 1e-9);
  }
}

// Lines 30 degrees apart: the sector of the cursor decides. ezdxf measures from the first
// line's direction to the second's whatever the sector, so only the first case is its 30.
TEST_F(DimensionCommands, LinesAtThirtyDegreesGiveTheSectorOfTheCursor) {
  DrawLinesAt(30);
  const struct {
    double degrees;
    double expected;
  } cases[] = {{15, 30}, {100, 150}, {195, 30}, {280, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    Kv::qyedSetRetArgs(nullptr);
    Click(70, 0);
    Click(70 * std::cos(kPi / 6), 70 * std::sin(kPi / 6));
    Click(60 * std::cos(c.degrees * kPi / 180), 60 * std::sin(c.degrees * kPi / 180));
    Run(L"_Draw2LineAngularDimension");
    EXPECT_NEAR(Result(), c.expected, 1e-9);
  }
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_NEAR(saved[0].Measured(), 30, 1e-9);
}

TEST_F(DimensionCommands, TheAngularDimensionRefusesOneLineTwiceAndParallelLines) {
  Type(L"0,0");
  Type(L"100,0");
  input->Esc();
  Run(L"_Line");
  Type(L"0,60");
  Type(L"100,60");
  input->Esc();
  Run(L"_Line");
  Click(50, 0);
  Click(70, 0);
  Run(L"_Draw2LineAngularDimension");
  Click(50, 0);
  Click(50, 60);
  Run(L"_Draw2LineAngularDimension");
  const CString output = Doc()->GetCmdFace()->GetOutput();
  EXPECT_NE(output.Find(_T("不能选择同一个直线")), -1);
  EXPECT_NE(output.Find(_T("两个直线不能平行")), -1);
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(std::isnan(Result()));
}

// The oblique dialog shows the angle in degrees (90 for none) and takes 0 and 90 as none; an
// angle below 5 or above 90 degrees, or no number at all, is refused with a message box and
// changes nothing.
TEST_F(DimensionCommands, TheObliqueDialogTakesZeroAndNinetyAndRefusesThree) {
  Type(L"0,0");
  Type(L"100,0");
  Type(L"50,40");
  Run(L"_DrawAlignedDimension");
  const struct {
    const wchar_t* typed;
    const wchar_t* shown;
    double oblique;
    bool refused;
  } cases[] = {{L"3", L"90.000", 0, true},   {L"30", L"90.000", 30, false},
               {L"90", L"30.000", 0, false}, {L"45", L"90.000", 45, false},
               {L"0", L"45.000", 0, false},  {L"100", L"90.000", 0, true},
               {L"nan", L"90.000", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.typed).GetString());
    WinMessageBoxScript boxes;
    if (c.refused) boxes.Answer(IDOK);
    UiDialogScript script;
    CString shown;
    script.Then([&](CDialog& d) {
      CWnd* field = d.GetDlgItem(IDC_QD_ANGEL);
      ASSERT_NE(field, nullptr);
      shown = field->GetWindowText();
      field->SetWindowText(c.typed);
      static_cast<CObliqueDimDialog&>(d).OnOK();
    });
    // On the dimension line whichever way its extension lines lean.
    Click(90, 40);
    Run(L"_ObliqueDimension");
    EXPECT_EQ(script.Pending(), 0u) << "no dialog";
    EXPECT_EQ(shown, CString(c.shown));
    ASSERT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes.Shown()[0].text, "角度不合理..");
    }
    const std::vector<Dimension> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(saved[0].Oblique(), c.oblique, 1e-9);
  }
}

TEST_F(DimensionCommands, CancellingTheObliqueDialogChangesNothing) {
  Type(L"0,0");
  Type(L"100,0");
  Type(L"50,40");
  Run(L"_DrawAlignedDimension");
  UiDialogScript script;
  script.End(IDCANCEL);
  Click(90, 40);
  Run(L"_ObliqueDimension");
  EXPECT_EQ(script.Pending(), 0u);
  const std::vector<Dimension> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NEAR(saved[0].Oblique(), 0, 1e-9);
}

// Esc at the first prompt, a pick of empty space, or Esc in the drag: no dimension and no
// result.
TEST_F(DimensionCommands, EscOrAnEmptyPickEndsEachCommandWithoutAChange) {
  DrawCircle();
  const wchar_t* commands[] = {L"_DrawAlignedDimension",      L"_DrawRotatedDimension",
                               L"_DrawRadialDimension",       L"_DrawDiametricDimension",
                               L"_Draw2LineAngularDimension", L"_ObliqueDimension"};
  for (const wchar_t* command : commands) {
    SCOPED_TRACE(CStringA(command).GetString());
    input->Esc();
    Run(command);
  }
  for (const wchar_t* command : {L"_DrawRadialDimension", L"_DrawDiametricDimension",
                                 L"_Draw2LineAngularDimension", L"_ObliqueDimension"}) {
    SCOPED_TRACE(CStringA(command).GetString());
    Click(-200, -200);
    Run(command);
  }
  Type(L"0,0");
  Type(L"10,0");
  input->Esc();
  Run(L"_DrawAlignedDimension");
  Click(150, 100);
  input->Esc();
  Run(L"_DrawRadialDimension");
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(std::isnan(Result()));
}

}  // namespace
