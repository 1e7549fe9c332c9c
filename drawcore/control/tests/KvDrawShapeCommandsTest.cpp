// The basic drawing commands of a control run from injected clicks, typed points (also in a
// rotated user coordinate system) and Esc; the drawing is then saved as DXF and read back with
// ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One line per entity of the model space: its type, then its numbers.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print('LINE', *e.dxf.start, *e.dxf.end)
    elif t == 'LWPOLYLINE':
        print('LWPOLYLINE', int(e.closed), e.dxf.elevation, *[c for p in e.get_points('xy') for c in p])
    elif t == 'ARC':
        print('ARC', *e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
    elif t == 'CIRCLE':
        print('CIRCLE', *e.dxf.center, e.dxf.radius)
    else:
        print(t)
)PY";

class ShapeCommands : public DrawCommandTest {
 protected:
  ShapeCommands() : DrawCommandTest(kReader) {}
};

TEST_F(ShapeCommands, ThreePointsOfLineGiveTwoSeparateLines) {
  Type(L"0,0");
  Type(L"10,0");
  Type(L"10,5");
  input->Esc();
  Run(L"_Line");
  // Without a language table the prompts are their default texts.
  const CString output = Doc()->GetCmdFace()->GetOutput();
  EXPECT_NE(output.Find(_T("指定第一点:")), -1);
  EXPECT_NE(output.Find(_T("指定下一点:")), -1);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[0].type, "LINE");
  ASSERT_EQ(saved[1].type, "LINE");
  ExpectNumbers(saved[0], {0, 0, 0, 10, 0, 0});
  ExpectNumbers(saved[1], {10, 0, 0, 10, 5, 0});
}

TEST_F(ShapeCommands, ClickedPointsOfLineLandWhereTheyWereClicked) {
  const POINT a{100, 100}, b{250, 180};
  input->Move(a.x, a.y).LClick(a.x, a.y).Move(b.x, b.y).LClick(b.x, b.y).Esc();
  const QyGePoint3d from = Drawing(a), to = Drawing(b);
  Run(L"_Line");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ExpectNumbers(saved[0], {from.x, from.y, 0, to.x, to.y, 0});
}

TEST_F(ShapeCommands, PointsTypedInARotatedUserSystemGiveTheWorldPositions) {
  // The user system turned a quarter turn, its origin at world (100, 0): user (x, y) is world
  // (100 - y, x).
  Doc()->GetDatabase()->imp()->setUcsMatrix(QyGeMatrix3d::translation(QyGeVector3d(100, 0, 0)) *
                                            QyGeMatrix3d::rotation(kPi / 2, QyGeVector3d::kZAxis));
  Type(L"1,2");
  Type(L"4,6");
  input->Esc();
  Run(L"_Line");
  // Corners typed into the rectangle's drag: (5, 7) and (1, 2) in the user system.
  Type(L"5,7");
  Type(L"1,2");
  Run(L"_DrawRect");
  // The arc's start comes from the command line, its other points from its drag.
  Type(L"0,0");
  Type(L"1,1");
  Type(L"2,0");
  Run(L"_DrawArc");
  Type(L"1,2");
  Type(L"3");
  Run(L"_DrawCircle");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 4u);
  ExpectNumbers(saved[0], {98, 1, 0, 94, 4, 0});
  ASSERT_EQ(saved[1].type, "LWPOLYLINE");
  // World corners (93, 5) and (98, 1): lower-left first, then up, right, down.
  ExpectNumbers(saved[1], {1, 0, 93, 1, 93, 5, 98, 5, 98, 1});
  // Through world (100, 0), (99, 1) and (100, 2): clockwise, so from 90 to 270 degrees.
  ASSERT_EQ(saved[2].type, "ARC");
  ExpectNumbers(saved[2], {100, 1, 0, 1, 90, 270});
  ASSERT_EQ(saved[3].type, "CIRCLE");
  ExpectNumbers(saved[3], {98, 1, 0, 3});
}

TEST_F(ShapeCommands, TheRectangleIsOneClosedPolylineFromTheLowerLeftCornerClockwise) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
  };
  for (const Case& c : {Case{L"5,7", L"1,2"}, Case{L"1,2,3", L"5,7,-4"}, Case{L"1,7", L"5,2"}}) {
    Type(c.first);
    Type(c.second);
    Run(L"_DrawRect");
  }
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  for (const Entity& e : saved) {
    ASSERT_EQ(e.type, "LWPOLYLINE");
    // Closed, at z 0 whatever the z of the corners.
    ExpectNumbers(e, {1, 0, 1, 2, 1, 7, 5, 7, 5, 2});
  }
}

// A control completes its creation on a timer that rebuilds the view's display: when it fires
// in the middle of a drag, the drag goes on in the new display.
TEST_F(ShapeCommands, TheCreationCompletingDuringADragLeavesTheDragWhole) {
  const POINT a{100, 100}, b{220, 170}, c{260, 200};
  input->Move(a.x, a.y).LClick(a.x, a.y).Move(b.x, b.y).Clock(50).Move(b.x + 5, b.y + 5);
  input->Clock(50).Move(c.x, c.y).LClick(c.x, c.y);
  const QyGePoint3d from = Drawing(a), to = Drawing(c);
  Run(L"_DrawRect");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].type, "LWPOLYLINE");
  const double x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
  const double y0 = std::min(from.y, to.y), y1 = std::max(from.y, to.y);
  ExpectNumbers(saved[0], {1, 0, x0, y0, x0, y1, x1, y1, x1, y0});
}

TEST_F(ShapeCommands, ThreePointArcsRunCounterClockwiseBetweenTheirEnds) {
  // Clockwise through the top of the unit circle about (1, 0).
  Type(L"0,0");
  Type(L"1,1");
  Type(L"2,0");
  Run(L"_DrawArc");
  // The start and the second point share their x: still an arc, about (0, 1).
  Type(L"0,0");
  Type(L"0,2");
  Type(L"1,1");
  Run(L"_DrawArc");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[0].type, "ARC");
  ExpectNumbers(saved[0], {1, 0, 0, 1, 0, 180});
  ASSERT_EQ(saved[1].type, "ARC");
  ExpectNumbers(saved[1], {0, 1, 0, 1, 0, 270});
}

TEST_F(ShapeCommands, ThreePointsOnOneLineDrawNoArcAndSaySo) {
  Type(L"0,0");
  Type(L"1,1");
  Type(L"3,3");
  Run(L"_DrawArc");
  EXPECT_NE(Doc()->GetCmdFace()->GetOutput().Find(_T("\n 端点 *无效*")), -1);
  EXPECT_TRUE(Saved().empty());
}

TEST_F(ShapeCommands, TheCircleTakesATypedRadiusOrAPickedPointsDistance) {
  Type(L"10,10");
  Type(L"4");
  Run(L"_DrawCircle");
  const POINT centre = Pixel(100, 100), edge = Pixel(130, 140);
  input->Move(centre.x, centre.y).LClick(centre.x, centre.y);
  input->Move(edge.x, edge.y).LClick(edge.x, edge.y);
  const QyGePoint3d c = Drawing(centre), e = Drawing(edge);
  Run(L"_DrawCircle");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ExpectNumbers(saved[0], {10, 10, 0, 4});
  ExpectNumbers(saved[1], {c.x, c.y, 0, c.distanceTo(e)});
}

// The rectangle and the arc switch ortho mode off while they run, also when they end early; the
// circle leaves it alone.
TEST_F(ShapeCommands, OrthoIsOffWhileTheRectangleOrTheArcRunsAndBackAfterwards) {
  auto status = [this] {
    int value = 0;
    if (!Doc()->GetDatabase()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), value)) value = 0;
    return value;
  };
  struct Case {
    const wchar_t* command;
    bool firstPointAsked;
    bool orthoOff;
  };
  for (const Case& c : {Case{L"_DrawRect", false, true}, Case{L"_DrawArc", true, true},
                        Case{L"_DrawCircle", true, false}}) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    int seen = -1;
    if (c.firstPointAsked) Type(L"1,1");
    input->Call([&] { seen = status(); }).Esc();
    Run(c.command);
    ASSERT_GE(seen, 0) << "no drag ran";
    EXPECT_EQ((seen & 0x4) != 0, c.orthoOff);
    EXPECT_EQ(status() & 0x4, 0);
  }
}

// Esc at the first prompt of each command, and Esc in a later drag, leave nothing behind.
TEST_F(ShapeCommands, EscEndsEachCommandWithoutAChange) {
  for (const wchar_t* command : {L"_Line", L"_DrawRect", L"_DrawArc", L"_DrawCircle"}) {
    input->Esc();
    Run(command);
  }
  for (const wchar_t* command : {L"_DrawRect", L"_DrawArc", L"_DrawCircle"}) {
    Type(L"1,1");
    input->Esc();
    Run(command);
  }
  Type(L"1,1");
  Type(L"2,2");
  input->Esc();
  Run(L"_DrawArc");
  EXPECT_TRUE(Saved().empty());
}

// "Kv_LoadTzEntity" has the control load the converted TArch entities once the command has
// ended: the pending drawing's name is used up (no converted result lies anywhere here, so
// nothing is inserted).
TEST_F(ShapeCommands, LoadingTheConvertedEntitiesUsesUpThePendingName) {
  Doc()->PendingTzFile() = _T("/nowhere/plan.dwg");
  Run(L"Kv_LoadTzEntity");
  EXPECT_FALSE(Doc()->PendingTzFile().IsEmpty()) << "loaded while the command ran";
  input->Clock(200).Call([] {});
  input->RunToEnd();
  EXPECT_TRUE(Doc()->PendingTzFile().IsEmpty());
  EXPECT_TRUE(Saved().empty());
}

}  // namespace
