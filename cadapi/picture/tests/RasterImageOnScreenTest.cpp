// A raster image of a database reaches the screen: regenerated into the document's display it
// becomes a picture unit with lines to pick it by, and the desktop family paints that unit into
// a device context where the view puts the picture.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/draw/KvDrawToDC.h"
#endif

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class RasterImageOnScreen : public RegenTest {
 protected:
  void SetUp() override {
    // The base goes first, because the database that receives the definition and the image comes
    // from it.
    RegenTest::SetUp();
    // mkdtemp writes the unique name over the X characters in place, so the pattern has to be a
    // writable string. A folder of its own keeps tests that run at the same time apart.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvonscreenXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // A 20 x 10 picture in four quarters: red and blue on top, green and yellow below.
    const std::string file = folder + "/quarters.png";
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 20, 10));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 10, 5, kRed);
    dc.FillSolidRect(10, 0, 10, 5, kBlue);
    dc.FillSolidRect(0, 5, 10, 5, kGreen);
    dc.FillSolidRect(10, 5, 10, 5, kYellow);
    ASSERT_TRUE(bitmap.WritePng(file.c_str()));

    QyDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, QyDb::kForWrite), Qycore::eOk);
    auto* definition = new QyDbRasterImageDef();
    definition->setSourceFileName(CString(file.c_str()));
    QyDbObjectId definitionId;
    // Storing the definition in the dictionary makes the database its owner and yields the id that
    // the image needs. Both objects are then closed, so that drawing can open the definition
    // later.
    EXPECT_EQ(named->setAt(_T("QUARTERS"), definition, definitionId), Qycore::eOk);
    definition->close();
    named->close();

    // Document (10, 10) to (50, 30): pixels 10 to 49 across and 50 to 69 down.
    auto* image = new QyDbRasterImage();
    image->setImageDefId(definitionId);
    // The two vectors span the whole picture from its lower left corner: 40 by 20 units for 20 by
    // 10 pixels, so a pixel of the file covers 2 by 2 units and a quarter covers 20 by 10.
    image->setOrientation(QyGePoint3d(10, 10, 0), QyGeVector3d(40, 0, 0), QyGeVector3d(0, 20, 0));
    imageId = Add(image);
  }

  void TearDown() override {
    RegenTest::TearDown();
    // With an error code, remove_all reports a failure instead of throwing, so a folder that can't
    // be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string folder;
  QyDbObjectId imageId;
};

TEST_F(RasterImageOnScreen, RegenerationKeepsThePictureInAUnitWithLinesToPickItBy) {
  ASSERT_TRUE(RegenModelSpace());
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(imageId);
  int pictures = 0, lines = 0;
  for (const SpaceData::stuGraphUnit* unit : units) {
    const uint32_t kind = SpaceData::KindOf(unit->flags);
    // Lines are counted before the picture check skips the other kinds, because the image yields
    // units of both kinds.
    if (kind == SpaceData::kKindLine) ++lines;
    if (kind != SpaceData::kKindImage) continue;
    ++pictures;
    // The cast holds for image units only, which the check of the kind above ensures.
    const auto* prop = static_cast<const SpaceData::stuHostDrawPropery*>(unit->data);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->record, nullptr);
    // The unit's box is the picture's, in logic units.
    const QyGePoint3d low = KvDisplay::ViewData(display)->DToL(QyGePoint3d(10, 10, 0));
    const QyGePoint3d high = KvDisplay::ViewData(display)->DToL(QyGePoint3d(50, 30, 0));
    // A tolerance of one logic unit leaves room for rounding the corners to the units of the
    // display.
    EXPECT_NEAR(unit->x1, low.x, 1);
    EXPECT_NEAR(unit->y1, low.y, 1);
    EXPECT_NEAR(unit->x2, high.x, 1);
    EXPECT_NEAR(unit->y2, high.y, 1);
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(lines, 42);
  // Picked on its lines, inside the picture; not beside it.
  struct Pick {
    double x1, y1, x2, y2;
    bool found;
  };
  // The first box surrounds the picture's centre (30, 20), the second lies just inside its lower
  // left corner, and the third starts at x 55, beyond the right edge at 50.
  for (const Pick& pick :
       {Pick{29, 19, 31, 21, true}, Pick{11, 11, 12, 12, true}, Pick{55, 15, 58, 18, false}}) {
    // A set, so a box that crosses several lines of the image still counts one entity.
    std::set<long long> ids;
    KvDisplay::GetSSGetEntity(pick.x1, pick.y1, pick.x2, pick.y2, display, SpaceData::kGetCross,
                              false, ids, true, false);
    EXPECT_EQ(ids.size(), pick.found ? 1u : 0u) << pick.x1 << ", " << pick.y1;
  }
}

#ifndef KV_SERVER_FAMILY
// Pixel (x, y) against the colour, for a picture on document (10, 10) to (50, 30).
void ExpectPicture(CDC& dc) {
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // The picture's quarters meet at pixel (30, 60). The first four probes lie two or three pixels
  // inside its corners, so a flipped or mirrored picture shows the wrong colour; the other four
  // lie above, right, left and below, where the background must stay black.
  const Probe probes[] = {
      {12, 52, kRed},   {47, 52, kBlue},  {12, 67, kGreen}, {47, 67, kYellow},
      {29, 45, kBlack}, {55, 60, kBlack}, {5, 60, kBlack},  {30, 72, kBlack},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
}

// Paints the same image along two paths, from the units kept by the regeneration and straight from
// the entity's id, and holds both to the same probes.
TEST_F(RasterImageOnScreen, TheRegeneratedDisplayAndTheEntityDrawnAlonePaintThePicture) {
  ASSERT_TRUE(RegenModelSpace());
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
  dc.SelectObject(&bitmap);
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  // From 0 to the largest coordinate in both directions, so the query covers the whole space and
  // not just a window of it.
  ASSERT_TRUE(space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong,
                                             chains, virtualChain));
  GraphUnitDraw draw(chains, *KvDisplay::ViewData(display), space);
  ASSERT_TRUE(draw.NormalCDCDraw(&dc));
  ExpectPicture(dc);

  // A device context and bitmap of its own, so the second check can't pass on pixels left by the
  // first painting.
  CDC alone;
  ASSERT_TRUE(alone.CreateCompatibleDC(nullptr));
  CBitmap aloneBitmap;
  ASSERT_TRUE(aloneBitmap.CreateCompatibleBitmap(&alone, kWidth, kHeight));
  alone.SelectObject(&aloneBitmap);
  QyArray<QyDbObjectId> ids;
  ids.append(imageId);
  ASSERT_TRUE(Kv::DrawEnitysToDc(ids, kWidth, kHeight, 0, 0, kWidth, kHeight, &alone, db.get()));
  ExpectPicture(alone);
}
#endif

}  // namespace
