// The difference marks of a comparison in the first drawing: one flag per difference with the
// symbol of a changed or of an absent entity, the flags of an earlier run gone, the scale from
// the view or from the drawing's extents, the cap of 101 flags, and a symbol block that stays
// once a drawing holds it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvCompare.h"
#include "drawcore/analysis/KvCompareFlagEntity.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/CompareTestSupport.h"
#include "kernel/desktop/CCmdFace.h"

namespace {

// Checks the flag entities that KvCompare draws into the first drawing by reading them back from
// its database instead of asking the comparison object. The usual path is Open for a pair of
// drawings, Do to fill the difference records, DrawFlag to turn the records into entities, then
// Flags and BlockNamed to look at the model space and the block table. Both helpers read whatever
// drawing the fixture's first control holds at that moment, so they have to be called after
// DrawFlag and before the next Open.
class Marks : public CompareTest {
 protected:
  // The flags of the first drawing's model space, opened for read.
  std::vector<QyDbObjectId> Flags() const {
    std::vector<QyDbObjectId> flags;
    QyDbObjectPointer<QyDbBlockTableRecord> space(KvDraw::GetDatabase(first)->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    // newIterator hands the iterator over to the caller, so the unique_ptr is there to delete it.
    const std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      // The typed open is the filter: for an entity of another class it fails, the status is not
      // eOk and the id is passed over.
      QyDbObjectPointer<KvCompareFlagEntity> flag(id, QyDb::kForRead);
      if (flag.openStatus() == Qycore::eOk) flags.push_back(id);
    }
    return flags;
  }
  QyDbObjectId BlockNamed(const wchar_t* name) const {
    QyDbObjectPointer<QyDbBlockTable> table(KvDraw::GetDatabase(first)->blockTableId(),
                                            QyDb::kForRead);
    QyDbObjectId id;
    // The status of getAt is dropped here, so a caller that needs the block must test the id, as
    // the first test does with isNull.
    table->getAt(name, id);
    return id;
  }
  // The colour index of the first entity of the block: the symbol file's own colour.
  static int SymbolColour(const QyDbObjectId& block) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    const std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    // An empty block gives -1, which cannot equal the colours 1 and 2 the tests expect.
    if (it->done()) return -1;
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    return entity->colorIndex();
  }
};

TEST_F(Marks, OneFlagPerDifferenceWithTheSymbolOfItsKindAndASecondRunLeavesOnlyItsOwn) {
  ASSERT_TRUE(Open("edited"));
  KvCompare compare;
  compare.DrawFlag(0, false);
  EXPECT_TRUE(Flags().empty()) << "before any comparison nothing is drawn";
  ASSERT_TRUE(compare.Do(first, second));
  const auto& records = compare.State().Records();
  // Both passes draw from the same records. If the second kept the flags of the first, Flags would
  // return twice records.size() and the size check would fail.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    compare.DrawFlag(0, false);
    const std::vector<QyDbObjectId> flags = Flags();
    // One flag per record holds only while the pair has no more than 101 differences, because
    // DrawFlag stops there.
    ASSERT_EQ(flags.size(), records.size());
    const QyDbObjectId changed = BlockNamed(L"KvCompareDrawFlag");
    const QyDbObjectId absent = BlockNamed(L"KvCompareDrawFlagErase");
    ASSERT_FALSE(changed.isNull());
    ASSERT_FALSE(absent.isNull());
    for (const QyDbObjectId& id : flags) {
      QyDbObjectPointer<KvCompareFlagEntity> flag(id, QyDb::kForRead);
      // Flag and record are matched by the id of the marked entity, the key of the records, so the
      // order in which flags were appended does not matter.
      const auto record = records.find(flag->markedEntity());
      ASSERT_NE(record, records.end());
      EXPECT_TRUE(flag->position().isEqualTo(record->second.position));
      // Only kAbsent has a symbol of its own; every other code, whether geometry, colour or text,
      // shares the block for changed entities.
      EXPECT_EQ(flag->flagBlock(), record->second.code == KvCompareImp::kAbsent ? absent : changed);
      EXPECT_EQ(flag->rotation(), 0);
      QyDbObjectPointer<QyDbEntity> marked(flag->markedEntity(), QyDb::kForRead);
      QyDbExtents extents;
      ASSERT_EQ(marked->getGeomExtents(extents), Qycore::eOk);
      // The flag's minimum and maximum are the box of the entity it marks, not of its own symbol.
      EXPECT_TRUE(flag->extentsMinimum().isEqualTo(extents.minPoint()));
      EXPECT_TRUE(flag->extentsMaximum().isEqualTo(extents.maxPoint()));
    }
  }
  // Without differences the old flags go and none comes.
  KvCompare none;
  // The two points are the corners of a search area from (-900, -900) to (-800, -800), where no
  // difference is found. Do still succeeds, and DrawFlag must clear the old flags even with no
  // records. Those flags were drawn by another KvCompare, so they have to be found in the drawing
  // itself.
  QyArray<QyGePoint3d> nowhere;
  nowhere.append(QyGePoint3d(-900, -900, 0));
  nowhere.append(QyGePoint3d(-800, -800, 0));
  ASSERT_TRUE(none.Do(first, second, &nowhere));
  none.DrawFlag(0, false);
  EXPECT_TRUE(Flags().empty());
}

TEST_F(Marks, TheScaleComesFromTheViewOrFromTheDrawingsExtents) {
  ASSERT_TRUE(Open("edited"));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  // The bounds are taken before any flag is drawn, so the expected scale rests on the drawing's
  // own entities.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_TRUE(
      Kv::GetQyDbDatabaseBound(KvDraw::GetDatabase(first), minX, minY, maxX, maxY, QyDbObjectId()));
  // The length in drawing units of one unit of the view; a size given to DrawFlag is multiplied by
  // it.
  const double pixel = KvDraw::ViewLongToDocCoord(first, 1);
  ASSERT_GT(pixel, 0);
  struct Case {
    double size;
    double scale;
  } cases[] = {{0, std::max(maxX - minX, maxY - minY) / 600}, {20, 20 * pixel}, {1e-5, 0}};
  // A size of 1e-5 counts as no size and falls back to the extents, where a drawing 1200 wide
  // would give 1200 / 600 = 2. This case runs after flags were drawn at another scale, which must
  // not change the result.
  cases[2].scale = cases[0].scale;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    compare.DrawFlag(c.size, true);
    const std::vector<QyDbObjectId> flags = Flags();
    ASSERT_FALSE(flags.empty());
    QyDbObjectPointer<KvCompareFlagEntity> flag(flags[0], QyDb::kForRead);
    EXPECT_NEAR(flag->scale().sx, c.scale, 1e-12);
    EXPECT_DOUBLE_EQ(flag->scale().sz, flag->scale().sx);
  }
}

TEST_F(Marks, ADrawingSmallerThanAThousandthTakesTheScaleOfTen) {
  ASSERT_TRUE(Open("many0"));
  {
    // The inner block closes the model space again before Do has to read it.
    QyDbObjectPointer<QyDbBlockTableRecord> space(KvDraw::GetDatabase(first)->modelSpace(),
                                                  QyDb::kForWrite);
    QyDbObjectId id;
    // A lone point has extents of zero width and height, and as it exists only in the first
    // drawing it is also the one difference.
    auto* point = new QyDbPoint(QyGePoint3d(3, 4, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, point), Qycore::eOk);
    point->close();
  }
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);
  compare.DrawFlag(0, false);
  const std::vector<QyDbObjectId> flags = Flags();
  ASSERT_EQ(flags.size(), 1u);
  QyDbObjectPointer<KvCompareFlagEntity> flag(flags[0], QyDb::kForRead);
  // The longer side is 0, so 10 takes its place and the scale is 10 / 600, about 0.0167; without
  // that the flag would be scaled to nothing.
  EXPECT_NEAR(flag->scale().sx, 10.0 / 600, 1e-12);
}

// Beyond the cap the first control's command line says once that only a part is marked.
TEST_F(Marks, AtMost101DifferencesAreFlagged) {
  const CString message = L"\n <提示: 不一样的地方太多，只标记了一部份...>";
  // The counts lie above, exactly at and below the cap: 150 gives 101 flags and the message, 101
  // gives 101 flags without it, 40 gives 40.
  for (int count : {150, 101, 40}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(Open("many" + std::to_string(count)));
    KvCompare compare;
    ASSERT_TRUE(compare.Do(first, second));
    // Do records every difference; the cap applies only to the drawing of flags.
    ASSERT_EQ(static_cast<int>(compare.GetCurveIdsOfTheDifferent().size()), count);
    CCmdFace* commandLine = KvDraw::GetDoc(first)->GetCmdFace();
    // Emptied so that the message found below can only come from this DrawFlag call.
    commandLine->ClearOutput();
    compare.DrawFlag(0, true);
    EXPECT_EQ(static_cast<int>(Flags().size()), std::min(count, 101));
    const CString output = commandLine->GetOutput();
    const int at = output.Find(message);
    EXPECT_EQ(at >= 0, count > 101) << CStringA(output).GetString();
    if (at >= 0) {
      // The search starts one character after the first hit, so a second copy of the message would
      // be found.
      EXPECT_EQ(output.Find(message, at + 1), -1) << "said once";
    }
  }
}

// The second symbol's two files load under one block name: the one a drawing got first stays.
TEST_F(Marks, TheSymbolOfAbsentEntitiesStaysTheOneTheDrawingGotFirst) {
  ASSERT_TRUE(Open("edited"));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  compare.DrawFlag(0, false);
  const QyDbObjectId absent = BlockNamed(L"KvCompareDrawFlagErase");
  EXPECT_EQ(SymbolColour(absent), 2) << "the yellow symbol of ErrorFlagErase";
  EXPECT_EQ(SymbolColour(BlockNamed(L"KvCompareDrawFlag")), 1) << "the red one of ErrorFlag";
  // The block name is already in the table, so this call must not load over it. The id shows that
  // the block was not replaced, the colour that it was not refilled under the same id.
  compare.DrawFlag(0, true);
  EXPECT_EQ(BlockNamed(L"KvCompareDrawFlagErase"), absent);
  EXPECT_EQ(SymbolColour(absent), 2);
}

}  // namespace
