// The paper-space viewport entity: defaults, extents, the device size of its model view, the
// sheet-to-model mapping in point and matrix form, its filing, and the model entities it
// shows.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/layout/tests/LayoutTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/SpaceData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// Checks a viewport from its bare numbers up to what it puts on a sheet. The first tests need only
// the object: they place it, map sheet points into the model, look at the view it builds and file
// it. The later fixtures add a document with a paper layout, and there the order counts: boxes go
// into model space, RegenModel draws them into the model layout's display, and only then is a
// viewport asked for its entities, drawn through a recording geometry or regenerated with its
// sheet. Expected values are mostly worked out by hand or by separate geometry in the test.
class ViewportTest : public LayoutTest {};

// A viewport showing the model region of the given view height around the view centre on a
// sheet rectangle.
void Place(QyDbViewport& vp, double cx, double cy, double width, double height, double viewHeight,
           double vcx, double vcy) {
  vp.setCenterPoint(QyGePoint3d(cx, cy, 0));
  vp.setWidth(width);
  vp.setHeight(height);
  // The scale is not given but follows from viewHeight / height, and the model width shown is
  // width times that. A 200 x 100 viewport with view height 50 shows 100 x 50 of the model.
  vp.setViewHeight(viewHeight);
  vp.setViewCenter(QyGePoint2d(vcx, vcy));
  // A new viewport is off, and one that is off finds no entities.
  vp.setOn();
}

TEST_F(ViewportTest, ANewViewportIsOffValidAndMapsNothing) {
  QyDbViewport vp;
  EXPECT_FALSE(vp.isOn());
  EXPECT_TRUE(vp.isValid());
  EXPECT_EQ(vp.customScale(), 1.0);
  EXPECT_EQ(vp.standardScale(), 2);
  EXPECT_EQ(vp.circleSides(), 1);
  EXPECT_TRUE(vp.isUcsIconAtOrigin());
  EXPECT_FALSE(vp.isUcsIconVisible());
  EXPECT_EQ(vp.viewDirection().z, 1.0);
  EXPECT_EQ(vp.snapIncrement().x, 1.0);
  const QyGePoint3d p(12.5, -3, 0);
  // With nothing placed yet the point comes back unchanged, and the matrix form agrees by being
  // the identity.
  const QyGePoint3d same = vp.LayoutToModelCoord(p);
  EXPECT_EQ(same.x, 12.5);
  EXPECT_EQ(same.y, -3);
#ifndef KV_SERVER_FAMILY
  EXPECT_TRUE(vp.getLayoutToModelCoordMatrix().isEqualTo(QyGeMatrix3d::kIdentity));
  QyArray<QyDbObjectId> ids;
  EXPECT_FALSE(vp.getEntitys(ids, true));
  EXPECT_EQ(ids.length(), 0);
#endif
  QyDbExtents extents;
  EXPECT_EQ(vp.getGeomExtents(extents), Qycore::eNotApplicable);
  Place(vp, 10, 20, 200, 100, 50, 0, 0);
  ASSERT_EQ(vp.getGeomExtents(extents), Qycore::eOk);
  // The extents are the sheet rectangle and not the model region: 10 - 200 / 2 = -90 on the left
  // and 20 + 100 / 2 = 70 at the top.
  EXPECT_EQ(extents.minPoint().x, -90);
  EXPECT_EQ(extents.maxPoint().y, 70);
  vp.setIsValid(false);
  // An invalid viewport reports a different code from the new one above, so callers can tell the
  // two apart.
  EXPECT_EQ(vp.getGeomExtents(extents), Qycore::eInvalidInput);
  // A working viewport would map its centre (10, 20) to the view centre, x 0. Getting 10 shows
  // that an invalid one hands the point back as it came.
  EXPECT_EQ(vp.LayoutToModelCoord(QyGePoint3d(10, 20, 0)).x, 10);
  EXPECT_EQ(QyDbViewport::desc()->GetFileId(), 62);
  EXPECT_TRUE(QyDbViewport::desc()->isUpgrade());
}

TEST_F(ViewportTest, TheModelViewIsAThousandDeviceUnitsWide) {
  // The expected height is 1000 * height / width as a whole number: 100 / 300 gives 333.3 and so
  // 333, and 300 / 100 gives 3000. The negative width would give -500 and ends at 1 as well.
  const struct {
    double width, height;
    int a;
  } cases[] = {{200, 100, 500},
               {300, 100, 333},
               {100, 100, 1000},
               {100, 300, 3000},
               // Flatter than 1:1000: at least one unit, never a view without height.
               {1000, 0.5, 1},
               {-200, 100, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(QyDbViewport::DeviceHeight(c.width, c.height), c.a);
  }
  // A flat viewport still maps finitely.
  QyDbViewport flat;
  // The view is 1000 x 1 device units here although the exact height would be 0.5. The sheet
  // centre still has to land on the view centre, x 40.
  Place(flat, 0, 0, 1000, 0.5, 0.25, 40, 0);
  const QyGePoint3d centre = flat.LayoutToModelCoord(QyGePoint3d(0, 0, 0));
  EXPECT_TRUE(std::isfinite(centre.x));
  EXPECT_NEAR(centre.x, 40, 1e-6);
  // The caller owns the display that PlaceModelView returns and has to release it, after the last
  // use of its view data.
  void* display = flat.PlaceModelView();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(KvDisplay::ViewData(display)->GetVylong(), 1.0);
  KvDisplay::Release(display);
}

TEST_F(ViewportTest, SheetPointsMapOntoTheModelRegion) {
  QyDbViewport vp;
  // 200 x 100 on the sheet showing 100 x 50 of the model around (10, 20).
  Place(vp, 150, 100, 200, 100, 50, 10, 20);
  // One sheet unit is half a model unit, measured from the centres. The point (250, 100) lies 100
  // to the right, so x is 10 + 50 = 60; (50, 50) gives 10 - 50 = -40 and 20 - 25 = -5. Up on the
  // sheet is up in the model.
  const struct {
    double sx, sy, mx, my;
  } cases[] = {{150, 100, 10, 20}, {250, 100, 60, 20}, {50, 50, -40, -5}, {200, 150, 35, 45}};
  for (const auto& c : cases) {
    const QyGePoint3d m = vp.LayoutToModelCoord(QyGePoint3d(c.sx, c.sy, 0));
    EXPECT_NEAR(m.x, c.mx, 1e-6) << c.sx << "," << c.sy;
    EXPECT_NEAR(m.y, c.my, 1e-6) << c.sx << "," << c.sy;
  }
  // The target moves the region.
  vp.setViewTarget(QyGePoint3d(5, -5, 0));
  const QyGePoint3d moved = vp.LayoutToModelCoord(QyGePoint3d(150, 100, 0));
  EXPECT_NEAR(moved.x, 15, 1e-6);
  EXPECT_NEAR(moved.y, 15, 1e-6);
}

TEST_F(ViewportTest, ATwistTurnsTheModelWindowAboutItsCentre) {
  QyDbViewport vp;
  Place(vp, 0, 0, 200, 100, 100, 30, 0);
  vp.setTwistAngle(0.5);
  void* display = vp.PlaceModelView();
  ASSERT_NE(display, nullptr);
  QyGePoint3d low(0, 0, 0), high(0, 0, 0);
  // This refers to data reached through the display, so everything read from it comes before the
  // Release below.
  const KvViewData& view = *KvDisplay::ViewData(display);
  view.GetViewDocBound(low, high);
  // The view turns with the window: its corners show the window's corners
  // (cx -/+ 100, cy -/+ 50) turned by -0.5 about the centre, and no more.
  EXPECT_EQ(view.GetViewAng(), -0.5);
  // Device x runs to the right edge and device y is 0. The checks below expect the window corner
  // at +100, -50 from the centre, turned with the window.
  const QyGePoint2d topRight = view.VToD(QyGePoint2d(view.GetVxlong(), 0));
  KvDisplay::Release(display);
  // The view centre turned back by the twist is the model centre.
  const double c = std::cos(-0.5), s = std::sin(-0.5);
  // The view centre (30, 0) is turned about the model origin and not left in place: with 0.5 it
  // becomes about (26.33, -14.38).
  const double cx = 30 * c, cy = 30 * s;
  EXPECT_NEAR((low.x + high.x) / 2, cx, 1e-6);
  EXPECT_NEAR((low.y + high.y) / 2, cy, 1e-6);
  // low and high are two opposite window corners after turning, not a box drawn round the window.
  // The x distance is 2 * (87.76 + 23.97), about 223.5.
  EXPECT_NEAR(high.x - low.x, 2 * (100 * c - 50 * s), 1e-6);
  // The distance is signed. Here s is negative, so it comes to 2 * (-47.94 + 43.88), about -8.1:
  // the corner called high lies below the one called low. Swapping them into order would break
  // this check.
  EXPECT_NEAR(high.y - low.y, 2 * (100 * s + 50 * c), 1e-6);
  EXPECT_NEAR(topRight.x, cx + 100 * c + 50 * s, 1e-6);
  EXPECT_NEAR(topRight.y, cy + 100 * s - 50 * c, 1e-6);
  // Unturned, the same viewport shows exactly 200 x 100.
  vp.setTwistAngle(0);
  // A display keeps the view it was made with, so the new twist needs a new one. The left edge is
  // then 30 - 100 = -70.
  display = vp.PlaceModelView();
  KvDisplay::ViewData(display)->GetViewDocBound(low, high);
  KvDisplay::Release(display);
  EXPECT_NEAR(high.x - low.x, 200, 1e-6);
  EXPECT_NEAR(high.y - low.y, 100, 1e-6);
  EXPECT_NEAR(low.x, -70, 1e-6);
}

#ifndef KV_SERVER_FAMILY
TEST_F(ViewportTest, ThePointAndMatrixFormsAgreeForAnyPlacement) {
  // A fixed seed repeats the same placements from run to run, so the i printed on a failure can be
  // found again.
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> offset(-1000, 1000), size(1, 500), angle(-3, 3),
      scale(0.01, 100);
  for (int i = 0; i < 200; ++i) {
    QyDbViewport vp;
    const double width = size(random), height = size(random);
    Place(vp, offset(random), offset(random), width, height, height * scale(random), offset(random),
          offset(random));
    vp.setViewTarget(QyGePoint3d(offset(random), offset(random), 0));
    // Each fourth placement is untwisted, so the plain case is tested along with the turned ones.
    vp.setTwistAngle(i % 4 == 0 ? 0.0 : angle(random));
    // Built once per placement and then used for five points, as a caller with many points would
    // do.
    const QyGeMatrix3d matrix = vp.getLayoutToModelCoordMatrix();
    for (int j = 0; j < 5; ++j) {
      // The factor runs from -1 to 1 of the full width and height, while the edge lies at half of
      // them. Points well outside the viewport are therefore mapped too; neither form may clip.
      const QyGePoint3d sheet(vp.centerPoint().x + (offset(random) / 1000) * width,
                              vp.centerPoint().y + (offset(random) / 1000) * height, 0);
      const QyGePoint3d byPoint = vp.LayoutToModelCoord(sheet);
      const QyGePoint3d byMatrix = matrix * sheet;
      // The tolerance grows with the distance from the origin, because rounding does: 1e-9 up to
      // distance 1, and 1e-6 at 1000.
      const double tol = 1e-9 * std::max(1.0, std::hypot(byPoint.x, byPoint.y));
      EXPECT_NEAR(byPoint.x, byMatrix.x, tol) << i;
      EXPECT_NEAR(byPoint.y, byMatrix.y, tol) << i;
    }
  }
}
#endif

void SetOddValues(QyDbViewport& vp) {
  // The negative height, the zero view height and the invalid flag below make this viewport
  // useless for mapping. Filing has to keep them all the same, without putting any right.
  vp.setHeight(-3);
  vp.setWidth(7);
  vp.setCenterPoint(QyGePoint3d(1, 2, 3));
  vp.setViewTarget(QyGePoint3d(4, 5, 6));
  vp.setViewDirection(QyGeVector3d(0, 1, 0));
  vp.setViewHeight(0);
  vp.setViewCenter(QyGePoint2d(8, 9));
  vp.setTwistAngle(0.75);
  vp.setNonRectClipOn();
  vp.setUcs(QyGePoint3d(1, 1, 1), QyGeVector3d(0, 1, 0), QyGeVector3d(-1, 0, 0));
  vp.setSnapBasePoint(QyGePoint2d(2, 3));
  vp.setSnapIncrement(QyGeVector2d(0.5, 0.25));
  vp.setGridIncrement(QyGeVector2d(10, 20));
  vp.setLensLength(35);
  vp.setFrontClipOn();
  vp.setFrontClipAtEyeOn();
  // Only the distance is set; the back clip flag stays off. The filing test expects both, so the
  // distance must not depend on the flag.
  vp.setBackClipDistance(-4);
  vp.setPerspectiveOn();
  vp.setUcsIconVisible();
  vp.setUcsIconAtCorner();
  vp.setCircleSides(100);
  vp.setSnapIsometric();
  vp.setSnapAngle(0.1);
  vp.setGridOn();
  vp.removeHiddenLines();
  vp.setLocked();
  vp.setOn();
  vp.setPlotStyleSheet(_T("mono.ctb"));
  vp.setRenderMode(3);
  vp.setBrightness(40);
  vp.setContrast(-20);
  vp.setIsValid(false);
  vp.setCustomScale(0.25);
  vp.setStandardScale(9);
}

TEST_F(ViewportTest, FilingKeepsEveryValueAndVersionOneLeavesTheScalesOut) {
  QyDbViewport source;
  SetOddValues(source);
  // The version goes to the filer that both writes and reads, so the two sides agree on which
  // fields are there.
  for (int version : {QyDb::kCurrentEntityVersion, 1}) {
    SCOPED_TRACE(version);
    QyDbDwgFiler filer(QyDb::kFileFiler, version);
    ASSERT_EQ(source.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    // A new object for each version, so nothing read in the first round can stand in for a value
    // missing in the second.
    QyDbViewport back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.height(), -3);
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.centerPoint().z, 3);
    EXPECT_EQ(back.viewTarget().y, 5);
    EXPECT_EQ(back.viewDirection().y, 1);
    EXPECT_EQ(back.viewCenter().y, 9);
    EXPECT_EQ(back.twistAngle(), 0.75);
    EXPECT_TRUE(back.isNonRectClipOn());
    QyGePoint3d origin;
    QyGeVector3d x, y;
    back.getUcs(origin, x, y);
    EXPECT_EQ(y.x, -1);
    EXPECT_EQ(back.snapIncrement().y, 0.25);
    EXPECT_EQ(back.gridIncrement().y, 20);
    EXPECT_EQ(back.lensLength(), 35);
    EXPECT_TRUE(back.isFrontClipOn());
    EXPECT_FALSE(back.isBackClipOn());
    EXPECT_TRUE(back.isFrontClipAtEyeOn());
    EXPECT_EQ(back.backClipDistance(), -4);
    EXPECT_TRUE(back.isPerspectiveOn());
    EXPECT_TRUE(back.isUcsIconVisible());
    EXPECT_FALSE(back.isUcsIconAtOrigin());
    EXPECT_EQ(back.circleSides(), 100);
    EXPECT_TRUE(back.isSnapIsometric());
    EXPECT_EQ(back.snapAngle(), 0.1);
    EXPECT_TRUE(back.isGridOn());
    EXPECT_TRUE(back.hiddenLinesRemoved());
    EXPECT_TRUE(back.isLocked());
    EXPECT_TRUE(back.isOn());
    EXPECT_EQ(CString(back.plotStyleSheet()), CString(_T("mono.ctb")));
    EXPECT_EQ(back.renderMode(), 3);
    EXPECT_EQ(back.brightness(), 40);
    EXPECT_EQ(back.contrast(), -20);
    EXPECT_FALSE(back.isValid());
    // Version 1 holds no scales, so the reader keeps the values of a new viewport, 1.0 and 2,
    // instead of 0.25 and 9.
    EXPECT_EQ(back.customScale(), version > 1 ? 0.25 : 1.0);
    EXPECT_EQ(back.standardScale(), version > 1 ? 9 : 2);
  }
}

// Adds a document and a paper layout to the layout fixture. A test puts its boxes into model space
// first, then calls RegenModel, because viewports look into the model display and not straight
// into the block.
class ViewportEntitiesTest : public LayoutTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since the document and the new layout are built on what it
    // prepares.
    LayoutTest::SetUp();
    ShowInDocument();
    paper = AddPaperLayout(_T("Sheet1"), &paperBlock);
  }

  // Draws model space into the model layout's display, where the viewports look.
  void RegenModel() {
    // The ASSERTs leave only this helper when they fail. The test that called it goes on, with the
    // failure recorded.
    KvLayoutViewportComponent* model = ImpOf(ModelLayout())->GetViewprotComponent();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->DisplayHandle(), nullptr);
    QyDbObjectId space = db->modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(model->DisplayHandle(), space, nullptr, true, false, 0));
  }

  // A viewport on the sheet: 200 x 100 at (100, 100) showing model x -50..150, y 0..100.
  QyDbObjectId AddViewport(bool on = true) {
    auto* vp = new QyDbViewport();
    Place(*vp, 100, 100, 200, 100, 100, 50, 50);
    if (!on) vp->setOff();
    // The viewport goes into the block of the paper layout, not into model space, where it would
    // find nothing.
    QyDbObjectPointer<QyDbBlockTableRecord> record(paperBlock, QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, vp), Qycore::eOk);
    // Still open after the append; closing it lets the tests open it again by its id for reading
    // or writing.
    vp->close();
    return id;
  }

  QyDbObjectId AddLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    // The record and its table both have to be closed, or opening the layer later to change it
    // would meet an object still in use.
    layer->close();
    table->close();
    return id;
  }

#ifndef KV_SERVER_FAMILY
  std::vector<QyDbObjectId> Found(const QyDbObjectId& viewport, bool crossing, bool& result) {
    QyDbObjectPointer<QyDbViewport> vp(viewport, QyDb::kForRead);
    QyArray<QyDbObjectId> ids;
    result = vp->getEntitys(ids, crossing);
    std::vector<QyDbObjectId> out;
    for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
    // Sorted and without duplicates, so results compare as sets. Expected lists with more than one
    // id have to be sorted in the same way, and an entity reported twice does not fail a test.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
#endif

  // The layout itself and the block that holds its entities; sheet entities are appended to the
  // block.
  QyDbObjectId paper, paperBlock;
};

#ifndef KV_SERVER_FAMILY

TEST_F(ViewportEntitiesTest, CrossingAndInsideModesChooseByTheSheetRectangle) {
  // The window runs from x -50 to 150 and y 0 to 100. This box lies wholly in it, and the next
  // one, x 140 to 160, straddles the right edge, so only the crossing mode takes it.
  const QyDbObjectId inside = AddBox(db->modelSpace(), 0, 10, 20, 30);
  const QyDbObjectId crossing = AddBox(db->modelSpace(), 140, 40, 160, 60);
  AddBox(db->modelSpace(), 300, 300, 310, 310);  // outside the model window
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  bool result = false;
  std::vector<QyDbObjectId> want = {inside, crossing};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Found(vp, true, result), want);
  EXPECT_TRUE(result);
  EXPECT_EQ(Found(vp, false, result), std::vector<QyDbObjectId>{inside});
}

// Under a twist the sheet rectangle shows a turned window of the model. What a twisted
// viewport finds is checked against that window itself: the sheet's corners carried into the
// model, and each box compared with the turned rectangle edge by edge and corner by corner.
class TwistedViewportTest : public ViewportEntitiesTest,
                            public ::testing::WithParamInterface<double> {
 protected:
  using Quad = std::vector<QyGePoint2d>;

  // Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line
  // from o to a, zero when it lies on that line.
  static double Cross(const QyGePoint2d& o, const QyGePoint2d& a, const QyGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  }
  // Inside (strictly, or on the border too) a convex quad of either winding.
  static bool In(const Quad& q, const QyGePoint2d& p, bool strict) {
    // The point is inside when it is on the same side of all the edges. Both signs are followed
    // because the winding of the quad is not known.
    bool pos = true, neg = true;
    for (size_t i = 0; i < q.size(); ++i) {
      const double c = Cross(q[i], q[(i + 1) % q.size()], p);
      pos = pos && (strict ? c > 0 : c >= 0);
      neg = neg && (strict ? c < 0 : c <= 0);
    }
    return pos || neg;
  }
  static bool SegmentsMeet(const QyGePoint2d& a, const QyGePoint2d& b, const QyGePoint2d& c,
                           const QyGePoint2d& d) {
    // The segments cross when the ends of each lie on different sides of the other. Zero counts as
    // not positive, which settles touching ends one way; the test leaves out boxes that close to
    // the border.
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
  }
  static bool Overlap(const Quad& w, const Quad& b) {
    // Corners alone are not enough: a long box laid across the window can have none of its corners
    // inside and hold none of the window's, and then only the crossing edges tell.
    for (const QyGePoint2d& p : b)
      if (In(w, p, false)) return true;
    for (const QyGePoint2d& p : w)
      if (In(b, p, false)) return true;
    for (size_t i = 0; i < w.size(); ++i)
      for (size_t j = 0; j < b.size(); ++j)
        if (SegmentsMeet(w[i], w[(i + 1) % 4], b[j], b[(j + 1) % 4])) return true;
    return false;
  }
  static bool Inside(const Quad& w, const Quad& b) {
    // The window is convex, so a box with its four corners strictly inside lies inside as a whole.
    return std::all_of(b.begin(), b.end(), [&](const QyGePoint2d& p) { return In(w, p, true); });
  }
  // The window grown (or shrunk) about its centre.
  static Quad Scaled(const Quad& w, double k) {
    // The mean of the four corners is the centre of the rectangle. With k = 1.001 a corner 111.8
    // from it moves out by about 0.11.
    QyGePoint2d c(0, 0);
    for (const QyGePoint2d& p : w) c = QyGePoint2d(c.x + p.x / 4, c.y + p.y / 4);
    Quad out;
    for (const QyGePoint2d& p : w)
      out.push_back(QyGePoint2d(c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k));
    return out;
  }
};

TEST_P(TwistedViewportTest, FindsWhatTheTurnedWindowTakes) {
  const double twist = GetParam();
  auto* vp = new QyDbViewport();
  // 200 x 100 at (100, 100) on the sheet, a window of 200 x 100 model units about (50, 50).
  Place(*vp, 100, 100, 200, 100, 100, 0, 0);
  // The middle of the window comes from the target and the view centre stays at (0, 0). A twist
  // turns the view centre about the origin, so any other view centre would move the window away
  // from (50, 50).
  vp->setViewTarget(QyGePoint3d(50, 50, 0));
  vp->setTwistAngle(twist);
  QyDbObjectId viewport;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(paperBlock, QyDb::kForWrite);
    ASSERT_EQ(record->appendAcDbEntity(viewport, vp), Qycore::eOk);
  }
  // Taken while the viewport is still open; it is closed on the next line and then reached only
  // through its id.
  const QyGeMatrix3d toModel = vp->getLayoutToModelCoordMatrix();
  vp->close();
  Quad window;
  // The corners of the sheet rectangle, in order round it. Overlap and In walk from one corner to
  // the next, so the order must be kept.
  for (const QyGePoint3d& corner : {QyGePoint3d(0, 50, 0), QyGePoint3d(200, 50, 0),
                                    QyGePoint3d(200, 150, 0), QyGePoint3d(0, 150, 0)}) {
    QyGePoint3d p = corner;
    p.transformBy(toModel);
    window.push_back(QyGePoint2d(p.x, p.y));
  }
  // Boxes at the window's corners and edge midpoints, a little in and a little out, and
  // boxes strewn about it; those within a hair of changing their answer are left out.
  std::vector<std::pair<QyGePoint2d, double>> boxes;  // centre and half size
  // Four corners and four edge midpoints with 25 shifts each make 200 boxes. Their half size is 2,
  // so without a twist a shift of 2.5 straight out from an edge clears it by 0.5, and the same
  // shift inwards leaves the box inside.
  for (size_t i = 0; i < 4; ++i) {
    const QyGePoint2d& p = window[i];
    const QyGePoint2d& q = window[(i + 1) % 4];
    const QyGePoint2d mid((p.x + q.x) / 2, (p.y + q.y) / 2);
    for (const QyGePoint2d& at : {p, mid})
      for (double dx : {-4.0, -2.5, 0.0, 2.5, 4.0})
        for (double dy : {-4.0, -2.5, 0.0, 2.5, 4.0})
          boxes.push_back({QyGePoint2d(at.x + dx, at.y + dy), 2.0});
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(-80, 180), y(-80, 180), size(0.5, 15);
  for (int i = 0; i < 200; ++i) boxes.push_back({QyGePoint2d(x(random), y(random)), size(random)});
  // A box is kept only when the slightly larger and the slightly smaller window give the same
  // answer, so rounding cannot decide an expected result.
  const Quad grown = Scaled(window, 1.001), shrunk = Scaled(window, 0.999);
  // Boxes by their number, so that a failure names them.
  std::vector<QyDbObjectId> added;
  std::vector<size_t> crossing, inside;
  for (const auto& [c, h] : boxes) {
    const Quad box = {QyGePoint2d(c.x - h, c.y - h), QyGePoint2d(c.x + h, c.y - h),
                      QyGePoint2d(c.x + h, c.y + h), QyGePoint2d(c.x - h, c.y + h)};
    const bool meets = Overlap(window, box), within = Inside(window, box);
    if (Overlap(grown, box) != Overlap(shrunk, box) || Inside(grown, box) != Inside(shrunk, box))
      continue;
    // added.size() is the number that this box gets below, so it has to be read before the
    // push_back. Both lists grow in rising order and match the sorted result of numbers().
    if (meets) crossing.push_back(added.size());
    if (within) inside.push_back(added.size());
    added.push_back(AddBox(db->modelSpace(), c.x - h, c.y - h, c.x + h, c.y + h));
  }
  // Guards the comparison itself: if the two lists were equal or empty, the modes could not be
  // told apart.
  ASSERT_GT(crossing.size(), inside.size());
  ASSERT_FALSE(inside.empty());
  RegenModel();
  // Turns ids back into box numbers. An id that was never added becomes added.size(), a number
  // found in neither expected list, so it shows up as a failure.
  auto numbers = [&](const std::vector<QyDbObjectId>& ids) {
    std::vector<size_t> out;
    for (const QyDbObjectId& id : ids)
      out.push_back(size_t(std::find(added.begin(), added.end(), id) - added.begin()));
    std::sort(out.begin(), out.end());
    return out;
  };
  bool result = false;
  EXPECT_EQ(numbers(Found(viewport, true, result)), crossing);
  EXPECT_EQ(numbers(Found(viewport, false, result)), inside);
}

// A moderate twist, an eighth of a turn, a turn the other way past a right angle, and none at all.
// The last one holds the same code to the plain rectangle.
INSTANTIATE_TEST_SUITE_P(Twists, TwistedViewportTest,
                         ::testing::Values(0.5, std::atan(1.0), -2.0, 0.0));

TEST_F(ViewportEntitiesTest, NamedLayersHideTheirEntitiesInThisViewportOnly) {
  const QyDbObjectId hidden = AddLayer(_T("Hidden"));
  const QyDbObjectId shown = AddBox(db->modelSpace(), 0, 10, 20, 30);
  const QyDbObjectId onHidden = AddBox(db->modelSpace(), 30, 10, 40, 30);
  {
    // Opened in its own scope, so the box is closed again before RegenModel draws it with the new
    // layer.
    QyDbObjectPointer<QyDbEntity> box(onHidden, QyDb::kForWrite);
    box->setLayer(hidden);
  }
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  const QyDbObjectId other = AddViewport();
  {
    QyDbObjectPointer<QyDbViewport> viewport(vp, QyDb::kForWrite);
    // The hidden layers are read from the viewport's extended data: an application name under
    // 1001, then one layer name under each 1003. A name without a layer behind it must do no harm
    // to the others.
    resbuf* list = Kv::qyutNewRb(1001);
    list->resval.rstring = Kv::NewString(_T("ACAD"));
    list->rbnext = Kv::qyutNewRb(1003);
    list->rbnext->resval.rstring = Kv::NewString(_T("Hidden"));
    list->rbnext->rbnext = Kv::qyutNewRb(1003);
    list->rbnext->rbnext->resval.rstring = Kv::NewString(_T("NoSuchLayer"));
    ASSERT_EQ(viewport->setXData(list), Qycore::eOk);
    // The list still belongs to the caller after setXData and is released here.
    Kv::qyutRelRb(list);
  }
  bool result = false;
  EXPECT_EQ(Found(vp, true, result), std::vector<QyDbObjectId>{shown});
  std::vector<QyDbObjectId> both = {shown, onHidden};
  std::sort(both.begin(), both.end());
  // The second viewport has the same window but no such data, so the layer is hidden per viewport
  // and not in the model.
  EXPECT_EQ(Found(other, true, result), both);
}

TEST_F(ViewportEntitiesTest, AViewportThatIsOffFindsNothing) {
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  RegenModel();
  const QyDbObjectId vp = AddViewport(false);
  QyDbObjectPointer<QyDbViewport> viewport(vp, QyDb::kForRead);
  QyArray<QyDbObjectId> ids;
  ids.append(db->modelSpace());  // entries from before go as well
  EXPECT_FALSE(viewport->getEntitys(ids, true));
  EXPECT_EQ(ids.length(), 0);
}

// The target's model-space entities of the class, in order.
std::vector<QyDbObjectId> EntitiesOf(QyDbDatabase* db, const QyDbObjectId& block) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it, true, true);
  for (; it != nullptr && !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    // An entry whose id cannot be read is left out and the walk goes on.
    if (it->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  // The caller owns the iterator; deleting a null one does nothing.
  delete it;
  (void)db;
  return ids;
}

TEST_F(ViewportEntitiesTest, AWriteBlockTurnsAViewportIntoAClippedBlockOfWhatItShows) {
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  AddBox(db->modelSpace(), 140, 40, 160, 60);
  AddBox(db->modelSpace(), 300, 300, 310, 310);
  RegenModel();
  const QyDbObjectId shown = AddViewport();
  const QyDbObjectId invisible = AddViewport();
  {
    QyDbObjectPointer<QyDbEntity> vp(invisible, QyDb::kForWrite);
    // An invisible viewport still becomes a clipped block, only without the frame polyline.
    vp->setVisibility(QyDb::kInvisible);
  }
  QyGeMatrix3d toModel;
  {
    QyDbObjectPointer<QyDbViewport> vp(shown, QyDb::kForRead);
    // Read from the source before the wblock, to work out afterwards where the block has to stand.
    toModel = vp->getLayoutToModelCoordMatrix();
  }
  for (const QyDbObjectId& vp : {shown, invisible}) {
    SCOPED_TRACE(vp == shown ? "shown" : "invisible");
    QyDbDatabase* target = nullptr;
    QyDbIdMapping callerMapping;
    QyDbObjectIdArray ids;
    ids.append(vp);
    ASSERT_EQ(db->wblock(target, ids, QyGePoint3d(1, 2, 0), &callerMapping, false), Qycore::eOk);
    // The new database belongs to the caller. Taking it over here frees it even when a later
    // ASSERT leaves the test.
    std::unique_ptr<QyDbDatabase> owned(target);
    const std::vector<QyDbObjectId> top = EntitiesOf(target, target->modelSpace());
    ASSERT_EQ(top.size(), 1u);
    QyDbObjectPointer<QyDbBlockReference> reference(top[0], QyDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Qycore::eOk);
    // Placed back onto the sheet: the block's model origin goes where the sheet shows it.
    const QyGePoint3d origin = toModel.inverse() * QyGePoint3d(0, 0, 0);
    // The scale is 1 and model (50, 50) shows at sheet (100, 100), so the model origin falls on
    // (50, 50). The base point (1, 2, 0) given to wblock does not shift it.
    EXPECT_NEAR(reference->position().x, origin.x, 1e-9);
    EXPECT_NEAR(reference->position().y, origin.y, 1e-9);
    QyDbObjectPointer<QyDbSpatialFilter> filter(reference->referenceImp()->GetSpatialFilterId(),
                                                QyDb::kForRead);
    ASSERT_EQ(filter.openStatus(), Qycore::eOk);
    QyArray<QyGePoint2d> boundary;
    filter->boundary(boundary);
    ASSERT_EQ(boundary.length(), 4);
    // The clip boundary is in the block's own model coordinates, the window from -50 to 150 by 0
    // to 100, and not in sheet units.
    EXPECT_NEAR(boundary[0].x, -50, 1e-6);
    EXPECT_NEAR(boundary[1].y, 100, 1e-6);
    EXPECT_NEAR(boundary[2].x, 150, 1e-6);
    const std::vector<QyDbObjectId> inside = EntitiesOf(target, reference->blockTableRecord());
    // Two boxes lie in or across the window and the third is left behind. The visible viewport
    // adds its frame, which makes three.
    ASSERT_EQ(inside.size(), vp == shown ? 3u : 2u);
    size_t frames = 0, boxes = 0;
    QyDbObjectId firstBox;
    for (const QyDbObjectId& id : inside) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      // cast gives null for an object of another class, so the two casts sort the entities into
      // frames and boxes.
      if (const QyDbPolyline* frame = QyDbPolyline::cast(entity.object())) {
        ++frames;
        EXPECT_EQ(frame->numVerts(), 4u);
        EXPECT_TRUE(frame->isClosed());
      } else if (LayoutTestBox::cast(entity.object()) != nullptr) {
        ++boxes;
      }
    }
    EXPECT_EQ(frames, vp == shown ? 1u : 0u);
    EXPECT_EQ(boxes, 2u);
    // The caller's mapping has to lead from the viewport to an entity inside the block, yet the
    // pair is not marked as cloned, because the viewport itself was not copied.
    QyDbIdPair pair(vp, QyDbObjectId(), false);
    ASSERT_TRUE(callerMapping.compute(pair));
    EXPECT_TRUE(std::find(inside.begin(), inside.end(), pair.value()) != inside.end());
    EXPECT_FALSE(pair.isCloned());
  }
}

TEST_F(ViewportEntitiesTest, AViewportInModelSpaceOrWithoutADocumentFindsNothing) {
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  RegenModel();
  auto* vp = new QyDbViewport();
  Place(*vp, 100, 100, 200, 100, 100, 50, 50);
  QyDbObjectId id;
  {
    // Appended to model space itself; it is switched on and would otherwise cover the box.
    QyDbObjectPointer<QyDbBlockTableRecord> record(db->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(record->appendAcDbEntity(id, vp), Qycore::eOk);
    vp->close();
  }
  bool result = true;
  EXPECT_TRUE(Found(id, true, result).empty());
  EXPECT_FALSE(result);
  const QyDbObjectId onSheet = AddViewport();
  // Puts a null document service in place for the rest of the test. The viewport on the sheet has
  // a box in its window, so the empty answer comes from the lack of a document.
  const KvScopedService<KvDatabaseDocumentService> noDocuments(nullptr);
  EXPECT_TRUE(Found(onSheet, true, result).empty());
  EXPECT_FALSE(result);
}
#endif

// What the sheet is handed for a viewport: its rectangle, clip, scale and how many entities
// its display holds.
struct DrawnViewport {
  QyGePoint3d lowerLeft, upperRight;
  // Empty when only the rectangle bounds the viewport.
  std::vector<QyGePoint3d> clip;
  double scale = 0;
  size_t entities = 0;
};

// Stands in for the geometry that a world draw writes to and notes each viewport unit instead of
// drawing it, so that tests can look at what the viewport handed over.
class RecordingViewports : public QyGiWorldGeometryImp {
 public:
  RecordingViewports() : QyGiWorldGeometryImp(nullptr) {}
  bool ViewProt(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                const std::vector<QyGePoint3d>& clip, void* display, double scale) override {
    std::set<long long> ids;
    // The rectangle is far larger than any model used here and crossing is enough, so this takes
    // all that the display holds. The set counts an entity once even if it is reported more often.
    KvDisplay::GetSSGetEntity(-1e6, -1e6, 1e6, 1e6, display, SpaceData::kGetCross, false, ids, true,
                              false);
    drawn.push_back({lowerLeft, upperRight, clip, scale, ids.size()});
    // The receiver of the unit owns the display. It is released only after the entities have been
    // counted.
    KvDisplay::Release(display);
    return true;
  }
  std::vector<DrawnViewport> drawn;
};

class ViewportDrawTest : public ViewportEntitiesTest {
 protected:
  // Draws the viewport through a world draw of the kind; the traits' visibility afterwards.
  QyDb::Visibility Draw(const QyDbObjectId& id, QyGiRegenType kind = kQyGiStandardDisplay) {
    // New traits for each draw, so the visibility returned comes from this draw and not from an
    // earlier one.
    QyGiSubEntityTraitsImp traits(db.get(), nullptr, 1.0);
    QyGiWorldDrawImp draw(&geometry, &traits, false, kind);
    QyDbObjectPointer<QyDbViewport> vp(id, QyDb::kForRead);
    EXPECT_EQ(vp.openStatus(), Qycore::eOk);
    EXPECT_TRUE(vp->worldDraw(&draw));
    return traits.visibility();
  }

  // Opens the viewport for writing, applies the change and closes it on return, so that a
  // following Draw can open it for reading.
  template <class F>
  void Change(const QyDbObjectId& id, F change) {
    QyDbObjectPointer<QyDbViewport> vp(id, QyDb::kForWrite);
    ASSERT_EQ(vp.openStatus(), Qycore::eOk);
    change(*vp.object());
  }

  RecordingViewports geometry;
};

TEST_F(ViewportDrawTest, TheModelEntitiesInTheWindowGoIntoOneViewportUnit) {
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  AddBox(db->modelSpace(), 140, 40, 160, 60);
  AddBox(db->modelSpace(), 300, 300, 310, 310);
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  Draw(vp);
  ASSERT_EQ(geometry.drawn.size(), 1u);
  const DrawnViewport& d = geometry.drawn[0];
  EXPECT_EQ(d.entities, 2u);
  // The rectangle is in sheet units: 100 - 200 / 2 = 0 and 100 - 100 / 2 = 50 at the lower left,
  // (200, 150) at the upper right.
  EXPECT_EQ(d.lowerLeft.x, 0);
  EXPECT_EQ(d.lowerLeft.y, 50);
  EXPECT_EQ(d.upperRight.x, 200);
  EXPECT_EQ(d.upperRight.y, 150);
  EXPECT_TRUE(d.clip.empty());
  EXPECT_EQ(d.scale, 1.0);
  // Off: the unit comes without content.
  Change(vp, [](QyDbViewport& v) { v.setOff(); });
  Draw(vp);
  // The count goes up for a viewport that is off, since its unit is still handed over; for an
  // invalid one below it stays at 2.
  ASSERT_EQ(geometry.drawn.size(), 2u);
  EXPECT_EQ(geometry.drawn[1].entities, 0u);
  // Not valid: nothing at all.
  Change(vp, [](QyDbViewport& v) { v.setIsValid(false); });
  Draw(vp);
  EXPECT_EQ(geometry.drawn.size(), 2u);
}

TEST_F(ViewportDrawTest, TheContentScaleFollowsTheCustomScaleUnlessLocked) {
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  // The scale is 1 / custom, so 0.5 gives 2 and 4 gives 0.25. At 0.01 and below the content stays
  // at 1 instead of growing a hundredfold or more, and a locked viewport stays at 1 too.
  const struct {
    double custom;
    bool locked;
    double scale;
  } cases[] = {{0.5, false, 2.0},
               {4.0, false, 0.25},
               {0.005, false, 1.0},
               {0.01, false, 1.0},
               {0.5, true, 1.0}};
  for (const auto& c : cases) {
    // The cases share one viewport, so the lock is set or cleared each time and does not carry
    // over.
    Change(vp, [&](QyDbViewport& v) {
      v.setCustomScale(c.custom);
      if (c.locked)
        v.setLocked();
      else
        v.setUnlocked();
    });
    geometry.drawn.clear();
    Draw(vp);
    ASSERT_EQ(geometry.drawn.size(), 1u);
    EXPECT_EQ(geometry.drawn[0].scale, c.scale) << c.custom << " " << c.locked;
  }
}

TEST_F(ViewportDrawTest, APolylineClipsTheViewportAndACircleDoesNot) {
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  auto* outline = new QyDbPolyline();
  outline->addVertexAt(0, QyGePoint2d(10, 60));
  // This vertex carries an extra 0.5, yet the clip below has exactly three points: the vertices
  // are taken as they are, with none added between them.
  outline->addVertexAt(1, QyGePoint2d(190, 60), 0.5);
  outline->addVertexAt(2, QyGePoint2d(100, 140));
  auto* circle = new QyDbCircle(QyGePoint3d(100, 100, 0), QyGeVector3d::kZAxis, 30);
  QyDbObjectId outlineId, circleId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(paperBlock, QyDb::kForWrite);
    ASSERT_EQ(record->appendAcDbEntity(outlineId, outline), Qycore::eOk);
    ASSERT_EQ(record->appendAcDbEntity(circleId, circle), Qycore::eOk);
    outline->close();
    circle->close();
  }
  // The clip flag stays off: the clip entity alone decides.
  Change(vp, [&](QyDbViewport& v) { v.setNonRectClipEntityId(outlineId); });
  Draw(vp);
  ASSERT_EQ(geometry.drawn.size(), 1u);
  const std::vector<QyGePoint3d>& clip = geometry.drawn[0].clip;
  ASSERT_EQ(clip.size(), 3u);
  EXPECT_EQ(clip[1].x, 190);
  EXPECT_EQ(clip[2].y, 140);
  Change(vp, [&](QyDbViewport& v) { v.setNonRectClipEntityId(circleId); });
  Draw(vp);
  ASSERT_EQ(geometry.drawn.size(), 2u);
  // With a circle as clip entity the unit still comes, but with no clip points, so just the
  // rectangle bounds it.
  EXPECT_TRUE(geometry.drawn[1].clip.empty());
}

TEST_F(ViewportDrawTest, NamedLayersAreLeftOutOfThisViewportsDrawing) {
  const QyDbObjectId hidden = AddLayer(_T("Hidden"));
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  const QyDbObjectId onHidden = AddBox(db->modelSpace(), 30, 10, 40, 30);
  {
    QyDbObjectPointer<QyDbEntity> box(onHidden, QyDb::kForWrite);
    box->setLayer(hidden);
  }
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  const QyDbObjectId other = AddViewport();
  Change(vp, [](QyDbViewport& v) {
    resbuf* list = Kv::qyutNewRb(1001);
    list->resval.rstring = Kv::NewString(_T("ACAD"));
    list->rbnext = Kv::qyutNewRb(1003);
    // Written in small letters while the layer is called Hidden: the names have to match without
    // regard to case.
    list->rbnext->resval.rstring = Kv::NewString(_T("hidden"));
    EXPECT_EQ(v.setXData(list), Qycore::eOk);
    Kv::qyutRelRb(list);
  });
  Draw(vp);
  Draw(other);
  ASSERT_EQ(geometry.drawn.size(), 2u);
  EXPECT_EQ(geometry.drawn[0].entities, 1u);
  EXPECT_EQ(geometry.drawn[1].entities, 2u);
}

TEST_F(ViewportDrawTest, AViewportOnANonPlottableLayerIsHiddenWhenPlotting) {
  RegenModel();
  const QyDbObjectId layer = AddLayer(_T("Frames"));
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
    // The flag is on the layer and not on the viewport, so the draw has to look up the layer to
    // find it.
    record->setIsPlottable(false);
  }
  const QyDbObjectId vp = AddViewport();
  {
    QyDbObjectPointer<QyDbEntity> entity(vp, QyDb::kForWrite);
    entity->setLayer(layer);
  }
  // Only the visibility in the traits differs between the two kinds of draw. The unit itself is
  // handed over both times, which the count of 2 at the end confirms.
  EXPECT_EQ(Draw(vp, kQyGiListDisplay), QyDb::kInvisible);
  EXPECT_EQ(Draw(vp, kQyGiStandardDisplay), QyDb::kVisible);
  EXPECT_EQ(geometry.drawn.size(), 2u);
}

// Every line end a display hands to its drawer, in the sheet's coordinates.
class SheetPoints : public KvVboDrawInterface {
 public:
  // Keeps a reference to the view data, so the sheet's display must stay alive while lines are
  // drawn.
  explicit SheetPoints(const KvViewData& sheet) : m_sheet(sheet) {}
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d*) override {
    // n counts the indices and not the vertices: two entries of i make one line, so a corner
    // shared by two sides is recorded twice.
    for (uint16_t k = 0; k < n; ++k)
      points.push_back(m_sheet.LToD(QyGePoint3d(v[i[k]].x, v[i[k]].y, 0)));
  }
  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d*) override {
    for (uint16_t k = 0; k < n; ++k)
      points.push_back(m_sheet.LToD(QyGePoint3d(v[i[k]].x, v[i[k]].y, 0)));
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  bool Has(double x, double y) const {
    return std::any_of(points.begin(), points.end(), [&](const QyGePoint3d& p) {
      // A loose match of 0.05 sheet units, wide enough for rounding on the way through the display
      // and far smaller than the boxes.
      return std::fabs(p.x - x) < 0.05 && std::fabs(p.y - y) < 0.05;
    });
  }

  std::vector<QyGePoint3d> points;

 private:
  const KvViewData& m_sheet;
};

TEST_F(ViewportEntitiesTest, TheRegeneratedSheetShowsTheModelThroughTheViewportTurnedByItsTwist) {
  AddBox(db->modelSpace(), 0, 10, 20, 30);
  AddBox(db->modelSpace(), 400, 10, 420, 30);  // beyond the viewport's window
  RegenModel();
  const QyDbObjectId vp = AddViewport();
  for (const double twist : {0.0, 0.5}) {
    SCOPED_TRACE(twist);
    {
      QyDbObjectPointer<QyDbViewport> v(vp, QyDb::kForWrite);
      v->setTwistAngle(twist);
    }
    // A new display for each twist, so lines from the round before cannot answer for this one.
    void* sheet = KvDisplay::InitDisplay(nullptr, nullptr);
    QyDbObjectId block = paperBlock;
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(sheet, block, nullptr, false, false, 0.0));
    SheetPoints drawn(*KvDisplay::ViewData(sheet));
    // Plays the finished display back into drawn, which collects the line ends.
    ASSERT_TRUE(KvDisplay::GetDisplayWebData(nullptr, sheet, &drawn, 0, nullptr));
    // The frame, then each model corner m at (50, 50) + m turned by the twist.
    EXPECT_TRUE(drawn.Has(0, 50));
    EXPECT_TRUE(drawn.Has(200, 150));
    // The view centre turns with the twist, so the model origin stays at sheet (50, 50). With 0.5
    // the corner (20, 10) lands at 50 + 17.55 - 4.79 = 62.76 and 50 + 9.59 + 8.78 = 68.36.
    const double c = std::cos(twist), s = std::sin(twist);
    for (const QyGePoint2d& m :
         {QyGePoint2d(0, 10), QyGePoint2d(20, 10), QyGePoint2d(20, 30), QyGePoint2d(0, 30)})
      EXPECT_TRUE(drawn.Has(50 + m.x * c - m.y * s, 50 + m.x * s + m.y * c)) << m.x << " " << m.y;
    // Four frame sides and four box sides: the far box is not drawn.
    EXPECT_EQ(drawn.points.size(), 16u);
    KvDisplay::Release(sheet);
  }
}

// Every field with a value of its own, filed in the order and kinds that drawings written before
// hold, and read back whole.
TEST_F(ViewportTest, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbViewport viewport;
  QyDbViewportImp& v = *viewport.viewportImp();
  int n = 0;
  // A point uses up one number per coordinate: m_height is 1.5, m_width 2.5 and m_centerPoint
  // (3,4,5). Flags are 1 at odd numbers and 0 at even ones, so m_frontClipOn at 33 is s1 and
  // m_backClipOn at 34 is s0.
  KvTest::VaryAll(
      n, v.m_height, v.m_width, v.m_centerPoint, v.m_viewTarget, v.m_viewDirection, v.m_viewHeight,
      v.m_viewCenter, v.m_twistAngle, v.m_nonRectClipOn, v.m_ucsOrigin, v.m_ucsXAxis, v.m_ucsYAxis,
      v.m_snapBasePoint, v.m_snapIncrement, v.m_gridIncrement, v.m_lensLength, v.m_frontClipOn,
      v.m_backClipOn, v.m_frontClipAtEye, v.m_frontClipDistance, v.m_backClipDistance,
      v.m_perspectiveOn, v.m_ucsFollowMode, v.m_ucsIconVisible, v.m_ucsIconAtOrigin, v.m_fastZoomOn,
      v.m_circleSides, v.m_snapOn, v.m_snapIsometric, v.m_snapAngle, v.m_gridOn,
      v.m_hiddenLinesRemoved, v.m_locked, v.m_on, v.m_plotStyleSheet, v.m_renderMode,
      v.m_brightness, v.m_contrast, v.m_valid, v.m_customScale, v.m_standardScale);
  std::string again;
  // The items before r1.5 belong to none of the varied fields, and neither does id8002:0 after the
  // clip flag. Plane points are filed with a zero z, as in p(13,14,0). The two scales come last,
  // r56.5 and s57.
  EXPECT_EQ(KvTest::FiledItemsOf(viewport, 2, &again),
            "s1 l16777216 id8003:0 id8003:0 r1 l0 l-3 p(0,0,1) id8003:0 ?-9000 "
            "?-9002 l0 r1.5 r2.5 p(3,4,5) p(6,7,8) p(9,10,11) r12.5 p(13,14,0) "
            "r15.5 s0 id8002:0 p(17,18,19) p(20,21,22) p(23,24,25) p(26,27,0) "
            "p(28,29,0) p(30,31,0) r32.5 s1 s0 s1 r36.5 r37.5 s0 s1 s0 s1 s0 s43 "
            "s0 s1 r46.5 s1 s0 s1 s0 t\"t51\" s52 r53.5 r54.5 s1 r56.5 s57");
  EXPECT_EQ(again, KvTest::FiledItemsOf(viewport, 2));
}

}  // namespace
