// Guards on one database or on the active document: the automatic graphics update, the current
// layer and the switch to the model-space display while a paper layout is current.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "kernel/view/KvViewData.h"

namespace {

// Records what the model-space guard asks of the document's views.
class Views : public KvDocModelSpaceView {
 public:
  bool HasModelSpaceDisplay() override { return hasDisplay; }
  void* CurrentDisplayData() override { return current; }
  void SetCurrentDisplayData(void* data) override { current = data; }
  void MakeModelSpaceDisplayCurrent() override { current = &model; }
  QyDbObjectId ModelSpaceViewId() override { return view; }
  void ZoomPointToSearchSpace(double x, double y, const QyDbObjectId& id) override {
    zoomed.emplace_back(x, y);
    zoomedView = id;
  }

  bool hasDisplay = true;
  int paper = 0;
  int model = 0;
  void* current = &paper;
  QyDbObjectId view;
  QyDbObjectId zoomedView;
  std::vector<std::pair<double, double>> zoomed;

 private:
  const KvScopedService<KvDocModelSpaceView> m_installed{this};
};

class DatabaseGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>();
  }
  void TearDown() override { db.reset(); }

  // A layout showing a block of its own, made current when asked.
  QyDbObjectId AddPaperLayout(bool makeCurrent) {
    auto* layout = new QyDbLayout();
    layout->setLayoutName(_T("Layout1"));
    layout->setBlockTableRecordId(db->blockTableId());  // any block but model space
    QyDbObjectId id;
    EXPECT_EQ(db->addQyDbObject(id, layout, false), Qycore::eOk);
    layout->close();
    if (makeCurrent) db->imp()->SysVar().SetCurLayoutId(id);
    return id;
  }

  QyDbObjectId AddLayer(LPCTSTR name) {
    QyDbObjectPointer<QyDbLayerTable> layers(db->layerTableId(), QyDb::kForWrite);
    EXPECT_EQ(layers.openStatus(), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Qycore::eOk);
    layer->close();
    return id;
  }

  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(DatabaseGuards, NoAutoUpdateNestsPerDatabaseAndKeepsViewRecordsOffTheDisplay) {
  QyDbDatabase other(false, false);
  EXPECT_TRUE(db->imp()->IsAutoUpdateGraphics());
  {
    CNoAutoUpdateGraphicsManager outer(db.get());
    EXPECT_FALSE(db->imp()->IsAutoUpdateGraphics());
    EXPECT_TRUE(other.imp()->IsAutoUpdateGraphics());
    {
      CNoAutoUpdateGraphicsManager inner(db.get());
      CNoAutoUpdateGraphicsManager copy(inner);
    }
    EXPECT_FALSE(db->imp()->IsAutoUpdateGraphics());
    CNoAutoUpdateGraphicsManager none(nullptr);
  }
  EXPECT_TRUE(db->imp()->IsAutoUpdateGraphics());

  // A changed view record closed inside the guard leaves the display alone, tells no listener
  // and forgets the change, so a later close does not push it either.
  struct Listener : IQyDbAbstractViewTableRecordCloseEvent {
    void OnClose(QyDbAbstractViewTableRecord*) override { ++closes; }
    int closes = 0;
  } listener;
  Kv::SetViewRecordCloseEvent(&listener);
  QyDbObjectId active;
  {
    QyDbObjectPointer<QyDbViewportTable> table(db->imp()->viewportTableId());
    ASSERT_EQ(table->getAt(_T("*Active"), active), Qycore::eOk);
  }
  KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
  const QyGePoint2d before = view.VToD(QyGePoint2d(100, 50));
  {
    QyDbObjectPointer<QyDbViewportTableRecord> record(active, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    record->viewImp()->SetLayoutViewport(&view);
    record->setCenterPoint(QyGePoint2d(500, 300));
    CNoAutoUpdateGraphicsManager quiet(db.get());
    record.close();
  }
  EXPECT_EQ(listener.closes, 0);
  {
    QyDbObjectPointer<QyDbViewportTableRecord> record(active);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_FALSE(record->viewImp()->IsUpDisplay());
  }
  EXPECT_EQ(listener.closes, 1);  // an ordinary close tells the listener again
  const QyGePoint2d after = view.VToD(QyGePoint2d(100, 50));
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  {
    QyDbObjectPointer<QyDbViewportTableRecord> record(active, QyDb::kForWrite);
    record->viewImp()->SetLayoutViewport(nullptr);
  }
  Kv::SetViewRecordCloseEvent(nullptr);
}

TEST_F(DatabaseGuards, CurrentLayerScopeFallsBackToTheActiveDocument) {
  const QyDbObjectId zero = db->clayer();
  const QyDbObjectId walls = AddLayer(_T("Walls"));
  {
    // Neither a database nor an active document: nothing happens at either end.
    KvTmpSetCurrentLayer nowhere(walls, nullptr);
    EXPECT_EQ(db->clayer(), zero);
  }
  const ActiveDrawing document(db.get());
  {
    KvTmpSetCurrentLayer current(walls, nullptr);
    EXPECT_EQ(db->clayer(), walls);
  }
  EXPECT_EQ(db->clayer(), zero);
}

TEST_F(DatabaseGuards, ModelSpaceScopeActsOnlyForAPaperLayoutWithAModelDisplay) {
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(1, 2, 3));
  points.append(QyGePoint3d(4, 5, 6));
  Views views;
  const QyDbObjectId modelView = AddLayer(_T("AnyId"));
  views.view = modelView;

  // No active document; then model space current; then no model display: nothing changes.
  { CTempSSetToModel none(points); }
  const ActiveDrawing document(db.get());
  { CTempSSetToModel modelCurrent(points); }
  AddPaperLayout(true);
  views.hasDisplay = false;
  { CTempSSetToModel noDisplay(points); }
  EXPECT_TRUE(views.zoomed.empty());
  EXPECT_EQ(views.current, &views.paper);

  views.hasDisplay = true;
  {
    CTempSSetToModel toModel(points);
    EXPECT_EQ(views.current, &views.model);
    ASSERT_EQ(views.zoomed.size(), 2u);
    EXPECT_EQ(views.zoomed[0], std::make_pair(1.0, 2.0));
    EXPECT_EQ(views.zoomed[1], std::make_pair(4.0, 5.0));
    EXPECT_EQ(views.zoomedView, modelView);
  }
  EXPECT_EQ(views.current, &views.paper);

  // A current layout id that does not open counts as no paper layout.
  db->imp()->SysVar().SetCurLayoutId(QyDbObjectId());
  views.zoomed.clear();
  { CTempSSetToModel unopened(points); }
  EXPECT_TRUE(views.zoomed.empty());
}

}  // namespace
