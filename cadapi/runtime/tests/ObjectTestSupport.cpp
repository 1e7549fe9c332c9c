#include "cadapi/runtime/tests/ObjectTestSupport.h"

#include "cadapi/runtime/tests/RuntimeTestStart.h"

namespace {
QyRxObject* NewTestItem() { return new TestItem(); }
QyRxObject* NewTestOther() { return new TestOther(); }
int Count(const resbuf* items) {
  int n = 0;
  for (; items != nullptr; items = items->rbnext) ++n;
  return n;
}
}  // namespace

QYRX_DEFINE_MEMBERS(TestItem, QyDbObject, NewTestItem)
QYRX_DEFINE_MEMBERS(TestOther, QyDbObject, NewTestOther)

Qycore::ErrorStatus TestItem::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbObject::dwgOutFields(filer);
  filer->writeLong(m_value);
  filer->writeString(m_name.GetString());
  filer->writeHardPointerId(m_reference);
  return Qycore::eOk;
}

Qycore::ErrorStatus TestItem::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  filer->readLong(&m_value);
  TCHAR* text = nullptr;
  filer->readString(&text);
  m_name = text;
  Kv::qyutDelString(text);
  QyDbHardPointerId reference;
  filer->readHardPointerId(&reference);
  m_reference = reference;
  return Qycore::eOk;
}

void RecordingLink::undoPartialEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) {
  Kv::qyutRelRb(items);
}
void RecordingLink::undoEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) {
  editItemCounts.push_back(Count(items));
  Kv::qyutRelRb(items);
}
void RecordingLink::undoErase(QyDbDatabase*, const QyDbObjectId&, KvIdList*, QyRxClass*,
                              resbuf* items) {
  ++erases;
  Kv::qyutRelRb(items);
}
Qycore::ErrorStatus RecordingLink::cloneAdd(QyDbObject*, QyDbObject* clone) {
  if (cloneList == nullptr) return Qycore::eNotApplicable;
  QyDbObjectId id;
  QyDbHandle handle;
  return KvIdList::AddObject(cloneList, id, clone, nullptr, handle);
}

void ObjectStore::SetUp() {
  KvTestStart::Program();
  TestItem::rxInit(_T("TESTITEM"), -2, nullptr);
  TestOther::rxInit(_T("TESTOTHER"), -2, nullptr);
  list = new KvIdList();
  list->setDatabase(database());
  m_linkInstalled.emplace(&link);
}

void ObjectStore::TearDown() {
  delete list;
  m_linkInstalled.reset();
}

QyDbObjectId ObjectStore::AddClosed(int32_t value) {
  auto* item = new TestItem();
  item->setValue(value);
  QyDbObjectId id;
  QyDbHandle handle;
  EXPECT_EQ(KvIdList::AddObject(list, id, item, nullptr, handle), Qycore::eOk);
  EXPECT_EQ(item->close(), Qycore::eOk);
  return id;
}
