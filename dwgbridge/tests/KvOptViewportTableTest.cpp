// The viewport table both ways: the twist's sign, direction noise, sizes out of range,
// anonymous names, erased QyDb records brought back, what the write leaves alone, and the
// kit record's groups through a DXF file.
#include "dwgbridge/tables/KvOptViewportTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

class ViewportTable : public BridgeTest {
 protected:
  QyDbViewportTable* QyTable(QyDb::OpenMode mode) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, qyDb->imp()->viewportTableId(), mode) != Qycore::eOk)
      return nullptr;
    return QyDbViewportTable::cast(object);
  }
  // The QyDb record of the name, open for the mode (erased ones too); null when none.
  QyDbViewportTableRecord* QyRecord(LPCTSTR name, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbViewportTable* table = QyTable(QyDb::kForRead);
    if (!table) return nullptr;
    QyDbViewportTableRecord* record = nullptr;
    if (table->getAt(name, record, mode, true) != Qycore::eOk) record = nullptr;
    table->close();
    return record;
  }
  QyDbObjectId AddQy(LPCTSTR name, double width, double height) {
    QyDbViewportTable* table = QyTable(QyDb::kForWrite);
    auto* record = new QyDbViewportTableRecord();
    record->setName(name);
    record->setWidth(width);
    record->setHeight(height);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  OdDbViewportTableRecordPtr OdRecord(OdDbDatabase* db, const char* name) {
    return OdDbViewportTableRecordPtr(
        db->findRecord(db->getViewportTableId(), name).safeOpenObject(true));
  }
  std::size_t OdRecordCount(OdDbDatabase* db) {
    OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
    std::size_t n = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

TEST_F(ViewportTable, ActiveArrivesWithTheTwistNegatedAndGoesBackAsItWas) {
  {
    OdDbViewportTableRecordPtr active = OdRecord(odDb.get(), "*Active");
    active->setViewTwist(0.5);
    active->setViewDirection(OdGeVector3d(1e-12, 0, 1));
    active->setCenterPoint(OdGePoint2d(30, 40));
    active->setHeight(80);
    active->setWidth(120);
    active->setGridMajor(7);
    active->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  }
  KvOptDatabase reader(odDb.get(), qyDb.get());
  ASSERT_TRUE(KvOptViewportTable(&reader).Od2Qy());
  QyDbViewportTableRecord* qy = QyRecord(_T("*Active"));
  ASSERT_NE(qy, nullptr);
  EXPECT_DOUBLE_EQ(qy->viewTwist(), -0.5);
  EXPECT_EQ(qy->viewDirection().x, 0.0);  // noise below 1e-10 is dropped
  EXPECT_EQ(qy->viewDirection().z, 1.0);
  EXPECT_DOUBLE_EQ(qy->width(), 120.0);
  EXPECT_DOUBLE_EQ(qy->height(), 80.0);
  EXPECT_EQ(qy->gridMajor(), 7);
  QyGePoint3d origin;
  QyGeVector3d xAxis, yAxis;
  qy->getUcs(origin, xAxis, yAxis);
  EXPECT_EQ(origin.z, 3.0);
  EXPECT_EQ(yAxis.x, -1.0);
  const QyDbObjectId qyId = qy->objectId();
  qy->close();
  EXPECT_EQ(reader.viewports().findOd2Qy(odDb->findRecord(odDb->getViewportTableId(), "*Active")),
            qyId);

  // Back into a fresh kit database, through a DXF file and read again.
  OdDbDatabasePtr back = bridgetest::Services().createDatabase(true);
  KvOptDatabase writer(back.get(), qyDb.get());
  writer.setWriting();
  ASSERT_TRUE(KvOptViewportTable(&writer).Qy2Od());
  OdMemoryStreamPtr text = OdMemoryStream::createNew();
  back->writeFile(text.get(), OdDb::kDxf, 29);
  OdDbDatabasePtr read = bridgetest::ReadDxf(
      std::string(reinterpret_cast<const char*>(text->data().data()), text->data().size()));
  OdDbViewportTableRecordPtr active = OdRecord(read.get(), "*Active");
  EXPECT_NEAR(active->viewTwist(), 0.5, 1e-12);
  EXPECT_NEAR(active->width(), 120.0, 1e-9);
  EXPECT_NEAR(active->height(), 80.0, 1e-9);
  EXPECT_EQ(active->centerPoint().x, 30.0);
  EXPECT_EQ(active->gridMajor(), 7);
  OdGePoint3d o;
  OdGeVector3d x, y;
  active->getUcs(o, x, y);
  EXPECT_EQ(o.y, 2.0);
  EXPECT_EQ(x.y, 1.0);
}

// A render mode the file gives arrives when it names one of the modes, and as the 2D mode,
// the default, when it names none.
TEST_F(ViewportTable, RenderModesOutsideTheModesArriveAsTheDefault) {
  for (int number : {-32768, -1, 0, 3, 6, 7, 32767}) {
    SCOPED_TRACE(number);
    OdRecord(odDb.get(), "*Active")->setRenderModeValue(static_cast<int16_t>(number));
    KvOptDatabase reader(odDb.get(), qyDb.get());
    ASSERT_TRUE(KvOptViewportTable(&reader).Od2Qy());
    QyDbViewportTableRecord* qy = QyRecord(_T("*Active"));
    ASSERT_NE(qy, nullptr);
    EXPECT_EQ(static_cast<int>(qy->renderMode()), number >= 0 && number <= 6 ? number : 0);
    qy->close();
  }
}

TEST_F(ViewportTable, SizesOutOfRangeAndAnonymousNamesAreMadeSafe) {
  AddQy(_T("Tiny"), 0.0, 50.0);
  AddQy(_T("Huge"), 50.0, 1e60);
  AddQy(_T("*Temp"), 10.0, 10.0);
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  ASSERT_TRUE(KvOptViewportTable(&writer).Qy2Od());
  EXPECT_DOUBLE_EQ(OdRecord(odDb.get(), "Tiny")->width(), 1.0);
  EXPECT_DOUBLE_EQ(OdRecord(odDb.get(), "Tiny")->height(), 50.0);
  EXPECT_DOUBLE_EQ(OdRecord(odDb.get(), "Huge")->height(), 1.0);
  EXPECT_DOUBLE_EQ(OdRecord(odDb.get(), "Huge")->width(), 50.0);
  EXPECT_TRUE(odDb->findRecord(odDb->getViewportTableId(), "*Temp").isNull());
  EXPECT_FALSE(odDb->findRecord(odDb->getViewportTableId(), "*U").isNull());
}

TEST_F(ViewportTable, TheWriteLeavesCornersPerspectiveAndClipsAsTheKitHadThem) {
  {
    OdDbViewportTableRecordPtr active = OdRecord(odDb.get(), "*Active");
    active->setLowerLeftCorner(OdGePoint2d(0.25, 0.25));
    active->setPerspectiveEnabled(true);
    active->setFrontClipEnabled(true);
    active->setCircleSides(300);
  }
  QyDbViewportTableRecord* qy = QyRecord(_T("*Active"), QyDb::kForWrite);
  ASSERT_NE(qy, nullptr);
  qy->setPerspectiveEnabled(false);
  qy->setFrontClipEnabled(false);
  qy->setLowerLeftCorner(QyGePoint2d(0, 0));
  qy->setViewTwist(-0.25);
  qy->close();
  const std::size_t before = OdRecordCount(odDb.get());
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  ASSERT_TRUE(KvOptViewportTable(&writer).Qy2Od());
  EXPECT_EQ(OdRecordCount(odDb.get()), before);  // the kit's record serves
  OdDbViewportTableRecordPtr active = OdRecord(odDb.get(), "*Active");
  EXPECT_TRUE(active->perspectiveEnabled());
  EXPECT_TRUE(active->frontClipEnabled());
  EXPECT_EQ(active->lowerLeftCorner().x, 0.25);
  EXPECT_EQ(active->circleSides(), 300);
  EXPECT_DOUBLE_EQ(active->viewTwist(), 0.25);
}

TEST_F(ViewportTable, AnErasedQyDbRecordOfTheNameIsBroughtBack) {
  const QyDbObjectId id = AddQy(_T("Saved"), 10, 10);
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  object->erase(true);
  object->close();
  OdDbViewportTablePtr table = odDb->getViewportTableId().safeOpenObject(true);
  OdDbViewportTableRecordPtr saved = OdDbViewportTableRecord::createObject();
  saved->setName("Saved");
  saved->setHeight(33);
  table->add(saved.get());
  KvOptDatabase reader(odDb.get(), qyDb.get());
  ASSERT_TRUE(KvOptViewportTable(&reader).Od2Qy());
  QyDbViewportTableRecord* qy = QyRecord(_T("Saved"));
  ASSERT_NE(qy, nullptr);
  EXPECT_EQ(qy->objectId(), id);
  EXPECT_FALSE(qy->isErased());
  EXPECT_DOUBLE_EQ(qy->height(), 33.0);
  qy->close();
}

// "*Active" with a twist and a second record made by ezdxf, read, carried into the QyDb table
// and back into a new kit database and written: ezdxf finds the properties the write carries.
class ViewportRoundTrip : public ViewportTable,
                          public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(ViewportRoundTrip, EzdxfFindsTheViewsItWrote) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  const std::string script = std::string(dir ? dir : ".") + "/dwgbridge/tests/viewports.py";
  kvtest::TempFolder folder("viewports");
  const std::string original = folder / "original.dxf";
  const std::string written = folder / "written.dxf";
  bridgetest::RunPythonFile(script, {"make", original, GetParam().first});
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(original));
  {
    KvOptDatabase reader(read.get(), qyDb.get());
    ASSERT_TRUE(KvOptViewportTable(&reader).Od2Qy());
  }
  QyDbViewportTableRecord* active = QyRecord(_T("*Active"));
  ASSERT_NE(active, nullptr);
  EXPECT_NEAR(active->viewTwist(), -30.0 * 3.14159265358979323846 / 180.0, 1e-12);
  active->close();
  OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
  {
    KvOptDatabase writer(out.get(), qyDb.get());
    writer.setWriting();
    ASSERT_TRUE(KvOptViewportTable(&writer).Qy2Od());
  }
  out->writeFile(OdString(written), OdDb::kDxf, GetParam().second);
  const std::string report = bridgetest::RunPythonFile(script, {"compare", original, written});
  EXPECT_NE(report.find("same"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ViewportRoundTrip,
                         ::testing::Values(std::make_pair("R2000", 23), std::make_pair("R2013", 31),
                                           std::make_pair("R2018", 31)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
