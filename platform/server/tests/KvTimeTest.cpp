/*
 * Checks the time functions and the lap watch. Exact results come from hand-filled time values,
 * while real waits are checked against bounds. The laps are read back from captured debug output.
 * Because the output switch is shared by all watches, a fixture turns it on again after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/win/Debug.h"
#include "platform/server/KvPlatformData.h"
#include "platform/server/KvTime.h"
#include "platform/server/KvTimeObject.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The lap written by a "\n LasetTimer(name) %f" line.
double LapOf(const std::string& line) {
  // The number follows the last space, so the space after the line break and any in the name do
  // not matter.
  const size_t at = line.rfind(' ');
  return std::stod(line.substr(at + 1));
}

TEST(KvTime, DifferenceIsInMilliseconds) {
  kv_timeval a, b;
  a.tv_sec = 1;
  a.tv_usec = 500000;
  b.tv_sec = 2;
  b.tv_usec = 250000;
  // 2250 ms - 1500 ms = 750 ms; the microseconds of the end are smaller than those of the start,
  // so the seconds have to make up for it.
  EXPECT_EQ(KvTime::timersubCocos2d(&a, &b), 750.0);
  EXPECT_EQ(KvTime::timersubCocos2d(nullptr, &b), 0.0);
  EXPECT_EQ(KvTime::timersubCocos2d(&a, nullptr), 0.0);
}

TEST(KvTime, CurrentTimeHasMicrosecondsWithinTheSecond) {
  kv_timeval t;
  EXPECT_EQ(KvTime::gettimeofdayCocos2d(&t, nullptr), 0);
  EXPECT_GE(t.tv_usec, 0);
  EXPECT_LT(t.tv_usec, 1000000);
  EXPECT_EQ(KvTime::gettimeofdayCocos2d(nullptr, nullptr), 0);
  kv_timeval later;
  Wait(5);
  KvTime::gettimeofdayCocos2d(&later, nullptr);
  // The bound lies a millisecond below the wait, leaving room for rounding and differences between
  // clocks.
  EXPECT_GE(KvTime::timersubCocos2d(&t, &later), 4.0);
}

class KvTimeObjectTest : public testing::Test {
 protected:
  // Without this, a test that ends with output switched off would silence the watches of later
  // tests.
  void TearDown() override { KvTimeObject::SetOut(true); }
};

TEST_F(KvTimeObjectTest, NothingIsMeasuredBeforeTheFirstRestart) {
  KvTimeObject watch;
  EXPECT_EQ(watch.GetLastTimer(), 0.0);
  WinDebugCapture capture;
  watch.OutLasetTimer(nullptr);
  // An unstarted watch still writes its line, with a lap of 0, and a null name drops the
  // parentheses.
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"\n LasetTimer 0.000000"}));
}

TEST_F(KvTimeObjectTest, LapsFollowEachOther) {
  KvTimeObject watch;
  WinDebugCapture capture;
  watch.ReSetTimer();
  Wait(60);
  watch.OutLasetTimer("Regen");
  watch.OutLasetTimer("Regen");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("\n LasetTimer(Regen) ", 0), 0u) << lines[0];
  // The point and six digits make 7 characters up to the end of the line.
  EXPECT_EQ(lines[0].size() - lines[0].find('.'), 7u) << "six decimals";
  EXPECT_GE(LapOf(lines[0]), 55.0);
  // If a lap did not restart the watch, the second value would include the 60 ms wait and be the
  // larger one.
  EXPECT_LT(LapOf(lines[1]), LapOf(lines[0])) << "the second lap starts where the first ended";
}

TEST_F(KvTimeObjectTest, SwitchedOffOutputTakesNoLap) {
  KvTimeObject watch;
  watch.ReSetTimer();
  Wait(30);
  KvTimeObject::SetOut(false);
  WinDebugCapture capture;
  watch.OutLasetTimer("off");
  EXPECT_TRUE(capture.Lines().empty());
  Wait(30);
  KvTimeObject::SetOut(true);
  watch.OutLasetTimer("on");
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The call made while output was off took no lap, so this one spans both 30 ms waits; 55 leaves
  // some tolerance.
  EXPECT_GE(LapOf(capture.Lines()[0]), 55.0);
}

TEST_F(KvTimeObjectTest, ProcessWideWatchIsShared) {
  KvTimeObject* watch = KvPlatformData::Timer();
  ASSERT_NE(watch, nullptr);
  watch->ReSetTimer();
  EXPECT_GE(watch->GetLastTimer(), 0.0);
}

}  // namespace
