// Copying extension dictionaries between objects (records, filters and nested dictionaries,
// restoring erased records of the target) and extended data between entities.
#include "cadapi/global/KvExtensionCopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace {

class ExtensionCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
  }
  void TearDown() override { db.reset(); }

  // A record in the database with an extension dictionary; left closed.
  QyDbObjectId AddOwner() {
    auto* owner = new QyDbXrecord();
    QyDbObjectId id;
    EXPECT_EQ(db->addQyDbObject(id, owner, false), Qycore::eOk);
    EXPECT_EQ(owner->createExtensionDictionary(), Qycore::eOk);
    owner->close();
    return id;
  }

  static QyDbObjectId Add(QyDbDictionary* dictionary, LPCTSTR name, QyDbObject* object) {
    QyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, object, id), Qycore::eOk);
    object->close();
    return id;
  }

  static QyDbXrecord* Record(LPCTSTR text) {
    auto* record = new QyDbXrecord();
    resbuf* list = Kv::qyutBuildList(1, text, 0);
    record->setFromRbChain(list);
    Kv::qyutRelRb(list);
    return record;
  }

  static CString TextOf(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbXrecord> record(id);
    if (record.openStatus() != Qycore::eOk) return _T("<none>");
    resbuf* list = nullptr;
    record->rbChain(&list);
    CString text = list != nullptr ? CString(list->resval.rstring) : CString(_T("<empty>"));
    Kv::qyutRelRb(list);
    return text;
  }

  static QyDbObjectId Entry(const QyDbObjectId& dictionary, LPCTSTR name) {
    QyDbObjectPointer<QyDbDictionary> opened(dictionary);
    QyDbObjectId id;
    if (opened.openStatus() == Qycore::eOk) opened->getAt(name, id);
    return id;
  }

  static QyDbObjectId ExtensionOf(const QyDbObjectId& owner) {
    QyDbObjectPointer<QyDbObject> opened(owner);
    return opened->extensionDictionary();
  }

  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(ExtensionCopy, CopiesRecordsFiltersAndNestedDictionariesOnly) {
  const QyDbObjectId source = AddOwner();
  const QyDbObjectId target = AddOwner();
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(ExtensionOf(source), QyDb::kForWrite);
    ASSERT_EQ(dictionary.openStatus(), Qycore::eOk);
    Add(dictionary.object(), _T("A"), Record(_T("from source")));
    Add(dictionary.object(), _T("F"), new QyDbSpatialFilter());
    Add(dictionary.object(), _T("L"), new QyDbRasterImageDef());
    const QyDbObjectId nested = Add(dictionary.object(), _T("D"), new QyDbDictionary());
    QyDbObjectPointer<QyDbDictionary> d(nested, QyDb::kForWrite);
    ASSERT_EQ(d.openStatus(), Qycore::eOk);
    Add(d.object(), _T("B"), Record(_T("deep")));
    auto* deeper = new QyDbDictionary();
    const QyDbObjectId e = Add(d.object(), _T("E"), deeper);
    QyDbObjectPointer<QyDbDictionary> eOpen(e, QyDb::kForWrite);
    Add(eOpen.object(), _T("C"), Record(_T("deeper")));
  }
  // The target holds an erased record under the same name.
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(ExtensionOf(target), QyDb::kForWrite);
    const QyDbObjectId old = Add(dictionary.object(), _T("A"), Record(_T("old")));
    QyDbObjectPointer<QyDbXrecord> record(old, QyDb::kForWrite);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
  {
    QyDbObjectPointer<QyDbObject> from(source);
    QyDbObjectPointer<QyDbObject> to(target, QyDb::kForWrite);
    EXPECT_TRUE(Kv::copyExtensionDictionary(from.object(), to.object()));
  }
  const QyDbObjectId copied = ExtensionOf(target);
  const QyDbObjectId a = Entry(copied, _T("A"));
  {
    QyDbObjectPointer<QyDbXrecord> record(a);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);  // restored
  }
  EXPECT_EQ(TextOf(a), CString(_T("from source")));
  EXPECT_FALSE(Entry(copied, _T("F")).isNull());
  EXPECT_TRUE(Entry(copied, _T("L")).isNull());  // other classes are not copied
  const QyDbObjectId d = Entry(copied, _T("D"));
  EXPECT_EQ(TextOf(Entry(d, _T("B"))), CString(_T("deep")));
  EXPECT_EQ(TextOf(Entry(Entry(d, _T("E")), _T("C"))), CString(_T("deeper")));
  // The source keeps its own entries.
  EXPECT_EQ(TextOf(Entry(ExtensionOf(source), _T("A"))), CString(_T("from source")));
}

TEST_F(ExtensionCopy, RefusesObjectsOutsideADatabaseAndMissingDictionaries) {
  const QyDbObjectId source = AddOwner();
  QyDbObjectPointer<QyDbObject> from(source);
  QyDbXrecord loose;
  EXPECT_FALSE(Kv::copyExtensionDictionary(from.object(), &loose));
  EXPECT_TRUE(loose.extensionDictionary().isNull());
  EXPECT_FALSE(Kv::copyExtensionDictionary(from.object(), from.object()));
  EXPECT_FALSE(Kv::copyExtensionDictionary(nullptr, from.object()));
  // A source without an extension dictionary.
  auto* bare = new QyDbXrecord();
  QyDbObjectId bareId;
  ASSERT_EQ(db->addQyDbObject(bareId, bare, false), Qycore::eOk);
  bare->close();
  QyDbObjectPointer<QyDbObject> bareOpen(bareId);
  QyDbObjectPointer<QyDbObject> to(AddOwner(), QyDb::kForWrite);
  EXPECT_FALSE(Kv::copyExtensionDictionary(bareOpen.object(), to.object()));
  EXPECT_FALSE(Kv::copyExtensionDictionaryFun(nullptr, nullptr));
}

TEST_F(ExtensionCopy, ExtendedDataGoesToEveryEntityOfTheArray) {
  QyDbLine source, first, second;
  resbuf* data = Kv::qyutBuildList(1001, _T("APP"), 1000, _T("value"), 0);
  ASSERT_EQ(source.setXData(data), Qycore::eOk);
  Kv::qyutRelRb(data);
  QyArray<QyDbEntity*> targets;
  targets.append(&first);
  targets.append(nullptr);
  targets.append(&second);
  Kv::copEntityxData(&source, targets);
  for (QyDbLine* line : {&first, &second}) {
    resbuf* got = line->xData(_T("APP"));
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got->rbnext, nullptr);
    EXPECT_EQ(CString(got->rbnext->resval.rstring), CString(_T("value")));
    Kv::qyutRelRb(got);
  }
  QyDbLine empty, untouched;
  QyArray<QyDbEntity*> one;
  one.append(&untouched);
  Kv::copEntityxData(&empty, one);
  EXPECT_EQ(untouched.xData(nullptr), nullptr);
}

#ifndef KV_SERVER_FAMILY
// Exploding an insert into its owner gives every copy its source's extension dictionary.
TEST_F(ExtensionCopy, ExplodingIntoTheOwnerCopiesEachSourcesExtensionDictionary) {
  QyDbObjectId block;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("NOTED"));
    ASSERT_EQ(table->add(block, record), Qycore::eOk);
    record->close();
    table->close();
  }
  QyDbObjectId noted;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    ASSERT_EQ(record->appendAcDbEntity(noted, line), Qycore::eOk);
    ASSERT_EQ(line->createExtensionDictionary(), Qycore::eOk);
    QyDbObjectPointer<QyDbDictionary> extension(line->extensionDictionary(), QyDb::kForWrite);
    Add(extension.object(), _T("NOTE"), Record(_T("kept")));
    line->close();
  }
  QyDbObjectId insert;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> model(db->modelSpace(), QyDb::kForWrite);
    auto* reference = new QyDbBlockReference(QyGePoint3d(5, 0, 0), block);
    ASSERT_EQ(model->appendAcDbEntity(insert, reference), Qycore::eOk);
    reference->close();
  }
  QyDbObjectIdArray made;
  {
    QyDbObjectPointer<QyDbBlockReference> reference(insert, QyDb::kForRead);
    ASSERT_EQ(reference->addExplode(made), Qycore::eOk);
  }
  ASSERT_EQ(made.length(), 1);
  const QyDbObjectId extension = ExtensionOf(made[0]);
  ASSERT_FALSE(extension.isNull());
  EXPECT_NE(extension, ExtensionOf(noted));
  EXPECT_EQ(TextOf(Entry(extension, _T("NOTE"))), CString(_T("kept")));
}

enum class Road { kInsert, kMerge, kWriteBlock };

struct CarryCase {
  const char* name;
  Road road;
  bool asked;      // the caller's argument to carry extension dictionaries
  bool reference;  // a block reference rather than a line is copied
  bool carried;
};

// Insert and write block carry every copied entity's extension dictionary when asked to; a
// merge carries those of block references only; otherwise the copies have none.
TEST_F(ExtensionCopy, InsertMergeAndWriteBlockCarryExtensionDictionariesAsAsked) {
  const CarryCase cases[] = {
      {"insert asked", Road::kInsert, true, false, true},
      {"insert not asked", Road::kInsert, false, false, false},
      {"write block asked", Road::kWriteBlock, true, false, true},
      {"write block not asked", Road::kWriteBlock, false, false, false},
      {"merge of a line", Road::kMerge, false, false, false},
      {"merge of a block reference", Road::kMerge, false, true, true},
  };
  for (const CarryCase& c : cases) {
    SCOPED_TRACE(c.name);
    db = std::make_unique<QyDbDatabase>();
    QyDbDatabase source;
    QyDbEntity* entity = nullptr;
    if (c.reference) {
      QyDbSymbolTable* table = nullptr;
      ASSERT_EQ(source.getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
      auto* record = new QyDbBlockTableRecord();
      record->setName(_T("SHOWN"));
      QyDbObjectId block;
      ASSERT_EQ(table->add(block, record), Qycore::eOk);
      record->appendAcDbEntity(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
      record->close();
      table->close();
      entity = new QyDbBlockReference(QyGePoint3d(2, 0, 0), block);
    } else {
      entity = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    }
    const CString kind = entity->isA()->name();
    QyDbObjectId noted;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> model(source.modelSpace(), QyDb::kForWrite);
      ASSERT_EQ(model->appendAcDbEntity(noted, entity), Qycore::eOk);
      ASSERT_EQ(entity->createExtensionDictionary(), Qycore::eOk);
      QyDbObjectPointer<QyDbDictionary> extension(entity->extensionDictionary(), QyDb::kForWrite);
      Add(extension.object(), _T("NOTE"), Record(_T("kept")));
      entity->close();
    }
    std::unique_ptr<QyDbDatabase> written;
    QyDbObjectId receiver;
    switch (c.road) {
      case Road::kInsert:
        ASSERT_EQ(db->insert(receiver, _T("DROP"), &source, true, false, c.asked), Qycore::eOk);
        break;
      case Road::kMerge:
        ASSERT_EQ(db->Marge(&source), Qycore::eOk);
        receiver = db->modelSpace();
        break;
      case Road::kWriteBlock: {
        QyDbDatabase* target = nullptr;
        QyDbObjectIdArray ids;
        ids.append(noted);
        ASSERT_EQ(source.wblock(target, ids, QyGePoint3d::kOrigin, nullptr, c.asked), Qycore::eOk);
        written.reset(target);
        receiver = target->modelSpace();
        break;
      }
    }
    std::vector<QyDbObjectId> copies;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(receiver, QyDb::kForRead);
      ASSERT_EQ(record.openStatus(), Qycore::eOk);
      QyDbBlockTableRecordIterator* it = nullptr;
      record->newIterator(it, true, true);
      for (; it != nullptr && !it->done(); it->step(true, true)) {
        QyDbEntity* found = nullptr;
        if (it->getEntity(found, QyDb::kForRead) != Qycore::eOk) continue;
        if (kind == found->isA()->name()) copies.push_back(found->objectId());
        found->close();
      }
      delete it;
    }
    ASSERT_EQ(copies.size(), 1u);
    const QyDbObjectId extension = ExtensionOf(copies[0]);
    if (c.carried) {
      ASSERT_FALSE(extension.isNull());
      EXPECT_NE(extension, ExtensionOf(noted));
      EXPECT_EQ(TextOf(Entry(extension, _T("NOTE"))), CString(_T("kept")));
    } else {
      EXPECT_TRUE(extension.isNull());
    }
    written.reset();
    db.reset();
  }
}
#endif

}  // namespace
