// The built-in arrow blocks: their names, what each holds, and how the ends choose theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/dimension/KvDimArrowHead.h"
#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Makes the arrow blocks in the fixture's database and reads them back. A test calls the Kv
// function first; Block then finds the result by name, CountIn counts its entities, and Lines with
// Has compares the geometry, so the stored block is tested as well as the return value.
class DimArrowHead : public DimensionTest {
 protected:
  // The id of the block of the name; null when there is none.
  QyDbObjectId Block(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForRead), Qycore::eOk);
    QyDbObjectId id;
    // The result is not checked: for an unknown name id keeps its initial null, which the tests of
    // refused names rely on.
    table->getAt(name, id);
    table->close();
    return id;
  }
  // The lines of a block as start and end points.
  std::vector<std::pair<QyGePoint3d, QyGePoint3d>> Lines(const QyDbObjectId& block) {
    std::vector<std::pair<QyGePoint3d, QyGePoint3d>> lines;
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    record->newIterator(walk, true, true);
    for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      // An entity that is not a line fails to open here and is skipped, so the result can be
      // shorter than the block's entity count.
      if (line.openStatus() == Qycore::eOk)
        lines.emplace_back(line->startPoint(), line->endPoint());
    }
    delete walk;
    return lines;
  }
  // A line matches only in its drawn direction, start to start and end to end; the same segment
  // reversed is not found. z is not compared.
  static bool Has(const std::vector<std::pair<QyGePoint3d, QyGePoint3d>>& lines, double x0,
                  double y0, double x1, double y1) {
    for (const auto& l : lines) {
      if (std::fabs(l.first.x - x0) < 1e-12 && std::fabs(l.first.y - y0) < 1e-12 &&
          std::fabs(l.second.x - x1) < 1e-12 && std::fabs(l.second.y - y1) < 1e-12)
        return true;
    }
    return false;
  }
};

TEST_F(DimArrowHead, EveryBuiltInBlockHoldsItsEntities) {
  struct Case {
    const TCHAR* name;
    int entities;
  };
  const Case cases[] = {
      {_T("_NONE"), 0},      {_T("_CLOSED"), 4},   {_T("_CLOSEDBLANK"), 3}, {_T("_OPEN"), 3},
      {_T("_OPEN90"), 3},    {_T("_OPEN30"), 3},   {_T("_DOT"), 2},         {_T("_DOTSMALL"), 2},
      {_T("_DOTBLANK"), 2},  {_T("_ORIGIN"), 2},   {_T("_OBLIQUE"), 1},     {_T("_ARCHTICK"), 2},
      {_T("_BOXFILLED"), 2}, {_T("_BOXBLANK"), 5}, {_T("_DATUMFILLED"), 1}, {_T("_DATUMBLANK"), 3},
      {_T("_INTEGRAL"), 5},
  };
  // A name added to the built-in list without a row here stops the test.
  ASSERT_EQ(std::size(cases), size_t{Kv::kDimArrowNameCount});
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    EXPECT_EQ(Kv::MakeArrowBlock(db.get(), c.name, 1), 1);
    const QyDbObjectId block = Block(c.name);
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(CountIn(block), c.entities);
  }
  // The closed arrow has size 1 and half-width 1/6, its tail continues the dimension line.
  const double sixth = 0.1666666666667, half = std::sqrt(0.5);
  // These four checks cover all four entities: three sides and the tail. The rounded sixth is
  // about 3e-14 off 1/6, well within the 1e-12 of Has.
  const auto closed = Lines(Block(_T("_CLOSED")));
  EXPECT_TRUE(Has(closed, 0, 0, -1, -sixth));
  EXPECT_TRUE(Has(closed, -1, -sixth, -1, sixth));
  EXPECT_TRUE(Has(closed, -1, sixth, 0, 0));
  EXPECT_TRUE(Has(closed, 0, 0, -1, 0));
  // Each leg is 1 long, as 0.5 + 0.5 = 1, and lies 45 degrees off the axis, hence 90 between them.
  const auto open90 = Lines(Block(_T("_OPEN90")));
  EXPECT_TRUE(Has(open90, 0, 0, -half, half));
  EXPECT_TRUE(Has(open90, 0, 0, -half, -half));
  EXPECT_TRUE(Has(Lines(Block(_T("_OBLIQUE"))), -0.5, -0.5, 0.5, 0.5));
}

TEST_F(DimArrowHead, NamesAreWholeAndWithoutRegardToCase) {
  // Any case makes the upper-case block once.
  EXPECT_EQ(Kv::MakeArrowBlock(db.get(), _T("_Dot"), 1), 1);
  EXPECT_EQ(Kv::MakeArrowBlock(db.get(), _T("_dot"), 1), 1);
  const QyDbObjectId dot = Block(_T("_DOT"));
  ASSERT_FALSE(dot.isNull());
  // A second call that filled the block again would leave four entities.
  EXPECT_EQ(CountIn(dot), 2);
  // Parts of the list of names are no names: nothing is made.
  for (const TCHAR* name : {_T("_OPEN9"), _T("OPEN"), _T("_DOT _"), _T("_CLOSED _DOT")}) {
    // A plain search in a joined list could accept these: _OPEN9 begins _OPEN90, and _CLOSED _DOT
    // spans two names.
    SCOPED_TRACE(CStringA(name).GetString());
    EXPECT_EQ(Kv::MakeArrowBlock(db.get(), name, 1), 0);
    EXPECT_TRUE(Block(name).isNull());
  }
  EXPECT_EQ(Kv::MakeArrowBlock(db.get(), CString(), 1), 0);
  // A user block is used as it is.
  const QyDbObjectId mine = AddBlock(_T("MYARROW"));
  // The block is found although the case differs and stays empty: 1 does not mean that it was
  // filled.
  EXPECT_EQ(Kv::MakeArrowBlock(db.get(), _T("MyArrow"), 1), 1);
  EXPECT_EQ(CountIn(mine), 0);
  EXPECT_TRUE(Kv::IsDimTickArrowName(_T("_Oblique")));
  EXPECT_TRUE(Kv::IsDimTickArrowName(_T("_none")));
  EXPECT_FALSE(Kv::IsDimTickArrowName(_T("_OPEN")));
}

TEST_F(DimArrowHead, EndsChooseTheirNames) {
  struct Case {
    const char* what;
    int sah;
    const TCHAR *blk, *blk1, *blk2;
    const TCHAR *end1, *end2;
  };
  // With DIMSAH 0 both ends take DIMBLK; with 1 each end takes its own, and an empty DIMBLK1 falls
  // back to DIMBLK, so the third row gives _DOT and _OPEN30. The default arrow comes out as an
  // empty name.
  const Case cases[] = {
      {"DIMBLK for both", 0, _T("_DOT"), _T("_OPEN"), _T("_OPEN30"), _T("_DOT"), _T("_DOT")},
      {"separate arrows", 1, _T("_DOT"), _T("_OPEN"), _T("_OPEN30"), _T("_OPEN"), _T("_OPEN30")},
      {"an empty DIMBLK1", 1, _T("_DOT"), _T(""), _T("_OPEN30"), _T("_DOT"), _T("_OPEN30")},
      {"the default arrow", 0, _T("_closefilled"), _T(""), _T(""), _T(""), _T("")},
      {"the default arrow, any case", 1, _T(""), _T("_CloseFilled"), _T("_CLOSEFILLED"), _T(""),
       _T("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvDimVarTable t;
    t.Init();
    t[kDIMSAH].intValue = c.sah;
    t[kDIMBLK].textValue = c.blk;
    t[kDIMBLK1].textValue = c.blk1;
    t[kDIMBLK2].textValue = c.blk2;
    CString end1, end2;
    Kv::GetDimArrowBlockName(db.get(), t, end1, end2);
    EXPECT_EQ(end1, CString(c.end1));
    EXPECT_EQ(end2, CString(c.end2));
    // A name that is not empty must have its block by now. The rows share one database, so the
    // third row's blocks were already asked for by earlier rows.
    for (const CString& name : {end1, end2}) {
      if (!name.IsEmpty()) {
        EXPECT_FALSE(Block(name.GetString()).isNull());
      }
    }
  }
  // The default arrow has no block.
  EXPECT_TRUE(Block(_T("_CLOSEFILLED")).isNull());
}

}  // namespace
