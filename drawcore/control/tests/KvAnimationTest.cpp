// Animation of a control's entities through clones, on the test clock: the flashing of the
// clones, stopping and removing, and the drawing itself never changed by an animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ClockedControlTest.h"
#include "drawcore/output/KvAnimation.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "drawcore/output/KvDrawAnimationData.h"
#include "drawcore/output/KvDrawAnimationTwinke.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/Time.h"

namespace {

// Red sits in the low byte, the layout ColourOf builds, so these compare directly with a clone's
// colour. Their order here is also the one the endless case expects, starting again at red after
// blue.
constexpr unsigned long kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
// Stands for the source entity's own colour in the tables.
constexpr unsigned long kSource = 0xFFFFFFFE;

// Fixture with three lines in the drawing and a fresh KvAnimation on the control. The helpers
// compare a clone with its source, which stays in the drawing, to tell a change made to the clone
// from one made to the drawing.
class Animation : public ClockedControlTest {
 protected:
  void SetUp() override {
    ClockedControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    Pump(0);
    QyDbDatabase* database = control->GetDocument()->GetDatabase();
    ASSERT_NE(database->imp()->UndoController(), nullptr);
    // Recording has to be on, or the HasUndo check in ExpectDrawingUnchanged would prove nothing.
    database->imp()->UndoController()->SetRecordUndo(true);
    a = AddLine(10, 30);
    b = AddLine(20, 40);
    c = AddLine(30, 50);
    // Drops whatever adding the lines recorded, so an undo record found later can only come from
    // the animation.
    KvDraw::ClearUndoData(control);
    animation = std::make_unique<KvAnimation>(control);
  }
  void TearDown() override {
    // The animation was built on the control, so it goes before the base fixture tears down.
    animation.reset();
    ClockedControlTest::TearDown();
  }
  // The y tells later whether the source moved. The colour index must not be 255, because kRed has
  // that same value and CloneColour could not tell the two apart.
  QyDbObjectId AddLine(double y, uint16_t colourIndex) {
    auto* line = new QyDbLine(QyGePoint3d(0, y, 0), QyGePoint3d(100, y, 0));
    line->setColorIndex(colourIndex);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, control->GetDocument()->GetDatabase()),
              Qycore::eOk);
    return line->objectId();
  }
  KvDrawAnimationTwinke& Twinke() { return control->GetDocument()->AnimationData()->Twinke(); }
  // The clone's colour as 0x00BBGGRR, or its colour index (below 256) when it has one.
  unsigned long CloneColour(const QyDbObjectId& id) {
    QyDbEntity* clone = animation->GetAnimationEntity(id);
    // No clone gives a value different from kSource and from every flashing colour, so a missing
    // clone fails any colour expectation.
    if (clone == nullptr) return 0xFFFFFFFF;
    const unsigned long colour = ColourOf(*clone);
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    // Line a has index 30: a clone that also gives 30 reports kSource, while a red one gives 255
    // and is returned as it is.
    return source.object() != nullptr && ColourOf(*source.object()) == colour ? kSource : colour;
  }
  // A true colour is packed into three bytes; anything else falls back to its index.
  static unsigned long ColourOf(const QyDbEntity& entity) {
    const QyCmColor colour = entity.color();
    if (colour.isByColor())
      return colour.red() | (colour.green() << 8) |
             (static_cast<unsigned long>(colour.blue()) << 16);
    return entity.colorIndex();
  }
  // Hidden on the display: marked so, and its units in the view drawn as invisible.
  static bool Hidden(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    const SpaceData::stuGraphUnit* unit =
        source.object() != nullptr ? Kv::GetEntityDisplayData(source.object()) : nullptr;
    const bool marked = KvEntityDisplayDataControl::IsHiddenOnDisplay(id);
    // The mark and the display unit are checked against each other on every call, so a caller
    // testing the result also tests that the two agree. EXPECT does not stop the function, hence
    // the null test that follows.
    EXPECT_NE(unit, nullptr);
    if (unit != nullptr) {
      EXPECT_EQ(unit->visible == 0, marked);
    }
    return marked;
  }
  // The source as the drawing holds it: visible, and no undo recorded for the animation.
  void ExpectDrawingUnchanged(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    ASSERT_EQ(source.openStatus(), Qycore::eOk);
    EXPECT_EQ(source->visibility(), QyDb::kVisible);
    EXPECT_FALSE(KvDraw::HasUndo(control));
  }

  QyDbObjectId a, b, c;
  std::unique_ptr<KvAnimation> animation;
};

struct TwinkeCase {
  const char* name;
  std::vector<int> counts;             // Twinke calls for one entity, in order
  std::vector<unsigned long> colours;  // the clone's colour after each tick
  // Whether the flashing is still running once the last listed tick has passed.
  bool runsAfter;
};

class AnimationFlashing : public Animation, public ::testing::WithParamInterface<TwinkeCase> {};

TEST_P(AnimationFlashing, EachTickTakesTheNextColourUntilTheCountRunsOut) {
  // This c is the test case and hides the fixture's line of the same name.
  const TwinkeCase& c = GetParam();
  KvAnimation::InitAnimationEntity(a);
  // All counts are given before the clock moves, so a later one takes over before any tick is
  // spent on an earlier one.
  for (int count : c.counts) EXPECT_TRUE(animation->Twinke(a, count));
  for (size_t tick = 0; tick < c.colours.size(); ++tick) {
    Pump(500);
    EXPECT_EQ(CloneColour(a), c.colours[tick]) << "tick " << tick + 1;
  }
  EXPECT_EQ(Twinke().IsRunning(), c.runsAfter);
}

// The last counted tick restores the source colour instead of flashing: a count of 2 gives red,
// then the source. With 5 then 1, the first tick is already the last, so red never shows.
INSTANTIATE_TEST_SUITE_P(
    Counts, AnimationFlashing,
    ::testing::Values(
        TwinkeCase{"TwoTicksThenTheSourceColour", {2}, {kRed, kSource, kSource}, false},
        TwinkeCase{"ASecondCountReplacesTheFirst", {5, 1}, {kSource, kSource}, false},
        TwinkeCase{"ZeroIsDroppedWithoutAColourChange", {0}, {kSource}, false},
        TwinkeCase{"NegativeFlashesUntilTakenOff", {-1}, {kRed, kGreen, kBlue, kRed}, true}),
    [](const ::testing::TestParamInfo<TwinkeCase>& info) { return std::string(info.param.name); });

TEST_F(Animation, FlashingIsTakenOffAndItsTimeAndColoursAreSet) {
  // Refused because the entity has no clone yet; InitAnimationEntity must come first.
  EXPECT_FALSE(animation->Twinke(a, 3));
  KvAnimation::InitAnimationEntity(a);
  KvAnimation::InitAnimationEntity(b);
  EXPECT_TRUE(animation->Twinke(a, -1));
  EXPECT_TRUE(animation->Twinke(b, -1));
  Pump(500);
  EXPECT_TRUE(animation->DelTewink(a));
  // The source colour is back at once, without waiting for a tick, and b alone keeps the flashing
  // running.
  EXPECT_EQ(CloneColour(a), kSource);
  EXPECT_TRUE(Twinke().IsRunning());
  EXPECT_TRUE(animation->DelAllTewink());
  EXPECT_EQ(CloneColour(b), kSource);
  EXPECT_FALSE(Twinke().IsRunning());

  animation->SetTwinkeTime(50);
  // A time of 50 results in a period of 100, which is why the loop below advances by 100 for each
  // tick.
  EXPECT_EQ(Twinke().Period(), 100);
  animation->SetTwinkeColor({});
  animation->SetTwinkeColor({kGreen});
  // An empty list leaves the colours as they were: green set before it is still used, and as the
  // only colour it repeats on each tick.
  animation->SetTwinkeColor({});
  EXPECT_TRUE(animation->Twinke(a, -1));
  for (int tick = 0; tick < 3; ++tick) {
    Pump(100);
    EXPECT_EQ(CloneColour(a), kGreen) << "tick " << tick + 1;
  }
}

TEST_F(Animation, StoppingAndRemovingShowTheSourcesAgain) {
  KvAnimation::InitAnimationEntity(a);
  QyDbEntity* first = animation->GetAnimationEntity(a);
  ASSERT_NE(first, nullptr);
  KvAnimation::InitAnimationEntity(a);
  // Initialising twice keeps the existing clone, shown by the unchanged pointer.
  EXPECT_EQ(animation->GetAnimationEntity(a), first);
  KvAnimation::InitAnimationEntity(b);
  EXPECT_TRUE(Hidden(a));
  EXPECT_TRUE(Hidden(b));

  // A null id addresses all animated entities.
  EXPECT_TRUE(animation->Stop(QyDbObjectId(), true));
  EXPECT_FALSE(Hidden(a));
  EXPECT_FALSE(Hidden(b));
  EXPECT_EQ(animation->GetAnimationEntity(a), nullptr);
  EXPECT_TRUE(animation->Stop(QyDbObjectId(), false));
  EXPECT_TRUE(Hidden(a));
  // Stopping only withholds the clone; resuming gives back the same object, so the pointer taken
  // earlier can be used again below.
  EXPECT_EQ(animation->GetAnimationEntity(a), first);
  // Line c was never given a clone, so there is nothing to stop.
  EXPECT_FALSE(animation->Stop(c, true));

  // A frame moves the clone only.
  animation->StartDraw();
  first->transformBy(QyGeMatrix3d::translation(QyGeVector3d(5, 5, 0)));
  animation->Draw(a);
  animation->EndDraw();

  animation->Remove(a);
  EXPECT_FALSE(Hidden(a));
  EXPECT_EQ(animation->GetAnimationEntity(a), nullptr);
  ExpectDrawingUnchanged(a);
  QyDbObjectPointer<QyDbLine> line(a, QyDb::kForRead);
  // The clone was moved up by 5; a source that had moved with it would start at 15.
  EXPECT_DOUBLE_EQ(line->startPoint().y, 10.0);
}

// Hiding a source for the animation is for the display only: the drawing is never marked with
// invisible entities or undo records, and a re-initialised database drops the clones with
// every source shown again.
TEST_F(Animation, ASaveDuringAndAfterAnAnimationStoresVisibleSources) {
  KvAnimation::InitAnimationEntity(a);
  KvAnimation::InitAnimationEntity(b);
  // Only one of the two ticks is spent before the save, so the file is written while a is still
  // flashing and both sources are hidden.
  animation->Twinke(a, 2);
  Pump(500);
  ExpectDrawingUnchanged(a);
  ExpectDrawingUnchanged(b);
  // Without the tools only the read-back is left out; the skip is reported at the very end so that
  // the other checks still run.
  const std::string missing = MissingForDrawings();
  // Saves the drawing and returns the number of invisible entities and the total in model space,
  // as ezdxf reads them.
  const auto invisibleSaved = [&](const char* name) {
    const std::string out = folder->File(name);
    EXPECT_NE(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
    return kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
        "print(sum(1 for e in d.modelspace() if e.dxf.invisible), len(d.modelspace()))\" " +
        out);
  };
  if (missing.empty()) {
    // None invisible, and three entities in all: the lines a, b and c, with no clone among them.
    EXPECT_EQ(invisibleSaved("during.dxf"), "0 3\n");
  }

  Kv::SystemEventManager().FireDatabaseReInit(control->GetDocument());
  EXPECT_TRUE(control->GetDocument()->AnimationData()->Records().empty());
  EXPECT_FALSE(Hidden(a));
  EXPECT_FALSE(Hidden(b));
  QyDbObjectPointer<QyDbEntity> source(a, QyDb::kForRead);
  EXPECT_EQ(source->visibility(), QyDb::kVisible);
  source.close();
  if (missing.empty()) {
    EXPECT_EQ(invisibleSaved("after.dxf"), "0 3\n");
  }
  if (!missing.empty()) GTEST_SKIP() << "saves not read back: " << missing;
}

}  // namespace
