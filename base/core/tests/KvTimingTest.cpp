/*
 * Tests the timeout watch and the elapsed time counter against a settable clock, and the time
 * printouts against captured debug output. Objects that measure time take their start from the
 * clock when they are built or on init, so the clock has to be set before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/core/KvOutTimeControl.h"
#include "base/core/KvRunTime.h"
#include "platform/win/Debug.h"
#include "platform/win/Time.h"

namespace {

// Goes back to the normal clock on leaving the scope, even when an assertion ends the test early.
struct TestClock {
  explicit TestClock(ULONGLONG ms) { WinTestClockSet(ms); }
  ~TestClock() { WinTestClockReset(); }
};

TEST(KvOutTimeControl, TimesOutAfterItsLength) {
  TestClock clock(1000000);
  KvOutTimeControl off(1000, false);
  KvOutTimeControl on(1000, true);
  EXPECT_FALSE(on.isOutTime());
  WinTestClockAdvance(1000);
  EXPECT_FALSE(on.isOutTime());  // not yet above the length
  WinTestClockAdvance(1);
  EXPECT_TRUE(on.isOutTime());
  EXPECT_FALSE(off.isOutTime());
  EXPECT_FALSE(off.isEnable());
  EXPECT_TRUE(on.isEnable());
  EXPECT_EQ(on.getTimeLen(), 1000u);
  // Init restarts the period at the current time, so the watch is no longer expired.
  on.init();
  EXPECT_FALSE(on.isOutTime());
}

TEST(KvOutTimeControl, DeadlineAcrossTheTickCountWrap) {
  // Started 500 ms before the 32-bit tick count wraps, with 1000 ms to go.
  TestClock clock(0x100000000ull - 500);
  KvOutTimeControl watch(1000, true);
  GetRunTime run;
  EXPECT_FALSE(watch.isOutTime());
  WinTestClockAdvance(600);  // the counter has wrapped
  EXPECT_FALSE(watch.isOutTime());
  // The 32-bit count now stands at 100, and only an unsigned difference from the start still gives
  // 600.
  EXPECT_EQ(run.get(), 600u);
  // 600 + 401 = 1001, the first value above the length of 1000.
  WinTestClockAdvance(401);
  EXPECT_TRUE(watch.isOutTime());
  EXPECT_EQ(run.get(), 1001u);
  run.init();
  EXPECT_EQ(run.get(), 0u);
}

TEST(KvRunTime, WritesElapsedSeconds) {
  WinDebugCapture capture;
  RunTimeTest2 watch;
  watch.RunTime(_T("step"));
  watch.RunAllTime(_T("all"));
  KvRunTime::getInstance()->OutTime(_T("label"));
  // The folder part is dropped from the path, with backslashes here and forward slashes in the
  // next call.
  KvRunTime::getInstance()->OutTime("read", "c:\\src\\KvRead.cpp", 42);
  KvRunTime::getInstance()->OutAllTime("total", "/src/x.cpp", 7);
  // This class writes no line, which is why five are expected from six calls.
  RunTimeTest().RunTime(_T("nothing"));
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 5u);
  const char* labels[] = {"step", "all", "label", "read,(KvRead.cpp.42)", "total,(x.cpp.7)"};
  for (size_t i = 0; i < lines.size(); ++i) {
    // "\n___<seconds with six decimals : label>___"
    const std::string& l = lines[i];
    ASSERT_EQ(l.compare(0, 5, "\n___<"), 0) << l;
    const size_t colon = l.find(" : ");
    ASSERT_NE(colon, std::string::npos) << l;
    // The prefix is five characters long, so the seconds run from index 5 up to the colon
    // separator.
    const std::string seconds = l.substr(5, colon - 5);
    const size_t point = seconds.find('.');
    ASSERT_NE(point, std::string::npos) << l;
    EXPECT_EQ(seconds.size() - point - 1, 6u) << l;
    EXPECT_EQ(seconds.find_first_not_of("0123456789."), std::string::npos) << l;
    EXPECT_EQ(l.substr(colon + 3), std::string(labels[i]) + ">___");
  }
  KvRunTime* first = KvRunTime::getInstance();
  KvRunTime::destroyInstance();
  KvRunTime::destroyInstance();  // harmless twice
  KvRunTime* second = KvRunTime::getInstance();
  EXPECT_NE(second, nullptr);
  (void)first;
  KvRunTime::destroyInstance();
}

}  // namespace
