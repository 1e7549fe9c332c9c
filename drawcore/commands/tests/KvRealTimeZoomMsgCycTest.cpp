// The drag zoom of "ZoomR": dragging up by 40 pixels doubles the scale about the view's centre
// and dragging down by 40 halves it, whether it runs as a nested cycle inside the command or as
// a temporary view command after it; the cursor shows the zoom while it runs.
#include "drawcore/commands/KvRealTimeZoomMsgCyc.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/KvDrawZoomR.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"
#include "drawcore/commands/TempRealTimeZoomMessageCommand.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/view/KvViewData.h"

namespace {

class DragZoom : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Kv::qyedRegCmds()->addCommand(L"ZOOMRTEST", L"ZoomR", L"实时缩放", 1, &KvDrawCommands::ZoomR);
  }
  void TearDown() override {
    Kv::SetIsUseTmpMessageCycle(true);
    Kv::qyedRegCmds()->removeGroup(L"ZOOMRTEST");
    InputTest::TearDown();
  }
  double Scale() const { return KvRealTimeZoomStep::Scale(*doc->ViewData()); }
  bool TempRunning() const {
    return dynamic_cast<TempRealTimeZoomMessageCommand*>(
               Kv::GetDocTempMessageCommandManager(doc.get())->GetCurrentCmd()) != nullptr;
  }
};

TEST_F(DragZoom, FortyPixelsUpDoubleAndFortyDownHalveAboutTheViewsCentre) {
  for (const bool nested : {true, false}) {
    MakeDocument();
    Kv::SetIsUseTmpMessageCycle(nested);
    const double before = Scale();
    const QyGePoint3d centre = Drawing(200, 150);
    std::vector<double> seen;
    InputInjector input(View(), CommandLine());
    input.Call([&] {
      QyApDocManagerImp::Get().sendStringToExecute(doc.get(), L"ZoomR", true, false, false, nullptr,
                                                   false, false);
    });
    input.Call([&] { EXPECT_EQ(TempRunning(), !nested) << nested; });
    input.LButtonDown(100, 200).Move(100, 160).Call([&] { seen.push_back(Scale()); });
    input.Move(100, 200).Call([&] { seen.push_back(Scale()); });
    input.Move(100, 240).Call([&] {
      seen.push_back(Scale());
      const QyGePoint3d now = Drawing(200, 150);
      EXPECT_NEAR(now.x, centre.x, 1e-9);
      EXPECT_NEAR(now.y, centre.y, 1e-9);
    });
    // Without the button the cursor moves without zooming.
    input.LButtonUp(100, 240).Move(100, 100).Call([&] { seen.push_back(Scale()); });
    input.Esc();
    SetFocus(View());
    Pump(input);
    SetFocus(nullptr);
    ASSERT_EQ(seen.size(), 4u) << nested;
    EXPECT_NEAR(seen[0], before * 2, 1e-9 * before) << nested;
    EXPECT_NEAR(seen[1], before, 1e-9 * before) << nested;
    EXPECT_NEAR(seen[2], before / 2, 1e-9 * before) << nested;
    EXPECT_NEAR(seen[3], before / 2, 1e-9 * before) << nested;
    EXPECT_FALSE(TempRunning()) << nested;
  }
}

}  // namespace
