// Layers read from a drawing into the QyDb table and written back: every property both ways,
// linetypes through the maps, shared and erased records, a layer that fails on reading, and the
// description that the write carries.
#include "dwgbridge/tables/KvOptLayerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptLineTypeTable.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::BridgeTest;

std::string Layer(const std::string& name, int flags, int color, const std::string& linetype,
                  const std::string& more = "") {
  return "0\nLAYER\n2\n" + name + "\n70\n" + std::to_string(flags) + "\n62\n" +
         std::to_string(color) + "\n6\n" + linetype + "\n" + more;
}

std::string Drawing() {
  std::string dxf =
      "0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nAcAecLayerStandard\n70\n0\n0\nENDTAB\n"
      "0\nTABLE\n2\nLTYPE\n70\n2\n"
      "0\nLTYPE\n2\nDASHED\n70\n0\n3\nDashed\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n"
      "49\n-0.25\n74\n0\n"
      "0\nLTYPE\n2\nUNMAPPED\n70\n0\n3\nNot in the map\n72\n65\n73\n0\n40\n0\n"
      "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n9\n";
  dxf += Layer("0", 0, 2, "DASHED", "370\n30\n");
  dxf += Layer("WALLS", 0, 1, "DASHED");
  dxf += Layer("OFF", 0, -5, "Continuous");
  dxf += Layer("FROZEN", 1, 3, "Continuous");
  dxf += Layer("LOCKED", 4, 4, "Continuous");
  dxf += Layer("VPFROZEN", 2, 6, "Continuous");
  dxf += Layer("TRUE", 0, 7, "Continuous", "420\n" + std::to_string(0x0AC81E) + "\n");
  dxf += Layer("THIN", 0, 8, "UNMAPPED", "290\n0\n370\n13\n");
  dxf += Layer("NOTES", 0, 2, "Continuous",
               "1001\nAcAecLayerStandard\n1000\n\n1000\nNotes and revisions\n");
  return dxf + "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
}

class LayerTable : public BridgeTest {
 protected:
  QyDbLayerTableRecord* OpenQy(LPCTSTR name, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getLayerTable(table, QyDb::kForRead) != Qycore::eOk) return nullptr;
    QyDbLayerTableRecord* record = nullptr;
    static_cast<QyDbLayerTable*>(table)->getAt(name, record, mode, true);
    table->close();
    return record;
  }
  QyDbObjectId QyLinetype(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getLinetypeTable(table, QyDb::kForRead);
    QyDbObjectId id;
    table->getAt(name, id, true);
    table->close();
    return id;
  }
  QyDbObjectId AddQy(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getLayerTable(table, QyDb::kForWrite);
    auto* record = new QyDbLayerTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(static_cast<QyDbLayerTable*>(table)->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // Reads the drawing's linetypes (only DASHED reaches the map) and layers.
  void Read(OdDbDatabase* read, KvOptDatabase& converter) {
    ASSERT_TRUE(KvOptLineTypeTable(&converter).Od2Qy());
    converter.linetypes().od2qy.erase(read->findRecord(read->getLinetypeTableId(), "UNMAPPED"));
    ASSERT_TRUE(KvOptLayerTable(&converter).Od2Qy());
  }
};

TEST_F(LayerTable, ReadingCopiesEveryPropertyAndReusesSharedAndErasedLayers) {
  const QyDbObjectId erased = AddQy(_T("FROZEN"));
  {
    QyDbLayerTableRecord* record = OpenQy(_T("FROZEN"), QyDb::kForWrite);
    record->erase(true);
    record->close();
  }
  QyDbLayerTableRecord* zero = OpenQy(_T("0"));
  const QyDbObjectId zeroId = zero->objectId();
  zero->close();

  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  Read(read.get(), converter);

  const QyDbObjectId dashed = QyLinetype(_T("DASHED"));
  const QyDbObjectId continuous = QyLinetype(_T("Continuous"));
  struct Case {
    LPCTSTR name;
    bool frozen, off, locked, vpFrozen, plottable;
    int colorIndex;  // -1 for the true colour 10,200,30
    int lineWeight;
    QyDbObjectId linetype;
    const char* description;
  } cases[] = {
      {_T("0"), false, false, false, false, true, 2, 30, dashed, ""},
      {_T("WALLS"), false, false, false, false, true, 1, -3, dashed, ""},
      {_T("OFF"), false, true, false, false, true, 5, -3, continuous, ""},
      {_T("FROZEN"), true, false, false, false, true, 3, -3, continuous, ""},
      {_T("LOCKED"), false, false, true, false, true, 4, -3, continuous, ""},
      {_T("VPFROZEN"), false, false, false, true, true, 6, -3, continuous, ""},
      {_T("TRUE"), false, false, false, false, true, -1, -3, continuous, ""},
      // The linetype has no entry in the map: the new layer keeps its default.
      {_T("THIN"), false, false, false, false, false, 8, 13, continuous, ""},
      {_T("NOTES"), false, false, false, false, true, 2, -3, continuous, "Notes and revisions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvOdText::ToUtf8(c.name));
    QyDbLayerTableRecord* qy = OpenQy(c.name);
    ASSERT_NE(qy, nullptr);
    EXPECT_FALSE(qy->isErased());
    EXPECT_EQ(qy->isFrozen(), c.frozen);
    EXPECT_EQ(qy->isOff(), c.off);
    EXPECT_EQ(qy->isLocked(), c.locked);
    EXPECT_EQ(qy->VPDFLT(), c.vpFrozen);
    EXPECT_EQ(qy->isPlottable(), c.plottable);
    const QyCmColor color = qy->color();
    if (c.colorIndex < 0) {
      EXPECT_EQ(color.red(), 10);
      EXPECT_EQ(color.green(), 200);
      EXPECT_EQ(color.blue(), 30);
    } else {
      EXPECT_EQ(color.colorIndex(), c.colorIndex);
    }
    EXPECT_EQ(qy->lineWeight(), c.lineWeight);
    EXPECT_EQ(qy->linetypeObjectId(), c.linetype);
    EXPECT_EQ(KvOdText::ToUtf8(qy->descriptionConst()), c.description);
    EXPECT_EQ(converter.findLayerOd2Qy(
                  read->findRecord(read->getLayerTableId(), KvOdText::FromCString(c.name))),
              qy->objectId());
    qy->close();
  }
  EXPECT_EQ(OpenQy(_T("0"))->objectId(), zeroId);
  OpenQy(_T("0"))->close();
  QyDbLayerTableRecord* frozen = OpenQy(_T("FROZEN"));
  EXPECT_EQ(frozen->objectId(), erased);
  frozen->close();
}

TEST_F(LayerTable, ALayerThatFailsOnReadingIsReportedAndTheLaterOnesStillConvert) {
  AddQy(_T("LOCKED"));
  // Held open for write elsewhere: the converter can neither reuse it nor add another.
  QyDbLayerTableRecord* held = OpenQy(_T("LOCKED"), QyDb::kForWrite);
  ASSERT_NE(held, nullptr);
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  std::vector<std::string> printed;
  converter.setMessageSink([&](const CString& text) { printed.push_back(KvOdText::ToUtf8(text)); });
  Read(read.get(), converter);
  held->close();

  ASSERT_EQ(printed.size(), 1u);
  EXPECT_NE(printed[0].find("LOCKED"), std::string::npos) << printed[0];
  // Those before and after it are there.
  for (LPCTSTR name : {_T("FROZEN"), _T("VPFROZEN"), _T("TRUE"), _T("THIN"), _T("NOTES")}) {
    QyDbLayerTableRecord* qy = OpenQy(name);
    ASSERT_NE(qy, nullptr) << KvOdText::ToUtf8(name);
    qy->close();
  }
  QyDbLayerTableRecord* notes = OpenQy(_T("NOTES"));
  EXPECT_EQ(KvOdText::ToUtf8(notes->descriptionConst()), "Notes and revisions");
  notes->close();
  // The held layer was left as it was.
  QyDbLayerTableRecord* locked = OpenQy(_T("LOCKED"));
  EXPECT_FALSE(locked->isLocked());
  locked->close();
}

TEST_F(LayerTable, WritingCarriesEveryPropertyAndTheDescription) {
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  {
    KvOptDatabase converter(read.get(), qyDb.get());
    Read(read.get(), converter);
  }
  // A layer of the QyDb side only, with a description, and one whose linetype is not mapped.
  const QyDbObjectId plan = AddQy(_T("PLAN"));
  {
    QyDbLayerTableRecord* qy = OpenQy(_T("PLAN"), QyDb::kForWrite);
    qy->setDescription(_T("Floor plan"));
    qy->setIsLocked(true);
    qy->setLinetypeObjectId(QyLinetype(_T("DASHED")));
    qy->close();
  }
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  // Only Continuous is mapped.
  writer.linetypes().recordQy2Od(QyLinetype(_T("Continuous")), odDb->getLinetypeContinuousId());
  ASSERT_TRUE(KvOptLayerTable(&writer).Qy2Od());

  struct Case {
    const char* name;
    bool frozen, off, locked, vpFrozen, plottable;
    int colorIndex;
    int lineWeight;
    const char* description;
  } cases[] = {
      {"0", false, false, false, false, true, 2, 30, ""},
      {"OFF", false, true, false, false, true, 5, -3, ""},
      {"FROZEN", true, false, false, false, true, 3, -3, ""},
      {"LOCKED", false, false, true, false, true, 4, -3, ""},
      {"VPFROZEN", false, false, false, true, true, 6, -3, ""},
      {"THIN", false, false, false, false, false, 8, 13, ""},
      {"NOTES", false, false, false, false, true, 2, -3, "Notes and revisions"},
      {"PLAN", false, false, true, false, true, 7, 0, "Floor plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId id = odDb->findRecord(odDb->getLayerTableId(), c.name);
    ASSERT_FALSE(id.isNull());
    OdDbLayerTableRecordPtr od(id.safeOpenObject());
    EXPECT_EQ(od->isFrozen(), c.frozen);
    EXPECT_EQ(od->isOff(), c.off);
    EXPECT_EQ(od->isLocked(), c.locked);
    EXPECT_EQ(od->VPDFLT(), c.vpFrozen);
    EXPECT_EQ(od->isPlottable(), c.plottable);
    EXPECT_EQ(od->color().colorIndex(), c.colorIndex);
    EXPECT_EQ(od->lineWeight(), c.lineWeight);
    EXPECT_EQ(od->description().utf8(), c.description);
  }
  // The kit's layer 0 serves for the QyDb one; PLAN keeps its QyDb handle.
  QyDbLayerTableRecord* zero = OpenQy(_T("0"));
  EXPECT_EQ(writer.findLayerQy2Od(zero->objectId()), odDb->getLayerZeroId());
  zero->close();
  OdDbLayerTableRecordPtr odPlan(writer.findLayerQy2Od(plan).safeOpenObject());
  QyDbLayerTableRecord* qyPlan = OpenQy(_T("PLAN"));
  QyDbHandle handle;
  qyPlan->getAcDbHandle(handle);
  qyPlan->close();
  TCHAR text[32] = {};
  handle.getIntoAsciiBuffer(text);
  EXPECT_EQ(odPlan->handle().ascii(), KvOdText::ToUtf8(text));
  // DASHED has no entry in the map: the new kit layer's linetype is left unset.
  EXPECT_TRUE(odPlan->linetypeObjectId().isNull());
  OdDbLayerTableRecordPtr odTrue(
      odDb->findRecord(odDb->getLayerTableId(), "TRUE").safeOpenObject());
  EXPECT_TRUE(odTrue->color().isByColor());
  EXPECT_EQ(odTrue->color().green(), 200);
}

}  // namespace
