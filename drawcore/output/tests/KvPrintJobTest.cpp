// Printing a drawing's window: the entities a job collects (not those of layers that are not
// plottable) with the view left as it was, and a page drawn through the map from drawing units to
// the paper.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/output/KvPrintPage.h"
#include "drawcore/output/KvPrintPageDraw.h"
#include "platform/ui/CDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A drawing of a red line from (10, 10) to (90, 10) on layer 0 and a blue one from (10, 30) to
// (90, 30) on the layer "hidden", which is not plotted.
class PrintJobDrawing : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    if (IsSkipped()) return;
    hidden = AddLayer(L"hidden", false);
    red = AddLine(QyGePoint3d(10, 10, 0), QyGePoint3d(90, 10, 0), 1, QyDbObjectId());
    blue = AddLine(QyGePoint3d(10, 30, 0), QyGePoint3d(90, 30, 0), 5, hidden);
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
  }
  QyDbObjectId AddLayer(const wchar_t* name, bool plottable) {
    QyDbObjectPointer<QyDbLayerTable> table(doc->DataBase()->layerTableId(), QyDb::kForWrite);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsPlottable(plottable);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    return id;
  }
  QyDbObjectId AddLine(const QyGePoint3d& from, const QyGePoint3d& to, int colour,
                       const QyDbObjectId& layer) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(doc->DataBase()->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(from, to);
    QyCmColor index;
    index.setColorIndex(static_cast<uint16_t>(colour));
    line->setColor(index);
    if (!layer.isNull()) line->setLayer(layer);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
  struct View {
    QyGePoint2d centre;
    double width = 0, height = 0;
  };
  View CurrentView() const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(doc->GetAcitveViewportId(), QyDb::kForRead);
    EXPECT_EQ(view.openStatus(), Qycore::eOk);
    return {view->centerPoint(), view->width(), view->height()};
  }

  QyDbObjectId hidden, red, blue;
};

TEST_F(PrintJobDrawing, EntitiesOnLayersThatAreNotPlottedAreLeftOutAndTheViewStays) {
  const View before = CurrentView();
  const QyArray<QyDbObjectId> ids =
      KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(0, 0), QyGePoint2d(100, 50));
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], red);
  // Once the layer is plotted the blue line is printed too; a window beside both finds nothing.
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(hidden, QyDb::kForWrite);
    layer->setIsPlottable(true);
  }
  EXPECT_EQ(KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(0, 0), QyGePoint2d(100, 50)).length(),
            2);
  EXPECT_EQ(
      KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(200, 200), QyGePoint2d(300, 300)).length(),
      0);
  const View after = CurrentView();
  // Written back through the view's maps, the window may differ in its last digits.
  EXPECT_NEAR(after.centre.x, before.centre.x, 1e-9 * before.width);
  EXPECT_NEAR(after.centre.y, before.centre.y, 1e-9 * before.width);
  EXPECT_NEAR(after.width, before.width, 1e-9 * before.width);
  EXPECT_NEAR(after.height, before.height, 1e-9 * before.height);
}

// A page of 100 by 50 mm at 2 pixels a millimetre, printed at 1 unit a millimetre from the
// origin with 5 mm margins: the red line lies 15 mm above the paper's bottom edge, from 15 mm to
// 95 mm across.
TEST_F(PrintJobDrawing, APageIsDrawnWhereTheMapFromDrawingToPaperPutsIt) {
  CDC screen;
  CDC page;
  CBitmap bitmap;
  ASSERT_TRUE(page.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 100));
  page.SelectObject(&bitmap);
  page.FillSolidRect(0, 0, 200, 100, kWhite);
  stuPrintJob job;
  job.paperWidth = 100;
  job.paperHeight = 50;
  job.margins.left = job.margins.top = job.margins.right = job.margins.bottom = 500;
  job.origin = QyGePoint2d(0, 0);
  const double pixelsPerMm = 2;
  const QyGePoint2d far = KvPrintPage::FarCorner(job);
  const QyArray<QyDbObjectId> ids = KvPrintPageDraw::CollectPrintIds(doc, job.origin, far);
  KvPrintPageDraw::DrawPrintPage(job.origin, far, 0, ids, &page, pixelsPerMm * 0.1,
                                 KvPrintPage::DrawingToPaper(job, pixelsPerMm), pixelsPerMm,
                                 pixelsPerMm, doc, 0, nullptr, nullptr);
  // Row 100 - 2 * 15 = 70, columns 2 * 15 = 30 to 2 * 95 = 190.
  int redPixels = 0, elsewhere = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF pixel = page.GetPixel(x, y);
      if (pixel == kWhite) continue;
      if (pixel == kRed && y >= 69 && y <= 71 && x >= 29 && x <= 191)
        ++redPixels;
      else
        ++elsewhere;
    }
  EXPECT_GE(redPixels, 159);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
