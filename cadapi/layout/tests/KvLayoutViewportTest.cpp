// On-screen layout viewports: the display made once in the document, and the first window
// they give their view record: the drawing's bounds, the sheet, or the sheet fitted or placed
// around the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/layout/KvLayoutViewport.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/tests/LayoutTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// Helpers for the cases below: one compares a view record with an expected window, one reads back
// where the sheet was placed, and one makes a paper layout with four different margins, so that a
// mixed-up margin shows in the result.
class LayoutViewportTest : public LayoutTest {
 protected:
  // The view record shows the window: same centre, and the window fits it along one side
  // (the view keeps its own proportions).
  void ExpectWindow(const QyDbObjectId& record, double minX, double minY, double maxX,
                    double maxY) {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on after
    // it.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(record, QyDb::kForRead);
    ASSERT_EQ(view.openStatus(), Qycore::eOk);
    const double w = maxX - minX, h = maxY - minY;
    EXPECT_NEAR(view->centerPoint().x, minX + w / 2, 1e-6);
    EXPECT_NEAR(view->centerPoint().y, minY + h / 2, 1e-6);
    EXPECT_GE(view->width(), w - 1e-6);
    EXPECT_GE(view->height(), h - 1e-6);
    // One side must match and the other may be larger: a 100 x 50 window in a square view becomes
    // 100 x 100, where the width matches and the height passes the check above.
    EXPECT_TRUE(std::fabs(view->width() - w) < 1e-6 || std::fabs(view->height() - h) < 1e-6)
        << view->width() << " x " << view->height();
  }

  QyDbLayoutBackground::Placement SheetOf(KvLayoutViewportComponent* set) {
    QyDbObjectPointer<QyDbLayoutBackground> sheet(set->LayoutBackgroundId(), QyDb::kForRead);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // sheet that does not open gives a default placement, so the caller's comparisons run on
    // without touching a closed object.
    EXPECT_EQ(sheet.openStatus(), Qycore::eOk);
    return sheet.openStatus() == Qycore::eOk ? sheet->placement()
                                             : QyDbLayoutBackground::Placement();
  }

  // A paper layout with A4 paper, margins 10, 20, 30, 40 and the plot type.
  QyDbObjectId A4Layout(int plotType, QyDbObjectId& block) {
    const QyDbObjectId id = AddPaperLayout(_T("Sheet1"), &block);
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForWrite);
    layout->setPlotPaperSize(297, 210);
    // The order is left, bottom, right, top, as the expected origins and margins of the plot type
    // cases show.
    layout->setPlotPaperMargins(10, 20, 30, 40);
    layout->setPlotType(static_cast<QyDbPlotSettings::PlotType>(plotType));
    return id;
  }
};

TEST_F(LayoutViewportTest, AModelLayoutShowsItsEntitiesBoundsInOneDisplay) {
  ShowInDocument();
  AddBox(db->modelSpace(), 10, 20, 60, 30);
  AddBox(db->modelSpace(), 40, 50, 110, 70);
  KvLayoutViewportComponent* set = ImpOf(ModelLayout())->GetViewprotComponent();
  ASSERT_NE(set, nullptr);
  void* display = set->DisplayHandle();
  ASSERT_NE(display, nullptr);
  // The union of both boxes: x from min(10, 40) to max(60, 110), y from min(20, 50) to max(30,
  // 70), a window of 100 x 50.
  ExpectWindow(set->ActiveViewRecordId(), 10, 20, 110, 70);
  // A second call must keep the display that is there; a new one would show as a different handle.
  set->CreateDisplayHandle();
  EXPECT_EQ(set->DisplayHandle(), display);
}

// Without entities there are no bounds to fit, so the display is still made but the record keeps
// its centre at 0 and its size of 100 x 100.
TEST_F(LayoutViewportTest, AnEmptyModelLayoutLeavesTheViewRecord) {
  ShowInDocument();
  KvLayoutViewportComponent* set = ImpOf(ModelLayout())->GetViewprotComponent();
  ASSERT_NE(set, nullptr);
  EXPECT_NE(set->DisplayHandle(), nullptr);
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(set->ActiveViewRecordId(), QyDb::kForRead);
  ASSERT_EQ(view.openStatus(), Qycore::eOk);
  EXPECT_EQ(view->centerPoint().x, 0);
  EXPECT_EQ(view->width(), 100);
  EXPECT_EQ(view->height(), 100);
}

TEST_F(LayoutViewportTest, AnEmptyPaperLayoutShowsTheSheetsExtents) {
  ShowInDocument();
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"));
  KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(sheet);
  ASSERT_NE(set, nullptr);
  // The 297 x 210 sheet at the origin with a tenth of its size added on each side: -0.1 x 297 =
  // -29.7 and 1.1 x 297 = 326.7, -0.1 x 210 = -21 and 1.1 x 210 = 231.
  ExpectWindow(set->ActiveViewRecordId(), -29.7, -21, 326.7, 231);
}

TEST_F(LayoutViewportTest, SmallPaperFitsTheSheetAroundTheDrawing) {
  ShowInDocument();
  QyDbObjectId block;
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"), &block);
  AddBox(block, 0, 0, 200, 100);
  KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(sheet);
  ASSERT_NE(set, nullptr);
  const QyDbLayoutBackground::Placement p = SheetOf(set);
  // Printable 269 x 174 against 200 x 100: g = min(1.345, 1.74).
  const double g = 269.0 / 200.0;
  // The sheet is divided by the smaller factor, so that the drawing fits the printable area both
  // ways: 297 / 1.345 is about 220.8 and 210 / 1.345 about 156.1. The larger factor, 1.74, would
  // leave a printable width of about 154.6 for a drawing 200 wide.
  EXPECT_NEAR(p.width, 297 / g, 1e-9);
  EXPECT_NEAR(p.height, 210 / g, 1e-9);
  EXPECT_NEAR(p.width, 220.8, 0.05);
  EXPECT_NEAR(p.height, 156.1, 0.05);
  // The margins shrink with the sheet: 14 / 1.345 is about 10.4. The fitted sheet is then centred
  // on the drawing's middle, (100, 50).
  EXPECT_NEAR(p.leftMargin, 14 / g, 1e-9);
  EXPECT_NEAR(p.topMargin, 18 / g, 1e-9);
  EXPECT_NEAR(p.origin.x + p.width / 2, 100, 1e-9);
  EXPECT_NEAR(p.origin.y + p.height / 2, 50, 1e-9);
  // The window takes in the fitted sheet's extents.
  ExpectWindow(set->ActiveViewRecordId(), p.origin.x - 0.1 * p.width, p.origin.y - 0.1 * p.height,
               p.origin.x + 1.1 * p.width, p.origin.y + 1.1 * p.height);
}

TEST_F(LayoutViewportTest, ASheetWithoutPrintableWidthKeepsItsPlaceInsteadOfGrowingWithoutBound) {
  QyDbObjectId block;
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"), &block);
  AddBox(block, 0, 0, 200, 0);  // no height: only the width factor counts
  // Made before the database has a document: no display yet.
  KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(sheet);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->DisplayHandle(), nullptr);
  QyDbLayoutBackground::Placement narrow;
  // The default left and right margins take 28 together (297 - 269), so the printable width is 0
  // and the width factor 0 / 200 = 0. Dividing the sheet by it would give an infinite size.
  narrow.width = 28;  // all margin
  {
    // The placement has to change before the display is made, because making the display is what
    // fits the sheet. The scope closes the background again before that happens.
    QyDbObjectPointer<QyDbLayoutBackground> background(set->LayoutBackgroundId(), QyDb::kForWrite);
    ASSERT_EQ(background.openStatus(), Qycore::eOk);
    background->setPlacement(narrow);
  }
  ShowInDocument();
  set->CreateDisplayHandle();
  ASSERT_NE(set->DisplayHandle(), nullptr);
  const QyDbLayoutBackground::Placement p = SheetOf(set);
  // The sheet keeps the size and origin it had, and the view record still gets a finite window.
  EXPECT_EQ(p.width, 28);
  EXPECT_EQ(p.height, 210);
  EXPECT_EQ(p.origin.x, 0);
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(set->ActiveViewRecordId(), QyDb::kForRead);
  ASSERT_EQ(view.openStatus(), Qycore::eOk);
  EXPECT_TRUE(std::isfinite(view->width()));
  EXPECT_TRUE(std::isfinite(view->height()));
}

TEST_F(LayoutViewportTest, PlotTypesPlaceTheSheetOnTheDrawing) {
  const struct {
    int type;
    double origin[2];
    double size[2];
  } cases[] = {
      // Extents: the printable lower-left corner on the drawing's lower-left corner.
      {1, {40, 40}, {297, 210}},
      // Display and layout: the sheet is the drawing's bounds.
      {0, {50, 60}, {200, 100}},
      {5, {50, 60}, {200, 100}},
      // Window: the printable corner on the plot window's lower-left corner (0, 0).
      {4, {-10, -20}, {297, 210}},
  };
  // The drawing runs from (50, 60) to (250, 160) and the left and bottom margins are 10 and 20.
  // Type 1 gives the origin (50 - 10, 60 - 20) = (40, 40), type 4 gives (0 - 10, 0 - 20), and
  // types 0 and 5 take the drawing's own corner and its size of 200 x 100.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The fixture is set up afresh for each case, so the layout name can be used again and no
    // earlier sheet or drawing is left over.
    TearDown();
    SetUp();
    ShowInDocument();
    QyDbObjectId block;
    const QyDbObjectId sheet = A4Layout(c.type, block);
    AddBox(block, 50, 60, 250, 160);
    KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(sheet);
    ASSERT_NE(set, nullptr);
    const QyDbLayoutBackground::Placement p = SheetOf(set);
    EXPECT_NEAR(p.origin.x, c.origin[0], 1e-9);
    EXPECT_NEAR(p.origin.y, c.origin[1], 1e-9);
    EXPECT_NEAR(p.width, c.size[0], 1e-9);
    EXPECT_NEAR(p.height, c.size[1], 1e-9);
    // The margins keep the placement's values.
    EXPECT_NEAR(p.leftMargin, 10, 1e-9);
    // This holds for types 0 and 5 as well, where the sheet's size changes: unlike in the fitted
    // case, the margins are not scaled with it.
    EXPECT_NEAR(p.topMargin, 40, 1e-9);
  }
}

// The layout-background option and the kernel's layout colour, put back after a case.
class LayoutColours {
 public:
  // Both settings lie outside the fixture and would carry over into later tests. The destructor
  // also runs when an ASSERT leaves the test early.
  LayoutColours() : m_colour(Kv::GetLayoutBkColor()) {}
  ~LayoutColours() {
    Kv::SetDrawLayoutBackground(true);
    Kv::SetLayoutBkColor(m_colour);
  }
  LayoutColours(const LayoutColours&) = delete;
  LayoutColours& operator=(const LayoutColours&) = delete;

 private:
  uint32_t m_colour;
};

TEST_F(LayoutViewportTest, APaperLayoutsDisplayShowsPaperSpaceOnItsBackgroundColour) {
  ShowInDocument();
  LayoutColours restore;
  Kv::SetLayoutBkColor(0x203040);
  const struct {
    LPCTSTR name;
    bool drawBackground;
    uint32_t colour;
  } cases[] = {{_T("OnPaper"), true, 0xFFFFFF}, {_T("Bare"), false, 0x203040}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawBackground);
    // Set before the component is asked for, since its display is made on that call and takes its
    // colour then. Each pass needs a layout name of its own because both layouts go into one
    // database.
    Kv::SetDrawLayoutBackground(c.drawBackground);
    KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(AddPaperLayout(c.name));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->DisplayHandle(), nullptr);
    const KvViewData* view = KvDisplay::ViewData(set->DisplayHandle());
    EXPECT_TRUE(view->IsPaperSpaceMode());
    EXPECT_EQ(view->GetBkColor(), c.colour);
  }
  // Model space keeps the view's own colour and is no paper.
  KvLayoutViewportComponent* model = ImpOf(ModelLayout())->GetViewprotComponent();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->DisplayHandle(), nullptr);
  const KvViewData* view = KvDisplay::ViewData(model->DisplayHandle());
  EXPECT_FALSE(view->IsPaperSpaceMode());
  // Checked while the last pass's settings are still in force: neither the option nor the layout
  // colour 0x203040 may reach model space.
  EXPECT_EQ(view->GetBkColor(), 0u);
}

TEST_F(LayoutViewportTest, ACompositeAnswersForItsActiveChild) {
  KvLayoutViewportComposite empty;
  EXPECT_EQ(empty.DisplayHandle(), nullptr);
  EXPECT_TRUE(empty.ActiveViewRecordId().isNull());
  EXPECT_TRUE(empty.LayoutBackgroundId().isNull());
  EXPECT_TRUE(empty.getBlockTableRecordId().isNull());
  EXPECT_TRUE(empty.GeLayoutId().isNull());
#ifndef KV_SERVER_FAMILY
  EXPECT_TRUE(empty.CustomBackgroundId().isNull());
#endif
  // With no child there is nothing to make a display for; the call only has to return.
  empty.CreateDisplayHandle();

  QyDbObjectId block;
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"), &block);
  QyDbLayoutImp* imp = ImpOf(sheet);
  // Any three different ids will do, as they are only handed through; being different, they show
  // when one accessor answers with another's id.
  const QyDbObjectId record = db->modelSpace(), background = db->layerTableId(),
                     custom = db->linetypeTableId();
  KvLayoutViewportComposite composite;
  composite.Add(new KvLayoutViewport(imp, record, nullptr, background, custom));
  EXPECT_EQ(composite.ActiveViewRecordId(), record);
  EXPECT_EQ(composite.LayoutBackgroundId(), background);
  // The block and the layout were not passed as ids; they come from the layout object given to the
  // child.
  EXPECT_EQ(composite.getBlockTableRecordId(), block);
  EXPECT_EQ(composite.GeLayoutId(), sheet);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(composite.CustomBackgroundId(), custom);
#endif
}

}  // namespace
