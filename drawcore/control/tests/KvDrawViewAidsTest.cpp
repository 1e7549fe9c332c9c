// The static face's view aids and display settings on a live control: the rulers and scroll
// bars shown, hidden and following the view, the embedded aerial view, and the display
// settings' cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/commands/KvScrollManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawDsViewerReactor.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

namespace {

// Puts back four display settings that live in the process-wide KvDrawData, so a test may change
// them freely. Other process-wide values, such as the default view colour or the grid count, are
// outside this set; the tests that change those restore them by themselves at their end.
class ViewAidsFace : public ControlTest {
 protected:
  void SetUp() override {
    // The base set-up comes first and the values are read before the test body runs, so what is
    // kept is the state the test found.
    ControlTest::SetUp();
    KvDrawData& data = KvDrawData::Get();
    saved = {data.showRulerWindow, data.showScrollWindow, data.rulerKind,
             data.magnifyingClassScale};
  }
  void TearDown() override {
    KvDrawData& data = KvDrawData::Get();
    data.showRulerWindow = saved.rulers;
    data.showScrollWindow = saved.scroll;
    data.rulerKind = saved.kind;
    data.magnifyingClassScale = saved.factor;
    // The base tear-down comes last, mirroring the set-up order.
    ControlTest::TearDown();
  }
  // The window's rectangle in its parent's client coordinates, so that siblings can be compared
  // edge to edge wherever the control stands on the screen. The window must have a parent.
  static RECT Where(CWnd* window) {
    RECT r;
    window->GetWindowRect(&r);
    window->GetParent()->ScreenToClient(&r);
    return r;
  }
  // Zooms by writing the active view's record directly, as no command runs. The height keeps a 4:3
  // shape: a width of 37 gives 27.75. A failed open ends this helper alone, not the test that
  // called it.
  static void Zoom(COcxDlg* control, double width) {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(
        control->GetDocument()->GetAcitveViewportId(), QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    record->setWidth(width);
    record->setHeight(width * 0.75);
  }
  // The order of the members matters: SetUp fills them by position from a braced list.
  struct Saved {
    bool rulers, scroll;
    int kind;
    double factor;
  } saved{};
};

TEST_F(ViewAidsFace, RulersInTheModeTakeTheirRoomAndFollowEveryZoom) {
  struct Case {
    int mode;
    bool horizontal, vertical;
    LONG viewLeft, viewTop;
  };
  // A ruler takes 25 pixels from the view on its own side: the horizontal one moves the view's
  // top, the vertical one its left edge. Mode 1 therefore leaves left at 0 and mode 2 leaves top
  // at 0.
  const Case cases[] = {{0, true, true, 25, 25}, {1, true, false, 0, 25}, {2, false, true, 25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Without a control the call stores the mode for the process, so it has to come before Make
    // for the new control to start with it.
    KvDraw::ShowRulerWindow(nullptr, false, c.mode);
    COcxDlg* control = Make();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->RulerManager()->IsShown());
    // The kind given with a control is not read: the mode stays the process's.
    KvDraw::ShowRulerWindow(control, true, 2);
    ASSERT_TRUE(control->RulerManager()->IsShown());
    EXPECT_EQ(control->HorizontalRuler()->IsWindowVisible() != FALSE, c.horizontal);
    EXPECT_EQ(control->VerticalRuler()->IsWindowVisible() != FALSE, c.vertical);
    const RECT view = Where(control->GetViewWnd());
    EXPECT_EQ(view.left, c.viewLeft);
    EXPECT_EQ(view.top, c.viewTop);
    Zoom(control, 37.0);
    // The expected step is worked out from the view's size per point rather than written as a
    // number, as it depends on the window's size. It must be read after the zoom; CalcTickStep
    // then changes the 100-point distance in place into the step of the labels.
    const double u = control->GetDocument()->ViewData()->getPointSize();
    double step = u * 100;
    ASSERT_TRUE(KvRulerManager::CalcTickStep(step));
    EXPECT_DOUBLE_EQ(control->RulerManager()->HorizontalRuler()->LabelStep(), step);
    KvDraw::ShowRulerWindow(control, false, 0);
    EXPECT_FALSE(control->HorizontalRuler()->IsWindowVisible());
    // The view gets its room back. In mode 1 its left edge was at 0 already, so this tells
    // something in modes 0 and 2.
    EXPECT_EQ(Where(control->GetViewWnd()).left, 0);
    // The control is freed inside the loop, so the next mode is tried on a newly made one.
    KvDraw::FreeKvDrawMem(control);
  }
}

TEST_F(ViewAidsFace, AnUnknownModeStoredWithoutAControlChangesNothingLater) {
  KvDraw::ShowRulerWindow(nullptr, true, 5);
  EXPECT_EQ(KvDrawData::Get().rulerKind, 5);
  EXPECT_TRUE(KvDrawData::Get().showRulerWindow);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  const bool shown = control->RulerManager()->IsShown();
  // Asks for the opposite of the present state, so the check holds whichever state Make left. With
  // the stored mode 5 the request is ignored, although the 0 passed here would be a known mode.
  KvDraw::ShowRulerWindow(control, !shown, 0);
  EXPECT_EQ(control->RulerManager()->IsShown(), shown);
  EXPECT_FALSE(control->HorizontalRuler()->IsWindowVisible());
  EXPECT_FALSE(control->VerticalRuler()->IsWindowVisible());
}

TEST_F(ViewAidsFace, TheScrollBarTakesItsWidthAtTheRight) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // Taken before the bar is shown: the view's right edge is later compared with it, both for the
  // room given up and for the room given back.
  const RECT before = Where(control->GetViewWnd());
  KvDraw::ShowScrollWindow(control, 1);
  EXPECT_TRUE(control->ScrollManager()->IsShown());
  ASSERT_NE(control->ScrollDialog(), nullptr);
  EXPECT_TRUE(control->ScrollDialog()->IsWindowVisible());
  const RECT view = Where(control->GetViewWnd()), bar = Where(control->ScrollDialog());
  EXPECT_EQ(view.right, before.right - KvScrollManager::kWidth);
  EXPECT_EQ(bar.left, view.right);
  EXPECT_EQ(bar.right - bar.left, KvScrollManager::kWidth);
  KvDraw::ShowScrollWindow(control, 0);
  EXPECT_FALSE(control->ScrollDialog()->IsWindowVisible());
  EXPECT_EQ(Where(control->GetViewWnd()).right, before.right);
}

TEST_F(ViewAidsFace, TheEmbeddedAerialViewIsMadeOnceAndFollowsTheView) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::CreateDsView(control, RECT{10, 10, 210, 160}, &host);
  CDsViewerClientDialog* aerial = control->DsViewer()->Window();
  ASSERT_NE(aerial, nullptr);
  ASSERT_NE(aerial->GetSafeHwnd(), nullptr);
  // A second call with another rectangle must keep the first window; the pointer taken above is
  // compared to prove it.
  KvDraw::CreateDsView(control, RECT{0, 0, 50, 50}, &host);
  EXPECT_EQ(control->DsViewer()->Window(), aerial) << "made once";
  KvDraw::MoveDsView(control, RECT{20, 20, 220, 170});
  EXPECT_EQ(Where(aerial).left, 20);
  ASSERT_TRUE(aerial->Mapping().IsValid());
  // Nothing tells the aerial view of this zoom, so the checks below pass only if it follows the
  // view's record by itself.
  Zoom(control, 50.0);
  KvDsMainView main;
  ASSERT_TRUE(CDsViewerClientDialog::MainViewOf(control->GetDocument(), main));
  // The marked rectangle is the main view in the aerial window's coordinates: its centre goes
  // through the mapping, and its width is pixels times drawing units per pixel times the mapping's
  // scale.
  const QyGePoint2d at = aerial->Mapping().ToWindow(main.centre);
  EXPECT_NEAR(aerial->Mapping().RectCentreX(), at.x, 1e-6);
  EXPECT_NEAR(aerial->Mapping().RectWidth(),
              main.widthPixels * main.unitsPerPixel * aerial->Mapping().Scale(), 1e-6);
  KvDraw::HideDsView(control, true);
  EXPECT_FALSE(aerial->IsWindowVisible());
  KvDraw::HideDsView(control, false);
  EXPECT_TRUE(aerial->IsWindowVisible());
}

TEST_F(ViewAidsFace, ACommandThatChangedTheDrawingRefreshesTheAerialArea) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::CreateDsView(control, RECT{10, 10, 210, 160}, &host);
  CDsViewerClientDialog* aerial = control->DsViewer()->Window();
  ASSERT_NE(aerial, nullptr);
  // The width shown while the drawing is still empty, to tell a refresh from none.
  const double fallback = aerial->Mapping().AreaWidth();
  QyDbDatabase* database = control->GetDocument()->GetDatabase();
  // The database owns the line once it is added, so the test does not delete it.
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(300, 150, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, database), Qycore::eOk);
  // The flag is set by hand and the reactor called directly, so no real command is needed. The
  // line is in the drawing already: a refresh that ignored the flag would give a width of 320 at
  // this first call.
  database->imp()->SetCommandModifyed(false);
  KvDrawDsViewerReactor::Get().commandEnded(_T("ZOOM"));
  EXPECT_EQ(aerial->Mapping().AreaWidth(), fallback) << "a command that changed nothing";
  database->imp()->SetCommandModifyed(true);
  KvDrawDsViewerReactor::Get().commandEnded(_T("LINE"));
  // The line's extents with a thirtieth of their width on each side.
  EXPECT_NEAR(aerial->Mapping().AreaWidth(), 320, 1e-9);
  // The margin above and below comes from the width too: 300 / 30 = 10 on each side gives 150 + 20
  // = 170, where a thirtieth of the height would give 160.
  EXPECT_NEAR(aerial->Mapping().AreaHeight(), 170, 1e-9);
}

TEST_F(ViewAidsFace, TooltipTimesAndTheMagnifierFactorHaveTheirFloors) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvViewArx* view = control->GetDocument()->GetViewArx();
  ASSERT_NE(view, nullptr);
  struct Tip {
    unsigned given, show, hide;
  };
  // A time below 10 is not raised to 10 but replaced by a default: 9 becomes 1000 for showing and
  // 5000 for hiding, while 10 is kept as given.
  for (const Tip& t : {Tip{9, 1000, 5000}, Tip{10, 10, 10}, Tip{700, 700, 700}}) {
    SCOPED_TRACE(t.given);
    KvDraw::SetDynToolTipInitialTime(control, t.given);
    EXPECT_EQ(view->GetToolTipTime(), static_cast<int32_t>(t.show));
    KvDraw::SetDynToolTipPopTime(control, t.given);
    // The hiding time is compared only where the view has a tool tip.
    if (view->ToolTip() != nullptr) {
      EXPECT_EQ(view->GetToolTipDelayTime(), t.hide);
    }
  }
  struct Factor {
    double given, kept;
  };
  // The factor is held between 1 and 12, so it has a ceiling as well as a floor. The value inside
  // the range comes last because the check after the loop expects 7.5 to be still there.
  for (const Factor& f : {Factor{0.5, 1}, Factor{20, 12}, Factor{7.5, 7.5}}) {
    KvDraw::SetMagnifyingClassScale(f.given);
    EXPECT_EQ(KvDrawData::Get().magnifyingClassScale, f.kept);
  }
  KvDraw::SetMagnifyingClassScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(KvDrawData::Get().magnifyingClassScale, 7.5) << "no number is not taken";
}

TEST_F(ViewAidsFace, LayerBrightnessInPercentOfAByte) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  struct Case {
    unsigned char set;
    unsigned char stored, read;
  };
  // Percent is stored as a byte and cut down both ways: 50 gives 50 * 255 / 100 = 127, which reads
  // back as 127 * 100 / 255 = 49. Anything set above 100 counts as 100.
  const Case cases[] = {{150, 255, 100}, {50, 127, 49}, {100, 255, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    ASSERT_TRUE(KvDraw::SetDisplayBright(c.set, L"0", control, true));
    EXPECT_EQ(KvDraw::GetDisplayBright(L"0", control), c.read);
    QyDbObjectId id;
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(control->GetDocument()->DataBase()->getLayerTable(table, QyDb::kForRead),
              Qycore::eOk);
    table->getAt(L"0", id);
    // The table was opened through a plain pointer, so it is closed by hand once the id is known.
    table->close();
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForRead);
    EXPECT_EQ(layer->bright(), c.stored);
  }
  // Every layer at once; names that are no layer read as full brightness.
  EXPECT_TRUE(KvDraw::SetDisplayBright(50, nullptr, control, false));
  EXPECT_EQ(KvDraw::GetDisplayBright(L"0", control), 49);
  EXPECT_EQ(KvDraw::GetDisplayBright(L"no such layer", control), 100);
  EXPECT_EQ(KvDraw::GetDisplayBright(nullptr, control), 100);
  // Setting reports an unknown layer, while reading answers 100 for it; a 100 read back is thus no
  // proof that the layer exists.
  EXPECT_FALSE(KvDraw::SetDisplayBright(50, L"no such layer", control, false));
}

TEST_F(ViewAidsFace, TheViewColourOfNoControlIsTheDefaultOfNewViews) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  const COLORREF own = KvDraw::GetViewColor(control);
  const COLORREF previous = KvDraw::GetViewColor(nullptr);
  // The setter returns the colour it replaces, which is also what is put back further down.
  EXPECT_EQ(KvDraw::SetViewColor(nullptr, RGB(1, 2, 3), false), previous);
  EXPECT_EQ(KvDraw::GetViewColor(nullptr), RGB(1, 2, 3));
  EXPECT_EQ(KvDraw::GetViewColor(control), own) << "existing controls keep theirs";
  EXPECT_EQ(KvDraw::SetViewColor(control, RGB(9, 8, 7), true), own);
  EXPECT_EQ(KvDraw::GetViewColor(control), RGB(9, 8, 7));
  KvDraw::SetViewColor(nullptr, previous, false);
  const int decimals = KvDraw::CoordDisplayPrecision();
  KvDraw::SetCoordDisplayPrecision(-3);
  EXPECT_EQ(KvDraw::CoordDisplayPrecision(), -3) << "any value is taken";
  KvDraw::SetCoordDisplayPrecision(decimals);
  const bool ole = KvDraw::EnableOleShow(false);
  // This call restores the switch and checks it at once: it returns the state it replaces, the
  // false set just before.
  EXPECT_FALSE(KvDraw::EnableOleShow(ole));
}

TEST_F(ViewAidsFace, LineWeightsOfAControlWithAndWithoutADisplay) {
  // A control whose window was never made has no display: the switch and LWDISPLAY only.
  COcxDlg bare;
  EXPECT_EQ(KvDraw::SetIsShowWeight(&bare, 1), 0);
  EXPECT_EQ(KvDraw::GetIsShowWeight(&bare), 1);
  // Starts at a value the variable is not expected to hold, so that the 1 found below must have
  // been read.
  int lwdisplay = -1;
  ASSERT_TRUE(
      bare.GetDocument()->DataBase()->imp()->SysVar().GetSysVar(_T("LWDISPLAY"), lwdisplay));
  EXPECT_EQ(lwdisplay, 1);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // Setting returns the earlier state: 0 for the new control, then 1 from this very call.
  EXPECT_EQ(KvDraw::SetIsShowWeight(control, 1), 0);
  EXPECT_EQ(KvDraw::SetIsShowWeight(control, 0), 1) << "the display's state before";
  EXPECT_EQ(KvDraw::GetIsShowWeight(control), 0);
  // Without a control: the default of new views.
  const int before = KvDraw::GetIsShowWeight(nullptr);
  EXPECT_EQ(KvDraw::SetIsShowWeight(nullptr, 1), before);
  EXPECT_EQ(KvDraw::GetIsShowWeight(nullptr), 1);
  // The default belongs to new views in general and would otherwise reach later tests.
  KvDraw::SetIsShowWeight(nullptr, before);
}

TEST_F(ViewAidsFace, TheCoordinateIconIsTheViewsWithADisplayAndTheKernelsWithout) {
  // One call both saves the old default and switches it off, so the checks start from known
  // values.
  const bool coordDefault = KvDraw::SetDrawCoord(nullptr, false);
  const bool barDefault = KvDraw::SetDrawScaleBar(nullptr, false);
  // Without a display the kernel's default answers and nothing is kept.
  COcxDlg bare;
  // Makes the kernel's default differ from the false passed next; the true returned there can then
  // only be the default.
  KvDraw::SetDrawCoord(nullptr, true);
  EXPECT_TRUE(KvDraw::SetDrawCoord(&bare, false));
  EXPECT_FALSE(bare.GetDocument()->Icon().drawn);
  EXPECT_FALSE(KvDraw::SetDrawScaleBar(&bare, true));
  EXPECT_FALSE(bare.GetDocument()->Icon().scaleBar);
  KvDraw::SetReverseDrawCoordText(&bare, true);
  EXPECT_FALSE(bare.GetDocument()->Icon().reversedTexts);
  // With a display, the view's own switches; the kernel's default stays.
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // Returns false although the kernel's default is true at this point: the view's own switch
  // answers.
  EXPECT_FALSE(KvDraw::SetDrawCoord(control, true));
  EXPECT_TRUE(KvDraw::SetDrawCoord(control, false));
  EXPECT_FALSE(KvDraw::SetDrawScaleBar(control, true));
  EXPECT_TRUE(control->GetDocument()->Icon().scaleBar);
  KvDraw::SetFixedPosDrawCoord(control, false);
  // The two are opposites: a position that is not fixed puts the icon at the origin.
  EXPECT_TRUE(control->GetDocument()->Icon().atOrigin);
  KvDraw::SetReverseDrawCoordText(control, true);
  EXPECT_TRUE(control->GetDocument()->Icon().reversedTexts);
  // Restores the default and, by returning true, shows that the calls on the control left it
  // alone.
  EXPECT_TRUE(KvDraw::SetDrawCoord(nullptr, coordDefault));
  KvDraw::SetDrawScaleBar(nullptr, barDefault);
}

TEST_F(ViewAidsFace, GradientGridAndQualityAreTheControlsOrTheDefaults) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  int value = -1;
  const COLORREF defaultColour = KvDraw::GetViewGradientColor(nullptr, value);
  // Kept apart because the later calls write into the same variable.
  const int defaultValue = value;
  KvDraw::SetViewGradientColor(control, RGB(10, 20, 30), 7, true);
  EXPECT_EQ(KvDraw::GetViewGradientColor(control, value), RGB(10, 20, 30));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(KvDraw::GetViewGradientColor(nullptr, value), defaultColour) << "the default stays";
  EXPECT_EQ(value, defaultValue);
  // A new document takes the default count of grid lines; the control's own stays its own.
  const int grids = KvDrawData::Get().maxGridNum;
  // Has to come before the second control is made, as a document takes the default when it is
  // created.
  KvDraw::SetMaxGridNum(nullptr, 350);
  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetDocument()->Settings().maxGridNum, 350);
  KvDraw::SetMaxGridNum(second, 20);
  EXPECT_EQ(second->GetDocument()->Settings().maxGridNum, 20);
  EXPECT_EQ(KvDrawData::Get().maxGridNum, 350);
  // Written straight to the field to put back the count found at the start.
  KvDrawData::Get().maxGridNum = grids;
  KvDraw::SetHightQualityDraw(control, true);
  EXPECT_TRUE(control->GetDocument()->Settings().highQuality);
  COcxDlg bare;
  KvDraw::SetHightQualityDraw(&bare, true);
  EXPECT_FALSE(bare.GetDocument()->Settings().highQuality) << "nothing without a display";
}

}  // namespace
