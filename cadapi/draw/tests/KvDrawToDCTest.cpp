// Entities drawn into a device context over a cairo image land where the view puts them.
#include "cadapi/draw/KvDrawToDC.h"

#include <gtest/gtest.h>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

class DrawToDC : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
    dc.SelectObject(&bitmap);
  }

  // A red line (by layer), a blue arc and a green line of its own colour, in model space.
  QyArray<QyDbObjectId> Drawing() {
    const QyDbObjectId red = AddLayer(_T("RED"), 1);
    const QyDbObjectId blue = AddLayer(_T("BLUE"), 5);
    QyArray<QyDbObjectId> ids;
    ids.append(Add(new RegenLine({10, 11}, {90, 11}), red));
    ids.append(Add(new RegenArc({50, 41}, 20.0, 0.0, 3.14159265358979), blue));
    ids.append(Add(new RegenLine({20, 71}, {20, 51}), QyDbObjectId(), 3));
    return ids;
  }

  // Pixel (x, y) of the picture against the colour, for document points the view puts at
  // (x, 80 - y), each drawn on the pixel nearest it.
  void ExpectDrawing() {
    struct Probe {
      int x, y;
      COLORREF color;
    };
    const Probe probes[] = {
        {10, 69, RGB(255, 0, 0)}, {50, 69, RGB(255, 0, 0)}, {89, 69, RGB(255, 0, 0)},
        {50, 70, kBlack},         {50, 68, kBlack},         {70, 39, RGB(0, 0, 255)},
        {50, 19, RGB(0, 0, 255)}, {50, 61, kBlack},         {20, 15, RGB(0, 255, 0)},
        {20, 25, RGB(0, 255, 0)}, {50, 40, kBlack},
    };
    for (const Probe& p : probes)
      EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
  }

  CDC dc;
  CBitmap bitmap;
};

TEST_F(DrawToDC, ASetOfEntitiesLandsWhereTheViewPutsIt) {
  const QyArray<QyDbObjectId> ids = Drawing();
  ASSERT_TRUE(Kv::DrawEnitysToDc(ids, kWidth, kHeight, 0, 0, kWidth, kHeight, &dc, db.get()));
  ExpectDrawing();
}

TEST_F(DrawToDC, ARegeneratedSpaceDrawnAtItsViewGivesTheSamePicture) {
  Drawing();
  ASSERT_TRUE(RegenModelSpace());
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  ASSERT_TRUE(space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong,
                                             chains, virtualChain));
  GraphUnitDraw draw(chains, *KvDisplay::ViewData(display), space);
  ASSERT_TRUE(draw.NormalCDCDraw(&dc));
  ExpectDrawing();
}

TEST_F(DrawToDC, OneEntityWithABackgroundAndTheFailures) {
  auto* line = new RegenLine({0, 41}, {99, 41});
  line->setColorIndex(1);
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_TRUE(
      Kv::DrawEntityToDc(line, kWidth, kHeight, 0, 0, kWidth, kHeight, &dc, db.get(), &white));
  EXPECT_EQ(dc.GetPixel(50, 39), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(50, 10), white);
  // No database given and no active document, no DC, no picture: false.
  ASSERT_EQ(KvServices::ActiveDocument().workingDatabase(), nullptr);
  EXPECT_FALSE(Kv::DrawEntityToDc(line, kWidth, kHeight, 0, 0, kWidth, kHeight, &dc));
  EXPECT_FALSE(Kv::DrawEntityToDc(line, kWidth, kHeight, 0, 0, kWidth, kHeight, nullptr, db.get()));
  EXPECT_FALSE(Kv::DrawEntityToDc(line, 0, kHeight, 0, 0, kWidth, kHeight, &dc, db.get()));
  QyArray<QyDbObjectId> none;
  EXPECT_FALSE(Kv::DrawEnitysToDc(none, kWidth, kHeight, 0, 0, kWidth, kHeight, &dc));
  // With an active document its working database is taken.
  {
    const ActiveDrawing active(db.get());
    dc.FillSolidRect(0, 0, kWidth, kHeight, white);
    EXPECT_TRUE(Kv::DrawEntityToDc(line, kWidth, kHeight, 0, 0, kWidth, kHeight, &dc));
  }
  EXPECT_EQ(dc.GetPixel(50, 39), RGB(255, 0, 0));
  delete line;
}

}  // namespace
