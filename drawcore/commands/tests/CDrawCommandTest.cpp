// The drawing commands' table: registered in its order with its flags when the system is
// initialised, again in place; the diagnostic entry only in debug builds; every row runs its own
// handler. And the three-point arc the arc command builds.
#include "drawcore/commands/CDrawCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbArc.h"
#include "drawcore/commands/CDrawArcEnt.h"
#include "drawcore/commands/CDrawRectSelEnt.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "drawcore/commands/KvDrawDimensionCommands.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/commands/KvDrawInsertCommands.h"
#include "drawcore/commands/KvDrawOffsetCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"
#include "drawcore/commands/KvDrawTransformCommands.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Expected {
  const wchar_t* name;
  int32_t flags;
};

const std::vector<Expected> kTable = {
    {L"_Line", 1},
    {L"_DrawRect", 1},
    {L"_DrawArc", 1},
    {L"_DrawCircle", 1},
    {L"_DrawSpline", 1},
    {L"_DrawEllipse", 1},
    {L"_DrawEllipseArc", 1},
    {L"_DrawPoint", 1},
    {L"_InsertBlock", 1},
    {L"_DrawText", 1},
    {L"_InsertImage", 1},
    {L"_Erase", 1},
    {L"_Move", 1},
    {L"_Rotation", 1},
    {L"_Copy", 1},
    {L"_Scale", 1},
    {L"_Offset", 1},
    {L"_Mirror", 1},
    {L"_SampleCurve", 1},
    {L"_DrawAlignedDimension", 1},
    {L"_DrawRotatedDimension", 1},
    {L"_DrawRadialDimension", 1},
    {L"_DrawDiametricDimension", 1},
    {L"_Draw2LineAngularDimension", 1},
    {L"_ObliqueDimension", 1},
    {L"Kv_TestException", 1},
    {L"Kv_LoadTzEntity", 0xd000000},
};

using DrawCommands = CommandsTest;

TEST_F(DrawCommands, TheTableHoldsItsRowsInOrderAndTheTestEntryOnlyWhenAsked) {
  for (const bool withTest : {false, true}) {
    std::vector<Expected> expected;
    for (const Expected& row : kTable)
      if (withTest || CString(row.name) != _T("Kv_TestException")) expected.push_back(row);
    const std::vector<KvDrawCommandRow> table = CDrawCommand::Table(withTest);
    ASSERT_EQ(table.size(), expected.size()) << withTest;
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_STREQ(table[i].name, expected[i].name);
      EXPECT_EQ(table[i].flags, expected[i].flags) << CStringA(table[i].name).GetString();
      EXPECT_NE(table[i].callback, nullptr);
    }
  }
  // A release build leaves the diagnostic entry out of what it registers.
#ifdef NDEBUG
  EXPECT_FALSE(CDrawCommand::kWithTestEntries);
#else
  EXPECT_TRUE(CDrawCommand::kWithTestEntries);
#endif
}

TEST_F(DrawCommands, EveryRowIsRegisteredOnceAndASecondInitialisationReplacesItInPlace) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  std::vector<const QyEdCommand*> before;
  for (const Expected& row : kTable) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const QyEdCommand* command = stack->lookupGlobalCmd(row.name);
    const bool there =
        CString(row.name) != _T("Kv_TestException") || CDrawCommand::kWithTestEntries;
    if (!there) {
      EXPECT_EQ(command, nullptr);
      continue;
    }
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->commandFlags(), row.flags);
    EXPECT_STREQ(command->localName(), row.name);
    before.push_back(command);
  }
  Kv::SystemEventManager().FireSystemInitedEvent();
  size_t i = 0;
  for (const Expected& row : kTable) {
    if (CString(row.name) != _T("Kv_TestException") || CDrawCommand::kWithTestEntries) {
      EXPECT_EQ(stack->lookupGlobalCmd(row.name), before[i++]) << CStringA(row.name).GetString();
    }
  }
  // The built commands run their handlers.
  const struct {
    const wchar_t* name;
    QyRxFunctionPtr handler;
  } built[] = {{L"_Line", &KvDrawShapes::Line},
               {L"_DrawRect", &KvDrawShapes::DrawRect},
               {L"_DrawArc", &KvDrawShapes::DrawArc},
               {L"_DrawCircle", &KvDrawShapes::DrawCircle},
               {L"_DrawSpline", &KvDrawCurves::DrawSpline},
               {L"_DrawEllipse", &KvDrawCurves::DrawEllipse},
               {L"_DrawEllipseArc", &KvDrawCurves::DrawEllipseArc},
               {L"_DrawPoint", &KvDrawCurves::DrawPoint},
               {L"_InsertBlock", &KvDrawInsert::InsertBlock},
               {L"_DrawText", &KvDrawInsert::DrawText},
               {L"_InsertImage", &KvDrawInsert::InsertImage},
               {L"_DrawAlignedDimension", &KvDrawDimensions::DrawAlignedDimension},
               {L"_DrawRotatedDimension", &KvDrawDimensions::DrawRotatedDimension},
               {L"_DrawRadialDimension", &KvDrawDimensions::DrawRadialDimension},
               {L"_DrawDiametricDimension", &KvDrawDimensions::DrawDiametricDimension},
               {L"_Draw2LineAngularDimension", &KvDrawDimensions::Draw2LineAngularDimension},
               {L"_ObliqueDimension", &KvDrawDimensions::ObliqueDimension},
               {L"_Offset", &KvDrawOffset::Offset},
               {L"_SampleCurve", &KvDrawOffset::SampleCurveCommand},
               {L"_Erase", &KvDrawEdit::Erase},
               {L"_Move", &KvDrawEdit::Move},
               {L"_Copy", &KvDrawEdit::Copy},
               {L"_Rotation", &KvDrawTransform::Rotation},
               {L"_Scale", &KvDrawTransform::Scale},
               {L"_Mirror", &KvDrawTransform::Mirror}};
  for (const auto& row : built) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    EXPECT_EQ(stack->lookupGlobalCmd(row.name)->functionAddr(), row.handler);
  }
}

// What the exception handler does with the test exception goes to the debugger; the user sees
// the box with "100" once execution goes on.
TEST_F(DrawCommands, TheTestEntryShowsOneHundredWithAnOkButton) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  CDrawCommand::TestException();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "100");
  EXPECT_EQ(boxes.Shown()[0].type & 0xFu, static_cast<UINT>(MB_OK));
}

struct ArcCase {
  const char* what;
  QyGePoint3d start, second, end;
  bool arc;
  QyGePoint3d centre;
  double radius, startAngle, endAngle;
};

QyDbArc* Arc(const ArcCase& c) {
  CDrawArcEnt preview(c.start);
  preview.secondPoint = c.second;
  preview.endPoint = c.end;
  preview.stage = 1;
  return preview.GetArc();
}

TEST(ThreePointArc, OnlyPointsOnOneLineOrCoincidentOnesGiveNoArc) {
  const double r2 = std::sqrt(2.0);
  const ArcCase cases[] = {
      {"clockwise", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, true, {1, 0, 0}, 1, 0, kPi},
      {"counter-clockwise", {2, 0, 0}, {1, 1, 0}, {0, 0, 0}, true, {1, 0, 0}, 1, 0, kPi},
      {"start above the second point",
       {0, 0, 0},
       {0, 2, 0},
       {1, 1, 0},
       true,
       {0, 1, 0},
       1,
       0,
       1.5 * kPi},
      {"start below the end point",
       {0, 0, 0},
       {1, 1, 0},
       {0, 2, 0},
       true,
       {0, 1, 0},
       1,
       1.5 * kPi,
       kPi / 2},
      {"z of the points dropped", {0, 0, 5}, {1, 1, -3}, {2, 0, 9}, true, {1, 0, 0}, 1, 0, kPi},
      // Small and large drawings decide alike.
      {"tiny", {0, 0, 0}, {1e-4, 1e-4, 0}, {2e-4, 0, 0}, true, {1e-4, 0, 0}, 1e-4, 0, kPi},
      {"huge", {0, 0, 0}, {1e7, 1e7, 0}, {2e7, 0, 0}, true, {1e7, 0, 0}, 1e7, 0, kPi},
      {"collinear", {0, 0, 0}, {1, 1, 0}, {3, 3, 0}, false, {}, 0, 0, 0},
      {"collinear upright", {0, 0, 0}, {0, 1, 0}, {0, 3, 0}, false, {}, 0, 0, 0},
      {"end between", {0, 0, 0}, {4, 2, 0}, {2, 1, 0}, false, {}, 0, 0, 0},
      {"collinear at a large scale",
       {1e6, 1e6, 0},
       {2e6, 3e6, 0},
       {3e6, 5e6 + 1e-3, 0},
       false,
       {},
       0,
       0,
       0},
      {"start on the second", {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, false, {}, 0, 0, 0},
      {"second on the end", {0, 0, 0}, {r2, r2, 0}, {r2, r2, 0}, false, {}, 0, 0, 0},
      {"start on the end", {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, false, {}, 0, 0, 0},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<QyDbArc> arc(Arc(c));
    ASSERT_EQ(arc != nullptr, c.arc);
    if (!c.arc) continue;
    const double tol = 1e-9 * c.radius;
    EXPECT_NEAR(arc->center().x, c.centre.x, tol);
    EXPECT_NEAR(arc->center().y, c.centre.y, tol);
    EXPECT_EQ(arc->center().z, 0.0);
    EXPECT_NEAR(arc->radius(), c.radius, tol);
    EXPECT_NEAR(arc->startAngle(), c.startAngle, 1e-9);
    EXPECT_NEAR(arc->endAngle(), c.endAngle, 1e-9);
  }
}

TEST(ThreePointArc, NoArcWhileTheSecondPointIsDragged) {
  CDrawArcEnt preview(QyGePoint3d(0, 0, 0));
  preview.secondPoint = QyGePoint3d(1, 1, 0);
  preview.endPoint = QyGePoint3d(2, 0, 0);
  EXPECT_EQ(preview.GetArc(), nullptr);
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

void ExpectLines(const std::vector<std::pair<QyGePoint3d, QyGePoint3d>>& drawn,
                 const std::vector<std::pair<QyGePoint3d, QyGePoint3d>>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(drawn[i].first.isEqualTo(expected[i].first)) << "line " << i;
    EXPECT_TRUE(drawn[i].second.isEqualTo(expected[i].second)) << "line " << i;
  }
}

TEST(DrawPreviews, TheRectangleShowsACrossAtTheFirstCornerThenItsSidesAtZeroHeight) {
  CDrawRectSelEnt rectangle;
  rectangle.firstCorner = QyGePoint3d(10, 20, 3);
  ExpectLines(Drawn(rectangle), {{{5, 25, 0}, {15, 15, 0}}, {{15, 25, 0}, {5, 15, 0}}});
  rectangle.firstCornerStage = false;
  rectangle.secondCorner = QyGePoint3d(4, 30, -2);
  // Top, right, bottom, left.
  ExpectLines(Drawn(rectangle), {{{4, 30, 0}, {10, 30, 0}},
                                 {{10, 30, 0}, {10, 20, 0}},
                                 {{10, 20, 0}, {4, 20, 0}},
                                 {{4, 20, 0}, {4, 30, 0}}});
}

TEST(DrawPreviews, TheArcShowsItsFirstChordUntilTheEndPointIsSet) {
  CDrawArcEnt arc(QyGePoint3d(0, 0, 0));
  arc.secondPoint = QyGePoint3d(1, 1, 0);
  ExpectLines(Drawn(arc), {{{0, 0, 0}, {1, 1, 0}}});
  arc.stage = 1;
  ExpectLines(Drawn(arc), {{{0, 0, 0}, {1, 1, 0}}});
  // Three points on one line: nothing at all.
  arc.endPoint = QyGePoint3d(2, 2, 0);
  arc.endPointSet = true;
  EXPECT_TRUE(Drawn(arc).empty());
}

}  // namespace
