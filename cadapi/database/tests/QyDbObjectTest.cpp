// The open and close protocol: statuses of opening, asserts, undo filers and their hand-over,
// what the database hears at close, notifications with reactors that change the reactor set,
// copying and cloning through the chain filer, and the smart pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/runtime/KvScopedOption.h"
#include "cadapi/runtime/KvDisplayDataControl.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"
#include "cadapi/runtime/KvServices.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/desktop/KvAnimationStatus.h"
#endif

namespace {

using ObjectProtocol = ObjectStore;

TEST_F(ObjectProtocol, OpenStatuses) {
  const QyDbObjectId id = AddClosed();
  QyDbObject* object = nullptr;
  QyDbObject* again = nullptr;
  QyDbObjectId stale;
  stale.setFromOldId(0);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(object, stale, QyDb::kForRead), Qycore::eNullObjectId);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForNotify), Qycore::eInvalidInput);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(id.record()->openState, KvOpenState::kClosed);

  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(again, id, QyDb::kForRead), Qycore::eWasOpenForWrite);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(again, id, QyDb::kForWrite), Qycore::eWasOpenForWrite);
  {
    CDisableOpenProtect override;
    EXPECT_EQ(Kv::qydbOpenQyDbObject(again, id, QyDb::kForRead), Qycore::eOk);
    EXPECT_EQ(id.record()->openState, KvOpenState::kRead);
  }
  object->close();

  // Erased: 80, unless asked for or under the override.
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  object->erase();
  object->close();
  EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eWasErased);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, true), Qycore::eOk);
  object->close();
  {
    CDisableOpenProtect override;
    EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eOk);
    object->close();
  }

  // Two read opens, one close: closed. A write open over a reader is allowed.
  const QyDbObjectId other = AddClosed();
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, other, QyDb::kForRead), Qycore::eOk);
  ASSERT_EQ(Kv::qydbOpenQyDbObject(again, other, QyDb::kForRead), Qycore::eOk);
  object->close();
  EXPECT_EQ(other.record()->openState, KvOpenState::kClosed);
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, other, QyDb::kForRead), Qycore::eOk);
  EXPECT_EQ(Kv::qydbOpenQyDbObject(again, other, QyDb::kForWrite), Qycore::eOk);
  EXPECT_TRUE(object->isWriteEnabled());
  object->close();
}

TEST_F(ObjectProtocol, WritesNeedAWriteOpen) {
  const QyDbObjectId id = AddClosed(3);
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eOk);
  auto* item = static_cast<TestItem*>(object);
  EXPECT_EQ(item->value(), 3);
  try {
    item->setValue(4);
    ADD_FAILURE() << "no assert";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "assertWriteEnabled");
  }
  EXPECT_THROW(item->erase(), std::logic_error);
  EXPECT_THROW(item->addReactor(nullptr), std::logic_error);
  {
    CDisableAssertWrite off;
    item->setValue(4);
  }
  EXPECT_EQ(item->upgradeOpen(), Qycore::eOk);
  item->setValue(5);
  EXPECT_TRUE(id.record()->has(KvIdFlag::kModified));
  EXPECT_EQ(item->downgradeOpen(), Qycore::eOk);
  EXPECT_EQ(id.record()->openState, KvOpenState::kRead);
  EXPECT_FALSE(id.record()->has(KvIdFlag::kModified));
  item->close();
  // A closed object reads without an exception.
  EXPECT_EQ(item->value(), 5);
  EXPECT_FALSE(item->isErased());
  // An object in no database is readable and writable.
  TestItem loose;
  loose.setValue(1);
  EXPECT_TRUE(loose.isErased());
  EXPECT_TRUE(loose.isNewObject());
  EXPECT_EQ(loose.upgradeOpen(), Qycore::eInvalidInput);
  EXPECT_EQ(loose.clear(), Qycore::eNotApplicable);
}

TEST_F(ObjectProtocol, CloseTellsTheDatabaseAndTheUndoStore) {
  link.recording = true;
  const QyDbObjectId id = AddClosed();
  EXPECT_EQ(link.added, 1);  // a new object closed: one addition
  EXPECT_FALSE(id.record()->has(KvIdFlag::kEditedBefore));
  EXPECT_EQ(link.objectModifiedIds.size(), 1u);

  // Open for write and close without a change: the event fires, the flags stay.
  link.objectModifiedIds.clear();
  link.modifiedMarks = 0;
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  object->close();
  EXPECT_EQ(link.objectModifiedIds, std::vector<QyDbObjectId>{id});
  EXPECT_EQ(link.modifiedMarks, 0);
  EXPECT_TRUE(id.record()->has(KvIdFlag::kEditedBefore));

  // A change: the before image holds the state before the first change only.
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  auto* item = static_cast<TestItem*>(object);
  item->setValue(7);
  item->setValue(8);
  object->close();
  EXPECT_EQ(link.modifiedMarks, 1);
  ASSERT_EQ(link.editItemCounts.size(), 2u);
  EXPECT_EQ(link.editItemCounts[0], 0);
  EXPECT_EQ(link.editItemCounts[1], 4);  // erased flag, value, name, reference

  // Erased and marked for deletion: an erase for the undo store, no event for a deleted object.
  link.objectModifiedIds.clear();
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  object->erase();
  id.record()->flags |= KvIdFlag::kDeleteAtClose;
  object->close();
  EXPECT_EQ(link.erases, 1);
  EXPECT_TRUE(link.objectModifiedIds.empty());

  // Without the close work the database hears nothing.
  const QyDbObjectId quiet = AddClosed();
  link.modifiedMarks = 0;
  link.objectModifiedIds.clear();
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, quiet, QyDb::kForWrite), Qycore::eOk);
  static_cast<TestItem*>(object)->setValue(1);
  {
    const KvScopedOption<bool> noCloseOption(ArxThreadSwitches::Get().enableCloseOption, false);
    object->close();
  }
  EXPECT_EQ(link.modifiedMarks, 0);
  EXPECT_TRUE(link.objectModifiedIds.empty());
  EXPECT_EQ(quiet.record()->openState, KvOpenState::kClosed);
}

TEST_F(ObjectProtocol, ReopeningForWriteUnderTheOverrideKeepsTheBeforeImage) {
  link.recording = true;
  const QyDbObjectId id = AddClosed(1);
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  static_cast<TestItem*>(object)->setValue(2);
  QyDbUndoFiler* before = id.record()->beforeImage;
  ASSERT_NE(before->firstItem(), nullptr);
  {
    CDisableOpenProtect override;
    QyDbObject* again = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(again, id, QyDb::kForWrite), Qycore::eOk);
  }
  // The same filers, still holding the first change's before image (no leak, nothing lost).
  EXPECT_EQ(id.record()->beforeImage, before);
  object->close();
  ASSERT_EQ(link.editItemCounts.size(), 1u);
  EXPECT_EQ(link.editItemCounts[0], 4);
}

// A reactor that records what it hears and can remove itself or another one.
class CountingReactor : public QyDbObjectReactor {
 public:
  void objectClose(const QyDbObject* object) override { Hear(object); }
  void modified(const QyDbObject* object) override { Hear(object); }
  void erased(const QyDbObject* object, bool erasing) override {
    erasedStates.push_back(erasing);
    Hear(object);
  }
  void openedForModify(const QyDbObject* object) override { Hear(object); }
  void Hear(const QyDbObject* object) {
    ++heard;
    if (removeOnHear != nullptr)
      const_cast<QyDbObject*>(object)->imp()->removeReactor(removeOnHear);
  }
  int heard = 0;
  std::vector<bool> erasedStates;
  QyDbObjectReactor* removeOnHear = nullptr;
};

TEST_F(ObjectProtocol, ReactorsMayRemoveThemselvesDuringAnyNotification) {
  const QyDbObjectId id = AddClosed();
  QyDbObject* object = nullptr;
  // Every notification kind, with a reactor that removes itself: the walk goes on to the
  // next reactor.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    CountingReactor reactors[3];
    for (CountingReactor& r : reactors) object->addReactor(&r);
    for (CountingReactor& r : reactors) r.removeOnHear = &r;
    if (kind == 0) static_cast<TestItem*>(object)->setValue(kind);  // modified
    if (kind == 1) object->erase(false);                            // no change: nobody hears
    if (kind == 1) object->imp()->Notifyerased(true);
    if (kind == 2) object->imp()->NotifyopenedForModify();
    for (CountingReactor& r : reactors) EXPECT_EQ(r.heard, 1);
    EXPECT_TRUE(object->imp()->reactors().empty());
    object->close();
  }
  // A reactor removed by an earlier one of the same walk is not told.
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  CountingReactor first, second;
  QyDbObjectReactor* lower = &first < &second ? static_cast<QyDbObjectReactor*>(&first) : &second;
  QyDbObjectReactor* upper = lower == &first ? static_cast<QyDbObjectReactor*>(&second) : &first;
  static_cast<CountingReactor*>(lower)->removeOnHear = upper;
  object->addReactor(&first);
  object->addReactor(&second);
  object->addReactor(&first);  // once only
  EXPECT_EQ(object->imp()->reactors().size(), 2u);
  static_cast<TestItem*>(object)->setValue(1);
  EXPECT_EQ(static_cast<CountingReactor*>(upper)->heard, 0);
  object->removeReactor(lower);
  object->close();
}

#ifndef KV_SERVER_FAMILY
// While the desktop kernel runs an animation outside its own frame drawing, closing skips the
// close work (the database hears nothing and reactors are not told, though the object ends up
// closed) and reads skip their check. The frame drawing runs both again.
TEST_F(ObjectProtocol, CloseWorkStandsAsideWhileAnAnimationRuns) {
  struct Row {
    bool animation, drawFrame, closeWork;
  };
  const Row rows[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.animation << row.drawFrame);
    const QyDbObjectId id = AddClosed();
    link.modifiedMarks = 0;
    link.objectModifiedIds.clear();
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    CountingReactor reactor;
    object->addReactor(&reactor);
    static_cast<TestItem*>(object)->setValue(3);
    reactor.heard = 0;
    status->SetAnimation(row.animation);
    status->SetDrawFrame(row.drawFrame);
    EXPECT_EQ(object->close(), Qycore::eOk);
    // The read check stands aside in the same state: an unknown open state passes it.
    id.record()->openState = 7;
    if (row.closeWork)
      EXPECT_THROW(static_cast<TestItem*>(object)->value(), std::logic_error);
    else
      EXPECT_NO_THROW(static_cast<TestItem*>(object)->value());
    id.record()->openState = KvOpenState::kClosed;
    status->SetAnimation(false);
    status->SetDrawFrame(false);
    EXPECT_EQ(id.record()->openState, KvOpenState::kClosed);
    EXPECT_EQ(reactor.heard, row.closeWork ? 1 : 0);
    EXPECT_EQ(link.modifiedMarks, row.closeWork ? 1 : 0);
    EXPECT_EQ(link.objectModifiedIds.size(), row.closeWork ? 1u : 0u);
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    object->removeReactor(&reactor);
    object->close();
  }
}
#endif

// What an object tells its display-data control, and whether the control still lives.
class RecordingControl : public KvDisplayDataControl {
 public:
  explicit RecordingControl(int* deleted) : m_deleted(deleted) {}
  ~RecordingControl() override { ++*m_deleted; }
  void OnOpenForWrite(uint32_t flags) override { flags_.push_back(flags); }
  void OnClose() override { ++closes; }
  std::vector<uint32_t> flags_;
  int closes = 0;

 private:
  int* m_deleted;
};

TEST_F(ObjectProtocol, DisplayDataControlHearsWriteChecksAndClosesAndIsOwned) {
  // The count outlives the test's body: the control still set is deleted with the database at
  // tear-down, and counts then.
  static int deleted;
  deleted = 0;
  const QyDbObjectId id = AddClosed();
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  auto* control = new RecordingControl(&deleted);
  object->imp()->SetDisplayDataControl(control);
  static_cast<TestItem*>(object)->setValue(4);
  object->assertWriteEnabled(false, true, false);
  CountingReactor reactor;
  object->addReactor(&reactor);
  object->removeReactor(&reactor);
  EXPECT_EQ(control->flags_, (std::vector<uint32_t>{0x6, 0x2 | 0x8, 0x8, 0x8}));
  EXPECT_EQ(object->close(), Qycore::eOk);
  EXPECT_EQ(control->closes, 1);
  // A read close is told as well; a close while the close switch is off is not.
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eOk);
  object->close();
  EXPECT_EQ(control->closes, 2);
  {
    CDisableCloseOption off;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    object->close();
  }
  EXPECT_EQ(control->closes, 2);
  // Setting the same control keeps it; another one deletes it.
  object->imp()->SetDisplayDataControl(control);
  EXPECT_EQ(deleted, 0);
  auto* second = new RecordingControl(&deleted);
  object->imp()->SetDisplayDataControl(second);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(object->imp()->displayDataControl(), second);
  // The object's end takes its control with it.
  auto* loose = new TestItem();
  loose->imp()->SetDisplayDataControl(new RecordingControl(&deleted));
  delete loose;
  EXPECT_EQ(deleted, 2);
}

TEST_F(ObjectProtocol, ErasedIsSentOncePerChange) {
  const QyDbObjectId id = AddClosed();
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  CountingReactor reactor;
  object->addReactor(&reactor);
  object->erase(true);
  object->erase(true);
  object->erase(false);
  EXPECT_EQ(reactor.erasedStates, (std::vector<bool>{true, false}));
  object->removeReactor(&reactor);
  object->close();
}

TEST_F(ObjectProtocol, CloneAndCopyFromRoundTripThroughTheCopyFiler) {
  const QyDbObjectId target = AddClosed(1);
  auto* source = new TestItem();
  source->setValue(42);
  source->setName(CString(_T("name")));
  source->setReference(target);
  QyDbObjectId sourceId;
  QyDbHandle handle;
  ASSERT_EQ(KvIdList::AddObject(list, sourceId, source, nullptr, handle), Qycore::eOk);
  source->close();

  QyDbObjectPointer<TestItem> reader(sourceId);
  ASSERT_EQ(reader.openStatus(), Qycore::eOk);
  {
    QyDbObjectPointer<TestItem> copy(static_cast<TestItem*>(reader->clone()));
    ASSERT_NE(copy.object(), nullptr);
    EXPECT_TRUE(copy->isNewObject());
    EXPECT_EQ(copy->value(), 42);
    EXPECT_EQ(copy->name(), CString(_T("name")));
    EXPECT_EQ(copy->reference(), target);
    // The copy is deleted when the pointer goes, since it is in no database.
  }
  QyDbObjectPointer<TestItem> writer(target, QyDb::kForWrite);
  ASSERT_EQ(writer.openStatus(), Qycore::eOk);
  EXPECT_EQ(writer->copyFrom(reader.object()), Qycore::eOk);
  EXPECT_EQ(writer->value(), 42);
  EXPECT_EQ(writer->reference(), target);
  EXPECT_EQ(writer->copyFrom(nullptr), Qycore::eInvalidInput);
  TestOther other;
  EXPECT_EQ(writer->copyFrom(&other), Qycore::eOk);  // another object class files the same base
}

TEST_F(ObjectProtocol, SmartPointerChecksTheClass) {
  auto* other = new TestOther();
  QyDbObjectId id;
  QyDbHandle handle;
  ASSERT_EQ(KvIdList::AddObject(list, id, other, nullptr, handle), Qycore::eOk);
  other->close();
  {
    QyDbObjectPointer<TestItem> wrong(id);
    EXPECT_EQ(wrong.openStatus(), Qycore::eWrongObjectType);
    EXPECT_EQ(wrong.object(), nullptr);
    EXPECT_EQ(id.record()->openState, KvOpenState::kClosed);
  }
  {
    QyDbObjectPointer<QyDbObject> right(id, QyDb::kForWrite);
    EXPECT_EQ(right.openStatus(), Qycore::eOk);
    EXPECT_EQ(id.record()->openState, KvOpenState::kWrite);
  }
  EXPECT_EQ(id.record()->openState, KvOpenState::kClosed);
}

TEST_F(ObjectProtocol, DeepCloneFilesTheObjectAndFollowsItsIds) {
  const QyDbObjectId leaf = AddClosed(5);
  auto* root = new TestItem();
  root->setValue(6);
  root->setReference(leaf);
  QyDbObjectId rootId;
  QyDbHandle handle;
  ASSERT_EQ(KvIdList::AddObject(list, rootId, root, nullptr, handle), Qycore::eOk);
  root->close();

  KvIdList destination;
  QyDbObjectPointer<TestItem> reader(rootId);
  QyDbObject* clone = nullptr;
  auto& mapping = *reinterpret_cast<QyDbIdMapping*>(&databaseStandIn);
  // Without a database to add it to, nothing is cloned.
  EXPECT_EQ(reader->deepClone(nullptr, clone, mapping), Qycore::eNotApplicable);
  EXPECT_EQ(clone, nullptr);
  link.cloneList = &destination;
  EXPECT_EQ(reader->deepClone(nullptr, clone, mapping), Qycore::eOk);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(static_cast<TestItem*>(clone)->value(), 6);
  clone->close();
  // The root and the object it refers to.
  int count = 0;
  for (QyDbIdRecord* r = destination.head(); r != nullptr; r = r->next) ++count;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(leaf.record()->openState, KvOpenState::kClosed);
}

}  // namespace

namespace {

class DictionaryLink : public RecordingLink {
 public:
  Qycore::ErrorStatus addExtensionDictionary(QyDbDatabase*, const QyDbObjectId& owner,
                                             const QyDbHandle*, QyDbObjectId& dictionary) override {
    ++made;
    lastOwner = owner;
    dictionary = answer;
    return Qycore::eOk;
  }
  int made = 0;
  QyDbObjectId lastOwner;
  QyDbObjectId answer;
};

TEST_F(ObjectProtocol, ExtensionDictionaryAndAttachments) {
  TestItem loose;
  EXPECT_EQ(loose.createExtensionDictionary(), Qycore::eNoDatabase);
  const QyDbObjectId id = AddClosed();
  QyDbObjectPointer<TestItem> item(id, QyDb::kForWrite);
  // Without a database layer nothing is made.
  EXPECT_EQ(item->createExtensionDictionary(), Qycore::eNotApplicable);
  EXPECT_TRUE(item->extensionDictionary().isNull());
  DictionaryLink dictionaries;
  dictionaries.answer = AddClosed();
  {
    const KvScopedService<KvObjectDatabaseLink> installed(&dictionaries);
    EXPECT_EQ(item->createExtensionDictionary(), Qycore::eOk);
    EXPECT_EQ(item->createExtensionDictionary(), Qycore::eOk);  // has one: nothing more
  }
  EXPECT_EQ(dictionaries.made, 1);
  EXPECT_EQ(dictionaries.lastOwner, id);
  EXPECT_EQ(item->extensionDictionary(), dictionaries.answer);

  EXPECT_EQ(item->GetInnerAryBinData(), nullptr);
  KvInnerBinDataArray attachments;
  attachments.append(KvInnerBinData{std::malloc(8), 8});
  item->SetInnerAryBinData(&attachments);
  EXPECT_EQ(attachments[0].data, nullptr);
}

}  // namespace

namespace {

// Tables and records served from the test's id list.
class TableLink : public RecordingLink {
 public:
  Qycore::ErrorStatus getSymbolTable(QyDbDatabase*, QyRxClass* cls, QyDb::OpenMode mode,
                                     QyDbObject*& table) override {
    asked = cls;
    return Kv::qydbOpenQyDbObject(table, served, mode);
  }
  Qycore::ErrorStatus getSymbolTableRecord(QyDbDatabase*, QyRxClass* cls, const TCHAR* name,
                                           QyDb::OpenMode mode, bool openErased,
                                           QyDbObject*& record) override {
    asked = cls;
    if (CString(name) != CString(_T("NAMED")))
      return Qycore::eNotApplicable;  // whatever the table says
    return Kv::qydbOpenQyDbObject(record, served, mode, openErased);
  }
  QyDbObjectId served;
  QyRxClass* asked = nullptr;
};

TEST_F(ObjectProtocol, TableAndRecordPointers) {
  TableLink tables;
  tables.served = AddClosed(8);
  const KvScopedService<KvObjectDatabaseLink> installed(&tables);
  {
    QyDbSymbolTablePointer<TestItem> none(nullptr);
    EXPECT_EQ(none.openStatus(), Qycore::eNullPointer);
    QyDbSymbolTablePointer<TestItem> table(database(), QyDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    EXPECT_EQ(tables.asked, TestItem::desc());
    EXPECT_EQ(table->value(), 8);
    EXPECT_TRUE(table->isWriteEnabled());
  }
  EXPECT_EQ(tables.served.record()->openState, KvOpenState::kClosed);
  {
    QyDbSymbolTableRecordPointer<TestItem> unnamed(nullptr, database());
    EXPECT_EQ(unnamed.openStatus(), Qycore::eNullPointer);
    QyDbSymbolTableRecordPointer<TestItem> missing(_T("OTHER"), database());
    EXPECT_EQ(missing.openStatus(), Qycore::eNotApplicable);
    QyDbSymbolTableRecordPointer<TestOther> wrongClass(_T("NAMED"), database());
    EXPECT_EQ(wrongClass.openStatus(), Qycore::eWrongObjectType);
    EXPECT_EQ(tables.served.record()->openState, KvOpenState::kClosed);
    QyDbSymbolTableRecordPointer<TestItem> record(_T("NAMED"), database());
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_EQ(record->value(), 8);
  }
}

}  // namespace

namespace {

TEST_F(ObjectProtocol, PersistentReactorObjectsHearThroughTheirOwnSlots) {
  auto* watcher = new TestOther();
  QyDbObjectId watcherId;
  QyDbHandle handle;
  ASSERT_EQ(KvIdList::AddObject(list, watcherId, watcher, nullptr, handle), Qycore::eOk);
  watcher->close();
  const QyDbObjectId id = AddClosed();
  QyDbObjectPointer<TestItem> item(id, QyDb::kForWrite);
  QyDbObjectIdArray reactors;
  reactors.append(watcherId);
  item->imp()->SetPersistentReactors(reactors);
  EXPECT_EQ(watcher->ownerId(), id);  // set without opening the watcher
  EXPECT_FALSE(watcherId.record()->has(KvIdFlag::kNoAssert));
  item->setValue(3);
  EXPECT_EQ(watcher->heard, std::vector<const QyDbObject*>{item.object()});
  EXPECT_EQ(watcherId.record()->openState, KvOpenState::kClosed);
  // A watcher open for write cannot be opened to hear: it is passed over.
  QyDbObject* open = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(open, watcherId, QyDb::kForWrite), Qycore::eOk);
  item->setValue(4);
  EXPECT_EQ(watcher->heard.size(), 1u);
  open->close();
}

// A close tells the reactors of either kind when the object has only that kind, and nobody
// when it has none.
TEST_F(ObjectProtocol, CloseTellsReactorsOfEitherKindAlone) {
  struct Row {
    bool persistent, transient;
  };
  const Row rows[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.persistent << row.transient);
    auto* watcher = new TestOther();
    QyDbObjectId watcherId;
    QyDbHandle handle;
    ASSERT_EQ(KvIdList::AddObject(list, watcherId, watcher, nullptr, handle), Qycore::eOk);
    watcher->close();
    const QyDbObjectId id = AddClosed();
    CountingReactor reactor;
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
    if (row.persistent) {
      QyDbObjectIdArray reactors;
      reactors.append(watcherId);
      object->imp()->SetPersistentReactors(reactors);
    }
    if (row.transient) object->addReactor(&reactor);
    object->close();
    watcher->closed.clear();
    reactor.heard = 0;

    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead), Qycore::eOk);
    object->close();
    EXPECT_EQ(std::count(watcher->closed.begin(), watcher->closed.end(), object),
              row.persistent ? 1 : 0);
    EXPECT_EQ(reactor.heard, row.transient ? 1 : 0);
    // The transient reactor goes with this scope.
    object->imp()->removeReactor(&reactor);
  }
}

}  // namespace
