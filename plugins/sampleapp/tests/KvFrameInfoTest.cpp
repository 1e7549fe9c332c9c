// The frame whose table is read: four-vertex polylines on "图框" only, the first whose title
// block gives both the project leader and the designer, else the last one; the rows written as
// counts and texts and shown on the command line. The window table search is handed in, so the
// tests see the window and filter it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/KvFrameInfo.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

// Sheets of 60000 x 30000 at x = 0 (five vertices, both fields), 100000 (the leader only),
// 200000 (both fields) and 300000 (none); each title block sits 1000 inside its sheet.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('图框')
m = d.modelspace()
title = d.blocks.new('TITLE')
title.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True)
def sheet(x, five, leader, designer):
    p = [(x, 0), (x + 60000, 0), (x + 60000, 30000), (x, 30000)]
    if five:
        p.append((x, 0))
    m.add_lwpolyline(p, dxfattribs={'layer': '图框'})
    bx, by = x + 1000, 1000
    m.add_blockref('TITLE', (bx, by), dxfattribs={'layer': '图框'})
    if leader:
        m.add_text(leader, dxfattribs={'height': 300, 'insert': (bx + 35070.692, by + 10381.04)})
    if designer:
        m.add_text(designer, dxfattribs={'height': 300, 'insert': (bx + 35070.692, by + 2238.687)})
sheet(0, True, '张三', '李四')
sheet(100000, False, '王五', None)
sheet(200000, False, '赵六', '钱七')
sheet(300000, False, None, None)
d.layers.add('OTHER')
def table(x0, y0, rows, row_layer):
    """Cells 20 wide and 8 high, rows bottom up, each text 1 right of and 1 above its cell's
    lower left corner; the column lines lie on "0"."""
    n, k = len(rows), len(rows[0])
    for r in range(n + 1):
        m.add_line((x0, y0 + 8 * r), (x0 + 20 * k, y0 + 8 * r), dxfattribs={'layer': row_layer})
    for c in range(k + 1):
        m.add_line((x0 + 20 * c, y0), (x0 + 20 * c, y0 + 8 * n))
    for r, row in enumerate(rows):
        for c, s in enumerate(row):
            m.add_text(s, dxfattribs={'insert': (x0 + 20 * c + 1, y0 + 8 * r + 1), 'height': 2.5})
table(210000, 20000, [['a', 'b', 'c'], ['d', 'e', 'f']], '图框')
table(310000, 20000, [['g', 'h', 'i'], ['j', 'k', 'l']], 'OTHER')
d.saveas(sys.argv[1])
)PY";

// One recorded run of the search. filterCode stays 0 and filterLayer empty when no filter came,
// and the layer stays empty too when the filter's first item has a code other than 8.
struct Call {
  QyGePoint3d first, second;
  int filterCode = 0;
  CString filterLayer;
};

// Opens the four sheets for each test. A test hands Search its own table, and calls then holds the
// window and filter of each run, so the choice of the frame is checked apart from the reading of
// the table.
class FrameInfo : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    // A skip or fatal failure in the base SetUp leaves just that function, so it is asked for here
    // before the drawing is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    ShowWhole();
    OpenDrawing("sheets", kScript);
  }
  // A search that notes its window and filter and finds the given rows.
  sampleapp::FrameTableSearch Search(sampleapp::FrameTableRows found) {
    // The rows are captured by copy, since the returned search outlives the parameter; this is
    // captured to reach calls, which lives as long as the test.
    return [this, found](const QyGePoint3d& first, const QyGePoint3d& second,
                         sampleapp::FrameTableRows& rows, const resbuf* filter) {
      Call call;
      call.first = first;
      call.second = second;
      if (filter != nullptr) {
        call.filterCode = filter->restype;
        // resval is a union, so rstring may be read only once the code says that the item holds a
        // string.
        if (filter->restype == 8) call.filterLayer = filter->resval.rstring;
      }
      calls.push_back(call);
      rows = found;
      // An empty table is reported as not found, which is how Search({}) plays a frame without a
      // table.
      return !found.empty();
    };
  }
  // Erases the text of the contents.
  static void EraseText(const TCHAR* contents) {
    // The closing 0 ends the argument list. The chain built here belongs to the caller and is
    // released below, once the selection is done with it.
    resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("TEXT"), 0);
    QyArray<QyDbObjectId> ids;
    {
      KplDbgSelSet selection;
      selection.allSelect(filter);
      selection.asArray(ids);
    }
    Kv::qyutRelRb(filter);
    int erased = 0;
    for (int32_t i = 0; i < ids.length(); ++i) {
      QyDbObjectPointer<QyDbText> text(ids[i], QyDb::kForWrite);
      // The whole contents must match; a text that does not open for writing is passed over and so
      // not counted.
      if (text.openStatus() != Qycore::eOk || CString(text->textStringConst()) != contents)
        continue;
      text->erase();
      ++erased;
    }
    // Exactly one text must go, or the later choice of a frame would be tested on the wrong
    // drawing. A failed ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_EQ(erased, 1);
  }

  std::vector<Call> calls;
};

TEST_F(FrameInfo, TheFirstFrameWithBothFieldsGivesItsTableRowByRow) {
  CCmdFace* commandLine = KvDraw::GetDoc(control)->GetCmdFace();
  // Emptied first, so that the text looked for at the end can come from this call alone.
  commandLine->ClearOutput();
  KvResbuf output;
  ASSERT_TRUE(sampleapp::ReadFrameInfo(
      Search({{_T("a"), _T("b"), _T("c")}, {_T("d"), _T("e"), _T("f")}}), &output));
  ASSERT_EQ(calls.size(), 1u);
  // The five-vertex outline is no frame, the second has the leader alone.
  EXPECT_TRUE(calls[0].first.isEqualTo(QyGePoint3d(200000, 0, 0)));
  // The far corner is the near one plus the sheet size: 200000 + 60000 and 0 + 30000.
  EXPECT_TRUE(calls[0].second.isEqualTo(QyGePoint3d(260000, 30000, 0)));
  EXPECT_EQ(calls[0].filterCode, 8);
  EXPECT_EQ(calls[0].filterLayer, CString(_T("图框")));
  // The row count, then each row as its cell count and its cells: 1 + 2 * (1 + 3) = 9 items.
  const std::vector<std::string> expected = {"2", "3", "a", "b", "c", "3", "d", "e", "f"};
  // Fatal on purpose: the loop runs to the output's count and indexes expected with it.
  ASSERT_EQ(output.GetCount(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < output.GetCount(); ++i) {
    SCOPED_TRACE(i);
    const CString want(expected[i].c_str());
    // The counts stand at 0 (rows), 1 (cells of the first row) and 5, which is 1 + 1 + 3, past the
    // first row's count and three cells.
    if (i == 0 || i == 1 || i == 5) {
      EXPECT_EQ(output.AtLong(i), std::stoi(expected[i]));
    } else {
      EXPECT_EQ(output.AtString(i), want);
    }
  }
  // On the command line each row starts a new line and each cell has a space before it.
  EXPECT_NE(commandLine->GetOutput().Find(_T("\n a b c\n d e f")), -1)
      << CStringA(commandLine->GetOutput()).GetString();
}

TEST_F(FrameInfo, WithoutBothFieldsAnywhereTheLastFrameAndNoTableIsACountOfNought) {
  // Without this designer the sheet at 200000 has its leader alone, like the one at 100000, so no
  // frame has both fields and the last one, at 300000, is taken.
  EraseText(_T("钱七"));
  KvResbuf output;
  ASSERT_TRUE(sampleapp::ReadFrameInfo(Search({}), &output));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].first.isEqualTo(QyGePoint3d(300000, 0, 0)));
  EXPECT_TRUE(calls[0].second.isEqualTo(QyGePoint3d(360000, 30000, 0)));
  // A frame without a table still writes its count, a single 0, and the call succeeds; with no
  // frame at all the output stays empty, as the NoFrames test shows.
  ASSERT_EQ(output.GetCount(), 1);
  EXPECT_EQ(output.AtLong(0), 0);
}

// Through the registered function and the window table search itself.
TEST_F(FrameInfo, TheTableOfTheChosenFrameWithItsRowLinesOnTheFrameLayer) {
  const struct Case {
    const char* name;
    const TCHAR* erased;
    std::vector<std::vector<const TCHAR*>> rows;
  } cases[] = {
      {"the frame with both fields",
       nullptr,
       {{_T("a"), _T("b"), _T("c")}, {_T("d"), _T("e"), _T("f")}}},
      // The last frame's row lines lie on another layer: no table.
      {"the last frame", _T("钱七"), {}},
  };
  // The order of the cases matters: the drawing is not opened again between them, and the second
  // erases a text that the first needs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.erased != nullptr) EraseText(c.erased);
    KvResbuf input, output;
    ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetInfo"), &input, &output));
    std::vector<std::vector<CString>> rows;
    // A cursor over the flat output: it steps over the row count, then over each row's cell count
    // and its cells.
    int32_t at = 0;
    ASSERT_GE(output.GetCount(), 1);
    const int32_t count = output.AtLong(at++);
    // Both loops also stop at the end of the output, so a count that is too large gives short rows
    // and a failed comparison, not a read past the end.
    for (int32_t r = 0; r < count && at < output.GetCount(); ++r) {
      std::vector<CString> row;
      const int32_t cells = output.AtLong(at++);
      for (int32_t k = 0; k < cells && at < output.GetCount(); ++k)
        row.push_back(output.AtString(at++));
      rows.push_back(row);
    }
    // Items left over after the counted rows would otherwise go unnoticed.
    EXPECT_EQ(at, output.GetCount());
    std::vector<std::vector<CString>> expected;
    // The literals become CString so that contents are compared; the bare pointers would compare
    // as addresses.
    for (const auto& row : c.rows) expected.emplace_back(row.begin(), row.end());
    EXPECT_EQ(rows, expected);
  }
}

class NoFrames : public ControlTest {};

// Having no frame is no error: the call returns true, but the search is not run and not even a
// count of 0 is written.
TEST_F(NoFrames, NothingIsWrittenAndNoSearchRuns) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // ReadFrameInfo is passed no control, so the new one is made the current one before the call.
  KvDraw::SetCurOcxHandle(control);
  int searches = 0;
  KvResbuf output;
  EXPECT_TRUE(sampleapp::ReadFrameInfo(
      [&](const QyGePoint3d&, const QyGePoint3d&, sampleapp::FrameTableRows&, const resbuf*) {
        ++searches;
        return false;
      },
      &output));
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(output.GetCount(), 0);
}

}  // namespace
