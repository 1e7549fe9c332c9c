#include "dwgbridge/tests/BridgeTestSupport.h"

#include "dwgbridge/converter/KvOptDatabase.h"

namespace bridgetest {

bool BridgeTest::ReadFileIntoQyDb(const std::string& path) {
  m_readFile = Services().readFile(OdString(path));
  KvOptDatabase reader(m_readFile.get(), qyDb.get());
  KvOptDatabase::VisitedDrawings visited;
  return reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags());
}

bool BridgeTest::SaveQyDbAsDxf(const std::string& path) {
  OdDbDatabasePtr written = Services().createDatabase(true);
  {
    KvOptDatabase writer(written.get(), qyDb.get());
    if (!writer.Qy2Od()) return false;
  }
  written->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  return true;
}

void BridgeTest::TearDown() {
  m_readFile.reset();
  DatabasesTest::TearDown();
}

}  // namespace bridgetest
