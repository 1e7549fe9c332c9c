// The converter's id maps and look-ups, the options that follow from the read flags, and
// adding kit objects under the handles of their QyDb counterparts.
#include "dwgbridge/converter/KvOptDatabase.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::DatabasesTest;

// Fixture for the converter tests: adds registered applications to the QyDb database so that a
// test has a QyDb object with a handle of its own.
class OptDatabase : public DatabasesTest {
 protected:
  // A registered application in the QyDb database, left closed.
  QyDbObjectId AddQyRegApp(LPCTSTR name, QyDbRegAppTableRecord** open = nullptr) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(qyDb->getRegAppTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbRegAppTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    table->close();
    // A caller that passes a pointer gets the record still open and has to close it; otherwise it
    // is closed here.
    if (open != nullptr) {
      *open = record;
    } else {
      record->close();
    }
    return id;
  }
};

TEST_F(OptDatabase, LookupsGiveTheRecordedIdOrTheNullIdOfTheOtherSide) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  QyDbObjectId qyLayer = qyDb->zeroLayerId();
  OdDbObjectId odLayer = odDb->getLayerZeroId();
  OdDbObjectId odStandard = odDb->getTextStyleStandardId();
  QyDbObjectId qyStandard = qyDb->textstyle();
  // The two directions are separate maps, so a pair has to be recorded twice to be found both
  // ways.
  converter.layers().recordOd2Qy(odLayer, qyLayer);
  converter.layers().recordQy2Od(qyLayer, odLayer);
  converter.textStyles().recordOd2Qy(odStandard, qyStandard);
  converter.textStyles().recordQy2Od(qyStandard, odStandard);

  EXPECT_EQ(converter.findLayerOd2Qy(odLayer), qyLayer);
  EXPECT_EQ(converter.findLayerQy2Od(qyLayer), odLayer);
  EXPECT_EQ(converter.findTextStyleOd2Qy(odStandard), qyStandard);
  EXPECT_EQ(converter.findTextStyleQy2Od(qyStandard), odStandard);
  struct Absent {
    const char* what;
    OdDbObjectId od;
    QyDbObjectId qy;
  };
  // The null id, ids that were not converted, ids recorded in another table's map.
  const std::vector<Absent> cases = {
      {"null ids", OdDbObjectId(), QyDbObjectId()},
      {"unconverted", odDb->getModelSpaceId(), qyDb->modelSpace()},
      {"other table", odStandard, qyStandard},
  };
  // In the last case the text style ids are known to the converter, but only in textStyles(), so a
  // layer or block look-up must still give the null id.
  for (const Absent& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(converter.findLayerOd2Qy(c.od).isNull());
    EXPECT_TRUE(converter.findLayerQy2Od(c.qy).isNull());
    EXPECT_TRUE(converter.findBlockOd2Qy(c.od).isNull());
    EXPECT_TRUE(converter.findBlockQy2Od(c.qy).isNull());
    EXPECT_TRUE(converter.findLinetypeOd2Qy(c.od).isNull());
    EXPECT_TRUE(converter.findLinetypeQy2Od(c.qy).isNull());
    EXPECT_TRUE(converter.findMlineStyleOd2Qy(c.od).isNull());
    EXPECT_TRUE(converter.findMlineStyleQy2Od(c.qy).isNull());
    EXPECT_TRUE(converter.findDimStyleOd2Qy(c.od).isNull());
  }
  // An id of another kit database is not found either.
  OdDbDatabasePtr other = bridgetest::Services().createDatabase(true);
  // Both databases have a layer zero; recording one must not make the other findable.
  EXPECT_TRUE(converter.findLayerOd2Qy(other->getLayerZeroId()).isNull());
}

TEST_F(OptDatabase, TheFirstRecordedIdOfAKeyStays) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  OdDbObjectId od = odDb->getModelSpaceId();
  // The ids put into the block map here are a layer and a text style. The map does not check what
  // an id names, so any two different ids serve to show which one stays.
  converter.blocks().recordOd2Qy(od, qyDb->zeroLayerId());
  converter.blocks().recordOd2Qy(od, qyDb->textstyle());
  EXPECT_EQ(converter.findBlockOd2Qy(od), qyDb->zeroLayerId());
  converter.blocks().recordQy2Od(qyDb->zeroLayerId(), od);
  converter.blocks().recordQy2Od(qyDb->zeroLayerId(), odDb->getPaperSpaceId());
  EXPECT_EQ(converter.findBlockQy2Od(qyDb->zeroLayerId()), od);
}

TEST_F(OptDatabase, KitIdsStandingForTheSameObjectFindTheSameEntry) {
  // An external reference's id stands for the object of the referenced drawing: both find
  // the entry recorded for either.
  KvOptDatabase converter(odDb.get(), qyDb.get());
  OdDbDatabasePtr other = bridgetest::Services().createDatabase(true);
  OdDbObjectId target = other->getLayerZeroId();
  OdDbStub standIn;
  standIn.database = odDb.get();
  standIn.handle = OdDbHandle(0x7777);
  standIn.redirect = target.stub();
  OdDbObjectId redirected(&standIn);
  // Recorded under the redirecting id, then asked for by the target too: the key is the object at
  // the end of the redirection.
  converter.layers().recordOd2Qy(redirected, qyDb->zeroLayerId());
  EXPECT_EQ(converter.findLayerOd2Qy(target), qyDb->zeroLayerId());
  EXPECT_EQ(converter.findLayerOd2Qy(redirected), qyDb->zeroLayerId());
  EXPECT_TRUE(converter.findLayerOd2Qy(odDb->getLayerZeroId()).isNull());
}

TEST_F(OptDatabase, ReadFlagsSetTheOptions) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  EXPECT_TRUE(converter.isReading());
  EXPECT_EQ(converter.readFlags(), KvOptDatabase::defaultReadFlags());
  struct Case {
    uint32_t flags;
    bool keepHandles, xdata, customFirst;
  };
  // Either 0x2 or 0x4000 keeps handles, 0x4000 also puts custom entities first, and 0x800 reads
  // extended data. 0x4802 is 0x4000 + 0x800 + 0x2, so all three are on.
  const std::vector<Case> cases = {
      {0x0, false, false, false},  {0x2, true, false, false},  {0x4000, true, false, true},
      {0x800, false, true, false}, {0x4802, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    converter.setReadFlags(c.flags);
    EXPECT_EQ(converter.keepHandles(), c.keepHandles);
    EXPECT_EQ(converter.readEntityXData(), c.xdata);
    EXPECT_EQ(converter.customEntitiesFirst(), c.customFirst);
    // Only one direction is checked: the option must be off when its bit is clear. No case sets
    // 0x400 or 0x1000, so in this table both options have to be off.
    EXPECT_FALSE(converter.drawOrder() && (c.flags & 0x400) == 0);
    EXPECT_FALSE(converter.readExtensionRecords() && (c.flags & 0x1000) == 0);
  }
  // The flags are still 0x4802 from the last case, without 0x1000, so it is the switch to writing
  // that turns the extension records on.
  converter.setWriting();
  EXPECT_FALSE(converter.isReading());
  EXPECT_TRUE(converter.keepHandles());
  EXPECT_TRUE(converter.readEntityXData());
  EXPECT_TRUE(converter.readExtensionRecords());
}

TEST_F(OptDatabase, ImageSizesDefaultToOneByOne) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.recordImageDefSize(qyDb->zeroLayerId(), 640, 480);
  EXPECT_EQ(converter.findImageDefSize(qyDb->zeroLayerId()), std::make_pair(640, 480));
  // A definition with no recorded size gives 1 by 1, not zero and not the size of another
  // definition.
  EXPECT_EQ(converter.findImageDefSize(qyDb->textstyle()), std::make_pair(1, 1));
}

TEST_F(OptDatabase, KitObjectsAreAddedUnderTheQyDbHandle) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  QyDbRegAppTableRecord* record = nullptr;
  // The record is kept open because its handle is read and it is passed to the converter several
  // times; it is closed after the last use.
  AddQyRegApp(_T("KEEPME"), &record);
  QyDbHandle handle;
  record->getAcDbHandle(handle);
  ASSERT_FALSE(handle.isNull());

  OdDbRegAppTableRecordPtr od = OdDbRegAppTableRecord::createObject();
  OdDbObjectId id = converter.addOdObjectKeepHandle(record, od.get());
  ASSERT_FALSE(id.isNull());
  // The halves are joined as high * 2^32 + low: high 3 and low 0x7A32 give 0x300007A32. The high
  // half is widened before the shift, since a 32-bit value cannot be shifted by 32.
  EXPECT_EQ(id.getHandle().value(), (uint64_t{handle.high()} << 32) | handle.low());

  // The same handle a second time: a fresh handle, and the message names both.
  WinDebugCapture capture;
  // The same QyDb record asks for the same handle again, which the first kit object now holds.
  OdDbRegAppTableRecordPtr second = OdDbRegAppTableRecord::createObject();
  OdDbObjectId secondId = converter.addOdObjectKeepHandle(record, second.get());
  ASSERT_FALSE(secondId.isNull());
  EXPECT_NE(secondId.getHandle(), id.getHandle());
  EXPECT_TRUE(capture.Contains("save an existing handle:" + id.getHandle().ascii() +
                               ",重新配了一个句柄: " + secondId.getHandle().ascii()));
  // A kit object that is in the database already: the kit refuses, nothing is added.
  capture.Clear();
  // The second object already has an id in the database, so this call fails for the object and not
  // for its handle.
  EXPECT_TRUE(converter.addOdObjectKeepHandle(record, second.get()).isNull());
  EXPECT_TRUE(capture.Contains("Encountered an existing handle!"));
  record->close();

  // A QyDb object without a handle adds nothing.
  QyDbRegAppTableRecord loose;
  // The loose record was never added to a database, so it has no handle to pass on, and the kit
  // object must stay outside the database too.
  OdDbRegAppTableRecordPtr third = OdDbRegAppTableRecord::createObject();
  EXPECT_TRUE(converter.addOdObjectKeepHandle(&loose, third.get()).isNull());
  EXPECT_TRUE(third->objectId().isNull());
}

}  // namespace
