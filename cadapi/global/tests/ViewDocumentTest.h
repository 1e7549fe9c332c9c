#pragma once
// An active document over a fresh drawing for the view tests: its current display shows the
// drawing window (0, 0)-(1000, 800) on 100 x 80 view units. The view record of the current
// layout's active viewport is tied to that display only when a test asks, so that a test can
// read either what was stored in the record or what the display shows.
#ifndef KV_SERVER_FAMILY
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"

class ViewDocumentTest : public ::testing::Test {
 protected:
  static constexpr double kViewWidth = 100.0;
  static constexpr double kViewHeight = 80.0;

  struct Window {
    double centreX, centreY, width, height;
  };

  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
    doc = std::make_unique<KvDocArx>();
    doc->SetDatabase(db.get());
    Kv::SetActiveDoc(doc.get());
    working = std::make_unique<ActiveDrawing>(db.get());
    display = doc->DispalyTable()->CreateRecord(nullptr);
    doc->DispalyTable()->SetCurDisplayData(display);
    view = KvDisplay::ViewData(display);
    ASSERT_TRUE(view->setViewSize(kViewWidth, kViewHeight));
    bool recomputed = false;
    ASSERT_TRUE(view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(1000, 800, 0), recomputed));
    record = QyDbLayoutImp::GetActiveViewportId(db->currentLayoutId());
    ASSERT_FALSE(record.isNull());
    Store({500, 400, 1000, 800});
  }

  void TearDown() override {
    Tie(false);
    working.reset();
    Kv::SetActiveDoc(nullptr);
    doc->SetDatabase(nullptr);
    doc.reset();
    db.reset();
  }

  // Whether closing the view record shows its window on the document's display.
  void Tie(bool on) {
    KvIdListDirectReadObject read(record);
    if (auto* r = QyDbAbstractViewTableRecord::cast(read.GetObjectW()))
      r->viewImp()->SetLayoutViewport(on ? view : nullptr);
  }

  void Store(const Window& w) {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> r(record, QyDb::kForWrite);
    ASSERT_EQ(r.openStatus(), Qycore::eOk);
    r->setCenterPoint(QyGePoint2d(w.centreX, w.centreY));
    r->setWidth(w.width);
    r->setHeight(w.height);
  }

  Window Stored() const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> r(record, QyDb::kForRead);
    EXPECT_EQ(r.openStatus(), Qycore::eOk);
    if (r.openStatus() != Qycore::eOk) return {};
    return {r->centerPoint().x, r->centerPoint().y, r->width(), r->height()};
  }

  // The drawing window the display shows.
  void Shown(double& minX, double& minY, double& maxX, double& maxY) const {
    KvViewDataServices::GetDocBound(*view, minX, minY, maxX, maxY);
  }

  QyDbObjectId AddLayer(LPCTSTR name, bool frozen, bool off) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    layer->setIsOff(off);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
    return id;
  }

  QyDbObjectId AddLine(double x1, double y1, double x2, double y2, LPCTSTR layer = nullptr) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0));
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    if (layer != nullptr) {
      EXPECT_EQ(line->setLayer(layer), Qycore::eOk);
    }
    line->close();
    return id;
  }

  std::unique_ptr<QyDbDatabase> db;
  std::unique_ptr<KvDocArx> doc;
  std::unique_ptr<ActiveDrawing> working;
  void* display = nullptr;
  KvViewData* view = nullptr;
  QyDbObjectId record;
};
#endif
