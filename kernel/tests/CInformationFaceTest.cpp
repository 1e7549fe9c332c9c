/*
 * Exercises the progress and tip state of a CInformationFace: how a range and position are scaled
 * down to a bar of at most 45 visible steps, and who is told when that state changes. Two kinds of
 * listener are covered. The one installed with SetObserver belongs to the face and hears only when
 * Notify is called, while those added with Attach stay the caller's and hear of each change as it
 * happens. Recording listeners write what they receive into vectors owned by the test, which then
 * compares them with the expected calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/core/CInformationFace.h"

namespace {

// A copy of one notification's values, so that a test can still check them after the call that
// delivered them has returned.
struct Seen {
  std::string text;
  int32_t show;
  uint32_t range;
  uint32_t pos;
};

class RecordingObserver : public CInformationFaceObserver {
 public:
  RecordingObserver(std::vector<Seen>& seen, int* destroyed)
      : m_seen(seen), m_destroyed(destroyed) {}
  // Counts destructions instead of setting a flag, so a test can tell an observer that is still
  // alive (0) from one deleted once (1).
  ~RecordingObserver() override { ++*m_destroyed; }
  void OnNotify(const stuInformationFaceInfo& info) override {
    m_seen.push_back({info.tipText, info.showProgressBar, info.showRange, info.showPos});
  }

 private:
  // Held by reference, as the counter is by pointer, so both must be declared before the face that
  // owns this observer and outlive it.
  std::vector<Seen>& m_seen;
  int* m_destroyed;
};

}  // namespace

TEST(InformationFace, StartsWithTenHiddenSteps) {
  CInformationFace face;
  EXPECT_EQ(face.GetTipInfo(), "");
  EXPECT_EQ(face.IsShowProgressBar(), 0);
  EXPECT_EQ(face.GetProgressBarRange(), 10u);
  EXPECT_EQ(face.GetProgressBarPos(), 0u);
  EXPECT_EQ(face.GetShowProgressBarRange(), 10u);
  EXPECT_EQ(face.GetShowProgressBarPos(), 0u);
  // With no observer installed this must simply do nothing.
  face.Notify();
}

TEST(InformationFace, RangesMapOntoAtMostFortyFiveSteps) {
  struct Case {
    uint32_t range;
    uint32_t position;
    uint32_t shownRange;
    uint32_t shownPosition;
  };
  // Ranges up to 45 are shown one to one, and a range of 0 is shown as 1. Larger ranges are scaled
  // to 45 and the shown position is cut down to a whole step: at range 90 a position counts half a
  // step, so 89 gives 44.5 and shows 44. Positions past the range are not clamped, as 200 of 100
  // shows.
  const Case cases[] = {
      {0, 0, 1, 0},
      {1, 1, 1, 1},
      {44, 44, 44, 44},
      {45, 45, 45, 45},
      {90, 89, 45, 44},
      {90, 90, 45, 45},
      {1000, 999, 45, 44},
      // 45/100 in single precision is just below 0.45: the last position shows step 44.
      {100, 100, 45, 44},
      {100, 200, 45, 89},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 45, 44},
  };
  for (const Case& c : cases) {
    CInformationFace face;
    // Gives the face a non-zero position first, so that the zeros checked below prove that setting
    // a range also rewinds the position.
    face.SetProgressBarPos(3);
    face.SetProgressBarRange(c.range);
    EXPECT_EQ(face.GetProgressBarRange(), c.range);
    EXPECT_EQ(face.GetProgressBarPos(), 0u) << c.range;
    EXPECT_EQ(face.GetShowProgressBarPos(), 0u) << c.range;
    EXPECT_EQ(face.GetShowProgressBarRange(), c.shownRange) << c.range;
    face.SetProgressBarPos(c.position);
    EXPECT_EQ(face.GetProgressBarPos(), c.position);
    EXPECT_EQ(face.GetShowProgressBarPos(), c.shownPosition) << c.range << " at " << c.position;
  }
}

TEST(InformationFace, ThousandStepsChangeTheShownBarFortyFiveTimes) {
  CInformationFace face;
  face.SetProgressBarRange(1000);
  uint32_t shown = face.GetShowProgressBarPos();
  int changes = 0;
  for (int i = 0; i < 1000; ++i) {
    face.StepProgressBar();
    if (face.GetShowProgressBarPos() != shown) {
      // One step of 1000 is worth 0.045 of a visible step, so the bar may advance by one at most
      // and must not skip.
      EXPECT_EQ(face.GetShowProgressBarPos(), shown + 1);
      shown = face.GetShowProgressBarPos();
      ++changes;
    }
  }
  EXPECT_EQ(shown, 45u);
  EXPECT_EQ(changes, 45);
  EXPECT_EQ(face.GetProgressBarPos(), 1000u);
}

TEST(InformationFace, ResetLeavesOneStepAndNoTip) {
  CInformationFace face;
  face.SetTipInfo("Regenerating");
  face.ShowProgressBar(1);
  face.SetProgressBarRange(500);
  face.SetProgressBarPos(250);
  face.RetSet();
  EXPECT_EQ(face.GetTipInfo(), "");
  EXPECT_EQ(face.IsShowProgressBar(), 0);
  EXPECT_EQ(face.GetShowProgressBarRange(), 1u);
  EXPECT_EQ(face.GetShowProgressBarPos(), 0u);
  EXPECT_EQ(face.GetProgressBarRange(), 1u);
  EXPECT_EQ(face.GetProgressBarPos(), 0u);
  // Position 3 lies beyond the range of 1 and is still shown as 3, so the reset also dropped the
  // scale left by the range of 500.
  face.SetProgressBarPos(3);
  EXPECT_EQ(face.GetShowProgressBarPos(), 3u);
  // A null tip is accepted and reads back as empty text.
  face.SetTipInfo(nullptr);
  EXPECT_EQ(face.GetTipInfo(), "");
}

TEST(InformationFace, ObserverHearsTheShownStateOnRequest) {
  std::vector<Seen> seen;
  int destroyed = 0;
  {
    CInformationFace face;
    face.SetObserver(new RecordingObserver(seen, &destroyed));
    face.SetTipInfo("Block");
    face.SetProgressBarRange(90);
    face.SetProgressBarPos(20);
    face.ShowProgressBar(1);
    // Four setters have run by now, yet an installed observer hears nothing until Notify.
    EXPECT_TRUE(seen.empty());
    face.Notify();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Block");
    EXPECT_EQ(seen[0].show, 1);
    EXPECT_EQ(seen[0].range, 45u);
    // 20 of 90 at half a visible step each.
    EXPECT_EQ(seen[0].pos, 10u);
    face.RetSet();
    // The reset clears the shown state but keeps the observer installed, so this second call still
    // reaches it.
    face.Notify();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "");
    EXPECT_EQ(seen[1].range, 1u);
    EXPECT_EQ(destroyed, 0);
  }
  // The face deletes its observer when it goes out of scope, hence the inner block.
  EXPECT_EQ(destroyed, 1);
}

TEST(InformationFace, ObserversAreOwnedAndReplacedSafely) {
  std::vector<Seen> seen;
  int firstDestroyed = 0;
  int secondDestroyed = 0;
  CInformationFace face;
  auto* first = new RecordingObserver(seen, &firstDestroyed);
  face.SetObserver(first);
  // Installing the same observer again keeps it alive and installed.
  face.SetObserver(first);
  EXPECT_EQ(firstDestroyed, 0);
  face.Notify();
  EXPECT_EQ(seen.size(), 1u);

  face.SetObserver(new RecordingObserver(seen, &secondDestroyed));
  EXPECT_EQ(firstDestroyed, 1);
  // Passing null deletes the current observer and leaves none, so the Notify below adds no entry.
  face.SetObserver(nullptr);
  EXPECT_EQ(secondDestroyed, 1);
  face.Notify();
  EXPECT_EQ(seen.size(), 1u);
}

namespace {

// A status bar: it notes, at each telling, which bar heard and what the face then shows.
class StatusBar : public CInformationObserver {
 public:
  StatusBar(std::vector<std::string>* seen, const char* name) : m_seen(seen), m_name(name) {}
  // The bar receives the face itself, not a snapshot, and reads the state through its getters, so
  // each entry shows that the change was already in place when the bar was told. The casts to int
  // cut towards zero: a cursor x of 3.5 is noted as 3.
  void Update(CInformationFace* face) override {
    double x = 0, y = 0, z = 0;
    face->GetCursorCoord(x, y, z);
    m_seen->push_back(m_name + ":" + face->GetTipInfo().c_str() + " " +
                      std::to_string(face->IsShowProgressBar()) + " " +
                      std::to_string(face->GetShowProgressBarPos()) + "/" +
                      std::to_string(face->GetShowProgressBarRange()) + " " +
                      std::to_string(int(x)) + "," + std::to_string(int(y)) + "," +
                      std::to_string(int(z)));
  }

 private:
  std::vector<std::string>* m_seen;
  std::string m_name;
};

}  // namespace

TEST(InformationFace, TheAttachedBarsHearOfEachChangeOnceInTheOrderTheyCame) {
  CInformationFace face;
  std::vector<std::string> seen;
  // These bars are locals, so the face must not delete them as it does an observer given to
  // SetObserver.
  StatusBar first(&seen, "first"), second(&seen, "second");
  face.Attach(&first);
  face.Attach(&second);
  face.Attach(&first);  // attached once
  struct Step {
    const char* what;
    void (*change)(CInformationFace&);
    // The complete list of entries expected from the step; an empty one means that no bar may be
    // told.
    std::vector<std::string> told;
  };
  // The steps run in order on one face, so each row builds on the state left by those before it.
  // With range 90, one step shows 0 and position 4 shows 2. The reset clears tip, bar and range
  // but leaves the cursor at 3,-2,1.
  const Step steps[] = {
      {"a tip",
       [](CInformationFace& f) { f.SetTipInfo("pick"); },
       {"first:pick 0 0/10 0,0,0", "second:pick 0 0/10 0,0,0"}},
      {"the same tip", [](CInformationFace& f) { f.SetTipInfo("pick"); }, {}},
      {"the cursor",
       [](CInformationFace& f) { f.SetCursorCoord(3.5, -2.0, 1.0); },
       {"first:pick 0 0/10 3,-2,1", "second:pick 0 0/10 3,-2,1"}},
      {"the same cursor", [](CInformationFace& f) { f.SetCursorCoord(3.5, -2.0, 1.0); }, {}},
      {"the bar shown",
       [](CInformationFace& f) { f.ShowProgressBar(1); },
       {"first:pick 1 0/10 3,-2,1", "second:pick 1 0/10 3,-2,1"}},
      {"a range",
       [](CInformationFace& f) { f.SetProgressBarRange(90); },
       {"first:pick 1 0/45 3,-2,1", "second:pick 1 0/45 3,-2,1"}},
      // Half a visible step moves the position, not the bar: still a change, told once.
      {"a step",
       [](CInformationFace& f) { f.StepProgressBar(); },
       {"first:pick 1 0/45 3,-2,1", "second:pick 1 0/45 3,-2,1"}},
      {"a position",
       [](CInformationFace& f) { f.SetProgressBarPos(4); },
       {"first:pick 1 2/45 3,-2,1", "second:pick 1 2/45 3,-2,1"}},
      {"the same position", [](CInformationFace& f) { f.SetProgressBarPos(4); }, {}},
      {"a reset",
       [](CInformationFace& f) { f.RetSet(); },
       {"first: 0 0/1 3,-2,1", "second: 0 0/1 3,-2,1"}},
      {"a reset of a reset face", [](CInformationFace& f) { f.RetSet(); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    seen.clear();
    step.change(face);
    EXPECT_EQ(seen, step.told);
  }
  // Telling on request leaves out the bar that asks.
  seen.clear();
  face.Notify(&first);
  EXPECT_EQ(seen, std::vector<std::string>{"second: 0 0/1 3,-2,1"});
  face.Detach(&second);
  seen.clear();
  face.SetTipInfo("done");
  EXPECT_EQ(seen, std::vector<std::string>{"first:done 0 0/1 3,-2,1"});
}
