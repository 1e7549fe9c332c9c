// The print preview: where the paper lies in its frame, the control's view taken onto the
// printable area and given back as it was, and the windows of the drawing it shows.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvPrintPreviewControl.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace {

stuPrintMargins Margins(double all) { return {all, all, all, all}; }

TEST(PrintPreviewLayout, ThePaperFillsTheFrameItFitsAndTheMarginsInsetIt) {
  struct Case {
    const char* name;
    RECT frame;
    double width, height, margin;
    CRect paper, printable;
    double k;
  };
  const Case cases[] = {
      // A4 portrait in 400 x 300: the height (290 pixels) decides, the paper is centred across.
      {"A4 portrait",
       {0, 0, 400, 300},
       210,
       297,
       1000,
       {92, 0, 297, 290},
       {102, 9, 287, 280},
       290.0 / 297},
      // A4 landscape in the same frame: the width (390 pixels) decides, centred from top down.
      {"A4 landscape",
       {0, 0, 400, 300},
       297,
       210,
       0,
       {0, 7, 390, 282},
       {0, 7, 390, 282},
       390.0 / 297},
      // The frame's own corner moves everything with it.
      {"offset frame",
       {20, 30, 230, 327},
       200,
       287,
       0,
       {20, 30, 220, 317},
       {20, 30, 220, 317},
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KvPreviewPaperLayout layout =
        CKvPrintPreviewControl::Layout(c.frame, c.width, c.height, Margins(c.margin));
    EXPECT_EQ(layout.paper, c.paper);
    EXPECT_EQ(layout.printable, c.printable);
    EXPECT_DOUBLE_EQ(layout.pixelsPerMm, c.k);
  }
  // Paper without a size, or a frame with no room beside the shadow, lays nothing out.
  EXPECT_TRUE(
      CKvPrintPreviewControl::Layout({0, 0, 400, 300}, 0, 297, Margins(0)).paper.IsRectEmpty());
  EXPECT_TRUE(
      CKvPrintPreviewControl::Layout({0, 0, 8, 300}, 210, 297, Margins(0)).paper.IsRectEmpty());
}

// The command tests' document, whose view window lives in the host, and a second window
// standing in for the settings dialog.
class PrintPreview : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    ASSERT_TRUE(
        dialog.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 600, 500}, nullptr, 0));
    view = CWnd::FromHandlePermanent(doc->GetViewWindow());
    ASSERT_NE(view, nullptr);
    // A window of the view's own proportions, so that the view shows just what its record says.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    record->setCenterPoint(QyGePoint2d(50, 40));
    record->setWidth(400);
    record->setHeight(300);
  }
  void TearDown() override {
    dialog.DestroyWindow();
    CommandsTest::TearDown();
  }
  struct Window {
    QyGePoint2d centre;
    double width = 0, height = 0;
  };
  Window CurrentView() const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    EXPECT_EQ(record.openStatus(), Qycore::eOk);
    return {record->centerPoint(), record->width(), record->height()};
  }

  // What the view shows, which may be wider than its record asks.
  Window ShownWindow() const {
    const KvViewData* data = doc->ViewData();
    return {data->VToD(QyGePoint2d(data->GetVxlong() / 2, data->GetVylong() / 2)),
            data->VlongToDlong(data->GetVxlong()), data->VlongToDlong(data->GetVylong())};
  }

  CWnd dialog;
  CWnd* view = nullptr;
};

TEST_F(PrintPreview, TheViewLiesOnThePrintableAreaAndComesBackAsItWas) {
  view->ModifyStyle(0, WS_BORDER);
  CRect before;
  view->GetWindowRect(&before);
  const Window shown = ShownWindow();
  const uint32_t ground = KvDisplay::GetBkColor(doc->DisplayHandle());
  {
    CKvPrintPreviewControl preview(doc, &host);
    preview.SetPaper(210, 297, Margins(1000));
    ASSERT_TRUE(preview.Attach(&dialog, RECT{0, 0, 400, 300}));
    EXPECT_FALSE(preview.Attach(&dialog, RECT{0, 0, 400, 300}));
    EXPECT_EQ(view->GetParent(), &dialog);
    CRect placed;
    view->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(102, 9, 287, 280));
    EXPECT_EQ(view->GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(KvDisplay::GetBkColor(doc->DisplayHandle()), RGB(255, 255, 255));
    EXPECT_TRUE(doc->ViewData()->IsPrintPreview());
    preview.ShowArea(QyGePoint2d(500, 500), 40, 80, false);
    EXPECT_EQ(preview.OrientationHint(), 1);
    // New paper moves the view onto the new printable area.
    preview.SetPaper(297, 210, Margins(0));
    view->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(0, 7, 390, 282));
    preview.Detach();
    EXPECT_FALSE(preview.IsAttached());
  }
  EXPECT_EQ(view->GetParent(), &host);
  CRect after;
  view->GetWindowRect(&after);
  EXPECT_EQ(after, before);
  EXPECT_NE(view->GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(KvDisplay::GetBkColor(doc->DisplayHandle()), ground);
  EXPECT_FALSE(doc->ViewData()->IsPrintPreview());
  const Window restored = ShownWindow();
  EXPECT_NEAR(restored.centre.x, shown.centre.x, 1e-9 * shown.width);
  EXPECT_NEAR(restored.centre.y, shown.centre.y, 1e-9 * shown.width);
  EXPECT_NEAR(restored.width, shown.width, 1e-9 * shown.width);
  EXPECT_NEAR(restored.height, shown.height, 1e-9 * shown.height);
}

TEST_F(PrintPreview, AnAttachedPreviewIsGivenBackWhenItGoes) {
  {
    CKvPrintPreviewControl preview(doc, &host);
    preview.SetPaper(210, 297, Margins(0));
    ASSERT_TRUE(preview.Attach(&dialog, RECT{0, 0, 400, 300}));
  }
  EXPECT_EQ(view->GetParent(), &host);
  EXPECT_FALSE(doc->ViewData()->IsPrintPreview());
}

TEST_F(PrintPreview, AreasGrowByTheCorrectionOnlyWithBothSidesAndScalesFillThePrintableArea) {
  CKvPrintPreviewControl preview(doc, &host);
  preview.SetPaper(210, 297, Margins(1000));
  ASSERT_TRUE(preview.Attach(&dialog, RECT{0, 0, 400, 300}));
  struct Case {
    double width, height;
    bool correct;
    bool grows;
  };
  // A side of 0 takes no correction, nor does an area asked without it.
  const Case cases[] = {{1, 0, true, false}, {100, 50, false, false}, {100, 50, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.correct);
    // The correction counts the view's pixels as they are before the area is shown.
    const double unitsPerPixel = doc->ViewData()->VlongToDlong(1.0);
    const double grow = c.grows ? KvDrawData::Get().correctPrintValue * unitsPerPixel : 0.0;
    ASSERT_GT(unitsPerPixel, 0.0);
    preview.ShowArea(QyGePoint2d(10, 20), c.width, c.height, c.correct);
    const Window shown = CurrentView();
    EXPECT_NEAR(shown.centre.x, 10, 1e-6);
    EXPECT_NEAR(shown.centre.y, 20, 1e-6);
    if (c.height != 0) {
      // The record widens one side to the view's proportions: the other keeps the asked size.
      EXPECT_TRUE(std::abs(shown.width - (c.width + grow)) < 1e-6 ||
                  std::abs(shown.height - (c.height + grow)) < 1e-6)
          << shown.width << " x " << shown.height << ", grown by " << grow;
    }
  }
  // 2 units a millimetre over the printable 190 x 277 mm.
  preview.ApplyScale(2);
  const Window scaled = CurrentView();
  EXPECT_TRUE(std::abs(scaled.width - 380) < 1e-6 || std::abs(scaled.height - 554) < 1e-6);
  EXPECT_NEAR(scaled.centre.x, 10, 1e-9);
}

TEST_F(PrintPreview, ThePaperIsPaintedWhiteInsideItsFrameWithAShadow) {
  CKvPrintPreviewControl preview(doc, &host);
  preview.SetPaper(210, 297, Margins(1000));
  ASSERT_TRUE(preview.Attach(&dialog, RECT{0, 0, 400, 300}));
  CDC screen, page;
  CBitmap bitmap;
  ASSERT_TRUE(page.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 400, 300));
  page.SelectObject(&bitmap);
  const COLORREF grey = RGB(10, 20, 30);
  page.FillSolidRect(0, 0, 400, 300, grey);
  preview.PaintPaper(&page);
  EXPECT_EQ(page.GetPixel(92, 100), RGB(0, 0, 0));                   // the frame
  EXPECT_EQ(page.GetPixel(96, 100), RGB(255, 255, 255));             // the left margin
  EXPECT_EQ(page.GetPixel(200, 285), RGB(255, 255, 255));            // the bottom margin
  EXPECT_EQ(page.GetPixel(200, 295), GetSysColor(COLOR_BTNSHADOW));  // the shadow
  EXPECT_EQ(page.GetPixel(50, 100), grey);                           // beside the paper
  EXPECT_EQ(page.GetPixel(200, 150), grey);                          // the view covers the rest
}

}  // namespace
