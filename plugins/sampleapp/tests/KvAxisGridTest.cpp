// The axis grid of one ezdxf drawing: axis lines on "轴网" cut into spans at their crossings,
// the texts beside each span handed out once, the columns on "柱线" at the span ends; the origin
// crossing of grids drawn in blocks; and the grid position of entities by their axes' bubbles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

// Calls three plugin functions by name through Kv::CallCustomFunction and compares their answers
// with coordinates worked out from the drawing that the Python script below writes. Each test
// fills one KvResbuf with the input items in the order the function reads them and takes the
// answer from a second one by position. The script keeps its groups far apart and on layers of
// their own, so the lines of one group do not cross those of another. Moving a line, text or
// column in the script changes the expected tables in the tests, which hold its coordinates as
// plain numbers.
constexpr const char* kScript = R"PY(
import sys, ezdxf
from ezdxf.enums import TextEntityAlignment as T
d = ezdxf.new('R2010')
for name in ('轴网', '柱线', 'GRID', 'AX'):
    d.layers.add(name)
m = d.modelspace()
def line(a, b, layer, space=m):
    space.add_line(a, b, dxfattribs={'layer': layer})
def text(s, x, y, rotation=0):
    m.add_text(s, dxfattribs={'height': 100, 'rotation': rotation}).set_placement((x, y), align=T.MIDDLE_CENTER)
def square(x, y, half):
    m.add_lwpolyline([(x - half, y - half), (x + half, y - half), (x + half, y + half),
                      (x - half, y + half)], close=True, dxfattribs={'layer': '柱线'})
# The grid: one horizontal axis, one vertical axis through its middle, a third line 500 beyond
# the crossing, too near to cut the horizontal axis again.
line((0, 0), (12000, 0), '轴网')
line((6000, -6000), (6000, 6000), '轴网')
line((6500, -3000), (6500, 3000), '轴网')
line((0, -20000), (5000, -20000), '轴网')   # crosses nothing
text('SHARED', 5900, 100)          # middle of the first span, and near the second one too
text('LEFT1', 1500, -400)          # beside the left quarter of the first span
text('RIGHT1', 5000, -450)         # beside its right half
text('BEYOND', -800, 300)          # its centre lies beyond the span's end
text('TILT', 9000, 200, 5)         # 5 degrees against the second span
text('TURN', 5700, 3000, 270)      # reads down the upper vertical span
square(300, 0, 200)                # a column 300 from the first span's left end
square(12600, 0, 200)              # 600 from the second span's right end
# Grids only inside blocks: the reference of the block with more curves on "GRID" counts.
small = d.blocks.new('SMALL')
line((0, 50), (100, 50), 'GRID', small)
line((50, 0), (50, 100), 'GRID', small)
big = d.blocks.new('BIG')
for y in (500, 1500):
    line((-100, y), (2500, y), 'GRID', big)
for x in (300, 2300):
    line((x, 0), (x, 2000), 'GRID', big)
m.add_blockref('SMALL', (-90000, 0))
m.add_blockref('BIG', (50000, 20000), dxfattribs={'xscale': 2, 'yscale': 2})
# Axes with numbered bubbles at their lower or left ends.
bubble = d.blocks.new('BUBBLE')
bubble.add_circle((0, 0), 400)
bubble.add_attdef('NO', (0, 0), dxfattribs={'height': 300})
ox, oy = 100000, 100000
for x, label in ((0, '1'), (6000, '2')):
    line((ox + x, oy - 1000), (ox + x, oy + 9000), 'AX')
    m.add_blockref('BUBBLE', (ox + x, oy - 1500)).add_auto_attribs({'NO': label})
for y, label in ((0, 'A'), (8000, 'B')):
    line((ox - 1000, oy + y), (ox + 7000, oy + y), 'AX')
    m.add_blockref('BUBBLE', (ox - 1500, oy + y)).add_auto_attribs({'NO': label})
m.add_circle((ox + 5000, oy + 3000), 100)
m.add_circle((ox + 6500, oy + 8500), 100)
d.saveas(sys.argv[1])
)PY";

// The fixture is built anew for each test, so every test opens its own copy of the drawing.
class AxisGrid : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be asked
    // for here before the drawing is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    ShowWhole();
    OpenDrawing("grid", kScript);
  }
};

// One expected span, with its fields in the order of the answer: start point, end point, three
// texts, two column flags. An empty text means that none was found at that place.
struct Span {
  double x0, y0, x1, y1;
  const char *left, *right, *middle;
  // 1 where a column stands near that end of the span, else 0. The column centred 300 from x = 0
  // counts for the first span; the one 600 beyond x = 12000 does not count for the second.
  int leftPillar, rightPillar;
};

TEST_F(AxisGrid, SpansWithTheirTextsAndColumns) {
  // The rows are compared by index, so their order is part of the expectation: axis after axis as
  // drawn, and along each axis from its start point. The crossing at (6500, 0) still cuts the
  // short vertical line, though not the horizontal one, and the line that crosses nothing comes
  // back whole.
  const std::vector<Span> expected = {
      // The crossing at 6500 lies within 700 of the one at 6000 and cuts nothing; "SHARED" goes
      // to the first span only, "BEYOND" and the tilted text to none.
      {0, 0, 6000, 0, "LEFT1", "RIGHT1", "SHARED", 1, 0},
      {6000, 0, 12000, 0, "", "", "", 0, 0},
      {6000, -6000, 6000, 0, "", "", "", 0, 0},
      {6000, 0, 6000, 6000, "", "", "TURN", 0, 0},
      {6500, -3000, 6500, 0, "", "", "", 0, 0},
      {6500, 0, 6500, 3000, "", "", "", 0, 0},
      {0, -20000, 5000, -20000, "", "", "", 0, 0},
  };
  CCmdFace* commandLine = KvDraw::GetDoc(KvDraw::GetCurOcxHandle())->GetCmdFace();
  // Emptied first, so that the text searched for below can only come from this call.
  commandLine->ClearOutput();
  KvResbuf input, output;
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_FindAixs"), &input, &output));
  // The text looked for runs on into the second span's line, which also checks the line break and
  // the order of the spans. The flags 1 and 0 of the answer are printed here as Y and N.
  EXPECT_NE(commandLine->GetOutput().Find(
                _T("\n (0.000000,0.000000),(6000.000000,0.000000),LeftText:LEFT1,RightText:RIGHT1,")
                _T("MidText:SHARED,LeftPillar:Y,RightPillar:N\n (6000.000000,0.000000),")),
            -1)
      << CStringA(commandLine->GetOutput()).GetString();
  // Seven items for each of the seven spans, 49 in all. This has to stop the test on a mismatch,
  // because the loop reads by position.
  ASSERT_EQ(output.GetCount(), static_cast<int32_t>(7 * expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const Span& e = expected[i];
    SCOPED_TRACE(i);
    // Index of the span's first item; the third span, i = 2, starts at item 14.
    const int32_t k = static_cast<int32_t>(7 * i);
    EXPECT_TRUE(output.AtPoint(k).isEqualTo(QyGePoint3d(e.x0, e.y0, 0)));
    EXPECT_TRUE(output.AtPoint(k + 1).isEqualTo(QyGePoint3d(e.x1, e.y1, 0)));
    EXPECT_EQ(output.AtString(k + 2), CString(e.left));
    EXPECT_EQ(output.AtString(k + 3), CString(e.right));
    EXPECT_EQ(output.AtString(k + 4), CString(e.middle));
    EXPECT_EQ(output.AtLong(k + 5), e.leftPillar);
    EXPECT_EQ(output.AtLong(k + 6), e.rightPillar);
  }
}

// The function takes a layer name and answers one point, the lower left crossing of the grid on
// that layer.
TEST_F(AxisGrid, TheOriginCrossingOfAGrid) {
  const struct Case {
    const char* name;
    const TCHAR* layer;
    bool found;
    // In drawing coordinates. For the block, (300, 500) scaled by 2 is (600, 1000), and the
    // insertion point (50000, 20000) brings it to (50600, 21000).
    QyGePoint3d origin;
  } cases[] = {
      {"lines of the space", _T("轴网"), true, {6000, 0, 0}},
      // The lower left crossing of the larger block, (300, 500), through its reference.
      {"lines inside the references only", _T("GRID"), true, {50600, 21000, 0}},
      {"a layer that is not there", _T("NOSUCH"), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddString(c.layer);
    ASSERT_EQ(Kv::CallCustomFunction(_T("sampleapp_Axis_1A"), &input, &output), c.found);
    // Where no grid is expected, the false return checked above is the whole result, and origin
    // stays unused.
    if (!c.found) continue;
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_TRUE(output.AtPoint(0).isEqualTo(c.origin))
        << output.AtPoint(0).x << "," << output.AtPoint(0).y;
  }
  KvResbuf notText, output;
  // A number in the place of the layer name has to be refused.
  notText.AddLong(3);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Axis_1A"), &notText, &output));
}

// The answer joins the label of the nearest axis below the entity and that of the nearest axis to
// its left, as in "A,1". The labels come from the attributes of the bubble blocks at the axis
// ends.
TEST_F(AxisGrid, AnEntitysPositionByTheAxesBelowAndLeftOfIt) {
  // The two circles, left one first.
  std::vector<int64_t> circles(2, 0);
  {
    QyDbDatabase* database = KvDraw::GetDatabase(KvDraw::GetCurOcxHandle());
    QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    // The iterator belongs to the caller and is deleted after the walk.
    ASSERT_EQ(space->newIterator(iterator, true, true), Qycore::eOk);
    for (; !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      iterator->getEntityId(id);
      QyDbObjectPointer<QyDbCircle> circle(id, QyDb::kForRead);
      // Opening as a circle succeeds only for circles, which passes over the lines, texts and
      // block references. The two centres lie at x = 105000 and 106500, so 106000 tells them apart
      // whatever order the walk meets them in.
      if (circle.openStatus() == Qycore::eOk)
        circles[circle->center().x < 106000 ? 0 : 1] = id.asOldId();
    }
    delete iterator;
  }
  // 0 still marks a circle that was not met; without both ids the cases below would test nothing.
  ASSERT_NE(circles[0], 0);
  ASSERT_NE(circles[1], 0);
  const struct Case {
    const char* name;
    int64_t id;
    const char* layer;
    const char* block;
    // Null where the call must return false. The second circle, at (106500, 108500), lies above
    // axis B at y = 108000 and right of axis 2 at x = 106000, hence "B,2".
    const TCHAR* position;
  } cases[] = {
      // The axis at x = 6000 is nearer, but lies right of the entity.
      {"between the axes", circles[0], "AX", "BUBBLE", _T("A,1")},
      {"beyond the last axes", circles[1], "AX", "BUBBLE", _T("B,2")},
      {"bubbles of another name", circles[0], "AX", "NOSUCH", nullptr},
      {"no axes on the layer", circles[0], "NOSUCH", "BUBBLE", nullptr},
      {"a number that is no entity", 12345, "AX", "BUBBLE", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    // The items go in by position: entity id, axis layer, bubble block name.
    input.AddObjectId(c.id);
    input.AddString(CString(c.layer));
    input.AddString(CString(c.block));
    ASSERT_EQ(Kv::CallCustomFunction(_T("sampleapp_Axis_Pos"), &input, &output),
              c.position != nullptr);
    if (c.position != nullptr) {
      ASSERT_EQ(output.GetCount(), 1);
      EXPECT_EQ(output.AtString(0), CString(c.position));
    }
  }
  // Id and layer are the ones that succeed above, so only the absent block name can make this call
  // fail.
  KvResbuf missing, output;
  missing.AddObjectId(circles[0]);
  missing.AddString(_T("AX"));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Axis_Pos"), &missing, &output));
}

}  // namespace
