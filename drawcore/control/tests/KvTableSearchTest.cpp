// The table search over the single-line texts of a control's drawing: the order of the heads in
// their row, a text between heads, the chain of a column ending at a gap of five head heights,
// a row without a cell in one column, repeated head units, and texts claimed by an earlier
// table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"

namespace {

// Texts are 2 high (a column reaches 10 from one cell to the next); heads stand on y = 100 at
// x = 0, 20, 40; rows are 3 apart.
constexpr double kHeight = 2;

struct Placed {
  const wchar_t* text;
  double x, y;
};

using Rows = std::vector<std::vector<CString>>;

class TableSearch : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    database = KvDraw::GetDatabase(Make());
    ASSERT_NE(database, nullptr);
  }
  void Place(const std::vector<Placed>& texts) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    for (const Placed& p : texts) {
      QyDbObjectId id;
      auto* text = new QyDbText(QyGePoint3d(p.x, p.y, 0), p.text, QyDbObjectId(), kHeight, 0);
      ASSERT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
      text->close();
    }
  }
  Rows Search(const std::vector<const wchar_t*>& heads, bool& found, Rows rows = {}) {
    KvTableSearch search;
    for (const wchar_t* head : heads) search.AddTableHeadUnit(head, 1.0);
    found = search.Do(rows, database, nullptr);
    return rows;
  }
  // Erases every entity of the model space.
  void Clear() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::vector<QyDbObjectId> ids;
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      if (entity.openStatus() == Qycore::eOk) entity->erase();
    }
  }
  QyDbDatabase* database = nullptr;
};

// Three columns of three cells under the heads A, B and C.
std::vector<Placed> Grid() {
  std::vector<Placed> texts = {{L"A", 0, 100}, {L"B", 20, 100}, {L"C", 40, 100}};
  const wchar_t* cells[3][3] = {
      {L"a1", L"b1", L"c1"}, {L"a2", L"b2", L"c2"}, {L"a3", L"b3", L"c3"}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      texts.push_back({cells[row][column], 20.0 * column, 97.0 - 3 * row});
  return texts;
}

std::vector<Placed> With(std::vector<Placed> texts, const std::vector<Placed>& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

std::vector<Placed> Without(std::vector<Placed> texts, const wchar_t* text) {
  std::erase_if(texts, [text](const Placed& p) { return CString(p.text) == text; });
  return texts;
}

const Rows kGridRows = {{L"a1", L"b1", L"c1"}, {L"a2", L"b2", L"c2"}, {L"a3", L"b3", L"c3"}};

TEST_F(TableSearch, TablesFoundByTheirHeads) {
  struct Case {
    const char* name;
    std::vector<Placed> texts;
    std::vector<const wchar_t*> heads;
    bool found;
    Rows rows;
  } cases[] = {
      {"three heads over three rows", Grid(), {L"A", L"B", L"C"}, true, kGridRows},
      {"heads asked in another order", Grid(), {L"B", L"A", L"C"}, false, {}},
      {"a text between two heads",
       With(Grid(), {{L"X", 10, 100}}),
       {L"A", L"B", L"C"},
       true,
       kGridRows},
      {"a repeated head unit", Grid(), {L"A", L"B", L"B", L"C"}, true, kGridRows},
      {"a row without a cell in one column",
       Without(Grid(), L"b2"),
       {L"A", L"B", L"C"},
       true,
       {{L"a1", L"b1", L"c1"}, {L"a2", L"", L"c2"}, {L"a3", L"b3", L"c3"}}},
      {"a gap of five head heights ends the column",
       With(Grid(), {{L"a9", 0, 91 - 5 * kHeight - 1}}),
       {L"A", L"B", L"C"},
       true,
       kGridRows},
      {"a gap below five head heights does not",
       With(Grid(), {{L"a4", 0, 91 - 4 * kHeight}}),
       {L"A"},
       true,
       {{L"a1"}, {L"a2"}, {L"a3"}, {L"a4"}}},
      {"no head text", Grid(), {L"Q"}, false, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Place(c.texts);
    bool found = false;
    const Rows rows = Search(c.heads, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(rows, c.rows);
  }
}

// The block gives its newest entity first, so the head row below, placed last, is found first:
// its columns claim the grid's texts above it, far beyond their reach, and the grid's own
// head row then finds no cell.
TEST_F(TableSearch, TextsClaimedByTheFirstTableAreNoCellsOfTheSecond) {
  Place(With(Grid(), {{L"A", 0, 40}, {L"B", 20, 40}, {L"C", 40, 40}, {L"z", 0, 37}}));
  bool found = false;
  const Rows rows = Search({L"A", L"B", L"C"}, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(rows, (Rows{{L"z", L"", L""}}));
}

TEST_F(TableSearch, OnlySingleLineTextsAreRead) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
  auto* head = new QyDbMText();
  head->setContents(L"A");
  head->setLocation(QyGePoint3d(0, 100, 0));
  head->setTextHeight(kHeight);
  QyDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, head), Qycore::eOk);
  head->close();
  space->close();
  Place({{L"a1", 0, 95}});
  bool found = false;
  const Rows rows = Search({L"A"}, found, Rows{{L"kept"}});
  EXPECT_TRUE(found) << "the table keeps its row";
  EXPECT_EQ(rows, (Rows{{L"kept"}}));
}

}  // namespace

namespace {

// The band of a column meets a text's x range, not holds it, and a width factor f widens it by
// (f - 1) head widths on each side. Placed in head widths, as the head measures with whatever
// font the system finds (without one, "A" spans x 0 to 1 and f = 3 reaches to -2 and 3).
TEST_F(TableSearch, TheBandOfAColumnIsAnOverlapWidenedByItsWidthFactor) {
  Place({{L"A", 0, 100}});
  double low = 0, width = 1;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    QyDbEntity* head = nullptr;
    ASSERT_EQ(it->getEntity(head, QyDb::kForRead), Qycore::eOk);
    delete it;
    QyDbExtents extents;
    ASSERT_EQ(head->getGeomExtents(extents), Qycore::eOk);
    head->close();
    low = extents.minPoint().x;
    width = extents.maxPoint().x - low;
    ASSERT_GT(width, 0.0);
  }
  struct Case {
    double at, factor;  // where "w" starts, in head widths from the head's left
    bool found;
  } cases[] = {{0.9, 1, true}, {2.5, 1, false}, {2.5, 3, true}, {3.2, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at << " " << c.factor);
    Clear();
    Place({{L"A", 0, 100}, {L"w", low + c.at * width, 97}});
    KvTableSearch search;
    search.AddTableHeadUnit(L"A", c.factor);
    Rows rows;
    EXPECT_EQ(search.Do(rows, database, nullptr), c.found);
    EXPECT_EQ(rows, c.found ? Rows{{L"w"}} : Rows{});
  }
}

}  // namespace
