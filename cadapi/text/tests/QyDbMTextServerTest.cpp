// The server family's close guard of a multi-line text.
#include <gtest/gtest.h>

#include "cadapi/text/QyDbMText.h"

namespace {

TEST(MTextCloseGuard, SetsTheFlagAndClearsItToFalseAtItsEnd) {
  QyDbMTextImp imp;
  EXPECT_FALSE(imp.IsObjectCloseProcDisabled());
  {
    QyDbMTextImpTmpDisabledObjectCloseProc guard(&imp);
    EXPECT_TRUE(imp.IsObjectCloseProcDisabled());
    {
      // A copy holds the same implementation, and its end clears the flag already.
      QyDbMTextImpTmpDisabledObjectCloseProc copy(guard);
      EXPECT_TRUE(imp.IsObjectCloseProcDisabled());
    }
    EXPECT_FALSE(imp.IsObjectCloseProcDisabled());
  }
  // Cleared to false, not to what it was before.
  imp.SetObjectCloseProcDisabled(true);
  { QyDbMTextImpTmpDisabledObjectCloseProc guard(&imp); }
  EXPECT_FALSE(imp.IsObjectCloseProcDisabled());
  // No implementation: nothing to do.
  { QyDbMTextImpTmpDisabledObjectCloseProc none(nullptr); }
}

TEST(MTextCloseGuard, TheFlagTravelsWithTheImplementationsCopy) {
  QyDbMTextImp source, target;
  QyDbMTextImpTmpDisabledObjectCloseProc guard(&source);
  target.CopyFrom(source);
  EXPECT_TRUE(target.IsObjectCloseProcDisabled());
}

}  // namespace
