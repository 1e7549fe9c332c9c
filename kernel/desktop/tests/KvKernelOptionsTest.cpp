/*
 * Reads the kernel's options through free functions, first untouched and then after four of them
 * are set. The values belong to the process and not to an object of the test, so the first checks
 * need a process where nothing has set them yet. The last four calls put the starting values back
 * for whatever runs next.
 */
#include "kernel/desktop/KvKernelOptions.h"

#include <gtest/gtest.h>

#include "platform/ui/WinMessage.h"

namespace {

// The options start as the control expects before any setting touches them, and each keeps
// what it is given.
TEST(KernelOptions, StartAtTheirDefaultsAndKeepWhatTheyAreGiven) {
  EXPECT_EQ(Kv::GetDefBkColor(), 0u);
  EXPECT_FALSE(Kv::IsUseBlackAndWhitePrint());
  EXPECT_TRUE(Kv::IsUseTmpMessageCycle());
  EXPECT_FALSE(Kv::IsHighQualityDraw());
  EXPECT_EQ(Kv::GetDefaultCursor(), nullptr);
  EXPECT_FALSE(Kv::IsDisplaySmallObject());
  EXPECT_FALSE(Kv::IsDrawCoord());
  EXPECT_FALSE(Kv::IsEnableDrawOrder());
  EXPECT_FALSE(Kv::IsSpecialDrawTTT());
  EXPECT_EQ(Kv::GetArcDisplayDensity(), 1.0);

  Kv::SetDefBkColor(0x8000FFu);
  Kv::SetIsUseTmpMessageCycle(false);
  Kv::SetDefaultCursor(LoadCursor(nullptr, IDC_ARROW));
  // 0.25 has an exact binary form, so comparing for equality is sound.
  Kv::SetArcDisplayDensity(0.25);
  EXPECT_EQ(Kv::GetDefBkColor(), 0x8000FFu);
  EXPECT_FALSE(Kv::IsUseTmpMessageCycle());
  EXPECT_EQ(UiStandardCursorId(Kv::GetDefaultCursor()), IDC_ARROW);
  EXPECT_EQ(Kv::GetArcDisplayDensity(), 0.25);
  Kv::SetDefBkColor(0);
  Kv::SetIsUseTmpMessageCycle(true);
  Kv::SetDefaultCursor(nullptr);
  Kv::SetArcDisplayDensity(1.0);
}

}  // namespace
