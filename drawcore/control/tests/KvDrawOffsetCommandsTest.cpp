// The offset and curve sampling commands of a control run from injected clicks, typed points
// and Esc on curves placed in its drawing; the drawing is then saved as DXF and read back with
// ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/commands/KvDrawOffsetCommands.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One line per entity of the model space: its type, then its numbers.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print('LINE', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    elif t == 'ARC':
        print('ARC', e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle,
              e.dxf.end_angle)
    elif t == 'CIRCLE':
        print('CIRCLE', e.dxf.center.x, e.dxf.center.y, e.dxf.radius)
    else:
        print(t)
)PY";

class OffsetCommands : public DrawCommandTest {
 protected:
  OffsetCommands() : DrawCommandTest(kReader) {}
  QyDbObjectId Add(QyDbEntity* entity) {
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(entity, Doc()->GetDatabase()), Qycore::eOk);
    const QyDbObjectId id = entity->objectId();
    entity->close();
    return id;
  }
  std::wstring Output() { return std::wstring(Doc()->GetCmdFace()->GetOutput().GetString()); }
  static size_t CountOf(const std::vector<Entity>& saved, const std::string& type) {
    size_t n = 0;
    for (const Entity& e : saved) n += e.type == type ? 1 : 0;
    return n;
  }
  // Whether the entity is closed and shows no highlight.
  static void ExpectClosedAndPlain(const QyDbObjectId& id) {
    ASSERT_NE(id.record(), nullptr);
    EXPECT_EQ(id.record()->openState, KvOpenState::kClosed);
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eOk);
    EXPECT_FALSE(QyDbEntity::cast(object)->isHightlight());
    object->close();
  }

  // The entities saved since the last call.
  std::vector<Entity> SavedSince() {
    const std::vector<Entity> all = Saved();
    const std::vector<Entity> fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  // How many points the curve samples into at the tolerance.
  static int32_t SampleCount(const QyDbCurve& curve, double tolerance) {
    QyArray<QyGePoint3d> points;
    QyArray<double> params;
    curve.QYDB_CURVE_SAMPLES(tolerance, points, params);
    return points.length();
  }
  static void ExpectArcOf(const Entity& e, double cx, double cy, double radius) {
    ASSERT_EQ(e.type, "ARC");
    ExpectNumbers(e, {cx, cy, radius, e.numbers[3], e.numbers[4]}, 1e-6);
  }

  size_t seen = 0;
};

TEST_F(OffsetCommands, TheDistanceOfTwoPointsOffsetsToTheSideOfTheThird) {
  // The curves are large and far apart: a new control shows some ten drawing units a pixel.
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1000, 0, 0)));
  const QyDbObjectId circle =
      Add(new QyDbCircle(QyGePoint3d(3000, 0, 0), QyGeVector3d::kZAxis, 200));
  struct Case {
    const wchar_t* second;  // the first point is the origin
    double pickX, pickY;
    const wchar_t* side;
  };
  for (const Case& c : {Case{L"3,4", 500, 0, L"500,-100"}, Case{L"0,1", 3200, 0, L"4000,0"}}) {
    Type(L"0,0");
    Type(c.second);
    Click(c.pickX, c.pickY);
    Type(c.side);
    Run(L"_Offset");
  }
  const std::wstring output = Output();
  // The distance is told with six decimals, before the curve is asked.
  const size_t told = output.find(L"偏移距离是5.000000");
  ASSERT_NE(told, std::wstring::npos);
  EXPECT_LT(told, output.find(L"选择编移对象:"));
  EXPECT_NE(output.find(L"偏移距离是1.000000"), std::wstring::npos);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 4u);
  ExpectNumbers(saved[2], {0, -5, 1000, -5});
  ASSERT_EQ(saved[3].type, "CIRCLE");
  ExpectNumbers(saved[3], {3000, 0, 201});
  ExpectClosedAndPlain(line);
  ExpectClosedAndPlain(circle);
}

TEST_F(OffsetCommands, TheSidePointIsTypedInTheUserSystem) {
  Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1000, 0, 0)));
  // The user system turned a quarter turn: user (x, y) is world (-y, x).
  Doc()->GetDatabase()->imp()->setUcsMatrix(QyGeMatrix3d::rotation(kPi / 2, QyGeVector3d::kZAxis));
  Type(L"0,0");
  Type(L"0,5");
  Click(500, 0);
  // World (500, 100): above the line, where user (100, -500) read as a world point is below.
  Type(L"100,-500");
  Run(L"_Offset");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ExpectNumbers(saved[1], {0, 5, 1000, 5});
}

// A curve that refuses the offset, a pick that is no curve and every early way out leave the
// picked entity closed and unhighlighted, and the drawing as it was.
TEST_F(OffsetCommands, EveryWayOutLeavesThePickedEntityClosedAndTheDrawingUnchanged) {
  const QyDbObjectId dot = Add(new QyDbLine(QyGePoint3d(0, 2000, 0), QyGePoint3d(0, 2000, 0)));
  const QyDbObjectId point = Add(new QyDbPoint(QyGePoint3d(2000, 2000, 0)));
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1000, 0, 0)));
  struct Case {
    const char* name;
    std::vector<const wchar_t*> typed;  // before the pick
    double pickX, pickY;                // no pick when negative
    bool sideAsked;
    const wchar_t* expected;
    QyDbObjectId picked;
  };
  const std::vector<Case> cases = {
      {"refused offset", {L"0,0", L"0,1"}, 0, 2000, true, L"\n 无法偏移该对象。", dot},
      {"no curve", {L"0,0", L"0,1"}, 2000, 2000, false, L"\n 无法偏移该对象。", point},
      {"zero distance", {L"1,1", L"1,1"}, -1, -1, false, L"\n 偏移距离为零", line},
      {"Esc at the side", {L"0,0", L"0,1"}, 500, 0, false, L"\n 指定要偏移的那一侧上的点：", line},
      {"Esc at the first point", {}, -1, -1, false, L"\n 指定择一点：", line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t from = Output().size();
    for (const wchar_t* text : c.typed) Type(text);
    if (c.pickX >= 0) Click(c.pickX, c.pickY);
    if (c.sideAsked) Type(L"9,9");
    input->Esc();
    Run(L"_Offset");
    EXPECT_NE(Output().find(c.expected, from), std::wstring::npos)
        << "missing " << CStringA(c.expected);
    ExpectClosedAndPlain(c.picked);
  }
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[1].type, "POINT");
  ExpectNumbers(saved[2], {0, 0, 1000, 0});
}

// Sample points on the circle of radius 10 about the origin at the angles, in degrees.
QyArray<QyGePoint3d> OnCircle(const std::vector<double>& degrees) {
  QyArray<QyGePoint3d> points;
  for (double d : degrees)
    points.append(QyGePoint3d(10 * std::cos(d * kPi / 180), 10 * std::sin(d * kPi / 180), 0));
  return points;
}

TEST_F(OffsetCommands, RunsOfThreePointsBecomeArcsOrLinePairs) {
  struct Case {
    const char* name;
    QyArray<QyGePoint3d> points;
    bool acceptEveryArc;
    size_t arcs, lines;
  };
  QyArray<QyGePoint3d> collinear;
  for (double x : {0.0, 1.0, 2.0}) collinear.append(QyGePoint3d(x, 3 * x, 0));
  const std::vector<Case> cases = {
      {"odd count: arcs only", OnCircle({0, 20, 40, 60, 80}), false, 2, 0},
      {"even count: one line at the end", OnCircle({0, 20, 40, 60, 80, 100}), false, 2, 1},
      {"sweep of 150 degrees", OnCircle({0, 75, 150}), false, 0, 2},
      {"sweep of 150 degrees, every arc accepted", OnCircle({0, 75, 150}), true, 1, 0},
      {"sweep below 150 degrees", OnCircle({0, 74.5, 149}), false, 1, 0},
      {"two runs, the second too wide", OnCircle({0, 10, 20, 95, 170}), false, 1, 2},
      {"collinear run", collinear, true, 0, 2},
      {"two points", OnCircle({0, 30}), false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDrawOffset::SamplePointsToArcs(c.points, c.acceptEveryArc);
    const std::vector<Entity> saved = SavedSince();
    EXPECT_EQ(CountOf(saved, "ARC"), c.arcs);
    EXPECT_EQ(CountOf(saved, "LINE"), c.lines);
    // Every arc lies on the points' circle; a closing line ends at the last point.
    for (const Entity& e : saved)
      if (e.type == "ARC") ExpectNumbers(e, {0, 0, 10, e.numbers[3], e.numbers[4]});
    if (c.lines > 0 && !saved.empty() && saved.back().type == "LINE") {
      const QyGePoint3d& last = c.points[c.points.length() - 1];
      EXPECT_NEAR(saved.back().numbers[2], last.x, 1e-9);
      EXPECT_NEAR(saved.back().numbers[3], last.y, 1e-9);
    }
  }
}

TEST_F(OffsetCommands, ACircleBecomesAChainOfLinesWhereItIsDragged) {
  auto* circle = new QyDbCircle(QyGePoint3d(3000, 0, 0), QyGeVector3d::kZAxis, 200);
  const int32_t samples = SampleCount(*circle, 0.001);
  Add(circle);
  SavedSince();
  Click(3200, 0);
  // The first sample lies at (3200, 0): it moves onto the dragged point.
  Type(L"5000,0");
  Run(L"_SampleCurve");
  const std::vector<Entity> saved = SavedSince();
  ASSERT_GT(samples, 2);
  ASSERT_EQ(saved.size(), static_cast<size_t>(samples - 1));
  EXPECT_EQ(CountOf(saved, "LINE"), saved.size());
  ExpectNumbers(saved.front(), {5000, 0, saved.front().numbers[2], saved.front().numbers[3]});
  for (const Entity& e : saved) {
    ASSERT_EQ(e.numbers.size(), 4u);
    EXPECT_NEAR(std::hypot(e.numbers[0] - 4800, e.numbers[1]), 200, 1e-6);
    EXPECT_NEAR(std::hypot(e.numbers[2] - 4800, e.numbers[3]), 200, 1e-6);
  }
}

// An arc's samples become arcs on the moved arc's circle, in runs of three points: an odd count
// gives arcs only, an even one ends with one line to the last sample.
TEST_F(OffsetCommands, AnArcBecomesArcsOfItsOwnCircleEndingInALineForAnEvenCount) {
  struct Case {
    double sweepDegrees;
    bool oddCount;
  };
  for (const Case& c : {Case{90, true}, Case{60, false}}) {
    SCOPED_TRACE(c.sweepDegrees);
    auto* arc = new QyDbArc(QyGePoint3d(0, 0, 0), 1000, 0, c.sweepDegrees * kPi / 180);
    const int32_t n = SampleCount(*arc, 0.001);
    ASSERT_EQ(n % 2 == 1, c.oddCount) << n << " samples";
    const QyDbObjectId id = Add(arc);
    SavedSince();
    const double middle = c.sweepDegrees / 2 * kPi / 180;
    Click(1000 * std::cos(middle), 1000 * std::sin(middle));
    // The first sample, the arc's start (1000, 0), goes to (1000, 5000).
    Type(L"1000,5000");
    Run(L"_SampleCurve");
    const std::vector<Entity> saved = SavedSince();
    EXPECT_EQ(CountOf(saved, "ARC"), static_cast<size_t>((n - 1) / 2));
    EXPECT_EQ(CountOf(saved, "LINE"), c.oddCount ? 0u : 1u);
    for (const Entity& e : saved)
      if (e.type == "ARC") ExpectArcOf(e, 0, 5000, 1000);
    if (!c.oddCount) {
      ASSERT_EQ(saved.back().type, "LINE");
      EXPECT_NEAR(saved.back().numbers[2], 1000 * std::cos(c.sweepDegrees * kPi / 180), 1e-6);
      EXPECT_NEAR(saved.back().numbers[3], 5000 + 1000 * std::sin(c.sweepDegrees * kPi / 180),
                  1e-6);
    }
    // The source is closed and stays; it goes before the next case.
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    object->erase();
    object->close();
    seen = Saved().size();
  }
}

TEST_F(OffsetCommands, APolylineKeepsItsLinesAndSamplesItsArcSegment) {
  auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  // Bottom line, a half circle bulging to the right about (1000, -2500), top line.
  polyline->addVertexAt(QyGePoint2d(0, -3000), 0.0);
  polyline->addVertexAt(QyGePoint2d(1000, -3000), 1.0);
  polyline->addVertexAt(QyGePoint2d(1000, -2000), 0.0);
  polyline->addVertexAt(QyGePoint2d(0, -2000), 0.0);
  Add(polyline);
  const QyDbArc segment(QyGePoint3d(1000, -2500, 0), 500, -kPi / 2, kPi / 2);
  const int32_t n = SampleCount(segment, 0.1);
  ASSERT_GT(n, 2);
  SavedSince();
  Click(500, -3000);
  // The first sample (0, -3000) goes to (0, -5000): everything moves down by 2000.
  Type(L"0,-5000");
  Run(L"_SampleCurve");
  const std::vector<Entity> saved = SavedSince();
  EXPECT_EQ(CountOf(saved, "ARC"), static_cast<size_t>((n - 1) / 2));
  EXPECT_EQ(CountOf(saved, "LINE"), 2u + static_cast<size_t>((n - 1) % 2));
  ExpectNumbers(saved.front(), {0, -5000, 1000, -5000});
  ExpectNumbers(saved.back(), {1000, -4000, 0, -4000});
  for (const Entity& e : saved)
    if (e.type == "ARC") ExpectArcOf(e, 1000, -4500, 500);
}

// Whether the saved line or arc has an end at the point.
bool EndsAt(const Entity& e, double x, double y) {
  const auto near = [&](double px, double py) { return std::hypot(px - x, py - y) < 1e-6; };
  if (e.type == "LINE") return near(e.numbers[0], e.numbers[1]) || near(e.numbers[2], e.numbers[3]);
  if (e.type != "ARC") return false;
  for (double degrees : {e.numbers[3], e.numbers[4]}) {
    const double a = degrees * kPi / 180;
    if (near(e.numbers[0] + e.numbers[2] * std::cos(a), e.numbers[1] + e.numbers[2] * std::sin(a)))
      return true;
  }
  return false;
}

// A spline's or an ellipse's samples go in runs of three: each run one arc or two lines, and one
// line more for an even count; the chain starts at the dragged point.
TEST_F(OffsetCommands, SplinesAndEllipsesBecomeRunsOfArcsOrLinePairs) {
  auto* spline = new QyDbSpline();
  QyArray<QyGePoint3d> fit;
  for (const QyGePoint3d& p : {QyGePoint3d(-2000, -1000, 0), QyGePoint3d(-1500, -500, 0),
                               QyGePoint3d(-1000, -1000, 0), QyGePoint3d(-500, -500, 0)})
    fit.append(p);
  ASSERT_EQ(
      spline->setFitData(fit, 3, 0.0, QyGeVector3d(0, 0, 0), QyGeVector3d(0, 0, 0), false, true),
      Qycore::eOk);
  auto* ellipse = new QyDbEllipse(QyGePoint3d(2500, -1500, 0), QyGeVector3d::kZAxis,
                                  QyGeVector3d(600, 0, 0), 0.5);
  struct Case {
    const char* name;
    QyDbCurve* curve;
    double pickX, pickY;
  };
  for (const Case& c :
       {Case{"spline", spline, -1500, -500}, Case{"ellipse", ellipse, 3100, -1500}}) {
    SCOPED_TRACE(c.name);
    QyArray<QyGePoint3d> points;
    QyArray<double> params;
    c.curve->QYDB_CURVE_SAMPLES(0.001, points, params);
    ASSERT_GT(points.length(), 2);
    Add(c.curve);
    SavedSince();
    Click(c.pickX, c.pickY);
    Type(L"0,2000");
    Run(L"_SampleCurve");
    const std::vector<Entity> saved = SavedSince();
    EXPECT_EQ(2 * CountOf(saved, "ARC") + CountOf(saved, "LINE"),
              static_cast<size_t>(points.length() - 1));
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(EndsAt(saved.front(), 0, 2000));
    const QyGeVector3d by = QyGePoint3d(0, 2000, 0) - points[0];
    const QyGePoint3d last = points[points.length() - 1] + by;
    EXPECT_TRUE(EndsAt(saved.back(), last.x, last.y));
  }
}

TEST_F(OffsetCommands, SamplingRefusesWhatIsNoArcCircleEllipseSplineOrPolyline) {
  Add(new QyDbPoint(QyGePoint3d(2000, 2000, 0)));
  Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1000, 0, 0)));
  Add(new QyDbCircle(QyGePoint3d(3000, 0, 0), QyGeVector3d::kZAxis, 200));
  SavedSince();
  struct Case {
    const char* name;
    double pickX, pickY;  // no pick when negative
    bool askedForACurve;
  };
  for (const Case& c :
       {Case{"no curve", 2000, 2000, true}, Case{"a line", 500, 0, false},
        Case{"Esc at the pick", -1, -1, false}, Case{"Esc in the drag", 3200, 0, false}}) {
    SCOPED_TRACE(c.name);
    const size_t from = Output().size();
    if (c.pickX >= 0) Click(c.pickX, c.pickY);
    input->Esc();
    Run(L"_SampleCurve");
    const std::wstring output = Output().substr(from);
    EXPECT_EQ(output.find(L"请选择曲线实体") != std::wstring::npos, c.askedForACurve);
    EXPECT_NE(output.find(L"选择需要离散的实体:"), std::wstring::npos);
    EXPECT_TRUE(SavedSince().empty());
  }
}

}  // namespace
