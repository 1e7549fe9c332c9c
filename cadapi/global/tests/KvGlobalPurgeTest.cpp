#include "cadapi/global/KvGlobalPurge.h"

#include <gtest/gtest.h>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

class Purge : public SelectionTest {
 protected:
  bool HasLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForRead), Qycore::eOk);
    QyDbObjectId id;
    const bool has = table->getAt(name, id) == Qycore::eOk && !id.isErased();
    table->close();
    return has;
  }
  void Erase(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->erase(true);
  }
};

TEST_F(Purge, LayersInUseStayAndTheRestGo) {
  const QyDbObjectId current = AddLayer(_T("CURRENT"));
  AddLayer(_T("MODEL"));
  AddLayer(_T("INBLOCK"));
  AddLayer(_T("ERASEDONLY"));
  AddLayer(_T("EMPTY"));
  ASSERT_EQ(db->setClayer(current), Qycore::eOk);
  AddLine(0, 0, 1, 1, _T("MODEL"));
  const QyDbObjectId block = AddBlock(_T("Chair"));
  Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)), _T("INBLOCK"), 256, block);
  Erase(AddLine(0, 0, 2, 2, _T("ERASEDONLY")));

  struct Row {
    LPCTSTR name;
    bool useless;
  };
  const Row rows[] = {{_T("CURRENT"), false},   {_T("MODEL"), false}, {_T("INBLOCK"), false},
                      {_T("ERASEDONLY"), true}, {_T("EMPTY"), true},  {_T("NOSUCH"), true},
                      {_T("0"), true}};
  for (const Row& row : rows)
    EXPECT_EQ(Kv::isUselessLayer(row.name, db.get()), row.useless) << CStringA(row.name);

  Kv::deleteUselessLayer(db.get());
  for (LPCTSTR kept : {_T("CURRENT"), _T("MODEL"), _T("INBLOCK")}) EXPECT_TRUE(HasLayer(kept));
  for (LPCTSTR gone : {_T("ERASEDONLY"), _T("EMPTY")}) EXPECT_FALSE(HasLayer(gone));
  // Nothing lies on layer 0 and it is not current, yet the drawing keeps it.
  EXPECT_TRUE(HasLayer(_T("0")));
}

TEST_F(Purge, NoDatabaseAndBlockRecords) {
  EXPECT_FALSE(Kv::isUselessLayer(_T("0"), nullptr));
  Kv::deleteUselessLayer(nullptr);
  AddBlock(_T("Unused"));
  EXPECT_FALSE(Kv::deleteUselessBlockRecord(db.get()));
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, QyDb::kForRead), Qycore::eOk);
  EXPECT_TRUE(table->has(_T("Unused")));
  table->close();
}

}  // namespace
