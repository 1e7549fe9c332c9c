/*
 * Checks which line of a small drawing the dynamic highlight picks when the cursor rests on it,
 * and when the highlight stays, moves or goes. Some tests call the update directly with the
 * fixture's own record; others go through the document's hover calls, which fill the record the
 * document keeps. Both paths end in the highlight data attached to the display, which is painted
 * onto a bitmap to count pixels. The option, the host callback and the cursor position are shared
 * by the whole process, so the fixture sets the first two and puts them back.
 */
#include "cadapi/editor/KvDynamicHighlightGraphData.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/editor/tests/ActiveDatabase.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Stands in for the host application, so that a test can switch real-time panning on and off
// through a plain flag.
class PanningHost : public IKvArx {
 public:
  bool IsPanRunning() override { return panning; }
  bool panning = false;
};

// A document showing drawing (x, y) at view pixel (x, 80 - y), with a line along y = 40 (pixel
// row 40) and one along y = 60 (pixel row 20).
class DynamicHighlight : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    Kv::initDynamicHighlight(true);
    savedHost = ArxData::Get().arxCallback;
    ArxData::Get().arxCallback = &host;
    active = std::make_unique<ActiveDatabase>();
    doc = std::make_unique<KvDocArx>();
    doc->SetDatabase(&active->database);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    QyDbDatabase& db = active->database;
    QyDbObjectPointer<QyDbBlockTableRecord> record(db.modelSpace(), QyDb::kForWrite);
    Add(record.object(), 40.0, middle);
    Add(record.object(), 60.0, upper);
    record->close();
    // The space is closed for write by now, and both lines are in it before the display data is
    // built from it.
    QyDbObjectId space = db.modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
  }
  // The document goes before the database it works on. The saved host returns last of the objects,
  // so the global callback never points at a destroyed fixture member.
  void TearDown() override {
    doc.reset();
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
    ArxData::Get().arxCallback = savedHost;
    Kv::initDynamicHighlight(false);
  }
  // After a successful append the database owns the line, so it is closed here and not deleted; id
  // receives its new object id.
  static void Add(QyDbBlockTableRecord* record, double y, QyDbObjectId& id) {
    auto* line = new QyDbLine(QyGePoint3d(20, y, 0), QyGePoint3d(80, y, 0));
    EXPECT_EQ(record->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
  }
  // The cursor rests at view pixel (x, y); the check runs for that point.
  void RestAt(int x, int y) {
    SetCursorPos(x, y);
    // The point is in drawing units, so y is flipped: pixel (50, 20) becomes (50, 60), which lies
    // on the upper line.
    Kv::UpdateDynamicHighlight(record, doc.get(), QyGePoint3d(x, kHeight - y, 0));
  }
  KvDynamicHighlightGraphData* Data() const {
    // With false a display that has no highlight data yet gives null, which the tests use to tell
    // that nothing was ever highlighted.
    return KvDynamicHighlightGraphData::Get(display, false);
  }
  // The number of pixels near row y that the highlight paints onto a black picture.
  int PaintedPixels(int y) {
    CDC dc;
    CBitmap image;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(image.CreateCompatibleBitmap(&dc, kWidth, kHeight));
    dc.SelectObject(&image);
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
    // Without highlight data the bitmap stays black and the count is 0.
    if (KvDynamicHighlightGraphData* data = Data()) data->Draw(&dc);
    int painted = 0;
    for (int x = 0; x < kWidth; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        if (dc.GetPixel(x, y + dy) != RGB(0, 0, 0)) ++painted;
    return painted;
  }

  PanningHost host;
  IKvArx* savedHost = nullptr;
  std::unique_ptr<ActiveDatabase> active;
  std::unique_ptr<KvDocArx> doc;
  void* display = nullptr;
  KvDynamicHighlight record;
  QyDbObjectId middle, upper;
};

TEST_F(DynamicHighlight, WithTheOptionOffNothingIsDrawnAndTheRecordIsUntouched) {
  Kv::initDynamicHighlight(false);
  RestAt(50, 40);
  EXPECT_EQ(record.document, nullptr);
  EXPECT_TRUE(record.id.isNull());
  EXPECT_EQ(Data(), nullptr);
}

TEST_F(DynamicHighlight, ARestingCursorHighlightsAnEntityOnce) {
  RestAt(50, 40);
  EXPECT_EQ(record.document, doc.get());
  EXPECT_EQ(record.id, middle);
  ASSERT_NE(Data(), nullptr);
  EXPECT_FALSE(Data()->isEmpty());
  EXPECT_GT(PaintedPixels(40), 0);
  EXPECT_EQ(PaintedPixels(20), 0);
  // Another check over the same entity draws nothing again.
  Data()->Clear();
  RestAt(50, 40);
  // The data was emptied by hand while the record kept its id, so staying empty shows that the
  // record decides whether to draw again.
  EXPECT_TRUE(Data()->isEmpty());
  EXPECT_EQ(record.id, middle);
  EXPECT_EQ(KvTempDisplayObjectControlNoBuffer::Get(display).size(), 1u);
}

TEST_F(DynamicHighlight, EmptySpaceKeepsTheHighlightAndAnotherEntityReplacesIt) {
  RestAt(50, 40);
  RestAt(50, 70);  // nothing there
  EXPECT_EQ(record.id, middle);
  EXPECT_GT(PaintedPixels(40), 0);
  RestAt(50, 20);
  EXPECT_EQ(record.id, upper);
  EXPECT_EQ(PaintedPixels(40), 0);
  EXPECT_GT(PaintedPixels(20), 0);
  // RestAt passes the fixture's record, so the document's own one gets an id here for the clear to
  // reset.
  doc->DynamicHighlight().id = upper;
  doc->clearDynamicHighlight();
  EXPECT_TRUE(doc->DynamicHighlight().id.isNull());
  EXPECT_TRUE(Data()->isEmpty());
}

TEST_F(DynamicHighlight, AMovedCursorDoesNothing) {
  // The checked point (50, 40) is pixel row 80 - 40 = 40, one row away from the cursor, which is
  // enough to skip the update.
  SetCursorPos(50, 41);
  Kv::UpdateDynamicHighlight(record, doc.get(), QyGePoint3d(50, 40, 0));
  EXPECT_TRUE(record.id.isNull());
  EXPECT_EQ(Data(), nullptr);
}

TEST_F(DynamicHighlight, NothingIsUpdatedOrDrawnWhileTheViewPansInRealTime) {
  SetCursorPos(50, 40);
  host.panning = true;
  doc->StartHoverTime(QyGePoint3d(50, 40, 0));
  doc->OnHoverTime();
  EXPECT_TRUE(doc->DynamicHighlight().id.isNull());
  EXPECT_EQ(Data(), nullptr);
  host.panning = false;
  doc->StartHoverTime(QyGePoint3d(50, 40, 0));
  doc->OnHoverTime();
  EXPECT_EQ(doc->DynamicHighlight().id, middle);
  EXPECT_GT(PaintedPixels(40), 0);
  host.panning = true;
  // The highlight is still recorded; panning also suppresses its painting.
  EXPECT_EQ(PaintedPixels(40), 0);
  host.panning = false;
}

TEST_F(DynamicHighlight, AStartingCommandTakesTheHighlightOff) {
  // Static variables let the command's lambda reach them without a capture.
  static QyDbObjectId seen;
  static KvDocArx* running = nullptr;
  running = doc.get();
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand(L"HIGHLIGHTTEST", L"PEEK", L"PEEK", 0,
                    [] { seen = running->DynamicHighlight().id; });
  SetCursorPos(50, 40);
  doc->StartHoverTime(QyGePoint3d(50, 40, 0));
  doc->OnHoverTime();
  ASSERT_EQ(doc->DynamicHighlight().id, middle);
  // Starting from a non-null id, the null seen later proves both that the command ran and that the
  // highlight was cleared before its body.
  seen = middle;
  doc->GetCmdRunObject()->RunCmd(L"PEEK", false, nullptr, false);
  EXPECT_TRUE(seen.isNull());
  EXPECT_TRUE(Data()->isEmpty());
  // The command reads the raw document pointer, so it must not stay registered once the fixture
  // deletes the document.
  stack->removeGroup(L"HIGHLIGHTTEST");
}

}  // namespace
