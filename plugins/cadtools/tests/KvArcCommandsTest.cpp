// The arc commands: the arcs their input gives (worked out directly and checked against ezdxf's
// own construction arcs for random input), the input that gives none, and the commands driven
// by typed points, clicks, the radius keyword and Esc in a control, saved to DXF.
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/InputInjector.h"
#include "plugins/cadtools/CKvCenterStart.h"
#include "plugins/cadtools/CKvDrawArcDragDraw.h"
#include "plugins/cadtools/CKvStartPoint.h"

namespace {

using namespace cadtools;

// Checks arcs at three levels: the compute step alone on worked cases, the same step against ezdxf
// on random input, and whole commands run in a control. The helpers fill an arc object's points,
// with the last pick as its cursor point, run compute and copy the resulting fields into an Arc.
// The command tests queue their answers or clicks first, run the command and then look for QyDbArc
// entities in model space. Angles are in radians and arcs run counter-clockwise from start to end;
// degrees appear only where ezdxf is involved.
constexpr double kPi = 3.141592653589793;

double Degrees(double radians) { return radians * 180.0 / kPi; }

// The angle brought into [0, 2 pi).
double Turned(double angle) {
  // fmod keeps the sign of its first argument, so -pi/2 stays negative here and needs the added
  // turn to become 3 pi/2.
  angle = std::fmod(angle, 2 * kPi);
  return angle < 0 ? angle + 2 * kPi : angle;
}

// A plain copy of a result, so that computed arcs and arcs read from the drawing go through the
// same check. The other fields mean an arc only when made is true.
struct Arc {
  bool made;
  QyGePoint3d center;
  double radius, start, end;
};

// The values come from the object's own fields and not from the QyDbArc that compute fills. After
// a failed compute they are whatever the object held before.
Arc Computed(CKvDrawArc& drawArc) {
  QyDbArc arc;
  const bool made = drawArc.compute(arc) != 0;
  return {made, drawArc.m_center, drawArc.m_radius, drawArc.m_startAngle, drawArc.m_endAngle};
}

// The points are in picking order: a and c are the ends of the arc and b lies on it between them.
Arc ThreePoints(QyGePoint3d a, QyGePoint3d b, QyGePoint3d c) {
  CKvDrawArcDragDraw drawArc;
  drawArc.m_firstPoint = a, drawArc.m_secondPoint = b, drawArc.m_cursorPoint = c;
  return Computed(drawArc);
}

// The cursor decides the end according to kind: 0 ends the arc in its direction from the centre, 1
// takes that direction as the included angle, and 2 takes its distance from the start point as a
// length. The radius is passed separately from the start point because the commands also let it be
// typed.
Arc CenterStart(int kind, QyGePoint3d start, QyGePoint3d centre, double radius, QyGePoint3d at) {
  CKvCenterStart drawArc(kind);
  drawArc.m_startPoint = start, drawArc.m_center = centre, drawArc.m_radius = radius;
  drawArc.m_startAngle = Turned(std::atan2(start.y - centre.y, start.x - centre.x));
  drawArc.m_cursorPoint = at;
  return Computed(drawArc);
}

// For kind 0 the direction from the start point to the cursor is the included angle, for kind 1 it
// is the arc's direction at the start, and for kind 2 the cursor's distance from the end point is
// the radius.
Arc StartPoint(int kind, QyGePoint3d start, QyGePoint3d end, QyGePoint3d at) {
  CKvStartPoint drawArc(kind);
  drawArc.m_startPoint = start, drawArc.m_endPoint = end, drawArc.m_cursorPoint = at;
  return Computed(drawArc);
}

// Both sides are brought into one turn first, so an end of -pi/2 matches 3 pi/2. The ASSERT leaves
// only this helper; the calling test goes on with its next case.
void ExpectArc(const Arc& got, QyGePoint3d centre, double radius, double start, double end) {
  ASSERT_TRUE(got.made);
  EXPECT_NEAR(got.center.x, centre.x, 1e-6);
  EXPECT_NEAR(got.center.y, centre.y, 1e-6);
  EXPECT_NEAR(got.center.z, centre.z, 1e-12);
  EXPECT_NEAR(got.radius, radius, 1e-6);
  EXPECT_NEAR(Turned(got.start), Turned(start), 1e-6);
  EXPECT_NEAR(Turned(got.end), Turned(end), 1e-6);
}

TEST(ArcCompute, TheWorkedCasesGiveTheirArcs) {
  {
    SCOPED_TRACE("three points, the 2d arc clockwise");
    // The picks run clockwise over the top from (0, 0) to (2, 0). The arc is kept
    // counter-clockwise, so it starts at the last pick, angle 0, and ends at the first, angle pi.
    ExpectArc(ThreePoints({0, 0, 0}, {1, 1, 0}, {2, 0, 0}), {1, 0, 0}, 1, 0, kPi);
  }
  {
    SCOPED_TRACE("start, centre, end: the lower half");
    // Counter-clockwise from pi to 0 passes 3 pi/2, which is why this is the lower half.
    ExpectArc(CenterStart(0, {0, 0, 0}, {1, 0, 0}, 1, {2, 0, 0}), {1, 0, 0}, 1, kPi, 0);
  }
  {
    SCOPED_TRACE("start, centre, angle: the cursor's direction is the included angle");
    ExpectArc(CenterStart(1, {2, 0, 0}, {1, 0, 0}, 1, {1, 3, 0}), {1, 0, 0}, 1, 0, kPi / 2);
  }
  {
    SCOPED_TRACE("start, centre, length of the diameter");
    // The sweep is the length's share of the diameter times 3.1415926. The cursor is 2 from the
    // start and the diameter is 2, so the whole half turn results.
    ExpectArc(CenterStart(2, {0, 0, 0}, {1, 0, 0}, 1, {2, 0, 0}), {1, 0, 0}, 1, kPi,
              kPi + 3.1415926);
  }
  {
    SCOPED_TRACE("start, end, included angle");
    // h is the base angle of the triangle made by the chord and the centre. The included angle is
    // pi/2, so h is about pi/4; half the chord is 1, so r is about 1.414 and the centre, r away
    // from the start at angle h, is about (1, 1).
    const double h = (3.1415926 - kPi / 2) * 0.5, r = 1 / std::cos(h);
    const QyGePoint3d c(r * std::cos(h), r * std::sin(h), 0);
    ExpectArc(StartPoint(0, {0, 0, 0}, {2, 0, 0}, {0, 1, 0}), c, r, std::atan2(-c.y, -c.x),
              std::atan2(-c.y, 2 - c.x));
    EXPECT_NEAR(c.x, 1, 1e-6);
    EXPECT_NEAR(c.y, 1, 1e-6);
  }
  {
    SCOPED_TRACE("start, end, start direction");
    // The centre lies on the chord's bisector x = 1 and at a right angle to the direction (1, -1)
    // from the start, which gives (1, 1). The arc dips below the chord from 225 to 315 degrees.
    ExpectArc(StartPoint(1, {0, 0, 0}, {2, 0, 0}, {1, -1, 0}), {1, 1, 0}, std::sqrt(2.0),
              kPi * 1.25, kPi * 1.75);
  }
  {
    SCOPED_TRACE("start, end, start direction to the left");
    ExpectArc(StartPoint(1, {0, 0, 0}, {2, 0, 0}, {1, 1, 0}), {1, -1, 0}, std::sqrt(2.0),
              kPi * 0.75, kPi * 0.25);
  }
  {
    SCOPED_TRACE("start, end, radius: the centre left of the chord");
    // The cursor is 5 from the end point. With half the chord 1, the centre is sqrt(25 - 1) from
    // the chord, on the left when looking from start to end.
    ExpectArc(StartPoint(2, {0, 0, 0}, {2, 0, 0}, {2, 5, 0}), {1, std::sqrt(24.0), 0}, 5,
              std::atan2(-std::sqrt(24.0), -1), std::atan2(-std::sqrt(24.0), 1));
  }
}

// Input that gives no arc leaves the fields as the last arc left them.
TEST(ArcCompute, InputWithoutAnArcGivesNoneAndKeepsTheLastOne) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    QyGePoint3d a, b, c;
  };
  // Three points fix a circle only if they are distinct and not on one line; the last two cases
  // make sure that NaN and infinity are refused as well.
  const Case lines[] = {
      {"on one vertical", {1, 0, 0}, {1, 1, 0}, {1, 5, 0}},
      {"on one sloped line", {0, 0, 0}, {1, 2, 0}, {3, 6, 0}},
      {"on one line, far out", {1e6, 1e6, 0}, {1e6 + 1, 1e6 + 1, 0}, {1e6 + 7, 1e6 + 7, 0}},
      {"first and second the same", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}},
      {"last on the first", {0, 0, 0}, {1, 1, 0}, {0, 0, 0}},
      {"not a number", {0, 0, 0}, {1, 1, 0}, {nan, 0, 0}},
      {"infinite", {0, 0, 0}, {1, 1, 0}, {2, HUGE_VAL, 0}},
  };
  for (const Case& k : lines) {
    SCOPED_TRACE(k.what);
    EXPECT_FALSE(ThreePoints(k.a, k.b, k.c).made);
  }
  // A vertical through two points with another one just off it still gives an arc.
  EXPECT_TRUE(ThreePoints({1, 0, 0}, {1, 1, 0}, {1.001, 5, 0}).made);

  // One object is used throughout, because the point is what a failed compute leaves behind. The
  // first cursor is 2 from the start, exactly the diameter, and makes an arc.
  CKvCenterStart byLength(2);
  byLength.m_startPoint = QyGePoint3d(0, 0, 0);
  byLength.m_center = QyGePoint3d(1, 0, 0);
  byLength.m_radius = 1;
  byLength.m_startAngle = kPi;
  byLength.m_cursorPoint = QyGePoint3d(0, 2, 0);
  ASSERT_TRUE(Computed(byLength).made);
  const double end = byLength.m_endAngle;
  // Lengths of 3, beyond the diameter of 2, and of 0, on the start point itself.
  for (const QyGePoint3d& at : {QyGePoint3d(3, 0, 0), QyGePoint3d(0, 0, 0)}) {
    byLength.m_cursorPoint = at;
    EXPECT_FALSE(Computed(byLength).made);
    // Compared exactly: the failed compute must not have written the end angle at all.
    EXPECT_EQ(byLength.m_endAngle, end);
  }

  // A radius below half the chord, a zero chord, a direction of no length.
  EXPECT_FALSE(StartPoint(2, {0, 0, 0}, {4, 0, 0}, {4, 1, 0}).made);
  // The cursor is more than 4 away from the end point, a usable radius, so the zero chord alone
  // must cause the refusal.
  EXPECT_FALSE(StartPoint(2, {0, 0, 0}, {0, 0, 0}, {4, 1, 0}).made);
  EXPECT_FALSE(StartPoint(1, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}).made);
}

// The same arcs as ezdxf's construction arcs: through three points, from two points and the
// included angle, from two points and the radius (centre left of the chord). Each line is a
// case: its kind, its inputs, then centre, radius, start and end angle in degrees.
constexpr const char* kCompareScript = R"PY(
import sys, math
from ezdxf.math import ConstructionArc, Vec2
bad = cases = 0
def close(a, b, scale):
    return abs(a - b) <= 1e-6 * max(1.0, abs(scale))
def angle_close(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d) <= 1e-6 * 360.0
for line in open(sys.argv[1]):
    f = line.split()
    kind, v = f[0], [float(x) for x in f[1:]]
    got = v[-5:]
    if kind == '3p':
        a, b, c = Vec2(v[0], v[1]), Vec2(v[2], v[3]), Vec2(v[4], v[5])
        ccw = (b - a).det(c - a) > 0
        arc = ConstructionArc.from_3p(a, c, b, ccw=ccw)
    elif kind == 'angle':
        arc = ConstructionArc.from_2p_angle((v[0], v[1]), (v[2], v[3]), v[4])
    else:
        arc = ConstructionArc.from_2p_radius((v[0], v[1]), (v[2], v[3]), v[4])
    cases += 1
    r = arc.radius
    ok = (close(arc.center.x, got[0], r) and close(arc.center.y, got[1], r)
          and close(r, got[2], r) and angle_close(arc.start_angle, got[3])
          and angle_close(arc.end_angle, got[4]))
    if not ok:
        bad += 1
        print('differs', line.strip(), arc.center, r, arc.start_angle, arc.end_angle)
print('cases', cases, 'bad', bad)
)PY";

class ArcsAgainstEzdxf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the body can use folder without
    // checking it.
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    folder = std::make_unique<kvtest::TempFolder>();
  }
  std::unique_ptr<kvtest::TempFolder> folder;
};

TEST_F(ArcsAgainstEzdxf, RandomInputGivesEzdxfsArcs) {
  // The seed is fixed so that a failing case comes up again on the next run.
  std::mt19937 random(20261229);
  // The range of unit stays clear of 0 and 1: included angles run from 18 to 342 degrees, and no
  // radius comes near half the chord, where an arc stops being possible.
  std::uniform_real_distribution<double> coordinate(-1000, 1000), unit(0.05, 0.95);
  std::ostringstream lines;
  // 17 significant digits bring a double back unchanged when Python reads it.
  lines.precision(17);
  // The ASSERT leaves only the lambda. An input without an arc therefore writes no line, and the
  // count of cases printed at the end falls short as well.
  auto write = [&](const char* kind, std::vector<double> input, const Arc& arc) {
    ASSERT_TRUE(arc.made);
    lines << kind;
    for (double value : input) lines << ' ' << value;
    lines << ' ' << arc.center.x << ' ' << arc.center.y << ' ' << arc.radius << ' '
          << Degrees(arc.start) << ' ' << Degrees(arc.end) << '\n';
  };
  for (int i = 0; i < 300; ++i) {
    const QyGePoint3d a(coordinate(random), coordinate(random), 0);
    const QyGePoint3d b(coordinate(random), coordinate(random), 0);
    const QyGePoint3d c(coordinate(random), coordinate(random), 0);
    write("3p", {a.x, a.y, b.x, b.y, c.x, c.y}, ThreePoints(a, b, c));
    // The cursor's direction from the start point is the included angle.
    const double angle = unit(random) * 2 * kPi;
    const QyGePoint3d at(a.x + std::cos(angle), a.y + std::sin(angle), 0);
    // The base angle is (3.1415926 - angle) / 2, and the angle at the centre is pi less twice
    // that: angle + (pi - 3.1415926), about 5.4e-8 more than was asked for.
    const Arc byAngle = StartPoint(0, a, b, at);
    // The command's half turn is 3.1415926, so ezdxf is asked for the angle it actually gives.
    write("angle", {a.x, a.y, b.x, b.y, Degrees(angle + (kPi - 3.1415926))}, byAngle);
    // Half the chord divided by 0.05 to 0.95 gives a radius from about 1.05 to 20 times half the
    // chord.
    const double radius = a.distanceTo(b) * 0.5 / unit(random);
    // Only the distance from the end point b counts, so any point at that distance would do as the
    // cursor.
    const QyGePoint3d onCircle(b.x + radius, b.y, 0);
    write("radius", {a.x, a.y, b.x, b.y, radius}, StartPoint(2, a, b, onCircle));
  }
  const std::string cases = folder->Write("cases.txt", lines.str());
  const std::string script = folder->Write("compare.py", kCompareScript);
  // 300 rounds of three kinds make 900. The whole output is compared, so a "differs" line or a
  // script that stops early fails the test too.
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + cases), "cases 900 bad 0\n");
}

class ArcCommands : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
    // The commands take no arguments, so the control they work in has to be made the current one
    // beforehand.
    KvDraw::SetCurOcxHandle(control);
  }

  std::unique_ptr<InputInjector> Input() {
    auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                                 control->GetDocument()->GetCmdFace()->GetWindow());
    // Nothing is reported here when the queued input runs out; the arcs found in the drawing
    // afterwards decide the test.
    input->SetExhaustedHandler([](const char*) {});
    return input;
  }

  // Runs the command on the typed answers (Return after each; "<esc>" presses Esc).
  void Run(void (*command)(), const std::vector<std::wstring>& answers) {
    {
      // The answers have to be queued before the command is called, because the call returns only
      // when its prompts are over. Each run has an injector of its own.
      auto input = Input();
      for (const std::wstring& answer : answers) {
        if (answer == L"<esc>")
          input->Esc();
        else
          input->Text(answer).Enter();
      }
      command();
    }
  }

  std::vector<QyDbObjectId> Arcs() {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    // newIterator hands over ownership; walk deletes the iterator on return.
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbArc> arc(id, QyDb::kForRead);
      // Opening as QyDbArc fails for an entity of another class, which is how the arcs are picked
      // out.
      if (arc.openStatus() == Qycore::eOk) ids.push_back(id);
    }
    return ids;
  }

  // The one arc the command added, then erased so that the next case starts empty.
  Arc TakeArc() {
    const auto ids = Arcs();
    if (ids.size() != 1) {
      ADD_FAILURE() << ids.size() << " arcs";
      // With made false, ExpectArc stops at its first check and does not compare the zeros.
      return {false, {}, 0, 0, 0};
    }
    QyDbObjectPointer<QyDbArc> arc(ids[0], QyDb::kForWrite);
    const Arc got{true, arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()};
    // The angles are measured about the normal, so they match the expected ones only if it points
    // along +Z.
    EXPECT_TRUE(arc->normal().isEqualTo(QyGeVector3d::kZAxis));
    (void)arc->erase();
    return got;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

TEST_F(ArcCommands, TypedAnswersMakeEachCommandsArc) {
  const double root2 = std::sqrt(2.0), root24 = std::sqrt(24.0);
  struct Case {
    const char* what;
    void (*command)();
    std::vector<std::wstring> answers;
    QyGePoint3d centre;
    double radius, start, end;
  };
  // Swapped pairs such as "start, centre" and "centre, start" exchange only the first two answers.
  // In the length case ending in (0, 1), the cursor is 1 from the start, half the diameter, so the
  // sweep is half of 3.1415926. In the radius case the typed 3 replaces the distance of 1 between
  // the picks, while the centre and start angle stay.
  const Case cases[] = {
      {"three points", &ArcThreePoints, {L"0,0", L"1,1", L"2,0"}, {1, 0, 0}, 1, 0, kPi},
      {"start, centre, end", &ArcStartCenterPoint, {L"0,0", L"1,0", L"2,0"}, {1, 0, 0}, 1, kPi, 0},
      {"centre, start, end", &ArcCenterStartPoint, {L"1,0", L"0,0", L"2,0"}, {1, 0, 0}, 1, kPi, 0},
      {"start, centre, angle",
       &ArcStartCenterAngle,
       {L"2,0", L"1,0", L"1,3"},
       {1, 0, 0},
       1,
       0,
       kPi / 2},
      {"centre, start, angle",
       &ArcCenterStartAngle,
       {L"1,0", L"2,0", L"0,0"},
       {1, 0, 0},
       1,
       0,
       kPi},
      {"start, centre, length",
       &ArcStartCenterLength,
       {L"0,0", L"1,0", L"2,0"},
       {1, 0, 0},
       1,
       kPi,
       kPi + 3.1415926},
      {"centre, start, length",
       &ArcCenterStartLength,
       {L"1,0", L"0,0", L"0,1"},
       {1, 0, 0},
       1,
       kPi,
       kPi + 3.1415926 / 2},
      {"radius typed, then the end",
       &ArcStartCenterPoint,
       {L"0,0", L"1,0", L"R", L"3", L"2,0"},
       {1, 0, 0},
       3,
       kPi,
       0},
      {"start, end, direction",
       &StartPointDirection,
       {L"0,0", L"2,0", L"1,-1"},
       {1, 1, 0},
       root2,
       kPi * 1.25,
       kPi * 1.75},
      {"start, end, radius",
       &StartPointRadius,
       {L"0,0", L"2,0", L"2,5"},
       {1, root24, 0},
       5,
       std::atan2(-root24, -1),
       std::atan2(-root24, 1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Run(k.command, k.answers);
    ExpectArc(TakeArc(), k.centre, k.radius, k.start, k.end);
  }
}

// Esc at any prompt, the keyword where it has no action, points that never gave an arc and a
// radius below half the chord add nothing.
TEST_F(ArcCommands, CancelsAndInputWithoutAnArcAddNothing) {
  struct Case {
    const char* what;
    void (*command)();
    std::vector<std::wstring> answers;
  };
  // The numbers behind the refusals: the length case asks for 3 on a diameter of 2, and the last
  // case gives a radius of 1 where half the chord is 2.
  const Case cases[] = {
      {"Esc first", &ArcThreePoints, {L"<esc>"}},
      {"Esc second", &ArcStartCenterAngle, {L"0,0", L"<esc>"}},
      {"Esc last", &ArcCenterStartLength, {L"0,0", L"1,0", L"<esc>"}},
      {"Esc at the radius", &ArcStartCenterPoint, {L"0,0", L"1,0", L"R", L"<esc>", L"<esc>"}},
      {"three points on a vertical", &ArcThreePoints, {L"1,0", L"1,1", L"1,5"}},
      {"length beyond the diameter", &ArcStartCenterLength, {L"0,0", L"1,0", L"3,0"}},
      {"the keyword", &StartPointAngle, {L"0,0", L"2,0", L"R"}},
      {"a radius below half the chord", &StartPointRadius, {L"0,0", L"4,0", L"4,1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Run(k.command, k.answers);
    // Nothing is erased between these cases, so an arc added by one also fails those after it.
    EXPECT_TRUE(Arcs().empty());
  }
}

// As a user draws one: three clicks; the saved drawing holds the ARC ezdxf reads.
TEST_F(ArcCommands, ClickedArcIsSavedAsTheArcEzdxfReads) {
  auto at = [&](double x, double y) { return KvDraw::DocToViewCoord(control, {x, y, 0}); };
  // View y grows downwards, so pixel row 300 is the lower edge in the drawing and row 100 the
  // upper.
  const QyGePoint3d low = KvDraw::ViewToDocCoord(control, CPoint(100, 300));
  const QyGePoint3d high = KvDraw::ViewToDocCoord(control, CPoint(500, 100));
  const double span = high.x - low.x;
  // The second point is half the span to the right and the same amount up, so the three points lie
  // on a half circle centred midway between a and c with radius span / 2.
  const QyGePoint3d a(low.x, low.y, 0), b(low.x + span / 2, low.y + span / 2, 0),
      c(low.x + span, low.y, 0);
  {
    auto input = Input();
    for (const QyGePoint3d& p : {a, b, c}) {
      const CPoint view = at(p.x, p.y);
      input->Move(view.x, view.y).LClick(view.x, view.y);
    }
    ArcThreePoints();
  }
  const auto ids = Arcs();
  ASSERT_EQ(ids.size(), 1u);
  QyGePoint3d centre;
  double radius = 0, start = 0, end = 0;
  {
    QyDbObjectPointer<QyDbArc> arc(ids[0], QyDb::kForRead);
    centre = arc->center();
    radius = arc->radius();
    start = arc->startAngle();
    end = arc->endAngle();
    // Clicks fall on whole pixels, so the arc can only be near the ideal one, and the allowance is
    // given in pixels.
    const double pixel = KvDraw::ViewLongToDocCoord(control, 1);
    EXPECT_NEAR(centre.x, low.x + span / 2, 3 * pixel);
    EXPECT_NEAR(centre.y, low.y, 3 * pixel);
    EXPECT_NEAR(radius, span / 2, 3 * pixel);
  }
  // The skip comes after the checks on the drawn arc, so those run even where the saved file
  // cannot be read.
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const std::string path = folder->File("arc.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("read.py", R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('ARC'):
    print(repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.radius),
          repr(e.dxf.start_angle), repr(e.dxf.end_angle))
)PY");
  std::istringstream read(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path));
  double x = 0, y = 0, r = 0, a0 = 0, a1 = 0;
  ASSERT_TRUE(read >> x >> y >> r >> a0 >> a1);
  // The file is compared with the arc read from the drawing and not with the ideal points, so the
  // tolerance can be tight. ezdxf gives the angles in degrees.
  EXPECT_NEAR(a0, Degrees(start), 1e-9);
  EXPECT_NEAR(a1, Degrees(end), 1e-9);
  EXPECT_NEAR(x, centre.x, 1e-9 * (1 + std::abs(centre.x)));
  EXPECT_NEAR(y, centre.y, 1e-9 * (1 + std::abs(centre.y)));
  EXPECT_NEAR(r, radius, 1e-9 * radius);
  EXPECT_FALSE(read >> x) << "one arc only";
}

}  // namespace
