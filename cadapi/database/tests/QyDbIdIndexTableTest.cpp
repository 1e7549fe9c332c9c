// The server family's object index table: indices unique in the process, their wrap-around,
// the way back from an index to its object, and handles kept with the objects.
#include "cadapi/runtime/QyDbIdIndexTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbEntity.h"

namespace {

class ObjectIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>(false, false);
  }
  void TearDown() override {
    db.reset();
    QyDbIdIndexTable::Get().SetCounter(saved);
  }
  QyDbObjectId Add(QyDbHandle wished = QyDbHandle()) {
    auto* entity = new QyDbEntity();
    QyDbObjectId id;
    EXPECT_EQ(db->imp()->addQyDbObject(id, entity, &wished, true), Qycore::eOk);
    entity->close();
    return id;
  }

  uint32_t saved = QyDbIdIndexTable::Get().counter();
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(ObjectIndex, EveryAddedObjectIsFoundBackByItsIndexAndItsHandle) {
  QyDbIdIndexTable& table = QyDbIdIndexTable::Get();
  table.SetCounter(1000);
  const QyDbObjectId first = Add(QyDbHandle(0x5000, 0));
  const QyDbObjectId second = Add();
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(first), 1001u);
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(second), 1002u);
  EXPECT_EQ(KplDbgUtils::IdIndexToObjId(1001), first);
  EXPECT_EQ(KplDbgUtils::IdIndexToObjId(1002), second);
  EXPECT_EQ(KplDbgUtils::IdIndexToObjId(0), QyDbObjectId());
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(QyDbObjectId()), 0u);

  // The handle the database gave is kept with the object, and leads to the same index.
  EXPECT_EQ(first.handle(), QyDbHandle(0x5000, 0));
  EXPECT_FALSE(second.handle().isNull());
  QyDbHandle handle;
  {
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, second, QyDb::kForRead, false), Qycore::eOk);
    EXPECT_EQ(object->getAcDbHandle(handle), Qycore::eOk);
    object->close();
  }
  EXPECT_EQ(handle, second.handle());
  EXPECT_EQ(KplDbgUtils::handleToIdIndex(db.get(), QyDbHandle(0x5000, 0)), 1001u);
  EXPECT_EQ(KplDbgUtils::handleToIdIndex(db.get(), QyDbHandle(0x4FFF, 0)), 0u);
  EXPECT_EQ(KplDbgUtils::handleToIdIndex(nullptr, QyDbHandle(0x5000, 0)), 0u);

  // Every object of the drawing is found back; once the drawing is gone, none is.
  std::vector<uint32_t> indices;
  for (int i = 0; i < 20; ++i) {
    const QyDbObjectId id = Add();
    indices.push_back(KplDbgUtils::objIdToIdIndex(id));
    EXPECT_EQ(KplDbgUtils::IdIndexToObjId(indices.back()), id);
  }
  indices.push_back(1001);
  db.reset();
  for (uint32_t index : indices) EXPECT_EQ(KplDbgUtils::IdIndexToObjId(index), QyDbObjectId());
}

TEST_F(ObjectIndex, PastTheLastIndexCountingRestartsAtTheFirstFreeOne) {
  QyDbIdIndexTable& table = QyDbIdIndexTable::Get();
  table.SetCounter(0);
  const QyDbObjectId low = Add();  // index 1
  ASSERT_EQ(KplDbgUtils::objIdToIdIndex(low), 1u);
  table.SetCounter(QyDbIdIndexTable::kLastIndex - 1);
  const QyDbObjectId last = Add();
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(last), QyDbIdIndexTable::kLastIndex);
  // 1 is taken, so the restart goes on to the first free index (the drawing's own objects may
  // hold the next few).
  uint32_t free = 2;
  while (!KplDbgUtils::IdIndexToObjId(free).isNull()) ++free;
  const QyDbObjectId wrapped = Add();
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(wrapped), free);
  EXPECT_EQ(table.counter(), free);

  // An index whose object is gone names nothing and is free again.
  db.reset();
  EXPECT_EQ(KplDbgUtils::IdIndexToObjId(1), QyDbObjectId());
  db = std::make_unique<QyDbDatabase>(false, false);
  table.SetCounter(0);
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(Add()), 1u);
}

}  // namespace
