#include "cadapi/editor/tests/SelectionTestSupport.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#else
#include "platform/server/KvTypes.h"
#endif

void ActiveSelectionTest::SetUp() {
  SelectionTest::SetUp();
  active = std::make_unique<ActiveDrawing>(db.get());
}

void ActiveSelectionTest::TearDown() {
  active.reset();
  SelectionTest::TearDown();
}

int ActiveSelectionTest::BlockCount() {
  QyDbObjectPointer<QyDbSymbolTable> table(db->blockTableId(), QyDb::kForRead);
  QyDbSymbolTableIterator* walk = nullptr;
  int count = 0;
  if (table->newIterator(walk) == Qycore::eOk) {
    for (; !walk->done(); walk->step()) ++count;
    delete walk;
  }
  return count;
}

void SelectionTest::SetUp() {
  KvTestStart::Program();
  db = std::make_unique<QyDbDatabase>();
}

void SelectionTest::TearDown() { db.reset(); }

QyDbObjectId SelectionTest::AddLayer(LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Qycore::eOk);
  layer->close();
  table->close();
  return id;
}

QyDbObjectId SelectionTest::AddBlock(LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(name);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, record), Qycore::eOk);
  record->close();
  table->close();
  return id;
}

QyDbObjectId SelectionTest::Add(QyDbEntity* entity, LPCTSTR layer, uint16_t colorIndex,
                                QyDbObjectId block) {
  if (block.isNull()) block = db->modelSpace();
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
  if (layer != nullptr && layer[0] != 0) {
    EXPECT_EQ(entity->setLayer(layer), Qycore::eOk);
  }
  entity->setColorIndex(colorIndex);
  entity->close();
  return id;
}

QyDbObjectId SelectionTest::AddLine(double x1, double y1, double x2, double y2, LPCTSTR layer,
                                    uint16_t colorIndex) {
  return Add(new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)), layer, colorIndex);
}

void SelectionTest::AddXData(const QyDbObjectId& id, LPCTSTR application, LPCTSTR text) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  resbuf* chain = Kv::qyutBuildList(1001, application, 1000, text, 0);
  EXPECT_EQ(entity->setXData(chain), Qycore::eOk);
  Kv::qyutRelRb(chain);
}

FilterList::FilterList(std::initializer_list<FilterItem> items) : head(nullptr) {
  resbuf** link = &head;
  for (const FilterItem& item : items) {
    resbuf* node = Kv::qyutNewRb(item.code);
    const int type = Kv::DXFToType(item.code);
    if (item.text != nullptr)
      node->resval.rstring = Kv::NewString(item.text);
    else if (type == KvRb::kShort)
      node->resval.rint = static_cast<short>(item.integer);
    else if (type == KvRb::kLong)
      node->resval.rlong = item.integer;
    else if (type == KvRb::kReal)
      node->resval.rreal = item.real;
    *link = node;
    link = &node->rbnext;
  }
}

void SelectionDocumentTest::SetUp() {
  SelectionTest::SetUp();
  doc = new KvDocArx();
  doc->SetDatabase(db.get());
#ifdef KV_SERVER_FAMILY
  // The server's view has no window: it takes the frame.
  KvRect frame{0, 0, kWidth, kHeight};
  ASSERT_EQ(doc->CreateView(nullptr, nullptr, false, &frame), 1);
#else
  // The view's window, for the selections the user makes in it.
  ASSERT_EQ(doc->CreateView(RECT{0, 0, kWidth, kHeight}, nullptr, 1), 1);
#endif
  Kv::SetActiveDoc(doc);
  active = std::make_unique<ActiveDrawing>(db.get());
  display = doc->DispalyTable()->CreateRecord(nullptr);
  doc->DispalyTable()->SetCurDisplayData(display);
  KvViewData* view = KvDisplay::ViewData(display);
  ASSERT_TRUE(view->setViewSize(kWidth, kHeight));
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kDocWidth, kDocHeight, 0), recomputed);
}

void SelectionDocumentTest::TearDown() {
  active.reset();
  Kv::SetActiveDoc(nullptr);
  doc->SetDatabase(nullptr);
  delete doc;
  SelectionTest::TearDown();
}

#ifndef KV_SERVER_FAMILY
void SelectionDocumentTest::ShowTwisted(double twist) {
  KvLayoutViewportComponent* component = doc->GetViewprotComponent();
  ASSERT_NE(component, nullptr);
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(component->ActiveViewRecordId(),
                                                        QyDb::kForWrite);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  QyDbAbstractViewTableRecordImp* imp = record->viewImp();
  imp->SetLayoutViewport(KvDisplay::ViewData(display));
  record->setCenterPoint(QyGePoint2d(kDocWidth * 0.5, kDocHeight * 0.5));
  record->setWidth(kDocWidth);
  record->setHeight(kDocHeight);
  record->setViewTwist(twist);
  record.close();
  imp->SetLayoutViewport(nullptr);
}
#endif

void SelectionDocumentTest::Regen() {
  QyDbObjectId space = db->modelSpace();
  ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
}
