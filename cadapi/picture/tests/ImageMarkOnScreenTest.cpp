// An image mark of a database reaches the screen in both families: regenerated into the
// document's display it becomes an owner-drawn unit with a net of lines to pick it by, and the
// unit's record paints the picture into its box; the desktop family's display drawer paints it
// there too.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/builder/GraphUnitDraw.h"
#endif

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Pixel (x, y) against the colour, for a picture on document (10, 10) to (50, 30): pixels 10
// to 49 across and 50 to 69 down.
void ExpectPicture(CDC& dc) {
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {
      {12, 52, kRed},   {47, 52, kBlue},  {12, 67, kGreen}, {47, 67, kYellow},
      {29, 45, kBlack}, {55, 60, kBlack}, {5, 60, kBlack},  {30, 72, kBlack},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
}

// A black view-sized picture to paint into.
struct Screen {
  CDC dc;
  CBitmap bitmap;
  explicit Screen(int width, int height) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&bitmap);
  }
};

class ImageMarkOnScreen : public RegenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "kvmarkscreenXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // A 20 x 10 picture in four quarters: red and blue on top, green and yellow below.
    file = folder + "/quarters.png";
    Screen picture(20, 10);
    picture.dc.FillSolidRect(0, 0, 10, 5, kRed);
    picture.dc.FillSolidRect(10, 0, 10, 5, kBlue);
    picture.dc.FillSolidRect(0, 5, 10, 5, kGreen);
    picture.dc.FillSolidRect(10, 5, 10, 5, kYellow);
    ASSERT_TRUE(picture.bitmap.WritePng(file.c_str()));

    // Fitted to a box 20 high at (30, 20): the picture covers document (10, 10) to (50, 30).
    auto* mark = new QyDbKvImageMark();
    if (Embedded())
      ASSERT_TRUE(mark->ReadImageData(CString(file.c_str())));
    else
      mark->setImageFile(CString(file.c_str()));
    mark->setPosition(QyGePoint3d(30, 20, 0));
    mark->setWidth(40);
    mark->setHeight(20);
    markId = Add(mark);
  }

  void TearDown() override {
    RegenTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Whether the mark carries the picture inside itself rather than naming its file.
  bool Embedded() const { return GetParam(); }

  std::string folder;
  std::string file;
  QyDbObjectId markId;
};

TEST_P(ImageMarkOnScreen, RegenerationKeepsTheMarkInAnOwnerDrawnUnitThatPaintsIt) {
  ASSERT_TRUE(RegenModelSpace());
  // Each regeneration makes its units afresh and frees the old records.
  ASSERT_TRUE(RegenModelSpace());
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(markId);
  const KvViewData* view = KvDisplay::ViewData(display);
  int owners = 0, lines = 0;
  for (const SpaceData::stuGraphUnit* unit : units) {
    const uint32_t kind = SpaceData::KindOf(unit->flags);
    if (kind == SpaceData::kKindLine) ++lines;
    if (kind != SpaceData::kKindOwnerDraw) continue;
    ++owners;
    const auto* prop = static_cast<const SpaceData::stuHostDrawPropery*>(unit->data);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->record, nullptr);
    EXPECT_EQ(prop->paint, &QyDbKvImageMark::DrawRecord);
    EXPECT_EQ(prop->free, &QyDbKvImageMark::FreeRecord);
    // The unit's box is the fitted picture's, in logic units.
    const QyGePoint3d low = view->DToL(QyGePoint3d(10, 10, 0));
    const QyGePoint3d high = view->DToL(QyGePoint3d(50, 30, 0));
    EXPECT_NEAR(unit->x1, low.x, 1);
    EXPECT_NEAR(unit->y1, low.y, 1);
    EXPECT_NEAR(unit->x2, high.x, 1);
    EXPECT_NEAR(unit->y2, high.y, 1);
    // Its record paints the picture into the unit's device box: centre (30, 60), 40 x 20.
    Screen screen(kWidth, kHeight);
    EXPECT_EQ(prop->paint(&screen.dc, 30, 60, 40, 20, 0, 0, 1, nullptr, prop->first, prop->second,
                          0.0, prop->record),
              -1);
    ExpectPicture(screen.dc);
  }
  EXPECT_EQ(owners, 1);
  // The net: 16 lines each way.
  EXPECT_EQ(lines, 32);
  // Picked on the net, anywhere inside the picture; not beside it.
  struct Pick {
    double x1, y1, x2, y2;
    bool found;
  };
  for (const Pick& pick :
       {Pick{29, 19, 31, 21, true}, Pick{11, 11, 12, 12, true}, Pick{55, 15, 58, 18, false}}) {
    std::set<long long> ids;
    KvDisplay::GetSSGetEntity(pick.x1, pick.y1, pick.x2, pick.y2, display, SpaceData::kGetCross,
                              false, ids, true, false);
    EXPECT_EQ(ids.size(), pick.found ? 1u : 0u) << pick.x1 << ", " << pick.y1;
  }
}

// A new opacity reaches the records of the units already shown: they are not drawn again.
TEST_P(ImageMarkOnScreen, ANewOpacityReachesTheUnitsShown) {
  ASSERT_TRUE(RegenModelSpace());
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(markId);
  const SpaceData::stuHostDrawPropery* prop = nullptr;
  for (const SpaceData::stuGraphUnit* unit : units)
    if (SpaceData::KindOf(unit->flags) == SpaceData::kKindOwnerDraw)
      prop = static_cast<const SpaceData::stuHostDrawPropery*>(unit->data);
  ASSERT_NE(prop, nullptr);
  const auto* record = static_cast<const KvImageMarkDrawData*>(prop->record);
  EXPECT_EQ(record->transparency, 100);
  {
    QyDbObjectPointer<QyDbKvImageMark> mark(markId, QyDb::kForWrite);
    ASSERT_EQ(mark.openStatus(), Qycore::eOk);
    mark->setTransparent(40);
    EXPECT_EQ(record->transparency, 40);
  }
  EXPECT_EQ(UnitsOf(markId), units);
  EXPECT_EQ(record->transparency, 40);
  Screen screen(kWidth, kHeight);
  prop->paint(&screen.dc, 30, 60, 40, 20, 0, 0, 1, nullptr, prop->first, prop->second, 0.0,
              prop->record);
  EXPECT_NEAR(GetRValue(screen.dc.GetPixel(12, 52)), 255 * 0.4, 1.0);
}

// The grips stand on the corners of the picture at the box height, or, for a scaled mark
// while a document shows a view, on those of the picture's scaled pixels in that view.
TEST_P(ImageMarkOnScreen, AScaledMarksGripsFollowThePixelsOfTheActiveView) {
  {
    QyDbObjectPointer<QyDbKvImageMark> mark(markId, QyDb::kForWrite);
    ASSERT_EQ(mark.openStatus(), Qycore::eOk);
    mark->setScale(0.5);
  }
  // The draw tells the mark its picture is 20 x 10 pixels.
  ASSERT_TRUE(RegenModelSpace());
  struct Row {
    const char* what;
    bool active;
    double viewWidth;  // drawing units the 100 pixels of the view show
    double c, b;       // the half sizes
  };
  const Row rows[] = {{"no active document", false, 100, 20, 10},
                      {"one unit a pixel", true, 100, 5, 2.5},
                      {"two units a pixel", true, 200, 10, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    bool recomputed = false;
    KvDisplay::ViewData(display)->ZoomW(
        QyGePoint3d(0, 0, 0), QyGePoint3d(row.viewWidth, row.viewWidth * 0.8, 0), recomputed);
    Kv::SetActiveDoc(row.active ? doc : nullptr);
    QyArray<QyGePoint3d> grips;
    QyArray<int> modes, ids;
    {
      QyDbObjectPointer<QyDbKvImageMark> mark(markId, QyDb::kForRead);
      ASSERT_EQ(mark.openStatus(), Qycore::eOk);
      ASSERT_EQ(mark->getGripPoints(grips, modes, ids), Qycore::eOk);
    }
    Kv::SetActiveDoc(nullptr);
    ASSERT_EQ(grips.length(), 2);
    EXPECT_NEAR(grips[0].x, 30 - row.c, 1e-9);
    EXPECT_NEAR(grips[0].y, 20 - row.b, 1e-9);
    EXPECT_NEAR(grips[1].x, 30 + row.c, 1e-9);
    EXPECT_NEAR(grips[1].y, 20 + row.b, 1e-9);
  }
}

#ifndef KV_SERVER_FAMILY
TEST_P(ImageMarkOnScreen, TheRegeneratedDisplayPaintsThePicture) {
  ASSERT_TRUE(RegenModelSpace());
  Screen screen(kWidth, kHeight);
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  ASSERT_TRUE(space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong,
                                             chains, virtualChain));
  GraphUnitDraw draw(chains, *KvDisplay::ViewData(display), space);
  ASSERT_TRUE(draw.NormalCDCDraw(&screen.dc));
  ExpectPicture(screen.dc);
}
#endif

INSTANTIATE_TEST_SUITE_P(Pictures, ImageMarkOnScreen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Embedded" : "File"; });

}  // namespace
