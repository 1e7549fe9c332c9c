#pragma once
// What the tests of the whole bridge share: drawings converted through the whole read and save
// between the two databases of the fixture.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/values/tests/KitTestSupport.h"

namespace bridgetest {

class BridgeTest : public DatabasesTest {
 protected:
  void TearDown() override;

  // The DXF file read by the kit and converted into qyDb with the converter's read flags;
  // whether the conversion succeeded. The kit's drawing stays alive with the fixture.
  bool ReadFileIntoQyDb(const std::string& path);
  // qyDb converted into a new kit database and saved there as DXF (2013); whether the
  // conversion succeeded.
  bool SaveQyDbAsDxf(const std::string& path);

 private:
  OdDbDatabasePtr m_readFile;
};

}  // namespace bridgetest
