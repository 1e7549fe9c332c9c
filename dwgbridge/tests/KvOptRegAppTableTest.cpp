// Registered applications read from a drawing into the QyDb table and written from it into a
// kit database: one record per name, handles kept, "ACAD" left to the kit, and a name the kit
// table holds already reusing that record.
#include "dwgbridge/tables/KvOptRegAppTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cadapi/database/QyDbRegAppTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::BridgeTest;

// Name (upper case) to handle of every record.
using Names = std::map<std::string, uint64_t>;

// The keys are lower case, so callers look up "myapp" whatever case the record uses. If the table
// cannot be opened the map comes back empty, and a caller's at() then throws instead of comparing
// a made-up handle.
Names QyNames(QyDbDatabase* db) {
  Names names;
  QyDbSymbolTable* table = nullptr;
  if (db->getRegAppTable(table, QyDb::kForRead) != Qycore::eOk) return names;
  QyDbRegAppTableIterator* it = nullptr;
  static_cast<QyDbRegAppTable*>(table)->newIterator(it);
  for (; !it->done(); it->step()) {
    QyDbRegAppTableRecord* record = nullptr;
    // A record that fails to open is left out of the map; the loop still steps on, since step()
    // sits in the for header.
    if (it->getRecord(record) != Qycore::eOk) continue;
    const TCHAR* name = nullptr;
    record->getName(name);
    QyDbHandle handle;
    record->getAcDbHandle(handle);
    // Names that differ only in case share one entry, so size() counts distinct names, not
    // records. The high half is widened to 64 bits before the shift; handle 4A2 has high 0 and low
    // 0x4A2 and gives 0x4A2.
    names[OdCodePage::asciiLower(KvOdText::ToUtf8(name))] =
        (uint64_t{handle.high()} << 32) | handle.low();
    record->close();
  }
  // The iterator belongs to this function and is deleted while the table it walks is still open.
  delete it;
  table->close();
  return names;
}

// Builds the same map from the kit's side, with keys lowered the same way, so a handle here can be
// compared directly with one from QyNames.
Names KitNames(OdDbDatabase* db) {
  Names names;
  OdDbRegAppTablePtr table = db->getRegAppTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    names[OdCodePage::asciiLower(record->getName().utf8())] = record->handle().value();
  }
  return names;
}

// Group 5 is the handle in hexadecimal and group 2 the name: ACAD is 12, MYAPP 4A1 and OTHER 4A2.
// The tests rely on OTHER's 4A2 to tell a kept handle from a new one.
const char* kDrawing =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n5\n9\n70\n3\n"
    "0\nAPPID\n5\n12\n2\nACAD\n70\n0\n"
    "0\nAPPID\n5\n4A1\n2\nMYAPP\n70\n0\n"
    "0\nAPPID\n5\n4A2\n2\nOTHER\n70\n0\n"
    "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";

class RegAppTable : public BridgeTest {};

TEST_F(RegAppTable, ReadingGivesOneRecordPerName) {
  struct Case {
    uint32_t flags;
    bool keepHandles;
  };
  // Flags 0x4000 and 0x2 each keep the drawing's handles, while 0x1 lets the QyDb database give
  // its own.
  for (const Case& c : {Case{0x4000, true}, Case{0x2, true}, Case{0x1, false}}) {
    SCOPED_TRACE(c.flags);
    // Each case needs an empty database, or the OTHER read by the case before would already be
    // there and its handle would prove nothing.
    qyDb = std::make_unique<QyDbDatabase>();
    // The QyDb table holds MYAPP already: that record stays, the kit's copy is dropped.
    {
      QyDbSymbolTable* table = nullptr;
      ASSERT_EQ(qyDb->getRegAppTable(table, QyDb::kForWrite), Qycore::eOk);
      auto* record = new QyDbRegAppTableRecord();
      record->setName(_T("MyApp"));
      ASSERT_EQ(table->add(record), Qycore::eOk);
      record->close();
      table->close();
    }
    // Taken before the read, so the later comparison shows that MyApp's record was neither
    // replaced nor given the drawing's handle 4A1.
    uint64_t held = QyNames(qyDb.get()).at("myapp");
    OdDbDatabasePtr read = bridgetest::ReadDxf(kDrawing);
    KvOptDatabase converter(read.get(), qyDb.get());
    converter.setReadFlags(c.flags);
    EXPECT_TRUE(KvOptRegAppTable(&converter).Od2Qy());
    Names names = QyNames(qyDb.get());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at("myapp"), held);
    ASSERT_TRUE(names.count("acad") && names.count("other"));
    // Two truths are compared: with 0x4000 or 0x2 the handle must be 0x4A2, and with 0x1 it must
    // be something else.
    EXPECT_EQ(names.at("other") == 0x4A2, c.keepHandles);
  }
}

TEST_F(RegAppTable, ADuplicateNameOnReadIsDroppedWithoutHarmingTheNext) {
  // The QyDb table holds MYAPP already; OTHER after it still arrives.
  {
    OdDbDatabasePtr source = bridgetest::ReadDxf(kDrawing);
    KvOptDatabase first(source.get(), qyDb.get());
    first.setReadFlags(0x1);
    ASSERT_TRUE(KvOptRegAppTable(&first).Od2Qy());
  }
  uint64_t myapp = QyNames(qyDb.get()).at("myapp");
  // The repeated name comes first and in another case, with THIRD behind it, so THIRD arrives only
  // if the converter carries on after dropping a duplicate.
  const std::string again =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n2\n"
      "0\nAPPID\n5\n501\n2\nmyapp\n70\n0\n0\nAPPID\n5\n502\n2\nTHIRD\n70\n0\n"
      "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(again);
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x1);
  EXPECT_TRUE(KvOptRegAppTable(&converter).Od2Qy());
  Names names = QyNames(qyDb.get());
  // The first read left acad, myapp and other; the second adds only third, which makes four.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names.at("myapp"), myapp);
  EXPECT_TRUE(names.count("third"));
}

TEST_F(RegAppTable, WritingSendsEveryNameButAcadUnderItsHandle) {
  {
    OdDbDatabasePtr source = bridgetest::ReadDxf(kDrawing);
    KvOptDatabase reader(source.get(), qyDb.get());
    // Reading with 0x4000 gives the QyDb records the handles 4A1 and 4A2, which the write is then
    // expected to pass on.
    reader.setReadFlags(0x4000);
    ASSERT_TRUE(KvOptRegAppTable(&reader).Od2Qy());
  }
  // The QyDb ACAD written in lower case is not sent either.
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qyDb->getRegAppTable(table, QyDb::kForRead), Qycore::eOk);
    QyDbSymbolTableRecord* acad = nullptr;
    ASSERT_EQ(table->getAt(_T("ACAD"), acad, QyDb::kForWrite), Qycore::eOk);
    acad->setName(_T("acad"));
    acad->close();
    table->close();
  }
  Names qyNames = QyNames(qyDb.get());
  OdDbDatabasePtr target = bridgetest::Services().createDatabase(true);
  // The new kit database already has an ACAD of its own. Its handle is noted before the write to
  // show that the record stays untouched.
  uint64_t kitAcad = KitNames(target.get()).at("acad");
  KvOptDatabase writer(target.get(), qyDb.get());
  writer.setWriting();
  EXPECT_TRUE(KvOptRegAppTable(&writer).Qy2Od());
  Names names = KitNames(target.get());
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(names.at("acad"), kitAcad);
  EXPECT_EQ(names.at("myapp"), qyNames.at("myapp"));
  EXPECT_EQ(names.at("other"), qyNames.at("other"));
}

TEST_F(RegAppTable, ANameTheKitTableHoldsAlreadyReusesItsRecord) {
  // Writing used to abort here: the kit table refused the second record of the name.
  {
    OdDbDatabasePtr source = bridgetest::ReadDxf(kDrawing);
    KvOptDatabase reader(source.get(), qyDb.get());
    reader.setReadFlags(0x4000);
    ASSERT_TRUE(KvOptRegAppTable(&reader).Od2Qy());
  }
  OdDbDatabasePtr target = bridgetest::Services().createDatabase(true);
  // Added before the write and in another case than the drawing's MYAPP, so the match has to
  // ignore case.
  ASSERT_TRUE(target->newRegApp(OdString("MyApp")));
  uint64_t held = KitNames(target.get()).at("myapp");
  KvOptDatabase writer(target.get(), qyDb.get());
  writer.setWriting();
  EXPECT_TRUE(KvOptRegAppTable(&writer).Qy2Od());
  Names names = KitNames(target.get());
  EXPECT_EQ(names.size(), 3u);
  // The record keeps the handle the kit gave it; the QyDb handle 4A1 is not forced on a record
  // that exists already.
  EXPECT_EQ(names.at("myapp"), held);
  EXPECT_TRUE(names.count("other"));
}

}  // namespace
