// Reference statistics: which ids the live objects of a database write, and which of them are
// hard references.
#include <gtest/gtest.h>

#include "cadapi/database/KvQyDbObjectIdStatistic.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"

// An object that refers to another only through a soft pointer.
class StatSoftRef : public QyDbObject {
  QYRX_DECLARE_MEMBERS(StatSoftRef)
 public:
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    // The base class writes its own fields first; then the target goes out as a soft pointer, the
    // kind of reference that the statistic must not count as hard.
    QyDbObject::dwgOutFields(filer);
    filer->writeSoftPointerId(QyDbSoftPointerId(target));
    return Qycore::eOk;
  }
  QyDbObjectId target;
};
QYRX_DEFINE_MEMBERS(StatSoftRef, QyDbObject, nullptr)

namespace {

class ReferenceStatistic : public DatabaseTest {
 protected:
  // Sets up two boxes in one block that differ in who else refers to them: the group holds one,
  // the StatSoftRef object the other.
  void SetUp() override {
    DatabaseTest::SetUp();
    StatSoftRef::rxInit(_T("STATSOFTREF"), -2, nullptr);
    const QyDbObjectId block = AddBlock(_T("B"));
    hard = AddBox(block);
    soft = AddBox(block);
    auto* group = new QyDbGroup(_T("G"));
    group->append(hard);
    ASSERT_EQ(db->imp()->addQyDbObject(groupId, group, nullptr, true), Qycore::eOk);
    group->close();
    auto* ref = new StatSoftRef();
    ref->target = soft;
    QyDbObjectId refId;
    ASSERT_EQ(db->imp()->addQyDbObject(refId, ref, nullptr, true), Qycore::eOk);
    ref->close();
  }
  QyDbObjectId hard, soft, groupId;
};

TEST_F(ReferenceStatistic, HardReferencesComeFromHardPointersOfLiveObjectsOnly) {
  KvQyDbObjectIdStatistic statistic;
  // Nothing is known before the first run, so even the grouped box is not reported.
  EXPECT_FALSE(statistic.IsHardReference(hard));
  ASSERT_EQ(statistic.Statistic(db.get()), Qycore::eOk);
  EXPECT_TRUE(statistic.IsHardReference(hard));
  EXPECT_FALSE(statistic.IsHardReference(soft));
  // Layer "0" writes its linetype as a hard pointer.
  QyDbObjectId linetype;
  {
    QyDbObjectPointer<QyDbLayerTable> layers(db->layerTableId());
    QyDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(layers->getAt(_T("0"), zero), Qycore::eOk);
    linetype = zero->linetypeObjectId();
    zero->close();
  }
  ASSERT_FALSE(linetype.isNull());
  EXPECT_TRUE(statistic.IsHardReference(linetype));

  // An erased object no longer contributes once the snapshot is taken again.
  {
    QyDbObjectPointer<QyDbGroup> group(groupId, QyDb::kForWrite);
    ASSERT_EQ(group->erase(), Qycore::eOk);
  }
  // The answer comes from the last run, not from the live database: after the erase it stays true
  // until Statistic is called again.
  EXPECT_TRUE(statistic.IsHardReference(hard));
  ASSERT_EQ(statistic.Statistic(db.get()), Qycore::eOk);
  EXPECT_FALSE(statistic.IsHardReference(hard));
  EXPECT_TRUE(statistic.IsHardReference(linetype));
}

TEST_F(ReferenceStatistic, ALiveBlockTableIteratorStopsTheRunAfterTheOwnStore) {
  KvQyDbObjectIdStatistic statistic;
  QyDbObjectPointer<QyDbBlockTable> blocks(db->blockTableId());
  ASSERT_EQ(blocks.openStatus(), Qycore::eOk);
  QyDbBlockTableIterator* iterator = nullptr;
  ASSERT_EQ(blocks->newIterator(iterator), Qycore::eOk);
  // The iterator is still alive, so the run ends with eNotApplicable, yet what it gathered up to
  // that point stays usable: the grouped box is reported.
  EXPECT_EQ(statistic.Statistic(db.get()), Qycore::eNotApplicable);
  EXPECT_TRUE(statistic.IsHardReference(hard));
  // The caller owns the iterator that newIterator returned.
  delete iterator;
  // Another database replaces the snapshot entirely.
  QyDbDatabase other(false, false);
  // A run over a second database starts from nothing, so the ids gathered from the first one are
  // no longer reported.
  EXPECT_EQ(statistic.Statistic(&other), Qycore::eOk);
  EXPECT_FALSE(statistic.IsHardReference(hard));
}

}  // namespace
