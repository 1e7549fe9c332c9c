// The creator registry in its two modes and the common property steps of the creators, on
// entities the kit's DXF reader read and on QyDb entities.
#include "dwgbridge/creators/CEntityCreators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/tables/KvOptRegAppTable.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::BridgeTest;

// A line converter made of the common steps, as the curve creators are.
class TestLineCreator : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override {
    OdSmartPtr<OdDbLine> line = OdDbEntityPtr(entity);
    auto* qy = new QyDbLine(QyGePoint3d(line->startPoint().x, line->startPoint().y, 0),
                            QyGePoint3d(line->endPoint().x, line->endPoint().y, 0));
    ReadEntityDataOd2Kv(qy, line.get(), block, false, false);
    return qy;
  }
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override {
    auto* qy = QyDbLine::cast(entity);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(qy->startPoint().x, qy->startPoint().y, 0));
    line->setEndPoint(OdGePoint3d(qy->endPoint().x, qy->endPoint().y, 0));
    ReadEntityDataKv2Od(qy, line.get(), block, true, true);
    ++writes;
    return line;
  }
  int writes = 0;
};

class EntityCreators : public BridgeTest {
 protected:
  static OdDbEntityPtr FirstEntity(OdDbDatabase* db) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    return space->entityIds().at(0).safeOpenObject();
  }
};

TEST_F(EntityCreators, ReadingFindsTheCreatorOfTheClassOrOfItsNearestBase) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  ASSERT_NE(handle.m_pRegistry, nullptr);
  EXPECT_TRUE(handle.m_bProtocolExtension);

  // Without a creator of its own an entity of a class the kit does not model finds the base
  // creator, which converts nothing.
  OdSmartPtr<OdDbRawEntity> line = OdDbRawEntity::createObject();
  EntityCreator* found = CEntityCreators::creatorFor(line.get());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetKvEntity(line.get(), nullptr), nullptr);

  // A multiple insert is read by the block reference's creator; a later registration of the
  // class changes nothing.
  EntityCreator* references = CEntityCreators::creatorFor(OdDbBlockReference::createObject().get());
  ASSERT_NE(references, nullptr);
  EXPECT_NE(references, found);
  static OdStaticRxObject<EntityCreator> later;
  handle.m_pRegistry->addCreator(nullptr, OdDbBlockReference::desc(), &later);
  OdSmartPtr<OdDbMInsertBlock> minsert = OdDbMInsertBlock::createObject();
  EXPECT_EQ(CEntityCreators::creatorFor(minsert.get()), references);
  EXPECT_EQ(CEntityCreators::creatorFor(line.get()), found);

  // A second reading registry while this one lives: the kit's error 313.
  ProtocolExtension second;
  try {
    CEntityCreators::create(second, &converter);
    ADD_FAILURE() << "a second reading registry was made";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), 313);
  }
  CEntityCreators::destroy(handle);
  EXPECT_EQ(handle.m_pRegistry, nullptr);
  EXPECT_EQ(CEntityCreators::creatorFor(line.get()), nullptr);

  // The class can be made again, and a registry whose class went missing raises 255.
  ProtocolExtension again;
  CEntityCreators::create(again, &converter);
  OdRx::deleteRxClass("EntityCreator");
  try {
    CEntityCreators::destroy(again);
    ADD_FAILURE() << "no error for the missing class";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), 255);
  }
}

TEST_F(EntityCreators, WritingTakesTheFirstCreatorOfTheExactClass) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  EXPECT_FALSE(handle.m_bProtocolExtension);
  static OdStaticRxObject<TestLineCreator> first, second;
  // The registered line creator came first: a later one for the class is ignored.
  QyDbLine line;
  EntityCreator* lineCreator = handle.m_pRegistry->creatorFor(&line);
  ASSERT_NE(lineCreator, nullptr);
  handle.m_pRegistry->addCreator(QyDbLine::desc(), OdDbLine::desc(), &first);
  EXPECT_EQ(handle.m_pRegistry->creatorFor(&line), lineCreator);
  // The base creator is registered for the entity base class only: an image mark, which has
  // no creator, finds none until one is added, and then the first added serves.
  QyDbKvImageMark mark;
  EXPECT_EQ(handle.m_pRegistry->creatorFor(&mark), nullptr);
  handle.m_pRegistry->addCreator(QyDbKvImageMark::desc(), OdDbLine::desc(), &first);
  handle.m_pRegistry->addCreator(QyDbKvImageMark::desc(), OdDbXline::desc(), &second);
  EXPECT_EQ(handle.m_pRegistry->creatorFor(&mark), &first);
  // No kit class carries an extension in this mode.
  EXPECT_EQ(CEntityCreators::creatorFor(OdDbLine::createObject().get()), nullptr);
}

TEST_F(EntityCreators, CommonPropertiesCrossBothWays) {
  const std::string dxf =
      "0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
      "0\nLAYER\n2\nL1\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n"
      "0\nTABLE\n2\nAPPID\n70\n5\n0\nAPPID\n2\nACAD\n70\n0\n0\nAPPID\n2\nMYAPP\n70\n0\n"
      "0\nAPPID\n2\nKVDRAW_CUSTOM_ENTITY_DATA\n70\n0\n0\nAPPID\n2\nKVDRAW_CUSTOM_ENTITY_"
      "DATA1\n70\n0\n"
      "0\nAPPID\n2\nKvEntityTransparencyData\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n4C1\n100\nAcDbEntity\n8\nL1\n62\n3\n370\n35\n48\n2.5\n"
      "60\n1\n440\n33554442\n100\nAcDbLine\n10\n1\n20\n2\n30\n0\n11\n4\n21\n6\n31\n0\n"
      "1001\nMYAPP\n1000\nkept\n1001\nKVDRAW_CUSTOM_ENTITY_DATA\n1000\ncut\n"
      "1001\nKVDRAW_CUSTOM_ENTITY_DATA1\n1000\ncontinued\n"
      "1001\nKvEntityTransparencyData\n1071\n33554532\n"
      "0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4802);
  ASSERT_TRUE(KvOptRegAppTable(&converter).Od2Qy());
  // The layer converter would record this pair.
  QyDbObjectId qyLayer;
  {
    QyDbSymbolTable* layers = nullptr;
    ASSERT_EQ(qyDb->getLayerTable(layers, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    record->setName(_T("L1"));
    ASSERT_EQ(layers->add(qyLayer, record), Qycore::eOk);
    record->close();
    layers->close();
  }
  OdDbLayerTablePtr kitLayers = read->getLayerTableId().safeOpenObject();
  converter.layers().recordOd2Qy(kitLayers->getAt(OdString("L1")), qyLayer);
  converter.layers().recordQy2Od(qyLayer, kitLayers->getAt(OdString("L1")));

  OdDbEntityPtr kitLine = FirstEntity(read.get());
  TestLineCreator creator;
  creator.addRef();  // lives on the stack
  creator.m_pConverter = &converter;
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite), Qycore::eOk);
  auto* space = QyDbBlockTableRecord::cast(opened);
  QyDbEntity* qy = creator.GetKvEntity(kitLine.get(), space);
  space->close();
  ASSERT_NE(qy, nullptr);
  EXPECT_TRUE(creator.m_bAppended);
  QyDbHandle handle;
  qy->getAcDbHandle(handle);
  EXPECT_EQ(handle, QyDbHandle(0x4C1, 0));
  EXPECT_EQ(qy->layerId(), qyLayer);
  EXPECT_EQ(qy->color().colorMethod(), 3);
  EXPECT_EQ(static_cast<int>(qy->lineWeight()), 35);
  EXPECT_EQ(static_cast<int>(qy->visibility()), 1);
  EXPECT_DOUBLE_EQ(qy->linetypeScale(), 2.5);
  // The carried transparency wins over the kit's own (alpha 10).
  EXPECT_EQ(qy->transparency().serializeOut(), 33554532u);
  std::vector<std::string> apps;
  resbuf* xdata = qy->xData(nullptr);
  for (resbuf* item = xdata; item != nullptr; item = item->rbnext) {
    if (item->restype == 1001) apps.push_back(KvOdText::ToUtf8(item->resval.rstring));
  }
  Kv::qyutRelRb(xdata);
  std::sort(apps.begin(), apps.end());
  EXPECT_EQ(apps, (std::vector<std::string>{"KVDRAW_CUSTOM_ENTITY_DATA1",
                                            "KvEntityTransparencyData", "MYAPP"}));

  // Back into a fresh kit database.
  OdDbDatabasePtr target = bridgetest::Services().createDatabase(true);
  KvOptDatabase writer(target.get(), qyDb.get());
  writer.setWriting();
  writer.layers().recordQy2Od(qyLayer, target->getLayerZeroId());
  creator.m_pConverter = &writer;
  OdSmartPtr<OdDbEntity> written = creator.GetOdEntity(qy, nullptr);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written->layerId(), target->getLayerZeroId());
  EXPECT_EQ(written->colorIndex(), 3);
  EXPECT_EQ(written->lineWeight(), 35);
  EXPECT_EQ(written->visibility(), OdDb::kInvisible);
  EXPECT_FALSE(written->xData("MYAPP").isNull());
  EXPECT_FALSE(target->findRecord(target->getRegAppTableId(), OdString("MYAPP")).isNull());
  OdResBufPtr carried = written->xData("KvEntityTransparencyData");
  ASSERT_FALSE(carried.isNull());
  EXPECT_EQ(carried->next()->getInt32(), 33554532);

  // A transparency by layer (word 0) is not written.
  qy->setTransparency(QyCmTransparency(), true);
  resbuf* none = Kv::qyutBuildList(1001, _T("KvEntityTransparencyData"), 0);
  qy->setXData(none);
  Kv::qyutRelRb(none);
  OdSmartPtr<OdDbEntity> plain = creator.GetOdEntity(qy, nullptr);
  EXPECT_TRUE(plain->xData("KvEntityTransparencyData").isNull());
  qy->close();
}

}  // namespace
