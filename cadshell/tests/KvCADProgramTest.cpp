// The objects the program makes before its start-up, and the pending update's decision as the
// start-up asks it.
#include <gtest/gtest.h>

#include "cadshell/KvCADAppServices.h"
#include "cadshell/KvCADProgram.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Profile.h"

namespace {

TEST(KvCADProgram, TheReactorsAreReadyBeforeTheStartAndLeaveWithTheProgram) {
  CSystemEventReactor* events = nullptr;
  {
    KvCADProgram program;
    events = &program.systemEvents;
    EXPECT_EQ(KvCADGetApp(), &program.app);
    // Registered before the drawing system runs; the start-up adds the editor reactor later.
    EXPECT_TRUE(CKvDrawSystemEventManager::Get().IsRegister(events));
    EXPECT_EQ(program.app.editorReactor, &program.editorReactor);
  }
  EXPECT_FALSE(CKvDrawSystemEventManager::Get().IsRegister(events));
  EXPECT_EQ(KvCADGetApp(), nullptr);
}

class PendingUpdate : public ::testing::Test {
 protected:
  void SetUp() override { WinSetProfilePath(folder.File("profile.ini")); }
  void TearDown() override {
    KvCADUpdata::DeleteInstance();
    WinSetProfilePath("");
  }
  void Set(int need, int needVersion, int ignored) {
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, need);
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedVersion, needVersion);
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kIgnoreVersion, ignored);
  }
  kvtest::TempFolder folder{"pendingupdate"};
};

// A dialog needs a version newer than both the running build and the ignored one; the update
// file's address is not set, so a check that is made fails and clears the pending flag.
TEST_F(PendingUpdate, OnlyANeededVersionAboveTheRunningAndTheIgnoredOneIsChecked) {
  int major = 0;
  int build = 0;
  KvDraw::GetBulidVersion(major, build);
  struct Case {
    int need, needVersion, ignored;
    int flagAfter;
  };
  const Case cases[] = {
      {0, build + 5, 0, 0},          // nothing pending
      {1, build, 0, 1},              // the running build is the needed one: left as it is
      {1, build + 5, build + 5, 1},  // that version was ignored
      {1, build + 5, 0, 0},          // checked: the check fails, nothing is pending any more
  };
  for (const Case& c : cases) {
    Set(c.need, c.needVersion, c.ignored);
    EXPECT_FALSE(KvCADAppServices::Default()->UpdateDecision()) << c.needVersion;
    EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, 0),
              c.flagAfter)
        << c.needVersion << " " << c.ignored;
    KvCADUpdata::DeleteInstance();
  }
}

}  // namespace
