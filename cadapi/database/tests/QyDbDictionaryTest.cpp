// Dictionaries: upper-cased keys, generated "*U" keys, the refusals of setAt, erased entries
// seen by has and getAt by id but not by getSize or the iterator, and what filing carries.
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

namespace {

class Dictionary : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    dictionary = new QyDbDictionary();
    ASSERT_EQ(db->imp()->addQyDbObject(dictionaryId, dictionary, nullptr, true), Qycore::eOk);
  }
  void TearDown() override {
    dictionary->close();
    DatabaseTest::TearDown();
  }
  // A new entry under the key, closed; its id.
  QyDbObjectId Set(LPCTSTR key) {
    auto* object = new QyDbDictionary();
    QyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(key, object, id), Qycore::eOk);
    object->close();
    return id;
  }

  QyDbDictionary* dictionary = nullptr;  // open for write
  QyDbObjectId dictionaryId;
};

TEST_F(Dictionary, KeysAreStoredUpperCasedAndGeneratedAfterTheLargestNumber) {
  const QyDbObjectId abc = Set(_T("abc"));
  QyDbObjectId found;
  EXPECT_EQ(dictionary->getAt(_T("Abc"), found), Qycore::eOk);
  EXPECT_EQ(found, abc);
  QyDbObjectPointer<QyDbObject> entry(abc);
  EXPECT_EQ(entry->ownerId(), dictionaryId);
  entry.close();

  std::unique_ptr<QyDbDictionaryIterator> it(dictionary->newIterator());
  EXPECT_EQ(CString(it->name()), CString(_T("ABC")));

  Set(_T(""));
  EXPECT_TRUE(dictionary->has(_T("*u1")));
  Set(_T(""));
  EXPECT_TRUE(dictionary->has(_T("*U2")));
  Set(_T("*U7"));
  Set(_T("*Uxy"));
  Set(_T("*U"));
  Set(_T(""));
  EXPECT_TRUE(dictionary->has(_T("*U8")));
  EXPECT_EQ(dictionary->getSize(), 7);
}

TEST_F(Dictionary, SetAtRefusesTakenKeysObjectsInADatabaseAndDictionariesOutsideOne) {
  Set(_T("A"));
  auto* object = new QyDbDictionary();
  QyDbObjectId id;
  EXPECT_EQ(dictionary->setAt(_T("a"), object, id), Qycore::eDuplicateKey);
  EXPECT_EQ(object->imp()->record(), nullptr);  // the object got no id
  delete object;

  QyDbObjectPointer<QyDbObject> added(Set(_T("B")), QyDb::kForWrite);
  EXPECT_EQ(dictionary->setAt(_T(""), added.object(), id), Qycore::eDuplicateKey);

  QyDbDictionary lone;
  auto* orphan = new QyDbDictionary();
  EXPECT_EQ(lone.setAt(_T("x"), orphan, id), Qycore::eNoDatabase);
  delete orphan;
}

TEST_F(Dictionary, ErasedEntriesStayFindableButAreNotCountedOrWalked) {
  Set(_T("A"));
  const QyDbObjectId b = Set(_T("B"));
  const QyDbObjectId c = Set(_T("C"));
  {
    QyDbObjectPointer<QyDbObject> object(b, QyDb::kForWrite);
    object->erase();
  }
  EXPECT_EQ(dictionary->getSize(), 2);
  EXPECT_TRUE(dictionary->has(_T("b")));
  EXPECT_TRUE(dictionary->has(b));
  QyDbObjectId found;
  EXPECT_EQ(dictionary->getAt(_T("B"), found), Qycore::eOk);
  QyDbObject* object = nullptr;
  EXPECT_EQ(dictionary->getAt(_T("B"), object, QyDb::kForRead), Qycore::eKeyNotFound);
  EXPECT_EQ(object, nullptr);

  std::unique_ptr<QyDbDictionaryIterator> it(dictionary->newIterator());
  it->next();
  EXPECT_EQ(it->objectId(), c);
  ASSERT_EQ(it->getObject(object, QyDb::kForRead), Qycore::eOk);
  object->close();
  it->next();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->getObject(object), Qycore::eIteratorDone);
  EXPECT_EQ(it->name(), nullptr);
  EXPECT_TRUE(it->setPosition(b));  // erased entries are searched too
  EXPECT_FALSE(it->setPosition(dictionaryId));
  EXPECT_TRUE(it->done());
  it->start();
  EXPECT_FALSE(it->setPosition(QyDbObjectId()));
  EXPECT_FALSE(it->done());

  EXPECT_EQ(dictionary->remove(b), Qycore::eOk);
  EXPECT_EQ(dictionary->remove(b), Qycore::eInvalidInput);
  EXPECT_EQ(dictionary->remove(_T("c"), found), Qycore::eOk);
  EXPECT_EQ(found, c);
  EXPECT_FALSE(c.isErased());  // removing erases nothing
  EXPECT_EQ(dictionary->remove(_T("c")), Qycore::eInvalidInput);
  EXPECT_EQ(dictionary->getSize(), 1);
}

TEST_F(Dictionary, FilingCarriesTheFlagAndMergeStyleButNoEntries) {
  Set(_T("A"));
  dictionary->setTreatElementsAsHard(true);
  dictionary->setMergeStyle(QyDb::kDrcMangleName);
  QyDbDwgCopyFiler filer;
  ASSERT_EQ(dictionary->dwgOutFields(&filer), Qycore::eOk);
  filer.seek(0, 0);
  QyDbDictionary copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Qycore::eOk);
  EXPECT_TRUE(copy.isTreatElementsAsHard());
  EXPECT_EQ(copy.mergeStyle(), QyDb::kDrcMangleName);
  EXPECT_EQ(copy.getSize(), 0);
  std::unique_ptr<QyDbDictionaryIterator> it(copy.newIterator());
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
}

}  // namespace

namespace {

// An object's extension dictionary: made once, in the object's database, owned by the object,
// and kept by later calls; an object in no database gets none.
TEST_F(Dictionary, AnExtensionDictionaryIsMadeOnceAndOwnedByItsObject) {
  auto* owner = new QyDbDictionary();
  QyDbObjectId ownerId;
  ASSERT_EQ(dictionary->setAt(_T("OWNER"), owner, ownerId), Qycore::eOk);
  ASSERT_EQ(owner->createExtensionDictionary(), Qycore::eOk);
  const QyDbObjectId extension = owner->extensionDictionary();
  ASSERT_FALSE(extension.isNull());
  EXPECT_EQ(owner->createExtensionDictionary(), Qycore::eOk);
  EXPECT_EQ(owner->extensionDictionary(), extension);
  owner->close();
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, extension, QyDb::kForRead, false), Qycore::eOk);
  EXPECT_NE(QyDbDictionary::cast(opened), nullptr);
  EXPECT_EQ(opened->ownerId(), ownerId);
  EXPECT_EQ(opened->database(), db.get());
  opened->close();

  QyDbDictionary loose;
  EXPECT_EQ(loose.createExtensionDictionary(), Qycore::eNoDatabase);
  EXPECT_TRUE(loose.extensionDictionary().isNull());
}

}  // namespace
