// Multiline styles: elements in the order added, index checks and filing.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbMlineStyle.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ArchiveTestSupport.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

// Builds a colour from an index, so that the tests can tell elements apart by colorIndex().
QyCmColor Index(uint16_t index) {
  QyCmColor color;
  color.setColorIndex(index);
  return color;
}

TEST(MlineStyle, ElementsKeepTheOrderAddedAndIndexesAreChecked) {
  QyDbMlineStyle style;
  EXPECT_EQ(style.numElements(), 0);
  EXPECT_TRUE(style.fillColor() == QyCmColor());
  const double offsets[] = {0.5, -0.5, 0.0};
  for (int i = 0; i < 3; ++i) {
    // Starts at -1, a value addElement never gives here, so the returned position is seen to be
    // written.
    int index = -1;
    ASSERT_EQ(
        style.addElement(index, offsets[i], Index(static_cast<uint16_t>(i + 1)), QyDbObjectId()),
        Qycore::eOk);
    EXPECT_EQ(index, i);
  }
  // The outputs are filled with values no element has. A failed getElementAt must leave all of
  // them alone, unlike lookups that clear their output.
  double offset = 9;
  QyCmColor color = Index(7);
  QyDbObjectId linetype;
  // With three elements, 3 is the first index past the end and -1 the first below it.
  for (int bad : {3, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(style.getElementAt(bad, offset, color, linetype), Qycore::eInvalidInput);
    EXPECT_EQ(offset, 9);
    EXPECT_EQ(color.colorIndex(), 7);
    EXPECT_EQ(style.setElement(bad, 1, color, linetype), Qycore::eInvalidInput);
    EXPECT_EQ(style.removeElementAt(bad), Qycore::eInvalidInput);
  }
  // Removing the first element moves the others down: offsets 0.5, -0.5, 0.0 become -0.5, 0.0, so
  // index 0 now has colour 2. The setElement call below then overwrites the 0.0 entry in place.
  ASSERT_EQ(style.removeElementAt(0), Qycore::eOk);
  ASSERT_EQ(style.numElements(), 2);
  ASSERT_EQ(style.getElementAt(0, offset, color, linetype), Qycore::eOk);
  EXPECT_EQ(offset, -0.5);
  EXPECT_EQ(color.colorIndex(), 2);
  ASSERT_EQ(style.setElement(1, 2.5, Index(5), QyDbObjectId()), Qycore::eOk);
  ASSERT_EQ(style.getElementAt(1, offset, color, linetype), Qycore::eOk);
  EXPECT_EQ(offset, 2.5);
  EXPECT_EQ(color.colorIndex(), 5);
}

TEST(MlineStyle, FilingRestoresFlagsAnglesFillAndElements) {
  QyDbMlineStyle from;
  from.setName(_T("Wall"));
  from.setDescription(_T("two lines"));
  // One flag is set in each group and its neighbours stay off. A flag read back into the wrong
  // place would show up in one of the two combined checks below.
  from.setShowMiters(true);
  from.setStartRoundCap(true);
  from.setEndInnerArcs(true);
  from.setFilled(true);
  from.setFillColor(Index(3));
  from.setStartAngle(1.25);
  from.setEndAngle(-0.5);
  int index = 0;
  from.addElement(index, 0.25, Index(1), QyDbObjectId());
  from.addElement(index, -0.75, Index(2), QyDbObjectId());

  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  filer.seek(0, 0);
  QyDbMlineStyle to;
  // This element must vanish on reading: two elements are expected afterwards and not three.
  to.addElement(index, 9, Index(9), QyDbObjectId());
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(CString(to.name()), CString(_T("Wall")));
  EXPECT_EQ(CString(to.description()), CString(_T("two lines")));
  EXPECT_TRUE(to.showMiters() && to.startRoundCap() && to.endInnerArcs() && to.filled());
  EXPECT_FALSE(to.startSquareCap() || to.startInnerArcs() || to.endSquareCap() || to.endRoundCap());
  EXPECT_EQ(to.fillColor().colorIndex(), 3);
  EXPECT_EQ(to.startAngle(), 1.25);
  EXPECT_EQ(to.endAngle(), -0.5);
  ASSERT_EQ(to.numElements(), 2);
  double offset = 0;
  QyCmColor color;
  QyDbObjectId linetype;
  ASSERT_EQ(to.getElementAt(1, offset, color, linetype), Qycore::eOk);
  EXPECT_EQ(offset, -0.75);
  EXPECT_EQ(color.colorIndex(), 2);
}

// The element count comes from the data: one beyond what is left, or data cut inside the
// elements, ends the read with a status (a count of two thousand million once filled memory).
TEST(MlineStyle, AFiledElementCountIsCheckedAgainstTheDataLeft) {
  QyDbMlineStyle from;
  int index = 0;
  from.addElement(index, 0.25, Index(1), QyDbObjectId());
  from.addElement(index, -0.75, Index(2), QyDbObjectId());
  const std::vector<unsigned char> bytes = kvtest::ArchiveBytes(from);
  // Finds the count from the end, as the elements are filed last: two of 8 + 4 + 8 = 20 bytes make
  // 40, and the count itself takes 4. In a stream of 100 bytes it would start at byte 56. A change
  // to the element format changes this sum.
  const size_t count = bytes.size() - 2 * (8 + 4 + 8) - 4;  // offset, colour and id each
  {
    // The untouched bytes must read well first, so that the failures below come from the changed
    // count.
    QyDbMlineStyle to;
    ASSERT_EQ(kvtest::ReadArchiveBytes(to, bytes), Qycore::eOk);
    EXPECT_EQ(to.numElements(), 2);
  }
  // The largest int, one more than the data holds, and a negative count. The middle one matters
  // most: two whole elements can be read before the data runs out.
  for (int32_t claimed : {0x7FFFFFFF, 3, -1}) {
    SCOPED_TRACE(claimed);
    std::vector<unsigned char> changed = bytes;
    kvtest::PutInt32(changed, count, claimed);
    QyDbMlineStyle to;
    EXPECT_EQ(kvtest::ReadArchiveBytes(to, changed), Qycore::eInvalidInput);
    // A failed read may leave the elements it had already taken, but never more than the data
    // really held.
    EXPECT_LE(to.numElements(), 2);
  }
  QyDbMlineStyle cut;
  // One byte short cuts into the id of the last element, while the count still says two.
  EXPECT_EQ(kvtest::ReadArchiveBytes(cut, {bytes.begin(), bytes.end() - 1}), Qycore::eInvalidInput);
}

// Every field and an element with a value of its own, filed in the order and kinds that drawings
// written before hold, and read back whole.
TEST(MlineStyle, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbMlineStyle style;
  QyDbMlineStyleImp& m = *style.mlineStyleImp();
  // Runs on through both VaryAll calls and gives each field its own number: the texts are t1 and
  // t2, the angles, twelfth and thirteenth, are 12.5 and 13.5, and the element's offset is 14.5.
  // Odd numbers make a flag true and even ones false, so neighbouring flags differ.
  int n = 0;
  KvTest::VaryAll(n, m.m_description, m.m_name, m.m_showMiters, m.m_startSquareCap,
                  m.m_startRoundCap, m.m_startInnerArcs, m.m_endSquareCap, m.m_endRoundCap,
                  m.m_endInnerArcs, m.m_fillColor, m.m_filled, m.m_startAngle, m.m_endAngle);
  QyDbMlineStyleImp::Element element{0.0, QyCmColor(), QyDbObjectId()};
  KvTest::VaryAll(n, element.offset, element.color);
  m.m_elements.push_back(element);
  std::string again;
  // The description is filed before the name, and the fill colour before the filled flag. The s1
  // after the two angles is the element count, followed by offset, colour and linetype id.
  EXPECT_EQ(KvTest::FiledItemsOf(style, 4, &again),
            "s1 t\"t1\" t\"t2\" s1 s0 s1 s0 s1 s0 s1 l50989834 s1 r12.5 r13.5 s1 r14.5 l51318799 "
            "id8003:0");
  EXPECT_EQ(again, KvTest::FiledItemsOf(style, 4));
}

}  // namespace
