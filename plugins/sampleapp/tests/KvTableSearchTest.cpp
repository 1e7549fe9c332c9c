// Tables drawn by ezdxf with lines and texts, read into a control and recognised by the line
// finders, the table search objects and the four table functions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"
#include "plugins/sampleapp/CSearchTable.h"
#include "plugins/sampleapp/CSearchTable2.h"
#include "plugins/sampleapp/KvTableLines.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// The rows of an output whose rows end with the integer -1.
Rows RowsEndedByMinusOne(KvResbuf& output) {
  Rows rows(1);
  for (int32_t i = 0; i < output.GetCount(); ++i) {
    int32_t end = 0;
    if (output.AtLong(i, end) && end == -1) {
      rows.emplace_back();
    } else {
      rows.back().push_back(Utf8(output.AtString(i)));
    }
  }
  rows.pop_back();
  return rows;
}

Rows ToRows(const sampleapp::TableRows& table) {
  Rows rows;
  for (const std::vector<CString>& row : table) {
    rows.emplace_back();
    for (const CString& text : row) rows.back().push_back(Utf8(text));
  }
  return rows;
}

QyDbDatabase* Working() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

QyDbLayoutManager* Layouts() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->layoutManager() : nullptr;
}

class TableSearch : public SampleAppDrawingTest {
 protected:
  void TearDown() override {
    if (control != nullptr) KvDraw::StopAllTwinkeEnt(control);
    SampleAppDrawingTest::TearDown();
  }
  // Draws the case and reads it into the control.
  void Read(const std::string& drawing) {
    const std::string path = folder->File(drawing + ".dxf");
    kvtest::CommandOutput("/usr/bin/python3 " KV_TABLE_DRAWINGS " " + drawing + " " + path);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1)
        << drawing;
  }
  QyDbObjectId Space() { return Kv::CurrentSpaceId(Working()); }
};

const Rows kBasic = {{"a1", "b1", "c1"}, {"a2", "", "c2"}, {"a3", "b3", "c3"}};

// Every drawn table through the whole-space function, rows bottom up, rightmost table first.
TEST_F(TableSearch, SearchTableReadsTheDrawnCells) {
  const struct Case {
    const char* drawing;
    bool found;
    Rows rows;
  } cases[] = {
      {"basic", true, kBasic},
      {"reversed", true, kBasic},
      // Two row lines are no table.
      {"two_lines", false, {}},
      // The lowest row has a height of its own and stays out of the grid.
      {"lowest_row", true, kBasic},
      // The column lines reach one row height below the lowest row line.
      {"below",
       true,
       {{"under", "", ""}, {"a1", "b1", "c1"}, {"a2", "", "c2"}, {"a3", "b3", "c3"}}},
      // The middle cell over the two top bands shows its text in the band of the text's centre.
      {"merged",
       true,
       {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "", "c3"}, {"a4", "M", "c4"}}},
      // A column line that does not cross the second-lowest row line divides no cell.
      {"short_column", true, {{"a1b1", "c1"}, {"a2b2", "c2"}, {"a3b3", "c3"}}},
      // Multi-line texts give their raw contents, format codes included.
      {"mtext", true, {{"{\\C1;red}", "名称"}, {"p", "q"}, {"r", "s"}}},
      // A line 1.5 from the left end is border; one 2.5 from it makes a narrow first column.
      {"near_border", true, {{"", "a1", "b1"}, {"", "a2", "b2"}}},
      // The 150-long table is found by a second pass and reaches farther right.
      {"two_lengths", true, {{"S1", "S2", "S3"}, {"S4", "S5", "S6"}}},
      // The bands are fixed from the base line, whatever the upper row lines.
      {"uneven", true, {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}, {"a4", "b4"}}},
      // A band without any text is left out; the bands above it are read.
      {"empty_row", true, {{"a1", "b1", "c1"}, {"a3", "", ""}, {"", "", "c4"}}},
      // A later table of the pass ending at the same rounded x is dropped, its texts used.
      {"same_right", true, {{"A1", "A2", "A3"}, {"A4", "A5", "A6"}}},
      // So is a later pass's family ending there.
      {"same_right_passes", true, {{"L1", "L2", "L3"}, {"L4", "L5", "L6"}}},
      // One pass finds both tables of one rule length; the right one comes first.
      {"two_tables",
       true,
       {{"d1", "e1", "f1"},
        {"d2", "e2", "f2"},
        {"a1", "b1", "c1"},
        {"a2", "", "c2"},
        {"a3", "b3", "c3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    Read(c.drawing);
    KvResbuf input, output;
    EXPECT_EQ(Kv::CallCustomFunction(_T("SearchTable"), &input, &output), c.found);
    EXPECT_EQ(RowsEndedByMinusOne(output), c.rows);
  }
}

// The window functions take their row lines from the window alone, in a single pass; column
// lines and texts come from anywhere.
TEST_F(TableSearch, WindowFunctionsReadTheTablesWhoseRowLinesTheWindowSelects) {
  const struct Case {
    const char* drawing;
    QyGePoint3d first, second;
    bool found;
    Rows rows;
  } cases[] = {
      {"basic", {-5, -5, 0}, {80, 35, 0}, true, kBasic},
      // Across the row lines only, between the columns and clear of every text.
      {"basic", {12, -1, 0}, {13, 31, 0}, true, kBasic},
      {"basic", {100, 100, 0}, {120, 120, 0}, false, {}},
      // A single pass: the longer-ruled table only.
      {"two_lengths", {-5, -5, 0}, {500, 30, 0}, true, {{"L1", "L2", "L3"}, {"L4", "L5", "L6"}}},
      {"two_lengths", {290, -5, 0}, {500, 30, 0}, true, {{"S1", "S2", "S3"}, {"S4", "S5", "S6"}}},
      {"two_tables",
       {-5, -5, 0},
       {300, 35, 0},
       true,
       {{"d1", "e1", "f1"},
        {"d2", "e2", "f2"},
        {"a1", "b1", "c1"},
        {"a2", "", "c2"},
        {"a3", "b3", "c3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawing) + " " + std::to_string(c.first.x));
    Read(c.drawing);
    KvResbuf input, output;
    input.AddPoint(c.first);
    input.AddPoint(c.second);
    EXPECT_EQ(Kv::CallCustomFunction(_T("sampleapp_GetTable"), &input, &output), c.found);
    EXPECT_EQ(RowsEndedByMinusOne(output), c.rows);

    KvResbuf counted;
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_SearchTable"), &input, &counted), c.found);
    Rows rows;
    int32_t i = 0;
    if (c.found) {
      const int32_t count = counted.AtLong(i++);
      for (int32_t r = 0; r < count; ++r) {
        const int32_t cells = counted.AtLong(i++);
        rows.emplace_back();
        for (int32_t k = 0; k < cells; ++k) rows.back().push_back(Utf8(counted.AtString(i++)));
      }
    }
    EXPECT_EQ(i, counted.GetCount()) << "nothing after the last row";
    EXPECT_EQ(rows, c.rows);
  }
}

// Item counts and type codes of the outputs, and the inputs each function refuses.
TEST_F(TableSearch, OutputFormsAndRefusedInputs) {
  Read("basic");
  KvResbuf window;
  window.AddPoint(QyGePoint3d(-5, -5, 0));
  window.AddPoint(QyGePoint3d(80, 35, 0));
  KvResbuf whole, windowed, counted;
  ASSERT_TRUE(Kv::CallCustomFunction(_T("SearchTable"), nullptr, &whole));
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetTable"), &window, &windowed));
  ASSERT_TRUE(Kv::CallCustomFunction(_T("WdrpFun_SearchTable"), &window, &counted));
  EXPECT_EQ(whole.GetCount(), 12);
  EXPECT_EQ(windowed.GetCount(), 12);
  EXPECT_EQ(counted.GetCount(), 13);
  for (int32_t i : {3, 7, 11}) {
    EXPECT_EQ(whole.ItemDataType(i), 1071);
    EXPECT_EQ(windowed.ItemDataType(i), 1071);
  }
  EXPECT_EQ(whole.ItemDataType(0), 1000);

  KvResbuf one, out;
  one.AddPoint(QyGePoint3d(-5, -5, 0));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_GetTable"), &one, &out));
  KvResbuf wrong;
  wrong.AddPoint(QyGePoint3d(-5, -5, 0));
  wrong.AddString(_T("80,35"));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_GetTable"), &wrong, &out));
  // No input is the window from the origin to the origin: it meets one row line only.
  KvResbuf none;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_SearchTable"), nullptr, &none));
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(out.GetCount(), 0);
}

// Widths are the real items from the third on, up to the first that is none.
TEST_F(TableSearch, SearchTable2ReadsWidthsUntilTheFirstNonReal) {
  Read("basic");
  const QyGePoint3d low(-1, -1, 0), high(76, 31, 0);
  KvResbuf input, output;
  input.AddPoint(low);
  input.AddPoint(high);
  input.AddDouble(20.0);
  input.AddDouble(30.0);
  input.AddString(_T("x"));
  input.AddDouble(40.0);
  ASSERT_TRUE(Kv::CallCustomFunction(_T("SearchTable2"), &input, &output));
  // The text-table reading with the two widths gives the same rows, two cells each.
  std::vector<std::vector<CString>*> expected;
  ASSERT_TRUE(KvTableSearch::Do2(low, high, {20.0, 30.0}, expected));
  Rows rows;
  for (std::vector<CString>* row : expected) {
    rows.emplace_back();
    for (const CString& text : *row) rows.back().push_back(Utf8(text));
    EXPECT_EQ(row->size(), 2u);
    delete row;
  }
  EXPECT_EQ(RowsEndedByMinusOne(output), rows);
  for (int32_t i = 0; i < output.GetCount(); ++i) {
    if (output.ItemDataType(i) != 1000) {
      EXPECT_EQ(output.ItemDataType(i), 5010) << i;
    }
  }

  KvResbuf points, integer, out;
  points.AddPoint(low);
  points.AddPoint(high);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("SearchTable2"), &points, &out));
  integer.AddPoint(low);
  integer.AddPoint(high);
  integer.AddLong(20);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("SearchTable2"), &integer, &out));
  EXPECT_EQ(out.GetCount(), 0);
}

// Only an upper-case "Y" flashes, and then exactly the texts of the returned rows.
TEST_F(TableSearch, SearchTableFlashesTheTextsOfTheReturnedRows) {
  Read("two_lengths");
  const struct {
    const TCHAR* flag;
    size_t flashing;
  } cases[] = {{nullptr, 0}, {_T("y"), 0}, {_T("Y "), 0}, {_T("Y"), 6}};
  for (const auto& c : cases) {
    KvDraw::StopAllTwinkeEnt(control);
    KvResbuf input, output;
    if (c.flag != nullptr) input.AddString(c.flag);
    ASSERT_TRUE(Kv::CallCustomFunction(_T("SearchTable"), &input, &output));
    const std::set<QyDbObjectId>& flashing = KvDraw::GetAllTwinkleEnt(control);
    EXPECT_EQ(flashing.size(), c.flashing);
    // The texts of the dropped 180-long table stay still.
    sampleapp::TableRows rows;
    sampleapp::TableTextIds ids;
    CSearchTable().Search(rows, ids);
    for (const auto& row : ids) {
      for (const QyDbObjectId& id : row) EXPECT_EQ(flashing.count(id), c.flashing != 0 ? 1u : 0u);
    }
  }
}

// The rounded y keys of the row lines each call finds, one call after the other with the same
// used-entity set, and of the requested length.
TEST_F(TableSearch, RowLinesComeFromTheLongestGroupWithThreeAtOneLeftEnd) {
  using Keys = std::vector<std::vector<double>>;
  const struct Case {
    const char* drawing;
    double length;
    Keys calls;
  } cases[] = {
      // 100.06 rounds to 100.1, a longer group than 100.04's; the 120 pair is too few; the
      // line at y 10.02 repeats y 10 and the invisible one never counts.
      {"groups", -1.0, {{0, 10, 20}, {0, 10, 20, 30}, {0, 10, 20}, {}}},
      {"groups", 100.0, {{0, 10, 20, 30}, {0, 10, 20}, {}}},
      {"groups", 99.99999, {{}}},
      // Three and three: the smaller left x; lines drawn right to left are keyed by the left end.
      {"tie", -1.0, {{0, 10, 20}, {5, 15, 25}, {}}},
      {"more", -1.0, {{0, 10, 20, 30}, {0, 10, 20}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawing) + " " + std::to_string(c.length));
    Read(c.drawing);
    sampleapp::UsedEntitySet used;
    Keys calls;
    for (size_t k = 0; k < c.calls.size(); ++k) {
      sampleapp::RowLineMap lines;
      EXPECT_EQ(sampleapp::FindRowLines(lines, Space(), used, c.length), !c.calls[k].empty());
      calls.emplace_back();
      for (const auto& [y, id] : lines) calls.back().push_back(y);
    }
    EXPECT_EQ(calls, c.calls);
  }
  // The repeated line was dropped from the grouping and stays free.
  Read("groups");
  sampleapp::UsedEntitySet used;
  sampleapp::RowLineMap lines;
  sampleapp::FindRowLines(lines, Space(), used, 100.0);
  EXPECT_EQ(used.size(), 4u);
}

TEST_F(TableSearch, RoundingAndLineDistance) {
  const struct {
    double value, rounded;
  } rounding[] = {{100.04, 100.0}, {100.06, 100.1}, {-0.04, -0.0}, {0.25, 0.2}, {1e17, 1e17}};
  for (const auto& r : rounding) EXPECT_EQ(sampleapp::RoundTenth(r.value), r.rounded) << r.value;

  Read("distance");
  std::vector<QyDbObjectId> ids;
  sampleapp::UsedEntitySet used;
  QyArray<QyDbObjectId> all;
  KplDbgSelSet selection;
  selection.allSelect();
  selection.asArray(all);
  ASSERT_EQ(all.length(), 3);
  double d = -1;
  // Opposite directions: the second line's end lies under the first one's start.
  ASSERT_TRUE(sampleapp::LineDistance(all[0], all[1], d));
  EXPECT_DOUBLE_EQ(d, 7.0);
  // No end within 0.1 in x: the end point is taken whatever its x.
  ASSERT_TRUE(sampleapp::LineDistance(all[0], all[2], d));
  EXPECT_DOUBLE_EQ(d, std::hypot(80.0, 20.0));
  d = -1;
  EXPECT_FALSE(sampleapp::LineDistance(all[0], QyDbObjectId(), d));
  EXPECT_EQ(d, -1);
}

// A search made for a running command from a paper layout looks in the model space and leaves
// the paper layout current again; with no command it stays where it is.
std::vector<std::string> g_rows;
void SearchingCommand() {
  KvResbuf output;
  g_rows.clear();
  if (!Kv::CallCustomFunction(_T("SearchTable"), nullptr, &output)) return;
  for (const auto& row : RowsEndedByMinusOne(output)) {
    for (const std::string& cell : row) g_rows.push_back(cell);
  }
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

TEST_F(TableSearch, FromAPaperLayoutTheModelSpaceIsSearchedUnderACommand) {
  Read("paper");
  QyDbLayoutManager* layouts = Layouts();
  ASSERT_NE(layouts, nullptr);
  ASSERT_EQ(layouts->setCurrentLayout(_T("Layout1")), Qycore::eOk);
  const QyDbObjectId paper = layouts->currentLayoutId();
  KvResbuf output;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("SearchTable"), nullptr, &output));
  EXPECT_EQ(layouts->currentLayoutId(), paper);

  g_rows = {"not run"};
  ASSERT_TRUE(KvDraw::AddCommand(L"TABLETEST", L"TABLEHOST", L"TABLEHOST", 0, &SearchingCommand));
  ASSERT_TRUE(
      KvDraw::SendStringToExecute(nullptr, L"TABLEHOST", true, false, true, nullptr, false, false));
  Pump();
  Pump();
  EXPECT_EQ(g_rows, (std::vector<std::string>{"a1", "b1", "c1", "a2", "", "c2", "a3", "b3", "c3"}));
  EXPECT_EQ(layouts->currentLayoutId(), paper) << "the paper layout is current again";

  // From the model space without a table there is nowhere else to look.
  Read("two_lines");
  EXPECT_FALSE(Kv::CallCustomFunction(_T("SearchTable"), nullptr, &output));
}

// A cell's texts join by centre x, whatever their drawing order; of two at one centre x the
// string of one is read and both are taken.
TEST_F(TableSearch, CellTextsJoinByCentreX) {
  Read("cell_order");
  sampleapp::TableRows rows;
  sampleapp::TableTextIds ids;
  ASSERT_TRUE(CSearchTable().Search(rows, ids));
  const Rows read = ToRows(rows);
  ASSERT_EQ(read.size(), 2u);
  ASSERT_EQ(read[0].size(), 3u);
  EXPECT_EQ(read[0][0], "BA");
  EXPECT_TRUE(read[0][1] == "P" || read[0][1] == "Q") << read[0][1];
  EXPECT_EQ(read[0][2], "c1");
  EXPECT_EQ(ids.front().size(), 5u);
  EXPECT_EQ(read[1], (std::vector<std::string>{"a2", "b2", "c2"}));
}

// The filter limits the row lines only; the column lines and texts it would refuse still count.
TEST_F(TableSearch, TheWindowFilterAppliesToRowLinesOnly) {
  Read("layers");
  const struct {
    const TCHAR* layer;
    Rows rows;
  } cases[] = {
      {_T("ROWS"), {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}}},
      {_T("OTHER"), {{"d1", "e1", "f1"}, {"d2", "e2", "f2"}}},
      {_T("NONE"), {}},
  };
  for (const auto& c : cases) {
    resbuf* filter = Kv::qyutBuildList(8, c.layer, 0);
    CSearchTable2 search;
    sampleapp::TableRows rows;
    EXPECT_EQ(search.Search(QyGePoint3d(-5, -5, 0), QyGePoint3d(300, 30, 0), rows, filter),
              !c.rows.empty());
    Kv::qyutRelRb(filter);
    EXPECT_EQ(ToRows(rows), c.rows);
  }
}

}  // namespace
