// The three frame searches over ezdxf drawings read into a control: the picked example, the
// frames found on its layer, the messages of a refused example, and a frame of very many
// short segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/batch/CNewBatchPrintFrameSearch.h"
#include "cadshell/batch/CNewBatchPrintSearchTkFormLine.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/MessageBox.h"

namespace {

// Every drawing spans (0, 0) to (10000, 10000) by two points on their own layer, so that one
// pixel of the whole-drawing view is some tens of units: gaps of 0.5 touch, gaps of 100 do not.
// The example to pick is drawn in red.
constexpr const char* kPrelude = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
for name in ('TK', 'other'):
    d.layers.add(name)
m = d.modelspace()
m.add_point((0, 0), dxfattribs={'layer': 'other'})
m.add_point((10000, 10000), dxfattribs={'layer': 'other'})
def lines(points, layer='TK', seed=False):
    for i in range(len(points) - 1):
        a = {'layer': layer}
        if seed and i == 0:
            a['color'] = 1
        m.add_line(points[i], points[i + 1], dxfattribs=a)
def rect(x, y, w, h, layer='TK', seed=False):
    lines([(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)], layer, seed)
def pline(points, layer='TK', seed=False, close=True):
    a = {'layer': layer}
    if seed:
        a['color'] = 1
    m.add_lwpolyline(points, close=close, dxfattribs=a)
)PY";

// Corner coordinates flattened out of a frame, with z and the number left behind, so a whole
// result can be compared as one vector.
struct Box {
  double x1, y1, x2, y2;
  // Compares exactly, with no tolerance. This holds because the expected corners are coordinates
  // drawn in the script, such as 2000 or 2000.5, which a double stores without rounding. Corner
  // order counts too: (-1,-1)-(-2,-2) does not equal the same box with its corners swapped.
  bool operator==(const Box& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Box.
// Without it a failed comparison would print raw bytes instead of corners.
void PrintTo(const Box& b, std::ostream* os) {
  *os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// Keeps the list order; the caller sorts the returned copy, not the frames themselves.
std::vector<Box> Boxes(const BatchPrintFrameList& frames) {
  std::vector<Box> boxes;
  for (int32_t i = 0; i < static_cast<int32_t>(frames.size()); ++i) {
    boxes.push_back(Box{frames[i].minCorner.x, frames[i].minCorner.y, frames[i].maxCorner.x,
                        frames[i].maxCorner.y});
  }
  return boxes;
}

// Reads the numbers in list order, so it has to be given the unsorted list for the check that they
// run 1, 2, 3.
std::vector<int32_t> Numbers(const BatchPrintFrameList& frames) {
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < static_cast<int32_t>(frames.size()); ++i)
    numbers.push_back(frames[i].number);
  return numbers;
}

// Selects which of the three search entry points a case goes through.
enum Kind { kPolylines, kBlocks, kLines };

// One drawing, the search to run on it and what must come of it. In the table a refused search
// goes with exactly one message and the old list, an accepted one with no message.
struct SearchCase {
  const char* name;
  Kind kind;
  const char* drawing;  // python after the prelude
  // The return value expected of the search.
  bool searched;
  std::vector<Box> frames;  // in any order; the old list when the search is refused
  const char* message;      // the one box shown (UTF-8), or null for none
};

class FrameSearch : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // GTEST_SKIP returns from SetUp at once and gtest then leaves out the test body, so no test
    // runs with a null control.
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    // Seed() and the searches are handed no control, so the one they are to work on is made
    // current before any drawing is read.
    KvDraw::SetCurOcxHandle(control);
    // The selections work on what the view shows: the whole drawing is shown.
    zoomAll = KvDraw::IsAutoZoomAll();
    // The setting is static and would outlast the test, which is why its old value is taken first
    // and put back in TearDown.
    KvDraw::SetIsAutoZoomAll(true);
  }
  void TearDown() override {
    KvDraw::SetIsAutoZoomAll(zoomAll);
    ControlTest::TearDown();
  }
  // Builds the drawing with python and loads it into the control. The body is pasted between the
  // prelude and the save, so it has to start at column 0 and may use d, m, rect, lines and pline.
  // Each call writes the same two file names again. A failing ASSERT returns from Read alone; the
  // calling test carries on.
  void Read(const std::string& body) {
    const std::string script =
        folder->Write("drawing.py", std::string(kPrelude) + body + "\nd.saveas(sys.argv[1])\n");
    const std::string path = folder->File("drawing.dxf");
    kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
  }
  // The red entity.
  static QyDbObjectId Seed() {
    // Group code 62 is the DXF colour and 1 is red, the colour the prelude gives for seed=True;
    // the 0 ends the list. In lines() just the first segment gets it, so a rectangle of four lines
    // still has a single red entity.
    resbuf* filter = Kv::qyutBuildList(62, 1, 0);
    KplDbgSelSet selection;
    selection.allSelect(filter);
    // The filter list belongs to the caller and is released once the selection has been made.
    Kv::qyutRelRb(filter);
    QyArray<QyDbObjectId> ids;
    selection.asArray(ids);
    // No red entity, or more than one, gives a null id. A drawing with two seeds by mistake
    // therefore stops at the caller's isNull check instead of searching from an arbitrary one.
    return ids.length() == 1 ? ids[0] : QyDbObjectId();
  }
  COcxDlg* control = nullptr;
  bool zoomAll = false;
};

TEST_F(FrameSearch, ThePixelToleranceLetsHalfUnitGapsTouchAndHundredUnitGapsNot) {
  // An empty body leaves the two corner points of the prelude. They are enough to fix the view,
  // and the tolerance depends on the view, so the drawing has to be read before it is asked for.
  Read("");
  const double t = CNewBatchPrintFrameSearch::PixelTolerance();
  EXPECT_GT(t, 0.5);
  // The selection square about an end (ten tolerances) stays clear of a frame 500 away.
  EXPECT_LT(t, 50);
}

TEST_F(FrameSearch, EachKindFindsTheFramesOfThePickedExample) {
  // The corners are reversed, minimum above maximum, so no proper search result can equal this
  // box. Finding it afterwards shows that a refused search left the list alone.
  const Box old{-1, -1, -2, -2};
  // Some rows belong together. The triangle spans the same 2000 by 1000 box as the first row and
  // has as many entities as the polyline row, so neither box nor count explains its refusal. A
  // sheet of 2200 by 200, eleven to one, is refused by the line and block searches and accepted by
  // the polyline search. With ends half a unit apart the box reaches to 2000.5, the outermost end.
  // A block reference has to match both the block and the layer of the example.
  const SearchCase cases[] = {
      {"four lines make one frame",
       kLines,
       "rect(0, 0, 2000, 1000, seed=True)",
       true,
       {{0, 0, 2000, 1000}},
       nullptr},
      {"ends half a unit apart still touch",
       kLines,
       "lines([(0, 0), (2000, 0), (2000, 1000)], seed=True)\n"
       "lines([(2000.5, 1000), (0, 1000), (0, 0.5)])",
       true,
       {{0, 0, 2000.5, 1000}},
       nullptr},
      {"a gap of a hundred units breaks the chain",
       kLines,
       "lines([(0, 0), (2000, 0), (2000, 1000)], seed=True)\n"
       "lines([(2100, 1000), (0, 1000), (0, 0)])",
       false,
       {old},
       "根据选择的直线不能搜索到图框"},
      {"three lines make a triangle, not a frame",
       kLines,
       "lines([(0, 0), (2000, 0), (2000, 1000), (0, 0)], seed=True)",
       false,
       {old},
       "根据选择的直线不能搜索到图框"},
      {"three curves with a polyline among them",
       kLines,
       "lines([(2000, 1000), (0, 1000), (0, 0)], seed=True)\n"
       "pline([(0, 0), (2000, 0), (2000, 1000)], close=False)",
       true,
       {{0, 0, 2000, 1000}},
       nullptr},
      {"eleven to one is no sheet for the line search",
       kLines,
       "rect(0, 0, 2200, 200, seed=True)",
       false,
       {old},
       "根据选择的直线不能搜索到图框"},
      {"a closed polyline cannot start a chain",
       kLines,
       "pline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], seed=True)",
       false,
       {old},
       "根据选择的直线不能搜索到图框"},
      {"further frames on the layer only, nested ones kept here",
       kLines,
       "rect(0, 0, 2000, 1000, seed=True)\nrect(3000, 0, 2000, 2000)\n"
       "rect(3500, 500, 1000, 1000)\nrect(6000, 0, 2000, 1000, layer='other')",
       true,
       {{0, 0, 2000, 1000}, {3000, 0, 5000, 2000}, {3500, 500, 4500, 1500}},
       nullptr},
      {"eleven to one is a sheet for the polyline search",
       kPolylines,
       "pline([(0, 0), (2200, 0), (2200, 200), (0, 200)], seed=True)",
       true,
       {{0, 0, 2200, 200}},
       nullptr},
      {"closed polylines of the layer; open and short ones and other layers left out",
       kPolylines,
       "pline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], seed=True)\n"
       "pline([(3000, 0), (4000, 0), (4000, 1000), (3000, 1000), (3000, 0.5)], close=False)\n"
       "pline([(5000, 0), (6000, 0), (6000, 1000), (5000, 1000)], close=False)\n"
       "pline([(7000, 0), (8000, 0)], close=False)\n"
       "pline([(0, 5000), (2000, 5000), (2000, 6000)], layer='other')",
       true,
       {{0, 0, 2000, 1000}, {3000, 0, 4000, 1000}},
       nullptr},
      {"an open polyline is refused",
       kPolylines,
       "pline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], seed=True, close=False)",
       false,
       {old},
       "选择的PL线端不闭合，不可能构成一个图框外包"},
      {"a polyline of two vertices is refused",
       kPolylines,
       "pline([(0, 0), (2000, 0)], seed=True, close=False)",
       false,
       {old},
       "选择的PL线端点太少，不可能构成一个图框外包"},
      {"references of the block on the picked layer",
       kBlocks,
       "b = d.blocks.new('TKA')\nb.add_lwpolyline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], "
       "close=True)\nc = d.blocks.new('TKB')\nc.add_line((0, 0), (500, 500))\n"
       "m.add_blockref('TKA', (0, 0), dxfattribs={'layer': 'TK', 'color': 1})\n"
       "m.add_blockref('TKA', (3000, 0), dxfattribs={'layer': 'TK'})\n"
       "m.add_blockref('TKA', (6000, 0), dxfattribs={'layer': 'other'})\n"
       "m.add_blockref('TKB', (0, 3000), dxfattribs={'layer': 'TK'})",
       true,
       {{0, 0, 2000, 1000}, {3000, 0, 5000, 1000}},
       nullptr},
      {"eleven to one is no sheet for the block search",
       kBlocks,
       "b = d.blocks.new('TKA')\nb.add_line((0, 0), (2200, 200))\n"
       "m.add_blockref('TKA', (0, 0), dxfattribs={'layer': 'TK', 'color': 1})",
       false,
       {old},
       "图块的长宽比值不对"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.drawing);
    const QyDbObjectId seed = Seed();
    ASSERT_FALSE(seed.isNull());
    // Made anew for each case, so that Shown() holds the boxes of this search alone.
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CNewBatchPrintFrameSearch search;
    // Stands for the result of an earlier search. An accepted search has to drop it, or the box
    // and its number 7 would turn up in the comparisons below; a refused one has to keep it.
    search.frames.push_back(BatchPrintFrame{7, QyGePoint3d(-1, -1, 0), QyGePoint3d(-2, -2, 0)});
    // Polylines are the remaining branch, so a new Kind needs a branch of its own here.
    const bool searched = c.kind == kLines    ? search.SearchLineFramesFrom(seed)
                          : c.kind == kBlocks ? search.SearchBlockFramesFrom(seed)
                                              : search.SearchPolylineFramesFrom(seed);
    EXPECT_EQ(searched, c.searched);
    // A copy is sorted, because the numbering check below needs search.frames in the order found.
    std::vector<Box> found = Boxes(search.frames);
    std::vector<Box> want = c.frames;
    // Sorting by the left edge is enough while the frames of one case have different x1, as in 0,
    // 3000 and 3500. Two frames with the same x1 could end up in either order and fail the
    // comparison.
    const auto order = [](const Box& a, const Box& b) { return a.x1 < b.x1; };
    std::sort(found.begin(), found.end(), order);
    std::sort(want.begin(), want.end(), order);
    EXPECT_EQ(found, want);
    const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
    if (c.message == nullptr) {
      EXPECT_TRUE(shown.empty());
      // Numbered from 1 in the order found.
      std::vector<int32_t> numbers;
      for (int32_t i = 1; i <= static_cast<int32_t>(search.frames.size()); ++i)
        numbers.push_back(i);
      EXPECT_EQ(Numbers(search.frames), numbers);
      // The layer comes from the picked example; every accepted seed in the table lies on TK.
      EXPECT_EQ(search.layerName, CString(_T("TK")));
      if (c.kind == kBlocks) {
        EXPECT_EQ(search.blockName, CString(_T("TKA")));
      }
    } else {
      // ASSERT rather than EXPECT, since the next line reads the first element.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, std::string(c.message));
    }
  }
}

// The colours serve as names for the lines. From the seed's start (0,0) the walk takes 2 to
// (0,1000), 3 to (2000,1000) and 4 to the seed's end (2000,0). Listed from the target back, that
// gives 4, 3, 2 and then the seed, 1.
TEST_F(FrameSearch, TheChainListsTheEntitiesBackFromTheTargetWithTheSeedLast) {
  // Seed (0,0)-(2000,0); the walk starts at its start point and comes back to its end.
  Read(
      "lines([(0, 0), (2000, 0)], seed=True)\n"
      "m.add_line((0, 1000), (0, 0), dxfattribs={'layer': 'TK', 'color': 2})\n"
      "m.add_line((2000, 1000), (0, 1000), dxfattribs={'layer': 'TK', 'color': 3})\n"
      "m.add_line((2000, 0), (2000, 1000), dxfattribs={'layer': 'TK', 'color': 4})\n");
  const QyDbObjectId seed = Seed();
  ASSERT_FALSE(seed.isNull());
  // The tolerance is asked for after Read, when the view already shows this drawing.
  CNewBatchPrintSearchTkFormLine search(CNewBatchPrintFrameSearch::PixelTolerance());
  QyArray<QyDbObjectId> chain;
  QyGePoint3d minimum, maximum;
  ASSERT_TRUE(search.FindFrameFromSeed(seed, chain, minimum, maximum));
  ASSERT_EQ(chain.length(), 4);
  std::vector<int> colours;
  for (int32_t i = 0; i < chain.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(chain[i], QyDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    colours.push_back(entity->colorIndex());
  }
  EXPECT_EQ(colours, (std::vector<int>{4, 3, 2, 1}));
  // A used entity does not start another frame; a committed search keeps them all.
  EXPECT_TRUE(search.IsVisited(chain[0]));
  search.CommitVisited();
  EXPECT_TRUE(search.IsVisited(seed));
  QyArray<QyDbObjectId> again;
  // The geometry still closes; the search fails because the seed itself is already used.
  EXPECT_FALSE(search.FindFrameFromSeed(seed, again, minimum, maximum));
}

// A crossing selection that answers the lines with an end in the rectangle, from a grid of
// their ends: the shown drawing cannot hold 10^5 segments each longer than a pixel.
class LineEndsEngine : public KvSelectionEngine {
 public:
  void Add(const QyDbObjectId& id, const QyGePoint3d& a, const QyGePoint3d& b) {
    m_cells[Cell(a)].push_back(id);
    // A line with both ends in one cell is filed once. The segment from (90,0) to (100,0) goes
    // into cells 0 and 1, the one from (10,0) to (20,0) into cell 0 alone.
    if (Cell(b) != Cell(a)) m_cells[Cell(b)].push_back(id);
    m_ends[id] = {a, b};
  }
  // Ignores the mode text and the filter: whatever has an end in the rectangle is answered. The
  // two untyped pointers have to point to QyGePoint3d.
  int Select(const TCHAR*, const void* first, const void* second, const resbuf*, int32_t name[2],
             QyGePoint3d&, QyGePoint3d&, KvSSGetSubEntity*, int, bool) override {
    const auto& p1 = *static_cast<const QyGePoint3d*>(first);
    const auto& p2 = *static_cast<const QyGePoint3d*>(second);
    // A small rectangle mostly has all four corners in one cell, so the same lines come up several
    // times; the set keeps each id once.
    std::set<QyDbObjectId> found;
    // Looking at the corners' cells covers the rectangle while its sides are no longer than a
    // cell. A larger one could lie over cells that hold no corner, and their lines would be
    // missed.
    for (const QyGePoint3d& corner :
         {p1, p2, QyGePoint3d(p1.x, p2.y, 0), QyGePoint3d(p2.x, p1.y, 0)}) {
      const auto cell = m_cells.find(Cell(corner));
      if (cell == m_cells.end()) continue;
      for (const QyDbObjectId& id : cell->second) {
        const auto& [a, b] = m_ends[id];
        // The cell is coarser than the rectangle, so the ends are tested again exactly.
        if (Within(a, p1, p2) || Within(b, p1, p2)) found.insert(id);
      }
    }
    // Nothing found is told by the return code; name stays unset and no selection set is made.
    if (found.empty()) return -5001;
    // The array is handed to Create as a pointer and not deleted here.
    auto* members = new QyDbObjectIdArray();
    for (const QyDbObjectId& id : found) members->append(id);
    KvSelectionSet::Create(name, members);
    return 5100;
  }

 private:
  // Must not be smaller than the side of the largest rectangle asked for; see the corner lookup in
  // Select.
  static constexpr double kCell = 100;
  // Uses floor because a plain cast rounds towards zero and would put x = -5 and x = 5 into the
  // same cell 0. The square about the corner (0,0) does reach below zero; with floor, -5 falls
  // into cell -1.
  static std::pair<int64_t, int64_t> Cell(const QyGePoint3d& p) {
    return {static_cast<int64_t>(std::floor(p.x / kCell)),
            static_cast<int64_t>(std::floor(p.y / kCell))};
  }
  static bool Within(const QyGePoint3d& p, const QyGePoint3d& a, const QyGePoint3d& b) {
    // Takes the corners in either order and counts the border as inside.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
  }
  std::map<std::pair<int64_t, int64_t>, std::vector<QyDbObjectId>> m_cells;
  std::map<QyDbObjectId, std::pair<QyGePoint3d, QyGePoint3d>> m_ends;
};

// A fixture apart from FrameSearch: the test builds its database in memory and needs neither
// python nor a shown drawing.
class FrameSearchDepth : public ControlTest {};

TEST_F(FrameSearchDepth, AFrameOfAHundredThousandSegmentsIsFound) {
  QyDbDatabase db;
  LineEndsEngine engine;
  // Selections go to the engine while this object lives. It is declared after the engine and so is
  // destroyed before it.
  KvScopedSelectionEngine scripted(&engine);
  // 25000 segments of ten units a side around a square.
  constexpr int kSide = 25000;
  constexpr double kStep = 10;
  std::vector<QyGePoint3d> points;
  // Each side leaves out its far corner, which the next side starts with: the first ends at
  // (249990,0), the second begins at (250000,0). A repeated corner would give a segment of no
  // length.
  for (int i = 0; i < kSide; ++i) points.emplace_back(i * kStep, 0, 0);
  for (int i = 0; i < kSide; ++i) points.emplace_back(kSide * kStep, i * kStep, 0);
  for (int i = 0; i < kSide; ++i) points.emplace_back((kSide - i) * kStep, kSide * kStep, 0);
  for (int i = 0; i < kSide; ++i) points.emplace_back(0, (kSide - i) * kStep, 0);
  // Repeats the first point, so that 100001 points make 100000 segments and the last one closes
  // the square.
  points.emplace_back(0, 0, 0);
  QyDbObjectId seed;
  {
    // The surrounding block closes the model space record, open for write, before the search runs.
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      auto* line = new QyDbLine(points[i], points[i + 1]);
      QyDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
      // After the append the line is closed, not deleted; the database holds it from then on.
      line->close();
      engine.Add(id, points[i], points[i + 1]);
      if (i == 0) seed = id;
    }
  }
  // The selection square (ten tolerances a side from the end) reaches no further segment.
  CNewBatchPrintSearchTkFormLine search(0.5);
  QyArray<QyDbObjectId> chain;
  QyGePoint3d minimum, maximum;
  ASSERT_TRUE(search.FindFrameFromSeed(seed, chain, minimum, maximum));
  // Every segment has to be in the chain, so the walk has to come through 100000 links to pass.
  EXPECT_EQ(chain.length(), 4 * kSide);
  EXPECT_EQ(chain[chain.length() - 1], seed);
  EXPECT_NEAR(minimum.x, 0, 1e-9);
  EXPECT_NEAR(maximum.y, kSide * kStep, 1e-9);
}

}  // namespace
