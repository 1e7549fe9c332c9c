// The aerial view and the magnifier: the area the aerial view shows, its maps and rectangle
// (also with a twisted view), the drag held inside the window, the magnifier's factors, and
// the frames, whose close box ends their own command and no other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/CDsViewerDialog.h"
#include "drawcore/commands/CMagnifyingGlassClientDialog.h"
#include "drawcore/commands/CMagnifyingGlassDialog.h"
#include "drawcore/commands/CKvViewAidFrame.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawViewAids.h"
#include "drawcore/commands/KvDsViewerMapping.h"
#include "drawcore/commands/KvSpecialCursorForCoustomRect.h"
#include "drawcore/commands/TempDsViewerCommand.h"
#include "drawcore/commands/TempMagnifyingGlassCommand.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Profile.h"

namespace {

// Stands in all area tests as the limits the shown area must keep within; the extents with their
// margin are used only if they fit inside.
const KvViewAidBounds kBounds{0.0, 0.0, 1000.0, 1000.0};
// The side of the fallback square. Its diagonal is 1000, the width of the bounds, so the square
// stays inside them at any twist. Half of it is about 353.55, which puts the untwisted corners at
// about 146.45 and 853.55.
const double kSquare = 1000.0 / std::sqrt(2.0);

void ExpectPoint(const QyGePoint2d& p, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

// Turns a point counterclockwise about another, with the angle in radians: (1, 0) turned by pi / 6
// about the origin gives about (0.866, 0.5). It works the expected values out apart from the
// mapping under test.
QyGePoint2d Turned(const QyGePoint2d& p, double angle, const QyGePoint2d& about) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - about.x, dy = p.y - about.y;
  return QyGePoint2d(about.x + c * dx - s * dy, about.y + s * dx + c * dy);
}

// The leading true marks the extents as present. A default Extents, written {} in the tests,
// stands for a drawing with nothing in it and leads to the fallback square.
KvDsViewerMapping::Extents Box(double x1, double y1, double x2, double y2) {
  return {true, x1, y1, x2, y2};
}

// The margin is a thirtieth of the width and goes on all four sides, also above and below. For x
// from 100 to 400 it is 10, so the 300 by 200 extents become 320 by 220. For x from 10 to 990 it
// is about 32.7, which reaches past the bounds at 0 and brings the fallback square.
TEST(AerialViewArea, TheExtentsWithAMarginOrTheSquareOfTheBounds) {
  struct Case {
    const char* name;
    KvDsViewerMapping::Extents extents;
    bool used;
    double width, height, ax, ay, bx, by;
  };
  const double c = 500.0, h = kSquare / 2;
  const Case cases[] = {
      {"extents", Box(100, 100, 400, 300), true, 320, 220, 90, 90, 410, 310},
      {"empty drawing", {}, false, kSquare, kSquare, c - h, c - h, c + h, c + h},
      // The margin of a thirtieth of the width reaches beyond the bounds.
      {"margin leaves the bounds", Box(-5, 100, 400, 300), false, kSquare, kSquare, c - h, c - h,
       c + h, c + h},
      {"touching the bounds", Box(10, 10, 990, 990), false, kSquare, kSquare, c - h, c - h, c + h,
       c + h},
      // Widened, still at most 10 units wide.
      {"narrow", Box(100, 100, 103, 200), false, kSquare, kSquare, c - h, c - h, c + h, c + h},
      {"low but wide", Box(100, 100, 400, 104), true, 320, 24, 90, 90, 410, 114},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    KvDsViewerMapping mapping;
    // The return value tells whether the extents were used. With false the mapping still holds a
    // usable area, the square, so the size and corners are checked in both cases.
    EXPECT_EQ(mapping.CalcDrawingArea(kBounds, 0.0, k.extents), k.used);
    EXPECT_NEAR(mapping.AreaWidth(), k.width, 1e-9);
    EXPECT_NEAR(mapping.AreaHeight(), k.height, 1e-9);
    ExpectPoint(mapping.CornerA(), k.ax, k.ay);
    ExpectPoint(mapping.CornerB(), k.bx, k.by);
  }
}

TEST(AerialViewArea, ATwistedViewBoxesTheAreaInItsOwnOrientation) {
  const double t = std::numbers::pi / 6;
  KvDsViewerMapping mapping;
  // The margin is added before the turn: the extents grow to 390..710 by 390..610, whose centre
  // (550, 500) the turned box must keep.
  ASSERT_TRUE(mapping.CalcDrawingArea(kBounds, t, Box(400, 400, 700, 600)));
  // 320 by 220 seen turned by 30 degrees.
  const double w = 320 * std::cos(t) + 220 * std::sin(t);
  // With t at 30 degrees the box is about 387.13 wide and 350.53 high, so it is larger than the
  // 320 by 220 it encloses.
  const double h = 320 * std::sin(t) + 220 * std::cos(t);
  EXPECT_NEAR(mapping.AreaWidth(), w, 1e-9);
  EXPECT_NEAR(mapping.AreaHeight(), h, 1e-9);
  const QyGePoint2d a = mapping.CornerA(), b = mapping.CornerB();
  // The corners lie on a turned diagonal, so only their midpoint can be compared directly with
  // drawing coordinates.
  ExpectPoint(QyGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2), 550, 500);
  // A to B runs along the view's diagonal: turned back by the twist it is (w, h).
  const QyGePoint2d d = Turned(QyGePoint2d(b.x - a.x, b.y - a.y), -t, QyGePoint2d(0, 0));
  ExpectPoint(d, w, h);
  // The fallback square turns about the bounds' centre.
  KvDsViewerMapping empty;
  // Only the corners turn here; the square is not boxed again as the extents are, since it fits
  // the bounds at any angle.
  EXPECT_FALSE(empty.CalcDrawingArea(kBounds, t, {}));
  const QyGePoint2d corner =
      Turned(QyGePoint2d(500 - kSquare / 2, 500 - kSquare / 2), t, QyGePoint2d(500, 500));
  ExpectPoint(empty.CornerA(), corner.x, corner.y);
}

// Starts each test with the untwisted area 90..410 by 90..310. Its centre (250, 200) is also the
// centre of View(), so the rectangle is expected in the middle of the 200 by 100 window until a
// test moves it.
class AerialViewMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mapping.CalcDrawingArea(kBounds, 0.0, Box(100, 100, 400, 300)));
  }
  // A main view of 800 by 600 pixels with u drawing units to the pixel: View(0.1) covers 80 by 60
  // units, View(1.0) covers 800 by 600, more than the whole area.
  KvDsMainView View(double u) const { return {QyGePoint2d(250, 200), 800, 600, u}; }
  KvDsViewerMapping mapping;
  const RECT client{0, 0, 200, 100};
};

TEST_F(AerialViewMapping, ThePictureFitsTheWindowAndTheRectangleMarksTheView) {
  ASSERT_TRUE(mapping.CalcMapping(client, View(0.1)));
  EXPECT_TRUE(mapping.IsValid());
  // 320:220 in 200 by 100: full height, centred across.
  EXPECT_NEAR(mapping.PictureLeft(), 100 - 50 * 320.0 / 220, 1e-9);
  EXPECT_NEAR(mapping.PictureTop(), 0, 1e-9);
  EXPECT_NEAR(mapping.PictureBottom(), 100, 1e-9);
  // The scale is taken from picture edges cut to whole pixels: 27.27 and 172.73 become 27 and 172,
  // so 145 pixels carry 320 units. That is 0.453125 pixels to the unit, slightly less than the
  // uncut 145.45 pixels would give.
  const double scale = (172 - 27) / 320.0;
  EXPECT_DOUBLE_EQ(mapping.Scale(), scale);
  EXPECT_NEAR(mapping.RectCentreX(), 100, 1e-9);
  EXPECT_NEAR(mapping.RectCentreY(), 50, 1e-9);
  // The 80 by 60 units of the view become 36.25 by 27.1875 pixels; the rectangle's size is not
  // rounded.
  EXPECT_NEAR(mapping.RectWidth(), 80 * scale, 1e-9);
  EXPECT_NEAR(mapping.RectHeight(), 60 * scale, 1e-9);
  // Window y counts downward: a drawing point above the centre lies above it in the window.
  const QyGePoint2d above = mapping.ToWindow(QyGePoint2d(250, 300));
  ExpectPoint(above, 100, 50 - 100 * scale);
  // ToDrawing has to undo ToWindow, y flip included, because a drag is turned back into a drawing
  // point this way.
  ExpectPoint(mapping.ToDrawing(above.x, above.y), 250, 300);
}

TEST_F(AerialViewMapping, AViewLargerThanThePictureGetsTheCentredEighth) {
  // At this scale 800 by 600 units would need 362.5 by 271.875 pixels, more than the picture has.
  // The rectangle then takes an eighth of the window each way, 200 / 8 and 100 / 8, so that it can
  // still be seen and gripped.
  ASSERT_TRUE(mapping.CalcMapping(client, View(1.0)));
  EXPECT_NEAR(mapping.RectCentreX(), 100, 1e-9);
  EXPECT_NEAR(mapping.RectCentreY(), 50, 1e-9);
  EXPECT_NEAR(mapping.RectWidth(), 25, 1e-9);
  EXPECT_NEAR(mapping.RectHeight(), 12.5, 1e-9);
  // Until the next update, which follows the view whatever its size.
  mapping.FollowView(View(1.0));
  EXPECT_NEAR(mapping.RectWidth(), 800 * mapping.Scale(), 1e-9);
}

TEST_F(AerialViewMapping, NoRoomLeavesItInvalid) {
  // A client area without size leaves nothing to scale into. CalcMapping reports it, and Hit must
  // then answer false even for a point at the window's origin.
  EXPECT_FALSE(mapping.CalcMapping(RECT{0, 0, 0, 0}, View(0.1)));
  EXPECT_FALSE(mapping.IsValid());
  EXPECT_FALSE(mapping.Hit(POINT{0, 0}));
}

TEST_F(AerialViewMapping, ATwistedViewTurnsThePictureAndTheRectangle) {
  const double t = std::numbers::pi / 6;
  // Replaces the area the fixture set up; CalcMapping has to run after CalcDrawingArea because it
  // fits the current area into the window.
  ASSERT_TRUE(mapping.CalcDrawingArea(kBounds, t, Box(400, 400, 700, 600)));
  ASSERT_TRUE(mapping.CalcMapping(client, KvDsMainView{QyGePoint2d(550, 500), 800, 600, 0.05}));
  // The main view's centre is the area's: the rectangle sits at the picture's centre.
  EXPECT_NEAR(mapping.RectCentreX(), (mapping.PictureLeft() + mapping.PictureRight()) / 2, 1e-9);
  EXPECT_NEAR(mapping.RectCentreY(), 50, 1e-9);
  // The view's own x axis (the drawing direction of the twist) runs across the window.
  const QyGePoint2d o = mapping.ToWindow(QyGePoint2d(550, 500));
  // One drawing unit along the twist direction must come out as one scale step to the right with
  // no change in y, which shows that the picture is turned back by the twist.
  const QyGePoint2d x = mapping.ToWindow(QyGePoint2d(550 + std::cos(t), 500 + std::sin(t)));
  EXPECT_NEAR(x.x - o.x, mapping.Scale(), 1e-9);
  EXPECT_NEAR(x.y - o.y, 0, 1e-9);
  // Corner A shows at the picture's lower left, within the pixel the scale's truncated width
  // leaves.
  const QyGePoint2d a = mapping.ToWindow(mapping.CornerA());
  EXPECT_NEAR(a.y, mapping.PictureBottom(), 1.0);
  EXPECT_NEAR(a.x, mapping.PictureLeft(), 1.0);
  // The round trip is exact to 1e-9 although the corner itself may lie up to a pixel off the
  // picture's edge: both directions use the same scale.
  ExpectPoint(mapping.ToDrawing(a.x, a.y), mapping.CornerA().x, mapping.CornerA().y, 1e-9);
}

TEST_F(AerialViewMapping, ADragHoldsTheCentreInsideTheWindow) {
  ASSERT_TRUE(mapping.CalcMapping(client, View(0.1)));
  EXPECT_TRUE(mapping.Hit(POINT{100, 50}));
  // The rectangle is about 36 pixels wide around x = 100, so it ends near 118; a point a whole
  // width away, at 136, is outside.
  EXPECT_FALSE(mapping.Hit(POINT{100 + static_cast<LONG>(mapping.RectWidth()), 50}));
  // The press is 4 right of and 2 below the centre (100, 50). That offset is kept for the whole
  // drag, so the rectangle does not jump to the mouse.
  mapping.BeginDrag(POINT{104, 52});
  struct Case {
    POINT mouse;
    double x, y;
  };
  // Mouse (150, 60) less the offset (4, 2) gives (146, 58). Mouse (500, -40) gives (496, -42),
  // held at (200, 0), and (-30, 300) gives (-34, 298), held at (0, 100). It is the centre that is
  // held, so half the rectangle may hang outside the window.
  const Case cases[] = {{{150, 60}, 146, 58}, {{500, -40}, 200, 0}, {{-30, 300}, 0, 100}};
  for (const Case& c : cases) {
    mapping.DragTo(c.mouse, client);
    EXPECT_EQ(mapping.RectCentreX(), c.x);
    EXPECT_EQ(mapping.RectCentreY(), c.y);
  }
  // The main view keeps its size; its centre goes under the rectangle's.
  EXPECT_NEAR(mapping.DraggedWidth(), 80, 1e-9);
  const QyGePoint2d centre = mapping.DraggedCentre();
  const QyGePoint2d back = mapping.ToWindow(centre);
  ExpectPoint(back, 0, 100, 1e-9);
}

TEST(MagnifierFactor, IsHeldBetweenOneAndTwelve) {
  struct Case {
    double given, taken;
  };
  const Case cases[] = {{0.5, 1},
                        {20, 12},
                        {5, 5},
                        {1, 1},
                        {12, 12},
                        {-3, 1},
                        {std::numeric_limits<double>::infinity(), 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    double factor = c.given;
    // ClampFactor changes its argument in place and returns true also when it had to move the
    // value; infinity is still a number to clamp and ends at 12.
    EXPECT_TRUE(CMagnifyingGlassClientDialog::ClampFactor(factor));
    EXPECT_EQ(factor, c.taken);
  }
  // NaN compares false with both limits, so clamping cannot repair it. ClampFactor refuses it, and
  // the constructor falls back to 5.
  double factor = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(CMagnifyingGlassClientDialog::ClampFactor(factor));
  EXPECT_EQ(CMagnifyingGlassClientDialog(nullptr, factor).Factor(), 5.0);
}

// Runs the real commands and their frames on the document of CommandsTest. The magnifier's factor
// is global drawing data, so it is saved before each test and put back afterwards; otherwise one
// test's factor would reach the next.
class ViewAids : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The dialog templates have to be registered before a test starts a command, since the command
    // opens its frame from them.
    KvCommandDialogTemplates::Register();
    factor = KvDrawData::Get().magnifyingClassScale;
  }
  void TearDown() override {
    KvDrawData::Get().magnifyingClassScale = factor;
    CommandsTest::TearDown();
  }
  // Hands the command to the document and lets the manager start it.
  template <class Command>
  Command* Start(KvDocArx* document) {
    // The tests never delete the command they get back. After its frame is closed or EndCmd has
    // run, the pointer must not be used again; ask Running() instead.
    auto* command = new Command();
    CTempMessageCommand* handed = command;
    EXPECT_TRUE(KvDrawCommand::RunTempCommand(document, handed));
    return command;
  }
  // Gives the document's current temporary command, or null when none runs, which is how the tests
  // see that a command has ended.
  static CTempMessageCommand* Running(KvDocArx* document) {
    return Kv::GetDocTempMessageCommandManager(document)->GetCurrentCmd();
  }
  CKvDrawLocalResource resources;
  double factor = 5.0;
};

TEST_F(ViewAids, ClosingAFrameEndsItsOwnCommandOnly) {
  // A second document with its own view and so its own command manager; ending a command must look
  // up the manager of the frame's own document.
  auto* other = new KvDocArx();
  ASSERT_EQ(other->CreateView(RECT{0, 0, 400, 300}, &host, 2), 1);
  TempDsViewerCommand* aerial = Start<TempDsViewerCommand>(doc);
  ASSERT_EQ(Running(doc), aerial);
  ASSERT_NE(aerial->Dialog(), nullptr);
  ASSERT_NE(aerial->Dialog()->GetSafeHwnd(), nullptr);
  EXPECT_NE(aerial->Dialog()->View()->GetSafeHwnd(), nullptr);
  TempMagnifyingGlassCommand* magnifier = Start<TempMagnifyingGlassCommand>(other);
  ASSERT_EQ(Running(other), magnifier);
  // SendMessage returns only once the close has been handled, so the manager can be asked right
  // away without pumping messages.
  aerial->Dialog()->SendMessage(WM_CLOSE);
  EXPECT_EQ(Running(doc), nullptr);
  EXPECT_EQ(Running(other), magnifier) << "the other control's command runs on";
  ASSERT_NE(magnifier->Dialog(), nullptr);
  EXPECT_NE(magnifier->Dialog()->GetSafeHwnd(), nullptr);
  magnifier->Dialog()->SendMessage(WM_CLOSE);
  EXPECT_EQ(Running(other), nullptr);
  // The document goes only after its command has ended, as the frame and the command belong to its
  // view.
  delete other;
}

TEST_F(ViewAids, TheMagnifierTakesTheFactorAndGivesTheCursorBackWhenClosed) {
  // Has to be set before the command starts, because the view takes the factor over when it opens.
  KvDrawData::Get().magnifyingClassScale = 4.0;
  // A control's document has its view's cursor manager.
  ViewCursorManager viewCursors(doc);
  TempMagnifyingGlassCommand* magnifier = Start<TempMagnifyingGlassCommand>(doc);
  ASSERT_NE(magnifier->Dialog(), nullptr);
  CMagnifyingGlassClientDialog* view = magnifier->Dialog()->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Factor(), 4.0);
  KvDrawData::Get().magnifyingClassScale = 8.0;
  EXPECT_EQ(view->Factor(), 4.0) << "a later factor is for magnifiers opened later";
  // The rectangle at the main view's cursor is the magnified part: the window over the factor.
  magnifier->Dialog()->MoveWindow(0, 0, 203, 121);
  RECT client;
  view->GetClientRect(&client);
  ASSERT_NE(magnifier->Cursor(), nullptr);
  // The expected size is worked out from the view's own client area, not from the 203 by 121 given
  // to the frame, and the cast drops the fraction as the cursor's whole pixels require.
  EXPECT_EQ(magnifier->Cursor()->Width(), static_cast<int>(client.right / 4.0));
  EXPECT_EQ(magnifier->Cursor()->Height(), static_cast<int>(client.bottom / 4.0));
  ASSERT_EQ(ViewCursorManager::Of(doc), &viewCursors);
  // The handle is only a value to compare and is never drawn; it has to differ from the default so
  // that the last check sees a change.
  viewCursors.SetCurrentCursor(reinterpret_cast<HCURSOR>(uintptr_t{77}));
  magnifier->Dialog()->SendMessage(WM_CLOSE);
  EXPECT_EQ(Running(doc), nullptr);
  EXPECT_EQ(viewCursors.CurrentCursor(), viewCursors.DefaultCursor())
      << "closing the frame is the user's end: the view's cursor comes back";
}

TEST_F(ViewAids, TheMagnifiedWindowIsTheFactorSmallerAroundTheCursor) {
  const KvViewData* view = doc->ViewData();
  ASSERT_NE(view, nullptr);
  const QyGePoint2d centre = view->VToD(QyGePoint2d(400, 300));
  QyGePoint2d c1, c2;
  // A 200 by 100 glass at factor 5 shows 40 by 20 pixels of the main view. Times the drawing units
  // per pixel, that is the window whose corners come back.
  CMagnifyingGlassClientDialog::MagnifiedCorners(*view, centre, 200, 100, 5.0, c1, c2);
  const double u = view->getPointSize();
  EXPECT_NEAR(std::fabs(c2.x - c1.x), 40 * u, 1e-9 * u * 1e3);
  EXPECT_NEAR(std::fabs(c2.y - c1.y), 20 * u, 1e-9 * u * 1e3);
  EXPECT_LT(c1.x, c2.x);
  EXPECT_LT(c1.y, c2.y) << "lower left, then upper right";
  EXPECT_NEAR((c1.x + c2.x) / 2, centre.x, 1e-6 * u);
  EXPECT_NEAR((c1.y + c2.y) / 2, centre.y, 1e-6 * u);
}

TEST_F(ViewAids, TheAerialRectangleFollowsTheMainView) {
  TempDsViewerCommand* aerial = Start<TempDsViewerCommand>(doc);
  ASSERT_NE(aerial->Dialog(), nullptr);
  CDsViewerClientDialog* view = aerial->Dialog()->View();
  ASSERT_TRUE(view->IsInitialised());
  ASSERT_TRUE(view->Mapping().IsValid());
  KvDsMainView main;
  ASSERT_TRUE(CDsViewerClientDialog::MainViewOf(doc, main));
  // A write-close of the view record moves the rectangle to the main view's place.
  {
    // Nothing is changed in the record. Leaving the block closes it from write, and that close
    // alone must bring the aerial view up to date, so the values read into main before it still
    // hold.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
  }
  const QyGePoint2d at = view->Mapping().ToWindow(main.centre);
  EXPECT_NEAR(view->Mapping().RectCentreX(), at.x, 1e-6);
  EXPECT_NEAR(view->Mapping().RectCentreY(), at.y, 1e-6);
  EXPECT_NEAR(view->Mapping().RectWidth(),
              main.widthPixels * main.unitsPerPixel * view->Mapping().Scale(), 1e-6);
}

TEST_F(ViewAids, DraggingTheRectanglePansTheMainViewBySoMuchDrawing) {
  TempDsViewerCommand* aerial = Start<TempDsViewerCommand>(doc);
  ASSERT_NE(aerial->Dialog(), nullptr);
  CDsViewerClientDialog* view = aerial->Dialog()->View();
  // The rectangle follows the view first, so that it stands where the view is.
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
  }
  // A reference to the live mapping, which the drag changes; the starting position is therefore
  // copied into x and y before any message is sent.
  const KvDsViewerMapping& mapping = view->Mapping();
  ASSERT_TRUE(mapping.IsValid());
  const auto x = static_cast<int>(mapping.RectCentreX());
  const auto y = static_cast<int>(mapping.RectCentreY());
  KvDsMainView main;
  ASSERT_TRUE(CDsViewerClientDialog::MainViewOf(doc, main));
  const QyGePoint2d before = main.centre;
  const double width = main.widthPixels * main.unitsPerPixel;
  // The press is at the rectangle's centre cut to whole pixels, less than a pixel away from it, so
  // it hits the rectangle and starts a drag.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_TRUE(view->IsDragging());
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 10, y - 4));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 10, y - 4));
  EXPECT_FALSE(view->IsDragging());
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), QyDb::kForRead);
  const QyGePoint2d after = record->centerPoint();
  const double scale = mapping.Scale();
  // Window y counts down: up in the window is up in the drawing.
  EXPECT_NEAR(after.x - before.x, 10 / scale, 1.0 / scale);
  // The mouse goes 4 pixels up, y - 4, and the view's centre must rise by 4 / scale units. The
  // tolerance of 1 / scale is one pixel of the aerial window.
  EXPECT_NEAR(after.y - before.y, 4 / scale, 1.0 / scale);
  EXPECT_NEAR(record->width(), width, width * 1e-9) << "the view keeps its size";
}

TEST_F(ViewAids, TheRectangleShowsRedOnAWhiteView) {
  KvViewData* data = doc->ViewData();
  ASSERT_NE(data, nullptr);
  const uint32_t ground = data->GetBkColor();
  // Set before the command starts, so that the aerial view has a known ground: XOR results depend
  // on the colour underneath. White XORed with (0, 255, 255) leaves (255, 0, 0).
  data->SetBkColor(RGB(255, 255, 255));
  TempDsViewerCommand* aerial = Start<TempDsViewerCommand>(doc);
  ASSERT_NE(aerial->Dialog(), nullptr);
  CDsViewerClientDialog* view = aerial->Dialog()->View();
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
  }
  view->RedrawWindow();
  // Shows that RedrawWindow painted at once, so the pixels read below are the current ones.
  EXPECT_FALSE(view->IsInvalid());
  CDC* dc = view->GetDC();
  ASSERT_NE(dc, nullptr);
  POINT outline[5];
  view->Mapping().Outline(outline);
  // The pen XORs the white ground to red on the frame's left edge; inside, the ground stays.
  EXPECT_EQ(dc->GetPixel(outline[0].x, (outline[0].y + outline[3].y) / 2), RGB(255, 0, 0));
  // The middle of both sides is the rectangle's centre; it must stay white because only the
  // outline is drawn, with no fill.
  EXPECT_EQ(dc->GetPixel((outline[0].x + outline[1].x) / 2, (outline[0].y + outline[3].y) / 2),
            RGB(255, 255, 255));
  view->ReleaseDC(dc);
  // The device context is released first, since ending the command takes the window away.
  Kv::GetDocTempMessageCommandManager(doc)->EndCmd();
  data->SetBkColor(ground);
}

TEST_F(ViewAids, TheMagnifierPaintsAroundTheCursorOnTheViewsColour) {
  KvViewData* data = doc->ViewData();
  ASSERT_NE(data, nullptr);
  const uint32_t ground = data->GetBkColor();
  data->SetBkColor(RGB(255, 255, 255));
  TempMagnifyingGlassCommand* magnifier = Start<TempMagnifyingGlassCommand>(doc);
  ASSERT_NE(magnifier->Dialog(), nullptr);
  CMagnifyingGlassClientDialog* view = magnifier->Dialog()->View();
  CDC* dc = view->GetDC();
  ASSERT_NE(dc, nullptr);
  // A marker in a colour the painting would not produce: if it survives, nothing was painted over
  // it, and if it turns white, the ground was.
  dc->SetPixel(5, 5, RGB(1, 2, 3));
  // Without a cursor over the view the old picture stays.
  KvCursorDrawManager::ForgetCursorPos(doc->DisplayHandle());
  view->RedrawWindow();
  EXPECT_EQ(dc->GetPixel(5, 5), RGB(1, 2, 3));
  KvCursorDrawManager::DrawCursor(doc->DisplayHandle(), QyGePoint2d(400, 300));
  view->RedrawWindow();
  EXPECT_EQ(dc->GetPixel(5, 5), RGB(255, 255, 255));
  view->ReleaseDC(dc);
  Kv::GetDocTempMessageCommandManager(doc)->EndCmd();
  data->SetBkColor(ground);
}

TEST_F(ViewAids, TheMagnifierEnlargesByItsFactor) {
  // A red line from the view's centre 10 pixels to the right, on white.
  void* display = doc->DisplayHandle();
  KvViewData* view = KvDisplay::ViewData(display);
  const uint32_t ground = view->GetBkColor();
  view->SetBkColor(RGB(255, 255, 255));
  // Sets the main view to a window from (0, 0) to its own pixel size, so that the line's few
  // pixels lie in a known, plain view.
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
              recomputed);
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(display));
  const QyGePoint2d centre = view->VToD(QyGePoint2d(400.5, 300.5));
  const QyGePoint2d end = view->VToD(QyGePoint2d(410.5, 300.5));
  {
    // The builder lives only in this block, so the line is finished before the magnifier opens and
    // paints.
    GraphUnitOptForSearchSpace builder(display);
    Kv::stuDisplayParam red;
    red.color.bytes[0] = 255;
    red.color.bytes[1] = red.color.bytes[2] = 0;
    builder.ReInitOpt(1);
    builder.SetDisplayParam(&red);
    builder.Line(centre, end);
  }
  KvDrawData::Get().magnifyingClassScale = 5.0;
  TempMagnifyingGlassCommand* magnifier = Start<TempMagnifyingGlassCommand>(doc);
  ASSERT_NE(magnifier->Dialog(), nullptr);
  // At factor 5 a glass 200 wide shows at most 40 pixels of the main view, 20 to each side of the
  // cursor, so the 10 pixel line fits in the right half.
  magnifier->Dialog()->MoveWindow(0, 0, 200, 100);
  CMagnifyingGlassClientDialog* glass = magnifier->Dialog()->View();
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(400, 300));
  glass->RedrawWindow();
  CDC* dc = glass->GetDC();
  ASSERT_NE(dc, nullptr);
  RECT client;
  glass->GetClientRect(&client);
  const int cx = client.right / 2, cy = client.bottom / 2;
  // Ten pixels of the main view are fifty here.
  int red = 0, row = -1;
  // The line starts half a pixel from the cursor, about 2.5 pixels in the glass, so its row is
  // searched for within 6 of the middle. The probe at cx + 20 lies well inside the line's 50
  // pixels.
  for (int y = cy - 6; y <= cy + 6 && row < 0; ++y)
    if (dc->GetPixel(cx + 20, y) == RGB(255, 0, 0)) row = y;
  ASSERT_GE(row, 0) << "the line crosses the middle of the glass";
  for (int x = 0; x < client.right; ++x) red += dc->GetPixel(x, row) == RGB(255, 0, 0) ? 1 : 0;
  // Six pixels either way leave room for the rounding of the line's two ends.
  EXPECT_NEAR(red, 50, 6);
  glass->ReleaseDC(dc);
  Kv::GetDocTempMessageCommandManager(doc)->EndCmd();
  view->SetBkColor(ground);
}

TEST_F(ViewAids, BothFramesShareOneRememberedPlacement) {
  TempDsViewerCommand* aerial = Start<TempDsViewerCommand>(doc);
  ASSERT_NE(aerial->Dialog(), nullptr);
  aerial->Dialog()->MoveWindow(40, 30, 300, 200);
  aerial->Dialog()->SendMessage(WM_CLOSE);
  RECT saved;
  // Closing the aerial frame has stored the placement; SavedPlacement returns true only when it
  // can read a usable rectangle.
  ASSERT_TRUE(CKvViewAidFrame::SavedPlacement(saved));
  TempMagnifyingGlassCommand* magnifier = Start<TempMagnifyingGlassCommand>(doc);
  ASSERT_NE(magnifier->Dialog(), nullptr);
  RECT r;
  magnifier->Dialog()->GetWindowRect(&r);
  EXPECT_EQ(r.left, saved.left);
  EXPECT_EQ(r.top, saved.top);
  // The size is compared with what MoveWindow was given, but the position with the saved
  // rectangle, so the check does not depend on where the frame's coordinates start.
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  Kv::GetDocTempMessageCommandManager(doc)->EndCmd();
  // A remembered placement that is no rectangle is not used.
  for (const wchar_t* text : {L"10,10,5,5", L"x", L"1,2,3", L"0,0,99999999,10"}) {
    // The texts are read as left, top, right, bottom: the first has its right and bottom edges
    // before its left and top, the second has no numbers, the third has one too few, and the last
    // is far too wide.
    WinWriteProfileString(CKvViewAidFrame::kPlacementSection, CKvViewAidFrame::kPlacementValue,
                          text);
    EXPECT_FALSE(CKvViewAidFrame::SavedPlacement(saved)) << CStringA(text).GetString();
  }
}

TEST_F(ViewAids, TheCommandsOpenTheirFramesAndSayHowToLeave) {
  Kv::qyedRegCmds()->addCommand(L"AIDSTEST", L"DsViewer", L"DsViewer", 1,
                                &KvDrawCommands::DsViewer);
  Kv::qyedRegCmds()->addCommand(L"AIDSTEST", L"MagnifyingGlass", L"MagnifyingGlass", 1,
                                &KvDrawCommands::MagnifyingGlass);
  CString output = Type(L"DsViewer");
  EXPECT_NE(output.Find(_T("按 Esc 退出，或单击右键显示快捷菜单")), -1) << output.GetString();
  // The cast gives null both when nothing runs and when another command does, so one check covers
  // both.
  auto* aerial = dynamic_cast<TempDsViewerCommand*>(Running(doc));
  ASSERT_NE(aerial, nullptr);
  EXPECT_NE(aerial->Dialog()->GetSafeHwnd(), nullptr);
  // The next aid takes the place of the first, whose frame goes with it.
  output = Type(L"MagnifyingGlass");
  // This text is also the beginning of the aerial view's prompt; the type of the running command
  // below tells the two apart.
  EXPECT_NE(output.Find(_T("按 Esc 退出")), -1);
  auto* magnifier = dynamic_cast<TempMagnifyingGlassCommand*>(Running(doc));
  ASSERT_NE(magnifier, nullptr);
  EXPECT_NE(magnifier->Dialog()->GetSafeHwnd(), nullptr);
  Kv::GetDocTempMessageCommandManager(doc)->EndCmd();
  Kv::qyedRegCmds()->removeGroup(L"AIDSTEST");
}

}  // namespace
