#include "cadapi/database/tests/CloneTestSupport.h"

#include <algorithm>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {
QyRxObject* NewCloneTestItem() { return new CloneTestItem(); }
}  // namespace

QYRX_DEFINE_MEMBERS(CloneTestItem, QyDbEntity, &NewCloneTestItem)

int CloneTestItem::s_reads = 0;

Qycore::ErrorStatus CloneTestItem::transformBy(const QyGeMatrix3d& matrix) {
  modifyStep();
  m_position.transformBy(matrix);
  return Qycore::eOk;
}

Qycore::ErrorStatus CloneTestItem::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbEntity::dwgOutFields(filer);
  filer->writeLong(m_value);
  filer->writeSoftPointerId(m_reference);
  filer->writePoint3d(m_position);
  return Qycore::eOk;
}

Qycore::ErrorStatus CloneTestItem::dwgInFields(QyDbDwgFiler* filer) {
  QyDbEntity::dwgInFields(filer);
  ++s_reads;
  filer->readLong(&m_value);
  QyDbSoftPointerId reference;
  filer->readSoftPointerId(&reference);
  m_reference = reference;
  filer->readPoint3d(&m_position);
  return Qycore::eOk;
}

void CloneTest::SetUp() {
  KvTestStart::Program();
  CloneTestItem::rxInit(_T("CLONETESTITEM"), -2, nullptr);
  source = std::make_unique<QyDbDatabase>();
  destination = std::make_unique<QyDbDatabase>();
}

void CloneTest::TearDown() {
  source.reset();
  destination.reset();
}

QyDbObjectId CloneTest::AddItem(QyDbDatabase* db, int32_t value, const QyDbObjectId& layer,
                                const QyDbObjectId& reference, QyDbObjectId block) {
  if (block.isNull()) block = db->modelSpace();
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  if (record.openStatus() != Qycore::eOk) return QyDbObjectId();
  auto* item = new CloneTestItem();
  item->setValue(value);
  if (!layer.isNull()) item->setLayer(layer);
  item->setReference(reference);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, item), Qycore::eOk);
  item->close();
  return id;
}

QyDbObjectId CloneTest::AddLayer(QyDbDatabase* db, LPCTSTR name, int colorIndex,
                                 const QyDbObjectId& linetype) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(colorIndex));
  layer->setColor(color);
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  QyDbObjectId id;
  EXPECT_EQ(QyDbLayerTable::cast(table)->add(id, layer), Qycore::eOk);
  layer->close();
  table->close();
  return id;
}

QyDbObjectId CloneTest::AddLinetype(QyDbDatabase* db, LPCTSTR name, LPCTSTR comments) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLinetypeTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* linetype = new QyDbLinetypeTableRecord();
  linetype->setName(name);
  linetype->setComments(comments);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, linetype), Qycore::eOk);
  linetype->close();
  table->close();
  return id;
}

QyDbObjectId CloneTest::AddBlock(QyDbDatabase* db, LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* block = new QyDbBlockTableRecord();
  if (name != nullptr && name[0] != 0) block->setName(name);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, block), Qycore::eOk);
  block->close();
  table->close();
  return id;
}

QyDbObjectId CloneTest::BlockId(QyDbDatabase* db, LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  if (db->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId id;
  if (table->getAt(name, id, true) != Qycore::eOk) id.setNull();
  table->close();
  return id;
}

QyDbObjectId CloneTest::LayerId(QyDbDatabase* db, LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  if (db->getLayerTable(table, QyDb::kForRead) != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId id;
  if (table->getAt(name, id, true) != Qycore::eOk) id.setNull();
  table->close();
  return id;
}

std::vector<QyDbObjectId> CloneTest::Entities(const QyDbObjectId& block) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return ids;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it, true, true);
  for (; it != nullptr && !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    if (it->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  delete it;
  std::reverse(ids.begin(), ids.end());
  return ids;
}

int32_t CloneTest::ValueOf(const QyDbObjectId& item) {
  QyDbObjectPointer<CloneTestItem> object(item, QyDb::kForRead);
  return object.openStatus() == Qycore::eOk ? object->value() : -1;
}

QyDbObjectId CloneTest::ReferenceOf(const QyDbObjectId& item) {
  QyDbObjectPointer<CloneTestItem> object(item, QyDb::kForRead);
  return object.openStatus() == Qycore::eOk ? object->reference() : QyDbObjectId();
}

QyDbObjectId CloneTest::LayerOf(const QyDbObjectId& item) {
  QyDbObjectPointer<QyDbEntity> object(item, QyDb::kForRead);
  return object.openStatus() == Qycore::eOk ? object->layerId() : QyDbObjectId();
}

CString CloneTest::NameOf(const QyDbObjectId& record) {
  QyDbObjectPointer<QyDbSymbolTableRecord> object(record, QyDb::kForRead, true);
  if (object.openStatus() != Qycore::eOk) return CString(_T("<not open>"));
  const TCHAR* name = nullptr;
  object->getName(name);
  return CString(name);
}
