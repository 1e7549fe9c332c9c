// The scroll bars of a control window: the thumb positions a view centre gives, the centre a
// dragged thumb gives, and the view following a drag of the vertical bar's dialog.
#include "drawcore/commands/KvScrollManager.h"

#include <gtest/gtest.h>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CScrollBar.h"

namespace {

const KvViewAidBounds kBounds{0.0, 0.0, 100.0, 200.0};

TEST(ScrollPositions, BothBarsRunOverTheBounds) {
  struct Case {
    double centreX, centreY;
    int horizontal, vertical;
  };
  const Case cases[] = {
      // A view on the middle of the bounds stands at the middle of both bars.
      {50, 100, 50, 50},
      // A horizontal thumb at the left stands for a view at the right end; a vertical thumb
      // at the top for a view at the bottom.
      {100, 0, 0, 0},
      {0, 200, 100, 100},
      {25, 150, 75, 75},
      {33.9, 67.9, 67, 33},
      // A hair below a whole position is on it: a scrolled view reads back so.
      {80 - 1e-9, 40 - 1e-9, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centreX);
    EXPECT_EQ(KvScrollManager::HorizontalPosition(kBounds, c.centreX), c.horizontal);
    EXPECT_EQ(KvScrollManager::VerticalPosition(kBounds, c.centreY), c.vertical);
  }
  const KvViewAidBounds flat{5.0, 5.0, 5.0, 5.0};
  EXPECT_EQ(KvScrollManager::HorizontalPosition(flat, 7.0), 100);
  EXPECT_EQ(KvScrollManager::VerticalPosition(flat, 7.0), 0);
}

TEST(ScrollTargets, ADraggedThumbKeepsTheViewInsideTheBounds) {
  struct Case {
    const char* name;
    int position;
    double size, horizontal, vertical;
  };
  const Case cases[] = {
      {"middle", 50, 20, 50, 100},
      // At 100 the view's top edge lies on the bounds' top; horizontally 100 is the left end.
      {"far end", 100, 20, 10, 190},
      {"near end", 0, 20, 90, 10},
      {"inside", 30, 20, 70, 60},
      // A view wider than the bounds: the second limit wins, whatever the position.
      {"wider, 0", 0, 300, -50, 50},
      {"wider, 100", 100, 300, -50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(KvScrollManager::HorizontalTarget(kBounds, c.position, c.size), c.horizontal);
    EXPECT_DOUBLE_EQ(KvScrollManager::VerticalTarget(kBounds, c.position, c.size), c.vertical);
  }
}

class ScrollBars : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    KvCommandDialogTemplates::Register();
    ASSERT_TRUE(horizontal.Create(SBS_HORZ, RECT{0, 580, 780, 600}, &host, 1));
    horizontal.SetScrollRange(0, 100);
  }
  void SetView(double x, double y, double width, double height) {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    record->setCenterPoint(QyGePoint2d(x, y));
    record->setWidth(width);
    record->setHeight(height);
  }
  QyGePoint2d Centre() {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    return record->centerPoint();
  }
  CKvDrawLocalResource resources;
  CScrollBar horizontal;
};

TEST_F(ScrollBars, ThumbsFollowTheViewOnlyWhenShown) {
  KvScrollManager scroll(doc);
  ASSERT_TRUE(scroll.CreateVerticalDialog(&host));
  scroll.SetHorizontalBar(&horizontal);
  const KvViewAidBounds bounds = KvViewAidBounds::Of(doc->ViewData());
  ASSERT_LT(bounds.minX, bounds.maxX);
  const double x = bounds.minX + (bounds.maxX - bounds.minX) * 0.3;
  const double y = bounds.minY + (bounds.maxY - bounds.minY) * 0.8;
  SetView(x, y, 100, 75);
  scroll.Update();
  EXPECT_EQ(horizontal.GetScrollPos(), 0) << "hidden bars stay";
  scroll.SetShown(true);
  scroll.Update();
  EXPECT_EQ(horizontal.GetScrollPos(), KvScrollManager::HorizontalPosition(bounds, Centre().x));
  EXPECT_EQ(scroll.VerticalDialog()->ScrollBar()->GetScrollPos(),
            KvScrollManager::VerticalPosition(bounds, Centre().y));
  EXPECT_NEAR(horizontal.GetScrollPos(), 70, 1);
  EXPECT_NEAR(scroll.VerticalDialog()->ScrollBar()->GetScrollPos(), 80, 1);
}

TEST_F(ScrollBars, DraggingAThumbMovesTheViewCentreToItsPosition) {
  KvScrollManager scroll(doc);
  ASSERT_TRUE(scroll.CreateVerticalDialog(&host));
  scroll.SetHorizontalBar(&horizontal);
  scroll.SetShown(true);
  const KvViewAidBounds bounds = KvViewAidBounds::Of(doc->ViewData());
  SetView((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2, 100, 75);
  const QyGePoint2d before = Centre();
  // The dialog hands the drag to the manager before its thumb moves.
  scroll.VerticalDialog()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 70), 0);
  QyGePoint2d after = Centre();
  EXPECT_NEAR(after.y, KvScrollManager::VerticalTarget(bounds, 70, 75), 1e-6 * bounds.maxY);
  EXPECT_NEAR(after.x, before.x, 1e-6 * bounds.maxX);
  EXPECT_EQ(scroll.VerticalDialog()->ScrollBar()->GetScrollPos(), 70);
  scroll.OnHScroll(20);
  after = Centre();
  EXPECT_NEAR(after.x, KvScrollManager::HorizontalTarget(bounds, 20, 100), 1e-6 * bounds.maxX);
  // The next update puts the thumbs where they were left.
  scroll.Update();
  EXPECT_EQ(horizontal.GetScrollPos(), 20);
  EXPECT_EQ(scroll.VerticalDialog()->ScrollBar()->GetScrollPos(), 70);
}

TEST_F(ScrollBars, HiddenBarsDoNotScroll) {
  KvScrollManager scroll(doc);
  ASSERT_TRUE(scroll.CreateVerticalDialog(&host));
  scroll.SetHorizontalBar(&horizontal);
  SetView(10, 20, 100, 75);
  scroll.OnVScroll(90);
  scroll.OnHScroll(90);
  EXPECT_NEAR(Centre().x, 10, 1e-9);
  EXPECT_NEAR(Centre().y, 20, 1e-9);
}

}  // namespace
