// Write block: chosen entities into a new or given database, by ids or by block, with the pairs
// the caller's mapping receives and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cadapi/database/tests/CloneTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Fills a source database, runs wblock on it and reads the result back through the target's model
// space. A target pointer that goes in null comes back pointing at a new database, which the test
// then owns through a unique_ptr; one that goes in set is the fixture's destination and stays the
// same pointer. Copies are recognised by the id mapping or by their stored values, and refused
// calls are checked for what they leave untouched.
class WriteBlock : public CloneTest {};

TEST_F(WriteBlock, ANullTargetComesBackAsANewDatabaseHoldingTheCopies) {
  const QyDbObjectId walls = AddLayer(source.get(), _T("Walls"), 3);
  const QyDbObjectId a = AddItem(source.get(), 1, walls);
  const QyDbObjectId b = AddItem(source.get(), 2, QyDbObjectId(), a);
  AddItem(source.get(), 3);
  QyDbObjectIdArray ids;
  // The referring item goes in before the item it refers to, so the reference of cb can equal ca
  // only if references are translated whatever the list order.
  ids.append(b);
  ids.append(a);
  QyDbDatabase* target = nullptr;
  QyDbIdMapping pairs;
  ASSERT_EQ(source->wblock(target, ids, QyGePoint3d(7, 8, 0), &pairs, false), Qycore::eOk);
  ASSERT_NE(target, nullptr);
  std::unique_ptr<QyDbDatabase> owned(target);
  EXPECT_EQ(target->insbase(), QyGePoint3d(7, 8, 0));
  const std::vector<QyDbObjectId> copies = Entities(target->modelSpace());
  ASSERT_EQ(copies.size(), 2u);
  const QyDbObjectId ca = pairs.getValue(a);
  const QyDbObjectId cb = pairs.getValue(b);
  EXPECT_NE(std::find(copies.begin(), copies.end(), ca), copies.end());
  EXPECT_NE(std::find(copies.begin(), copies.end(), cb), copies.end());
  EXPECT_EQ(ReferenceOf(cb), ca);
  EXPECT_EQ(LayerOf(ca), LayerId(target, _T("Walls")));
  EXPECT_EQ(ValueOf(ca), 1);
  // Seeded with the opposite of the three flags expected below, so the checks pass only when
  // compute overwrites them.
  QyDbIdPair pair(a, QyDbObjectId(), true, true, false);
  ASSERT_TRUE(pairs.compute(pair));
  EXPECT_FALSE(pair.isCloned());
  EXPECT_FALSE(pair.isPrimary());
  EXPECT_TRUE(pair.isOwnerXlated());
}

TEST_F(WriteBlock, AnEmptyListStillMakesTheTargetAndSetsItsBase) {
  QyDbDatabase* target = nullptr;
  // An empty list is no refusal, unlike an empty block, and a null mapping is accepted.
  EXPECT_EQ(source->wblock(target, QyDbObjectIdArray(), QyGePoint3d(1, 1, 0), nullptr, false),
            Qycore::eOk);
  ASSERT_NE(target, nullptr);
  std::unique_ptr<QyDbDatabase> owned(target);
  EXPECT_TRUE(Entities(target->modelSpace()).empty());
  EXPECT_EQ(target->insbase(), QyGePoint3d(1, 1, 0));
}

TEST_F(WriteBlock, UnopenableIdsAreSkippedAndUncopiedReferencesBecomeNull) {
  const QyDbObjectId held = AddItem(source.get(), 5);
  const QyDbObjectId erased = AddItem(source.get(), 6);
  {
    // The inner scope closes this write pointer before wblock runs, so the item is skipped for
    // being erased, not for being open.
    QyDbObjectPointer<QyDbObject> item(erased, QyDb::kForWrite);
    item->erase(true);
  }
  const QyDbObjectId referring = AddItem(source.get(), 7, QyDbObjectId(), held);
  QyDbObjectIdArray ids;
  ids.append(erased);
  ids.append(referring);
  QyDbDatabase* target = destination.get();
  {
    // The referenced item is not in the list and is held open for write during the call; the copy
    // of item 7 still succeeds, with a null reference.
    QyDbObjectPointer<QyDbObject> busy(held, QyDb::kForWrite);
    EXPECT_EQ(source->wblock(target, ids, QyGePoint3d(), nullptr, false), Qycore::eOk);
  }
  EXPECT_EQ(target, destination.get());
  const std::vector<QyDbObjectId> copies = Entities(destination->modelSpace());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ValueOf(copies[0]), 7);
  EXPECT_TRUE(ReferenceOf(copies[0]).isNull());
}

TEST_F(WriteBlock, ATargetModelSpaceThatDoesNotOpenGives3AndLeavesTheBase) {
  const QyDbObjectId item = AddItem(source.get(), 1);
  QyDbObjectIdArray ids;
  ids.append(item);
  destination->setInsbase(QyGePoint3d(3, 3, 0));
  QyDbDatabase* target = destination.get();
  QyDbObjectPointer<QyDbObject> busy(destination->modelSpace(), QyDb::kForWrite);
  EXPECT_EQ(source->wblock(target, ids, QyGePoint3d(9, 9, 0), nullptr, false),
            Qycore::eInvalidInput);
  // Must be closed before the checks, since Entities has to open the same model space.
  busy.close();
  EXPECT_EQ(destination->insbase(), QyGePoint3d(3, 3, 0));
  EXPECT_TRUE(Entities(destination->modelSpace()).empty());
}

TEST_F(WriteBlock, ByBlockCopiesItsEntitiesAndRefusesEmptyOrUnopenableBlocks) {
  const QyDbObjectId empty = AddBlock(source.get(), _T("Empty"));
  QyDbDatabase* target = nullptr;
  EXPECT_EQ(source->wblock(target, empty), Qycore::eInvalidInput);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(source->wblock(target, QyDbObjectId()), Qycore::eTableNotOpened);
  EXPECT_EQ(target, nullptr);

  const QyDbObjectId door = AddBlock(source.get(), _T("Door"));
  AddItem(source.get(), 1, QyDbObjectId(), QyDbObjectId(), door);
  AddItem(source.get(), 2, QyDbObjectId(), QyDbObjectId(), door);
  // A base other than the origin in the source shows that the by-block form does not carry it
  // over: the target ends at (0, 0, 0).
  source->setInsbase(QyGePoint3d(5, 5, 0));
  ASSERT_EQ(source->wblock(target, door), Qycore::eOk);
  ASSERT_NE(target, nullptr);
  std::unique_ptr<QyDbDatabase> owned(target);
  std::vector<int32_t> values;
  for (const QyDbObjectId& id : Entities(target->modelSpace())) values.push_back(ValueOf(id));
  // Sorted so that the test does not depend on the order of the copies in model space.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(target->insbase(), QyGePoint3d(0, 0, 0));
}

}  // namespace
