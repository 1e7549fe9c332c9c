/*
 * Exercises the threaded drawing load at two levels: most tests call the reader helper or
 * regenEntity by hand on the test's own thread, while the last three start real threads. Data runs
 * from an entity id given to the reader helper, through entries in the load's queue, to
 * regenEntity, which raises the graph data's read count. TestLoad supplies the two thread bodies,
 * and the fixture holds the document, its window and a clock stepped by hand. The reader helper is
 * first told the model space through init; then each record is announced, fed its entities and
 * completed, in that order.
 */
#include "cadapi/fastload/KvArxLoadDwg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "platform/win/Time.h"

namespace {

// The load of the tests: the reader body is the test's; the regeneration body takes entries
// as the drawing control's does and notes what it regenerated.
class TestLoad : public KvArxLoadDwg {
 public:
  explicit TestLoad(KvDocBase* document) : KvArxLoadDwg(document) {}
  // The bodies run in this class: it stops its threads while it still exists.
  ~TestLoad() override {
    if (stopInOwnDestructor) waitStopReead();
  }

  void loadDwg() override { start(); }
  // An unset reader is allowed and makes the read end at once. The return value is set to 0 only
  // after the body has come back, so a 0 tells a test that the read ran to its end.
  void onReadThread() override {
    if (reader) reader(*this);
    synchronizeData()->setReadReturn(0);
  }
  // Takes one entry per round. Completion is asked about only when a take came back empty, so a
  // finished read does not end the loop while takes still bring entries.
  void onRegenThread() override {
    for (;;) {
      waitNewEntity();
      KvArxLoadDwgEntity* entry = takeNewEntity();
      if (entry != nullptr) {
        // After a stop, entries are still taken, deleted and counted as done, but not drawn.
        if (!isStop()) {
          {
            // The lock covers just the push of a copy. Drawing happens outside it, so
            // Regenerated() on the test's thread does not have to wait for a regeneration.
            std::lock_guard<std::mutex> lock(mutex);
            regenerated.push_back(*entry);
          }
          regenEntity(entry);
        }
        // Taking an entry makes this thread its owner; regenEntity only borrows it. entityDone
        // follows for skipped entries as well, one call for each entry taken.
        delete entry;
        entityDone();
        continue;
      }
      if (isReadFileComplete()) return;
    }
  }
  void onUiTimer() override { ++ticks; }
  void onLoadComplete() override {
    ++completions;
    KvArxLoadDwg::onLoadComplete();
  }

  // Returns a copy made under the lock, so the caller can walk it while the regeneration thread
  // goes on adding.
  std::vector<KvArxLoadDwgEntity> Regenerated() {
    std::lock_guard<std::mutex> lock(mutex);
    return regenerated;
  }

  // Runs on the reader thread without a lock, so it has to be set before the load starts, and
  // whatever it captures by reference must live until that thread has ended.
  std::function<void(TestLoad&)> reader;
  // Cleared by the test that leaves the joining to the base class. That suits only a load whose
  // two bodies have already returned, as a running body would use members of a TestLoad that is
  // gone.
  bool stopInOwnDestructor = true;
  int ticks = 0;
  int completions = 0;
  // Guards regenerated, which the regeneration thread fills and the test's thread reads.
  std::mutex mutex;
  std::vector<KvArxLoadDwgEntity> regenerated;
};

// The placement expected of an unscaled, unrotated reference inserted at (x, y): Moved(10, 0)
// takes the point (0, 0, 0) to (10, 0, 0).
QyGeMatrix3d Moved(double x, double y) { return QyGeMatrix3d::translation(QyGeVector3d(x, y, 0)); }

// Compares all 16 elements with an absolute tolerance of 1e-9, so that rounding in a product of
// transforms does not count as a difference.
bool SameMatrix(const QyGeMatrix3d& a, const QyGeMatrix3d& b) {
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      if (std::abs(a(row, column) - b(row, column)) > 1e-9) return false;
  return true;
}

// Each test gets its own document, so layers, blocks and entities made by one test are not seen by
// the next.
class FastLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    // The clock is set before the document and its window are made, so whatever they time starts
    // from the known value 10000.
    WinTestClockSet(10000);
    doc = std::make_unique<KvDocArx>();
    db = doc->DataBase();
    // A failed ASSERT here keeps the test body from running without a window.
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, 400, 300));
  }
  void TearDown() override {
    // The load goes first, because it was built on the document's pointer and the director finds
    // it by that pointer. Messages left over by the closing are handled next, and the clock is
    // reset last.
    KvLoadDwgDirector::Release(doc.get());
    doc.reset();
    Pump();
    WinTestClockReset();
  }
  static void Pump() {
    // Takes messages for all windows of this thread and returns as soon as none is waiting; it
    // does not block.
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // Ticks the 200 ms timer until the load is complete (the director says so), at most `ticks`.
  bool RunToCompletion(int ticks = 500) {
    // Two kinds of time pass here. The test clock jumps a whole timer period so that Pump can
    // deliver the tick at once, while the real sleep lets the worker threads run. The default 500
    // rounds are 100 seconds on the test clock but about one second of sleeping.
    for (int i = 0; i < ticks; ++i) {
      if (!KvLoadDwgDirector::Of(doc.get()).isLoading()) return true;
      WinTestClockAdvance(KvArxLoadDwg::kTimerPeriodMs);
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, since the last round may have ended the load after the check at its start.
    return !KvLoadDwgDirector::Of(doc.get()).isLoading();
  }

  QyDbObjectId AddLayer(LPCTSTR name, bool frozen) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    // Once added, the record belongs to the table, so it is closed and not deleted; closing both
    // lets later code open them again.
    layer->close();
    table->close();
    return id;
  }
  QyDbObjectId AddBlock(LPCTSTR name) {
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
  // Appends a new entity to the block and gives up ownership of it. The entity is closed at the
  // end, so tests reach it again through its id.
  QyDbObjectId Add(QyDbEntity* entity, QyDbObjectId block, LPCTSTR layer = nullptr) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    EXPECT_EQ(record.openStatus(), Qycore::eOk);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    // The layer is given by name, so it is set only after the append, when the entity belongs to
    // the database that holds the layer.
    if (layer != nullptr) {
      EXPECT_EQ(entity->setLayer(layer), Qycore::eOk);
    }
    entity->close();
    return id;
  }
  // The line runs from (x, 0) to (x + 1, 1), so different x values give lines that differ in place
  // only.
  QyDbObjectId AddLine(QyDbObjectId block, double x, LPCTSTR layer = nullptr) {
    return Add(new QyDbLine(QyGePoint3d(x, 0, 0), QyGePoint3d(x + 1, 1, 0)), block, layer);
  }
  // The record named by into receives the reference and block is what the reference draws. Passing
  // the same id for both makes a block that contains itself.
  QyDbObjectId AddReference(QyDbObjectId into, QyDbObjectId block, double x, double y) {
    return Add(new QyDbBlockReference(QyGePoint3d(x, y, 0), block), into);
  }
  // The reader's calls for one record: current record, each entity, complete.
  static void Read(KvArxBlockTableRecordLoadVassistx& reader, const QyDbObjectId& record,
                   const std::vector<QyDbObjectId>& entities) {
    reader.setCurretBlockRecord(record);
    for (const QyDbObjectId& id : entities) reader.addNewEntity(id);
    // Also reached with an empty list, so a record without entities still counts as read.
    reader.addLoadComplete(record);
  }
  // What the reader queued so far, taken out of the queue.
  static std::vector<KvArxLoadDwgEntity> Drain(KvArxLoadDwg& load) {
    std::vector<KvArxLoadDwgEntity> queued;
    // getNewEntity hands over the entry, so each one is copied and then deleted. Null marks the
    // empty queue.
    while (KvArxLoadDwgEntity* entry = load.getEntitysControl()->getNewEntity()) {
      queued.push_back(*entry);
      delete entry;
    }
    return queued;
  }
  // Looks at the entity's id alone and not at its owners, so an entity placed by two references
  // counts as 2.
  static int CountOf(const std::vector<KvArxLoadDwgEntity>& entries, const QyDbObjectId& id) {
    int n = 0;
    for (const KvArxLoadDwgEntity& entry : entries) n += entry.getId() == id ? 1 : 0;
    return n;
  }

  std::unique_ptr<KvDocArx> doc;
  // Belongs to doc and must not be used after doc is reset.
  QyDbDatabase* db = nullptr;
  void* display = nullptr;
};

TEST_F(FastLoad, ModelSpaceEntitiesOnThawedLayersAreQueuedOnceWithoutPlacement) {
  AddLayer(_T("Frozen"), true);
  const QyDbObjectId model = db->modelSpace();
  const QyDbObjectId shown = AddLine(model, 0);
  const QyDbObjectId frozen = AddLine(model, 5, _T("Frozen"));
  const QyDbObjectId hidden = AddLine(model, 10);
  {
    // The scope closes the entity, open for write until then, before the reader gets to it.
    QyDbObjectPointer<QyDbEntity> entity(hidden, QyDb::kForWrite);
    entity->setVisibility(QyDb::kInvisible);
  }
  TestLoad load(doc.get());
  KvArxBlockTableRecordLoadVassistx reader(&load);
  // Names the record where placements begin; entities are matched against it, so it is set before
  // the first record is read.
  reader.getReferenceFastLoad()->init(model);
  Read(reader, model, {shown, frozen, hidden});
  const std::vector<KvArxLoadDwgEntity> queued = Drain(load);
  // Three ids were read and the one on the frozen layer was held back, which leaves 2. Visibility
  // is not a reason to hold an entity back at this stage.
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(CountOf(queued, frozen), 0);
  for (const KvArxLoadDwgEntity& entry : queued) {
    EXPECT_TRUE(entry.getOwnerIds().empty());
    EXPECT_TRUE(entry.getRootOwnerId().isNull());
    EXPECT_TRUE(SameMatrix(entry.getTransform(), QyGeMatrix3d::kIdentity));
  }
  // The invisible one was queued, and regeneration passes over it.
  KvArxLoadDwgEntity visible(shown), invisible(hidden);
  // regenEntity leaves the entry with its caller, so entries on the stack will do. The count stays
  // at 0 here and goes to 1 with the visible line.
  load.regenEntity(&invisible);
  EXPECT_EQ(load.graphData()->readDataCount(), 0u);
  load.regenEntity(&visible);
  EXPECT_EQ(load.graphData()->readDataCount(), 1u);
}

// A block placed twice in model space, read before or after model space.
TEST_F(FastLoad, BlockEntitiesAreQueuedOncePerReferenceWhicheverIsReadFirst) {
  for (const bool blockFirst : {true, false}) {
    SCOPED_TRACE(blockFirst ? "block read first" : "block read after model space");
    const QyDbObjectId model = db->modelSpace();
    // Both passes work in the same database, where the first pass's block still exists, so the
    // second needs another name. The old references also stay in model space, but only ids passed
    // to Read reach the reader.
    const QyDbObjectId block = AddBlock(blockFirst ? _T("B1") : _T("B2"));
    const QyDbObjectId inside = AddLine(block, 0);
    const QyDbObjectId first = AddReference(model, block, 10, 0);
    const QyDbObjectId second = AddReference(model, block, 0, 20);
    TestLoad load(doc.get());
    KvArxBlockTableRecordLoadVassistx reader(&load);
    reader.getReferenceFastLoad()->init(model);
    if (blockFirst) {
      Read(reader, block, {inside});
      // No placement yet: nothing queued while the block is read.
      EXPECT_TRUE(load.getEntitysControl()->isEmpty());
      Read(reader, model, {first, second});
    } else {
      Read(reader, model, {first, second});
      // The two placements are known by now but the block's line is not, so there is still nothing
      // to queue.
      EXPECT_TRUE(load.getEntitysControl()->isEmpty());
      Read(reader, block, {inside});
    }
    const std::vector<KvArxLoadDwgEntity> queued = Drain(load);
    ASSERT_EQ(queued.size(), 2u);
    // Entries are compared by index, so the test also fixes their order: that of the references in
    // model space, whichever record was read first.
    const QyDbObjectId refs[] = {first, second};
    const QyGeMatrix3d moves[] = {Moved(10, 0), Moved(0, 20)};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(queued[i].getId(), inside);
      ASSERT_EQ(queued[i].getOwnerIds().size(), 1u);
      EXPECT_EQ(queued[i].getRootOwnerId(), refs[i]);
      EXPECT_TRUE(SameMatrix(queued[i].getTransform(), moves[i]));
    }
  }
}

TEST_F(FastLoad, NestedReferencesCarryBothOwnersAndTheProductOfTheirTransforms) {
  const QyDbObjectId model = db->modelSpace();
  const QyDbObjectId outer = AddBlock(_T("A"));
  const QyDbObjectId inner = AddBlock(_T("B"));
  const QyDbObjectId line = AddLine(inner, 0);
  const QyDbObjectId innerRef = AddReference(outer, inner, 1, 2);
  const QyDbObjectId outerRef = AddReference(model, outer, 100, 0);
  {
    // AddReference has already closed the reference, so it is opened again for the scale, and the
    // scope closes it before the reading starts.
    QyDbObjectPointer<QyDbBlockReference> reference(outerRef, QyDb::kForWrite);
    reference->setScaleFactors(QyGeScale3d(2, 2, 1));
  }
  TestLoad load(doc.get());
  KvArxBlockTableRecordLoadVassistx reader(&load);
  reader.getReferenceFastLoad()->init(model);
  // B, then model space (which expands the complete B through A when A is read), then A.
  Read(reader, inner, {line});
  Read(reader, model, {outerRef});
  Read(reader, outer, {innerRef});
  const std::vector<KvArxLoadDwgEntity> queued = Drain(load);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].getId(), line);
  ASSERT_EQ(queued[0].getOwnerIds().size(), 2u);
  // Owners run from the outermost reference inwards, so the first one is the reference in model
  // space.
  EXPECT_EQ(queued[0].getOwnerIds()[0], outerRef);
  EXPECT_EQ(queued[0].getOwnerIds()[1], innerRef);
  QyDbObjectPointer<QyDbBlockReference> a(outerRef, QyDb::kForRead);
  QyDbObjectPointer<QyDbBlockReference> b(innerRef, QyDb::kForRead);
  // The inner transform acts first. The line's start (0, 0) moves to (1, 2), is doubled by the
  // outer reference to (2, 4) and then moved by 100 to (102, 4).
  EXPECT_TRUE(SameMatrix(queued[0].getTransform(), a->blockTransform() * b->blockTransform()));
  // The 2 comes from the outer reference alone, as the inner one keeps a scale of 1.
  EXPECT_DOUBLE_EQ(queued[0].getScale().sx, 2.0);

  // The display drawn inside goes to the outermost reference.
  KvArxLoadDwgEntity entry = queued[0];
  load.regenEntity(&entry);
  EXPECT_EQ(load.graphData()->readDataCount(), 1u);
  QyDbObjectPointer<QyDbEntity> owner(outerRef, QyDb::kForRead);
  KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(owner.object());
  ASSERT_NE(control, nullptr);
  EXPECT_NE(control->GetDisplayData(), nullptr);
}

TEST_F(FastLoad, AttributeDefinitionsAreShownInModelSpaceOnly) {
  TestFontsScope fonts;
  const QyDbObjectId model = db->modelSpace();
  const QyDbObjectId block = AddBlock(_T("WithDefinition"));
  // Makes a new definition on each call, because each one is handed over to a block.
  auto makeDefinition = [] {
    auto* definition = new QyDbAttributeDefinition();
    definition->setTag(_T("TAG"));
    definition->setTextString(_T("value"));
    definition->setHeight(2.0);
    return definition;
  };
  const QyDbObjectId insideBlock = Add(makeDefinition(), block);
  const QyDbObjectId inModel = Add(makeDefinition(), model);
  const QyDbObjectId reference = AddReference(model, block, 0, 0);
  TestLoad load(doc.get());
  KvArxLoadDwgEntity placed(insideBlock);
  // The entries are made by hand, so regenEntity alone decides here. The owner id marks this one
  // as drawn through a reference and the count stays 0; the entry without owners raises it to 1.
  placed.addOwnerId(reference);
  load.regenEntity(&placed);
  EXPECT_EQ(load.graphData()->readDataCount(), 0u);
  KvArxLoadDwgEntity top(inModel);
  load.regenEntity(&top);
  EXPECT_EQ(load.graphData()->readDataCount(), 1u);
}

TEST_F(FastLoad, BlocksOutsideModelSpaceAndPaperSpaceQueueNothing) {
  const QyDbObjectId model = db->modelSpace();
  const QyDbObjectId unused = AddBlock(_T("Unused"));
  const QyDbObjectId paper = AddBlock(_T("*Paper_Space"));
  const QyDbObjectId a = AddLine(unused, 0);
  const QyDbObjectId b = AddLine(paper, 0);
  // This gives the unused block a placement, but one whose outermost record is paper space and not
  // the record given to init.
  const QyDbObjectId inPaper = AddReference(paper, unused, 0, 0);
  TestLoad load(doc.get());
  KvArxBlockTableRecordLoadVassistx reader(&load);
  reader.getReferenceFastLoad()->init(model);
  // Model space is completed without entities, so the empty result does not come from a model
  // space that was never read.
  Read(reader, model, {});
  Read(reader, paper, {b, inPaper});
  Read(reader, unused, {a});
  EXPECT_TRUE(Drain(load).empty());
}

// A block that holds a reference to itself, directly or through another block, read before
// and after the references to it: the walk ends, and each drawable entity goes out once per
// model-space placement.
TEST_F(FastLoad, ABlockContainingItselfEndsTheWalk) {
  for (const bool blocksFirst : {true, false}) {
    SCOPED_TRACE(blocksFirst ? "blocks first" : "model space first");
    const QyDbObjectId model = db->modelSpace();
    const QyDbObjectId self = AddBlock(blocksFirst ? _T("SelfA") : _T("SelfB"));
    const QyDbObjectId other = AddBlock(blocksFirst ? _T("OtherA") : _T("OtherB"));
    const QyDbObjectId line = AddLine(self, 0);
    // Two loops are built: self holds itself through selfRef, and self holds other, which leads
    // back to self.
    const QyDbObjectId selfRef = AddReference(self, self, 5, 0);
    const QyDbObjectId toOther = AddReference(self, other, 0, 5);
    const QyDbObjectId otherLine = AddLine(other, 3);
    const QyDbObjectId back = AddReference(other, self, 0, 7);
    const QyDbObjectId placed = AddReference(model, self, 100, 100);
    TestLoad load(doc.get());
    KvArxBlockTableRecordLoadVassistx reader(&load);
    reader.getReferenceFastLoad()->init(model);
    if (blocksFirst) {
      Read(reader, self, {line, selfRef, toOther});
      Read(reader, other, {otherLine, back});
      Read(reader, model, {placed});
    } else {
      Read(reader, model, {placed});
      Read(reader, self, {line, selfRef, toOther});
      Read(reader, other, {otherLine, back});
    }
    const std::vector<KvArxLoadDwgEntity> queued = Drain(load);
    EXPECT_GE(CountOf(queued, line), 1);
    EXPECT_GE(CountOf(queued, otherLine), 1);
    // The limits are loose on purpose: both lines must turn up, while the total of 8 leaves open
    // how far round the loops the walk goes before it ends.
    EXPECT_LE(queued.size(), 8u);
    // Every path starts at placed, the only model-space reference read in this pass, however many
    // inner references follow.
    for (const KvArxLoadDwgEntity& entry : queued) EXPECT_EQ(entry.getRootOwnerId(), placed);
  }
}

TEST_F(FastLoad, TipsAndPrintTextsAreDeliveredOnce) {
  KvArxLoadDwgSynchronizeData data;
  // The value before any read has reported; the threaded test below sees it become 0.
  EXPECT_EQ(data.getRetadReturn(), 3);
  data.setTip(L"reading");
  EXPECT_EQ(data.getTip(), CString(L"reading"));
  // Reading the tip takes it out, so a second call finds it empty. The print text behaves the same
  // way.
  EXPECT_TRUE(data.getTip().IsEmpty());
  data.printString(L"note");
  EXPECT_EQ(data.getPrintString(), CString(L"note"));
  EXPECT_TRUE(data.getPrintString().IsEmpty());
  // Two texts printed before the display looks are both delivered, in order.
  data.printString(L"\n first");
  data.printString(L"\n second");
  EXPECT_EQ(data.getPrintString(), CString(L"\n first\n second"));
  EXPECT_TRUE(data.getPrintString().IsEmpty());
}

// The whole road: the reader thread creates the entities while the regeneration thread draws
// them; the timer ends the load.
TEST_F(FastLoad, AThreadedLoadRegeneratesEachEntityOnceAndCompletesOnTheTimer) {
  constexpr int kLines = 200;
  // Handed to the director by startLoad. The test does not delete it, and it can still be read
  // after completion.
  auto* load = new TestLoad(doc.get());
  // The reader body opens no file; the name is only checked at the end, as the name the document
  // has taken.
  load->setFileName(_T("drawing.dwg"));
  std::vector<QyDbObjectId> made;
  load->reader = [&](TestLoad& self) {
    KvArxBlockTableRecordLoadVassistx reader(&self);
    const QyDbObjectId model = db->modelSpace();
    reader.getReferenceFastLoad()->init(model);
    reader.setCurretBlockRecord(model);
    for (int i = 0; i < kLines; ++i) {
      // Held for one line at a time, so each entity is created, closed and queued in one step, and
      // the release between rounds gives the drawing side its turn.
      std::lock_guard<std::mutex> objects(self.objectMutex());
      const QyDbObjectId id = AddLine(model, i);
      // Needs no lock of its own: the test's thread reads the list only after the load has
      // completed.
      made.push_back(id);
      reader.addNewEntity(id);
    }
    reader.addLoadComplete(model);
  };
  KvLoadDwgDirector::Of(doc.get()).startLoad(load);
  ASSERT_TRUE(RunToCompletion());
  EXPECT_EQ(load->completions, 1);
  EXPECT_EQ(load->synchronizeData()->getRetadReturn(), 0);
  EXPECT_EQ(CString(doc->FileName()), CString(_T("drawing.dwg")));
  const std::vector<KvArxLoadDwgEntity> regenerated = load->Regenerated();
  ASSERT_EQ(regenerated.size(), static_cast<size_t>(kLines));
  // The total of 200 together with one hit per id rules out a lost entity being hidden by another
  // drawn twice.
  for (const QyDbObjectId& id : made) EXPECT_EQ(CountOf(regenerated, id), 1);
  EXPECT_EQ(load->graphData()->readDataCount(), static_cast<size_t>(kLines));
  // All 200 are still new at this point, because TestLoad's timer handler only counts ticks and
  // takes no data.
  EXPECT_EQ(load->graphData()->takeNewReadData().size(), static_cast<size_t>(kLines));
  EXPECT_FALSE(doc->GetViewArx()->HasTimeCall(load->timerId()));
}

TEST_F(FastLoad, WaitStopReturnsOnceBothThreadsHaveEnded) {
  auto* load = new TestLoad(doc.get());
  // Tells the test that the reader body has really started. That body leaves its loop only on
  // isStop, so waitStopReead must raise the stop before it waits for the threads, or it would not
  // return.
  std::atomic<bool> readerRunning{false};
  load->reader = [&](TestLoad& self) {
    readerRunning = true;
    while (!self.isStop()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  KvLoadDwgDirector::Of(doc.get()).startLoad(load);
  while (!readerRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The regeneration thread waits for entries that never come.
  EXPECT_TRUE(load->waitStopReead());
  EXPECT_TRUE(load->isReadFileComplete());
  EXPECT_TRUE(load->synchronizeData()->isRegenComplete());
  EXPECT_TRUE(load->isStop());
}

// A load given up before its timer ended it: its threads are joined (a joinable thread object
// that is destroyed ends the process) and what it still queued is freed.
TEST_F(FastLoad, ALoadDestroyedBeforeCompletionJoinsItsThreadsAndFreesItsQueue) {
  auto load = std::make_unique<TestLoad>(doc.get());
  // From here the base class's destructor has to do the joining.
  load->stopInOwnDestructor = false;
  std::atomic<bool> read{false};
  load->reader = [&](TestLoad&) { read = true; };
  // Started directly and not through the director, so the unique_ptr stays the only owner and
  // reset() really destroys the load.
  load->loadDwg();
  while (!load->isReadFileComplete()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Wakes the regeneration thread so that it looks again and finds the read complete. Waiting for
  // both bodies to return matters, because the TestLoad part is destroyed before the base class
  // joins.
  load->notifyNewEntity();
  while (!load->synchronizeData()->isRegenComplete())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Entries nobody takes any more.
  load->getEntitysControl()->addNewEntity(new KvArxLoadDwgEntity(db->modelSpace()));
  load->getEntitysControl()->addNewEntity(new KvArxLoadDwgEntity(db->modelSpace()));
  load.reset();
  EXPECT_TRUE(read);
}

}  // namespace
