// Flashing entities of a control's drawing through the static face, on the test clock: each
// tick of the flash timer is one flash, counted by the flash drawing's colour sequence.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ClockedControlTest.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/CKvTwinkleManager.h"
#include "drawcore/output/CKvTwinkleManagerDataContainer.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Time.h"

namespace {

// Five colours, so that the colour of the moment tells how many flashes were drawn (mod 5).
const std::vector<unsigned long> kColours{0x000001, 0x000002, 0x000003, 0x000004, 0x000005};

class Flashing : public ClockedControlTest {
 protected:
  void SetUp() override {
    ClockedControlTest::SetUp();
    // The flash time and the colours are process-wide, so they are set before each control is made
    // rather than taken from whatever ran earlier.
    KvDrawData::Get().twinkleTime = 500;
    KvDraw::SetTwinkeColor(kColours);
    control = Make();
    ASSERT_NE(control, nullptr);
    Pump(0);
  }
  void TearDown() override {
    // The switch outlives the control, so it is put back even when a test stopped halfway.
    Kv::setAlwaysTwinke(false);
    KvDrawData::Get().twinkleTime = 500;
    ClockedControlTest::TearDown();
  }
  // Flashes drawn since the timer started (mod 5).
  static int Drawn() {
    // The index of the current colour is the count: the first colour means no flash yet, and seven
    // flashes give index 2. A colour outside the list gives -1.
    const unsigned long now = GraphUnitDraw::CurrentTwinkeColor();
    for (size_t i = 0; i < kColours.size(); ++i)
      if (kColours[i] == now) return static_cast<int>(i);
    return -1;
  }
  QyDbDatabase* Database() { return control->GetDocument()->GetDatabase(); }
  QyDbObjectId AddLine(double y) {
    // The database owns the line once it has been added, so the test does not delete it.
    auto* line = new QyDbLine(QyGePoint3d(0, y, 0), QyGePoint3d(100, y, 0));
    EXPECT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, Database()), Qycore::eOk);
    return line->objectId();
  }
  bool Flashes(const QyDbObjectId& id) { return KvDraw::GetAllTwinkleEnt(control).count(id) != 0; }
  CKvTwinkleManager* Manager() {
    return CKvTwinkleManagerDataContainer::Get().Find(control->GetDocument());
  }
  // A document without a manager counts as one whose timer is not running.
  bool TimerRuns() { return Manager() != nullptr && Manager()->IsTimerRunning(); }
};

// Flashes drawn after each tick and whether the entity still flashes then, for a sequence of
// starts.
struct CountCase {
  const char* name;
  // Passed to TwinkeEnt one after the other, before the first tick.
  std::vector<long> starts;
  // The value of Drawn() after each tick; its length sets how many ticks are run.
  std::vector<int> drawn;
  // Read with the same index as drawn, so both lists need the same length.
  std::vector<bool> flashing;
};

class FlashCounts : public Flashing, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FlashCounts, EachTickDrawsOneFlashUntilTheCountRunsOutAndTheTimerStops) {
  const CountCase& c = GetParam();
  const QyDbObjectId id = AddLine(10);
  // Each start answers true, also one whose count is then not used.
  for (long times : c.starts) EXPECT_TRUE(KvDraw::TwinkeEnt(id, times));
  EXPECT_TRUE(TimerRuns());
  // Starting draws nothing by itself; the first flash comes with the first tick.
  EXPECT_EQ(Drawn(), 0);
  for (size_t tick = 0; tick < c.drawn.size(); ++tick) {
    Pump(500);
    // With a count of 3, ticks one to three draw and leave the entity in the set. The fourth draws
    // nothing, takes the entity out and stops the timer, hence 1, 2, 3, 3.
    EXPECT_EQ(Drawn(), c.drawn[tick]) << "tick " << tick + 1;
    EXPECT_EQ(Flashes(id), c.flashing[tick]) << "tick " << tick + 1;
  }
  EXPECT_FALSE(TimerRuns());
  // Nothing flashes any more: further ticks draw nothing.
  Pump(2000);
  EXPECT_EQ(Drawn(), c.drawn.back());
}

// A count already running wins, so 3 then 10 still ends after three flashes, while an endless
// start followed by 2 ends after two. The case names become part of the test names and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, FlashCounts,
    ::testing::Values(
        CountCase{"Three", {3}, {1, 2, 3, 3}, {true, true, true, false}},
        CountCase{
            "ALaterCountDoesNotReplaceTheFirst", {3, 10}, {1, 2, 3, 3}, {true, true, true, false}},
        CountCase{"AnEndlessStartTakesALaterCount", {0, 2}, {1, 2, 2}, {true, true, false}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(Flashing, WithoutACountTheEntityFlashesUntilStopped) {
  const QyDbObjectId a = AddLine(10), b = AddLine(20);
  EXPECT_TRUE(KvDraw::TwinkeEnt(a, 0));
  // A negative count is endless too, just like 0.
  EXPECT_TRUE(KvDraw::TwinkeEnt(b, -1));
  EXPECT_TRUE(KvDrawServices::Flash().IsFlashing(control->GetDocument(), a));
  for (int tick = 1; tick <= 7; ++tick) Pump(500);
  // Two entities flash, yet the colour moves one step per tick, not per entity: seven ticks end at
  // index 2.
  EXPECT_EQ(Drawn(), 7 % 5);
  EXPECT_TRUE(KvDraw::StopTwinkeEnt(a));
  EXPECT_FALSE(Flashes(a));
  EXPECT_FALSE(KvDrawServices::Flash().IsFlashing(control->GetDocument(), a));
  // The timer belongs to the whole document and goes on for b; it ends only when the last entity
  // is stopped.
  EXPECT_TRUE(TimerRuns());
  EXPECT_TRUE(KvDraw::StopAllTwinkeEnt(control));
  EXPECT_TRUE(KvDraw::GetAllTwinkleEnt(control).empty());
  EXPECT_FALSE(TimerRuns());
  Pump(1000);
  EXPECT_EQ(Drawn(), 7 % 5);
}

// Each flash draws the entity as it stands: after a move, after the move's undo, after a
// regeneration of the view and after a zoom, the flash lies where the line now is (the view is
// painted afresh before each tick, so an old flash does not linger).
TEST_F(Flashing, TheFlashLiesWhereTheLineIsAfterAMoveItsUndoARegenerationAndAZoom) {
  const QyDbObjectId id = AddLine(10);
  // The regeneration step needs the document in this type for QyApDoc().
  auto* document = dynamic_cast<KvDocArx*>(control->GetDocument());
  ASSERT_NE(document, nullptr);
  ASSERT_NE(Database()->imp()->UndoController(), nullptr);
  // Recording is switched on and the history emptied, so that the later UndoBack takes back the
  // move and not the adding of the line.
  Database()->imp()->UndoController()->SetRecordUndo(true);
  KvDraw::ClearUndoData(control);
  ASSERT_TRUE(KvDraw::TwinkeEnt(id, 0));
  const auto zoom = [&](double x1, double y1, double x2, double y2) {
    bool recomputed = false;
    KvDisplay::ViewData(document->DisplayHandle())
        ->ZoomW(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0), recomputed);
  };
  // Lines at heights 10 and 60 lie well apart.
  zoom(-50, -50, 150, 100);
  // Whether a pixel near the middle of a line at height y shows a flash colour.
  const auto flashedAt = [&](double y) {
    KvViewData* view = KvDisplay::ViewData(document->DisplayHandle());
    CWnd* window = CWnd::FromHandlePermanent(document->GetViewWindow());
    CDC* dc = window != nullptr ? window->GetDC() : nullptr;
    // Without a view or a device context the answer is that no flash was seen.
    if (view == nullptr || dc == nullptr) return false;
    // The line runs from x 0 to 100, so 50 is its middle, well away from its ends.
    const QyGePoint3d at = view->DToV(QyGePoint3d(50, y, 0));
    bool flashed = false;
    // A block of 5 by 5 pixels is searched, which absorbs the rounding of the view coordinates to
    // whole pixels.
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        // View units run up, pixel rows down.
        const COLORREF pixel = dc->GetPixel(static_cast<int>(at.x) + dx,
                                            static_cast<int>(view->GetVylong() - at.y) + dy);
        for (unsigned long colour : kColours) flashed = flashed || pixel == colour;
      }
    // The device context is handed back before the lambda returns, as each step asks for it
    // several times.
    window->ReleaseDC(dc);
    return flashed;
  };
  const auto moveTo = [&](double y) {
    // The line is closed when this pointer goes out of scope, so the change is complete before the
    // display is updated.
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Qycore::eOk);
    line->setStartPoint(QyGePoint3d(0, y, 0));
    line->setEndPoint(QyGePoint3d(100, y, 0));
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    double at, notAt;
  };
  // The steps build on each other and must keep their order: the undo needs the mark set by the
  // move before it, and the later steps start from the height it restores.
  const Step steps[] = {
      {"as added", [] {}, 10, 60},
      {"moved",
       [&] {
         // The mark comes before the move, so UndoBack returns the line to height 10.
         KvDraw::UndoMark(control);
         moveTo(60);
       },
       60, 10},
      {"the move undone", [&] { KvDraw::UndoBack(control); }, 10, 60},
      {"regenerated", [&] { Kv::Regen(document->QyApDoc(), QyDbObjectId()); }, 10, 60},
      {"zoomed out",
       [&] {
         bool recomputed = false;
         KvDisplay::ViewData(document->DisplayHandle())
             ->ZoomW(QyGePoint3d(-200, -200, 0), QyGePoint3d(400, 300, 0), recomputed);
       },
       10, 60},
      {"moved again", [&] { moveTo(60); }, 60, 10},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, false,
                             false);
    // This proves that the repaint removed the previous flash; otherwise the check after the tick
    // could be met by old pixels.
    EXPECT_FALSE(flashedAt(step.at)) << "painted afresh";
    Pump(500);
    EXPECT_TRUE(Flashes(id));
    EXPECT_TRUE(flashedAt(step.at));
    // The flash must not appear at the height the line has left, or has not moved to.
    EXPECT_FALSE(flashedAt(step.notAt));
  }
}

// Flashing never changes the drawing; an erase stops it at once and its undo does not start it
// again.
TEST_F(Flashing, ErasingStopsTheEntityAndUndoingTheEraseDoesNotRestartIt) {
  const QyDbObjectId id = AddLine(10);
  ASSERT_NE(Database()->imp()->UndoController(), nullptr);
  Database()->imp()->UndoController()->SetRecordUndo(true);
  KvDraw::ClearUndoData(control);
  EXPECT_TRUE(KvDraw::TwinkeEnt(id, 0));
  Pump(500);
  // A flash has been drawn by now and has left nothing to undo.
  EXPECT_FALSE(KvDraw::HasUndo(control));
  KvDraw::UndoMark(control);
  {
    // The inner scope closes the entity before the undo below has to change it.
    QyDbObjectPointer<QyDbEntity> line(id, QyDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Qycore::eOk);
    EXPECT_EQ(line->erase(true), Qycore::eOk);
  }
  EXPECT_FALSE(Flashes(id));
  EXPECT_FALSE(TimerRuns());
  KvDraw::UndoBack(control);
  // The undo did bring the line back, so the checks below speak of the flashing and not of a
  // missing entity.
  ASSERT_FALSE(id.isErased());
  Pump(1500);
  EXPECT_FALSE(Flashes(id));
  // Only the flash before the erase counts; the three periods just pumped added none.
  EXPECT_EQ(Drawn(), 1);
  // An erased entity cannot be started.
  const QyDbObjectId gone = AddLine(20);
  {
    QyDbObjectPointer<QyDbEntity> line(gone, QyDb::kForWrite);
    ASSERT_EQ(line->erase(true), Qycore::eOk);
  }
  // An erased entity is refused for stopping as well as for starting.
  EXPECT_FALSE(KvDraw::TwinkeEnt(gone, 3));
  EXPECT_FALSE(KvDraw::StopTwinkeEnt(gone));
}

TEST_F(Flashing, ARunningCommandPausesFlashingUnlessItIsToGoOnAlways) {
  const QyDbObjectId id = AddLine(10);
  EXPECT_TRUE(KvDraw::TwinkeEnt(id, 2));
  {
    // The lock marks the document as running a command until the closing brace.
    KvCommandRunLock running(control->GetDocument());
    Pump(1500);
    // Three periods pass without a flash, and the count of 2 is not used up meanwhile, as the
    // flashes below show.
    EXPECT_EQ(Drawn(), 0);
    EXPECT_TRUE(Flashes(id));
    Kv::setAlwaysTwinke(true);
    Pump(500);
    // With the switch on, the tick draws although the command still runs, which uses the first of
    // the two flashes.
    EXPECT_EQ(Drawn(), 1);
  }
  Kv::setAlwaysTwinke(false);
  Pump(500);
  EXPECT_EQ(Drawn(), 2);
  Pump(500);
  // The second flash came after the command ended, so this tick finds the count used up and
  // removes the entity.
  EXPECT_FALSE(Flashes(id));
}

TEST_F(Flashing, TheFlashTimeBelowTenIsIgnoredAndANewOneTakesEffectAtTheNextStart) {
  KvDraw::SetTwinkeTime(9);
  // A time that is too small leaves the old value in place; 10, set further down, is the smallest
  // one accepted.
  EXPECT_EQ(KvDrawData::Get().twinkleTime, 500);
  KvDraw::SetTwinkeTime(5);
  EXPECT_EQ(KvDrawData::Get().twinkleTime, 500);
  const QyDbObjectId id = AddLine(10);
  EXPECT_TRUE(KvDraw::TwinkeEnt(id, 0));
  KvDraw::SetTwinkeTime(10);
  EXPECT_EQ(KvDrawData::Get().twinkleTime, 10);
  // The running timer keeps its period.
  Pump(100);
  EXPECT_EQ(Drawn(), 0);
  Pump(400);
  // The 100 and 400 add up to the period of 500 with which the timer was started.
  EXPECT_EQ(Drawn(), 1);
  KvDraw::StopAllTwinkeEnt(control);
  KvDraw::SetTwinkeTime(200);
  EXPECT_TRUE(KvDraw::TwinkeEnt(id, 0));
  Pump(200);
  // The stop and new start put the colours back to the first one, so a single flash at the new
  // period gives 1 again, not 2.
  EXPECT_EQ(Drawn(), 1);
}

TEST_F(Flashing, AnotherLayoutDrawsNothingAndStopsAllFlashing) {
  const QyDbObjectId id = AddLine(10);
  EXPECT_TRUE(KvDraw::TwinkeEnt(id, 0));
  Pump(500);
  EXPECT_EQ(Drawn(), 1);
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  control->GetDocument()->HostApplicationServices()->layoutManager()->setCurrentLayout(_T("Sheet"));
  Pump(0);
  // Changing the layout does not stop anything by itself; the entity stays in the set until the
  // next tick.
  ASSERT_TRUE(Flashes(id));
  Pump(500);
  // The tick finds another layout current, draws nothing and then clears the set and stops the
  // timer.
  EXPECT_EQ(Drawn(), 1);
  EXPECT_FALSE(Flashes(id));
  EXPECT_FALSE(TimerRuns());
}

TEST_F(Flashing, AControlWithoutFlashingAnswersOneSharedEmptySet) {
  Make(RECT{0, 0, 200, 200});
  // Held by reference so that the next line can compare addresses: both calls must return the very
  // same set, not two equal ones.
  const std::set<QyDbObjectId>& first = KvDraw::GetAllTwinkleEnt(nullptr);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(&KvDraw::GetAllTwinkleEnt(nullptr), &first);
  // Stopping where nothing flashes counts as success.
  EXPECT_TRUE(KvDraw::StopAllTwinkeEnt(nullptr));
  // An empty colour list keeps the colours.
  KvDraw::SetTwinkeColor({});
  // The current colour is still the first of the list; a colour outside it would have given -1.
  EXPECT_EQ(Drawn(), 0);
}

}  // namespace
