// Drawings made by ezdxf (layers with flags, index and true colours, line weights and
// linetypes; a linetype with a text dash; two dimension styles with arrow blocks) read by the
// kit's codec, converted into the QyDb database, converted back into a new kit database and
// written: ezdxf finds the three tables as they were, and a second round trip changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptDimStyleTable.h"
#include "dwgbridge/tables/KvOptLayerTable.h"
#include "dwgbridge/tables/KvOptLineTypeTable.h"
#include "dwgbridge/tables/KvOptTextStyleTable.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

std::string SourceDir() {
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

class TablesRoundTrip : public BridgeTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The kit's block records paired with QyDb ones of the same names (the block table's own
  // converter is not part of these tables).
  static void PairBlocks(OdDbDatabase* od, QyDbDatabase* qy, KvOptDatabase& converter,
                         bool reading) {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qy->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    OdDbBlockTablePtr blocks = od->getBlockTableId().safeOpenObject(true);
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      const CString name = KvOdText::ToCString(it->getRecord()->getName());
      QyDbObjectId id;
      if (table->getAt(name, id) != Qycore::eOk) {
        auto* record = new QyDbBlockTableRecord();
        record->setName(name);
        ASSERT_EQ(table->add(id, record), Qycore::eOk) << KvOdText::ToUtf8(name);
        record->close();
      }
      if (reading)
        converter.blocks().recordOd2Qy(it->getRecordId(), id);
      else
        converter.blocks().recordQy2Od(id, it->getRecordId());
    }
    table->close();
  }

  // Reads the drawing, converts its tables into the QyDb database and back into a new kit
  // database, and writes that.
  static void RoundTrip(const std::string& source, QyDbDatabase* qy, const std::string& target) {
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(source));
    {
      KvOptDatabase converter(read.get(), qy);
      converter.setReadFlags(0x4000);
      ASSERT_TRUE(KvOptTextStyleTable(&converter).Od2Qy());
      ASSERT_TRUE(KvOptLineTypeTable(&converter).Od2Qy());
      ASSERT_TRUE(KvOptLayerTable(&converter).Od2Qy());
      PairBlocks(read.get(), qy, converter, true);
      ASSERT_TRUE(KvOptDimStyleTable(&converter).Od2Qy());
    }
    OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
    // Blocks of the drawing, as the block table converter would have made them.
    {
      OdDbBlockTablePtr blocks = out->getBlockTableId().safeOpenObject(true);
      OdDbBlockTablePtr source = read->getBlockTableId().safeOpenObject();
      for (OdDbSymbolTableIteratorPtr it = source->newIterator(); !it->done(); it->step()) {
        const OdString name = it->getRecord()->getName();
        if (!blocks->getAt(name).isNull()) continue;
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        blocks->add(block.get());
      }
    }
    {
      KvOptDatabase converter(out.get(), qy);
      converter.setWriting();
      ASSERT_TRUE(KvOptTextStyleTable(&converter).Qy2Od());
      ASSERT_TRUE(KvOptLineTypeTable(&converter).Qy2Od());
      ASSERT_TRUE(KvOptLayerTable(&converter).Qy2Od());
      PairBlocks(out.get(), qy, converter, false);
      ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
    }
    out->writeFile(OdString(target), OdDb::kDxf, OdDb::kDHL_1024);
  }
};

TEST_P(TablesRoundTrip, ReadAndWrittenBackTheTablesMatchTheOriginal) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("tables");
  bridgetest::RunPythonFile(SourceDir() + "/dwgbridge/sdk/tests/make_fixtures.py", {folder.Path()});
  const std::string original = folder / (std::string(GetParam()) + ".dxf");
  bridgetest::FontManagerScope fonts;
  const std::string written = folder / "written.dxf";
  ASSERT_NO_FATAL_FAILURE(RoundTrip(original, qyDb.get(), written));
  const std::string compare = SourceDir() + "/dwgbridge/tests/compare_tables.py";
  std::string report = bridgetest::RunPythonFile(compare, {original, written});
  EXPECT_NE(report.find("same"), std::string::npos) << report;
  // A second round trip, through a database of its own, changes nothing.
  auto second = std::make_unique<QyDbDatabase>();
  const std::string again = folder / "again.dxf";
  ASSERT_NO_FATAL_FAILURE(RoundTrip(written, second.get(), again));
  report = bridgetest::RunPythonFile(compare, {written, again});
  EXPECT_NE(report.find("same"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TablesRoundTrip, ::testing::Values("r2000", "r2010", "r2018"));

}  // namespace
