// Block records: draw orders of appended entities, the entity walk in both directions, the
// extents cache (dropped when an entity is appended, changed or erased), flags and filing.
#include <vector>

#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

namespace {

using BlockTable = DatabaseTest;

std::vector<QyDbObjectId> Walk(QyDbBlockTableRecordIterator* it, bool forward) {
  std::vector<QyDbObjectId> ids;
  for (; !it->done(); it->step(forward, true)) {
    QyDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

int32_t DrawOrderOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  return entity.openStatus() == Qycore::eOk ? entity->drawOrder() : -100;
}

TEST_F(BlockTable, AppendedEntitiesGetTheNextDrawOrder) {
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId a = AddBox(block);
  const QyDbObjectId b = AddBox(block);
  const QyDbObjectId c = AddBox(block);
  EXPECT_EQ(DrawOrderOf(a), 101);
  EXPECT_EQ(DrawOrderOf(b), 102);
  EXPECT_EQ(DrawOrderOf(c), 103);
  EXPECT_EQ(DrawOrderOf(AddBox(block, 500)), 500);
  EXPECT_EQ(DrawOrderOf(AddBox(block)), 501);
  EXPECT_EQ(DrawOrderOf(AddBox(block, 7)), 7);
  EXPECT_EQ(DrawOrderOf(AddBox(block)), 502);

  QyDbObjectPointer<QyDbEntity> entity(a, QyDb::kForRead);
  EXPECT_EQ(entity->ownerId(), block);
  EXPECT_EQ(entity->database(), db.get());
}

TEST_F(BlockTable, AppendRefusesNullEntitiesAndRecordsOutsideADatabase) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(AddBlock(_T("B")), QyDb::kForWrite);
  EXPECT_EQ(record->appendAcDbEntity(nullptr), Qycore::eInvalidInput);
  QyDbBlockTableRecord lone;
  auto* box = new DbTestBox();
  EXPECT_EQ(lone.appendAcDbEntity(box), Qycore::eNoDatabase);
  delete box;
}

TEST_F(BlockTable, EntitiesAreWalkedNewestFirstAndBackwardsOldestFirst) {
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId a = AddBox(block);
  const QyDbObjectId b = AddBox(block);
  const QyDbObjectId c = AddBox(block);
  const QyDbObjectId other = AddBox(AddBlock(_T("Other")));
  {
    QyDbObjectPointer<QyDbEntity> erased(b, QyDb::kForWrite);
    erased->erase();
  }
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  QyDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(record->newIterator(it, true, false), Qycore::eOk);
  EXPECT_EQ(record->blockImp()->GetIteratorCount(), 1);
  EXPECT_EQ(it->blockTableRecord(), record.object());
  EXPECT_EQ(Walk(it, true), (std::vector<QyDbObjectId>{c, a}));
  it->step(false, true);  // from none backwards: the last entry
  EXPECT_EQ(Walk(it, false), (std::vector<QyDbObjectId>{a, c}));
  it->start(false, false);
  QyDbObjectId id;
  ASSERT_EQ(it->getEntityId(id), Qycore::eOk);
  EXPECT_EQ(id, a);
  it->step(false, false);
  ASSERT_EQ(it->getEntityId(id), Qycore::eOk);
  EXPECT_EQ(id, b);

  EXPECT_EQ(it->seek(other), Qycore::eInvalidInput);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->getEntityId(id), Qycore::eIteratorDone);
  QyDbEntity* entity = nullptr;
  EXPECT_EQ(it->getEntity(entity), Qycore::eIteratorDone);
  EXPECT_EQ(it->seek(QyDbObjectId()), Qycore::eNullObjectId);
  ASSERT_EQ(it->seek(c), Qycore::eOk);
  ASSERT_EQ(it->getEntity(entity, QyDb::kForRead), Qycore::eOk);
  EXPECT_EQ(entity->objectId(), c);
  entity->close();
  delete it;
  EXPECT_EQ(record->blockImp()->GetIteratorCount(), 0);
}

// How the cache is dropped: by appending, by changing an entity, by erasing one.
struct ExtentsChange {
  const char* name;
  void (*change)(DatabaseTest& test, const QyDbObjectId& block, const QyDbObjectId& box);
  double maxX;
};

const ExtentsChange kExtentsChanges[] = {
    {"append",
     [](DatabaseTest& test, const QyDbObjectId& block, const QyDbObjectId&) {
       QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
       auto* box = new DbTestBox();
       box->setBox(0, 0, 30, 1);
       record->appendAcDbEntity(box);
       box->close();
       (void)test;
     },
     30},
    {"modify",
     [](DatabaseTest&, const QyDbObjectId&, const QyDbObjectId& box) {
       QyDbObjectPointer<DbTestBox> entity(box, QyDb::kForWrite);
       entity->setBox(-5, -6, 20, 8);
     },
     20},
    {"erase",
     [](DatabaseTest&, const QyDbObjectId&, const QyDbObjectId& box) {
       QyDbObjectPointer<DbTestBox> entity(box, QyDb::kForWrite);
       entity->erase();
     },
     4},
};

TEST_F(BlockTable, ExtentsComeFromTheCacheUntilAnEntityOfTheBlockChanges) {
  for (const ExtentsChange& row : kExtentsChanges) {
    SCOPED_TRACE(row.name);
    const QyDbObjectId block = AddBlock(_T(""));
    const QyDbObjectId first = AddBox(block);
    const QyDbObjectId second = AddBox(block);
    {
      QyDbObjectPointer<DbTestBox> box(first, QyDb::kForWrite);
      box->setBox(1, 2, 4, 3);
      QyDbObjectPointer<DbTestBox> other(second, QyDb::kForWrite);
      other->setBox(2, -1, 10, 2);
    }
    QyDbBlockTableRecordImp* imp = nullptr;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
      imp = record->blockImp();
    }
    QyDbExtents extents;
    ASSERT_EQ(imp->getGeomExtents(extents), Qycore::eOk);
    EXPECT_EQ(extents.maxPoint().x, 10);
    EXPECT_EQ(extents.minPoint().y, -1);
    EXPECT_TRUE(imp->extentsCached());
    // An entity of another block changes nothing here.
    {
      QyDbObjectPointer<DbTestBox> elsewhere(AddBox(AddBlock(_T(""))), QyDb::kForWrite);
      elsewhere->setBox(0, 0, 99, 99);
    }
    EXPECT_TRUE(imp->extentsCached());

    row.change(*this, block, second);
    EXPECT_FALSE(imp->extentsCached());
    ASSERT_EQ(imp->getGeomExtents(extents), Qycore::eOk);
    EXPECT_EQ(extents.maxPoint().x, row.maxX);
  }
}

TEST_F(BlockTable, ABlockWhoseEntitiesShowNothingHasNoExtents) {
  const QyDbObjectId block = AddBlock(_T("B"));
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  QyDbExtents extents;
  EXPECT_EQ(record->blockImp()->getGeomExtents(extents), Qycore::eNotApplicable);
  auto* hidden = new DbTestBox();
  hidden->setVisibility(1);
  record->appendAcDbEntity(hidden);
  hidden->close();
  auto* plain = new QyDbEntity();  // gives no extents
  record->appendAcDbEntity(plain);
  plain->close();
  EXPECT_EQ(record->blockImp()->getGeomExtents(extents), Qycore::eNotApplicable);
  EXPECT_FALSE(record->blockImp()->extentsCached());
}

TEST_F(BlockTable, AnExternalReferenceTakesItsExtentsFromItsOwnDrawing) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(AddBlock(_T("X")), QyDb::kForWrite);
  QyDbBlockTableRecordImp* imp = record->blockImp();
  QyDbBlockTableRecordIterator* it = reinterpret_cast<QyDbBlockTableRecordIterator*>(1);
  EXPECT_EQ(imp->NewExternalReferenceIterator(it, true, true), Qycore::eNotApplicable);
  EXPECT_EQ(it, nullptr);
  imp->setIsFromExternalReference(true);
  QyDbExtents extents;
  EXPECT_EQ(imp->getGeomExtents(extents), Qycore::eInvalidInput);  // nothing to walk

  QyDbDatabase* external = imp->CreateExternalReferenceDatabase();
  EXPECT_EQ(imp->CreateExternalReferenceDatabase(), external);
  {
    QyDbObjectPointer<QyDbBlockTableRecord> model(external->modelSpace(), QyDb::kForWrite);
    auto* box = new DbTestBox();
    box->setBox(-3, -4, 5, 6);
    model->appendAcDbEntity(box);
    box->close();
  }
  auto* own = new DbTestBox();  // the record's own entities do not count now
  own->setBox(100, 100, 200, 200);
  record->appendAcDbEntity(own);
  own->close();
  ASSERT_EQ(imp->getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint().x, -3);
  EXPECT_EQ(extents.maxPoint().y, 6);
  EXPECT_TRUE(record->isFromExternalReference());
}

TEST_F(BlockTable, FlagsTextsAndLayoutLink) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(AddBlock(_T("B")), QyDb::kForWrite);
  EXPECT_TRUE(record->explodable());
  EXPECT_EQ(record->setExplodable(false), Qycore::eOk);
  EXPECT_EQ(record->blockImp()->flags(), 0);
  EXPECT_EQ(record->setLayoutId(tableId), Qycore::eInvalidInput);
  EXPECT_TRUE(record->getLayoutId().isNull());
  EXPECT_FALSE(record->hasPreviewIcon());
  EXPECT_FALSE(record->hasAttributeDefinitions());
  QyDbObjectIdArray ids;
  EXPECT_EQ(record->getBlockReferenceIds(ids), Qycore::eInvalidInput);
  record->setComments(_T("note"));
  TCHAR* copy = nullptr;
  record->comments(copy);
  EXPECT_EQ(CString(copy), CString(_T("note")));
  Kv::qyutDelString(copy);
}

TEST_F(BlockTable, FilingCopiesTheRecordFieldsButNoEntities) {
  const QyDbObjectId source = AddBlock(_T("Source"));
  AddBox(source);
  QyDbObjectPointer<QyDbBlockTableRecord> from(source, QyDb::kForWrite);
  from->setOrigin(QyGePoint3d(1, 2, 3));
  from->setComments(_T("c"));
  from->setPathName(_T("p.dwg"));
  from->setIsUnloaded(true);
  from->blockImp()->setLayoutName(_T("Layout1"));
  from->setBlockInsertUnits(4);
  from->setBlockScaling(QyDbBlockTableRecord::kAny);

  QyDbBlockTableRecord to;
  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from->dwgOutFields(&filer), Qycore::eOk);
  filer.seek(0, 0);
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  const TCHAR* text = nullptr;
  to.getName(text);
  EXPECT_EQ(CString(text), CString(_T("Source")));
  EXPECT_EQ(to.origin().z, 3);
  to.comments(text);
  EXPECT_EQ(CString(text), CString(_T("c")));
  to.pathName(text);
  EXPECT_EQ(CString(text), CString(_T("p.dwg")));
  EXPECT_TRUE(to.isUnloaded());
  EXPECT_TRUE(to.explodable());
  EXPECT_EQ(CString(to.blockImp()->getLayoutName()), CString(_T("Layout1")));
  EXPECT_EQ(to.blockInsertUnits(), 4);
  EXPECT_EQ(to.blockScaling(), QyDbBlockTableRecord::kAny);
  EXPECT_EQ(to.blockImp()->GetIdList()->head(), nullptr);
}

}  // namespace
