// The database's small services: root table access, the draw-order range of a block, the
// selection bookkeeping and the custom summary entries.
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvScopedOption.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

using DatabaseServices = DatabaseTest;

TEST_F(DatabaseServices, RootTablesOpenByTheirIds) {
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, QyDb::kForRead), Qycore::eOk);
  EXPECT_EQ(blocks->objectId(), db->blockTableId());
  blocks->close();
  QyDbDictionary* root = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(root, QyDb::kForWrite), Qycore::eOk);
  QyDbDictionary* again = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(again, QyDb::kForRead), Qycore::eWasOpenForWrite);
  EXPECT_EQ(again, nullptr);
  root->close();
}

TEST_F(DatabaseServices, DrawOrderRangeOfABlock) {
  const QyDbObjectId block = AddBlock(_T("B"));
  EXPECT_EQ(db->getMinDrawOrder(block), 0);
  EXPECT_EQ(db->getMaxDrawOrder(block), 0);
  AddBox(block, 40);
  AddBox(block, -20000);
  AddBox(block, 7);
  EXPECT_EQ(db->getMinDrawOrder(block), -9998);
  EXPECT_EQ(db->getMaxDrawOrder(block), 40);
  EXPECT_EQ(db->getMaxDrawOrder(QyDbObjectId()), 0);  // the model space is empty
}

TEST_F(DatabaseServices, SelectionKeepsOrderAndRestoresKeptIds) {
  QyDbDatabaseImp* imp = db->imp();
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId a = AddBox(block), b = AddBox(block), c = AddBox(block);
  imp->AddCurSelectEntId(c, false);
  imp->AddCurSelectEntId(a, true);
  imp->AddCurSelectEntId(b, false);
  imp->AddCurSelectEntId(c, false);  // keeps its first place
  QyArray<QyDbObjectId> ordered;
  {
    const KvScopedOption<bool> orderSelect(ArxData::Get().enableOrderSelect, true);
    imp->CurSelectEntId(ordered);
  }
  ASSERT_EQ(ordered.length(), 3);
  EXPECT_EQ(ordered[0], c);
  EXPECT_EQ(ordered[1], a);
  EXPECT_EQ(ordered[2], b);

  imp->RemoveCurSelectEntId(b);
  imp->ClearCurSelectEntId(false);
  EXPECT_TRUE(imp->CurSelectEntId().empty());
  imp->ClearCurSelectEntId(true);
  EXPECT_EQ(imp->CurSelectEntId(), std::set<QyDbObjectId>{a});
  imp->ClearCurSelectEntId(true);  // the kept set was emptied by the restore
  EXPECT_TRUE(imp->CurSelectEntId().empty());
}

// Ids handed over together, in any order and some selected already, are added as one at a time
// in that order would add them: new ones take their places in turn, old ones keep theirs.
TEST_F(DatabaseServices, IdsAddedTogetherTakeTheirPlacesInTurn) {
  QyDbDatabaseImp* imp = db->imp();
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId a = AddBox(block), b = AddBox(block), c = AddBox(block), d = AddBox(block);
  imp->AddCurSelectEntId(b, false);
  imp->AddCurSelectEntIds({d, a, b, c, a}, true);
  QyArray<QyDbObjectId> ordered;
  {
    const KvScopedOption<bool> orderSelect(ArxData::Get().enableOrderSelect, true);
    imp->CurSelectEntId(ordered);
  }
  ASSERT_EQ(ordered.length(), 4);
  EXPECT_EQ(ordered[0], b);
  EXPECT_EQ(ordered[1], d);
  EXPECT_EQ(ordered[2], a);
  EXPECT_EQ(ordered[3], c);
  imp->ClearCurSelectEntId(true);
  EXPECT_EQ(imp->CurSelectEntId(), (std::set<QyDbObjectId>{a, b, c, d}));
}

TEST_F(DatabaseServices, CustomSummaryEntriesByIndex) {
  QyDbDatabaseImp* imp = db->imp();
  EXPECT_EQ(imp->getComments().Left(26), CString(_T("File was created by kvdraw")));
  imp->addCustomSummaryInfo(_T("k"), _T("v1"));
  imp->addCustomSummaryInfo(_T("k"), _T("v2"));
  EXPECT_EQ(imp->numCustomInfo(), 2);
  TCHAR* key = nullptr;
  TCHAR* value = nullptr;
  EXPECT_FALSE(imp->getCustomSummaryInfo(-1, &key, &value));
  EXPECT_FALSE(imp->getCustomSummaryInfo(2, &key, &value));
  EXPECT_EQ(key, nullptr);
  ASSERT_TRUE(imp->getCustomSummaryInfo(1, &key, &value));
  EXPECT_EQ(CString(value), CString(_T("v2")));
  Kv::qyutDelString(key);
  Kv::qyutDelString(value);
  imp->clearCustomSummaryInfo();
  EXPECT_EQ(imp->numCustomInfo(), 0);
}

}  // namespace

namespace {
// The pointer templates reach root tables and their records through the database.
TEST_F(DatabaseServices, PointersOpenRootTablesAndNamedRecords) {
  {
    QyDbSymbolTablePointer<QyDbLayerTable> layers(db.get(), QyDb::kForRead);
    ASSERT_EQ(layers.openStatus(), Qycore::eOk);
    EXPECT_EQ(layers->objectId(), db->layerTableId());
  }
  {
    QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> zero(_T("0"), db.get(), QyDb::kForRead);
    ASSERT_EQ(zero.openStatus(), Qycore::eOk);
    EXPECT_EQ(zero->ownerId(), db->layerTableId());
  }
  {
    QyDbSymbolTableRecordPointer<QyDbTextStyleTableRecord> standard(_T("standard"), db.get());
    EXPECT_EQ(standard.openStatus(), Qycore::eOk);
  }
  {
    QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> missing(_T("NO SUCH LAYER"), db.get());
    EXPECT_NE(missing.openStatus(), Qycore::eOk);
  }
  // The table was closed again after the lookup: it opens for write.
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
  table->close();
}
}  // namespace
