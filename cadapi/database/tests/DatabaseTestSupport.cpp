#include "cadapi/database/tests/DatabaseTestSupport.h"

#include "cadapi/database/tests/DatabaseTestStart.h"

QYRX_DEFINE_MEMBERS(DbTestBox, QyDbEntity, nullptr)

void DatabaseTest::SetUp() {
  KvTestStart::Program();
  DbTestBox::rxInit(_T("DBTESTBOX"), -2, nullptr);
  db = std::make_unique<QyDbDatabase>();
  table = new QyDbBlockTable();
  ASSERT_EQ(db->imp()->addQyDbObject(tableId, table, nullptr, true), Qycore::eOk);
}

void DatabaseTest::TearDown() {
  if (table != nullptr) table->close();
  db.reset();
}

QyDbObjectId DatabaseTest::AddBlock(LPCTSTR name) {
  auto* record = new QyDbBlockTableRecord();
  if (name != nullptr && name[0] != 0) {
    EXPECT_EQ(record->setName(name), Qycore::eOk);
  }
  QyDbObjectId id;
  const Qycore::ErrorStatus status = table->add(id, record);
  EXPECT_EQ(status, Qycore::eOk);
  if (status != Qycore::eOk) {
    delete record;
    return QyDbObjectId();
  }
  record->close();
  return id;
}

QyDbObjectId DatabaseTest::AddBox(const QyDbObjectId& block, int32_t drawOrder) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  auto* box = new DbTestBox();
  box->setDrawOrder(drawOrder);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, box), Qycore::eOk);
  box->close();
  return id;
}

CString DatabaseTest::NameOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead, true);
  if (record.openStatus() != Qycore::eOk) return CString(_T("<not open>"));
  const TCHAR* name = nullptr;
  record->getName(name);
  return CString(name);
}
