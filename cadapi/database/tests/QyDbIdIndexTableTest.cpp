// The server family's object index table: indices unique in the process, their wrap-around,
// the way back from an index to its object, and handles kept with the objects; the handle
// table's add rule and the handles' text form.
#include "cadapi/runtime/QyDbIdIndexTable.h"

#include <gtest/gtest.h>

#include <map>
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

TEST_F(ObjectIndex, AFreshCounterGivesTwoFirst) {
  // Objects of drawings that live through the whole program may hold the first indices.
  uint32_t free = 2;
  while (!KplDbgUtils::IdIndexToObjId(free).isNull()) ++free;
  QyDbIdIndexTable::Get().SetCounter(1);
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(Add()), free);
  EXPECT_EQ(KplDbgUtils::objIdToIdIndex(Add()), free + 1);
}

// Indices added in a run and removed in a shuffled order are found exactly while a model map
// holds them, through the table's growth and the gaps its removals leave; a removal naming
// another id leaves the entry, and counting from an earlier counter takes the first free index.
TEST_F(ObjectIndex, IndicesStayFoundUntilTheirRemoval) {
  QyDbIdIndexTable& table = QyDbIdIndexTable::Get();
  // Far above the indices of the process's drawings.
  const uint32_t base = 3000000000u;
  std::map<uint32_t, int64_t> model;
  uint32_t seed = 4242;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  auto idOf = [](int64_t n) { return QyDbObjectId().setFromOldId(n); };
  auto check = [&]() {
    for (uint32_t index = base; index < base + 3000; ++index) {
      const auto it = model.find(index);
      const QyDbObjectId found = table.Find(index);
      if (it == model.end()) {
        ASSERT_TRUE(found.isNull()) << index;
      } else {
        ASSERT_EQ(found.asOldId(), it->second) << index;
      }
    }
  };
  table.SetCounter(base - 1);
  for (int64_t n = 0; n < 2000; ++n) {
    const uint32_t index = table.Add(idOf(n + 16));
    ASSERT_EQ(index, base + n);
    model[index] = n + 16;
  }
  check();
  for (int step = 0; step < 6000; ++step) {
    const uint32_t index = base + next(2500);
    const auto it = model.find(index);
    if (next(3) == 0) {
      // From an earlier counter the first free index after it is taken.
      const uint32_t from = base + next(2500);
      table.SetCounter(from);
      uint32_t expected = from + 1;
      while (model.count(expected) != 0) ++expected;
      ASSERT_EQ(table.Add(idOf(step + 5000)), expected);
      model[expected] = step + 5000;
    } else if (it != model.end() && next(4) == 0) {
      table.Remove(index, idOf(it->second + 1));
      ASSERT_EQ(table.Find(index).asOldId(), it->second) << "another id's removal kept it";
    } else if (it != model.end()) {
      table.Remove(index, idOf(it->second));
      model.erase(it);
    }
    if (step % 1000 == 0) check();
  }
  check();
  for (const auto& [index, old] : model) table.Remove(index, idOf(old));
  model.clear();
  check();
}

TEST_F(ObjectIndex, ARequestedHandleThatIsTakenOrNullGivesTheLargestPlusOne) {
  struct Row {
    const char* what;
    QyDbHandle wished;
    bool takesWished;
  };
  const Row rows[] = {
      {"free handle above the rest", QyDbHandle(0x9000, 0), true},
      {"same handle again", QyDbHandle(0x9000, 0), false},
      {"null handle is no request", QyDbHandle(), false},
      {"free handle below the largest", QyDbHandle(0x8FF0, 0), true},
      {"free handle with a high half", QyDbHandle(5, 1), true},
      {"taken handle with a high half", QyDbHandle(5, 1), false},
      {"the handle registration passes without an entry", QyDbHandle::kInvalidHandle, true},
      {"that handle again", QyDbHandle::kInvalidHandle, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    uint32_t low = 0, high = 0;
    db->imp()->GetCurrentMaxHandle(low, high);
    const QyDbHandle largest(low, high);
    const QyDbObjectId id = Add(row.wished);
    if (row.takesWished) {
      EXPECT_EQ(id.handle(), row.wished);
    } else {
      EXPECT_EQ(id.handle().value(), largest.value() + 1);
    }
    QyDbObjectId found;
    EXPECT_EQ(db->getAcDbObjectId(found, false, id.handle(), 0), Qycore::eOk);
    EXPECT_EQ(found, id);
  }
}

TEST_F(ObjectIndex, HandleTableAddRefusesNullAndTakenHandles) {
  QyDbHandleTable table;
  const QyDbObjectId a = Add(), b = Add();
  uint32_t low = 0, high = 0;
  table.SetCounter(0x100, 0);
  EXPECT_FALSE(table.add(QyDbHandle(), a));
  EXPECT_TRUE(table.add(QyDbHandle(0x80, 0), a));
  table.GetCounter(low, high);
  EXPECT_EQ(QyDbHandle(low, high), QyDbHandle(0x100, 0)) << "a smaller handle keeps the largest";
  EXPECT_FALSE(table.add(QyDbHandle(0x80, 0), b));
  // The handle that registration lets pass without an entry is entered like any other.
  EXPECT_TRUE(table.add(QyDbHandle::kInvalidHandle, b));
  table.GetCounter(low, high);
  EXPECT_EQ(QyDbHandle(low, high), QyDbHandle::kInvalidHandle);
  EXPECT_EQ(table.size(), 2u);
  QyDbObjectId found;
  EXPECT_EQ(table.find(QyDbHandle(0x80, 0), found), Qycore::eOk);
  EXPECT_EQ(found, a);
  EXPECT_EQ(table.allocate().value(), QyDbHandle::kInvalidHandle.value() + 1);
}

TEST_F(ObjectIndex, IdLookUpByIndexLeavesTheIdAlone) {
  const QyDbObjectId id = Add();
  QyDbObjectId kept = id, none;
  const unsigned index = KplDbgUtils::objIdToIdIndex(id) + 1;
  EXPECT_EQ(db->imp()->getAcDbObjectId(kept, index), Qycore::eOk);
  EXPECT_EQ(kept, id);
  EXPECT_EQ(db->imp()->getAcDbObjectId(none, index), Qycore::eInvalidIdRecord);
  EXPECT_TRUE(none.isNull());
}

TEST(HandleText, UpperCaseHexadecimalWithoutLeadingZeros) {
  struct Row {
    QyDbHandle handle;
    const char* text;
  };
  const Row rows[] = {
      {QyDbHandle(0x1F, 0), "1F"},
      {QyDbHandle(), "0"},
      {QyDbHandle(0xABCDEF, 0), "ABCDEF"},
      {QyDbHandle(0x1, 0x2), "200000001"},
      {QyDbHandle(0xFFFFFFFF, 0xFFFFFFFF), "FFFFFFFFFFFFFFFF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.handle.getString(), KvStringA(row.text));
  }
}

}  // namespace
