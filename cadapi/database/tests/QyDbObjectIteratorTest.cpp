// The object iterator over an owner's id list: both directions, skipping erased objects and
// objects that cannot be opened, positions and indexes.
#include <iterator>
#include <memory>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbObjectIterator.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"

namespace {

using ObjectIterator = DatabaseTest;

TEST_F(ObjectIterator, WalksBothWaysAndPassesWhatCannotBeOpened) {
  QyDbObjectIdList list;
  QyDbObjectIterator empty(list);
  for (bool fromEnd : {false, true}) {
    empty.start(fromEnd);
    EXPECT_TRUE(empty.done());
  }
  EXPECT_EQ(empty.count(), 0);
  EXPECT_TRUE(empty.at(0).isNull());

  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId a = AddBox(block);
  const QyDbObjectId b = AddBox(block);
  const QyDbObjectId c = AddBox(block);
  list = {a, b, c};
  {
    QyDbObjectPointer<QyDbEntity> erased(b, QyDb::kForWrite);
    erased->erase();
  }
  QyDbObjectIterator it(list);
  it.start(false);
  it.step(false, true);
  EXPECT_EQ(it.objectId(), c);

  it.start(true);
  std::vector<QyDbObjectId> seen;
  for (; !it.done(); it.step(true, false)) seen.push_back(it.objectId());
  EXPECT_EQ(seen, (std::vector<QyDbObjectId>{c, b, a}));

  // An object open for write is passed too while open protection is on.
  QyDbObjectPointer<QyDbEntity> busy(c, QyDb::kForWrite);
  it.start(false);
  it.step(false, true);
  EXPECT_TRUE(it.done());

  EXPECT_EQ(it.count(), 3);
  EXPECT_EQ(it.at(2), c);
  EXPECT_TRUE(it.at(-1).isNull());
  EXPECT_TRUE(it.at(3).isNull());
  it.setPosition(b);
  EXPECT_EQ(it.objectId(), b);
  it.setPosition(QyDbObjectId());
  EXPECT_EQ(it.objectId(), b);
  it.setPosition(block);
  EXPECT_TRUE(it.done());
}

}  // namespace

namespace {

// A copy stands where its source stood, walks on its own, and each deletes only its own
// implementation (a shared one was deleted twice).
TEST_F(ObjectIterator, ACopyWalksOnItsOwnAndIsDeletedOnce) {
  const QyDbObjectId block = AddBlock(_T("C"));
  QyDbObjectIdList list = {AddBox(block), AddBox(block), AddBox(block)};
  auto source = std::make_unique<QyDbObjectIterator>(list);
  source->start(false);
  source->step(false, false);
  const QyDbObjectIterator copy(*source);
  EXPECT_EQ(copy.objectId(), source->objectId());
  source->step(false, false);
  EXPECT_NE(copy.objectId(), source->objectId());
  source.reset();
  EXPECT_EQ(copy.objectId(), *std::next(list.begin()));
  EXPECT_EQ(copy.count(), 3);

  // An iterator without an implementation copies as one.
  QyDbObjectIterator bare;
  const QyDbObjectIterator bareCopy(bare);
  EXPECT_EQ(QyDbObjectIterator::cast(nullptr), nullptr);
}

}  // namespace
