// A right click while no command runs, with the right-button zoom window switch on, starts
// "WindowZoom" at the clicked point: one more click zooms the view to the two corners.
#include "drawcore/commands/IntelliZoomWindow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/KvDrawWindowZoom.h"
#include "drawcore/commands/TempZoomWindowMessageCommand.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvViewDataServices.h"

namespace {

class RightClickZoom : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Registered in a group of its own, so TearDown can remove it by the group's name alone.
    Kv::qyedRegCmds()->addCommand(L"ZOOMTEST", L"WindowZoom", L"窗口缩放", 1,
                                  &KvDrawCommands::WindowZoom);
  }
  void TearDown() override {
    // The switch lives in data shared by the whole process and would otherwise stay on for later
    // tests.
    KvDrawData::Get().rButtonDownZoomWindow = false;
    Kv::qyedRegCmds()->removeGroup(L"ZOOMTEST");
    InputTest::TearDown();
  }
  // Null both when no temporary command runs and when the current one is of another type.
  TempZoomWindowMessageCommand* Running() const {
    return dynamic_cast<TempZoomWindowMessageCommand*>(
        Kv::GetDocTempMessageCommandManager(doc.get())->GetCurrentCmd());
  }
};

TEST_F(RightClickZoom, TheSwitchDecidesWhetherARightClickStartsTheZoomWindowThere) {
  for (const bool on : {false, true}) {
    MakeDocument();
    KvDrawData::Get().rButtonDownZoomWindow = on;
    // Both corners are converted before any click, because the finished zoom changes what these
    // pixels show.
    const QyGePoint3d first = Drawing(100, 80), second = Drawing(260, 200);
    InputInjector input(View(), CommandLine());
    input.RClick(100, 80);
    Pump(input);
    ASSERT_EQ(Running() != nullptr, on) << on;
    if (!on) continue;
    // The right click itself has supplied the first corner, so a single left click completes the
    // window.
    EXPECT_FALSE(Running()->IsWaitingForFirstCorner());
    EXPECT_NEAR(Running()->RubberBand().firstCorner.x, first.x, 1e-9);
    EXPECT_NEAR(Running()->RubberBand().firstCorner.y, first.y, 1e-9);
    input.LClick(260, 200);
    Pump(input);
    EXPECT_EQ(Running(), nullptr);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    KvViewDataServices::GetDocBound(*doc->ViewData(), x1, y1, x2, y2);
    // Only the centre is compared, since the view need not have the proportions of the 160 by 120
    // pixel window.
    EXPECT_NEAR((x1 + x2) / 2, (first.x + second.x) / 2, 1e-6);
    EXPECT_NEAR((y1 + y2) / 2, (first.y + second.y) / 2, 1e-6);
  }
}

}  // namespace
