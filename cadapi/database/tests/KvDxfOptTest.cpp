// The DXF front over a module bound in the test: the module it takes when made, the loading
// state around a read, and the fit of the active view after a good read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvDxfOpt.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// A DXF module whose read runs what the test gives it and answers the test's status.
class FakeDxfModule : public IKvDxf {
 public:
  // The status comes back whatever onRead did, so a test can have a read that adds entities and
  // still fails.
  Qycore::ErrorStatus readDxfFile(QyDbDatabase* database, const wchar_t*) override {
    ++reads;
    if (onRead) onRead(database);
    return status;
  }
  Qycore::ErrorStatus writeDxfFile(QyDbDatabase*, const wchar_t*) override {
    ++writes;
    return status;
  }
  void Reserved() override {}

  // Left empty, a read changes nothing in the database.
  std::function<void(QyDbDatabase*)> onRead;
  Qycore::ErrorStatus status = Qycore::eOk;
  int reads = 0;
  int writes = 0;
};

class DxfFront : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    DbTestBox::rxInit(_T("DBTESTBOX"), -2, nullptr);
    db = std::make_unique<QyDbDatabase>();
  }
  void TearDown() override {
    // IKvDxf was given a pointer to the fixture's module, so it is unbound before that member goes
    // away.
    IKvDxf::Uinit();
    db.reset();
  }
  // Adds a box with the given corners to model space. A failed ASSERT in here ends only this
  // helper, so the calling test goes on after it.
  static void AddBox(QyDbDatabase* database, double x0, double y0, double x1, double y1) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    auto* box = new DbTestBox();
    box->setBox(x0, y0, x1, y1);
    ASSERT_EQ(space->appendAcDbEntity(box), Qycore::eOk);
    box->close();
  }
  // Width, height and centre of the model layout's active view.
  void ActiveView(double& width, double& height, QyGePoint2d& centre) {
    QyDbObjectPointer<QyDbViewportTable> table(db->imp()->viewportTableId(), QyDb::kForRead);
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    QyDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(_T("*Active"), record), Qycore::eOk);
    width = record->width();
    height = record->height();
    centre = record->centerPoint();
    // getAt handed the record out open, so it is closed here; the pointer object takes care of the
    // table alone.
    record->close();
  }

  std::unique_ptr<QyDbDatabase> db;
  FakeDxfModule module;
};

TEST_F(DxfFront, AFrontMadeBeforeTheModuleWasBoundStaysWithoutIt) {
  // The front takes its module when it is made: this one was made while none was bound, so Init
  // comes too late for it, and both calls answer eInvalidInput without reaching the module.
  KvDxfOpt early;
  IKvDxf::Init(&module);
  EXPECT_EQ(early.readDxfFile(db.get(), L"a.dxf"), Qycore::eInvalidInput);
  EXPECT_EQ(early.writeDxfFile(db.get(), L"a.dxf"), Qycore::eInvalidInput);
  EXPECT_EQ(module.reads + module.writes, 0);
  KvDxfOpt later;
  EXPECT_EQ(later.readDxfFile(db.get(), L"a.dxf"), Qycore::eOk);
  EXPECT_EQ(later.writeDxfFile(db.get(), L"a.dxf"), Qycore::eOk);
  EXPECT_EQ(module.reads, 1);
  EXPECT_EQ(module.writes, 1);
}

TEST_F(DxfFront, AReadRunsInTheLoadingStateAndLeavesIt) {
  IKvDxf::Init(&module);
  KvDabebaseSystemVariable& sysVar = db->imp()->SysVar();
  KvUndo* undo = db->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  // Recording is switched on first, so that finding it on after the read shows it was put back.
  undo->SetRecordUndo(true);
  const bool fire = sysVar.fireEvents();
  const bool create = sysVar.autoCreate();
  // The loading state has to be left both ways, after a good read and after a failed one.
  for (Qycore::ErrorStatus status : {Qycore::eOk, Qycore::eInvalidInput}) {
    SCOPED_TRACE(static_cast<int>(status));
    module.status = status;
    // The checks inside the callback count for nothing if it does not run; this flag proves that
    // it did.
    bool seen = false;
    module.onRead = [&](QyDbDatabase* database) {
      seen = true;
      EXPECT_EQ(database, db.get());
      EXPECT_TRUE(ArxData::Get().callReadOpt);
      EXPECT_FALSE(database->imp()->IsAutoUpdateGraphics());
      EXPECT_FALSE(database->imp()->UndoController()->IsRecordUndo());
      EXPECT_TRUE(database->imp()->UndoController()->UndoDataIsEmpty());
      EXPECT_TRUE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
      EXPECT_TRUE(database->imp()->SysVar().autoCreate());
      EXPECT_FALSE(database->imp()->SysVar().fireEvents());
    };
    EXPECT_EQ(KvDxfOpt().readDxfFile(db.get(), L"a.dxf"), status);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ArxData::Get().callReadOpt);
    EXPECT_TRUE(db->imp()->IsAutoUpdateGraphics());
    EXPECT_TRUE(undo->IsRecordUndo());
    EXPECT_FALSE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
    // These two are compared with what was found before the read, not with fixed values: during
    // the read autoCreate is true and fireEvents false whatever they were.
    EXPECT_EQ(sysVar.autoCreate(), create);
    EXPECT_EQ(sysVar.fireEvents(), fire);
  }
}

TEST_F(DxfFront, AGoodReadFitsTheActiveViewToTheDrawing) {
  IKvDxf::Init(&module);
  double width = 0, height = 0;
  QyGePoint2d centre;
  ActiveView(width, height, centre);
  const double oldWidth = width;
  // A failed read fits nothing, even with entities in place.
  module.status = Qycore::eInvalidInput;
  module.onRead = [](QyDbDatabase* database) { AddBox(database, 0, 0, 100, 50); };
  KvDxfOpt().readDxfFile(db.get(), L"a.dxf");
  ActiveView(width, height, centre);
  EXPECT_EQ(width, oldWidth);
  // A good read does.
  module.status = Qycore::eOk;
  module.onRead = [](QyDbDatabase* database) { AddBox(database, 20, 10, 60, 30); };
  ASSERT_EQ(KvDxfOpt().readDxfFile(db.get(), L"a.dxf"), Qycore::eOk);
  ActiveView(width, height, centre);
  // The box from the failed read is still in the drawing and encloses the new one, so the extents
  // run from 0,0 to 100,50: width 100, height 50, centre 50,25. Fitting just the box of this read
  // would give 40 by 20.
  EXPECT_DOUBLE_EQ(width, 100);
  EXPECT_DOUBLE_EQ(height, 50);
  EXPECT_DOUBLE_EQ(centre.x, 50);
  EXPECT_DOUBLE_EQ(centre.y, 25);
}

TEST_F(DxfFront, AGoodReadOfAnEmptyDrawingKeepsTheView) {
  IKvDxf::Init(&module);
  double width = 0, height = 0, afterWidth = 0, afterHeight = 0;
  QyGePoint2d centre, afterCentre;
  ActiveView(width, height, centre);
  // No onRead is set, so the read succeeds on a drawing without entities; there are no extents to
  // fit, and the view keeps its size and centre.
  EXPECT_EQ(KvDxfOpt().readDxfFile(db.get(), L"a.dxf"), Qycore::eOk);
  ActiveView(afterWidth, afterHeight, afterCentre);
  EXPECT_EQ(afterWidth, width);
  EXPECT_EQ(afterHeight, height);
  EXPECT_EQ(afterCentre.x, centre.x);
}

}  // namespace
