// The pan command's two forms, its own cycle and its temporary view command: each drag with the
// left button pans the view and the pan goes on after it until Esc ends it; no pan stays running
// however it ends.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/KvPanToolMsgCyc.h"
#include "drawcore/commands/TempPanToolMessageCommand.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvMessageCycle.h"

namespace {

class PanCommand : public InputTest {
 protected:
  void TearDown() override {
    KvDrawData::Get().panRunning = false;
    InputTest::TearDown();
  }
  // Two drags: (100, 100) to (120, 110), then (50, 50) to (80, 90).
  static void TwoDrags(InputInjector& input) {
    input.LButtonDown(100, 100).Move(110, 105).Move(120, 110).LButtonUp(120, 110);
    input.LButtonDown(50, 50).Move(80, 90).LButtonUp(80, 90);
  }
  // The drawing point once under (100, 100) after both drags: 50 right and 50 down.
  void ExpectPannedTwice(const QyGePoint3d& grabbed) const {
    const QyGePoint3d now = Drawing(150, 150);
    EXPECT_NEAR(now.x, grabbed.x, 1e-6);
    EXPECT_NEAR(now.y, grabbed.y, 1e-6);
  }
};

TEST_F(PanCommand, TheCycleGoesOnAfterEachDragUntilEsc) {
  const QyGePoint3d grabbed = Drawing(100, 100);
  KvPanToolMsgCyc cycle(doc.get());
  InputInjector input(View(), CommandLine());
  TwoDrags(input);
  input.Call([] { EXPECT_FALSE(KvDrawData::Get().panRunning); });
  // A press left hanging when the cycle ends.
  input.LButtonDown(10, 10).Esc();
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&cycle), 1);
  ExpectPannedTwice(grabbed);
  EXPECT_EQ(cycle.ReleasePoint().x, 80);
  EXPECT_FALSE(KvDrawData::Get().panRunning);
  EXPECT_FALSE(cycle.Tool().IsActive());
}

TEST_F(PanCommand, TheTemporaryCommandPansUntilEndedAndAForcedEndStopsAPress) {
  const QyGePoint3d grabbed = Drawing(100, 100);
  CTempMessageCommandManager* manager = Kv::GetDocTempMessageCommandManager(doc.get());
  ASSERT_NE(manager, nullptr);
  CTempMessageCommand* command = new TempPanToolMessageCommand();
  ASSERT_TRUE(manager->RunCmd(command));
  InputInjector input(View(), CommandLine());
  TwoDrags(input);
  Pump(input);
  ExpectPannedTwice(grabbed);
  auto* running = dynamic_cast<TempPanToolMessageCommand*>(manager->GetCurrentCmd());
  ASSERT_NE(running, nullptr);
  EXPECT_FALSE(KvDrawData::Get().panRunning);

  InputInjector press(View(), CommandLine());
  press.LButtonDown(10, 10);
  Pump(press);
  EXPECT_TRUE(KvDrawData::Get().panRunning);
  manager->EndCmd();
  EXPECT_EQ(manager->GetCurrentCmd(), nullptr);
  EXPECT_FALSE(KvDrawData::Get().panRunning);
}

}  // namespace
