// The id store: adding with handles, the list order and cursor, reuse of freed records,
// direct access guards, and ids that read their record without opening the object.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"

namespace {

// A handle table that takes even handles and hands out 0x100, 0x101, ...
class EvenHandles : public KvIdHandleTable {
 public:
  bool accept(const QyDbHandle& handle, const QyDbObjectId& id) override {
    if (handle.low() % 2 != 0) return false;
    entered[handle] = id;
    return true;
  }
  QyDbHandle next() override { return QyDbHandle(nextLow++, 0); }
  void enter(const QyDbHandle& handle, const QyDbObjectId& id) override { entered[handle] = id; }
  uint32_t nextLow = 0x100;
  std::map<QyDbHandle, QyDbObjectId> entered;
};

using IdStore = ObjectStore;

TEST_F(IdStore, AddingFilesTheObjectOpenForWriteWithAHandle) {
  EvenHandles handles;
  auto* item = new TestItem();
  QyDbObjectId id;
  QyDbHandle wanted(0x2A, 0);
  ASSERT_EQ(KvIdList::AddObject(list, id, item, &handles, wanted), Qycore::eOk);
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(item->objectId(), id);
  EXPECT_TRUE(item->isWriteEnabled());
  EXPECT_TRUE(id.record()->has(KvIdFlag::kNew));
  EXPECT_NE(id.record()->beforeImage, nullptr);
  EXPECT_EQ(handles.entered[wanted], id);
  EXPECT_EQ(item->close(), Qycore::eOk);
  EXPECT_FALSE(id.record()->has(KvIdFlag::kNew));
  EXPECT_FALSE(id.record()->has(KvIdFlag::kEditedBefore));
  EXPECT_EQ(id.record()->beforeImage, nullptr);

  // A refused handle is replaced by the table's next one, written back to the caller.
  QyDbObjectId second;
  QyDbHandle odd(0x2B, 0);
  ASSERT_EQ(KvIdList::AddObject(list, second, new TestItem(), &handles, odd), Qycore::eOk);
  EXPECT_EQ(odd, QyDbHandle(0x100, 0));
  EXPECT_EQ(handles.entered[odd], second);
  // The desktop keeps the handle in the id record, the server with the object.
  EXPECT_EQ(id.handle(), wanted);
  EXPECT_EQ(second.handle(), odd);
  second.record()->object->close();

  QyDbHandle none;
  EXPECT_EQ(KvIdList::AddObject(list, id, nullptr, &handles, none), Qycore::eInvalidInput);
}

TEST_F(IdStore, ListOrderCursorAndRecordReuse) {
  const QyDbObjectId a = AddClosed(1), b = AddClosed(2), c = AddClosed(3);
  auto walk = [this](bool forward, bool skipErased) {
    std::vector<QyDbObjectId> seen;
    KvIdList::Cursor cursor(*list, skipErased);
    forward ? cursor.toFirst() : cursor.toLast();
    for (; !cursor.done(); forward ? cursor.stepForward() : cursor.stepBackward()) {
      QyDbObjectId id;
      id.setRecord(cursor.current());
      seen.push_back(id);
    }
    return seen;
  };
  EXPECT_EQ(walk(true, false), (std::vector<QyDbObjectId>{c, b, a}));
  EXPECT_EQ(walk(false, false), (std::vector<QyDbObjectId>{a, b, c}));

  // Erased and marked for deletion: deleted at close, its record freed and then reused.
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, b, QyDb::kForWrite), Qycore::eOk);
  object->erase();
  b.record()->flags |= KvIdFlag::kDeleteAtClose;
  EXPECT_EQ(object->close(), Qycore::eOk);
  EXPECT_FALSE(b.isValid());
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(Kv::qydbOpenQyDbObject(object, b, QyDb::kForRead), Qycore::eNullObjectId);
  EXPECT_EQ(walk(true, false), (std::vector<QyDbObjectId>{c, a}));
  EXPECT_EQ(walk(false, false), (std::vector<QyDbObjectId>{a, c}));
  const QyDbObjectId d = AddClosed(4);
  EXPECT_EQ(d, b);  // the old id now names the new object
  EXPECT_TRUE(b.isValid());

  // An erased record is passed over when asked.
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, a, QyDb::kForWrite), Qycore::eOk);
  object->erase();
  object->close();
  EXPECT_EQ(walk(true, true), (std::vector<QyDbObjectId>{d, c}));
  EXPECT_EQ(walk(false, true), (std::vector<QyDbObjectId>{c, d}));
}

TEST_F(IdStore, IdQueriesReadTheRecordAndLeaveTheOpenStateAlone) {
  const QyDbObjectId id = AddClosed();
  QyDbObject* writer = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(writer, id, QyDb::kForWrite), Qycore::eOk);
  // Opening for read here would fail (83) and report the object as erased, and its close
  // would reset the writer's open state.
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), database());
  (void)id.handle();
  EXPECT_TRUE(writer->isWriteEnabled());
  static_cast<TestItem*>(writer)->setValue(9);  // still writable: no throw
  writer->close();

  QyDbObject* reader = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(reader, id, QyDb::kForRead), Qycore::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.record()->openState, KvOpenState::kRead);
  reader->close();

  QyDbObjectId none;
  EXPECT_TRUE(none.isNull());
  EXPECT_FALSE(none.isValid());
  EXPECT_TRUE(none.isErased());
  EXPECT_EQ(none.database(), nullptr);
  EXPECT_TRUE(none.handle().isNull());
}

TEST_F(IdStore, DirectAccessGuards) {
  const QyDbObjectId id = AddClosed();
  QyDbObject* writer = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(writer, id, QyDb::kForWrite), Qycore::eOk);
  {
    KvIdListDirectReadObject direct(id);
    EXPECT_EQ(direct.GetObjectW(), writer);
    EXPECT_EQ(id.record()->openState, KvOpenState::kRead);
  }
  EXPECT_EQ(id.record()->openState, KvOpenState::kWrite);
  {
    QyDbDirectRead read(id);
    EXPECT_EQ(read.GetObjectW(), writer);
    read.Close();
    EXPECT_EQ(id.record()->openState, KvOpenState::kWrite);
  }
  writer->close();
  {
    // Writes without asserts on a closed object.
    KvIdListDirectWriteObject direct(id);
    ASSERT_NE(direct.GetObjectW(), nullptr);
    EXPECT_TRUE(direct.GetObjectW()->isNoAssert());
    static_cast<TestItem*>(direct.GetObjectW())->setValue(5);
  }
  EXPECT_FALSE(id.record()->has(KvIdFlag::kNoAssert));
  KvIdListDirectReadObject nothing{QyDbObjectId()};
  EXPECT_EQ(nothing.GetObjectW(), nullptr);
}

TEST_F(IdStore, EntityNamesAndIdArrays) {
  const QyDbObjectId id = AddClosed();
  int32_t name[2] = {0, 0};
  EXPECT_EQ(Kv::qydbGetAdsName(name, id), Qycore::eOk);
  QyDbObjectId back;
  EXPECT_EQ(Kv::qydbGetObjectId(back, name), Qycore::eOk);
  EXPECT_EQ(back, id);
  EXPECT_EQ(QyDbObjectId().setFromOldId(id.asOldId()), id);

  // Id arrays grow 8, 16, 32, then by 64 KiB worth of ids per step.
  QyDbObjectIdArray ids;
  std::vector<int32_t> steps;
  for (int i = 0; i < 40000; ++i) {
    ids.append(id);
    if (steps.empty() || steps.back() != ids.physicalLength())
      steps.push_back(ids.physicalLength());
  }
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps[0], 8);
  EXPECT_EQ(steps[1], 16);
  EXPECT_EQ(steps[2], 32);
  const int32_t perStep = static_cast<int32_t>(65536 / sizeof(QyDbObjectId));
  EXPECT_EQ(steps.back() - steps[steps.size() - 2], perStep);
  EXPECT_EQ(ids[39999], id);

  EXPECT_EQ(QyDbFullSubentPath::kNullSubent.subentId(), QyDbSubentId(0u, -1));
  EXPECT_EQ(QyDbSubentId(QyDbObject::desc(), 3).type(), 5u);
  EXPECT_NE(QyDbSubentId(1u, 2), QyDbSubentId(1u, 3));
}

}  // namespace

namespace {

TEST_F(IdStore, SelectionSetsAreStandAloneRecords) {
  const QyDbObjectId member = AddClosed();
  int32_t name[2] = {0, 0};
  KvSelectionSet::Create(name);
  QyDbObjectIdArray* members = KvSelectionSet::Members(name);
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->growLength(), 8);
  members->append(member);
  QyDbObjectId asId;
  Kv::qydbGetObjectId(asId, name);
  EXPECT_FALSE(asId.isValid());  // in no list
  EXPECT_TRUE(asId.record()->has(KvIdFlag::kSelectionSet));
  auto* given = new QyDbObjectIdArray();
  int32_t second[2] = {0, 0};
  KvSelectionSet::Create(second, given);
  EXPECT_EQ(KvSelectionSet::Members(second), given);
  // An entity name is no set.
  int32_t entity[2] = {0, 0};
  Kv::qydbGetAdsName(entity, member);
  EXPECT_EQ(KvSelectionSet::Members(entity), nullptr);
  EXPECT_FALSE(KvSelectionSet::Free(entity));
  EXPECT_TRUE(KvSelectionSet::Free(name));
  EXPECT_TRUE(KvSelectionSet::Free(second));
  EXPECT_EQ(KvSelectionSet::Members(name), nullptr);
}

}  // namespace

namespace {

TEST_F(IdStore, ListEndTellsEveryObjectBeforeDeletingAny) {
  // The older object's persistent reactor is the newer one, which goes first from the head:
  // its goodbye must not reach a deleted reactor.
  const QyDbObjectId older = AddClosed();
  auto* watcher = new TestOther();
  QyDbObjectId watcherId;
  QyDbHandle handle;
  ASSERT_EQ(KvIdList::AddObject(list, watcherId, watcher, nullptr, handle), Qycore::eOk);
  watcher->close();
  {
    KvIdListDirectWriteObject direct(older);
    QyDbObjectIdArray reactors;
    reactors.append(watcherId);
    direct.GetObjectW()->imp()->SetPersistentReactors(reactors);
  }
  delete list;
  list = nullptr;
}

}  // namespace

namespace {

TEST_F(IdStore, OnlyLiveSelectionSetsAreTakenForSets) {
  int32_t name[2] = {0, 0};
  KvSelectionSet::Create(name);
  const int32_t stale[2] = {name[0], name[1]};
  EXPECT_TRUE(KvSelectionSet::IsValid(name));
  EXPECT_TRUE(KvSelectionSet::Free(name));
  // The freed record is not read again: the stale name is no set.
  EXPECT_FALSE(KvSelectionSet::IsValid(stale));
  EXPECT_EQ(KvSelectionSet::Members(stale), nullptr);
  int32_t again[2] = {stale[0], stale[1]};
  EXPECT_FALSE(KvSelectionSet::Free(again));
  // A record that looks like a set but was never made as one is refused.
  QyDbIdRecord forged{};
  forged.flags = KvIdFlag::kSelectionSet;
  QyDbIdRecord* address = &forged;
  int32_t made[2] = {0, 0};
  std::memcpy(made, &address, sizeof(address));
  EXPECT_FALSE(KvSelectionSet::IsValid(made));
  EXPECT_EQ(KvSelectionSet::Members(made), nullptr);
  EXPECT_FALSE(KvSelectionSet::IsValid(nullptr));
}

}  // namespace
