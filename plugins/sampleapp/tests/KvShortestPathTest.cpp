// The shortest way along connected curves: the curve ids between two curves of ezdxf drawings
// (grids checked against networkx), and the red pieces drawn between two picked points.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/MessageBox.h"
#include "plugins/sampleapp/KvShortestPath.h"
#include "plugins/sampleapp/tests/PathTestSupport.h"

namespace {

const std::string kPython = "/usr/bin/python3 " KV_PATH_CHECK_SCRIPT;

class ShortestPath : public PathDrawingTest {
 protected:
  bool Ask(const QyDbObjectId& start, const QyDbObjectId& end, std::vector<QyDbObjectId>& ids) {
    KvResbuf input;
    input.AddObjectId(start.asOldId());
    input.AddObjectId(end.asOldId());
    return Call(L"sampleapp_ShortestPath", input, &ids);
  }
};

// Random pairs of a 6 x 6 grid's 60 lines: each way runs from the start line to the end line
// and is as long as the shortest way along both that networkx's shortest paths give.
TEST_F(ShortestPath, GridWaysAreAsShortAsNetworkxsAndRunFromTheStartLineToTheEndLine) {
  if (!kvtest::HavePythonModule("networkx")) GTEST_SKIP() << "python3-networkx is missing";
  const std::string dxf = folder->File("grid.dxf"), manifest = folder->File("grid.txt");
  kvtest::CommandOutput(kPython + " grid " + dxf + " " + manifest + " 6 7");
  ReadDrawing(dxf);
  std::vector<std::string> lines;
  {
    std::ifstream rows(manifest);
    std::string row;
    while (std::getline(rows, row)) lines.push_back(row.substr(0, row.find(' ')));
  }
  ASSERT_EQ(lines.size(), 61u);
  auto id = [&](const std::string& handle) {
    handles[handle] = handle;
    return Id(handle);
  };
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> pick(0, 59);
  std::ostringstream cases;
  int asked = 0;
  for (int k = 0; k < 16; ++k) {
    const std::string start = lines[pick(random)], end = lines[pick(random)];
    if (start == end) continue;
    std::vector<QyDbObjectId> way;
    ASSERT_TRUE(Ask(id(start), id(end), way)) << start << " " << end;
    cases << start << ' ' << end;
    for (const QyDbObjectId& curve : way) cases << ' ' << HandleOf(curve);
    cases << '\n';
    ++asked;
  }
  // Every grid line reaches every other one; the lone line none.
  std::vector<QyDbObjectId> way;
  EXPECT_FALSE(Ask(id(lines[0]), id(lines[60]), way));
  const std::string file = folder->Write("cases.txt", cases.str());
  const std::string verdict =
      kvtest::CommandOutput(kPython + " check " + manifest + " " + file + " " + dxf);
  EXPECT_EQ(verdict, "cases " + std::to_string(asked) + " bad 0\n");
}

struct WayCase {
  const char* what;
  const char* start;
  const char* end;
  bool found;
  std::vector<const char*> way;
};

// Lines, an arc and a polyline joined within 2.0, a line joined to nothing and a text.
TEST_F(ShortestPath, CurvesOfEachKindJoinAndTheIdsThatGiveNoWay) {
  Draw(R"PY(
    line('a', (0, 0), (10, 0))
    line('b', (10.5, 0), (20, 0))
    line('c', (20, 0), (20, 10))
    names['arc'] = msp.add_arc((25, 10), 5, 180, 360).dxf.handle
    names['poly'] = msp.add_lwpolyline([(30, 10.4), (30, 20), (40, 20)]).dxf.handle
    line('lone', (100, 100), (110, 100))
    names['text'] = msp.add_text('A', dxfattribs={'insert': (20.5, 0)}).dxf.handle
  )PY");
  const WayCase cases[] = {
      {"two lines touching end to end", "a", "b", true, {"a", "b"}},
      {"the other way round", "b", "a", true, {"b", "a"}},
      {"a line to an arc", "a", "arc", true, {"a", "b", "c", "arc"}},
      {"an arc to a polyline", "arc", "poly", true, {"arc", "poly"}},
      {"the same curve twice", "c", "c", true, {"c"}},
      {"a curve joined to nothing", "a", "lone", false, {}},
      {"a text is no curve", "a", "text", false, {}},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QyDbObjectId> way, want;
    for (const char* name : c.way) want.push_back(Id(name));
    EXPECT_EQ(Ask(Id(c.start), Id(c.end), way), c.found);
    EXPECT_EQ(way, want);
  }
  // A missing item, an integer in place of an id, and a number no object of the drawing has.
  KvResbuf one;
  one.AddObjectId(Id("a").asOldId());
  EXPECT_FALSE(Call(L"sampleapp_ShortestPath", one));
  KvResbuf small;
  small.AddObjectId(Id("a").asOldId());
  small.AddLong(7);
  EXPECT_FALSE(Call(L"sampleapp_ShortestPath", small));
  KvResbuf stray;
  stray.AddObjectId(Id("a").asOldId());
  stray.AddObjectId(Id("b").asOldId() + 8);
  EXPECT_FALSE(Call(L"sampleapp_ShortestPath", stray));
}

struct Segment {
  double x1, y1, x2, y2;
};

struct PickCase {
  const char* what;
  std::vector<std::wstring> answers;  // typed, Return after each; "<esc>" presses Esc
  std::vector<Segment> drawn;         // either way round
};

class SearchPath : public PathDrawingTest {
 protected:
  void SetUp() override {
    PathDrawingTest::SetUp();
    if (IsSkipped()) return;
    Draw(R"PY(
      line('l1', (0, 0), (100, 0))
      line('l2', (100, 100), (100, 0))
      line('l3', (100, 100), (200, 100))
      line('other', (0, -60), (100, -60), layer='0')
    )PY");
  }
  // Runs the command on the answers: the entities it added and the boxes it showed.
  std::vector<QyDbObjectId> Run(const std::vector<std::wstring>& answers,
                                std::vector<WinMessageBoxRecord>& boxes) {
    const std::vector<QyDbObjectId> before = ModelSpace();
    WinMessageBoxScript script;
    {
      auto input = Input();
      for (const std::wstring& answer : answers) {
        if (answer == L"<esc>")
          input->Esc();
        else
          input->Text(answer).Enter();
      }
      sampleapp::TestSearchPathCommand();
    }
    boxes = script.Shown();
    std::vector<QyDbObjectId> added;
    for (const QyDbObjectId& id : ModelSpace())
      if (std::find(before.begin(), before.end(), id) == before.end()) added.push_back(id);
    return added;
  }
  // The added curves are red on layer "0" and run where the case says, in any order; they are
  // erased after.
  void Expect(const std::vector<QyDbObjectId>& added, std::vector<Segment> drawn) {
    QyDbObjectId zero;
    {
      QyDbObjectPointer<QyDbLayerTable> layers(database->layerTableId(), QyDb::kForRead);
      ASSERT_EQ(layers->getAt(_T("0"), zero), Qycore::eOk);
    }
    ASSERT_EQ(added.size(), drawn.size());
    const QyGeTol tol(1e-6);
    for (const QyDbObjectId& id : added) {
      QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForWrite);
      ASSERT_EQ(curve.openStatus(), Qycore::eOk);
      EXPECT_EQ(curve->colorIndex(), 1);
      EXPECT_EQ(curve->layerId(), zero);
      QyGePoint3d s, e;
      ASSERT_EQ(curve->getStartPoint(s), Qycore::eOk);
      ASSERT_EQ(curve->getEndPoint(e), Qycore::eOk);
      const auto same = std::find_if(drawn.begin(), drawn.end(), [&](const Segment& want) {
        const QyGePoint3d a(want.x1, want.y1, 0), b(want.x2, want.y2, 0);
        return (s.isEqualTo(a, tol) && e.isEqualTo(b, tol)) ||
               (s.isEqualTo(b, tol) && e.isEqualTo(a, tol));
      });
      EXPECT_NE(same, drawn.end()) << s.x << "," << s.y << " - " << e.x << "," << e.y;
      if (same != drawn.end()) drawn.erase(same);
      curve->erase();
    }
  }
};

TEST_F(SearchPath, TwoPicksDrawTheCentreLinesBetweenThemInRed) {
  const PickCase cases[] = {
      {"two points on one centre line: the stretch between them",
       {L"20,3", L"70,-2"},
       {{20, 0, 70, 0}}},
      {"a line's two ends: the whole line", {L"0.5,0", L"99.6,0.3"}, {{0, 0, 100, 0}}},
      {"along three lines: both ends cut, the middle whole",
       {L"50,1", L"150,99"},
       {{50, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 150, 100}}},
      {"from a line's far end: that line whole, the next one cut",
       {L"0.5,0", L"100,50"},
       {{0, 0, 100, 0}, {100, 0, 100, 50}}},
      // Started at the vertex the lines share, the way is one edge of the second line; it
      // stops at the picked point rather than running to the line's far end.
      {"from a shared end into the next line", {L"99.5,0", L"100,60"}, {{100, 0, 100, 60}}},
      {"a line of another layer", {L"20,-60", L"70,-60"}, {}},
      {"more than 20 from every centre line", {L"20,30", L"70,30"}, {}},
      {"cancelled at the second point", {L"20,0", L"<esc>"}, {}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<WinMessageBoxRecord> boxes;
    const std::vector<QyDbObjectId> added = Run(c.answers, boxes);
    Expect(added, c.drawn);
    ASSERT_EQ(boxes.size(), c.drawn.empty() ? 0u : 1u);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, "Ok");
    }
  }
}

// The points are typed in the user's coordinates and found on the curves in the world's.
TEST_F(SearchPath, PointsOfAMovedUserSystemAreFoundWhereTheyLie) {
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d::translation(QyGeVector3d(1000, 0, 0)));
  std::vector<WinMessageBoxRecord> boxes;
  Expect(Run({L"-980,3", L"-930,-2"}, boxes), {{20, 0, 70, 0}});
}

}  // namespace
