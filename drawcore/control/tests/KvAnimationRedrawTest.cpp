// A full redraw of a control's view while entities are animated, on the test clock: the view is
// drawn again with the running clones over it (the sources are hidden on the display), a stopped
// clone is not, and a layout shows none.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ClockedControlTest.h"
#include "drawcore/output/KvAnimation.h"
#include "platform/ui/CDC.h"

namespace {

// The flashing colour the clone takes on its first tick (red, 0x00BBGGRR).
constexpr unsigned long kFlash = 0x0000FF;

class AnimationRedraw : public ClockedControlTest {
 protected:
  void SetUp() override {
    ClockedControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    Pump(0);
    // Colour index 3 (green): nothing of the drawing is red.
    auto* line = new QyDbLine(QyGePoint3d(-1000, 0, 0), QyGePoint3d(1000, 0, 0));
    line->setColorIndex(3);
    ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, control->GetDocument()->GetDatabase()),
              Qycore::eOk);
    id = line->objectId();
    Kv::ZoomW(-100, -100, 100, 100, control->GetDocument()->QyApDoc());
    animation = std::make_unique<KvAnimation>(control);
    KvAnimation::InitAnimationEntity(id);
    animation->SetTwinkeColor({kFlash});
    ASSERT_TRUE(animation->Twinke(id, -1));
    Pump(500);
  }
  void TearDown() override {
    animation.reset();
    ClockedControlTest::TearDown();
  }
  // Red pixels of the view's picture after a full redraw.
  int RedAfterRedraw() {
    KvDraw::UpdateDisplay(control);
    CDC* view = control->GetDocument()->GetViewDC();
    CBitmap* picture = view != nullptr ? view->GetCurrentBitmap() : nullptr;
    if (picture == nullptr) return -1;
    int red = 0;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x)
        if (view->GetPixel(x, y) == RGB(255, 0, 0)) ++red;
    return red;
  }

  QyDbObjectId id;
  std::unique_ptr<KvAnimation> animation;
};

TEST_F(AnimationRedraw, ARedrawShowsTheRunningClonesOnly) {
  EXPECT_GT(RedAfterRedraw(), 100) << "the flashing clone across the view";
  EXPECT_TRUE(animation->Stop(id, true));
  EXPECT_EQ(RedAfterRedraw(), 0);
  EXPECT_TRUE(animation->Stop(id, false));
  EXPECT_GT(RedAfterRedraw(), 100);
}

TEST_F(AnimationRedraw, ALayoutShowsNoClone) {
  COcxDoc* document = control->GetDocument();
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"Plan").isNull());
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Plan");
  ASSERT_FALSE(document->IsModelSpace());
  EXPECT_EQ(RedAfterRedraw(), 0);
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Model");
}

}  // namespace
