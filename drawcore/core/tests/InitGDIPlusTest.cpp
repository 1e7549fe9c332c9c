#include "drawcore/core/InitGDIPlus.h"

#include <gtest/gtest.h>

#include "platform/testing/FreshProcess.h"
#include "platform/ui/Gdiplus.h"

namespace {

// Every request counts: two starts and one count back leave the library running, the second
// count back shuts it down.
TEST(GdiPlusStarter, StartsOnceAndShutsDownAtTheLastCountBack) {
  const int before = Gdiplus::GdiplusLiveStartups();
  InitGDIPlus starter(false);
  starter.Initialize();
  starter.Initialize();
  EXPECT_TRUE(starter.IsStarted());
  EXPECT_EQ(starter.RequestCount(), 2);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  starter.Deinitialize();
  EXPECT_TRUE(starter.IsStarted());
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  starter.Deinitialize();
  EXPECT_FALSE(starter.IsStarted());
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);
  // Nothing left to count back.
  starter.Deinitialize();
  EXPECT_EQ(starter.RequestCount(), 0);
}

// Another module's starter finds the process's mark and starts nothing; once the first gave the
// mark up, a start goes through again.
TEST(GdiPlusStarter, ASecondStarterOfTheProcessStartsNothing) {
  const int before = Gdiplus::GdiplusLiveStartups();
  InitGDIPlus first(false);
  InitGDIPlus second(false);
  first.Initialize();
  second.Initialize();
  EXPECT_TRUE(first.IsStarted());
  EXPECT_FALSE(second.IsStarted());
  EXPECT_EQ(second.RequestCount(), 1);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  second.Deinitialize();
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  first.Deinitialize();
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);
  second.Initialize();
  EXPECT_TRUE(second.IsStarted());
  second.Deinitialize();
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);
}

// Destroyed, only a starter made with automatic shut-down counts a request back. The other
// leaves the library started for good, so the case has a process of its own.
TEST(GdiPlusStarter, OnlyAnAutomaticStarterCountsBackWhenDestroyed) {
  KV_IN_FRESH_PROCESS();
  const int before = Gdiplus::GdiplusLiveStartups();
  {
    InitGDIPlus automatic(true);
    automatic.Initialize();
    EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  }
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);

  auto* manual = new InitGDIPlus(false);
  manual->Initialize();
  delete manual;
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  // The library stays started and the mark stays taken: no starter of the process starts it
  // again.
  InitGDIPlus later(false);
  later.Initialize();
  EXPECT_FALSE(later.IsStarted());
  EXPECT_EQ(InitGDIPlus::MarkName().rfind("GDIPlusInitID=", 0), 0u);
}

}  // namespace
