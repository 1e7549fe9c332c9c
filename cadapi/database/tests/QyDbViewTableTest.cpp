// View and viewport records: their new values, filing, the previous-view queue and the push of
// a changed record into its display on close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/tests/ViewTableTestSupport.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"
#include "kernel/view/KvViewData.h"

namespace {

using Imp = QyDbAbstractViewTableRecordImp;

TEST(ViewRecord, NewRecordsHoldTheirStartingValues) {
  QyDbViewportTableRecord port;
  EXPECT_EQ(port.circleSides(), 1000);
  EXPECT_EQ(port.gridIncrements(), QyGePoint2d(0.5, 0.5));
  EXPECT_EQ(port.snapIncrements(), QyGePoint2d(0.5, 0.5));
  EXPECT_EQ(port.gridMajor(), 5);
  EXPECT_TRUE(port.iconEnabled() && port.iconAtOrigin() && port.fastZoomsEnabled());
  EXPECT_TRUE(port.isGridBoundToLimits() && port.isGridAdaptive());
  EXPECT_FALSE(port.ucsFollowMode() || port.gridEnabled() || port.snapEnabled() ||
               port.isometricSnapEnabled() || port.isUcsSavedWithViewport() ||
               port.isGridSubdivisionRestricted() || port.isGridFollow());
  // Both corners start at the origin, so a new viewport spans no area until they are set.
  EXPECT_EQ(port.lowerLeftCorner(), QyGePoint2d(0, 0));
  EXPECT_EQ(port.upperRightCorner(), QyGePoint2d(0, 0));

  QyDbViewTableRecord view;
  EXPECT_EQ(view.height(), 100.0);
  EXPECT_EQ(view.width(), 100.0);
  EXPECT_EQ(view.lensLength(), 50.0);
  EXPECT_TRUE(view.viewDirection().isEqualTo(QyGeVector3d(0, 0, 1)));
  EXPECT_TRUE(view.isDefaultLightingOn());
  EXPECT_EQ(view.defaultLightingType(), 1);
  const QyCmColor ambient = view.ambientLightColor();
  EXPECT_TRUE(ambient.isByColor());
  EXPECT_EQ(ambient.red(), 0xFF);
  EXPECT_EQ(ambient.green(), 0);
  EXPECT_EQ(ambient.blue(), 0);
  // A new record has no change waiting for the display and no earlier view to return to.
  EXPECT_FALSE(view.viewImp()->IsUpDisplay());
  EXPECT_TRUE(view.viewImp()->PrvDisplayDataQueue().empty());
}

// The types of the queue, oldest first.
std::vector<int> Types(const Imp& imp) {
  std::vector<int> types;
  for (const Imp::PrvDisplayData& entry : imp.PrvDisplayDataQueue()) types.push_back(entry.type);
  return types;
}

TEST(ViewRecord, PreviousViewQueueHoldsAtMostElevenAndRefusesRepeatsWithoutLoss) {
  QyDbViewTableRecord view;
  Imp& imp = *view.viewImp();
  // The second argument forces the push. With false, an entry of the same type as the newest one
  // is refused; rising types are therefore all taken.
  for (int type = 1; type <= 11; ++type) EXPECT_TRUE(imp.PushData(type, false));
  EXPECT_EQ(imp.PrvDisplayDataQueue().size(), 11u);
  // A refused repeat leaves the full queue as it was, the oldest entry included.
  EXPECT_FALSE(imp.PushData(11, false));
  EXPECT_EQ(Types(imp), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // The twelfth entry drops the oldest first.
  EXPECT_TRUE(imp.PushData(12, false));
  EXPECT_EQ(Types(imp), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Forced, the repeated 12 is taken. The queue is full, so the oldest entry, 2, is dropped: the
  // size stays 11 and the front becomes 3.
  EXPECT_TRUE(imp.PushData(12, true));
  EXPECT_EQ(imp.PrvDisplayDataQueue().size(), 11u);
  EXPECT_EQ(imp.PrvDisplayDataQueue().front().type, 3);

  QyDbViewTableRecord other;
  Imp& fresh = *other.viewImp();
  EXPECT_TRUE(fresh.PushData(3, false));
  EXPECT_FALSE(fresh.PushData(3, false));
  EXPECT_EQ(fresh.PrvDisplayDataQueue().size(), 1u);
  EXPECT_TRUE(fresh.PushData(3, true));
  EXPECT_EQ(fresh.PrvDisplayDataQueue().size(), 2u);

  // Saving takes one push at a time; popping hands the newest view back.
  other.setCenterPoint(QyGePoint2d(7, 8));
  other.setWidth(30);
  // A successful begin adds its entry at once and blocks further ones until EndSavePrvData(). The
  // second begin fails although it has a new type and is forced. The queue now holds 3, 3, 4, and
  // PopData() takes off the 4.
  EXPECT_TRUE(fresh.BeginSavePrvData(4, false));
  EXPECT_FALSE(fresh.BeginSavePrvData(5, true));
  fresh.EndSavePrvData();
  QyGePoint2d center;
  // `twist` starts at 1 so that the 0 expected below must have been written by PopData().
  double width = 0, height = 0, twist = 1;
  ASSERT_TRUE(fresh.PopData(center, width, height, twist));
  EXPECT_EQ(center, QyGePoint2d(7, 8));
  EXPECT_EQ(width, 30.0);
  EXPECT_EQ(height, 100.0);
  EXPECT_EQ(twist, 0.0);
  EXPECT_EQ(Types(fresh), (std::vector<int>{3, 3}));
}

TEST(ViewRecord, FilingCarriesViewAndViewportFieldsAndUndoCanLeaveTheViewOut) {
  // The view fields checked below get values other than those of a new record, so a field that was
  // not filed can be told from one that was: height 12 against the starting 100.
  QyDbViewportTableRecord from;
  from.setName(_T("Side"));
  from.setCenterPoint(QyGePoint2d(3, 4));
  from.setHeight(12);
  from.setTarget(QyGePoint3d(1, 2, 3));
  from.setFrontClipAtEye(true);
  from.setRenderMode(QyDbAbstractViewTableRecord::kHiddenLine);
  from.setElevation(9);
  from.setCircleSides(200);
  from.setGridFollow(true);
  from.setGridMajor(7);
  from.setSnapBase(QyGePoint2d(5, 6));

  struct Case {
    bool undo;
    bool disableViewUndo;
    bool viewFiled;
  };
  for (const Case& c :
       {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(c.undo * 2 + c.disableViewUndo);
    ArxData& data = ArxData::Get();
    // Must be set before writing and stay the same until reading is done, because both sides have
    // to agree on whether the view part is in the data. It is shared state, so it goes back to
    // false after the reading.
    data.disableViewUndo = c.disableViewUndo;
    // Cleared for each case because filing through an undo filer sets it, even when the view part
    // is left out.
    data.viewUndoTouched = false;
    QyDbDwgCopyFiler copy;
    QyDbUndoFiler undo;
    // The cast gives both branches the common base type, so the conditional yields a reference to
    // one of the two filers and copies nothing.
    QyDbDwgFiler& filer = c.undo ? static_cast<QyDbDwgFiler&>(undo) : copy;
    ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    QyDbViewportTableRecord to;
    ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
    data.disableViewUndo = false;
    EXPECT_EQ(data.viewUndoTouched, c.undo);
    const TCHAR* name = nullptr;
    to.getName(name);
    EXPECT_EQ(CString(name), CString(_T("Side")));
    EXPECT_EQ(to.circleSides(), 200);
    EXPECT_TRUE(to.isGridFollow());
    EXPECT_EQ(to.gridMajor(), 7);
    EXPECT_EQ(to.snapBase(), QyGePoint2d(5, 6));
    // Reading the view part marks the record as waiting for the display. When that part is left
    // out, the mark stays off and the view fields keep their starting values, while the viewport
    // fields above arrive in all three cases.
    EXPECT_EQ(to.viewImp()->IsUpDisplay(), c.viewFiled);
    EXPECT_EQ(to.centerPoint() == QyGePoint2d(3, 4), c.viewFiled);
    EXPECT_EQ(to.height() == 12, c.viewFiled);
    EXPECT_EQ(to.target() == QyGePoint3d(1, 2, 3), c.viewFiled);
    EXPECT_EQ(to.frontClipAtEye(), c.viewFiled);
    EXPECT_EQ(to.renderMode() == QyDbAbstractViewTableRecord::kHiddenLine, c.viewFiled);
    EXPECT_EQ(to.elevation() == 9, c.viewFiled);
  }
}

TEST_F(ViewRecordInDatabase, TheActiveViewportIsAViewportRecordAndOtherClassesAreRefused) {
  QyDbObjectPointer<QyDbViewportTable> table(db->imp()->viewportTableId(), QyDb::kForWrite);
  QyDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(table->getAt(_T("*active"), active), Qycore::eOk);
  EXPECT_EQ(active->circleSides(), 1000);
  active->close();
  auto* saved = new QyDbViewTableRecord();
  saved->setName(_T("Saved"));
  // The viewport table also takes a plain view record. Once added, the record belongs to the
  // database, so it is closed and not deleted.
  ASSERT_EQ(table->add(saved), Qycore::eOk);
  saved->close();
  // The iterator narrows to viewport records: the saved view is of another class.
  QyDbViewportTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);
  int ports = 0, others = 0;
  for (; !it->done(); it->step()) {
    QyDbViewportTableRecord* port = nullptr;
    // A record is open only after eOk, so only that branch closes it. The loop steps on past a
    // refused record, which is why both counters end at 1.
    const Qycore::ErrorStatus status = it->getRecord(port);
    if (status == Qycore::eOk) {
      ++ports;
      port->close();
    } else {
      EXPECT_EQ(status, Qycore::eWrongObjectType);
      ++others;
    }
  }
  // newIterator() allocates the iterator and leaves it to the caller to delete.
  delete it;
  EXPECT_EQ(ports, 1);
  EXPECT_EQ(others, 1);
  QyDbViewportTableRecord* wrong = nullptr;
  EXPECT_EQ(table->getAt(_T("Saved"), wrong), Qycore::eWrongObjectType);
  EXPECT_EQ(wrong, nullptr);
  // A missing name and a name of the wrong class give different errors, so callers can tell them
  // apart.
  EXPECT_EQ(table->getAt(_T("Missing"), wrong), Qycore::eKeyNotFound);
  EXPECT_EQ(CString(QyDbViewTableRecord::desc()->name()), CString(_T("QyDbViewTableRecord")));
}

TEST_F(ViewRecordInDatabase, OpeningForWriteRecordsTheViewAndClosingPushesItIntoTheDisplay) {
  const QyDbObjectId id = ActiveId();
  KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
  const size_t before = ViewImpOf(id)->PrvDisplayDataQueue().size();
  QyDbViewportTableRecord* record = nullptr;
  ASSERT_EQ(Kv::OpenObjectAs(id, QyDb::kForWrite, false, record), Qycore::eOk);
  Imp& imp = *record->viewImp();
  // Opening for write alone adds one entry, of type 0, before any field changes. It keeps the old
  // window for the step back further down.
  ASSERT_EQ(imp.PrvDisplayDataQueue().size(), before + 1);
  EXPECT_EQ(imp.PrvDisplayDataQueue().back().type, 0);
  // The drawing has no layouts: the record is shown although it is no active viewport.
  CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord shownAnyway(&imp);
  // The record now points at a local view, so it must be detached again before the test ends and
  // the view is gone.
  imp.SetLayoutViewport(&view);
  record->setCenterPoint(QyGePoint2d(500, 300));
  // 400 by 200 has the same 2:1 shape as the 200 by 100 view, so the window fills it exactly at
  // two drawing units per view unit: 200 view units measure 400.
  record->setWidth(400);
  record->setHeight(200);
  // Reset here because closes made before this point must not count.
  listener.closes = 0;
  record->close();
  EXPECT_EQ(listener.closes, 1);
  EXPECT_FALSE(imp.IsUpDisplay());
  // The display shows the window, and the record what the display shows.
  const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
  EXPECT_NEAR(middle.x, 500, 1e-6);
  EXPECT_NEAR(middle.y, 300, 1e-6);
  EXPECT_NEAR(view.VlongToDlong(200), 400, 1e-6);
  EXPECT_NEAR(imp.m_center.x, 500, 1e-6);
  EXPECT_NEAR(imp.m_width, 400, 1e-6);

  // A previous-view step restores the entry recorded by the opening, through the display.
  Imp::PrvView(id);
  const QyGePoint2d back = view.VToD(QyGePoint2d(100, 50));
  EXPECT_NEAR(back.x, 0, 1e-6);
  EXPECT_NEAR(back.y, 0, 1e-6);
  EXPECT_NEAR(view.VlongToDlong(100), 100, 1e-6);
  EXPECT_EQ(listener.closes, 2);

  // A close for read changes nothing on screen but still tells the listener; so does a
  // suppressed close, without the listener.
  {
    QyDbObjectPointer<QyDbViewportTableRecord> reader(id);
    ASSERT_EQ(reader.openStatus(), Qycore::eOk);
  }
  EXPECT_EQ(listener.closes, 3);
  {
    // Declared before the reader and so destroyed after it: the reader's close falls within the
    // time the event is off.
    CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
    QyDbObjectPointer<QyDbViewportTableRecord> reader(id);
  }
  EXPECT_EQ(listener.closes, 3);
  imp.SetLayoutViewport(nullptr);
}

TEST_F(ViewRecordInDatabase, ATurnedWindowIsShownAroundItsCentreWhateverTheTurn) {
  const QyDbObjectId id = ActiveId();
  // The list goes past a right angle and a half turn, and includes a negative angle, so a formula
  // that holds only for small turns would fail.
  for (const double twist : {0.25, std::acos(0.0), 2.0, std::acos(-1.0), -2.5}) {
    SCOPED_TRACE(twist);
    // A fresh view for each angle, so no turn is left over from the one before. It dies with the
    // pass, hence the detaching at its end.
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    QyDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(Kv::OpenObjectAs(id, QyDb::kForWrite, false, record), Qycore::eOk);
    CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord shownAnyway(record->viewImp());
    record->viewImp()->SetLayoutViewport(&view);
    record->setCenterPoint(QyGePoint2d(500, 300));
    record->setWidth(40);
    record->setHeight(20);
    record->setViewTwist(twist);
    // Fetched before the close, because the test needs the implementation object afterwards, when
    // `record` is no longer open.
    Imp* imp = record->viewImp();
    record->close();
    const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
    EXPECT_NEAR(middle.x, 500, 1e-6);
    EXPECT_NEAR(middle.y, 300, 1e-6);
    EXPECT_NEAR(imp->m_center.x, 500, 1e-6);
    EXPECT_NEAR(imp->m_center.y, 300, 1e-6);
    imp->SetLayoutViewport(nullptr);
  }
}

// A record twisted by 30 degrees turns the view with its window: the window's corners are the
// view's corners, and reading the view back gives the record its own window and twist.
TEST_F(ViewRecordInDatabase, ATwistedRecordTurnsTheViewWithItsWindow) {
  const QyDbObjectId id = ActiveId();
  const double twist = std::acos(-1.0) / 6.0;
  KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
  QyDbViewportTableRecord* record = nullptr;
  ASSERT_EQ(Kv::OpenObjectAs(id, QyDb::kForWrite, false, record), Qycore::eOk);
  Imp* imp = record->viewImp();
  CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord shownAnyway(imp);
  imp->SetLayoutViewport(&view);
  record->setCenterPoint(QyGePoint2d(500, 300));
  record->setWidth(40);
  record->setHeight(20);
  record->setViewTwist(twist);
  record->close();
  EXPECT_NEAR(view.GetViewAng(), twist, 1e-12);
  // The view's lower-left and lower-right corners: the window's own, turned about its centre.
  const double c = std::cos(twist), s = std::sin(twist);
  // View corners paired with offsets from the window's centre, half of 40 by 20. For (200, 0) the
  // offset is (20, -10); with cosine 0.866 and sine 0.5 this gives x = 500 + 17.32 + 5 = 522.32
  // and y = 300 + 10 - 8.66 = 301.34.
  struct Corner {
    double vx, vy, wx, wy;
  } corners[] = {{0, 0, -20, -10}, {200, 0, 20, -10}, {200, 100, 20, 10}, {0, 100, -20, 10}};
  for (const Corner& k : corners) {
    SCOPED_TRACE(k.vx + k.vy);
    const QyGePoint2d d = view.VToD(QyGePoint2d(k.vx, k.vy));
    EXPECT_NEAR(d.x, 500 + k.wx * c - k.wy * s, 1e-6);
    EXPECT_NEAR(d.y, 300 + k.wx * s + k.wy * c, 1e-6);
  }
  // The close reads the display back into the record, so these values have gone through the view
  // and returned.
  EXPECT_NEAR(imp->m_center.x, 500, 1e-6);
  EXPECT_NEAR(imp->m_center.y, 300, 1e-6);
  EXPECT_NEAR(imp->m_width, 40, 1e-6);
  EXPECT_NEAR(imp->m_height, 20, 1e-6);
  EXPECT_NEAR(imp->m_viewTwist, twist, 1e-12);
  // Closing it again pushes nothing new: the view stays where it is.
  const QyGeMatrix3d shown = view.GetMatLToW();
  {
    QyDbObjectPointer<QyDbViewportTableRecord> again(id, QyDb::kForWrite);
    ASSERT_EQ(again.openStatus(), Qycore::eOk);
  }
  // The matrices are compared exactly, so even a rounding difference from a second push would
  // show.
  EXPECT_TRUE(view.GetMatLToW() == shown);
  imp->SetLayoutViewport(nullptr);
}

// Only the active viewport of the current layout is on screen: another record's change is
// dropped at its close unless the check is switched off around it.
TEST_F(ViewRecordInDatabase, OnlyTheActiveViewportReachesTheScreenUnlessTheCheckIsOff) {
  const QyDbObjectId id = ActiveId();
  for (const bool check : {true, false}) {
    SCOPED_TRACE(check);
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    QyDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(Kv::OpenObjectAs(id, QyDb::kForWrite, false, record), Qycore::eOk);
    Imp* imp = record->viewImp();
    EXPECT_FALSE(imp->IsActiveViewport());
    // Held by pointer because the guard exists in the second pass only and has to end before the
    // check that the switch is back on.
    std::unique_ptr<CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord> off;
    if (!check)
      off = std::make_unique<CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord>(imp);
    imp->SetLayoutViewport(&view);
    record->setCenterPoint(QyGePoint2d(500, 300));
    listener.closes = 0;
    record->close();
    // The waiting mark is cleared even when the change was not shown, so a dropped change does not
    // turn up at a later close.
    EXPECT_FALSE(imp->IsUpDisplay());
    EXPECT_EQ(listener.closes, 1);  // told either way
    const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
    // With the check on, the view still shows the origin it started with; with it off, it has
    // moved to (500, 300).
    EXPECT_NEAR(middle.x, check ? 0 : 500, 1e-6);
    EXPECT_NEAR(middle.y, check ? 0 : 300, 1e-6);
    off.reset();
    EXPECT_TRUE(imp->IsCheckViewportWhenUpDisplay());
    imp->SetLayoutViewport(nullptr);
  }
}

TEST_F(ViewRecordInDatabase, PushGuardTakesItsEntryBackOnlyWhenTheViewStayed) {
  const QyDbObjectId id = ActiveId();
  const size_t base = ViewImpOf(id)->PrvDisplayDataQueue().size();
  struct Case {
    bool change;
    bool openNotices;
    int type;       // a type other than the newest entry's, so the push is taken
    size_t during;  // entries added while the guard lives
    size_t after;   // entries left after it
  };
  size_t expected = base;
  // Types are chosen against the newest entry. The second case can use 3 again because the first
  // one's entry was taken back; the third needs 4 because the second one's stayed.
  for (const Case& c :
       {Case{false, true, 3, 2, 1}, Case{true, true, 3, 2, 2}, Case{false, false, 4, 1, 0}}) {
    SCOPED_TRACE(c.change * 2 + c.openNotices);
    {
      // Declared before the guard, so open notices stay off until the guard has finished. Without
      // them only the guard's own entry is added, so the count is 1 instead of 2.
      std::unique_ptr<CDisablOpenNotify> quiet;
      if (!c.openNotices) quiet = std::make_unique<CDisablOpenNotify>();
      CPushDisplayDataForQyDbAbstractViewTableRecord guard(nullptr, id, c.type, false);
      Imp* imp = ViewImpOf(id);
      ASSERT_NE(imp, nullptr);
      EXPECT_EQ(imp->PrvDisplayDataQueue().size(), std::min<size_t>(expected + c.during, 11));
      EXPECT_EQ(imp->PrvDisplayDataQueue().back().type, c.type);
      if (c.change) {
        // This write opening is expected to add no entry of its own while the guard lives: the
        // case counts two both during and after.
        QyDbObjectPointer<QyDbViewportTableRecord> record(id, QyDb::kForWrite);
        record->setCenterPoint(QyGePoint2d(42, 0));
      }
    }
    // The queue lives on from case to case, so the expected size is carried along: base + 1, base
    // + 3, then base + 3 again, never above the limit of 11.
    expected = std::min<size_t>(expected + c.after, 11);
    const auto& queue = ViewImpOf(id)->PrvDisplayDataQueue();
    EXPECT_EQ(queue.size(), expected);
  }
}

TEST_F(ViewRecordInDatabase, ByIdHelpersWorkOnViewRecordsOnly) {
  const QyDbObjectId id = ActiveId();
  const double twist = 0.25;
  Imp::SetData(id, 40, 20, QyGePoint2d(1, 2), &twist);
  // After this call the queue takes no more entries for now: the write opening below leaves the
  // size unchanged, and even a forced push is refused.
  Imp::RecordPrvViweData(id, false);
  const size_t before = ViewImpOf(id)->PrvDisplayDataQueue().size();
  QyDbViewportTableRecord* record = nullptr;
  ASSERT_EQ(Kv::OpenObjectAs(id, QyDb::kForWrite, false, record), Qycore::eOk);
  EXPECT_EQ(record->viewImp()->PrvDisplayDataQueue().size(), before);
  EXPECT_FALSE(record->viewImp()->PushData(1, true));
  EXPECT_EQ(record->width(), 40);
  EXPECT_EQ(record->height(), 20);
  EXPECT_EQ(record->centerPoint(), QyGePoint2d(1, 2));
  EXPECT_EQ(record->viewTwist(), 0.25);
  // SetData() stored the window without leaving a change waiting for the display.
  EXPECT_FALSE(record->viewImp()->IsUpDisplay());
  record->close();
  // Another class is left alone.
  Imp::SetData(db->imp()->viewportTableId(), 1, 1, QyGePoint2d(0, 0), nullptr);
  Imp::PrvView(db->imp()->viewportTableId());
}

// Every field of a viewport record with a value of its own, filed in the order and kinds that
// drawings written before hold, and read back whole.
TEST(ViewRecord, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbViewportTableRecord record;
  record.setName(_T("Pinned"));
  QyDbAbstractViewTableRecordImp& v = *record.viewImp();
  QyDbViewportTableRecordImp& p = *record.viewportImp();
  int n = 0;
  // Fields are numbered by the running counter `n`, reals with .5 added and flags as 1 for odd
  // numbers, 0 for even. The centre takes 1 and 2, the height 3.5 and the width 4.5; the text
  // below starts `r4.5 r3.5 p(1,2,0)`, so width and height are filed before the centre.
  KvTest::VaryAll(n, v.m_center, v.m_height, v.m_width, v.m_viewTwist, v.m_target,
                  v.m_viewDirection, v.m_lensLength, v.m_frontClipDistance, v.m_backClipDistance,
                  v.m_perspectiveEnabled, v.m_frontClipEnabled, v.m_backClipEnabled,
                  v.m_frontClipAtEye, v.m_renderMode, v.m_defaultLightingOn,
                  v.m_defaultLightingType, v.m_brightness, v.m_contrast, v.m_ambientLightColor,
                  v.m_ucsOrigin, v.m_ucsXAxis, v.m_ucsYAxis, v.m_elevation);
  // The count goes on from the elevation's 34.5, so the lower left corner gets 35 and 36 and the
  // last field, the major grid spacing, 60. A new field in the middle shifts the numbers after it
  // and with them the expected text.
  KvTest::VaryAll(n, p.m_lowerLeftCorner, p.m_upperRightCorner, p.m_ucsFollowMode, p.m_circleSides,
                  p.m_fastZoomsEnabled, p.m_iconEnabled, p.m_iconAtOrigin, p.m_gridEnabled,
                  p.m_gridIncrements, p.m_snapEnabled, p.m_isometricSnapEnabled, p.m_snapPair,
                  p.m_snapAngle, p.m_snapBase, p.m_snapIncrements, p.m_ucsSavedWithViewport,
                  p.m_gridBoundToLimits, p.m_gridAdaptive, p.m_gridSubdivisionRestricted,
                  p.m_gridFollow, p.m_gridMajor);
  std::string again;
  EXPECT_EQ(KvTest::FiledItemsOf(record, 4, &again),
            "s1 t\"Pinned\" r4.5 r3.5 p(1,2,0) r5.5 p(6,7,8) p(9,10,11) r12.5 r13.5 "
            "r14.5 s1 s0 s1 s0 s19 s0 s21 r22.5 r23.5 l51910936 p(25,26,27) "
            "p(28,29,30) p(31,32,33) r34.5 p(35,36,0) p(37,38,0) s1 s40 s1 s0 s1 "
            "s0 p(45,46,0) s1 s0 s49 r50.5 p(51,52,0) p(53,54,0) s1 s0 s1 s0 s1 "
            "s60");
  EXPECT_EQ(again, KvTest::FiledItemsOf(record, 4));
}

}  // namespace
