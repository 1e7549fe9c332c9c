// Entities of a control's drawing moved into a new block by their ids: the block's origin and
// the reference's place are the centre of their joint extents; numbers that name no live
// object of the drawing are passed over and never opened.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

// Each case starts with a line and a circle in the drawing's current space. They are held by id
// rather than by pointer, because the function under test takes ids and the tests reopen the
// entities to see what became of them.
class EntitiesToBlock : public SampleAppDrawingTest {
 protected:
  EntitiesToBlock() : SampleAppDrawingTest(false) {}
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it is checked here
    // before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)));
    circle = Add(new QyDbCircle(QyGePoint3d(20, 5, 0), QyGeVector3d::kZAxis, 1.0));
  }
  // Closes the entity once its id is taken, so that later opens for read or write do not meet one
  // still open; the pointer is not used after this.
  QyDbObjectId Add(QyDbEntity* entity) {
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(entity, database), Qycore::eOk);
    const QyDbObjectId id = entity->objectId();
    entity->close();
    return id;
  }
  // An erased entity fails this plain open for read, so false means that the id no longer leads to
  // a usable entity.
  static bool Live(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    return entity.openStatus() == Qycore::eOk;
  }

  QyDbObjectId line, circle;
};

TEST_F(EntitiesToBlock, TheEntitiesGoIntoOneReferenceAtTheCentreOfTheirExtents) {
  KvResbuf input, output;
  input.AddObjectId(line.asOldId());
  input.AddLong(12345);  // no id of the drawing: passed over
  input.AddObjectId(circle.asOldId());
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_MakeEntitysToBlock"), &input, &output));
  EXPECT_FALSE(Live(line));
  EXPECT_FALSE(Live(circle));

  ASSERT_EQ(output.GetCount(), 1);
  QyDbObjectId id;
  id.setFromOldId(output.AtObjectId(0));
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  ASSERT_EQ(reference.openStatus(), Qycore::eOk);
  // The line spans x 0 to 10 at y 0, and the circle of radius 1 spans x 19 to 21 and y 4 to 6.
  // Together they span 0 to 21 and 0 to 6, with the centre at (10.5, 3).
  EXPECT_TRUE(reference->position().isEqualTo(QyGePoint3d(10.5, 3, 0)));
  QyDbObjectPointer<QyDbBlockTableRecord> block(reference->blockTableRecord(), QyDb::kForRead);
  ASSERT_EQ(block.openStatus(), Qycore::eOk);
  EXPECT_TRUE(block->origin().isEqualTo(QyGePoint3d(10.5, 3, 0)));
  QyDbBlockTableRecordIterator* iterator = nullptr;
  ASSERT_EQ(block->newIterator(iterator, true, true), Qycore::eOk);
  int copies = 0;
  for (; !iterator->done(); iterator->step(true, true)) ++copies;
  // newIterator hands over an iterator that the caller must delete.
  delete iterator;
  EXPECT_EQ(copies, 2);
}

TEST_F(EntitiesToBlock, NumbersThatNameNoLiveEntityChangeNothing) {
  {
    // The inner scope closes the circle before the cases run; its id stays usable as a number for
    // the last case.
    QyDbObjectPointer<QyDbEntity> erased(circle, QyDb::kForWrite);
    ASSERT_EQ(erased.openStatus(), Qycore::eOk);
    erased->erase();
  }
  const struct {
    const char* name;
    std::vector<int64_t> values;
  } cases[] = {
      {"no items", {}},
      {"numbers of no object", {0, -1, 12345, 0x7fffffff}},
      {"an erased entity", {circle.asOldId()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    for (int64_t value : c.values) input.AddObjectId(value);
    EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_MakeEntitysToBlock"), &input, &output));
    EXPECT_EQ(output.GetCount(), 0);
    // The line's id is in none of the cases, so a refused call must leave it in place.
    EXPECT_TRUE(Live(line));
  }
}

}  // namespace
