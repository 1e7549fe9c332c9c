/*
 * Checks how input events and tooltip requests travel from a document's input point manager to its
 * registered monitors. A Fire call asks the monitors in registration order and stops at the first
 * non-zero answer, while a tooltip request starts with the last one registered. The tooltip path
 * has a fixed order: a mouse move stores a point, the cursor rests there, then the timer event may
 * take hold of a hyperlinked entity, show the hand and ask for a text. A held entity turns the
 * next left click into a hyperlink click. Monitors are registered by address, so tests remove them
 * before they go out of scope.
 */
#include "cadapi/editor/QyEdInputPointManagerImp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdInputPointMonitor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/editor/tests/ActiveDatabase.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Answers every event with a fixed value and records what it heard in a shared log.
class RecordingMonitor : public QyEdInputPointMonitor {
 public:
  // The monitors of a test share one log, so its order shows who was asked first. The answer
  // applies to button, move, wheel and key events; the tooltip has its own tipAnswer.
  RecordingMonitor(std::string name, std::vector<std::string>* log, int answer = 0)
      : m_name(std::move(name)), m_log(log), m_answer(answer) {}
  Qycore::ErrorStatus MonitorInputPointToolTip(const QyArray<QyDbObjectId>& ids,
                                               const QyGePoint3d& point, CString& text) override {
    Note("tip");
    tipIds = ids;
    tipPoint = point;
    text = tipText;
    return tipAnswer;
  }
  int MouseMoveEvent(const QyGePoint3d&) override { return Note("move"); }
  int RButtonDownEvent(const QyGePoint3d&) override {
    // The hook runs before the event is logged, so a test can change the document in the middle of
    // a dispatch.
    if (onRButtonDown) onRButtonDown();
    return Note("rdown");
  }
  int LButtonDownEvent(const QyGePoint3d&) override { return Note("ldown"); }
  int LButtonDblclkEvent(const QyGePoint3d&) override { return Note("ldbl"); }
  int LButtonUpEvent(const QyGePoint3d&) override { return Note("lup"); }
  int RButtonUpEvent(const QyGePoint3d&) override { return Note("rup"); }
  int MButtonDownEvent(const QyGePoint3d&) override { return Note("mdown"); }
  int MButtonUpEvent(const QyGePoint3d&) override { return Note("mup"); }
  int MButtonDblClkEvent(const QyGePoint3d&) override { return Note("mdbl"); }
  int MouseWheel(const QyGePoint3d&, short delta) override {
    // The delta becomes part of the entry, so a lost sign shows up: -120 logs as wheel-120 and 120
    // as wheel120.
    return Note("wheel" + std::to_string(delta));
  }
  int KeyDown(int key) override { return Note("kdown" + std::to_string(key)); }
  int KeyUp(int key) override { return Note("kup" + std::to_string(key)); }
  int HyperlinkClickEvent(QyDbObjectId id, QyGePoint3d) override {
    clicked = id;
    const int answer = Note("link");
    // A non-zero linkAnswer wins over the general answer, so one monitor can take hyperlink clicks
    // and still let plain button events through.
    return linkAnswer != 0 ? linkAnswer : answer;
  }

  CString tipText;
  Qycore::ErrorStatus tipAnswer = Qycore::eOk;
  int linkAnswer = 0;
  QyArray<QyDbObjectId> tipIds;
  QyGePoint3d tipPoint;
  QyDbObjectId clicked;
  std::function<void()> onRButtonDown;

 private:
  int Note(const std::string& event) {
    m_log->push_back(m_name + ":" + event);
    return m_answer;
  }
  std::string m_name;
  std::vector<std::string>* m_log;
  int m_answer;
};

TEST(InputPointMonitor, DefaultBodiesTakeNothing) {
  // A derived monitor can override just the events it wants: the inherited bodies answer 0 and so
  // do not stop a dispatch.
  QyEdInputPointMonitor monitor;
  const QyGePoint3d p(1, 2, 0);
  QyArray<QyDbObjectId> ids;
  CString text;
  EXPECT_EQ(monitor.MonitorInputPointToolTip(ids, p, text), Qycore::eOk);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(monitor.excludeFromOsnapCalculation(ids, 0));
  EXPECT_EQ(monitor.MouseMoveEvent(p) + monitor.RButtonDownEvent(p) + monitor.LButtonDownEvent(p) +
                monitor.LButtonDblclkEvent(p) + monitor.LButtonUpEvent(p) +
                monitor.RButtonUpEvent(p) + monitor.MButtonDownEvent(p) +
                monitor.MButtonUpEvent(p) + monitor.MButtonDblClkEvent(p) +
                monitor.MouseWheel(p, 120) + monitor.KeyDown(65) + monitor.KeyUp(65) +
                monitor.HyperlinkClickEvent(QyDbObjectId(), p),
            0);
}

// The events a view filter may fire, with the event name a monitor records for each.
struct FireCase {
  // Has to match the text RecordingMonitor logs, number included: key 13 gives kdown13.
  const char* event;
  std::function<int(QyEdInputPointManagerImp&)> fire;
};

std::vector<FireCase> FireCases() {
  // The lambdas outlive this local point, so they capture it by value.
  const QyGePoint3d p(3, 4, 0);
  return {
      {"move", [p](QyEdInputPointManagerImp& m) { return m.FireMouseMove(p); }},
      {"rdown", [p](QyEdInputPointManagerImp& m) { return m.FireRButtonDown(p); }},
      {"ldown", [p](QyEdInputPointManagerImp& m) { return m.FireLButtonDown(p); }},
      {"ldbl", [p](QyEdInputPointManagerImp& m) { return m.FireLButtonDblclk(p); }},
      {"lup", [p](QyEdInputPointManagerImp& m) { return m.FireLButtonUp(p); }},
      {"rup", [p](QyEdInputPointManagerImp& m) { return m.FireRButtonUp(p); }},
      {"mdown", [p](QyEdInputPointManagerImp& m) { return m.FireMButtonDown(p); }},
      {"mup", [p](QyEdInputPointManagerImp& m) { return m.FireMButtonUp(p); }},
      {"mdbl", [p](QyEdInputPointManagerImp& m) { return m.FireMButtonDblClk(p); }},
      {"wheel-120", [p](QyEdInputPointManagerImp& m) { return m.FireMouseWheel(p, -120); }},
      {"kdown13", [](QyEdInputPointManagerImp& m) { return m.FireKeyDown(13); }},
      {"kup13", [](QyEdInputPointManagerImp& m) { return m.FireKeyUp(13); }},
      {"link",
       [p](QyEdInputPointManagerImp& m) { return m.FireHyperlinkClick(QyDbObjectId(), p); }},
  };
}

// A document showing drawing (x, y) at view pixel (x, 80 - y), with two hyperlinked lines 5
// units above and below (50, 40), and a hyperlinked and an unlinked line crossing there.
class InputPoints : public ::testing::Test {
 protected:
  // The tooltip switch is global, so it is turned on here and again in TearDown: a test that turns
  // it off must not affect the next one. The manager comes from the document and is not freed by
  // the fixture.
  void SetUp() override {
    KvTestStart::Editor();
    Kv::SetDynToolTip(true);
    active = std::make_unique<ActiveDatabase>();
    doc = std::make_unique<KvDocArx>();
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    doc->SetCursorRectWidth(30.0f);
    QyDbDatabase& db = active->database;
    QyDbObjectPointer<QyDbBlockTableRecord> record(db.modelSpace(), QyDb::kForWrite);
    Add(record.object(), QyGePoint3d(40, 45, 0), QyGePoint3d(60, 45, 0), _T("first"), above);
    Add(record.object(), QyGePoint3d(40, 35, 0), QyGePoint3d(60, 35, 0), _T("second"), below);
    Add(record.object(), QyGePoint3d(40, 40, 0), QyGePoint3d(60, 40, 0), _T("across"), across);
    Add(record.object(), QyGePoint3d(40, 30, 0), QyGePoint3d(60, 50, 0), _T(""), plain);
    // Closed now and not at the end of the scope, so that the record is not open for writing while
    // the display is built from model space.
    record->close();
    QyDbObjectId space = db.modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
    manager = doc->inputPointManager();
    ASSERT_NE(manager, nullptr);
  }
  // The document goes first, then the display it was shown on, then the database. A test may have
  // destroyed the document already; resetting an empty pointer does nothing.
  void TearDown() override {
    doc.reset();
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
    Kv::SetDynToolTip(true);
  }
  static void Add(QyDbBlockTableRecord* record, const QyGePoint3d& from, const QyGePoint3d& to,
                  const TCHAR* links, QyDbObjectId& id) {
    auto* line = new QyDbLine(from, to);
    line->SetHyperlinks(links);
    EXPECT_EQ(record->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
  }
  // The cursor rests at view pixel (x, y) after a mouse move there.
  void RestAt(int x, int y) {
    // Clears what the previous tooltip left, stores the new point, then puts the cursor on the
    // same pixel. The timer event needs the two to agree: a cursor one pixel off gives no tooltip.
    manager->ReSetDynToolTip();
    manager->OnViewMouseMoveEvent(0, POINT{x, y});
    SetCursorPos(x, y);
  }

  std::unique_ptr<ActiveDatabase> active;
  std::unique_ptr<KvDocArx> doc;
  void* display = nullptr;
  QyEdInputPointManagerImp* manager = nullptr;
  QyDbObjectId above, below, across, plain;
  std::vector<std::string> log;
};

TEST_F(InputPoints, ASecondRegistrationIsRefusedAndRemovalTakesEveryEntry) {
  RecordingMonitor a("a", &log);
  RecordingMonitor b("b", &log);
  EXPECT_EQ(manager->removePointMonitor(&a), Qycore::eOk);  // not registered
  EXPECT_EQ(manager->addPointMonitor(&a), Qycore::eOk);
  EXPECT_EQ(manager->addPointMonitor(&a), Qycore::eDuplicateKey);
  EXPECT_EQ(manager->addPointMonitor(&b), Qycore::eOk);
  // Still two: the refused second registration of a left no entry behind.
  EXPECT_EQ(manager->MonitorCount(), 2u);
  manager->FireKeyDown(13);
  EXPECT_EQ(log, (std::vector<std::string>{"a:kdown13", "b:kdown13"}));
  EXPECT_EQ(manager->removePointMonitor(&a), Qycore::eOk);
  log.clear();
  manager->FireKeyDown(13);
  EXPECT_EQ(log, (std::vector<std::string>{"b:kdown13"}));
  manager->removePointMonitor(&b);
}

TEST_F(InputPoints, EveryEventGoesToTheMonitorsInOrderUntilOneTakesIt) {
  for (const FireCase& c : FireCases()) {
    SCOPED_TRACE(c.event);
    const std::string event = c.event;
    {
      // With no monitors nobody takes the event, and as there is a document this holds for the
      // right click too.
      QyEdInputPointManagerImp empty(doc.get());
      EXPECT_EQ(c.fire(empty), 0);
    }
    RecordingMonitor quiet("quiet", &log, 0);
    RecordingMonitor taker("taker", &log, 7);
    RecordingMonitor late("late", &log, 9);
    ASSERT_EQ(manager->addPointMonitor(&quiet), Qycore::eOk);
    ASSERT_EQ(manager->addPointMonitor(&taker), Qycore::eOk);
    ASSERT_EQ(manager->addPointMonitor(&late), Qycore::eOk);
    log.clear();
    // The result is the answer of the monitor that took the event: 0 from quiet passes it on, 7
    // from taker ends it, and the 9 of late is not reached.
    EXPECT_EQ(c.fire(*manager), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"quiet:" + event, "taker:" + event}));
    manager->removePointMonitor(&quiet);
    manager->removePointMonitor(&taker);
    manager->removePointMonitor(&late);
  }
}

TEST_F(InputPoints, ARightClickIsTakenWithoutADocumentOrOnceTheDocumentEndsQuickly) {
  QyEdInputPointManagerImp orphan(nullptr);
  // Without a document a right click counts as taken although no monitor is registered, while a
  // mouse move gives 0.
  EXPECT_EQ(orphan.FireRButtonDown(QyGePoint3d()), 1);
  EXPECT_EQ(orphan.FireMouseMove(QyGePoint3d()), 0);

  RecordingMonitor closer("closer", &log);
  RecordingMonitor next("next", &log);
  closer.onRButtonDown = [this] { doc->SetFastExit(true); };
  manager->addPointMonitor(&closer);
  manager->addPointMonitor(&next);
  // The monitor closer itself answers 0. The 1 comes from the manager, which finds the fast exit
  // set once the monitor has returned and does not go on to next.
  EXPECT_EQ(manager->FireRButtonDown(QyGePoint3d()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"closer:rdown"}));
  doc->SetFastExit(false);
  manager->removePointMonitor(&closer);
  manager->removePointMonitor(&next);
}

TEST_F(InputPoints, TheLastRegisteredMonitorsTooltipShows) {
  RecordingMonitor first("first", &log);
  RecordingMonitor last("last", &log);
  first.tipText = _T("from first");
  last.tipText = _T("from last");
  manager->addPointMonitor(&first);
  manager->addPointMonitor(&last);
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  EXPECT_EQ(doc->GetDynToolTipText(), CString(_T("from last")));
  EXPECT_EQ(log, (std::vector<std::string>{"last:tip"}));
  EXPECT_NEAR(last.tipPoint.x, 50.0, 1e-9);
  EXPECT_NEAR(last.tipPoint.y, 40.0, 1e-9);
  EXPECT_TRUE(manager->ToolTipIds().isEmpty());
  // A text shown later goes where the tooltip was prepared, wherever the cursor is now.
  SetCursorPos(5, 5);
  manager->ShowDynToolTip(_T("later"));
  EXPECT_EQ(doc->GetDynToolTipPosition().x, 50);
  EXPECT_EQ(doc->GetDynToolTipPosition().y, 40);

  // An empty text with a non-zero answer ends the asking without a tooltip.
  last.tipText = _T("");
  last.tipAnswer = Qycore::eNotApplicable;
  // Drops the text shown above, so that it can't be mistaken for the result of the next request.
  doc->ShowDynToolTip(CString(), nullptr);
  log.clear();
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"last:tip"}));
  EXPECT_TRUE(doc->GetDynToolTipText().IsEmpty());

  // An empty text with a zero answer passes the question on.
  last.tipAnswer = Qycore::eOk;
  log.clear();
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"last:tip", "first:tip"}));
  EXPECT_EQ(doc->GetDynToolTipText(), CString(_T("from first")));
  manager->removePointMonitor(&first);
  manager->removePointMonitor(&last);
}

TEST_F(InputPoints, TheTooltipPointIsTheCursorInDrawingCoordinates) {
  manager->OnViewMouseMoveEvent(0, POINT{30, 20});  // client rows grow downwards
  // Row 20 of 80 lies 60 units up. The usual rest point (50, 40) could not show a missing flip,
  // because 80 - 40 is 40 again.
  EXPECT_NEAR(manager->ToolTipPoint().x, 30.0, 1e-9);
  EXPECT_NEAR(manager->ToolTipPoint().y, 60.0, 1e-9);
}

TEST_F(InputPoints, AMovedCursorOrARunningCommandPreparesNoTooltip) {
  RecordingMonitor tips("tips", &log);
  tips.tipText = _T("text");
  manager->addPointMonitor(&tips);
  RestAt(50, 40);
  SetCursorPos(51, 40);
  manager->DynToolTipTimeEvent();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(doc->GetCursorKind() == QyEdHyperlinksCursor::kHyperlinkCursorKind);

  RestAt(50, 40);
  // The flag goes up after the move, so it is the timer event that has to look at it.
  doc->SetRunningCommand(true);
  manager->DynToolTipTimeEvent();
  doc->SetRunningCommand(false);
  EXPECT_TRUE(log.empty());
  manager->removePointMonitor(&tips);
}

TEST_F(InputPoints, TheTooltipTimerFiresOnTheTestClockAfterTheViewsTooltipTime) {
  RecordingMonitor tips("tips", &log);
  tips.tipText = _T("text");
  manager->addPointMonitor(&tips);
  // The clock is set before the move because the move starts the timer, which falls due at 5000
  // plus the view's tooltip time. One unit earlier nothing may fire.
  WinTestClockSet(5000);
  RestAt(50, 40);
  // Timer messages are handled when the queue is read, so advancing the clock has no visible
  // effect until this runs.
  auto pump = [] {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  };
  WinTestClockAdvance(doc->GetDynToolTipTime() - 1);
  pump();
  EXPECT_TRUE(log.empty());
  WinTestClockAdvance(1);
  pump();
  EXPECT_EQ(log, (std::vector<std::string>{"tips:tip"}));
  // The timer ran once: it is killed when it fires.
  WinTestClockAdvance(5000);
  pump();
  EXPECT_EQ(log.size(), 1u);
  // Without this, later tests would stay on the test clock.
  WinTestClockReset();
  manager->removePointMonitor(&tips);
}

TEST_F(InputPoints, WithTheTooltipOffMovesStartNothingButStillHideTheHyperlinkCursor) {
  // The hand is brought up while the tooltip is still on, so that there is a cursor to take away
  // after the switch.
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  ASSERT_EQ(doc->GetCursorKind(), QyEdHyperlinksCursor::kHyperlinkCursorKind);
  Kv::SetDynToolTip(false);
  manager->ReSetDynToolTip();
  EXPECT_EQ(doc->GetCursorKind(), 0);
  EXPECT_TRUE(manager->HyperlinksCursor()->GetId().isNull());
  manager->OnViewMouseMoveEvent(0, POINT{20, 20});
  EXPECT_EQ(manager->ToolTipPoint().x, 50.0);  // the point of the earlier move stays
  SetCursorPos(20, 20);
  RecordingMonitor tips("tips", &log);
  manager->addPointMonitor(&tips);
  manager->DynToolTipTimeEvent();
  EXPECT_TRUE(log.empty());
  manager->removePointMonitor(&tips);
}

TEST_F(InputPoints, OfHyperlinkedEntitiesAtEqualDistancesTheFirstListedIsHeld) {
  QyEdHyperlinksCursor cursor(doc.get());
  const QyGePoint3d at(50, 40, 0);
  // The line plain crosses the point itself but has no hyperlink, so it is passed over. The other
  // two are both 5 units away, and the one listed earlier wins, whichever it is.
  for (const auto& order : {std::vector<QyDbObjectId>{plain, above, below},
                            std::vector<QyDbObjectId>{plain, below, above}}) {
    QyArray<QyDbObjectId> ids;
    for (const QyDbObjectId& id : order) ids.append(id);
    // In the second round the hand is already up. The cursor saved in the first round has to be
    // kept, or ReSet below would bring back the hand.
    EXPECT_EQ(cursor.InitTip(ids, at), Qycore::eOk);
    EXPECT_EQ(cursor.GetId(), order[1]);
    EXPECT_EQ(doc->GetCursorKind(), QyEdHyperlinksCursor::kHyperlinkCursorKind);
  }
  cursor.ReSet();
  EXPECT_EQ(doc->GetCursorKind(), 0);  // the saved arrow comes back, not the hyperlink cursor
  EXPECT_TRUE(cursor.GetId().isNull());

  QyArray<QyDbObjectId> unlinked;
  unlinked.append(plain);
  // A null id in the list is passed over like an entity without a hyperlink.
  unlinked.append(QyDbObjectId());
  EXPECT_EQ(cursor.InitTip(unlinked, at), Qycore::eNotApplicable);
  EXPECT_EQ(doc->GetCursorKind(), 0);

  QyArray<QyDbObjectId> linked;
  linked.append(above);
  // The listed entity would qualify; it is the fast exit that makes the call refuse.
  doc->SetFastExit(true);
  EXPECT_EQ(cursor.InitTip(linked, at), Qycore::eNotApplicable);
  doc->SetFastExit(false);
}

TEST_F(InputPoints, TheHyperlinkCursorShowsTheHandAndPutsBackTheDocumentsOwnCursor) {
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  // A cursor the host gave the document, which the kernel did not make.
  const HCURSOR own = LoadCursor(nullptr, IDC_CROSS);
  doc->SetCursor(own);
  // No kernel kind fits this cursor, so putting it back later means restoring the handle as well
  // as the -1.
  EXPECT_EQ(doc->GetCursorKind(), -1);
  EXPECT_EQ(GetCursor(), own);
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  // The line across runs through (50, 40), while above and below are 5 units off.
  ASSERT_EQ(manager->HyperlinksCursor()->GetId(), across);
  EXPECT_EQ(doc->GetCursor(), hand);
  EXPECT_EQ(GetCursor(), hand);
  EXPECT_EQ(KvSpecialCursor::GetKind(display), QyEdHyperlinksCursor::kSpecialCursorKind);
  // Over the view the window shows the document's cursor.
  SetCursor(nullptr);
  // The shown cursor was blanked first, so finding the hand afterwards proves that handling this
  // message set it. By Win32 convention TRUE says that the message was dealt with.
  EXPECT_EQ(SendMessage(doc->GetViewWindow(), WM_SETCURSOR, 0, 0), TRUE);
  EXPECT_EQ(GetCursor(), hand);

  manager->ReSetDynToolTip();
  EXPECT_EQ(doc->GetCursor(), own);
  EXPECT_EQ(doc->GetCursorKind(), -1);
  EXPECT_EQ(GetCursor(), own);
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);

  // A document that goes while the hand shows takes the shape with it.
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  ASSERT_EQ(KvSpecialCursor::GetKind(display), QyEdHyperlinksCursor::kSpecialCursorKind);
  // The special kind is kept with the display, which outlives the document, so the document's end
  // has to clear it or the display would keep it.
  doc.reset();
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST_F(InputPoints, AHyperlinkClickThatAMonitorTakesStopsTheLeftButtonMonitors) {
  RecordingMonitor taker("taker", &log);
  taker.tipText = _T("tip");
  taker.linkAnswer = 5;
  manager->addPointMonitor(&taker);
  RestAt(50, 40);
  // The timer event takes hold of the hyperlinked line; without it the click below would be a
  // plain left click.
  manager->DynToolTipTimeEvent();
  // The tooltip is asked about the held entity alone.
  ASSERT_EQ(taker.tipIds.length(), 1);
  EXPECT_EQ(taker.tipIds[0], across);
  EXPECT_EQ(manager->HyperlinksCursor()->GetId(), across);
  log.clear();
  EXPECT_EQ(manager->FireLButtonDown(QyGePoint3d(50, 40, 0)), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"taker:link"}));
  // The click itself lets go of the entity and puts the arrow back, so opening the link again
  // needs a new rest of the cursor and a new timer event.
  EXPECT_TRUE(manager->HyperlinksCursor()->GetId().isNull());
  EXPECT_EQ(doc->GetCursorKind(), 0);
  // The next click is an ordinary one.
  log.clear();
  EXPECT_EQ(manager->FireLButtonDown(QyGePoint3d(50, 40, 0)), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"taker:ldown"}));

  // A hyperlink click nobody takes goes on to the left-button monitors.
  taker.linkAnswer = 0;
  RestAt(50, 40);
  manager->DynToolTipTimeEvent();
  log.clear();
  EXPECT_EQ(manager->FireLButtonDown(QyGePoint3d(50, 40, 0)), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"taker:link", "taker:ldown"}));
  manager->removePointMonitor(&taker);
}

}  // namespace
