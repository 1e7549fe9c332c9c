// The table reading in a window of a control's drawing by column widths: only the texts of the
// most common height, the grouping of heights in the order met, texts sharing a column, texts
// on the window's border, columns of no width and no widths at all.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/analysis/KvTableSearchImp.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"

namespace {

using Rows = std::vector<std::vector<CString>>;

// Puts texts into the drawing of a fresh control and reads them back as a table, through the
// control face or, for the grouping of heights, straight from the implementation.
class TableWindow : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
  }
  // Closes the text before giving back its id, so that the reading can open it afterwards.
  QyDbObjectId Text(const wchar_t* string, double x, double y, double height) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    auto* text = new QyDbText(QyGePoint3d(x, y, 0), string, QyDbObjectId(), height, 0);
    EXPECT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
    text->close();
    return id;
  }
  // Reads the window; the rows read, freed here.
  Rows Read(const QyGePoint3d& a, const QyGePoint3d& b, const std::vector<double>& widths,
            bool& found) {
    // Do2 is given neither a control nor a database, so the control to read from has to be made
    // the current one first.
    KvDraw::SetCurOcxHandle(control);
    std::vector<std::vector<CString>*> owned;
    found = KvTableSearch::Do2(a, b, widths, owned);
    Rows rows;
    for (std::vector<CString>* row : owned) {
      rows.push_back(*row);
      // The rows come as separate pointers that the caller has to delete. Each is copied first, so
      // the tests hold plain values.
      delete row;
    }
    return rows;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

TEST_F(TableWindow, OnlyTheTextsOfTheMostCommonHeightAreReadRowByRowFromTheTop) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column) {
      CString cell;
      cell.Format(L"r%dc%d", row, column);
      Text(cell.GetString(), 2 + 20.0 * column, 80 - 10.0 * row, 2.5);
    }
  // These three stand at y 95, inside the window, so only their height keeps them out: 20 cells
  // are 2.5 high against 3 texts of 5.
  for (int i = 0; i < 3; ++i) Text(L"BIG", 5 + 30.0 * i, 95, 5);
  bool found = false;
  const Rows rows =
      Read(QyGePoint3d(100, 110, 0), QyGePoint3d(0, 0, 0), {20, 20, 20, 20, 20}, found);
  ASSERT_TRUE(found);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<CString>{L"r0c0", L"r0c1", L"r0c2", L"r0c3", L"r0c4"}));
  EXPECT_EQ(rows[3][4], CString(L"r3c4"));
}

TEST_F(TableWindow, RowsOfSharedColumnsOfColumnsWithoutWidthAndOfNoWidths) {
  struct Case {
    const char* name;
    std::vector<double> widths;
    Rows rows;
  } cases[] = {
      {"two texts in one column", {40, 20}, {{L"a b", L"c"}}},
      {"columns of no width take no text", {0, 0}, {}},
      {"no widths", {}, {}},
  };
  // Columns are measured from the window's left side at x 0. With widths 40 and 20, the texts at 2
  // and 20 share the first column and are joined with a blank, while the one at 45 falls into the
  // second, from 40 to 60.
  Text(L"a", 2, 50, 2.5);
  Text(L"b", 20, 50, 2.5);
  Text(L"c", 45, 50, 2.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool found = false;
    const Rows rows = Read(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), c.widths, found);
    EXPECT_EQ(found, !c.rows.empty());
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(TableWindow, HeightsGroupInTheOrderTheyAreMetAndTheBorderIsOutside) {
  // A group keeps the height of the text that opened it. Met after 2.0, the 2.45 text joins and
  // the group's height stays 2.0; met first, it is not joined by the 2.0 text, and of two groups
  // with one text each the earlier is chosen.
  const QyDbObjectId small = Text(L"s", 10, 10, 2.0);
  const QyDbObjectId large = Text(L"l", 30, 10, 2.45);
  struct Case {
    const char* name;
    std::vector<QyDbObjectId> order;
    size_t chosen;
    double height;
  } cases[] = {{"2.0 then 2.45: one group", {small, large}, 2, 2.0},
               {"2.45 then 2.0: two groups, the first chosen", {large, small}, 1, 2.45}};
  const QyGePoint3d low(0, 0, 0), high(100, 100, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyArray<QyDbObjectId> candidates;
    // The candidates are handed over directly, not found by a search, because the result depends
    // on their order.
    for (const QyDbObjectId& id : c.order) candidates.append(id);
    KvTableHeightGroup group;
    ASSERT_TRUE(KvTableSearchImp::GroupTextsByHeight(candidates, low, high, group));
    EXPECT_EQ(group.ids.size(), c.chosen);
    EXPECT_DOUBLE_EQ(group.height, c.height);
  }
  // A window whose left side runs through the text's centre leaves the text out.
  QyGePoint3d centre;
  {
    QyDbObjectPointer<QyDbEntity> text(small, QyDb::kForRead);
    ASSERT_TRUE(KvTableSearchImp::TextCentre(text.object(), centre));
  }
  QyArray<QyDbObjectId> one;
  one.append(small);
  KvTableHeightGroup group;
  // The left side is set to exactly the centre's x. A centre on the border counts as outside, and
  // with no other candidate there is no group to choose, so the call fails.
  EXPECT_FALSE(KvTableSearchImp::GroupTextsByHeight(one, QyGePoint3d(centre.x, 0, 0), high, group));
}

}  // namespace
