// Linetype records: the pattern elements and their setters, bad indexes, the pattern query and
// filing; typed lookups in the table.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

// The comment a record gets when it turns from continuous to patterned. The wide literal goes
// through CStringW, so it converts to whichever character type CString uses.
const CString kCustom = CString(CStringW(L"定制线型"));

TEST(LinetypeRecord, NewRecordIsContinuousWithoutPattern) {
  QyDbLinetypeTableRecord record;
  EXPECT_EQ(record.numDashes(), 0);
  EXPECT_EQ(record.linetypeImp()->kind(), QyDbLinetypeTableRecordImp::kContinuous);
  const TCHAR* text = nullptr;
  record.comments(text);
  EXPECT_EQ(CString(text), CString(_T("Continuous")));
  // Without elements the pattern length reads as 1.0, and GetPattern returns false instead of
  // giving an empty pattern.
  EXPECT_EQ(record.patternLength(), 1.0);
  KvLinetypePattern pattern;
  EXPECT_FALSE(record.linetypeImp()->GetPattern(pattern));
  // Empty and null comments are refused, and the text in place stays, as the second read shows.
  EXPECT_EQ(record.setComments(_T("")), Qycore::eInvalidInput);
  EXPECT_EQ(record.setComments(nullptr), Qycore::eInvalidInput);
  record.comments(text);
  EXPECT_EQ(CString(text), CString(_T("Continuous")));
}

TEST(LinetypeRecord, SetNumDashesMakesACustomPatternOrAContinuousType) {
  QyDbLinetypeTableRecord record;
  // Set while the record is still continuous, the length survives the change to a pattern.
  record.setPatternLength(7.5);
  ASSERT_EQ(record.setNumDashes(4), Qycore::eOk);
  EXPECT_EQ(record.linetypeImp()->kind(), QyDbLinetypeTableRecordImp::kPatterned);
  CString comments;
  record.commentsEx(comments);
  EXPECT_EQ(comments, kCustom);
  EXPECT_EQ(record.patternLength(), 7.5);
  // New elements alternate between 1.0 and -1.0, starting with a dash. A positive length draws and
  // a negative one leaves a gap.
  const double expected[] = {1.0, -1.0, 1.0, -1.0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(record.dashLengthAt(i), expected[i]) << i;
  EXPECT_FALSE(record.shapeIsUcsOrientedAt(0));

  // The same count keeps what the elements hold now.
  record.setDashLengthAt(0, 3.0);
  record.setComments(_T("mine"));
  // With an unchanged count nothing is rebuilt. Otherwise element 0 would fall back from 3.0 to
  // 1.0 and the comment to the custom text.
  record.setNumDashes(4);
  EXPECT_EQ(record.dashLengthAt(0), 3.0);
  record.commentsEx(comments);
  EXPECT_EQ(comments, CString(_T("mine")));

  // A count of zero makes the record continuous again and also resets the pattern length, from 7.5
  // to 1.0.
  record.setNumDashes(0);
  EXPECT_EQ(record.numDashes(), 0);
  EXPECT_EQ(record.linetypeImp()->kind(), QyDbLinetypeTableRecordImp::kContinuous);
  EXPECT_EQ(record.patternLength(), 1.0);
}

TEST(LinetypeRecord, BadIndexesChangeNothingAndGiveDefaults) {
  QyDbLinetypeTableRecord record;
  record.setNumDashes(2);
  // With two elements the valid indexes are 0 and 1, so these are the nearest wrong ones on either
  // side.
  for (int bad : {-1, 2}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(record.setDashLengthAt(bad, 5.0), static_cast<Qycore::ErrorStatus>(24));
    EXPECT_EQ(record.dashLengthAt(bad), 0.0);
    EXPECT_EQ(record.setTextAt(bad, _T("A")), Qycore::eNotApplicable);
    // Starts non-null so that the null found after the call shows that textAt clears its output on
    // failure.
    const TCHAR* text = _T("x");
    EXPECT_EQ(record.textAt(bad, text), Qycore::eNotApplicable);
    EXPECT_EQ(text, nullptr);
    // The setter is given a value other than the default, so a getter returning 1.0 shows that
    // nothing was stored for the bad index. Rotation and offset are tested the same way against 0.
    record.setShapeScaleAt(bad, 3.0);
    EXPECT_EQ(record.shapeScaleAt(bad), 1.0);
    record.setShapeRotationAt(bad, 3.0);
    EXPECT_EQ(record.shapeRotationAt(bad), 0.0);
    record.setShapeOffsetAt(bad, QyGeVector2d(1, 2));
    EXPECT_EQ(record.shapeOffsetAt(bad).x, 0.0);
    EXPECT_TRUE(record.shapeStyleAt(bad).isNull());
    EXPECT_EQ(record.shapeNumberAt(bad), 0);
  }
  // After both bad indexes the real elements still hold their starting lengths: no write landed on
  // a neighbour.
  EXPECT_EQ(record.dashLengthAt(0), 1.0);
  EXPECT_EQ(record.dashLengthAt(1), -1.0);
}

TEST(LinetypeRecord, ElementKindsFollowTheirSetters) {
  QyDbLinetypeTableRecord record;
  record.setNumDashes(3);
  const TCHAR* text = _T("x");
  EXPECT_EQ(record.textAt(0, text), Qycore::eNotApplicable);
  EXPECT_EQ(text, nullptr);
  // An empty or null text does not make a text element. Element 1 stays plain, which is why the
  // pattern is still simple below.
  EXPECT_EQ(record.setTextAt(1, _T("")), Qycore::eNotApplicable);
  EXPECT_EQ(record.setTextAt(1, nullptr), Qycore::eNotApplicable);

  KvLinetypePattern pattern;
  ASSERT_TRUE(record.linetypeImp()->GetPattern(pattern));
  EXPECT_TRUE(pattern.simple);
  ASSERT_EQ(record.setTextAt(0, _T("HW")), Qycore::eOk);
  ASSERT_EQ(record.textAt(0, text), Qycore::eOk);
  EXPECT_EQ(CString(text), CString(_T("HW")));
  ASSERT_TRUE(record.linetypeImp()->GetPattern(pattern));
  // One text element is enough to end the simple state, though the other two are still plain.
  EXPECT_FALSE(pattern.simple);
  ASSERT_EQ(pattern.elements->size(), 3u);

  // Shape number 0 is tried on a plain element first and reads back as 0; 132 then makes it a
  // shape.
  record.setShapeNumberAt(1, 0);
  EXPECT_EQ(record.shapeNumberAt(1), 0);
  record.setShapeNumberAt(1, 132);
  EXPECT_EQ(record.shapeNumberAt(1), 132);
  record.setShapeIsUcsOrientedAt(1, true);
  EXPECT_TRUE(record.shapeIsUcsOrientedAt(1));

  // A zero length is kept as the shortest dash, and the text element turns plain again.
  record.setDashLengthAt(0, 0.0);
  EXPECT_EQ(record.dashLengthAt(0), 1e-10);
  EXPECT_EQ(record.textAt(0, text), Qycore::eNotApplicable);
  // Element 1 held the shape until now. Setting a length makes it plain, and as the text in
  // element 0 went the same way, the pattern is simple again.
  record.setDashLengthAt(1, 2.0);
  ASSERT_TRUE(record.linetypeImp()->GetPattern(pattern));
  EXPECT_TRUE(pattern.simple);
}

TEST(LinetypeRecord, FilingGivesTheSameElementsBack) {
  QyDbLinetypeTableRecord from;
  from.setName(_T("HOT"));
  from.setNumDashes(4);
  from.setPatternLength(2.5);
  from.setComments(_T("Hot water"));
  from.setTextAt(1, _T("HW"));
  from.setShapeScaleAt(1, 2.0);
  from.setShapeOffsetAt(1, QyGeVector2d(-2, -1));
  from.setShapeNumberAt(2, 133);
  from.setShapeRotationAt(2, 0.5);
  from.setShapeIsUcsOrientedAt(2, true);
  from.setDashLengthAt(3, -0.25);

  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  filer.writeInt(77);  // whatever follows the end mark stays unread
  filer.seek(0, 0);
  QyDbLinetypeTableRecord to;
  // The receiver starts with six elements and must end with four, so reading replaces the list and
  // neither appends to it nor keeps its tail.
  to.setNumDashes(6);
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  int next = 0;
  filer.readInt(&next);
  EXPECT_EQ(next, 77);

  EXPECT_EQ(to.linetypeImp()->kind(), QyDbLinetypeTableRecordImp::kPatterned);
  EXPECT_EQ(to.patternLength(), 2.5);
  CString comments;
  to.commentsEx(comments);
  EXPECT_EQ(comments, CString(_T("Hot water")));
  ASSERT_EQ(to.numDashes(), 4);
  const TCHAR* text = nullptr;
  ASSERT_EQ(to.textAt(1, text), Qycore::eOk);
  EXPECT_EQ(CString(text), CString(_T("HW")));
  EXPECT_EQ(to.shapeScaleAt(1), 2.0);
  EXPECT_EQ(to.shapeOffsetAt(1).y, -1.0);
  EXPECT_EQ(to.shapeNumberAt(2), 133);
  EXPECT_EQ(to.shapeRotationAt(2), 0.5);
  EXPECT_TRUE(to.shapeIsUcsOrientedAt(2));
  EXPECT_EQ(to.dashLengthAt(3), -0.25);
  EXPECT_EQ(to.dashLengthAt(0), 1.0);
  KvLinetypePattern pattern;
  ASSERT_TRUE(to.linetypeImp()->GetPattern(pattern));
  EXPECT_FALSE(pattern.simple);
}

TEST(LinetypeTable, TypedLookupAndIterationGiveLinetypeRecords) {
  KvTestStart::Database();
  auto db = std::make_unique<QyDbDatabase>(false, false);
  QyDbSymbolTable* base = nullptr;
  ASSERT_EQ(db->getLinetypeTable(base, QyDb::kForWrite), Qycore::eOk);
  auto* table = QyDbLinetypeTable::cast(base);
  ASSERT_NE(table, nullptr);
  auto* record = new QyDbLinetypeTableRecord();
  record->setName(_T("Dashed"));
  ASSERT_EQ(table->add(record), Qycore::eOk);
  record->close();

  QyDbLinetypeTableRecord* found = nullptr;
  ASSERT_EQ(table->getAt(_T("DASHED"), found), Qycore::eOk);
  found->close();
  // A failed lookup also clears the output: found still pointed at the closed record before this
  // call.
  EXPECT_EQ(table->getAt(_T("none"), found), Qycore::eKeyNotFound);
  EXPECT_EQ(found, nullptr);

  QyDbLinetypeTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);
  QyDbLinetypeTableIterator* second = nullptr;
  EXPECT_EQ(table->newIterator(second), Qycore::eIteratorInUse);
  int count = 0;
  // Each record is closed before the step to the next. The count of 1 shows that a database made
  // with (false, false) brings no linetypes of its own into this iteration.
  for (; !it->done(); it->step()) {
    ASSERT_EQ(it->getRecord(found), Qycore::eOk);
    found->close();
    ++count;
  }
  EXPECT_EQ(count, 1);
  delete it;
  table->close();
}

// A pattern of a dash, a text and a shape, filed in the order and kinds that drawings written
// before hold, and read back whole.
TEST(LinetypeRecord, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbLinetypeTableRecord record;
  record.setName(_T("Pinned"));
  ASSERT_EQ(record.setNumDashes(3), Qycore::eOk);
  record.setComments(_T("t1"));
  record.setPatternLength(2.5);
  record.setDashLengthAt(0, 3.5);
  // The length must be set before the text. Set afterwards, it would turn the element back into a
  // plain one and lose "t2". The shape below follows the same order.
  record.setDashLengthAt(1, -4.5);
  record.setTextAt(1, _T("t2"));
  record.setShapeScaleAt(1, 5.5);
  record.setShapeRotationAt(1, 6.5);
  record.setShapeOffsetAt(1, QyGeVector2d(7.5, 8.5));
  record.setDashLengthAt(2, 9.5);
  record.setShapeNumberAt(2, 10);
  record.setShapeScaleAt(2, 11.5);
  record.setShapeIsUcsOrientedAt(2, true);
  std::string again;
  // Each element opens with its kind: "s1 r3.5" is the dash, "s2 r-4.5" starts the text, "s3 r9.5"
  // the shape, and the last s0 ends the list. The orientation flag is filed inverted: the shape,
  // set to true, gives s0 before its rotation, and the text gives s1.
  EXPECT_EQ(KvTest::FiledItemsOf(record, 4, &again),
            "s1 t\"Pinned\" s0 r2.5 t\"t1\" s1 s1 r3.5 s2 r-4.5 t\"t2\" id8003:0 r5.5 s1 "
            "r6.5 r7.5 r8.5 s3 r9.5 s10 id8003:0 r11.5 s0 r0 r0 r0 s0");
  // The test values differ from one another, so two swapped fields would change the list. The
  // second text must match it as well.
  EXPECT_EQ(again, KvTest::FiledItemsOf(record, 4));
}

}  // namespace
