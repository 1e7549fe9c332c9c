// A new database: its root objects under their fixed handles, the first free handle, and the
// header variables it starts with and announces.
#include <vector>

#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// A root object: its handle, its class and how the database names its id.
struct RootRow {
  uint32_t handle;
  const TCHAR* cls;
  QyDbObjectId (*id)(const QyDbDatabase&);
};

#ifdef KV_SERVER_FAMILY
constexpr uint32_t kRootDictionary = 0x17;
#else
constexpr uint32_t kRootDictionary = 0x1017;
#endif

const RootRow kRoots[] = {
    {0x1001, _T("QyDbTextStyleTable"), [](const QyDbDatabase& d) { return d.textStyleTableId(); }},
    {0x1002, _T("QyDbLinetypeTable"), [](const QyDbDatabase& d) { return d.linetypeTableId(); }},
    {0x1003, _T("QyDbLayerTable"), [](const QyDbDatabase& d) { return d.layerTableId(); }},
    {0x1004, _T("QyDbBlockTable"), [](const QyDbDatabase& d) { return d.blockTableId(); }},
    {0x1005, _T("QyDbViewportTable"),
     [](const QyDbDatabase& d) { return d.imp()->viewportTableId(); }},
    {0x1006, _T("QyDbRegAppTable"), [](const QyDbDatabase& d) { return d.regAppTableId(); }},
    {0x1016, _T("QyDbDimStyleTable"), [](const QyDbDatabase& d) { return d.dimStyleTableId(); }},
    {kRootDictionary, _T("QyDbDictionary"),
     [](const QyDbDatabase& d) { return d.namedObjectsDictionaryId(); }},
    {0x1009, _T("QyDbDictionary"), [](const QyDbDatabase& d) { return d.layoutDictionaryId(); }},
#ifdef KV_SERVER_FAMILY
    {0x18, _T("QyDbDictionary"),
     [](const QyDbDatabase& d) { return d.imp()->materialDictionaryId(); }},
#else
    {0x100b, _T("QyDbDictionary"), [](const QyDbDatabase& d) { return d.groupDictionaryId(); }},
    {0x100c, _T("QyDbDictionary"), [](const QyDbDatabase& d) { return d.mLStyleDictionaryId(); }},
#endif
    {0x100d, _T("QyDbSysVarUndoObject"),
     [](const QyDbDatabase& d) { return d.imp()->sysVarUndoObjectId(); }},
    {0x1007, _T("QyDbBlockTableRecord"), [](const QyDbDatabase& d) { return d.modelSpace(); }},
    {0x100a, _T("QyDbLayout"), [](const QyDbDatabase& d) { return d.currentLayoutId(); }},
};

TEST(DatabaseBuild, RootObjectsSitAtTheirFixedHandles) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  for (const RootRow& row : kRoots) {
    SCOPED_TRACE(row.handle);
    QyDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, QyDbHandle(row.handle, 0)), Qycore::eOk);
    EXPECT_EQ(id, row.id(db));
    QyDbObjectPointer<QyDbObject> object(id);
    ASSERT_EQ(object.openStatus(), Qycore::eOk);
    EXPECT_EQ(CString(object->isA()->name()), CString(row.cls));
    EXPECT_EQ(object->database(), &db);
  }
  QyDbObjectId id;
  EXPECT_EQ(db.getAcDbObjectId(id, false, QyDbHandle(0x1008, 0)), Qycore::eOk);  // "*Active"

  {
    QyDbObjectPointer<QyDbBlockTable> blocks(db.blockTableId());
    QyDbObjectId model;
    ASSERT_EQ(blocks->getAt(_T("*MODEL_SPACE"), model), Qycore::eOk);
    EXPECT_EQ(model, db.modelSpace());
  }
  {
    QyDbObjectPointer<QyDbDictionary> root(db.namedObjectsDictionaryId());
    QyDbObjectId entry;
    ASSERT_EQ(root->getAt(_T("ACAD_LAYOUT"), entry), Qycore::eOk);
    EXPECT_EQ(entry, db.layoutDictionaryId());
#ifdef KV_SERVER_FAMILY
    EXPECT_EQ(root->getSize(), 2);
    ASSERT_EQ(root->getAt(_T("KV_MATERIAL"), entry), Qycore::eOk);
    EXPECT_EQ(entry, db.imp()->materialDictionaryId());
#else
    EXPECT_EQ(root->getSize(), 3);
    EXPECT_TRUE(root->has(_T("ACAD_GROUP")));
    EXPECT_TRUE(root->has(_T("ACAD_MLINESTYLE")));
    EXPECT_TRUE(db.imp()->materialDictionaryId().isNull());
#endif
  }
  {
    QyDbObjectPointer<QyDbLayout> layout(db.currentLayoutId());
    EXPECT_EQ(layout->getBlockTableRecordId(), db.modelSpace());
  }
  EXPECT_EQ(db.imp()->AllocHandle(), QyDbHandle(0x6001, 0));
  EXPECT_EQ(db.imp()->AllocHandle(), QyDbHandle(0x6002, 0));
  EXPECT_EQ(db.cecolor().colorIndex(), 256);
  EXPECT_FALSE(db.imp()->IsModifyed());
  EXPECT_EQ(db.imp()->GetDatabaseStatus(), 0);
}

TEST(DatabaseBuild, ReinitialisingStartsAgainFromTheRootObjects) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  auto* extra = new QyDbDictionary();
  QyDbObjectId extraId;
  ASSERT_EQ(db.addQyDbObject(extraId, extra, true), Qycore::eOk);
  extra->close();
  db.setLtscale(3.0);
  db.imp()->SetModifyed(true);
  db.imp()->ReInit();
  QyDbObjectId found;
  EXPECT_EQ(db.getAcDbObjectId(found, false, QyDbHandle(0x6001, 0)), Qycore::eInvalidIdRecord);
  EXPECT_EQ(db.getAcDbObjectId(found, false, QyDbHandle(0x1007, 0)), Qycore::eOk);
  EXPECT_EQ(found, db.modelSpace());
  EXPECT_EQ(db.imp()->AllocHandle(), QyDbHandle(0x6001, 0));
  EXPECT_EQ(db.ltscale(), 1.0);
  EXPECT_FALSE(db.imp()->IsModifyed());
  EXPECT_TRUE(db.imp()->GetLastAddEntityId().isNull());
}

class HeaderEvents : public QyDbDatabaseReactor {
 public:
  void headerSysVarWillChange(const QyDbDatabase*, LPCTSTR name) override {
    heard.push_back(CString(_T("will ")) + name);
  }
  void headerSysVarChanged(const QyDbDatabase*, LPCTSTR name, bool) override {
    heard.push_back(CString(_T("did ")) + name);
  }
  std::vector<CString> heard;
};

TEST(DatabaseBuild, HeaderSettersAnnounceEveryChange) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  HeaderEvents events;
  db.addReactor(&events);
  EXPECT_EQ(db.setLtscale(2.0), Qycore::eOk);
  EXPECT_EQ(db.setLtscale(2.0), Qycore::eOk);  // the same value is announced again
  EXPECT_EQ(db.setClayer(QyDbObjectId()), Qycore::eInvalidInput);
  EXPECT_EQ(db.setDimstyle(db.dimStyleTableId()), Qycore::eOk);
  EXPECT_EQ(events.heard,
            (std::vector<CString>{_T("will LTSCALE"), _T("did LTSCALE"), _T("will LTSCALE"),
                                  _T("did LTSCALE"), _T("will DIMSTYLE"), _T("did DIMSTYLE")}));
  EXPECT_EQ(db.ltscale(), 2.0);
  EXPECT_EQ(db.dimstyle(), db.dimStyleTableId());
  EXPECT_EQ(db.getCodePage(), 936);
  QyGePoint2d snap;
  ASSERT_TRUE(db.imp()->SysVar().GetSysVar(_T("SNAPUNIT"), snap));
  EXPECT_EQ(snap.x, 10.0);
  db.removeReactor(&events);
}

}  // namespace
