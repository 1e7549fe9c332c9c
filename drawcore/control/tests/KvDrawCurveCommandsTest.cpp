// The spline, ellipse, elliptical-arc and point commands of a control run from typed points,
// clicks, Enter and Esc; the drawing is then saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDrawEllipseArcJigEnt.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One line per entity of the model space: its type, then its numbers. An ellipse gives its
// centre, major axis, ratio and the points it starts and ends at; a spline its degree and fit
// points.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'ELLIPSE':
        print('ELLIPSE', *e.dxf.center, *e.dxf.major_axis, e.dxf.ratio, *e.start_point, *e.end_point)
    elif t == 'SPLINE':
        print('SPLINE', e.dxf.degree, len(e.fit_points), *[c for p in e.fit_points for c in p])
    elif t == 'POINT':
        print('POINT', *e.dxf.location)
    else:
        print(t)
)PY";

class CurveCommands : public DrawCommandTest {
 protected:
  CurveCommands() : DrawCommandTest(kReader) {}
  CString Output() { return Doc()->GetCmdFace()->GetOutput(); }
  // The radius ratios of the ellipses of the model space, as the drawing holds them.
  std::vector<double> HeldRatios() {
    std::vector<double> ratios;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    EXPECT_EQ(space->newIterator(walk), Qycore::eOk);
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbEllipse> ellipse(id, QyDb::kForRead);
      if (ellipse.openStatus() == Qycore::eOk) ratios.push_back(ellipse->radiusRatio());
    }
    delete walk;
    return ratios;
  }
};

TEST_F(CurveCommands, TwoPointsMakeACubicSplineThroughThem) {
  Type(L"0,0");
  Type(L"10,5");
  input->Enter();
  Run(L"_DrawSpline");
  // Esc ends the loop too, and still keeps the spline of the points given.
  Type(L"1,1");
  Type(L"4,2");
  Type(L"6,-1");
  input->Esc();
  Run(L"_DrawSpline");
  const CString output = Output();
  EXPECT_NE(output.Find(_T("指定第一个点：")), -1);
  EXPECT_NE(output.Find(_T("指定下一个点 <回车退出>:")), -1);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[0].type, "SPLINE");
  ExpectNumbers(saved[0], {3, 2, 0, 0, 0, 10, 5, 0});
  ASSERT_EQ(saved[1].type, "SPLINE");
  ExpectNumbers(saved[1], {3, 3, 1, 1, 0, 4, 2, 0, 6, -1, 0});
}

// Moves between the clicks drag the preview through the cursor; only the clicks add fit points.
TEST_F(CurveCommands, ClickedFitPointsLandWhereTheyWereClicked) {
  const POINT a{100, 100}, b{200, 150}, c{300, 120};
  input->Move(a.x, a.y).LClick(a.x, a.y).Move(150, 200).Move(b.x, b.y).LClick(b.x, b.y);
  input->Move(250, 50).Move(c.x, c.y).LClick(c.x, c.y).Move(320, 300).Enter();
  const QyGePoint3d pa = Drawing(a), pb = Drawing(b), pc = Drawing(c);
  Run(L"_DrawSpline");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].type, "SPLINE");
  ExpectNumbers(saved[0], {3, 3, pa.x, pa.y, 0, pb.x, pb.y, 0, pc.x, pc.y, 0});
}

// Fit points all on one spot give no curve to draw: the drawing is not given an empty spline.
TEST_F(CurveCommands, FitPointsOnOneSpotGiveNoSplineAndSaySo) {
  Type(L"1,1");
  Type(L"1,1");
  input->Enter();
  Run(L"_DrawSpline");
  EXPECT_NE(Output().Find(_T("\n *无效*")), -1);
  EXPECT_TRUE(Saved().empty());
}

TEST_F(CurveCommands, OnePointMakesNoSpline) {
  for (bool esc : {false, true}) {
    Type(L"3,3");
    if (esc)
      input->Esc();
    else
      input->Enter();
    Run(L"_DrawSpline");
  }
  EXPECT_TRUE(Saved().empty());
}

// The other half axis is the cursor's distance from the centre, whichever way it lies; the axis
// (0, 0) to (10, 0) has its centre at (5, 0) and a half axis of 5.
TEST_F(CurveCommands, TheCursorsDistanceFromTheCentreSetsTheRadiusRatio) {
  struct Case {
    const wchar_t* cursor;
    double held;
    // As the DXF carries it: the longer axis leads, and the writer raises a vanishing ratio to
    // the smallest one the format takes.
    std::vector<double> axisAndRatio;
  };
  const std::vector<Case> cases = {
      {L"5,2.5", 0.5, {5, 0, 0, 0.5}},
      {L"8,4", 1.0, {5, 0, 0, 1.0}},
      {L"5,0", 1e-10 / 5, {5, 0, 0, 1e-6}},
      {L"5,8", 1.6, {0, 8, 0, 0.625}},
  };
  for (const Case& c : cases) {
    Type(L"0,0");
    Type(L"10,0");
    Type(c.cursor);
    Run(L"_DrawEllipse");
  }
  EXPECT_NE(Output().Find(_T("指定椭圆的轴端点:")), -1);
  EXPECT_NE(Output().Find(_T("指定轴的另一个端点:")), -1);
  EXPECT_NE(Output().Find(_T("指定另一条半轴长度:")), -1);
  // The model space walks its entities in an order of its own; the saved drawing keeps theirs.
  std::vector<double> held = HeldRatios();
  std::vector<double> expectedHeld;
  for (const Case& c : cases) expectedHeld.push_back(c.held);
  std::sort(held.begin(), held.end());
  std::sort(expectedHeld.begin(), expectedHeld.end());
  ASSERT_EQ(held.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(held[i], expectedHeld[i], 1e-15);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(CStringA(cases[i].cursor).GetString());
    ASSERT_EQ(saved[i].type, "ELLIPSE");
    ASSERT_EQ(saved[i].numbers.size(), 13u);
    EXPECT_NEAR(saved[i].numbers[0], 5, 1e-9);
    EXPECT_NEAR(saved[i].numbers[1], 0, 1e-9);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_NEAR(std::fabs(saved[i].numbers[3 + k]), cases[i].axisAndRatio[k], 1e-9) << k;
  }
}

TEST_F(CurveCommands, EqualAxisEndsAreRefused) {
  Type(L"2,2");
  Type(L"2,2");
  Run(L"_DrawEllipse");
  Type(L"2,2");
  Type(L"2,2");
  Run(L"_DrawEllipseArc");
  const CString output = Output();
  int count = 0;
  for (int at = output.Find(_T("\n *无效*")); at != -1; at = output.Find(_T("\n *无效*"), at + 1))
    ++count;
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(Saved().empty());
}

// The arc's angles are counter-clockwise from the major axis to the cursor's direction from the
// centre: it starts and ends on those rays.
TEST_F(CurveCommands, TheEllipticalArcRunsBetweenTheCursorsDirections) {
  Type(L"0,0");
  Type(L"20,0");
  Type(L"10,5");
  Type(L"20,10");  // 45 degrees
  Type(L"10,-3");  // 270 degrees
  Run(L"_DrawEllipseArc");
  EXPECT_NE(Output().Find(_T("指定起始角度:")), -1);
  EXPECT_NE(Output().Find(_T("指定终止角度:")), -1);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].type, "ELLIPSE");
  const std::vector<double>& n = saved[0].numbers;
  ASSERT_EQ(n.size(), 13u);
  ExpectNumbers(Entity{"centre", {n[0], n[1], n[2], n[3], n[4], n[5], n[6]}},
                {10, 0, 0, 10, 0, 0, 0.5});
  // On the ellipse x = 10 cos t, y = 5 sin t, the ray of 45 degrees meets tan t = 2.
  const double t = std::atan(2.0);
  ExpectNumbers(Entity{"start", {n[7], n[8]}}, {10 + 10 * std::cos(t), 5 * std::sin(t)});
  ExpectNumbers(Entity{"end", {n[10], n[11]}}, {10, -5});
}

TEST_F(CurveCommands, PointsAreDrawnUntilEscOrEnter) {
  Type(L"1,2");
  Type(L"3,4");
  Type(L"5,6");
  input->Esc();
  Run(L"_DrawPoint");
  const POINT at{140, 120};
  input->Move(at.x, at.y).LClick(at.x, at.y).Enter();
  const QyGePoint3d clicked = Drawing(at);
  Run(L"_DrawPoint");
  int asked = 0;
  const CString output = Output();
  for (int i = output.Find(_T("指定点:")); i != -1; i = output.Find(_T("指定点:"), i + 1)) ++asked;
  EXPECT_EQ(asked, 6) << "each point and each stop is asked for";
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 4u);
  for (const Entity& e : saved) ASSERT_EQ(e.type, "POINT");
  ExpectNumbers(saved[0], {1, 2, 0});
  ExpectNumbers(saved[1], {3, 4, 0});
  ExpectNumbers(saved[2], {5, 6, 0});
  ExpectNumbers(saved[3], {clicked.x, clicked.y, 0});
}

TEST_F(CurveCommands, PointsTypedInARotatedUserSystemGiveTheWorldPositions) {
  // User (x, y) is world (100 - y, x).
  Doc()->GetDatabase()->imp()->setUcsMatrix(QyGeMatrix3d::translation(QyGeVector3d(100, 0, 0)) *
                                            QyGeMatrix3d::rotation(kPi / 2, QyGeVector3d::kZAxis));
  Type(L"1,2");
  input->Esc();
  Run(L"_DrawPoint");
  Type(L"0,0");
  Type(L"0,4");
  input->Enter();
  Run(L"_DrawSpline");
  // The axis from user (0, 0) to (10, 0) is world (100, 0) to (100, 10).
  Type(L"0,0");
  Type(L"10,0");
  Type(L"5,2");  // typed into the drag, in the user system too: world (98, 5)
  Run(L"_DrawEllipse");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  ExpectNumbers(saved[0], {98, 1, 0});
  ExpectNumbers(saved[1], {3, 2, 100, 0, 0, 96, 0, 0});
  ASSERT_EQ(saved[2].type, "ELLIPSE");
  ASSERT_EQ(saved[2].numbers.size(), 13u);
  ExpectNumbers(Entity{"ellipse", {saved[2].numbers.begin(), saved[2].numbers.begin() + 7}},
                {100, 5, 0, 0, 5, 0, 0.4});
}

// Esc at the first prompt of each command, and Esc in a later drag, leave nothing behind.
TEST_F(CurveCommands, EscEndsEachCommandWithoutAChange) {
  for (const wchar_t* command :
       {L"_DrawSpline", L"_DrawEllipse", L"_DrawEllipseArc", L"_DrawPoint"}) {
    input->Esc();
    Run(command);
  }
  Type(L"0,0");
  input->Esc();
  Run(L"_DrawEllipse");
  Type(L"0,0");
  Type(L"4,0");
  input->Esc();
  Run(L"_DrawEllipse");
  for (int drags = 0; drags < 3; ++drags) {
    Type(L"0,0");
    Type(L"4,0");
    for (int i = 0; i < drags; ++i) Type(L"2,1");
    input->Esc();
    Run(L"_DrawEllipseArc");
  }
  EXPECT_TRUE(Saved().empty());
}

// The curve commands switch ortho mode off while they run and put it back afterwards; the point
// command leaves it alone.
TEST_F(CurveCommands, OrthoIsOffWhileACurveIsDrawn) {
  auto status = [this] {
    int value = 0;
    if (!Doc()->GetDatabase()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), value)) value = 0;
    return value;
  };
  struct Case {
    const wchar_t* command;
    int pointsFirst;
    bool orthoOff;
  };
  for (const Case& c : {Case{L"_DrawSpline", 1, true}, Case{L"_DrawEllipse", 2, true},
                        Case{L"_DrawEllipseArc", 2, true}, Case{L"_DrawPoint", 0, false}}) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    int seen = -1;
    if (c.pointsFirst >= 1) Type(L"1,1");
    if (c.pointsFirst >= 2) Type(L"5,1");
    input->Call([&] { seen = status(); }).Esc();
    Run(c.command);
    ASSERT_GE(seen, 0) << "no input was asked";
    EXPECT_EQ((seen & 0x4) != 0, c.orthoOff);
    EXPECT_EQ(status() & 0x4, 0);
  }
}

// The straight lines a preview draws.
class RecordingGeometry : public QyGiWorldGeometryImp {
 public:
  RecordingGeometry() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint3d& a, const QyGePoint3d& b) override {
    lines.push_back({a, b});
    return true;
  }
  using QyGiWorldGeometryImp::line;
  std::vector<std::pair<QyGePoint3d, QyGePoint3d>> lines;
};

std::vector<std::pair<QyGePoint3d, QyGePoint3d>> Drawn(QyDbEntity& preview) {
  RecordingGeometry geometry;
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  EXPECT_TRUE(preview.worldDraw(&draw));
  return geometry.lines;
}

// The ellipse preview draws nothing before it has an ellipse; then the ellipse, and the line
// from its centre to the cursor only while that is shown.
TEST(EllipsePreview, TheLineToTheCursorFollowsTheEllipse) {
  CDrawEllipseArcJigEnt preview;
  EXPECT_TRUE(Drawn(preview).empty());
  QyDbEllipse ellipse(QyGePoint3d(5, 0, 0), QyGeVector3d::kZAxis, QyGeVector3d(5, 0, 0), 0.5);
  preview.ellipse = &ellipse;
  preview.cursor = QyGePoint3d(7, 3, 0);
  const size_t ellipseLines = Drawn(preview).size();
  preview.showRadius = true;
  const std::vector<std::pair<QyGePoint3d, QyGePoint3d>> lines = Drawn(preview);
  ASSERT_EQ(lines.size(), ellipseLines + 1);
  EXPECT_TRUE(lines.back().first.isEqualTo(QyGePoint3d(5, 0, 0)));
  EXPECT_TRUE(lines.back().second.isEqualTo(QyGePoint3d(7, 3, 0)));
}

}  // namespace
