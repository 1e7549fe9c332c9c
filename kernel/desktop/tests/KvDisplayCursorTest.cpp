#include "kernel/desktop/KvDisplayCursor.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/WinMessage.h"

namespace {

int g_displays[3];

TEST(KvSpecialCursor, AShapeShowsWhileItLivesAndThePreviousOneComesBack) {
  void* display = &g_displays[0];
  void* other = &g_displays[1];
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
  {
    KvSpecialCursor drag(display, 4);
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 4);
    EXPECT_EQ(KvSpecialCursor::GetKind(other), 0);  // each display for itself
    {
      KvSpecialCursor pick(display, 2);
      EXPECT_EQ(KvSpecialCursor::GetKind(display), 2);
    }
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 4);
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, TheNewestLivingShapeShowsWhateverOrderTheyGoIn) {
  void* display = &g_displays[1];
  auto first = std::make_unique<KvSpecialCursor>(display, 4);
  auto second = std::make_unique<KvSpecialCursor>(display, 3);
  first.reset();  // the older goes first: the newer still shows
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  second.reset();  // and nothing of the older comes back
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, OneToldNotToRestoreLeavesItsShape) {
  void* display = &g_displays[2];
  {
    KvSpecialCursor pan(display, 3);
    pan.SetNoRestore();
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  {
    KvSpecialCursor pick(display, 2);
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 2);
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  {
    KvSpecialCursor reset(display, 0);
    reset.SetNoRestore();
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, KernelCursorKindsAreWindowCursors) {
  struct Case {
    int kind;
    HCURSOR cursor;
  };
  for (const Case& c :
       {Case{0, LoadCursor(nullptr, IDC_ARROW)}, Case{6, LoadCursor(nullptr, IDC_HAND)}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(KvT::LoadKernelCursor(c.kind), c.cursor);
    EXPECT_EQ(KvT::KernelCursorKind(c.cursor), c.kind);
  }
  EXPECT_EQ(KvT::LoadKernelCursor(5), nullptr);
  EXPECT_EQ(KvT::KernelCursorKind(nullptr), 0);
  EXPECT_EQ(KvT::KernelCursorKind(LoadCursor(nullptr, IDC_WAIT)), -1);
}

}  // namespace
