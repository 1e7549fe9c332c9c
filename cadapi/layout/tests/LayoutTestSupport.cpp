/*
 * Gives the layout tests a box entity that files itself and a fixture around one database. SetUp
 * registers the box class and publishes the fixture through g_current, which the static
 * FindDocument reads to pair the database with the test's document. The Add helpers close what
 * they create, so a test reaches it again by id.
 */
#include "cadapi/layout/tests/LayoutTestSupport.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/layout/tests/LayoutTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"

namespace {
QyRxObject* NewBox() { return new LayoutTestBox(); }
}  // namespace

QYRX_DEFINE_MEMBERS(LayoutTestBox, QyDbEntity, &NewBox)

Qycore::ErrorStatus LayoutTestBox::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  // The corners are read in the order dwgOutFields writes them, behind the base fields; when the
  // base fails, both keep their old values.
  filer->readPoint3d(&m_min);
  filer->readPoint3d(&m_max);
  return Qycore::eOk;
}

Qycore::ErrorStatus LayoutTestBox::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_min);
  filer->writePoint3d(m_max);
  return Qycore::eOk;
}

Qycore::ErrorStatus LayoutTestBox::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents = QyDbExtents(m_min, m_max);
  return Qycore::eOk;
}

bool LayoutTestBox::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  // Four corners take five points, since the first is repeated to close the outline: a box from
  // 0,0 to 4,2 runs (0,0), (4,0), (4,2), (0,2), (0,0).
  const QyGePoint3d corners[5] = {m_min, QyGePoint3d(m_max.x, m_min.y, 0), m_max,
                                  QyGePoint3d(m_min.x, m_max.y, 0), m_min};
  draw->geometry().polyline(5, corners, nullptr, -1);
  return true;
}

namespace {
LayoutTest* g_current = nullptr;
}  // namespace

KvDocBase* LayoutTest::FindDocument(QyDbDatabase* database, QyDbObjectId& currentSpace) {
  if (g_current == nullptr || database != g_current->db.get()) return nullptr;
  // Set even while doc is still null, so a null answer does not mean that currentSpace was left
  // alone.
  currentSpace = database->modelSpace();
  return g_current->doc;
}

void LayoutTest::SetUp() {
  KvTestStart::Program();
  LayoutTestBox::rxInit(_T("LAYOUTTESTBOX"), -2, nullptr);
  db = std::make_unique<QyDbDatabase>();
  g_current = this;
}

void LayoutTest::TearDown() {
  // reset() empties db before it deletes the database, so FindDocument already answers null while
  // the database goes. The document itself must still exist then.
  db.reset();
  m_documentsInstalled.reset();
  g_current = nullptr;
  delete doc;
  doc = nullptr;
}

void LayoutTest::ShowInDocument() {
  auto* view = new KvViewBase();
  view->setFramePostion(KvRect{0, 0, kViewWidth, kViewHeight});
  doc = new KvDocBase(view);
  // Installed after doc is made, so a lookup through the service finds the document from the
  // start.
  m_documentsInstalled.emplace(&m_documents);
}

QyDbObjectId LayoutTest::AddPaperLayout(LPCTSTR name, QyDbObjectId* block) {
  QyDbSymbolTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(CString(_T("*Paper_Space_")) + name);
  QyDbObjectId blockId;
  EXPECT_EQ(blocks->add(blockId, record), Qycore::eOk);
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  layout->setLayoutName(name);
  EXPECT_EQ(layout->addToLayoutDict(db.get(), blockId), Qycore::eOk);
  const QyDbObjectId id = layout->objectId();
  layout->close();
  if (block != nullptr) *block = blockId;
  return id;
}

QyDbObjectId LayoutTest::AddBox(const QyDbObjectId& block, double x0, double y0, double x1,
                                double y1) {
  auto* box = new LayoutTestBox(x0, y0, x1, y1);
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, box), Qycore::eOk);
  box->close();
  return id;
}

QyDbObjectId LayoutTest::ModelLayout() const {
  QyDbObjectPointer<QyDbDictionary> layouts(db->layoutDictionaryId(), QyDb::kForRead);
  QyDbObjectId id;
  if (layouts.openStatus() == Qycore::eOk) layouts->getAt(_T("Model"), id);
  return id;
}

QyDbLayoutImp* LayoutTest::ImpOf(const QyDbObjectId& layoutId) {
  // Reads the object out of the id's record, so no open mode is taken. A null id, an id without a
  // record and an object that is no layout all give null.
  if (layoutId.isNull() || layoutId.record() == nullptr) return nullptr;
  QyDbLayout* layout = QyDbLayout::cast(layoutId.record()->object);
  return layout != nullptr ? layout->layoutImp() : nullptr;
}
