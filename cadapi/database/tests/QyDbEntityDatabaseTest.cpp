// The entity members that reach the database: layer and linetype records by id and by name,
// their names, and clear().
#include <gtest/gtest.h>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {
class EntityInDatabase : public DatabaseTest {
 protected:
  // A record with the name added to the layer or linetype table and closed; its id.
  QyDbObjectId AddRecord(bool isLayer, LPCTSTR name) {
    QyDbSymbolTable* symbols = nullptr;
    const Qycore::ErrorStatus status = isLayer ? db->getLayerTable(symbols, QyDb::kForWrite)
                                               : db->getLinetypeTable(symbols, QyDb::kForWrite);
    EXPECT_EQ(status, Qycore::eOk);
    QyDbObjectId id;
    if (status != Qycore::eOk) return id;
    QyDbSymbolTableRecord* record =
        isLayer ? static_cast<QyDbSymbolTableRecord*>(new QyDbLayerTableRecord())
                : new QyDbLinetypeTableRecord();
    record->setName(name);
    EXPECT_EQ(symbols->add(id, record), Qycore::eOk);
    record->close();
    symbols->close();
    return id;
  }

  // A box appended to a new block, opened again for write.
  QyDbEntity* AddOpenEntity() {
    const QyDbObjectId id = AddBox(AddBlock(_T("B")));
    QyDbEntity* entity = nullptr;
    EXPECT_EQ(Kv::qydbOpenAcDbEntity(entity, id, QyDb::kForWrite), Qycore::eOk);
    return entity;
  }
};
}  // namespace

TEST_F(EntityInDatabase, LayerAndLinetypeAreKeptOnlyForRecordsOfTheirClass) {
  const QyDbObjectId walls = AddRecord(true, _T("Walls"));
  const QyDbObjectId dashes = AddRecord(false, _T("Dashes"));
  QyDbEntity* entity = AddOpenEntity();
  ASSERT_NE(entity, nullptr);

  EXPECT_EQ(entity->setLayer(walls), Qycore::eOk);
  EXPECT_EQ(entity->layerId(), walls);
  // A linetype is no layer, a table is no record: refused, unchanged.
  EXPECT_EQ(entity->setLayer(dashes), Qycore::eInvalidInput);
  EXPECT_EQ(entity->setLayer(db->layerTableId()), Qycore::eInvalidInput);
  EXPECT_EQ(entity->layerId(), walls);
  EXPECT_EQ(entity->setLinetype(walls), Qycore::eInvalidInput);
  EXPECT_EQ(entity->setLinetype(dashes), Qycore::eOk);
  EXPECT_EQ(entity->linetypeId(), dashes);

  // By name, without regard to case; a missing name creates nothing, yet marks the entity
  // modified.
  entity->imp()->record()->flags &= ~KvIdFlag::kModified;
  EXPECT_EQ(entity->setLayer(_T("Missing")), Qycore::eInvalidInput);
  EXPECT_TRUE(entity->imp()->record()->has(KvIdFlag::kModified));
  EXPECT_EQ(entity->setLayer(_T("")), Qycore::eInvalidInput);
  EXPECT_EQ(entity->setLinetype(_T("dashes")), Qycore::eOk);
  EXPECT_EQ(entity->linetypeId(), dashes);
  const QyDbObjectId floors = AddRecord(true, _T("Floors"));
  EXPECT_EQ(entity->setLayer(_T("floors")), Qycore::eOk);
  EXPECT_EQ(entity->layerId(), floors);

  // Names: a copy through the protocol, or read in place.
  TCHAR* name = entity->layer();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(CString(name).CompareNoCase(_T("Floors")), 0);
  Kv::qyutDelString(name);
  EXPECT_EQ(entity->linetypeEx().CompareNoCase(_T("Dashes")), 0);
  EXPECT_EQ(entity->textStyleEx().CompareNoCase(_T("Standard")), 0);  // from the header
  entity->close();
}

TEST_F(EntityInDatabase, AnEntityOutsideADatabaseFindsNoNames) {
  QyDbEntity entity;
  EXPECT_EQ(entity.setLayer(_T("0")), Qycore::eInvalidInput);
  EXPECT_EQ(entity.layer(), nullptr);
  EXPECT_EQ(entity.layerEx(), CString());
  EXPECT_EQ(entity.clear(), Qycore::eNoDatabase);
}

TEST_F(EntityInDatabase, ClearErasesForGoodOnlyWhenNothingCanStillReachTheEntity) {
  QyDbEntity* entity = AddOpenEntity();
  ASSERT_NE(entity, nullptr);
  const QyDbObjectId id = entity->objectId();
  const QyDbHandle handle = id.handle();

  // An iterator over the block keeps the entity.
  QyDbObjectPointer<QyDbBlockTableRecord> block(entity->ownerId(), QyDb::kForRead);
  ASSERT_EQ(block.openStatus(), Qycore::eOk);
  block->blockImp()->IncrementIteratorCount();
  EXPECT_EQ(entity->clear(), Qycore::eNotApplicable);
  EXPECT_TRUE(entity->isErased());
  EXPECT_FALSE(entity->imp()->record()->has(KvIdFlag::kDeleteAtClose));
  block->blockImp()->DecrementIteratorCount();
  block.close();

  EXPECT_EQ(entity->clear(), Qycore::eOk);
  EXPECT_TRUE(entity->imp()->record()->has(KvIdFlag::kDeleteAtClose));
  QyDbObjectId found;
  EXPECT_NE(db->getAcDbObjectId(found, false, handle), Qycore::eOk);
  entity->close();
}
