// The animation status lets the object checks stand aside only while an animation runs outside
// its own frame drawing.
#include <gtest/gtest.h>

#include "kernel/desktop/KvAnimationStatus.h"

namespace {

TEST(KvAnimationStatus, ChecksStandAsideOnlyWhileAnAnimationRunsOutsideItsFrame) {
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  ASSERT_EQ(status, KvAnimationStatus::Instance());
  EXPECT_FALSE(status->IsAnimation());
  struct Row {
    bool animation;
    bool drawFrame;
    bool isAnimation;
  };
  const Row rows[] = {
      {false, false, false}, {false, true, false}, {true, false, true}, {true, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.animation << row.drawFrame);
    status->SetAnimation(row.animation);
    status->SetDrawFrame(row.drawFrame);
    EXPECT_EQ(status->IsAnimation(), row.isAnimation);
  }
  status->SetAnimation(false);
  status->SetDrawFrame(false);
}

}  // namespace
